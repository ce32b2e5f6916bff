// Numbers as the program writes them for people.
#pragma once
#include <cstdint>
#include <string>

namespace zelt {

// Thousands separators, no decimals ("%.0n"), with the given separator.
std::string FormatCount(int64_t value, const std::string& separator = ",");

}  // namespace zelt
