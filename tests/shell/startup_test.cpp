/*
 * Tests small helpers used at start-up: the temp folder name built from local time, the text
 * before a tab, counts with thousands separators, and the steps, colours and row spans of a
 * vertical gradient. It also tests which keyboard layout to switch to.
 */
#include <gtest/gtest.h>

#include <array>

#include "base/Numbers.h"
#include "shell/Startup.h"

namespace zelt {
namespace {

TEST(TempFolder, NameFromLocalTime) {
  // After Zelt each field is upper-case hex of fixed width: the year takes 3 digits and the month
  // 1. Day, hour, minute and second take 2 each, and milliseconds take 4, so 2026 gives 7EA and
  // 999 gives 03E7.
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
  // INT64_MIN has no positive int64_t counterpart, so its digits must come out without overflow.
  EXPECT_EQ(FormatCount(INT64_MIN), "-9,223,372,036,854,775,808");
  EXPECT_EQ(FormatCount(1234567, "\xC2\xA0"), "1\xC2\xA0" "234\xC2\xA0" "567");
}

TEST(Gradient, StepsFollowHeightAndColourDepth) {
  struct Case { int height, bits, steps; };
  // Steps equal the height but are capped at 250 for 24 or 32 bits and at 50 for 8 bits. Below 8
  // bits the cases give 4, even for height 0.
  const Case cases[] = {{0, 32, 0}, {120, 32, 120}, {250, 24, 250}, {800, 32, 250},
                        {30, 8, 30}, {800, 8, 50}, {800, 4, 4}, {0, 1, 4}};
  for (const Case& c : cases) EXPECT_EQ(GradientSteps(c.height, c.bits), c.steps) << c.height << " " << c.bits;
}

TEST(Gradient, BandColoursRunFromTopToBottomPerChannel) {
  // White to black: every channel falls; the last band reaches the bottom colour.
  EXPECT_EQ(GradientBandColor(0xFFFFFF, 0x000000, 0, 250), 0xFFFFFFu);
  EXPECT_EQ(GradientBandColor(0xFFFFFF, 0x000000, 250, 250), 0x000000u);
  EXPECT_EQ(GradientBandColor(0xFFFFFF, 0x000000, 125, 250), 0x808080u);  // 255 - 50 * 255 / 100
  // Channels move independently, up or down (0x00BBGGRR): red 0 -> 200, green 100 -> 0, blue kept.
  EXPECT_EQ(GradientBandColor(0x336400, 0x3300C8, 3, 4), 0x331996u);  // p = 75: red 150, green 25
  // Whole-number arithmetic: p = 33, 255 - 33 * 255 / 100 = 171.
  EXPECT_EQ(GradientBandColor(0xFFFFFF, 0x000000, 1, 3), 0xABABABu);
  // No steps: nothing to divide by, the top colour.
  EXPECT_EQ(GradientBandColor(0x123456, 0xFFFFFF, 5, 0), 0x123456u);
}

TEST(Gradient, BandsCoverEveryRowOnce) {
  for (int height : {1, 7, 250, 561}) {
    const int steps = GradientSteps(height, 32);
    int next = 0;
    // Bands run from 0 to steps inclusive. Each band's last row is the next band's first, so last
    // is exclusive, and the final band ends at the height.
    for (int b = 0; b <= steps; ++b) {
      const RowSpan rows = GradientBandRows(height, b, steps);
      EXPECT_EQ(rows.first, next);
      EXPECT_GE(rows.last, rows.first);
      next = rows.last;
    }
    EXPECT_EQ(next, height);
  }
}

TEST(KeyboardLayout, ActivatedOnlyWhenInstalled) {
  // 1033 and 1049 are the Windows language identifiers for US English and Russian.
  const uint8_t englishAndRussian = InstalledLayoutsMask(std::array<uint16_t, 2>{1033, 1049}.data(), 2);
  EXPECT_STREQ(LayoutToActivate(herEnglish, englishAndRussian), "00000409");
  EXPECT_STREQ(LayoutToActivate(herRussian, englishAndRussian), "00000419");
  EXPECT_EQ(LayoutToActivate(herHebrew, englishAndRussian), nullptr);
  EXPECT_STREQ(LayoutToActivate(herHebrew, 0x04), "0000040D");
  EXPECT_EQ(LayoutToActivate(herRussian, 0x01 | 0x08), nullptr);  // English and another layout
  EXPECT_EQ(LayoutToActivate(herNone, 0x0F), nullptr);
}

}  // namespace
}  // namespace zelt
