// Listing formats of the memory dump, the list-box view and the hex view, checked against
// hand-written lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "viewers/HexFormat.h"

namespace zelt::viewers {
namespace {

// Lets C strings be passed where the formatters take bytes.
const uint8_t* U(const char* s) { return reinterpret_cast<const uint8_t*>(s); }
std::string Spaces(size_t n) { return std::string(n, ' '); }

// Bytes i*7+3 cut to 8 bits, so each offset has a known value: offset 16 holds 115 = 0x73, which
// the 17-byte cases expect.
std::vector<uint8_t> Sequence(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 3);
  return v;
}

// ---- Rich-text memory dump -------------------------------------------------------------

TEST(DumpListing, HelloWorldLineAsWritten) {
  // Fifteen characters plus the terminating zero fill one 16-byte line.
  const char data[] = "Hello, world!\r\n";  // plus its terminating zero: 16 bytes
  const auto line = FormatDumpLine(U(data), 16, 0x40, '\x95');
  EXPECT_EQ(line,
            "00000040 | 48 65 6C 6C 6F 2C 20 77 | 6F 72 6C 64 21 0D 0A 00 | Hello, world!"
            "\x95\x95\x95");
  // A full line is 11 characters of offset and " | ", 24 for each half plus "| " after each, then
  // 16 characters: 11 + 26 + 26 + 16 = 79.
  EXPECT_EQ(line.size(), 79u);
}

TEST(DumpListing, LastLineForEveryLength) {
  struct Case {
    size_t length;
    size_t lines;
    std::string last;
  };
  const auto data = Sequence(65534);
  // A line with no bytes still carries both blank halves and their bars, 63 characters in all.
  const std::string blankHalves = Spaces(24) + "| " + Spaces(24) + "| ";
  // A length that is a multiple of 16 ends with an extra line at the end offset: 16 bytes give
  // lines at 0x100 and 0x110. 65534 bytes give 4096 lines, the last holding 14 bytes.
  const std::vector<Case> cases = {
      {0, 1, "00000100 | " + blankHalves},
      {1, 1, "00000100 | 03 " + Spaces(21) + "| " + Spaces(24) + "| \x03"},
      {15, 1,
       "00000100 | 03 0A 11 18 1F 26 2D 34 | 3B 42 49 50 57 5E 65    | \x03\n\x11\x18\x1F&-4;BIPW^e"},
      {16, 2, "00000110 | " + blankHalves},
      {17, 2, "00000110 | 73 " + Spaces(21) + "| " + Spaces(24) + "| s"},
      {65534, 4096, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const auto lines = DumpListing(data.data(), c.length, 0x100, '\x95');
    ASSERT_EQ(lines.size(), c.lines);
    // Substitutes only below 0x20 in the dump: compare with control bytes substituted.
    std::string expected = c.last;
    // The character column begins at index 63, so only bytes from there on are replaced; the hex
    // digits before it are left alone.
    for (size_t i = 63; i < expected.size(); ++i) {
      if (static_cast<uint8_t>(expected[i]) < 0x20) expected[i] = '\x95';
    }
    // The longest case has an empty expectation, which skips the text check and keeps the count
    // and width checks.
    if (!c.last.empty()) {
      EXPECT_EQ(lines.back(), expected);
    }
    // Every line but the last is full width.
    for (size_t i = 0; i + 1 < lines.size(); ++i) ASSERT_EQ(lines[i].size(), 79u) << i;
  }
  // From offset 0 the last line starts at 0xFFF0, whose byte is 65520*7+3 mod 256 = 0x93, and
  // holds 14 characters after the 63-character prefix.
  const auto big = DumpListing(data.data(), 65534, 0, '.');
  EXPECT_EQ(big.back().substr(0, 11), "0000FFF0 | ");
  EXPECT_EQ(big.back().size(), 63u + 14u);
  EXPECT_EQ(big.back().substr(11, 24), "93 9A A1 A8 AF B6 BD C4 ");
}

TEST(DumpListing, OffsetsPastFourGigabytesWiden) {
  const auto data = Sequence(17);
  // The second line starts at 0x100000000, which needs nine hex digits, so its offset field widens
  // by one and every later column shifts right.
  const auto lines = DumpListing(data.data(), 17, 0xFFFFFFF0u, '.');
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 11), "FFFFFFF0 | ");
  EXPECT_EQ(lines[1].substr(0, 12), "100000000 | ");
  // Seven runs: offset, " | ", first half, "| ", second half, bar, characters; the first run
  // follows the widened offset.
  const auto runs = DumpLineRuns(lines[1]);
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0].length, 9u);
  EXPECT_EQ(lines[1].substr(runs[2].start, 3), "73 ");
  EXPECT_EQ(lines[1].substr(runs[6].start), "s");
}

TEST(DumpListing, RunsCoverTheLineInOrder) {
  const auto line = FormatDumpLine(U("0123456789abcdef"), 16, 0, '.');
  const auto runs = DumpLineRuns(line);
  ASSERT_EQ(runs.size(), 7u);
  // The runs must follow one another with no gap or overlap and end exactly at the line's end.
  size_t at = 0;
  for (const auto& r : runs) {
    EXPECT_EQ(r.start, at);
    at += r.length;
  }
  EXPECT_EQ(at, line.size());
  EXPECT_EQ(line.substr(runs[1].start, runs[1].length), " | ");
  EXPECT_EQ(line.substr(runs[3].start, runs[3].length), "| ");
  EXPECT_EQ(line.substr(runs[6].start), "0123456789abcdef");
}

// ---- Characters of each format for the interesting byte values ---------------------------

TEST(CharacterColumns, ByteValuesInEachFormat) {
  struct Case {
    uint8_t byte;
    char dump, listBox, listBoxConsole, hexView;
  };
  // Per byte: the dump with '~' as substitute replaces only bytes below 0x20; the default list-box
  // line replaces nothing; with '.' it replaces everything outside 0x20 to 0x7E; the hex view
  // replaces bytes below 0x20 and 0x7F.
  const Case cases[] = {
      {0x00, '~', '\x00', '.', '.'}, {0x1F, '~', '\x1F', '.', '.'}, {0x20, ' ', ' ', ' ', ' '},
      {0x7F, '\x7F', '\x7F', '.', '.'}, {0x80, '\x80', '\x80', '.', '\x80'},
      {0x98, '\x98', '\x98', '.', '\x98'}, {0xA6, '\xA6', '\xA6', '.', '\xA6'},
      {0xFF, '\xFF', '\xFF', '.', '\xFF'}, {0x7E, '~', '~', '~', '~'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    // The dump's hex digits sit at index 11; the list box keeps the same index because of its
    // leading space, while the hex view, with none, starts at 10.
    const std::string hex = FormatDumpLine(&c.byte, 1, 0, '~').substr(11, 2);
    EXPECT_EQ(FormatDumpLine(&c.byte, 1, 0, '~').back(), c.dump);
    // The character column is index 61 in the list-box line and 60 in the hex view.
    EXPECT_EQ(FormatListBoxLine(&c.byte, 1, 0)[61], c.listBox);
    EXPECT_EQ(FormatListBoxLine(&c.byte, 1, 0, '.')[61], c.listBoxConsole);
    EXPECT_EQ(FormatHexViewLine(&c.byte, 1, 0)[60], c.hexView);
    EXPECT_EQ(FormatListBoxLine(&c.byte, 1, 0).substr(11, 2), hex);
    EXPECT_EQ(FormatHexViewLine(&c.byte, 1, 0).substr(10, 2), hex);
  }
}

// ---- List-box view ---------------------------------------------------------------------

TEST(ListBoxLine, FullAndShortLines) {
  EXPECT_EQ(FormatListBoxLine(U("0123456789ABCDEF"), 16, 0x12345670),
            " 12345670: 30 31 32 33 34 35 36 37|38 39 41 42 43 44 45 46 | 0123456789ABCDEF");
  // 17-byte file, second line: one byte, "|" still at column 35, one character then spaces.
  EXPECT_EQ(FormatListBoxLine(U("A"), 1, 0x10),
            " 00000010: 41" + Spaces(21) + "|" + Spaces(24) + "| A" + Spaces(15));
  // CR and LF pass into the list-box character column unchanged, followed by padding.
  EXPECT_EQ(FormatListBoxLine(U("\r\n"), 2, 0).substr(61, 3), "\r\n ");
  // An empty slice is still padded to the full 77 characters.
  EXPECT_EQ(FormatListBoxLine(U(""), 0, 0).size(), 77u);
  EXPECT_EQ(ListBoxLineCount(0), 0u);
  EXPECT_EQ(ListBoxLineCount(16), 1u);
  EXPECT_EQ(ListBoxLineCount(17), 2u);
  // Counts round up on 64-bit lengths: 0x100000001 bytes need 0x10000000 full lines plus one.
  EXPECT_EQ(ListBoxLineCount(0x100000001ull), 0x10000001ull);
}

TEST(ListBoxLine, OffsetsNearThirtyTwoBits) {
  const auto data = Sequence(16);
  const auto below = FormatListBoxLine(data.data(), 16, 0xFFFFFFF0u);
  EXPECT_EQ(below.substr(0, 13), " FFFFFFF0: 03");
  EXPECT_EQ(below.size(), 77u);
  // A nine-digit offset makes the line one longer and moves every later column right by one: the
  // middle bar from 34 to 35 and " | " from 58 to 59.
  const auto above = FormatListBoxLine(data.data(), 16, 0x100000000ull);
  EXPECT_EQ(above.substr(0, 14), " 100000000: 03");
  EXPECT_EQ(above.size(), 78u);
  EXPECT_EQ(above[35], '|');
  EXPECT_EQ(above.substr(59, 3), " | ");
}

// The list-box line built step by step as the view describes it: pad to 59, column 35 "|",
// "| ", the characters, pad to 77.
std::string ReferenceListBoxLine(const uint8_t* b, size_t n, uint32_t offset) {
  static const char* digits = "0123456789ABCDEF";
  std::string s = " ";
  // Eight digits from the top nibble down; only 32-bit offsets reach this reference.
  for (int shift = 28; shift >= 0; shift -= 4) s += digits[(offset >> shift) & 15];
  s += ": ";
  for (size_t i = 0; i < n; ++i) s += std::string{digits[b[i] >> 4], digits[b[i] & 15], ' '};
  // The hex part is padded and cut to 59 characters, where the separator before the characters
  // begins.
  s = (s + Spaces(48)).substr(0, 59);
  // Index 34 is the space after the eighth byte, overwritten by the middle bar.
  s[34] = '|';
  s += "| ";
  // Bytes are appended raw, as the default list-box form shows them.
  s.append(reinterpret_cast<const char*>(b), n);
  // At most 16 characters, then padding to the fixed 77.
  return (s + Spaces(16)).substr(0, 77);
}

TEST(ListBoxLine, BlockFormatterMatchesStepByStepLines) {
  // Fixed seed so a failing length repeats the same data.
  std::mt19937 rng(6);
  std::vector<uint8_t> data(65534);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  for (size_t length : {0u, 1u, 15u, 16u, 17u, 65534u}) {
    SCOPED_TRACE(length);
    std::string block;
    // The expectation joins reference lines at 16-byte steps from offset 0x20, each followed by a
    // newline, with the remainder on the last one.
    AppendListBoxLines(block, data.data(), length, 0x20, 0);
    std::string expected;
    for (size_t at = 0; at < length; at += 16)
      expected += ReferenceListBoxLine(data.data() + at, std::min<size_t>(16, length - at),
                                       static_cast<uint32_t>(0x20 + at)) + "\n";
    ASSERT_EQ(block, expected);
  }
}

// ---- Hex view --------------------------------------------------------------------------

TEST(HexViewLine, LayoutAndPaddedLastLine) {
  // The halves and the character column are divided by byte 0xA6; control bytes and the zero show
  // as dots.
  EXPECT_EQ(FormatHexViewLine(U("Hello, world!\r\n"), 16, 0x40),
            "00000040: 48 65 6C 6C 6F 2C 20 77\xA6" "6F 72 6C 64 21 0D 0A 00 \xA6 Hello, world!...");
  const auto shortLine = FormatHexViewLine(U("ABCD"), 4, 0x10);
  EXPECT_EQ(shortLine, "00000010: 41 42 43 44" + Spaces(12) + "\xA6" + Spaces(23) + " \xA6 ABCD" +
                           Spaces(12));
  EXPECT_EQ(shortLine.size(), 76u);
  // With a '|' separator and false, only the bytes and the middle separator remain: no offset and
  // no character column.
  EXPECT_EQ(FormatHexViewLine(U("ABCD"), 4, 0x10, '|', false),
            "41 42 43 44" + Spaces(12) + "|" + Spaces(23));
  EXPECT_EQ(FormatHexViewLine(U("0123456789abcdef"), 16, 0xFFFFFFF0u).substr(0, 10), "FFFFFFF0: ");
}

TEST(HexViewLine, RunsFollowTheColumns) {
  const auto line = FormatHexViewLine(U("0123456789abcdef"), 16, 0);
  const auto runs = HexViewLineRuns(line);
  // Pairs are the 1-based first and last positions of each run: offset, first half, middle
  // separator, second half, the separator before the characters, characters.
  const std::vector<std::pair<size_t, size_t>> columns = {{1, 10},  {11, 33}, {34, 34},
                                                          {35, 57}, {58, 60}, {61, 76}};
  ASSERT_EQ(runs.size(), columns.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].start + 1, columns[i].first) << i;
    EXPECT_EQ(runs[i].start + runs[i].length, columns[i].second) << i;
  }
  // A nine-digit offset pushes the first half to index 11.
  const auto wide = HexViewLineRuns(FormatHexViewLine(U("x"), 1, 0x123456789ull));
  EXPECT_EQ(wide[1].start, 11u);
}

}  // namespace
}  // namespace zelt::viewers

namespace zelt::viewers {
namespace {

TEST(DumpListingRtf, SegmentsEscapesAndEndLine) {
  // Brace, backslash, brace and a byte above 0x7F: RTF needs the first three escaped by a
  // backslash and the last written as \'e9.
  const char data[] = "{\\}\xE9";
  const std::string rtf = DumpListingRtf(reinterpret_cast<const uint8_t*>(data), 4, 0x10, '\x95', 10);
  EXPECT_NE(rtf.find("\\fs20 "), std::string::npos);
  // Offset, separator, bytes and characters each get their own group with colour indices 1 to 4,
  // offset and separator in bold.
  EXPECT_NE(rtf.find("{\\b\\cf1 00000010}{\\b\\cf2  | }{\\cf3 7B 5C 7D E9 "), std::string::npos);
  EXPECT_NE(rtf.find("{\\cf4 \\{\\\\\\}\\'e9}\\par"), std::string::npos);
  // Length 4: one (last) line only; length 16: a full line and the end-offset line.
  size_t pars = 0;
  // Counts \par but not \pard, so paragraph resets are not taken for lines.
  for (size_t at = rtf.find("\\par"); at != std::string::npos; at = rtf.find("\\par", at + 1))
    if (rtf.compare(at, 5, "\\pard") != 0) ++pars;
  EXPECT_EQ(pars, 1u);
  // A full 16-byte line is followed by a line at the end offset 0x10.
  const std::string two = DumpListingRtf(reinterpret_cast<const uint8_t*>("0123456789abcdef"), 16, 0, '.', 10);
  EXPECT_NE(two.find("{\\b\\cf1 00000010}"), std::string::npos);
  EXPECT_EQ(two.back(), '}');
}

}  // namespace
}  // namespace zelt::viewers
