/*
 * Turns raw archive-header values into report text. Two-language tables map method, system and
 * month codes to names, and helpers render counts, packing percentages, MS-DOS attributes, packed
 * DOS date-times and hexadecimal. TextPair tables are indexed by the language value, so one code
 * yields its English or Russian text. Date-times are unpacked once by SplitDos and then printed
 * through TwoDigits and YearText. Numbers are grouped by Grouped with the separators of a
 * NumberStyle. The name lookups answer unknown codes with an empty string; ArchiveCaption answers
 * with a bare colon when one was asked for.
 */
#include "formats/ArchiveTables.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "shell/TextTables.h"

namespace zelt::formats {
namespace {

// Row 0 is January; MonthName subtracts one from the 1-based month before indexing.
const TextPair kMonths[] = {
    {"January", "Январь"}, {"February", "Февраль"}, {"March", "Март"},     {"April", "Апрель"},
    {"May", "Май"},         {"June", "Июнь"},         {"July", "Июль"},       {"August", "Август"},
    {"September", "Сентябрь"}, {"October", "Октябрь"}, {"November", "Ноябрь"}, {"December", "Декабрь"},
};

// Indexed directly by the ARJ method byte, so only 0 to 4 have a name.
const TextPair kArjMethods[] = {
    {"Stored", "Без сжатия"},
    {"Compressed most", "Нормальное сжатие"},
    {"Compressed", "Наибольшая компрессия"},
    {"Compressed faster", "Быстрое сжатие и меньшая компрессия"},
    {"Compressed fastest", "Самое быстрое сжатие и наименьшая компрессия"},
};

// Indexed by the RAR method character minus '0', so '0' to '5' map to rows 0 to 5.
const TextPair kRarMethods[] = {
    {"Saving without compression", "Сохранение без сжатия"},
    {"High-speed compression", "Скоростное сжатие"},
    {"Fast compression ", "Быстрое сжатие"},
    {"Normal compression", "Обычное сжатие"},
    {"Good compression ", "Хорошее сжатие"},
    {"Maximum compression", "Максимальное сжатие"},
};

struct LzhMethod { const char* id; const char* text; };
// Searched linearly by exact id, dashes included; "-lh0-" and "-lz4-" share the same text.
const LzhMethod kLzhMethods[] = {
    {"-lh0-", "No compression"},
    {"-lh1-", "4k sliding dictionary(max 60 bytes) + dynamic Huffman + fixed encoding of position"},
    {"-lh2-", "8k sliding dictionary(max 256 bytes) + dynamic Huffman (Obsoleted)"},
    {"-lh3-", "8k sliding dictionary(max 256 bytes) + static Huffman (Obsoleted)"},
    {"-lh4-", "4k sliding dictionary(max 256 bytes) + static Huffman + improved encoding of position and trees"},
    {"-lh5-", "8k sliding dictionary(max 256 bytes) + static Huffman + improved encoding of position and trees"},
    {"-lzs-", "2k sliding dictionary(max 17 bytes)"},
    {"-lz4-", "No compression"},
    {"-lh6-", "32k sliding dictionary(max 256 bytes) + static Huffman + improved encoding of position and trees"},
    {"-lh7-", "64k sliding dictionary + static Huffman"},
    {"-lhd-", "Directory (no compressed data)"},
};

struct LzhOs { uint8_t id; const char* name; };
// Keys are the LZH system byte: ASCII characters plus the entry for 0. The search returns the
// first match.
const LzhOs kLzhOs[] = {
    {0, "MS-DOS developped by Microsoft"}, {'2', "OS/2"},      {'3', "OS/386"},  {'9', "OS-9"},
    {'C', "CP/M"},                          {'F', "FLEX"},      {'H', "Human68K"}, {'J', "Java Virtual Machine"},
    {'K', "OS/68K"},                        {'M', "MS-DOS"},    {'R', "Runser"},  {'T', "TownsOS"},
    {'U', "UNIX"},                          {'W', "WindowsNT"}, {'X', "XOSK"},    {'m', "Macintosh"},
    {'w', "Windows95"},
};

// Inserts `sep` before every digit that has a multiple of three digits after it. For example,
// 1234567 has 7 digits, so separators go before index 1 (6 left) and index 4 (3 left), giving
// "1,234,567".
std::string Grouped(uint64_t value, const std::string& sep) {
  std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

// Digits are written by hand: these run for every line of listings of many thousand files.
std::string TwoDigits(int v) {
  // Values outside 0 to 99 fall back to plain decimal, so nothing is cut off. For example, 7 gives
  // "07" and 123 gives "123".
  if (v < 0 || v > 99) return std::to_string(v);
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

struct DosParts { int year, month, day, hour, minute, second; };
// The packed value holds the DOS date in its high 16 bits and the time in its low 16 bits.
DosParts SplitDos(uint32_t dosTime) {
  const uint32_t date = dosTime >> 16, time = dosTime & 0xFFFF;
  DosParts p{};
  // A zero date leaves day, month and year at 0 (year 0, not 1980), so an empty stamp prints as
  // 0000/00/00.
  if (date != 0) {
    p.day = date & 0x1F;
    p.month = (date >> 5) & 0x0F;
    // Example: date 12391 gives day 12391 & 31 = 7, month (12391 >> 5) & 15 = 3 and year 1980 +
    // (12391 >> 9) = 2004.
    p.year = 1980 + static_cast<int>(date >> 9);
  }
  // The time field stores seconds in 2-second units, so only even seconds appear. For example,
  // 18592 gives 2 * 0 = 0 seconds, (18592 >> 5) & 63 = 5 minutes and 18592 >> 11 = 9 hours.
  p.second = 2 * (time & 0x1F);
  p.minute = (time >> 5) & 0x3F;
  p.hour = static_cast<int>(time >> 11);
  return p;
}

std::string TimeText(const DosParts& p, const std::string& sep) {
  return TwoDigits(p.hour) + sep + TwoDigits(p.minute) + sep + TwoDigits(p.second);
}

// Prints the year as two two-digit halves, so 2004 becomes "20" + "04" and 5 becomes "0005". Years
// outside 0 to 9999 are printed plainly.
std::string YearText(int year) {
  if (year < 0 || year > 9999) return std::to_string(year);
  return TwoDigits(year / 100) + TwoDigits(year % 100);
}

}  // namespace

// Returns a caption from a table that is filled once from ArchiveCaptionIn for both languages,
// with a colon variant of each text.
std::string ArchiveCaption(int code, tZeltParam_Language lang, bool colon) {
  // The captions are the program's shared archive-report table.
  constexpr int kCount = kArchiveCaptionCount;
  // [language][colon][code], built once.
  static const auto table = [] {
    // The table is flat: slot (language * 2 + colon) * kCount + code. The colon variants are
    // prebuilt so repeated calls only index the table.
    std::vector<std::string> t(2 * 2 * kCount);
    for (int l = 0; l < 2; ++l)
      for (int c = 0; c < kCount; ++c) {
        const std::string text = ArchiveCaptionIn(c, static_cast<tZeltParam_Language>(l));
        t[(l * 2 + 0) * kCount + c] = text;
        t[(l * 2 + 1) * kCount + c] = text + ":  ";
      }
    return t;
  }();
  // Unknown codes still honour `colon`, so a report line keeps its layout.
  if (code < 0 || code >= kCount) return colon ? ":  " : "";
  // Example: Russian (1) with a colon and code 5 reads slot (1 * 2 + 1) * kCount + 5 = 3 * kCount
  // + 5.
  return table[(static_cast<int>(lang) * 2 + (colon ? 1 : 0)) * kCount + code];
}

std::string MonthName(int month, tZeltParam_Language lang) {
  return month >= 1 && month <= 12 ? kMonths[month - 1][lang] : "";
}

std::string ArjMethodName(uint8_t method, tZeltParam_Language lang) {
  return method < std::size(kArjMethods) ? kArjMethods[method][lang] : "";
}

// Type 2 and every value above 4 have no name and give "".
std::string ArjFileTypeName(uint8_t type) {
  switch (type) {
    case 0: return "Binary";
    case 1: return "7-bit text";
    case 3: return "Directory";
    case 4: return "Volume label";
    default: return "";
  }
}

std::string RarMethodName(uint8_t method, tZeltParam_Language lang) {
  // Example: method '3' reads row 3, "Normal compression"; a byte below '0' or above '5' gives "".
  return method >= '0' && method <= '5' ? kRarMethods[method - '0'][lang] : "";
}

std::string LzhOsName(uint8_t id) {
  for (const auto& os : kLzhOs)
    if (os.id == id) return os.name;
  return "";
}

std::string LzhMethodDescription(const std::string& id) {
  for (const auto& m : kLzhMethods)
    if (id == m.id) return m.text;
  return "";
}

bool LzhMethodKnown(const std::string& id) {
  for (const auto& m : kLzhMethods)
    if (id == m.id) return true;
  return false;
}

std::string CountText(uint64_t value, const NumberStyle& style) { return Grouped(value, style.thousands); }

std::string PercentText(uint64_t size, uint64_t packed, const NumberStyle& style) {
  // A zero size or zero packed size gives "0%" without a decimal, which also keeps the division
  // below from dividing by zero.
  if (size == 0 || packed == 0) return "0%";
  // Example: size 1000 and packed 250 give 100 - 25 = 75. A packed size larger than the file gives
  // a negative value, e.g. 150 of 100 gives -50.
  const float value = static_cast<float>(100.0 - static_cast<double>(packed) * 100.0 / static_cast<double>(size));
  // A result of exactly zero, such as packed equal to size, is also shown as "0%" without a
  // decimal.
  if (value == 0.0f) return "0%";
  // One decimal. Ordinary values are rounded by hand (half away from zero, as "%.1n" does);
  // a 64-bit packed size over a tiny file gives a value far beyond any integer type, so its
  // digits come from the floating-point text.
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude < 1e15) {
    // Example: 75.0 gives tenths 750, printed as "75" + decimal + "0" + "%". Below 1e15 the tenths
    // stay far inside the uint64_t range.
    const uint64_t tenths = static_cast<uint64_t>(magnitude * 10.0 + 0.5);
    // The minus sign is dropped when the value rounds to zero, so -0.04 prints "0.0%" and not
    // "-0.0%".
    const std::string sign = value < 0 && tenths != 0 ? "-" : "";
    return sign + Grouped(tenths / 10, style.thousands) + style.decimal + std::to_string(tenths % 10) + "%";
  }
  // Huge magnitudes take their digits from "%.1f". The integer part is then grouped the same way
  // Grouped does it, and the separators of `style` replace the C decimal point.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
  std::string text = buf;
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const size_t dot = text.find('.');
  std::string out = negative ? "-" : "";
  for (size_t i = 0; i < dot; ++i) {
    if (i != 0 && (dot - i) % 3 == 0) out += style.thousands;
    out += text[i];
  }
  return out + style.decimal + text.substr(dot + 1) + "%";
}

// Each MS-DOS attribute bit fills a fixed position. For example, 0x21 (read-only and archive)
// gives "ra..".
std::string AttributeText(uint32_t a) {
  std::string out = "....";
  if (a & 0x01) out[0] = 'r';
  if (a & 0x20) out[1] = 'a';
  if (a & 0x02) out[2] = 'h';
  if (a & 0x04) out[3] = 's';
  return out;
}

std::string DosDateTimeText(uint32_t dosTime, int style, tZeltParam_Language lang) {
  const DosParts p = SplitDos(dosTime);
  std::string date;
  // Only style 8 spells the month out through MonthName; every other style value gives the numeric
  // year/month/day form.
  if (style == 8)
    date = MonthName(p.month, lang) + " " + std::to_string(p.day) + ", " + std::to_string(p.year);
  else
    date = YearText(p.year) + "/" + TwoDigits(p.month) + "/" + TwoDigits(p.day);
  return date + "  " + TimeText(p, ":");
}

// Same layout as the numeric DosDateTimeText, but with the date and time separators taken from the
// locale style.
std::string ZipDateTimeText(uint32_t dosTime, const NumberStyle& style) {
  const DosParts p = SplitDos(dosTime);
  const std::string& d = style.dateSeparator;
  return YearText(p.year) + d + TwoDigits(p.month) + d + TwoDigits(p.day) + "  " + TimeText(p, style.timeSeparator);
}

// Fills from the rightmost digit until `value` runs out, so leading positions stay '0'. For
// example, HexText(0x1A, 4) gives "001A". Digits beyond `digits` are not written, so
// HexText(0x123, 2) gives "23".
std::string HexText(uint32_t value, int digits) {
  std::string out(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0 && value != 0; --i, value >>= 4) out[static_cast<size_t>(i)] = "0123456789ABCDEF"[value & 0xF];
  return out;
}

}  // namespace zelt::formats
