/*
 * Helpers shared by the drive and folder browsers: drive readiness and shell names, drive nodes
 * for a folder tree, a drive table read once per run, a filter combo box filled from a
 * bar-separated list, a window placement kept between dialogs, and a check-then-create step for a
 * typed folder. The only state held here is the static table in ProgramDriveTable; a
 * RememberedPlacement is written by Remember and read by ApplyRemembered once its height is
 * non-zero.
 */
#include "dialogs/win/BrowserKit.h"

#include <shellapi.h>

#include "dialogs/FolderPath.h"
#include "dialogs/win/Browsers.h"
#include "sysinfo/DriveInfo.h"
#include "sysinfo/win/DriveRecords.h"
#include "base/Utf.h"
#include "winui/App.h"
#include "winui/UserPrompt.h"

namespace zelt::dialogs {

const TextPair kMyComputer{"My computer", "Мой компьютер"};
const TextPair kDeviceNotRead{"The device is not read", "Устройство не готово"};
const TextPair kOkText{"OK", "OK"};

bool DriveReady(const std::string& path) {
  const char letter = DriveLetterOf(path);
  // A path for which DriveLetterOf gives 0 is never ready; otherwise the drive's read status
  // decides.
  return letter && sysinfo::StatusReadable(sysinfo::ReadDriveStatus(letter));
}

std::wstring DriveDisplayName(char letter, int* icon) {
  // The terminated root such as "C:\" is both the shell query and the fallback name.
  const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
  SHFILEINFOW shell{};
  // Keeps Windows from showing a critical-error box while the shell queries a drive without a
  // medium; the previous mode is restored right after the call.
  const UINT old = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  SHGetFileInfoW(root, 0, &shell, sizeof shell, SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  SetErrorMode(old);
  if (icon) *icon = shell.iIcon;
  return shell.szDisplayName[0] ? std::wstring(shell.szDisplayName) : std::wstring(root);
}

void AddDriveNodes(winui::FolderTree& tree, HTREEITEM parent) {
  const DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit i of the mask stands for drive 'A' + i, so a mask of 0x0C gives nodes for C: and D:
    // only.
    if (!(mask & (1u << i))) continue;
    const char letter = static_cast<char>('A' + i);
    int icon = -1;
    const std::wstring name = DriveDisplayName(letter, &icon);
    const std::string root = std::string(1, letter) + ":\\";
    // A drive gets its expand button without being touched: a drive without a medium may be slow.
    tree.AddFolderNode(parent, name, root, icon, false);
  }
}

sysinfo::tDriveTable& ProgramDriveTable() {
  // Built on the first call and shared by every later caller, so changes made through the
  // reference last for the run.
  static sysinfo::tDriveTable table = sysinfo::ListDrives(sysinfo::kAllDriveTypes, false);
  return table;
}

void Remember(RememberedPlacement& memory, HWND window) { memory.placement = winui::PlacementOf(window); }

void ApplyRemembered(const RememberedPlacement& memory, HWND window) {
  // Nothing is moved or resized until a placement with non-zero height has been remembered.
  if (!memory.Set()) return;
  const OwnerPlacement& p = memory.placement;
  SetWindowPos(window, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FillFilterBox(HWND combo, const std::string& filters, int choice) {
  size_t at = 0;
  int count = 0;
  // The list holds name|pattern pairs: at marks a name, bar ends it and the next bar ends the
  // pattern. "Text|*.txt|All|*.*|" adds Text and All (count 2); a trailing name with no bar is
  // dropped.
  while (at < filters.size()) {
    const size_t bar = filters.find('|', at);
    if (bar == std::string::npos) break;
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(filters.substr(at, bar - at)).c_str()));
    ++count;
    const size_t next = filters.find('|', bar + 1);
    at = next == std::string::npos ? filters.size() : next + 1;
  }
  // A choice that is out of range, -1 included, selects the first entry.
  SendMessageW(combo, CB_SETCURSEL, choice >= 0 && choice < count ? choice : 0, 0);
}

const TextPair kIncorrectPath{"Incorrect path name", "Неправильное имя пути"};

std::string AcceptTypedFolder(HWND owner, const std::string& typed) {
  const std::string path = TrimBlanks(typed);
  if (!IsValidFolderPath(path)) {
    winui::Prompt(owner, zmError, kIncorrectPath);
    return {};
  }
  const std::string folder = WithTrailingBackslash(path);
  const std::wstring wide = Utf8ToWide(folder);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // An existing directory is accepted without asking anything.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return folder;
  if (winui::Prompt(owner, zmQuestion, {"The specified folder does not exist.\rCreate it?",
                                        "Указанная папка не существует.\rСоздать её?"}) != IDYES)
    return {};
  // The folder and any missing parents, one level at a time.
  const std::vector<std::string> parts = SplitFolderPath(folder);
  // The first part only starts the path and is not created; each later part is appended and
  // created in turn, and ERROR_ALREADY_EXISTS lets parents that already exist pass.
  std::wstring made = Utf8ToWide(parts[0]);
  for (size_t i = 1; i < parts.size(); ++i) {
    made += Utf8ToWide(parts[i]);
    if (!CreateDirectoryW(made.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      winui::Prompt(owner, zmError, {"Folder is not created", "Папка не создана"});
      return {};
    }
    made += L"\\";
  }
  return folder;
}

}  // namespace zelt::dialogs
