// Plugs the command table into the main window: the full menu bar, re-translated on every
// language switch (which is also written to the settings file), and its commands.
#pragma once
#include <windows.h>

#include <string>

namespace zelt {

// Start-up: error log, settings, interface language, entry points of the shell's dialogs.
void StartShellServices();

// WM_COMMAND of the main window; false when `id` is not a menu command.
bool HandleMainMenuCommand(HWND main, UINT id);
// For the automation channel: the whole menu tree, one item a line.
std::wstring DescribeMainMenu(HWND main);

// Shows information as the message kind zmInfo.
void ShowInformation(HWND owner, const std::wstring& text);

}  // namespace zelt
