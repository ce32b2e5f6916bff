// Numbers in the user's own format (the locale's separators).
#pragma once
#include <cstdint>
#include <string>

#include "base/Numbers.h"

namespace zelt::winui {

NumberSeparators UserNumberSeparators();
// Thousands separators, no decimals ("%.0n").
std::wstring UserCount(uint64_t value);

}  // namespace zelt::winui
