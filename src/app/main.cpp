// ZeltUnitType: the showcase and self-test program of the Zelt utility library.
#include <windows.h>
#include <commctrl.h>

#include "shell/win/MainWindow.h"
#include "winui/App.h"
#include "winui/Boundary.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  zelt::TfrmZ_U_T mainWindow;
  if (!mainWindow.Open(showCommand)) return 1;

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (zelt::winui::PreTranslateMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
