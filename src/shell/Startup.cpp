/*
 * Start-up helpers that need no window system: a folder name built from time fields, first-field
 * extraction, the shared busy flag, keyboard-layout choice and the gradient view. GradientSteps
 * yields n; each band 0..n then gets its colour from GradientBandColor and its rows from
 * GradientBandRows.
 */
#include "shell/Startup.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace zelt {
namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace

std::string TempFolderName(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  char buffer[40];
  // Masking keeps each field within its width, so the name is at most 20 characters and fits the
  // buffer.
  std::snprintf(buffer, sizeof buffer, "Zelt%03X%01X%02X%02X%02X%02X%04X", year & 0xFFF, month & 0xF, day & 0xFF,
                hour & 0xFF, minute & 0xFF, second & 0xFF, millisecond & 0xFFFF);
  return buffer;
}

// Without a tab, find gives npos and the whole line is trimmed.
std::string FirstField(const std::string& line) { return Trim(line.substr(0, line.find('\t'))); }

}  // namespace zelt

namespace zelt {

std::atomic<bool>& BusyFlag() {
  // A function-local static is created once, and that creation is thread-safe in C++11 and later.
  static std::atomic<bool> busy{false};
  return busy;
}

int GradientSteps(int height, int bitsPerPixel) {
  if (bitsPerPixel < 8) return 4;
  const int limit = bitsPerPixel == 8 ? 50 : 250;
  // A negative height gives 0 steps, which GradientBandColor treats as the top colour.
  return height < 0 ? 0 : (height < limit ? height : limit);
}

uint32_t GradientBandColor(uint32_t top, uint32_t bottom, int band, int steps) {
  if (steps <= 0) return top & 0xFFFFFF;
  // Percent is an integer: for example, band 1 of 4 gives 25, and a channel going from 0 to 255
  // becomes 63.
  const int p = band * 100 / steps;
  uint32_t color = 0;
  // Only the low three bytes are blended, so the result's top byte is always zero.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int start = static_cast<int>((top >> shift) & 0xFF), end = static_cast<int>((bottom >> shift) & 0xFF);
    const int c = end < start ? start - p * (start - end) / 100 : start + p * (end - start) / 100;
    color |= static_cast<uint32_t>(c) << shift;
  }
  return color;
}

RowSpan GradientBandRows(int height, int band, int steps) {
  const int64_t bands = static_cast<int64_t>(steps) + 1;
  // 64-bit products avoid overflow. For example, height 100 with 4 steps gives 5 bands of 20 rows,
  // and the last band ends exactly at height.
  return {static_cast<int>(height * static_cast<int64_t>(band) / bands),
          static_cast<int>(height * (static_cast<int64_t>(band) + 1) / bands)};
}

const char* LayoutToActivate(tEngRusHeb_Language language, uint8_t installedMask) {
  static const char* const kLayouts[] = {"00000409", "00000419", "0000040D"};
  // Table order must follow the enum; values above herHebrew or with a clear mask bit give
  // nullptr.
  if (language > herHebrew || !(installedMask & (1u << language))) return nullptr;
  return kLayouts[language];
}

}  // namespace zelt
