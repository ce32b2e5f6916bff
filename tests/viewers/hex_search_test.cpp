// Hexadecimal search texts, code page 1251 folding, and block-wise searches of files.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/File.h"
#include "viewers/FindParams.h"
#include "viewers/HexSearch.h"

namespace zelt::viewers {
namespace {

TEST(ParseHexText, ChecksInOrder) {
  struct Case {
    std::string text;
    HexTextStatus status;
    std::string bytes;
  };
  const std::string longValid(130, 'a');
  // Length counts spaces: "0d 0A" has five characters and is odd, while "0d 0A0" is even but its
  // space is no hex digit. 512 digits give 256 bytes and 514 are refused before their content is
  // checked.
  const std::vector<Case> cases = {
      {"", HexTextStatus::OddLength, ""},
      {"0", HexTextStatus::OddLength, ""},
      {"0D0", HexTextStatus::OddLength, ""},
      {"0G0", HexTextStatus::OddLength, ""},  // odd comes before not-hexadecimal
      {"0G", HexTextStatus::NotHexadecimal, ""},
      {"0d 0A", HexTextStatus::OddLength, ""},
      {"0d 0A0", HexTextStatus::NotHexadecimal, ""},
      {"0d0A", HexTextStatus::Ok, "\r\n"},
      {"00fFa5", HexTextStatus::Ok, std::string("\x00\xFF\xA5", 3)},
      {longValid, HexTextStatus::Ok, std::string(65, '\xAA')},
      {std::string(512, 'f'), HexTextStatus::Ok, std::string(256, '\xFF')},
      {std::string(514, 'f'), HexTextStatus::TooLong, ""},
      {std::string(514, 'x'), HexTextStatus::TooLong, ""},  // too long comes before not-hex
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12));
    const auto r = ParseHexText(c.text);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.bytes, c.bytes);
  }
}

TEST(Fold1251, LettersOfThePage) {
  // Each pair maps a byte to its folded form in the table; lower-case bytes and bytes with no
  // partner map to themselves.
  const std::pair<uint8_t, uint8_t> cases[] = {
      {'A', 'a'},   {'Z', 'z'},   {'a', 'a'},   {'@', '@'},   {'[', '['},   {0xC0, 0xE0},
      {0xDF, 0xFF}, {0xD7, 0xF7}, {0xFF, 0xFF}, {0xA8, 0xB8}, {0x80, 0x90}, {0x81, 0x83},
      {0x8A, 0x9A}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xAA, 0xBA}, {0xAF, 0xBF},
      {0xB2, 0xB3}, {0xBD, 0xBE}, {0xA6, 0xA6}, {0x98, 0x98}, {0xB9, 0xB9}, {0x00, 0x00}};
  for (const auto& [upper, lower] : cases)
    EXPECT_EQ(FoldTable1251()[upper], lower) << std::hex << int(upper);
  // Word characters include letters of the page and underscore, but not hyphen.
  EXPECT_TRUE(IsWordChar1251(0xC0));
  EXPECT_TRUE(IsWordChar1251(0xB8));
  EXPECT_TRUE(IsWordChar1251('_'));
  EXPECT_FALSE(IsWordChar1251(0xA0));
  EXPECT_FALSE(IsWordChar1251('-'));
}

TEST(FindInBlock, CaseAndWholeWords) {
  // After conversion each letter is one byte, so offsets count bytes: "xx " is three, so the word
  // starts at 3 and "мир" at 11.
  const std::string ru = *Utf8ToCp1251("xx ПРИВЕТ, мир");
  struct Case {
    std::string data, pattern;
    bool matchCase, wholeWord;
    int64_t expected;
  };
  const std::vector<Case> cases = {
      {"xxABCxx", "abc", false, false, 2},
      {"xxABCxx", "abc", true, false, -1},
      {"xxABCxx", "ABC", true, false, 2},
      {ru, *Utf8ToCp1251("привет"), false, false, 3},
      {ru, *Utf8ToCp1251("привет"), true, false, -1},
      {ru, *Utf8ToCp1251("МИР"), false, true, 11},
      {"xxABCxx abc", "abc", false, true, 8},
      {"abc_d abc", "abc", true, true, 6},
      {"ab", "abc", false, false, -1},
      {"abc", "", false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data + " / " + c.pattern);
    EXPECT_EQ(FindInBlock(reinterpret_cast<const uint8_t*>(c.data.data()), c.data.size(), 0,
                          c.pattern, {c.matchCase, c.wholeWord}),
              c.expected);
  }
  // The bytes outside the block count for whole words.
  const std::string abc = "abc";
  // The extra arguments are the bytes just before and after the block: a letter before joins the
  // hit to a longer word, while a space before and '.' after leave it whole.
  EXPECT_EQ(FindInBlock(reinterpret_cast<const uint8_t*>(abc.data()), 3, 0, abc, {true, true}, 'x'),
            -1);
  EXPECT_EQ(FindInBlock(reinterpret_cast<const uint8_t*>(abc.data()), 3, 0, abc, {true, true}, ' ',
                        '.'),
            0);
}

// Writes the test bytes to one temporary file and removes it after each test.
class FileSearch : public ::testing::Test {
 protected:
  std::string path_ = (std::filesystem::temp_directory_path() / "zelt_hex_search.bin").string();
  void Write(const std::string& bytes) { ASSERT_TRUE(WriteFileBytes(path_, bytes)); }
  void TearDown() override { std::filesystem::remove(path_); }
};

// All hit offsets by the obvious method.
std::vector<int64_t> Naive(const std::string& data, const std::string& pattern, size_t step) {
  std::vector<int64_t> hits;
  // After a hit the scan moves on by step, so step 1 allows overlapping hits and a step of the
  // pattern size does not: "aba" in "ababa" hits at 0 and 2 with step 1, only at 0 with step 3.
  for (size_t p = 0; p + pattern.size() <= data.size();) {
    if (data.compare(p, pattern.size(), pattern) == 0) {
      hits.push_back(static_cast<int64_t>(p));
      p += step;
    } else {
      ++p;
    }
  }
  return hits;
}

TEST_F(FileSearch, HitsAcrossBlockSeamsMatchTheObviousMethod) {
  std::mt19937 rng(2);
  std::string data(5000, '\0');
  // Only four byte values, so short patterns recur often and many hits straddle block edges.
  for (auto& c : data) c = "ab\x0d\x0a"[rng() % 4];
  Write(data);
  ReadOnlyFile file(path_);
  for (const std::string pattern : {"a", "ab", "aba", "\r\n\r\n", "abab\r"}) {
    for (size_t step : {size_t{1}, pattern.size()}) {
      // Block sizes run from 1 byte to 1 MiB, more than the whole file, so hits are split over
      // many blocks or none.
      for (size_t block : {1u, 3u, 7u, 64u, 1u << 20}) {
        SCOPED_TRACE(pattern + " step " + std::to_string(step) + " block " + std::to_string(block));
        std::vector<int64_t> hits;
        // Empty options; each hit comes through the callback, and the list must equal the naive
        // one in content and order.
        FindAllInFile(file, 0, pattern, {}, step, [&](int64_t p) { hits.push_back(p); }, block);
        ASSERT_EQ(hits, Naive(data, pattern, step));
      }
    }
  }
}

TEST_F(FileSearch, BoundsNeverUnderflow) {
  Write("0123456789");
  ReadOnlyFile file(path_);
  struct Case {
    int64_t from;
    std::string pattern;
    int64_t expected;
  };
  // The last argument, 4, is the block size, so the 10-byte file spans three blocks; a hit needs
  // from + pattern size <= 10.
  const std::vector<Case> cases = {
      {0, "89", 8},           // the last bytes of the file
      {9, "89", -1},          // starts past the last possible hit
      {0, "0123456789", 0},   // as long as the file
      {0, "0123456789A", -1}, // longer than the file
      {11, "9", -1},          // start beyond the end
      {-1, "0", -1},
      {3, "3", 3},
      {4, "3", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + " from " + std::to_string(c.from));
    EXPECT_EQ(FindInFile(file, c.from, c.pattern, {}, 4), c.expected);
  }
  // A default-constructed file is not open, and the search in it returns -1.
  ReadOnlyFile closed;
  EXPECT_EQ(FindInFile(closed, 0, "0", {}), -1);
}

TEST_F(FileSearch, CaseInsensitiveAndWholeWordAcrossBlocks) {
  // After conversion "ЁЛКА" lies at bytes 8 to 11 and "ёлка" at 20 to 23.
  Write(*Utf8ToCp1251("abcdefg ЁЛКА words, ёлка"));
  ReadOnlyFile file(path_);
  EXPECT_EQ(FindInFile(file, 0, *Utf8ToCp1251("ёлка"), {false, false}, 3), 8);
  EXPECT_EQ(FindInFile(file, 9, *Utf8ToCp1251("ёлка"), {false, false}, 3), 20);
  // "word" fails because 's' follows it; "WORDS" matches at 13 ignoring case.
  EXPECT_EQ(FindInFile(file, 0, "word", {false, true}, 3), -1);
  EXPECT_EQ(FindInFile(file, 0, "WORDS", {false, true}, 3), 13);
  // With 2-byte blocks, the byte before a hit still counts when it was read in an earlier block.
  EXPECT_EQ(FindInFile(file, 0, "defg", {false, true}, 2), -1);  // "c" lies in the block before
}

TEST(Cp1251, ConvertsAndRefuses) {
  // '€' becomes the single byte 0x88; a character outside the page gives no value.
  EXPECT_EQ(*Utf8ToCp1251("Ёж €"), "\xA8\xE6 \x88");
  EXPECT_FALSE(Utf8ToCp1251("漢").has_value());
  EXPECT_EQ(Cp1251ToUtf8("\xA8\xE6\xA6"), "Ёж¦");
}

TEST(FindParams, MasksAndText) {
  FindParams p;
  // Masks of 256 and 128 affect none of the controls from fcDown to fcHexString, and help stays
  // visible and enabled; the masks set below turn both help queries false.
  p.hiddenMask = 256;
  p.disabledMask = 128;
  for (int c = fcDown; c <= fcHexString; ++c) {
    EXPECT_FALSE(p.Hidden(static_cast<FindControl>(c)));
    EXPECT_FALSE(p.Disabled(static_cast<FindControl>(c)));
  }
  EXPECT_TRUE(p.HelpVisible());
  EXPECT_TRUE(p.HelpEnabled());
  p.hiddenMask = 1 << fcUp | 1 << fcDirectionGroup;
  p.disabledMask = 1 << fcMatchCase;
  EXPECT_TRUE(p.Hidden(fcUp));
  EXPECT_TRUE(p.Hidden(fcDirectionGroup));
  EXPECT_FALSE(p.Hidden(fcDown));
  EXPECT_TRUE(p.Disabled(fcMatchCase));
  EXPECT_FALSE(p.HelpVisible());
  EXPECT_FALSE(p.HelpEnabled());
  // SetText keeps at most 255 characters.
  p.SetText(std::wstring(300, L'x'));
  EXPECT_EQ(p.text.size(), 255u);
  EXPECT_EQ(FindParams::RichFlagsFor(foWholeWord | foMatchCase | foHexString), 6);
  // Blanks are removed only at the ends, spaces and tabs alike, and an all-blank text becomes
  // empty.
  EXPECT_EQ(TrimBlanks(L"  a b \t"), L"a b");
  EXPECT_EQ(TrimBlanks(L"   "), L"");
}

}  // namespace
}  // namespace zelt::viewers
