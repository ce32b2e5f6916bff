#include "shell/win/MainWindow.h"

#include "base/Utf.h"
#include "shell/MainMenu.h"
#include "winui/Automation.h"

namespace zelt {

bool TfrmZ_U_T::Open(int showCommand) {
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  if (!RegisterClass(kClassName, icon)) return false;
  if (!Create(kClassName, L"ZeltUnitType", WS_OVERLAPPEDWINDOW, 0, CW_USEDEFAULT, CW_USEDEFAULT, 800,
              560, nullptr, BuildMenuBar()))
    return false;
  ShowWindow(Handle(), showCommand);
  UpdateWindow(Handle());
  return true;
}

HMENU TfrmZ_U_T::BuildMenuBar() const {
  HMENU bar = CreateMenu();
  for (size_t i = 0; i < kTopMenuItemCount; ++i) {
    const auto& item = kTopMenuItems[i];
    const std::wstring caption = Utf8ToWide(item.caption[language_]);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
    info.fType = MFT_STRING | (item.rightJustified ? MFT_RIGHTJUSTIFY : 0);
    info.dwTypeData = const_cast<wchar_t*>(caption.c_str());
    info.hSubMenu = CreatePopupMenu();
    InsertMenuItemW(bar, static_cast<UINT>(i), TRUE, &info);
  }
  return bar;
}

LRESULT TfrmZ_U_T::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == winui::AutomationMessage()) {
    if (wParam == winui::kQueryMenuBar)
      winui::SendAutomationReply(Handle(), reinterpret_cast<HWND>(lParam), wParam,
                                 winui::DescribeMenuBar(GetMenu(Handle())));
    return 1;
  }
  switch (msg) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return Window::OnMessage(msg, wParam, lParam);
}

}  // namespace zelt
