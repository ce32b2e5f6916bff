// Text and byte search in a file, the line around a hit, hex input, durations and the report.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/File.h"
#include "search/TextInFile.h"
#include "search/TextSearchReport.h"
#include "text/CodePages.h"
#include "text/RussianText.h"

using namespace zelt::search;

namespace {

// Writes the given bytes to one fixed path in the build folder and deletes the file on
// destruction. Every instance uses the same path, so only one may exist at a time. Each loop
// iteration destroys its instance before the next one is made.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes) : path_(std::string(ZELT_BINARY_DIR) + "/search_test.tmp") {
    EXPECT_TRUE(zelt::WriteFileBytes(path_, bytes));
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The rule written out plainly: every position in order, folded or not, with the minimum
// distance between reported hits.
std::vector<int64_t> Reference(std::string data, std::string pattern, bool fold) {
  // Folding both texts with `AnsiLowerStr` makes the comparison ignore case in the single-byte
  // code page, Cyrillic letters included.
  if (fold) {
    data = zelt::text::AnsiLowerStr(data);
    pattern = zelt::text::AnsiLowerStr(pattern);
  }
  std::vector<int64_t> hits;
  int64_t next = 0;
  // An empty pattern gives no hits. The bound stops at the last full window, so a pattern longer
  // than the data gives none.
  for (size_t p = 0; pattern.size() && p + pattern.size() <= data.size(); ++p) {
    if (static_cast<int64_t>(p) >= next && data.compare(p, pattern.size(), pattern) == 0) {
      hits.push_back(static_cast<int64_t>(p));
      // A folded hit blocks the next two starts, while a byte hit blocks only one. For example,
      // "aaaaa" with "aaa" folded gives 0, then skips position 1 because next is 2, then gives 2.
      // In byte mode, "AAAA" with "AA" gives 0, 1 and 2.
      next = static_cast<int64_t>(p) + (fold ? 2 : 1);
    }
  }
  return hits;
}

using Hits = std::vector<int64_t>;

}  // namespace

TEST(TextInFile, Cases) {
  struct Case {
    const char* name;
    std::string data, pattern;
    bool text;
    Hits hits;
  } cases[] = {
      {"any case", "xxABCxx", "abc", true, {2}},
      {"aa in aaa once", "aaa", "aa", true, {0}},
      {"a in aa once", "aa", "a", true, {0}},
      {"two apart", "aaaaa", "aaa", true, {0, 2}},
      {"Cyrillic folded", zelt::text::Utf8ToAnsi("Ёлка и ЁЖ, ёж"), zelt::text::Utf8ToAnsi("ёж"), true, {7, 11}},
      {"other letters folded", zelt::text::Utf8ToAnsi("ЎІЄ"), zelt::text::Utf8ToAnsi("ўіє"), true, {0}},
      {"longer than file", "abc", "abcd", true, {}},
      {"bytes overlap", "AAAA", "AA", false, {0, 1, 2}},
      {"bytes exact case", "ABab", "ab", false, {2}},
      {"bytes with zeros", std::string("\0\x01\0\x01", 4), std::string("\0\x01", 2), false, {0, 2}},
      {"empty file", "", "a", false, {}},
  };
  for (const auto& c : cases) {
    TempFile file(c.data);
    // Text mode folds case and spaces its hits as `Reference` does. Byte mode is exact and lets
    // hits overlap.
    const Hits hits = c.text ? FindTextInFile(file.path(), c.pattern) : FindBytesInFile(file.path(), c.pattern);
    EXPECT_EQ(hits, c.hits) << c.name;
  }
  // A missing file yields an empty list in both modes.
  EXPECT_TRUE(FindTextInFile("/no/such/file", "a").empty());
  EXPECT_TRUE(FindBytesInFile("/no/such/file", "a").empty());
}

// Hits across block borders, patterns as long as a block or longer, every block size: the one
// pass over overlapping blocks must give what the plain rule gives.
TEST(TextInFile, BlockBordersAgreeWithThePlainRule) {
  // The fixed seed makes every round reproducible.
  std::mt19937 random(7);
  const char alphabet[] = "abAB";
  for (int round = 0; round < 60; ++round) {
    // The data is 200 to 499 bytes and the pattern 1 to 6 bytes, both drawn from two letters in
    // both cases, so case folding and near misses are frequent.
    std::string data(200 + random() % 300, 'a');
    for (char& c : data) c = alphabet[random() % 4];
    std::string pattern(1 + random() % 6, 'a');
    for (char& c : pattern) c = alphabet[random() % 4];
    TempFile file(data);
    // Blocks of 1, 2 or 3 bytes are shorter than many of the patterns, so each hit must be joined
    // across several blocks.
    for (size_t block : {1, 2, 3, 5, 8, 64, 65536}) {
      EXPECT_EQ(FindTextInFile(file.path(), pattern, block), Reference(data, pattern, true))
          << data << " / " << pattern << " / " << block;
      EXPECT_EQ(FindBytesInFile(file.path(), pattern, block), Reference(data, pattern, false))
          << data << " / " << pattern << " / " << block;
    }
  }
}

// Long random files with many near misses: the vector scan, block seams anywhere, patterns of
// one byte, of rare bytes only and of Cyrillic letters in either case.
TEST(TextInFile, RandomFilesAgreeWithThePlainRule) {
  const std::string alphabet = "aAbB \xE5\xC5\xB8\xA8\xEB\xCB\x01\x02";  // е Е ё Ё л Л
  std::mt19937 random(5);
  std::string data(5000, ' ');
  for (auto& c : data) c = alphabet[random() % alphabet.size()];
  const TempFile file(data);
  // `data.substr(4990)` is the file's last 10 bytes and checks a hit that ends exactly at end of
  // file. The 40-byte slice is longer than the 7-byte and 16-byte blocks.
  const std::string patterns[] = {"a", "\x01", "\x01\x02", "\x02\x01\x02", "\xB8\xEB", "\xA8\xCB\xC5",
                                  "aB", "AbA", "\xE5\xE5", data.substr(4990), data.substr(1234, 40)};
  for (const std::string& pattern : patterns) {
    for (size_t block : {size_t{7}, size_t{16}, size_t{100}, size_t{4096}, size_t{65536}}) {
      EXPECT_EQ(FindTextInFile(file.path(), pattern, block), Reference(data, pattern, true))
          << pattern << " / " << block;
      EXPECT_EQ(FindBytesInFile(file.path(), pattern, block), Reference(data, pattern, false))
          << pattern << " / " << block;
    }
  }
}

TEST(TextInFile, ByteHitStartingInTheOverlapIsListedOnce) {
  std::string data(140000, '.');
  data.replace(65534, 4, "WXYZ");   // starts two bytes before the second block of 65,536
  data.replace(131070, 4, "WXYZ");  // and across the third
  TempFile file(data);
  // Each hit starts in the bytes shared by two neighbouring blocks but is listed only once.
  EXPECT_EQ(FindBytesInFile(file.path(), "WXYZ"), (Hits{65534, 131070}));
  EXPECT_EQ(FindTextInFile(file.path(), "wxyz"), (Hits{65534, 131070}));
  // A pattern longer than `kMaxBytePattern` gives no hits at all, even in a file made almost
  // wholly of matching dots.
  EXPECT_TRUE(FindBytesInFile(file.path(), std::string(kMaxBytePattern + 1, '.')).empty());
}

// The column is the one-based position of the hit within its line, and the text has no line break.
// For the long line, 127 bytes are kept before the hit at 150, so the text starts at 23, its 255
// bytes end 127 after the hit, and the column is 150 − 23 + 1 = 128.
TEST(TextInFile, LineAroundOffset) {
  std::string longLine(300, 'x');
  longLine[150] = 'H';
  struct Case {
    const char* name;
    std::string data;
    int64_t offset;
    int column;
    std::string text;
  } cases[] = {
      {"first line, CR LF", "find me\r\nnext", 5, 6, "find me"},
      {"second line", "one\r\ntwo hit\r\n", 9, 5, "two hit"},
      {"line start", "a\r\nhit", 3, 1, "hit"},
      {"bare line feeds", "one\nhit here\nthree", 4, 1, "hit here"},
      {"last line without break", "a\r\nend", 5, 3, "end"},
      {"long line cut to 127 each side", longLine, 150, 128, longLine.substr(23, 255)},
  };
  for (const auto& c : cases) {
    TempFile file(c.data);
    LineAround line;
    ASSERT_TRUE(LineAroundOffset(file.path(), c.offset, &line)) << c.name;
    EXPECT_EQ(line.column, c.column) << c.name;
    EXPECT_EQ(line.text, c.text) << c.name;
  }
  TempFile file("abc");
  LineAround line;
  // An offset equal to the file size, or a negative offset, is refused.
  EXPECT_FALSE(LineAroundOffset(file.path(), 3, &line));
  EXPECT_FALSE(LineAroundOffset(file.path(), -1, &line));
}

// Kind 1 is expected for these texts and for the empty file, 0 when a zero byte comes before the
// last byte read, and 2 when the file cannot be opened.
TEST(TextInFile, FileTextKind) {
  struct Case {
    std::string data;
    int kind;
  } cases[] = {
      {"plain text\r\n", 1},
      {"", 1},
      {std::string("ab\0", 3), 1},    // the last byte read does not count
      {std::string("a\0b", 3), 0},
      {std::string(2000, 'a') + std::string(1, '\0'), 1},   // beyond the sample
  };
  for (const auto& c : cases) {
    TempFile file(c.data);
    EXPECT_EQ(FileTextKind(file.path()), c.kind) << testing::PrintToString(c.data);
  }
  EXPECT_EQ(FileTextKind("/no/such/file"), 2);
}

TEST(TextInFile, HexInput) {
  std::string bytes;
  EXPECT_TRUE(ParseHexPattern("4142", &bytes));
  EXPECT_EQ(bytes, "AB");
  EXPECT_TRUE(ParseHexPattern("fFa0", &bytes));
  EXPECT_EQ(bytes, "\xFF\xA0");
  // Only an even, non-empty run of hex digits in either case is accepted, with no blanks.
  for (const char* bad : {"41 42", "414", "", "zz", "4G"}) EXPECT_FALSE(ParseHexPattern(bad, &bytes)) << bad;
  // 512 digits, which is 256 bytes, is accepted, while 514 is refused.
  EXPECT_TRUE(ParseHexPattern(std::string(512, 'a'), &bytes));
  EXPECT_FALSE(ParseHexPattern(std::string(514, 'a'), &bytes));
}

// Units that are zero are left out, and seconds carry three decimals. For example, 3723004 ms is
// 3600000 + 120000 + 3004, which gives "1 hour 2 min 3.004 sec". 60000 ms shows no seconds, and 2
// days plus 500 ms skips the hours and minutes.
TEST(TextInFile, DurationInWords) {
  struct Case {
    int64_t ms;
    const char* en;
    const char* ru;
  } cases[] = {
      {0, "0", "0"},
      {1005, "1.005 sec", "1.005 сек"},
      {60000, "1 min", "1 мин"},
      {3723004, "1 hour 2 min 3.004 sec", "1 час 2 мин 3.004 сек"},
      {2 * 86400000LL + 500, "2 days 0.500 sec", "2 дн 0.500 сек"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DurationInWords(c.ms, false), c.en) << c.ms;
    EXPECT_EQ(DurationInWords(c.ms, true), c.ru) << c.ms;
  }
}

TEST(TextInFile, ResultRows) {
  HitRow row;
  row.number = 3;
  row.offset = 0x1A2B;
  // The row number is right-aligned in five places, and the offset is eight uppercase hex digits.
  EXPECT_EQ(FormatHitRow(row), "    3 00001A2B");
  row.hasLine = true;
  row.line = {12, "the line"};
  EXPECT_EQ(FormatHitRow(row), "    3 00001A2B   12   |the line");
  TempFile file("ab\r\nxab");
  // Rows are numbered from 1. Offset 5 in "ab\r\nxab" is the 'a' of "xab", so its column is 2.
  const auto rows = BuildHitRows(file.path(), {0, 5}, true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].number, 2);
  EXPECT_EQ(rows[1].line.column, 2);
  EXPECT_EQ(rows[1].line.text, "xab");
  // With false as the last argument, no line is looked up.
  EXPECT_FALSE(BuildHitRows(file.path(), {0}, false)[0].hasLine);
}

// Quotes, <, > and & are escaped in the author, the search text, the file name and the line text.
// Offset 16 shows as 00000010, and the document ends exactly with the 22 closing characters.
TEST(TextSearchReport, EscapesEverythingItEmbeds) {
  TextSearchReport r;
  r.author = "A \"quoted\" <author>";
  r.searchText = "<b>&";
  r.fileName = "/tmp/a<b>&\"c\".txt";
  r.rows = {{1, 16, true, {3, "x<y & \"z\""}}};
  r.elapsed = "1.000 sec";
  const std::string html = BuildTextSearchHtml(r);
  EXPECT_NE(html.find("content=\"A &quot;quoted&quot; &lt;author&gt;\""), std::string::npos);
  EXPECT_NE(html.find("<TD>&lt;b&gt;&amp;</TD>"), std::string::npos);
  EXPECT_NE(html.find("/tmp/a&lt;b&gt;&amp;&quot;c&quot;.txt"), std::string::npos);
  EXPECT_NE(html.find("<TD>x&lt;y &amp; &quot;z&quot;</TD>"), std::string::npos);
  EXPECT_NE(html.find("<code>00000010</code>"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.rfind("</TABLE></BODY></HTML>"), html.size() - 22);
}

TEST(TextSearchReport, LanguagesAndBinaryFiles) {
  TextSearchReport r;
  r.russian = true;
  r.hexMode = true;
  r.textFile = false;
  r.fileName = "файл 中.bin";
  r.rows = {{1, 0, false, {}}};
  const std::string html = BuildTextSearchHtml(r);
  EXPECT_NE(html.find(zelt::text::Utf8ToAnsi("Шестнадцатеричный")), std::string::npos);
  // The Russian text is in the code page, while 中, which it cannot hold, becomes the numeric
  // reference &#20013;.
  EXPECT_NE(html.find(zelt::text::Utf8ToAnsi("файл ") + "&#20013;.bin"), std::string::npos);
  EXPECT_EQ(html.find("width=100%"), std::string::npos);   // no line columns for binary files
  // A binary file has no line columns, and its empty cell holds &nbsp;.
  EXPECT_NE(html.find("&nbsp;</CENTER></TD></TR>"), std::string::npos);
}
