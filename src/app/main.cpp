// ZeltUnitType: the showcase and self-test program of the Zelt utility library.
#include <windows.h>
#include <commctrl.h>

#include "app/ToolWindows.h"
#include "shell/win/Program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  zelt::RegisterToolWindows();
  return zelt::RunProgram(showCommand);
}
