/*
 * Sends each viewer message either to the test hook, when one is installed, or to a message box
 * captioned with the program title. It also formats counts with the user's locale separators. The
 * hook sits in a function-local static, so once SetViewerMessageHook installs one, every later
 * ViewerMessage call skips the boxes.
 */
#include "viewers/win/ViewerMessages.h"

#include "winui/App.h"

namespace zelt::viewers {
namespace {
MessageHook& Hook() {
  static MessageHook hook;
  return hook;
}
}  // namespace

void SetViewerMessageHook(MessageHook hook) { Hook() = std::move(hook); }

bool ViewerMessage(HWND owner, MessageKind kind, const std::wstring& text) {
  // With a hook installed, its answer is returned as is and no box is shown, whatever the kind.
  if (Hook()) return Hook()(kind, text);
  UINT flags = MB_ICONINFORMATION;
  if (kind == MessageKind::Error) flags = MB_ICONERROR | MB_TOPMOST;
  if (kind == MessageKind::Warning) flags = MB_ICONWARNING | MB_YESNO;
  const int answer = MessageBoxW(owner, text.c_str(), winui::kApplicationTitle, flags);
  // Info and Error always return true whatever was clicked; a Warning is true only for Yes.
  return kind != MessageKind::Warning || answer == IDYES;
}

std::wstring FormatCount(long long value) {
  const std::wstring digits = std::to_wstring(value);
  wchar_t out[64] = {};
  NUMBERFMTW format{};
  wchar_t decimal[8] = L".", thousand[8] = L",";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousand, 8);
  format.Grouping = 3;
  format.lpDecimalSep = decimal;
  format.lpThousandSep = thousand;
  format.NegativeOrder = 1;
  // NumDigits stays zero, so no decimals are shown: 1234567 with a comma gives "1,234,567", and -5
  // gives "-5". If formatting fails or exceeds 63 characters, the plain digits are returned.
  if (GetNumberFormatW(LOCALE_USER_DEFAULT, 0, digits.c_str(), &format, out, 63) > 0) return out;
  return digits;
}

}  // namespace zelt::viewers
