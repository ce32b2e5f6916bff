// File sizes as the windows show them: "512 B", "1.50 KB", "16.00 EB".
#pragma once
#include <cstdint>
#include <string>

#include "base/Numbers.h"

namespace zelt {

// Below 1,024 bytes the count with the short unit "B"; otherwise the size divided by the
// largest power of 1,024 not above it, with two decimals and that power's short unit, in the
// interface language.
std::string SizeText(uint64_t bytes, const NumberSeparators& separators = {});

}  // namespace zelt
