#include "winui/Automation.h"

namespace zelt::winui {

UINT AutomationMessage() {
  static const UINT message = RegisterWindowMessageW(L"ZeltUnitType.Automation");
  return message;
}

bool SendAutomationReply(HWND from, HWND to, WPARAM query, const std::wstring& text) {
  if (!IsWindow(to)) return false;
  COPYDATASTRUCT data{};
  data.dwData = query;
  data.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  data.lpData = const_cast<wchar_t*>(text.c_str());
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                             reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

std::wstring DescribeMenuBar(HMENU menu) {
  std::wstring out;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t caption[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = caption;
    info.cch = 255;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    out += caption;
    out += L'\t';
    if (info.fType & MFT_RIGHTJUSTIFY) out += L'R';
    out += L'\n';
  }
  return out;
}

}  // namespace zelt::winui
