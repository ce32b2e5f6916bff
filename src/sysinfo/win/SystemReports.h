// The system reports printed into the main window's pages: the system information (also the
// start-up report) and the lists of the System submenu.
#pragma once
#include <windows.h>

namespace zelt::sysinfo {

// Menu codes of the System submenu.
enum SystemListCode : int {
  slHotKeys = 0, slEnvironment = 1, slPrivileges = 2, slDrivers = 3, slProcessesByName = 4,
  slWindowsByTitle = 5, slHotKeyHelp = 15, slIniFile = 16, slFavorites = 17
};

void ShowSystemInformation();
void ShowSystemList(int code, HWND owner);

}  // namespace zelt::sysinfo
