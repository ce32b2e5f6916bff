/*
 * Writes an integer with a separator between groups of three digits, counted from the right.
 */
#include "base/Numbers.h"

namespace zelt {

std::string FormatCount(int64_t value, const std::string& separator) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also handles INT64_MIN; 1234567 gives "1,234,567".
  uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(v);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace zelt
