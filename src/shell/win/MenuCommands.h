// Carries out the main menu's commands: dispatch on the item's tag, the commands that the
// main window does itself, and the launch of tool windows through their entry points.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "ui/Language.h"
#include "shell/MenuTable.h"

namespace zelt {

// What the dispatcher needs of the main window.
struct MenuHost {
  HWND main = nullptr;
  std::function<tZeltParam_Language()> language;
  std::function<void(tZeltParam_Language)> setLanguage;  // switches, writes the setting, re-translates
};

// Arguments a tool window's entry point gets.
struct ToolCall {
  HWND owner;
  const MenuItemDef& item;
  DecodedTag tag;
  tZeltParam_Language language;
  std::wstring file;  // the chosen file, for commands that ask for one first
};
using ToolLauncher = std::function<void(const ToolCall&)>;

// Windows register their entry point under the name the command table uses.
void RegisterToolLauncher(const std::string& entry, ToolLauncher launcher);
bool HasToolLauncher(const std::string& entry);

// Runs a WM_COMMAND identifier of the main menu; false when it is not one.
bool RunMenuCommand(const MenuHost& host, UINT id);

// The plain notice for a tool that is not built yet.
void ShowNotAvailableYet(HWND owner);

// The divisor of the deliberate division by zero; stays 0.
extern volatile uint8_t g_zeroDivisor;

}  // namespace zelt
