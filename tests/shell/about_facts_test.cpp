#include <gtest/gtest.h>

#include "shell/AboutFacts.h"

namespace zelt {
namespace {

const Box kWork{0, 0, 1000, 700};

bool Same(const Box& a, const Box& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(AboutEntry, EveryKindEndsExactlyOnTheTarget) {
  const Box targets[] = {
      {350, 200, 300, 250},  // centred
      {0, 0, 300, 250},      // top-left corner: horizontal step from a zero top
      {700, 0, 300, 250},    // top 0, far right
      {0, 450, 300, 250},    // left 0: the horizontal step rounds to 0
      {5, 600, 300, 100},    // step round(5/600*50) = 0
  };
  for (const Box& target : targets) {
    for (int kind = 0; kind <= 9; ++kind) {
      const auto steps = AboutEntrySteps(kind, target, kWork, 112, 27);
      ASSERT_FALSE(steps.empty());
      EXPECT_LT(steps.size(), 2000u) << kind;
      EXPECT_TRUE(Same(steps.back(), target)) << "kind " << kind << " target " << target.left << "," << target.top;
    }
  }
}

TEST(AboutEntry, StartsAndStepsOfTheKinds) {
  const Box target{350, 200, 300, 250};
  EXPECT_EQ(AboutHorizontalStep(350, 200), 88);  // round(350 / 200 * 50)
  struct Case { int kind; int left, top; } starts[] = {
      {1, 350, -250}, {2, 1000, -250}, {3, 1000, 200}, {4, 1000, 700},
      {5, 350, 700},  {6, -300, 700},  {7, -300, 200}, {8, -300, -250},
  };
  for (const auto& c : starts) {
    const auto steps = AboutEntrySteps(c.kind, target, kWork, 112, 27);
    EXPECT_EQ(steps.front().left, c.left) << c.kind;
    EXPECT_EQ(steps.front().top, c.top) << c.kind;
  }
  // Kind 1: down by 50 from -250 to 200 is 9 moves, 10 positions.
  EXPECT_EQ(AboutEntrySteps(1, target, kWork, 112, 27).size(), 10u);
  // Kind 0 grows one pixel at a time from height 1.
  const auto grow = AboutEntrySteps(0, target, kWork, 112, 27);
  EXPECT_EQ(grow.front().height, 1);
  EXPECT_EQ(grow.size(), 250u);
  // Kind 9 starts at the minimum window size and adds 5 pixels of height a step.
  const auto nine = AboutEntrySteps(9, target, kWork, 112, 27);
  EXPECT_EQ(nine.front().width, 112);
  EXPECT_EQ(nine.front().height, 27);
  EXPECT_EQ(nine[1].height, 32);
  EXPECT_EQ(nine[1].width, 118);  // + round(300 / 250 * 5)
}

TEST(AboutEntry, KindFromSeconds) {
  EXPECT_EQ(AboutEntryKind(59), 9);
  EXPECT_EQ(AboutEntryKind(0), 0);
  EXPECT_EQ(AboutEntryKind(23), 3);
}

TEST(AboutClosing, ShrinksOrSlidesBelowTheScreen) {
  const Box window{350, 200, 300, 250};
  const auto shrink = AboutClosingSteps(0, window, 768);
  EXPECT_EQ(shrink.back().height, 1);
  EXPECT_EQ(shrink.size(), 249u);
  const auto slide = AboutClosingSteps(4, window, 768);
  EXPECT_GT(slide.back().top, 768);
  EXPECT_LE(slide[slide.size() - 2].top, 768);
  EXPECT_EQ(slide.front().top, 250);
  // A window already below the screen needs one step at most.
  EXPECT_LE(AboutClosingSteps(4, {0, 900, 10, 10}, 768).size(), 1u);
}

TEST(AboutTexts, SystemLine) {
  struct Case { uint32_t type; const char* text; } types[] = {
      {386, "Intel 386, "}, {586, "Intel Pentium, "}, {8664, "AMD_X8664, "},
      {21064, "Alpfa 21064, "}, {10004, "Hitach SH 3E, "}, {1234, ""},
  };
  for (const auto& c : types) EXPECT_EQ(ProcessorTypeText(c.type), c.text) << c.type;
  EXPECT_EQ(ProcessorCountText(1), "");
  EXPECT_EQ(BitWidthText(true, false), "64 bit, ");   // the 64-bit build: IsWow64Process says no
  EXPECT_EQ(BitWidthText(false, true), "64 bit, ");   // the 32-bit build on 64-bit Windows
  EXPECT_EQ(BitWidthText(false, false), "32 bit, ");  // the 32-bit build on 32-bit Windows
  EXPECT_EQ(ProcessorCountText(4), "4 CPU,");
  EXPECT_EQ(WindowsVersionText(6, 1, 7601, " Service Pack 1 "), ",  6.1.7601  Service Pack 1");
  EXPECT_EQ(WindowsVersionText(10, 0, 19045, ""), ",  10.0.19045  ");
  EXPECT_DOUBLE_EQ(ClockMhz(750000000), 3000.0);
  EXPECT_DOUBLE_EQ(ClockMhz(0), 0.0);
}

}  // namespace
}  // namespace zelt
