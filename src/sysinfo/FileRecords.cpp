/*
 * Turns file attribute bits, DOS dates and shell drive names into the texts shown by the
 * properties and information windows. One table, kInfoOrder, holds each attribute's bit, letter
 * and two-language name. AttributeLetters walks either that table or the properties order and maps
 * each set bit back to its letter through the table, while AttributeHint takes its names from it.
 * The date and drive-entry helpers are standalone string formatting.
 */
#include "sysinfo/FileRecords.h"

#include <cstdio>

namespace zelt::sysinfo {
namespace {

struct AttributeName {
  uint32_t bit;
  char letter;
  TextPair name;
};
// The bits are the usual Windows attribute values, and the name is picked by indexing the pair
// with the language.
const AttributeName kInfoOrder[5] = {
    {0x10, 'D', {"Directory", "Директория"}}, {0x04, 'S', {"System", "Системный"}},
    {0x02, 'H', {"Hidden", "Скрытый"}},       {0x01, 'R', {"Read-only", "Только для чтения"}},
    {0x20, 'A', {"Archive", "Архивный"}},
};
const uint32_t kPropertiesOrder[5] = {0x10, 0x20, 0x01, 0x04, 0x02};

// The result is '?' only for a bit missing from the table; both order lists hold the same five
// bits, so neither reaches it.
char LetterOf(uint32_t bit) {
  for (const auto& a : kInfoOrder)
    if (a.bit == bit) return a.letter;
  return '?';
}

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  // "  ab " gives "ab", and an all-blank string gives "".
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::string AttributeLetters(uint32_t attributes, LetterOrder order) {
  std::string letters;
  for (int i = 0; i < 5; ++i) {
    const uint32_t bit = order == LetterOrder::InfoAbout ? kInfoOrder[i].bit : kPropertiesOrder[i];
    // Bits outside the five are ignored. For example, 0x21 gives "(RA)" in information order and
    // "(AR)" in properties order.
    if (attributes & bit) letters += LetterOf(bit);
  }
  return letters.empty() ? "" : "(" + letters + ")";
}

std::string AttributeHint(uint32_t attributes, tZeltParam_Language lang) {
  std::string hint;
  for (const auto& a : kInfoOrder) {
    if (!(attributes & a.bit)) continue;
    // Entries are separated by "\r", and one "|" closes the whole hint.
    if (!hint.empty()) hint += "\r";
    hint += std::string(" ") + a.letter + " - " + a.name[lang] + " ";
  }
  return hint.empty() ? "" : hint + "|";
}

std::string HexAttributes(uint32_t attributes, const char* prefix) {
  char text[16];
  // The result is eight uppercase hex digits, so 0x21 with prefix "$" gives "$00000021".
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(attributes));
  return prefix + std::string(text);
}

std::string DosDateText(uint32_t dosDate, const std::string& dateSeparator, const std::string& timeSeparator) {
  // DOS packing puts the day in bits 0-4, the month in 5-8 and the year minus 1980 from bit 9 of
  // the date. The time holds hours in bits 11-15, minutes in 5-10 and seconds halved in 0-4, so
  // only even seconds appear.
  const unsigned date = dosDate >> 16, time = dosDate & 0xFFFF;
  char day[8], month[8], year[8], h[8], m[8], s[8];
  std::snprintf(day, sizeof day, "%2u", date & 31);
  std::snprintf(month, sizeof month, "%2u", (date >> 5) & 15);
  std::snprintf(year, sizeof year, "%4u", (date >> 9) + 1980);
  std::snprintf(h, sizeof h, "%2u", time >> 11);
  std::snprintf(m, sizeof m, "%2u", (time >> 5) & 63);
  std::snprintf(s, sizeof s, "%2u", (time & 31) * 2);
  std::string text = std::string(day) + dateSeparator + month + dateSeparator + year + ", " + h + timeSeparator + m +
                     timeSeparator + s;
  // Padding blanks become zeros: day 5 prints " 5" and becomes "05". This also turns the blank
  // after the comma into "0", giving ",009:03:06", which the next step repairs.
  for (char& c : text)
    if (c == ' ') c = '0';
  // The ", " between date and time keeps its blank.
  const size_t comma = text.find(",0");
  if (comma != std::string::npos) text[comma + 1] = ' ';
  return text;
}

std::string ShellNameBeforeParenthesis(const std::string& shellName) {
  const size_t paren = shellName.find('(');
  return paren == std::string::npos ? shellName : shellName.substr(0, paren);
}

std::string DriveEntryText(char letter, const std::string& shellName) {
  return std::string("[") + letter + "]  " + Trimmed(ShellNameBeforeParenthesis(shellName));
}

}  // namespace zelt::sysinfo
