/*
 * Small text helpers for the console tools: a check-digit test for identity numbers, line
 * numbering, tab expansion, the charset list, font-style text and width measuring through an
 * injected TextMeasurer. The only shared state is the charset table, built once on its first call.
 */
#include "text/NumberTools.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace zelt::text {
namespace {

// A decimal 64-bit number with optional leading blanks and sign; anything else gives -1.
int64_t ReadNumberOr(const std::string& text, int64_t fallback) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const char* begin = text.c_str() + i;
  // Empty or blank-only text gives the fallback before strtoll runs.
  if (*begin == '\0') return fallback;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(begin, &end, 10);
  // The first-character test rejects what strtoll would silently skip, such as a leading tab, and
  // *end must be the terminator, so any trailing text fails too.
  if (errno != 0 || end == begin || *end != '\0' || (*begin != '-' && *begin != '+' && (*begin < '0' || *begin > '9')))
    return fallback;
  return v;
}

bool IsBlank(const std::string& line) {
  for (unsigned char c : line)
    if (c > ' ') return false;
  return true;
}

std::string Padded(int count, int digits) {
  char buffer[32];
  // Zero-padded to `digits`: count 7 with 3 digits gives "007", while 1234 stays "1234".
  std::snprintf(buffer, sizeof buffer, "%0*d", digits, count);
  return buffer;
}

}  // namespace

bool TeudatZeutNumberIsReal(const std::string& text, char* expected) {
  if (expected) *expected = 0;
  char field[32];
  // A value wider than 11 characters makes the length differ from 11, and the check fails.
  const int length = std::snprintf(field, sizeof field, "%11" PRId64, ReadNumberOr(text, -1));
  if (length != 11) return false;
  int sum = 0;
  for (int pos = 0; pos < 10; ++pos) {
    // Blanks of the right-aligned field give 0 through & 0x0F, so short numbers count as
    // zero-filled. For "123456782" the field is "  123456782"; the ten body positions give
    // 0,0,1,4,3,8,5,3,7,7 (odd positions doubled, 12 to 3, 16 to 7), the sum is 38, and the check
    // digit is (10 - 8) % 10 = 2, which matches field[10].
    int value = field[pos] & 0x0F;
    if (pos % 2 == 1) {
      value *= 2;
      if (value > 9) value = value / 10 + value % 10;
    }
    sum += value;
  }
  const char digit = static_cast<char>('0' + (10 - sum % 10) % 10);
  if (expected) *expected = digit;
  return field[10] == digit;
}

std::vector<std::string> NumberLines(const std::vector<std::string>& lines, int digits, bool commentMode) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  int count = 0;
  for (const auto& line : lines) {
    if (IsBlank(line)) {
      out.push_back(line);
    } else if (!commentMode) {
      const size_t colon = line.find(':');
      out.push_back(Padded(count++, digits) + " " + (colon == std::string::npos ? line : line.substr(colon)));
    } else if (line[0] == '{') {
      const size_t close = line.find('}');
      out.push_back("{ " + Padded(count++, digits) + " }" + (close == std::string::npos ? line : line.substr(close + 1)));
    } else {
      out.push_back(line);
    }
  }
  return out;
}

std::string ExpandTabs(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == '\t')
      out += "        ";
    else
      out.push_back(c);
  }
  return out;
}

const std::vector<CharsetEntry>& CharsetTable() {
  static const std::vector<CharsetEntry> table = {
      {"ANSI", 0},       {"DEFAULT", 1},      {"SYMBOL", 2},  {"MAC", 77},       {"SHIFTJIS", 128},
      {"HANGEUL", 129},  {"JOHAB", 130},      {"GB2312", 134}, {"CHINESEBIG5", 136}, {"GREEK", 161},
      {"TURKISH", 162},  {"VIETNAMESE", 163}, {"HEBREW", 177}, {"ARABIC", 178},   {"BALTIC", 186},
      {"RUSSIAN", 204},  {"THAI", 222},       {"EASTEUROPE", 238}, {"OEM", 255}};
  return table;
}

std::string CharsetListText(const CharsetEntry& entry) { return std::string(" ") + entry.name + "_CHARSET"; }

std::string FontStyleText(bool bold, bool italic, bool underline, bool strikeOut) {
  std::string out;
  auto add = [&](bool present, const char* name) {
    if (!present) return;
    if (!out.empty()) out += ", ";
    out += name;
  };
  add(bold, "fsBold");
  add(italic, "fsItalic");
  add(underline, "fsUnderline");
  add(strikeOut, "fsStrikeOut");
  return "[" + out + "]";
}

int MeasureStringWidth(TextMeasurer& measurer, const std::u16string& text) {
  // An empty text never reaches the measurer.
  return text.empty() ? 0 : measurer.WidthOf(text);
}

}  // namespace zelt::text
