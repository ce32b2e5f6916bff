/*
 * Builds the Win32 main menu bar from the command table kMenuItems and maps between table
 * positions and command identifiers. Item i gets identifier kMenuCommandBase + i and item data i +
 * 1, so data 0 marks entries that are not table items. A filter decides which items appear;
 * MenuItemShownOnThisSystem checks CD drives, the Windows version and program paths found by
 * SystemProgramPath. CD tray items use their own range from kCdCommandBase, two identifiers per
 * drive letter. DescribeMenuTree turns a built menu back into text.
 */
#include "shell/win/MenuTableWin.h"

#include <shlwapi.h>

#include <cstring>
#include <vector>

#include "base/Utf.h"
#include "shell/win/AppSettings.h"
#include "winui/ZeltMenu.h"

namespace zelt {
namespace {

// The language value indexes the caption pair. Text after a tab is shown right-aligned in the
// menu. It is only a label: Ctrl+Space works through MainMenuAccelerators.
std::wstring CaptionOf(const MenuItemDef& item, tZeltParam_Language language) {
  std::wstring caption = Utf8ToWide(item.caption[language]);
  if (item.shortcut == MenuShortcut::AltF4) caption += L"\tAlt+F4";
  if (item.shortcut == MenuShortcut::CtrlSpace) caption += L"\tCtrl+Space";
  return caption;
}

// Always inserts at the current end, by position. A submenu entry gets MIIM_SUBMENU and no
// identifier; a command gets MIIM_ID.
void Append(HMENU menu, const std::wstring& caption, UINT id, HMENU sub, ULONG_PTR data,
            UINT extraType = 0) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_DATA | (sub ? MIIM_SUBMENU : MIIM_ID);
  info.fType = MFT_STRING | extraType;
  info.dwTypeData = const_cast<wchar_t*>(caption.c_str());
  info.wID = id;
  info.hSubMenu = sub;
  info.dwItemData = data;
  InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
}

// CD-ROM drives, A = 0.
std::vector<int> CdDrives() {
  std::vector<int> drives;
  const DWORD mask = GetLogicalDrives();
  for (int d = 0; d < 26; ++d) {
    if (!(mask & (1u << d))) continue;
    const wchar_t root[] = {static_cast<wchar_t>(L'A' + d), L':', L'\\', 0};
    if (GetDriveTypeW(root) == DRIVE_CDROM) drives.push_back(d);
  }
  return drives;
}

// Each drive gets its own submenu. Close uses the even identifier and Open the odd one: drive 4
// (E) gives Close 0x3008 and Open 0x3009.
void AddCdItems(HMENU cdMenu, tZeltParam_Language language) {
  for (int d : CdDrives()) {
    HMENU drive = CreatePopupMenu();
    Append(drive, Utf8ToWide(TextPair{"Open", "Открыть"}[language]), kCdCommandBase + d * 2 + 1, nullptr, 0);
    Append(drive, Utf8ToWide(TextPair{"Close", "Закрыть"}[language]), kCdCommandBase + d * 2, nullptr, 0);
    std::wstring caption = Utf8ToWide(TextPair{"Drive", "Привод"}[language]) + L": ";
    caption += static_cast<wchar_t>(L'A' + d);
    Append(cdMenu, caption, 0, drive, 0);
  }
}

bool WindowsVistaOrLater() {
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExW(&v);
#pragma GCC diagnostic pop
  return v.dwMajorVersion >= 6;
}

// Groups 0 and 1 are both the calculator. Group 11 has no name, so its path is always empty.
const wchar_t* SystemProgramName(uint32_t group) {
  switch (group) {
    case 0: case 1: return L"Calc.exe";
    case 2: return L"ClipBrd.exe";
    case 3: return L"cmd.exe";
    case 4: return L"msconfig.exe";
    case 5: return L"msinfo32.exe";
    case 6: return L"Notepad.exe";
    case 7: return L"osk.exe";
    case 8: return L"regedit.exe";
    case 9: return L"SysEdit.exe";
    case 10: return L"WordPad.exe";
    case 16: return L"MsPaint.exe";
    case 12: return L"MSACCESS.exe";
    case 13: return L"EXCEL.exe";
    case 14: return L"INFOPATH.exe";
    case 15: return L"OUTLOOK.exe";
    case 17: return L"POWERPNT.exe";
    case 18: return L"MSPUB.exe";
    case 19: return L"WINWORD.exe";
    default: return nullptr;
  }
}

// Groups 11 and above, except 16, are looked for beside the ".doc" program.
bool IsOfficeGroup(uint32_t group) { return group >= 11 && group != 16; }

// The folder of the program that opens ".doc" files, asked of the shell's associations
// (no scratch file needed).
std::wstring OfficeFolder() {
  wchar_t exe[MAX_PATH] = L"";
  DWORD size = MAX_PATH;
  if (AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L".doc", nullptr, exe, &size) != S_OK)
    return {};
  std::wstring path = exe;
  const size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// True only for an existing file, not a directory.
bool FileThere(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// Tries the Windows folder, the system folder and its dllcache subfolder, in that order; the first
// existing file wins. Empty for unnamed groups or when nothing is found.
std::wstring SystemProgramPath(uint32_t group) {
  const wchar_t* name = SystemProgramName(group);
  if (!name) return {};
  std::vector<std::wstring> folders;
  if (IsOfficeGroup(group)) {
    folders.push_back(OfficeFolder());
  } else {
    folders = {StandardDirectory(_sdWindows, true), StandardDirectory(_sdSystem, true),
               StandardDirectory(_sdSystem, true) + L"dllcache\\"};
  }
  for (const auto& folder : folders)
    if (!folder.empty() && FileThere(folder + name)) return folder + name;
  return {};
}

bool MenuItemShownOnThisSystem(const MenuItemDef& item) {
  const std::string name = item.name;
  if (name == "mnWin_Hard_CdRom") return !CdDrives().empty();
  if (name == "mnPrg_Sys_CalcEx") return WindowsVistaOrLater();
  if (name == "mnPrg_Sys_MS") {
    // One installed program is enough to show the submenu.
    for (uint32_t g : {12u, 13u, 14u, 15u, 17u, 18u, 19u})
      if (!SystemProgramPath(g).empty()) return true;
    return false;
  }
  if (item.handler == MenuHandler::mnPrograms_SytemClick && name != "mnPrg_Sys_MS_Info")
    return !SystemProgramPath(DecodeMenuTag(item.handler, item.tag).group).empty();
  return true;
}

// Builds in table order. A parent must come before its children, because popups[p] is read as
// already set. A hidden or missing parent leaves it null, so a left-out submenu drops its whole
// subtree. FindMenuItem must find every named parent.
HMENU BuildMainMenu(tZeltParam_Language language, const MenuItemFilter& shown) {
  HMENU bar = CreateMenu();
  std::vector<HMENU> popups(kMenuItemCount, nullptr);
  for (size_t i = 0; i < kMenuItemCount; ++i) {
    const auto& item = kMenuItems[i];
    HMENU parent = bar;
    if (item.parent) {
      const size_t p = static_cast<size_t>(FindMenuItem(item.parent) - kMenuItems);
      parent = popups[p];
    }
    if (!parent || !shown(item)) continue;  // under a left-out submenu, or left out itself
    if (item.handler == MenuHandler::None) {
      popups[i] = CreatePopupMenu();
      Append(parent, CaptionOf(item, language), 0, popups[i], i + 1,
             (item.flags & kMenuRightJustified) ? MFT_RIGHTJUSTIFY : 0);
      if (std::strcmp(item.name, "mnWin_Hard_CdRom") == 0) AddCdItems(popups[i], language);
    } else {
      Append(parent, CaptionOf(item, language), kMenuCommandBase + static_cast<UINT>(i), nullptr, i + 1);
    }
  }
  // The language items: only the other language can be chosen.
  EnableMenuItem(bar, MenuCommandId(language == zplEnglish ? "mnEnglish" : "mnRussian"),
                 MF_BYCOMMAND | MF_GRAYED);
  return bar;
}

// The pointer difference from kMenuItems gives the table index.
UINT MenuCommandId(const char* name) {
  const MenuItemDef* item = FindMenuItem(name);
  return item ? kMenuCommandBase + static_cast<UINT>(item - kMenuItems) : 0;
}

// Submenu entries (handler None) give null, as does any identifier outside the table's range.
const MenuItemDef* MenuItemForCommand(UINT id) {
  if (id < kMenuCommandBase || id >= kMenuCommandBase + kMenuItemCount) return nullptr;
  const MenuItemDef* item = &kMenuItems[id - kMenuCommandBase];
  return item->handler == MenuHandler::None ? nullptr : item;
}

std::string MenuItemHint(const MenuItemDef& item, tZeltParam_Language language) {
  return item.hint[language];
}

// A single accelerator. The caller owns the returned table.
HACCEL MainMenuAccelerators() {
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, VK_SPACE, static_cast<WORD>(MenuCommandId("mnTool_Options"))}};
  return CreateAcceleratorTableW(keys, 1);
}

// 52 = 26 drive letters × 2 identifiers. For example, 0x3009 gives drive 4 and open true.
bool IsCdCommand(UINT id, int* drive, bool* open) {
  if (id < kCdCommandBase || id >= kCdCommandBase + 52) return false;
  *drive = static_cast<int>((id - kCdCommandBase) / 2);
  *open = ((id - kCdCommandBase) & 1) != 0;
  return true;
}

namespace {
// Recursive, one depth level per submenu. Data from 1 to kMenuItemCount names table item data − 1.
// Other data, such as the 0 of CD items, leaves the name empty.
void DescribeLevel(HMENU menu, int depth, std::wstring& out) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[512] = L"";
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_DATA | MIIM_SUBMENU | MIIM_STATE | MIIM_ID;
    info.dwTypeData = text;
    // 511 characters leave room for the terminator in the 512-character buffer.
    info.cch = 511;
    if (!GetMenuItemInfoW(menu, i, TRUE, &info)) continue;
    const ULONG_PTR data = winui::OwnerItemData(menu, i);
    const std::wstring name = data && data <= kMenuItemCount ? Utf8ToWide(kMenuItems[data - 1].name) : L"";
    out += std::to_wstring(depth) + L"\t" + name + L"\t" + text + L"\t" +
           ((info.fState & MFS_GRAYED) ? L"G" : L"") + ((info.fType & MFT_RIGHTJUSTIFY) ? L"R" : L"") +
           L"\t" + std::to_wstring(info.wID) + L"\n";
    if (info.hSubMenu) DescribeLevel(info.hSubMenu, depth + 1, out);
  }
}
}  // namespace

std::wstring DescribeMenuTree(HMENU bar) {
  std::wstring out;
  DescribeLevel(bar, 0, out);
  return out;
}

}  // namespace zelt
