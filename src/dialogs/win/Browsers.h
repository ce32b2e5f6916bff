// The library's drive and folder browsers and the windows that try them.
#pragma once
#include <windows.h>

#include <string>

#include "ui/Geometry.h"
#include "sysinfo/FileRecords.h"

namespace zelt::dialogs {

// SelectFolder's popup modes.
enum tSelectPopup : int { spNone = 0, spProperties = 2, spInformation = 3 };

// TfrmSelectFldrEx: a tree of the drives' folders. True with `folder` (trailing "\") when OK was
// pressed. A non-empty `folder` on entry is expanded and selected; `prompt` is shown above the
// tree when given.
bool SelectFolder(HWND owner, std::string& folder, bool includeHidden, int popupMode,
                  const std::string& prompt = "");

// TfrmBrowseDrv: the drives of `table` (refreshed and handed back when drives change) under
// "My computer". The drive root, or "" when closed. `onMainWindow` centres on the main window,
// else on the work area.
std::string BrowseDrive(sysinfo::tDriveTable& table, const std::string& title, bool onMainWindow = true);

// TfrmBrwsDrv: the drives among the shell's "My Computer" items (CD-ROM drives without a disc
// only with `includeEmptyCd`). The drive root, or "" when cancelled.
std::string BrowseDriveEx(HWND owner, bool includeEmptyCd);

// Where BrowseFolder opens: centred on the work area, in a rectangle, or by the remembered one.
struct BrowsePlacement {
  bool useRect = false;
  OwnerPlacement rect;
};
// TfrmBrowseDir: a drive box, a lazy folder tree and a path edit. Mode 0 and 1 differ in their
// button panels only. `folder` in: the starting folder; out: the chosen folder with trailing ""
// (created after a question when missing). `exclusionMask` 0 or 6 (hidden and system folders
// left out); `filters` "Name|*.ext|..." or empty (no filter box).
bool BrowseFolder(int mode, sysinfo::tDriveTable& table, std::string& folder, uint32_t exclusionMask,
                  const std::string& filters, const std::string& title, const BrowsePlacement& placement = {});
// Run-wide state of BrowseFolder: the subfolders switch, the filter choice, the remembered place.
bool& BrowseSubfolders();
int& BrowseFilterIndex();
void ForgetBrowseFolderPlacement();

// TfrmBrwsDir: a shell name-space folder tree. Mode 1 titles "Please assign target folder",
// others "Please select source folder" (when `title` is empty); `help` non-empty shows the
// information button. `folder` in: the start; out: the folder with trailing "\" (created after a
// question when missing).
bool BrowseFolderEx(HWND owner, int mode, std::string& folder, bool includeHidden, const std::string& help,
                    const std::string& filters, const std::string& title);
// TfrmCheck_BF: the window that tries BrowseFolderEx.
void ShowCheckBrowseFolderEx();

// The FileUtil [RxLib] commands: the shell's browser for a computer or a folder; the chosen name
// or "" when cancelled.
std::string RxBrowse(HWND owner, bool computer);

// TfrmC_B_F: the window that tries BrowseFolder.
void ShowCheckBrowseFolders();

// The program-wide drive table of the drive boxes (every drive type, ready drives only), read on
// first use.
sysinfo::tDriveTable& ProgramDriveTable();

// Installs SelectFolder as the program's folder chooser (search::ChooseFolder).
void InstallFolderChooser();

}  // namespace zelt::dialogs
