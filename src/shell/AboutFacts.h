// The About box's portable parts: the entry and closing movements, and the texts of the
// system line (processor kind, processor count, Windows version, clock speed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Geometry.h"

namespace zelt {

// Entry kinds 0 to 9, chosen by the seconds of the clock (seconds mod 10).
constexpr int AboutEntryKind(int seconds) { return ((seconds % 10) + 10) % 10; }

// Horizontal step of the sliding entries: round(target left / target top * 50). A target at
// the top of the work area (top 0) or a step that rounds to 0 still moves: at least 1 pixel
// per step, 50 when the top is 0.
int AboutHorizontalStep(int targetLeft, int targetTop);

// The window rectangles of the entry movement of `kind`, in order; the last one is always
// `target`. `work` is the work area, `minWidth`/`minHeight` the system's minimum window size
// (kind 9 grows from it). Every movement ends, whatever the target or the steps.
std::vector<Box> AboutEntrySteps(int kind, const Box& target, const Box& work, int minWidth, int minHeight);
// The closing movement: kind 0 shrinks the height to 1 pixel; every other kind slides the
// window down 50 pixels a step until its top is below `screenHeight`.
std::vector<Box> AboutClosingSteps(int kind, const Box& window, int screenHeight);

// GetSystemInfo's processor type as the About box names it ("Intel Pentium, "); empty for
// a type it does not know.
std::string ProcessorTypeText(uint32_t processorType);
// "64 bit, " when the system is 64-bit: a 64-bit process runs only there, and a 32-bit one
// learns it from IsWow64Process (`wow64`); "32 bit, " otherwise.
std::string BitWidthText(bool processIs64Bit, bool wow64);
// "4 CPU," for several processors, empty for one.
std::string ProcessorCountText(uint32_t count);
// ",  6.1.7601  Service Pack 1": version numbers, then the trimmed service-pack text.
std::string WindowsVersionText(uint32_t major, uint32_t minor, uint32_t build, const std::string& servicePack);
// Clock speed in MHz from the time-stamp counter difference over the 250 ms measurement.
double ClockMhz(uint64_t ticksIn250Ms);

}  // namespace zelt
