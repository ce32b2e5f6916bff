/*
 * Holds the one find-parameter record that every find dialog shares, formats it for the main
 * window's message, and trims search text.
 */
#include "viewers/FindParams.h"

#include "base/Utf.h"

namespace zelt::viewers {

FindParams& SharedFindParams() {
  static FindParams params;
  return params;
}

std::string FindOptionsMessage(const FindParams& params) {
  std::string text = "Searh text:\t" + WideToUtf8(params.text) + "\rOptions";
  if (params.Has(foWholeWord)) text += "\tWord";
  if (params.Has(foMatchCase)) text += "\tCase";
  if (params.Has(foHexString)) text += "\tHex";
  static const char* const kDirections[] = {"Down", "Up", "Begin", "Select"};
  text += "\rDirection:\t";
  // A direction outside 0..3 is shown as "Down".
  text += kDirections[params.direction < 4 ? params.direction : 0];
  return text;
}

std::wstring TrimBlanks(const std::wstring& text) {
  // Space, tab and no-break space count as blanks; an all-blank text gives an empty string.
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == 0xA0; };
  size_t b = 0, e = text.size();
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

}  // namespace zelt::viewers
