#pragma once
#include <windows.h>

namespace zelt {

// Registers the menu launchers of the small dialogs.
void RegisterSmallDialogCommands();
// The program's About box (version and years of this build) over `owner`.
void ShowProgramAbout(HWND owner);

}  // namespace zelt
