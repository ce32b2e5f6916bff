/*
 * Checks how a file is loaded as viewer text and the rules used when saving it. LoadViewerText is
 * given files written into a temporary folder made for each test, and must report the status, the
 * detected encoding and whether a UTF-8 mark was present. The remaining functions are checked with
 * plain values.
 */
#include "viewers/TextFileView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/File.h"
#include "base/Utf.h"

namespace zelt::viewers {
namespace {

namespace fs = std::filesystem;

class TextFileViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name comes from the test name, so each test has its own folder, and TearDown
    // removes it whole.
    dir_ = fs::temp_directory_path() / ("zelt_textview_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    WriteFileBytes(path, bytes);
    return path;
  }
  fs::path dir_;
};

TEST_F(TextFileViewTest, DecodesByMarkOrTestAndRefusesBinary) {
  // Every case that loads as text must decode to this same string, with the CR LF kept.
  const std::u16string beetle = u"Жук\r\nbeetle";
  struct Case {
    const char* name;
    std::string bytes;
    ViewerText::Status status;
    text::tBomTypeOfFile kind;
    bool mark;
  };
  // Without a mark, valid UTF-8 is taken as UTF-8 and other text bytes as ANSI. utf8Mark is true
  // only when a UTF-8 mark was present.
  const Case cases[] = {
      {"utf8.txt", "\xD0\x96\xD1\x83\xD0\xBA\r\nbeetle", ViewerText::Text, text::btofUTF8, false},
      {"utf8bom.txt", "\xEF\xBB\xBF\xD0\x96\xD1\x83\xD0\xBA\r\nbeetle", ViewerText::Text, text::btofUTF8, true},
      {"cp1251.txt", "\xC6\xF3\xEA\r\nbeetle", ViewerText::Text, text::btofANSI, false},
      // Zero bytes fail the text test, but the mark says UTF-16.
      {"utf16.txt", std::string("\xFF\xFE\x16\x04\x43\x04\x3A\x04\r\0\n\0b\0e\0e\0t\0l\0e\0", 24), ViewerText::Text,
       text::btofUTF16LE, false},
      {"binary.bin", std::string("MZ\x90\0\x03\0\0\0", 8), ViewerText::NotText, text::btofUnknown, false},
      {"control.txt", "text\x01more", ViewerText::NotText, text::btofUnknown, false},
  };
  for (const Case& c : cases) {
    const ViewerText t = LoadViewerText(Write(c.name, c.bytes));
    EXPECT_EQ(t.status, c.status) << c.name;
    EXPECT_EQ(t.kind, c.kind) << c.name;
    EXPECT_EQ(t.utf8Mark, c.mark) << c.name;
    if (c.status == ViewerText::Text) {
      EXPECT_EQ(t.text, beetle) << c.name;
    }
  }
  // An empty file still counts as text, while a missing file is reported as NotText.
  EXPECT_EQ(LoadViewerText(Write("empty.txt", "")).status, ViewerText::Text);
  EXPECT_EQ(LoadViewerText((dir_ / "missing.txt").string()).status, ViewerText::NotText);
}

TEST_F(TextFileViewTest, HugeFileIsRefusedBeforeReading) {
  const std::string path = (dir_ / "huge.txt").string();
  { std::ofstream(path) << "text"; }
  // The file is one byte over kMaxViewedTextBytes, so its size alone must produce TooLarge.
  fs::resize_file(path, static_cast<uintmax_t>(kMaxViewedTextBytes) + 1);  // sparse: nothing is written
  EXPECT_EQ(LoadViewerText(path).status, ViewerText::TooLarge);
}

TEST(TextFileView, SaveRulesAndFirstLine) {
  // Only a final .rtf extension, in any letter case, selects rich text, and a bare name "rtf" has
  // no extension.
  EXPECT_TRUE(SavesAsRichText("C:\\a\\b.RTF"));
  EXPECT_TRUE(SavesAsRichText("b.rtf"));
  EXPECT_FALSE(SavesAsRichText("b.rtfx"));
  EXPECT_FALSE(SavesAsRichText("rtf"));
  EXPECT_FALSE(SavesAsRichText("b.txt"));
  const std::u16string text = u"Жук µ";
  EXPECT_EQ(PlainTextBytes(text, text::btofANSI, false), "\xC6\xF3\xEA \xB5");
  EXPECT_EQ(PlainTextBytes(text, text::btofUTF8, false), "\xD0\x96\xD1\x83\xD0\xBA \xC2\xB5");
  // The mark flag adds the UTF-8 byte order mark, while UTF-16LE output begins with its mark even
  // with the flag false.
  EXPECT_EQ(PlainTextBytes(text, text::btofUTF8, true), "\xEF\xBB\xBF\xD0\x96\xD1\x83\xD0\xBA \xC2\xB5");
  EXPECT_EQ(PlainTextBytes(u"Ж", text::btofUTF16LE, false), std::string("\xFF\xFE\x16\x04", 4));
  // In these cases FirstLineApplies(n, count) holds only for 1 <= n < count: 0, -1 and n equal to
  // count are rejected.
  EXPECT_FALSE(FirstLineApplies(0, 10));
  EXPECT_TRUE(FirstLineApplies(9, 10));
  EXPECT_FALSE(FirstLineApplies(10, 10));
  EXPECT_FALSE(FirstLineApplies(-1, 10));
}

}  // namespace
}  // namespace zelt::viewers
