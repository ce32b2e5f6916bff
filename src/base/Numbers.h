// Numbers as the program writes them for people.
#pragma once
#include <cstdint>
#include <string>

namespace zelt {

// The separators of the user's number format ("%n"): thousands and decimal.
struct NumberSeparators {
  std::string thousands = ",";
  std::string decimal = ".";
};

// Thousands separators, no decimals ("%.0n"), with the given separator.
std::string FormatCount(int64_t value, const std::string& separator = ",");

}  // namespace zelt
