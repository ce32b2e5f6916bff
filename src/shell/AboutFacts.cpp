/*
 * Computes the About box's window movements and the words of its system line as plain values, with
 * no window calls. The entry steps are a list of rectangles that always ends at the target, and
 * sliding entries move each axis on its own until both reach it. The closing steps either shrink
 * the height or slide the window downward off the screen.
 */
#include "shell/AboutFacts.h"

#include <algorithm>
#include <cmath>

namespace zelt {
namespace {

// Pixels moved vertically per step; closing slides use the same amount.
constexpr int kVerticalStep = 50;

// One step of `value` toward `target`, never past it.
int Toward(int value, int target, int step) {
  if (value < target) return std::min(value + step, target);
  if (value > target) return std::max(value - step, target);
  return value;
}

}  // namespace

int AboutHorizontalStep(int targetLeft, int targetTop) {
  // A top of 0 would divide by zero, so a fixed step of 50 is used instead.
  if (targetTop <= 0) return kVerticalStep;
  // Example: left 300, top 150 gives 300 / 150 * 50 = 100 pixels per step.
  const long step = std::lround(static_cast<double>(targetLeft) / targetTop * kVerticalStep);
  // The clamp keeps the step between 1 and 100000, so a negative or tiny ratio still moves and a
  // huge one stays bounded.
  return static_cast<int>(std::max(1L, std::min(step, 100000L)));
}

std::vector<Box> AboutEntrySteps(int kind, const Box& target, const Box& work, int minWidth, int minHeight) {
  std::vector<Box> steps;
  Box b = target;
  // Computed once from the target, so every step of a slide uses the same horizontal speed.
  const int h = AboutHorizontalStep(target.left, target.top);
  switch (kind) {
    case 0:
      // Heights 1 up to target.height - 1; the full height comes from the final push below.
      for (int height = 1; height < target.height; ++height) steps.push_back({target.left, target.top, target.width, height});
      break;
    case 9: {
      // Width grows in proportion to the height's 5-pixel step; e.g. 400 x 200 gives dw = 10, and
      // at least 1.
      const int dw = target.height > 0 ? std::max(1, static_cast<int>(std::lround(5.0 * target.width / target.height))) : 5;
      Box g{target.left, target.top, std::min(minWidth, target.width), std::min(minHeight, target.height)};
      while (g.width < target.width || g.height < target.height) {
        steps.push_back(g);
        g.width = std::min(g.width + dw, target.width);
        g.height = std::min(g.height + 5, target.height);
      }
      break;
    }
    default: {
      // Start points of the sliding kinds: from above, the right, below or the left.
      const int right = work.width, below = work.height;
      const int above = -target.height, leftOut = -target.width;
      const Point starts[] = {{0, 0},
                              {target.left, above},   {right, above},       {right, target.top},
                              {right, below},         {target.left, below}, {leftOut, below},
                              {leftOut, target.top},  {leftOut, above}};
      // Kinds outside 0 to 9 produce only the target.
      if (kind < 1 || kind > 8) break;
      b.left = starts[kind].x;
      b.top = starts[kind].y;
      // Ends because Toward never overshoots and both steps are at least 1.
      while (b.left != target.left || b.top != target.top) {
        steps.push_back(b);
        b.left = Toward(b.left, target.left, h);
        b.top = Toward(b.top, target.top, kVerticalStep);
      }
      break;
    }
  }
  // Appended in every case, so the list is never empty.
  steps.push_back(target);
  return steps;
}

std::vector<Box> AboutClosingSteps(int kind, const Box& window, int screenHeight) {
  std::vector<Box> steps;
  if (kind == 0) {
    // Empty when the window is 1 pixel high or less.
    for (int height = window.height - 1; height >= 1; --height) steps.push_back({window.left, window.top, window.width, height});
    return steps;
  }
  // The last pushed top is the first one past screenHeight; e.g. top 100, screen 200 gives 150,
  // 200, 250. It is empty if the top is already below.
  for (Box b = window; b.top <= screenHeight;) {
    b.top += kVerticalStep;
    steps.push_back(b);
  }
  return steps;
}

std::string ProcessorTypeText(uint32_t processorType) {
  switch (processorType) {
    case 386: return "Intel 386, ";
    case 486: return "Intel 486, ";
    case 586: return "Intel Pentium, ";
    case 821: return "Motorola 821, ";
    case 2200: return "INTEL_IA64, ";
    case 4000: return "Mips R4000, ";
    case 8664: return "AMD_X8664, ";
    case 10003: return "Hitach SH 3, ";
    case 10004: return "Hitach SH 3E, ";
    case 10005: return "Hitach SH 4, ";
    case 21064: return "Alpfa 21064, ";
    default: return "";
  }
}

std::string BitWidthText(bool processIs64Bit, bool wow64) { return processIs64Bit || wow64 ? "64 bit, " : "32 bit, "; }

std::string ProcessorCountText(uint32_t count) { return count == 1 ? "" : std::to_string(count) + " CPU,"; }

std::string WindowsVersionText(uint32_t major, uint32_t minor, uint32_t build, const std::string& servicePack) {
  // Spaces and tabs are trimmed at both ends, and an all-blank text becomes empty.
  const size_t first = servicePack.find_first_not_of(" \t");
  const std::string trimmed =
      first == std::string::npos ? "" : servicePack.substr(first, servicePack.find_last_not_of(" \t") - first + 1);
  // With no service pack, e.g. 10, 0, 19045, the result is ",  10.0.19045" followed by two spaces.
  return ",  " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build) + "  " + trimmed;
}

// Ticks / 250 per millisecond, then / 1000 per microsecond; 750,000,000 ticks give 3000 MHz.
double ClockMhz(uint64_t ticksIn250Ms) { return static_cast<double>(ticksIn250Ms) / 250.0 / 1000.0; }

}  // namespace zelt
