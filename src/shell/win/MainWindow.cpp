#include "shell/win/MainWindow.h"

#include "base/Utf.h"
#include "shell/win/MainMenuHost.h"
#include "winui/App.h"
#include "winui/Automation.h"

namespace zelt {

bool TfrmZ_U_T::Open(int showCommand) {
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  if (!RegisterClass(kClassName, icon)) return false;
  if (!Create(kClassName, L"ZeltUnitType", WS_OVERLAPPEDWINDOW, 0, CW_USEDEFAULT, CW_USEDEFAULT, 800,
              560, nullptr, nullptr))
    return false;
  winui::SetMainWindowHandle(Handle());
  AttachMainMenu(Handle());
  ShowWindow(Handle(), showCommand);
  UpdateWindow(Handle());
  return true;
}

LRESULT TfrmZ_U_T::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == winui::AutomationMessage()) {
    if (wParam == winui::kQueryMenuBar)
      winui::SendAutomationReply(Handle(), reinterpret_cast<HWND>(lParam), wParam,
                                 winui::DescribeMenuBar(GetMenu(Handle())));
    if (wParam == winui::kQueryMenuTree)
      winui::SendAutomationReply(Handle(), reinterpret_cast<HWND>(lParam), wParam, DescribeMainMenu(Handle()));
    return 1;
  }
  switch (msg) {
    case WM_COMMAND:
      if (HandleMainMenuCommand(Handle(), LOWORD(wParam))) return 0;
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return Window::OnMessage(msg, wParam, lParam);
}

}  // namespace zelt
