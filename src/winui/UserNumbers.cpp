/*
 * Reads the user's thousands and decimal separators from the locale, falling back to comma and
 * period, and formats counts with them.
 */
#include "winui/UserNumbers.h"

#include <windows.h>

#include "base/Utf.h"

namespace zelt::winui {
namespace {

std::string LocaleText(LCTYPE item, const char* fallback) {
  wchar_t text[8] = L"";
  // A failed call or an empty answer gives the fallback; a separator must fit in 8 wide
  // characters.
  if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, item, text, 8) || !text[0]) return fallback;
  return WideToUtf8(text);
}

}  // namespace

NumberSeparators UserNumberSeparators() {
  return {LocaleText(LOCALE_STHOUSAND, ","), LocaleText(LOCALE_SDECIMAL, ".")};
}

std::wstring UserCount(uint64_t value) {
  return Utf8ToWide(FormatCount(static_cast<int64_t>(value), UserNumberSeparators().thousands));
}

}  // namespace zelt::winui
