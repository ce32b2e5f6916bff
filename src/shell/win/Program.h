// Program-wide state set up during start-up, and the start-up itself.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "shell/Startup.h"

namespace zelt {

struct ProgramState {
  StartSettings settings;
  std::wstring exePath;
  std::wstring iniPath;      // the program's path with ".ini"
  std::wstring tempFolder;   // with trailing backslash; empty until created
  int64_t exeSize = 0;
  double scale = 1.0;        // horizontal logical pixels per inch / 96
  int borderAllowance = 0;
};
ProgramState& Program();

// Creates the temporary folder (a new one: never one that already exists). Empty on failure.
std::wstring CreateTempFolder();
// Removes a folder and everything in it.
void RemoveFolderTree(const std::wstring& folder);
// Writes "Language" to section "Parameters" of the settings file.
void WriteLanguageSetting(tZeltParam_Language language);

// The whole run: start-up in order, the message loop, clean-up. Returns the exit code.
int RunProgram(int showCommand);

}  // namespace zelt
