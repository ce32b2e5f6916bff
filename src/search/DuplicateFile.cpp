/*
 * Builds the texts of the duplicate-file dialog that need no window: response names, counts with
 * digit groups, month names and the information line made from them, plus the rundll32 parameters
 * for the "open with" chooser.
 */
#include "search/DuplicateFile.h"

#include <cstdio>

namespace zelt::search {

// Any value outside drReplace..drSkipAll falls to the default and is named as cancel, and that
// includes drStop.
std::string ResponseName(int response, bool russian) {
  switch (response) {
    case drReplace: return russian ? "Заменить" : "Replace";
    case drAdd: return russian ? "Добавить" : "Add";
    case drSkip: return russian ? "Пропустить" : "Skip";
    case drReplaceAll: return russian ? "Заменить все" : "Replace All";
    case drAddAll: return russian ? "Добавить все" : "Add all";
    case drSkipAll: return russian ? "Пропустить все" : "Skip all";
    default: return russian ? "Отменить" : "Cancel";
  }
}

// A separator goes before digit i when the number of digits from i onward is a multiple of three.
// So 1234567 with "," gives 1,234,567, and the minus sign is put back in front afterwards.
std::string FormatCount(int64_t value, const std::string& separator) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out.push_back(digits[i]);
  }
  return value < 0 ? "-" + out : out;
}

const char* MonthName(int month, bool russian) {
  static const char* const en[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};
  static const char* const ru[] = {"января", "февраля", "марта", "апреля", "мая", "июня", "июля",
                                   "августа", "сентября", "октября", "ноября", "декабря"};
  if (month < 1 || month > 12) return "";
  return russian ? ru[month - 1] : en[month - 1];
}

std::string DuplicateInfoLine(int day, int month, int year, int hour, int minute, int second, int64_t size,
                              bool russian, const std::string& thousandsSeparator) {
  char head[96];
  std::snprintf(head, sizeof head, "%02d %s %d, %02d:%02d:%02d   (", day, MonthName(month, russian), year, hour,
                minute, second);
  return head + FormatCount(size, thousandsSeparator) + " " + (russian ? "байт" : "byte") + ")";
}

std::wstring OpenWithParameters(const std::wstring& path) {
  if (path.empty()) return {};
  // A character below 32 or a double quote makes the result empty, so the caller has nothing to
  // pass rather than an altered path.
  for (wchar_t c : path)
    if (c < 32 || c == L'"') return {};
  return L"shell32.dll,OpenAs_RunDLL " + path;
}

}  // namespace zelt::search
