#include "viewers/FindParams.h"

namespace zelt::viewers {

FindParams& SharedFindParams() {
  static FindParams params;
  return params;
}

std::wstring TrimBlanks(const std::wstring& text) {
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == 0xA0; };
  size_t b = 0, e = text.size();
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

}  // namespace zelt::viewers
