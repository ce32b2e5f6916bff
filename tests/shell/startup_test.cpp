#include <gtest/gtest.h>

#include "shell/Startup.h"

namespace zelt {
namespace {

TEST(StartSettings, ReadsParametersAndKeepsDefaults) {
  const StartSettings none = ParseStartSettings("");
  EXPECT_EQ(none.language, zplEnglish);
  EXPECT_TRUE(none.runOne);
  EXPECT_TRUE(none.beep);
  EXPECT_TRUE(none.line);
  const StartSettings s = ParseStartSettings(
      "[Image Params]\r\nLanguage=1\r\n[parameters]\r\n Language = 1\r\nRunOne=0\r\nBeep=false\r\nLine=junk\r\n");
  EXPECT_EQ(s.language, zplRussian);
  EXPECT_FALSE(s.runOne);
  EXPECT_FALSE(s.beep);
  EXPECT_TRUE(s.line);  // unreadable: default
  // A key in another section does not count.
  EXPECT_EQ(ParseStartSettings("[XML]\nLanguage=1\n").language, zplEnglish);
}

TEST(TempFolder, NameFromLocalTime) {
  EXPECT_EQ(TempFolderName(2026, 12, 13, 19, 5, 59, 999), "Zelt7EAC0D13053B03E7");
  EXPECT_EQ(TempFolderName(2014, 9, 23, 0, 0, 0, 0), "Zelt7DE91700000000" "00");
}

TEST(FirstField, TrimmedTextBeforeTheFirstTab) {
  EXPECT_EQ(FirstField("  Ctrl+C \tCopy\tmore"), "Ctrl+C");
  EXPECT_EQ(FirstField("no tab "), "no tab");
  EXPECT_EQ(FirstField("\tsecond"), "");
  EXPECT_EQ(FirstField(""), "");
}

TEST(FormatCount, ThousandsSeparators) {
  EXPECT_EQ(FormatCount(0), "0");
  EXPECT_EQ(FormatCount(999), "999");
  EXPECT_EQ(FormatCount(1000), "1,000");
  EXPECT_EQ(FormatCount(1234567890123LL), "1,234,567,890,123");
  EXPECT_EQ(FormatCount(-1234), "-1,234");
  EXPECT_EQ(FormatCount(INT64_MIN), "-9,223,372,036,854,775,808");
  EXPECT_EQ(FormatCount(1234567, "\xC2\xA0"), "1\xC2\xA0" "234\xC2\xA0" "567");
}

}  // namespace
}  // namespace zelt
