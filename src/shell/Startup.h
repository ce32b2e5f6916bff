// Start-up rules that need no window system: the temporary folder name and the texts of the
// main window's status bar and line list.
#pragma once
#include <cstdint>
#include <string>

#include "ui/Language.h"

namespace zelt {

// "Zelt" + year (3 hex digits) + month (1) + day (2) + hour, minute, second (2 each) +
// milliseconds (4), upper-case hex, no separators.
std::string TempFolderName(int year, int month, int day, int hour, int minute, int second, int millisecond);

// The first tab-separated field of a line, trimmed (what a double click on the line list copies).
std::string FirstField(const std::string& line);

// The gradient view: a vertical gradient from the top colour to the bottom colour
// (0x00BBGGRR), painted as steps + 1 full-width bands, band 0 at the top.
// Steps: the image height, at most 250; at most 50 on an 8-bit screen; exactly 4 below 8 bits.
int GradientSteps(int height, int bitsPerPixel);
// Band b of n: each channel moves b * 100 / n percent of the way (whole numbers); n = 0 gives
// the top colour.
uint32_t GradientBandColor(uint32_t top, uint32_t bottom, int band, int steps);
// Rows [first, last) of band b, so that the bands cover `height` rows without gaps.
struct RowSpan {
  int first, last;
};
RowSpan GradientBandRows(int height, int band, int steps);

// The keyboard layout that activating a keyboard language loads ("00000409" English,
// "00000419" Russian, "0000040D" Hebrew), or nullptr when the installed-layouts mask has no
// layout of that language (or for herNone).
const char* LayoutToActivate(tEngRusHeb_Language language, uint8_t installedMask);

}  // namespace zelt

#include <atomic>

namespace zelt {

// Set while a long operation runs inside the main window; the main window refuses to close
// while it is set. Worker threads read it, hence atomic.
std::atomic<bool>& BusyFlag();

}  // namespace zelt
