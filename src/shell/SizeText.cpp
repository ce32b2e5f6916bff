/*
 * Formats a byte count using the given separators and the unit names from SizeUnit.
 */
#include "shell/SizeText.h"

#include "base/Numbers.h"
#include "shell/TextTables.h"

namespace zelt {

std::string SizeText(uint64_t bytes, const NumberSeparators& separators) {
  if (bytes < 1024)
    return FormatCount(static_cast<int64_t>(bytes), separators.thousands) + " " + SizeUnit(0, true);
  int magnitude = 0;
  uint64_t unit = 1;
  while (magnitude < 8 && bytes / unit >= 1024) {
    unit *= 1024;
    ++magnitude;
  }
  // Hundredths, rounded half up, computed in integers so the largest sizes stay exact.
  const uint64_t whole = bytes / unit;
  const uint64_t rest = bytes % unit;
  // Adds half a unit before truncating: 1,536 bytes gives (51,200 + 512) / 1,024 = 50, so "1.50
  // KB".
  uint64_t hundredths = whole * 100 + static_cast<uint64_t>((static_cast<long double>(rest) * 100 + unit / 2.0L) / unit);
  // 100 plus the remainder, minus its leading 1, keeps two digits: 5 becomes "05".
  const std::string fraction = std::to_string(100 + hundredths % 100).substr(1);
  return FormatCount(static_cast<int64_t>(hundredths / 100), separators.thousands) + separators.decimal +
         fraction + " " + SizeUnit(magnitude, true);
}

}  // namespace zelt
