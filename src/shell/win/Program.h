// Program-wide state set up during start-up, and the start-up itself.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>

#include "shell/Settings.h"
#include "shell/Startup.h"

namespace zelt {

struct ProgramState {
  GeneralSettings settings;
  std::wstring exePath;
  std::wstring iniPath;      // the program's path with ".ini"
  std::wstring tempFolder;   // with trailing backslash; empty until created
  int64_t exeSize = 0;
  int borderAllowance = 0;
  uint8_t installedLayouts = 0;  // bit 0 English, 1 Russian, 2 Hebrew, 3 any other
  // The shell's system image list of large icons and its size when the main window was made.
  HIMAGELIST largeIcons = nullptr;
  int largeIconCount = 0;
};
ProgramState& Program();

// Creates the temporary folder (a new one: never one that already exists). Empty on failure.
std::wstring CreateTempFolder();
// Removes a folder and everything in it.
void RemoveFolderTree(const std::wstring& folder);
// Loads and activates the keyboard layout of a language (English, Russian, Hebrew) when such
// a layout is installed; otherwise does nothing.
void ActivateKeyboardLanguage(tEngRusHeb_Language language);

// A step of another subsystem: `start` runs once the temporary folder exists (it gets the
// folder, with trailing backslash), `end` at exit before the folder is removed.
void AddStartStep(std::function<void(const std::wstring& tempFolder)> start, std::function<void()> end);

// The whole run: start-up in order, the message loop, clean-up. Returns the exit code.
int RunProgram(int showCommand);

}  // namespace zelt
