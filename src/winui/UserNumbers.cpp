#include "winui/UserNumbers.h"

#include <windows.h>

#include "base/Utf.h"

namespace winui {
namespace {

std::string LocaleText(LCTYPE item, const char* fallback) {
  wchar_t text[8] = L"";
  if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, item, text, 8) || !text[0]) return fallback;
  return zelt::WideToUtf8(text);
}

}  // namespace

zelt::NumberSeparators UserNumberSeparators() {
  return {LocaleText(LOCALE_STHOUSAND, ","), LocaleText(LOCALE_SDECIMAL, ".")};
}

std::wstring UserCount(uint64_t value) {
  return zelt::Utf8ToWide(zelt::FormatCount(static_cast<int64_t>(value), UserNumberSeparators().thousands));
}

}  // namespace winui
