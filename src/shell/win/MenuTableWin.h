// The main menu bar built from the command table: command identifiers, captions in the
// interface language, hidden items, shortcuts and the dynamic CD tray items.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "ui/Language.h"
#include "shell/MenuTable.h"

namespace zelt {

// Items left out of the bar (programs not installed, no CD drive, older Windows).
using MenuItemFilter = std::function<bool(const MenuItemDef&)>;

HMENU BuildMainMenu(tZeltParam_Language language, const MenuItemFilter& shown);
UINT MenuCommandId(const char* name);  // 0 for an unknown name
const MenuItemDef* MenuItemForCommand(UINT id);
std::string MenuItemHint(const MenuItemDef& item, tZeltParam_Language language);
HACCEL MainMenuAccelerators();  // Ctrl+Space opens the options

// CD tray items: "CD_" + two hex digits of the drive index, with Open and Close under it.
constexpr UINT kCdCommandBase = 0x3000;  // + drive * 2 (+ 1 for Open)
bool IsCdCommand(UINT id, int* drive, bool* open);

// For tests: one line per item, "depth TAB name TAB caption TAB flags" (G grayed, R right).
std::wstring DescribeMenuTree(HMENU bar);

// Which table items are shown on this machine (programs found, CD drives, Windows version).
bool MenuItemShownOnThisSystem(const MenuItemDef& item);
// The full path of the program a Programs System item starts, empty when not installed.
std::wstring SystemProgramPath(uint32_t group);

}  // namespace zelt
