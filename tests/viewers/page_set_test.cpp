/*
 * Checks the prefix help pages that PrefixPages builds for each PageWriter, the bytes
 * PageFileBytes makes of them, and how WritePageSet puts them in a folder. PrefixPages returns the
 * files in writing order. The text tests find pages with FileNamed and lines with HasLine. The
 * byte and folder tests compare what was written against PageFileBytes of the same list, read back
 * from a temporary directory made for each test. The main-window writer replaces every file, while
 * the browser writer only writes files that are missing, so the order of calls in
 * BrowserWritesOnlyMissingFiles matters.
 */
#include "viewers/PageSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/File.h"

namespace zelt::viewers {
namespace {

namespace fs = std::filesystem;

// Returns the first file whose name matches exactly. Throwing instead of returning a sentinel
// makes a missing page fail the test through the uncaught exception, rather than letting the test
// read through a bad reference.
const PageFile& FileNamed(const std::vector<PageFile>& files, const std::string& name) {
  for (const PageFile& f : files)
    if (f.name == name) return f;
  throw std::runtime_error("no " + name);
}

// True when any line contains needle as a substring, so a check passes wherever the text sits on
// the line, even inside markup.
bool HasLine(const PageFile& file, const std::string& needle) {
  return std::any_of(file.lines.begin(), file.lines.end(),
                     [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

TEST(PrefixPages, FilesInWritingOrderWithTheirLineCounts) {
  // Only the title page differs between the two writers, so each case carries just its expected
  // title line count.
  struct Case {
    PageWriter writer;
    size_t titleLines;
  };
  // Both writers must give the same four names in the same order and the same sizes for the first
  // three pages; index 3 is where the 17 versus 18 lines show.
  for (const Case c : {Case{PageWriter::MainWindow, 17}, Case{PageWriter::Browser, 18}}) {
    const auto files = PrefixPages(c.writer);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].name, "anchor.css");
    EXPECT_EQ(files[1].name, "index.html");
    EXPECT_EQ(files[2].name, "data.html");
    EXPECT_EQ(files[3].name, "title.html");
    EXPECT_EQ(files[0].lines.size(), 7u);
    EXPECT_EQ(files[1].lines.size(), 13u);
    EXPECT_EQ(files[2].lines.size(), 464u);
    EXPECT_EQ(files[3].lines.size(), c.titleLines);
  }
  // Only the browser's title page names its code page.
  EXPECT_FALSE(HasLine(FileNamed(PrefixPages(PageWriter::MainWindow), "title.html"), "charset=windows-1251"));
  EXPECT_TRUE(HasLine(FileNamed(PrefixPages(PageWriter::Browser), "title.html"), "charset=windows-1251"));
}

TEST(PrefixPages, StyleSheetAndFramesetAsGiven) {
  const auto files = PrefixPages(PageWriter::MainWindow);
  const PageFile& css = FileNamed(files, "anchor.css");
  EXPECT_EQ(css.lines.front(), "<style>;");  // kept as the pages always had it
  // Lines are checked at fixed indices, so adding or removing a line before them breaks these
  // checks even when the text itself is unchanged.
  EXPECT_EQ(css.lines[3], "A:visited { text-decoration: none; font-family: sans-serif; color:navy}");
  const PageFile& index = FileNamed(files, "index.html");
  EXPECT_EQ(index.lines[2], "\t<TITLE>Prefix</TITLE>");
  // The frameset line is compared character for character, including the space after "BORDER=" and
  // the empty SCROLLING value.
  EXPECT_EQ(index.lines[9], "<FRAMESET ROWS=\"60,*\" FRAMEBORDER=0 BORDER= 0>");
  EXPECT_EQ(index.lines[11], "<FRAME NAME=\"data\"  SRC=\"data.html\" SCROLLING=\"\">");
  // The back link is found by substring, so only its presence on the title page is checked, not
  // its position.
  EXPECT_TRUE(HasLine(FileNamed(files, "title.html"), "history.go(-1)"));
}

TEST(PrefixPages, ComputedValues) {
  // PowerOf1024Text writes 1024 to the n-th power with a space every three digits, so n = 2 gives
  // 1 048 576. The n = 8 case is 2^80, which is beyond any 64-bit integer.
  EXPECT_EQ(PowerOf1024Text(0), "1");
  EXPECT_EQ(PowerOf1024Text(1), "1 024");
  EXPECT_EQ(PowerOf1024Text(2), "1 048 576");
  EXPECT_EQ(PowerOf1024Text(8), "1 208 925 819 614 629 174 706 176");
  // DecimalPrefixError(n) is text with a comma as decimal separator and two decimals, and errors[n
  // - 1] pairs with n from 1 to 8. For n = 1, 1024 against 1000 is 2.4 percent, shown as 2,40; for
  // n = 8, 2^80 / 10^24 is about 1.2089, shown as 20,89.
  const char* errors[] = {"2,40", "4,86", "7,37", "9,95", "12,59", "15,29", "18,06", "20,89"};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(DecimalPrefixError(n), errors[n - 1]) << n;
  // The data page shows them: the largest byte count and 2^80's error (20,89, not 20,86).
  const auto files = PrefixPages(PageWriter::MainWindow);
  const PageFile& data = FileNamed(files, "data.html");
  // The value must stand alone between tags, hence the > and < around it.
  EXPECT_TRUE(HasLine(data, ">1 208 925 819 614 629 174 706 176<"));
  EXPECT_TRUE(HasLine(data, ">20,89<"));
  EXPECT_FALSE(HasLine(data, "20,86"));
  // Page lines hold the text as the source literals encode it; only PageFileBytes converts it to
  // code page 1251, so these headings and anchors are matched directly.
  for (const char* text : {"Префиксы для количества информации", "Употребление десятичных приставок",
                           "Приставки для кратных единиц", "Приставки для дольных единиц", "<a name=\"si\">",
                           "Le Syst&egrave;me International d’Unit&egrave;s", "lunto", "<a href=\"#yotta\">иотта</a>",
                           "<a name=\"yotta\">"})
    EXPECT_TRUE(HasLine(data, text)) << text;
}

TEST(PageFileBytes, CodePage1251WithCrLfAfterEachLine) {
  // The expected bytes show that each line is converted to code page 1251 and followed by CR LF,
  // the last line included.
  const std::string bytes = PageFileBytes({"t", {"A", "Префиксы µ’"}});
  EXPECT_EQ(bytes, "A\r\n\xCF\xF0\xE5\xF4\xE8\xEA\xF1\xFB \xB5\x92\r\n");
  for (const PageFile& f : PrefixPages(PageWriter::Browser)) {
    const std::string b = PageFileBytes(f);
    // Exactly one LF and one CR per line means every line is terminated and no line carries a line
    // break of its own.
    EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), static_cast<long>(f.lines.size())) << f.name;
    EXPECT_EQ(std::count(b.begin(), b.end(), '\r'), static_cast<long>(f.lines.size())) << f.name;
    // A '?' in the output would mark a character replaced because code page 1251 has no byte for
    // it, so the check assumes no page contains a literal question mark.
    EXPECT_EQ(b.find('?'), std::string::npos) << f.name << ": a character code page 1251 lacks";
  }
}

// Gives each test its own empty folder under the system temp directory. The folder is named from
// the run's random seed and the test name, so different tests and runs do not share files.
class WritePageSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zelt_pages_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left from an earlier run with the same seed and name before the test starts.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // Restoring owner permissions first lets removal succeed even if the folder was made
    // read-only, and the error_code overloads keep TearDown from throwing.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A missing file reads as "<missing>", so a failed comparison shows a readable value instead of
  // an empty optional.
  std::string Read(const std::string& name) const { return ReadFileBytes(Path(name)).value_or("<missing>"); }
  fs::path dir_;
};

TEST_F(WritePageSetTest, MainWindowReplacesEveryFile) {
  // Putting other content in data.html first proves that the main-window writer replaces existing
  // files rather than skipping them.
  WriteFileBytes(Path("data.html"), "old");
  // The folder is passed with a trailing slash here and without one in the other tests, so both
  // forms must work.
  const PageWriteResult r = WritePageSet(dir_.string() + "/", PageWriter::MainWindow);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.written, (std::vector<std::string>{"anchor.css", "index.html", "data.html", "title.html"}));
  for (const PageFile& f : PrefixPages(PageWriter::MainWindow)) EXPECT_EQ(Read(f.name), PageFileBytes(f));
}

TEST_F(WritePageSetTest, BrowserWritesOnlyMissingFiles) {
  // The main-window set is written first, so the folder holds the 17-line title page that the
  // browser writer must then leave alone.
  ASSERT_TRUE(WritePageSet(dir_.string(), PageWriter::MainWindow).ok());
  const std::string title17 = Read("title.html");
  // A set written at start stays as it is: "title.html" keeps its 17 lines.
  PageWriteResult r = WritePageSet(dir_.string(), PageWriter::Browser);
  // All four files already exist, so the browser writes none of them and reports all four as kept.
  EXPECT_TRUE(r.written.empty());
  EXPECT_EQ(r.kept.size(), 4u);
  EXPECT_EQ(Read("title.html"), title17);
  // Deleting "data.html" alone writes only that file again; an edited file stays edited.
  fs::remove(dir_ / "data.html");
  // Writing other content into anchor.css shows that an existing file is kept even when it differs
  // from the generated page.
  WriteFileBytes(Path("anchor.css"), "mine");
  r = WritePageSet(dir_.string(), PageWriter::Browser);
  EXPECT_EQ(r.written, std::vector<std::string>{"data.html"});
  EXPECT_EQ(Read("anchor.css"), "mine");
  const auto files = PrefixPages(PageWriter::Browser);
  // The rewritten file must carry the browser's own page text, not the main window's.
  EXPECT_EQ(Read("data.html"), PageFileBytes(FileNamed(files, "data.html")));
  // On an empty folder the browser's title page has its 18 lines.
  for (const char* name : {"anchor.css", "index.html", "data.html", "title.html"}) fs::remove(dir_ / name);
  ASSERT_TRUE(WritePageSet(dir_.string(), PageWriter::Browser).ok());
  const std::string title18 = Read("title.html");
  // Counting LF characters counts lines, because PageFileBytes ends every line with CR LF.
  EXPECT_EQ(std::count(title18.begin(), title18.end(), '\n'), 18);
}

TEST_F(WritePageSetTest, UnwritableFolderNamesTheFirstFile) {
  // WritePageSet does not create the missing folder, so writing stops at the first file in order,
  // anchor.css, and nothing is listed as written.
  const PageWriteResult r = WritePageSet((dir_ / "missing").string(), PageWriter::MainWindow);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.failed, "anchor.css");
  EXPECT_TRUE(r.written.empty());
}

}  // namespace
}  // namespace zelt::viewers
