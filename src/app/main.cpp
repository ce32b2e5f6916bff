// ZeltUnitType: the showcase and self-test program of the Zelt utility library.
#include <windows.h>
#include <commctrl.h>

#include "shell/win/MainMenuHost.h"
#include "shell/win/MainWindow.h"
#include "shell/win/MenuTableWin.h"
#include "winui/Boundary.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  zelt::StartShellServices();
  zelt::TfrmZ_U_T mainWindow;
  if (!mainWindow.Open(showCommand)) return 1;

  const HACCEL accelerators = zelt::MainMenuAccelerators();
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (TranslateAcceleratorW(mainWindow.Handle(), accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
