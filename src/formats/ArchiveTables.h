// Texts and formats of the archive report: captions, method, system and flag names,
// MS-DOS dates, attributes, sizes and percentages.
#pragma once
#include <cstdint>
#include <string>

#include "ui/Language.h"

namespace zelt::formats {

// Separators of the user's locale, as numbers and dates are written.
struct NumberStyle {
  std::string thousands = ",";
  std::string decimal = ".";
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
};

// Archive-report captions 0 to 38; with `colon` ":  " follows. Other codes give "" (+ colon).
std::string ArchiveCaption(int code, tZeltParam_Language lang, bool colon);
// Month names 1 to 12 (nominative); other values give "".
std::string MonthName(int month, tZeltParam_Language lang);

std::string ArjMethodName(uint8_t method, tZeltParam_Language lang);
std::string ArjFileTypeName(uint8_t type);
std::string RarMethodName(uint8_t method, tZeltParam_Language lang);
std::string LzhOsName(uint8_t id);
std::string LzhMethodDescription(const std::string& id);
bool LzhMethodKnown(const std::string& id);

// "%.0n": thousands separators, no decimals.
std::string CountText(uint64_t value, const NumberStyle& style);
// The packing percentage: 100 - C * 100 / U with one decimal, "0%" when U or C is zero.
std::string PercentText(uint64_t size, uint64_t packed, const NumberStyle& style);
// "ra.." from the MS-DOS attribute bits.
std::string AttributeText(uint32_t attributes);
// MS-DOS date and time: style 0 "2004/03/07  09:05:00", style 8 "March 7, 2004  09:05:00".
std::string DosDateTimeText(uint32_t dosTime, int style, tZeltParam_Language lang);
// "2004/03/07  09:05:00" with the locale's separators (ZIP entries).
std::string ZipDateTimeText(uint32_t dosTime, const NumberStyle& style);
// Upper-case hexadecimal with `digits` digits.
std::string HexText(uint32_t value, int digits);

}  // namespace zelt::formats
