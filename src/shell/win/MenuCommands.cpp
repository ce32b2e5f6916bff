/*
 * Carries out main-menu commands by identifier. RunMenuCommand first tests the CD tray range, then
 * maps the identifier to a table item. RunOwnCommand handles the commands the main window does
 * itself; anything else goes to the launcher registered under the item's entry name. Launchers
 * live in a function-local static map that RegisterToolLauncher fills, so a command chosen before
 * its registration only gets the not-available notice. Before a launcher runs, some commands ask
 * for a file first, and the item's flags decide whether the language is restored and the main
 * window is kept away during the call.
 */
#include "shell/win/MenuCommands.h"

#include <commdlg.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <map>
#include <vector>

#include "base/Utf.h"
#include "shell/win/AppSettings.h"
#include "shell/win/MenuTableWin.h"
#include "shell/win/Snapshot.h"
#include "shell/win/StartProgram.h"
#include "winui/App.h"
#include "winui/UserPrompt.h"

namespace zelt {

// Volatile, so the divisor is read at run time and the compiler cannot treat the division in
// DivideByZero as a constant expression.
volatile uint8_t g_zeroDivisor = 0;
// Volatile, so the store of the quotient is kept even though nothing reads it.
volatile int g_divisionResult = 0;

namespace {

// A function-local static, so the map is built on first use whatever order other files register
// in; keyed by the entry name of the command table.
std::map<std::string, ToolLauncher>& Launchers() {
  static std::map<std::string, ToolLauncher> launchers;
  return launchers;
}


// Components commands give the interface language back afterwards, in every case.
class LanguageKeeper {
 public:
  // When not active, host_ stays null and the destructor does nothing; otherwise the current
  // language is recorded here.
  LanguageKeeper(const MenuHost& host, bool active) : host_(active ? &host : nullptr) {
    if (host_) saved_ = host_->language();
  }
  // Runs when the launcher returns or throws. It calls setLanguage only when the language really
  // changed, so an unchanged language is not written or re-translated again.
  ~LanguageKeeper() {
    if (host_ && host_->language() != saved_) host_->setLanguage(saved_);
  }

 private:
  // Null means the keeper is inactive.
  const MenuHost* host_;
  // Read only when host_ is set, so this default is never restored.
  tZeltParam_Language saved_ = zplEnglish;
};

// Only the verb is set; the other StartOptions keep their defaults. The callers in this file
// ignore the result.
bool ShellOpen(HWND owner, const std::wstring& target, const wchar_t* verb) {
  StartOptions options;
  options.verb = verb;
  return StartProgram(owner, target, options);
}

// found stays null until the callback meets a visible window of process pid.
struct WindowSearch {
  DWORD pid;
  HWND found;
};

// Returning FALSE stops EnumWindows at the first visible top-level window owned by the process;
// TRUE lets the search go on.
BOOL CALLBACK FindProcessWindow(HWND h, LPARAM p) {
  auto* f = reinterpret_cast<WindowSearch*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  if (owner == f->pid && IsWindowVisible(h)) {
    f->found = h;
    return FALSE;
  }
  return TRUE;
}

// Keys go to the calculator's own window only, once it has finished starting; if anything
// else has the focus the typing stops.
void TypeIntoCalculator(HANDLE process, const std::vector<WORD>& keys) {
  // Waits up to 5 s for the calculator to become idle. The result is ignored, so the window search
  // below runs even after a timeout.
  WaitForInputIdle(process, 5000);
  const DWORD pid = GetProcessId(process);
  HWND calc = nullptr;
  // Up to 50 searches, 100 ms apart, which gives the window about 5 more seconds to appear.
  for (int attempt = 0; attempt < 50 && !calc; ++attempt) {
    WindowSearch find{pid, nullptr};
    EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&find));
    calc = find.found;
    if (!calc) Sleep(100);
  }
  if (!calc) return;
  Sleep(500);
  SetForegroundWindow(calc);
  for (WORD vk : keys) {
    // Checked before every key, so switching to another window stops the typing instead of sending
    // keys there.
    if (GetForegroundWindow() != calc) return;
    INPUT in[1]{};
    in[0].type = INPUT_KEYBOARD;
    in[0].ki.wVk = vk;
    SendInput(1, in, sizeof(INPUT));
    // Each key is pressed and released with 111 ms after each step. Four keys therefore take 4 × 2
    // × 111 = 888 ms.
    Sleep(111);
    in[0].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, in, sizeof(INPUT));
    Sleep(111);
  }
}

std::vector<WORD> CalculatorKeys(bool advancedCommand, uint32_t mode) {
  OSVERSIONINFOW v{};
  v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExW(&v);
#pragma GCC diagnostic pop
  const bool upToXp = v.dwMajorVersion < 6;
  const bool vistaOr7 = v.dwMajorVersion == 6 && v.dwMinorVersion <= 1;
  if (upToXp) {
    if (advancedCommand || mode != 0) return {VK_MENU, VK_RIGHT, VK_RETURN, VK_DOWN, VK_RETURN};
    return {};
  }
  if (!vistaOr7) return {};
  if (advancedCommand) return {VK_MENU, VK_RETURN, VK_DOWN, VK_RETURN};
  std::vector<WORD> keys{VK_MENU, VK_RETURN};
  // Modes 0 and 1 both give no downs. Mode 3 gives Alt, Enter, Down, Down, Enter.
  const uint32_t downs = mode >= 2 ? mode - 1 : 0;  // engineering 1, programmer 2, statistics 3
  for (uint32_t i = 0; i < downs; ++i) keys.push_back(VK_DOWN);
  keys.push_back(VK_RETURN);
  return keys;
}

// Started only by the full path that was found, never by a bare name that the search order
// could resolve to another program.
void StartCalculator(HWND owner, const std::wstring& path, bool advancedCommand, uint32_t mode) {
  HANDLE process = nullptr;
  StartOptions options;
  options.show = SW_RESTORE;
  options.process = &process;
  if (!StartProgram(owner, path, options)) return;
  const auto keys = CalculatorKeys(advancedCommand, mode);
  if (process && !keys.empty()) TypeIntoCalculator(process, keys);
  if (process) CloseHandle(process);
}

// Groups 0 and 1 both start the calculator; only group 0 is the advanced command. Other groups
// open the found path with "open".
void RunSystemProgram(HWND main, uint32_t group) {
  const std::wstring path = SystemProgramPath(group);
  if (group == 0 || group == 1) {
    StartCalculator(main, path, group == 0, 0);
    return;
  }
  if (path.empty()) return;  // its item is not shown
  ShellOpen(main, path, L"open");
}

// drive is a letter index, 0 for A, so 3 gives "D:\" and "D:". Only CD-ROM drives are touched. The
// CDAudio device is opened on the drive, its door is set, and the device is closed.
void CdDoor(int drive, bool open) {
  const wchar_t root[] = {static_cast<wchar_t>(L'A' + drive), L':', L'\\', 0};
  if (GetDriveTypeW(root) != DRIVE_CDROM) return;
  const wchar_t element[] = {static_cast<wchar_t>(L'A' + drive), L':', 0};
  MCI_OPEN_PARMSW parms{};
  parms.lpstrDeviceType = L"CDAudio";
  parms.lpstrElementName = element;
  if (mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&parms)))
    return;  // errors are ignored
  // The results of set and close are not checked.
  mciSendCommandW(parms.wDeviceID, MCI_SET, open ? MCI_SET_DOOR_OPEN : MCI_SET_DOOR_CLOSED, 0);
  mciSendCommandW(parms.wDeviceID, MCI_CLOSE, 0, 0);
}

// The recycle bin has no file path, so it is explored through its item ID list with
// SEE_MASK_IDLIST. The list is freed whether or not ShellExecuteExW succeeds.
void OpenRecycleBin(HWND main) {
  PIDLIST_ABSOLUTE pidl = nullptr;
  if (SHGetSpecialFolderLocation(main, CSIDL_BITBUCKET, &pidl) != S_OK) return;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_IDLIST;
  info.hwnd = main;
  info.lpVerb = L"explore";
  info.lpIDList = pidl;
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
  CoTaskMemFree(pidl);
}

// Group 0 runs explorer.exe from the Windows folder. Group 1 is the recycle bin, 2 the temp folder
// and 3 the cache shell folder. Any other group does nothing.
void WindowsFolders(HWND main, uint32_t group) {
  switch (group) {
    case 0: ShellOpen(main, StandardDirectory(_sdWindows, true) + L"explorer.exe", L"open"); break;
    case 1: OpenRecycleBin(main); break;
    case 2: ShellOpen(main, StandardDirectory(_sdTempPath, false), L"explore"); break;
    case 3: ShellOpen(main, ShellFolder(_sfCache, false), L"explore"); break;
  }
}

// The shut-down command asks first; only then does it ask the shell to shut down.
void ShutDownWindows(HWND main) {
  if (winui::Prompt(main, zmQuestion, {"Shut down Windows?", "Завершить работу Windows?"}) != IDYES) return;
  // If no Program Manager window is found, nothing happens after the user says yes.
  if (HWND progman = FindWindowW(L"Progman", L"Program Manager")) PostMessageW(progman, WM_CLOSE, 0, 0);
}

void WindowsAbout(HWND main, tZeltParam_Language lang) {
  // Icon resource 1 of the running executable is shown in the shell's About box.
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  ShellAboutW(main, L"ZeltUnitType", lang == zplRussian ? L"Витрина библиотеки Zelt, 2004-2017"
                                                        : L"The Zelt library showcase, 2004-2017", icon);
}

// Groups 4, 6, 7 and 8 each have a fixed web address. Any other group leaves url null and opens
// nothing.
void OpenWebPage(HWND main, uint32_t group) {
  const wchar_t* url = nullptr;
  switch (group) {
    case 4: url = L"https://en.wikipedia.org/wiki/Escape_sequence"; break;
    case 6: url = L"https://sourceforge.net/projects/rxlib/"; break;
    case 7: url = L"https://sourceforge.net/projects/rxlib/files/"; break;
    case 8: url = L"https://sourceforge.net/"; break;
  }
  if (url) ShellOpen(main, url, L"open");
}

void DivideByZero() {
  // Volatile, so the dividend is also read at run time.
  volatile int thirteen = 13;
  g_divisionResult = thirteen / g_zeroDivisor;  // reaches the error log as EDivByZero
}

// Commands that ask for a file before their window opens; the filter is "Any file".
bool AsksForFile(const MenuItemDef& item) {
  // Matched by item name with strcmp, a linear search over the twelve names.
  static const char* const names[] = {
      "mnComp_RichEditInfo", "mnComp_ListBoxDump", "mnZelt_HexBin",      "mnZelt_HexBinEx",
      "mnZelt_Viewing",      "mnZelt_ViewText",    "mnZelt_ViewTextEx",  "mnZelt_ViewImage",
      "mnZelt_Dlg_FileInfo", "mnPrg_Properties_File", "mnPrg_Properties_Zelt", "mnPrg_ContextMenu"};
  for (const char* n : names)
    if (std::strcmp(item.name, n) == 0) return true;
  return false;
}

// The image viewer's open dialog: the pictures it shows, then each kind.
std::wstring PictureFilter(tZeltParam_Language lang) {
  // Each filter entry is a description and a pattern, separated by NULs. The first entry pairs the
  // caption below with the combined pattern of all kinds.
  const wchar_t* all = lang == zplRussian ? L" Все поддерживаемые файлы" : L" All Supported Files";
  static const wchar_t kKinds[] =
      L"*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.emf;*.wmf\0 Bitmap Picture (*.bmp)\0*.bmp\0"
      L" Joint Photographic Group (*.jpg;*.jpeg)\0*.jpg;*.jpeg\0 Graphics Interchange Format (*.gif)\0*.gif\0"
      L" Portable Network Graphics (*.png)\0*.png\0 Enhanced Windows Metafile (*.emf)\0*.emf\0"
      L" Windows Metafile (*.wmf)\0*.wmf\0";
  // std::size counts the array's terminating NUL. After the last literal \0 this gives the double
  // NUL that ends a filter list.
  return std::wstring(all) + L'\0' + std::wstring(kKinds, std::size(kKinds));
}

std::wstring ChooseFile(HWND owner, tZeltParam_Language lang, bool picture) {
  wchar_t file[MAX_PATH * 2] = L"";
  // The seven characters are NUL, "*.*", NUL, NUL, NUL. Built with an explicit length because a
  // plain literal constructor would stop at the first NUL.
  const std::wstring filter = picture ? PictureFilter(lang)
                                      : (lang == zplRussian ? std::wstring(L"Любой файл") : std::wstring(L"Any file")) +
                                            std::wstring(L"\0*.*\0\0", 7);
  const std::wstring title =
      picture ? (lang == zplRussian ? L"Пожалуйста, выберите графический файл" : L"Please select source graphics file")
              : (lang == zplRussian ? L"Пожалуйста, выберите исходный файл" : L"Please select source file");
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file;
  // Measured in characters, as nMaxFile expects: 2 × MAX_PATH.
  ofn.nMaxFile = static_cast<DWORD>(std::size(file));
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  // Empty on cancel or error, which LaunchTool treats as cancelled.
  return GetOpenFileNameW(&ofn) ? std::wstring(file) : std::wstring();
}

// The launcher is looked up first, so an unregistered entry gets the notice without a file dialog.
// The file is chosen before either guard exists. The guards are destroyed in reverse order, so the
// off-screen guard ends before the language is restored.
void LaunchTool(const MenuHost& host, const MenuItemDef& item) {
  const tZeltParam_Language lang = host.language();
  auto it = Launchers().find(item.entry);
  if (it == Launchers().end()) {
    ShowNotAvailableYet(host.main);
    return;
  }
  ToolCall call{host.main, item, DecodeMenuTag(item.handler, item.tag), lang, {}};
  if (AsksForFile(item)) {
    // Only mnZelt_ViewImage gets the picture filter; the other commands get "Any file".
    call.file = ChooseFile(host.main, lang, std::strcmp(item.name, "mnZelt_ViewImage") == 0);
    if (call.file.empty()) return;  // cancelled: no message
  }
  LanguageKeeper keeper(host, (item.flags & kMenuRestoresLanguage) != 0);
  winui::MainWindowOffScreen away((item.flags & kMenuHidesMain) != 0);
  it->second(call);
}

// The commands the main window carries out itself; false when the item has a tool window.
bool RunOwnCommand(const MenuHost& host, const MenuItemDef& item) {
  const DecodedTag t = DecodeMenuTag(item.handler, item.tag);
  const tZeltParam_Language lang = host.language();
  switch (item.handler) {
    case MenuHandler::LanguageClick:
      // Group 1 selects Russian; any other group selects English.
      host.setLanguage(t.group == 1 ? zplRussian : zplEnglish);
      return true;
    case MenuHandler::ExitClick:
      PostMessageW(host.main, WM_CLOSE, 0, 0);
      return true;
    case MenuHandler::mnCommonClick:
      // Group 19 is the deliberate division by zero. Group 1, sub 2, is the Windows About box.
      // Other mnCommonClick items fall through to their tool windows.
      if (t.group == 19) { DivideByZero(); return true; }
      if (t.group == 1 && t.sub == 2) { WindowsAbout(host.main, lang); return true; }
      return false;
    case MenuHandler::mnWindow_FoldersClick:
      if (t.group <= 3) { WindowsFolders(host.main, t.group); return true; }
      return false;
    case MenuHandler::mnWindow_DialogClick:
      if (t.group == 4) { ShutDownWindows(host.main); return true; }
      return false;
    case MenuHandler::mnWindow_SnapshotClick:
      // The group is cast to SnapshotKind without a range check here.
      TakeSnapshot(host.main, static_cast<SnapshotKind>(t.group));
      return true;
    case MenuHandler::mnPrograms_SytemClick:
      if (t.group == 11) return false;  // the Office report comes from the system report
      RunSystemProgram(host.main, t.group);
      return true;
    case MenuHandler::mnPrograms_SysCalcClick:
      // Always uses the calculator path of group 1, not advanced, and passes the group as the mode
      // for CalculatorKeys.
      StartCalculator(host.main, SystemProgramPath(1), false, t.group);
      return true;
    case MenuHandler::mnHelpClick:
      if (t.group == 4 || t.group == 6 || t.group == 7 || t.group == 8) { OpenWebPage(host.main, t.group); return true; }
      return false;
    default:
      return false;
  }
}

}  // namespace

void RegisterToolLauncher(const std::string& entry, ToolLauncher launcher) {
  // operator[] replaces any launcher already registered under the same entry.
  Launchers()[entry] = std::move(launcher);
}

bool HasToolLauncher(const std::string& entry) { return Launchers().count(entry) != 0; }

void ShowNotAvailableYet(HWND owner) {
  winui::Prompt(owner, zmInfo, {"This tool is not available yet.", "Этот инструмент пока недоступен."});
}

// The CD range is tested before the table lookup. The result is false only when id is neither a CD
// command nor a table command item. Items without an entry still return true after the notice.
bool RunMenuCommand(const MenuHost& host, UINT id) {
  int drive = 0;
  bool open = false;
  if (IsCdCommand(id, &drive, &open)) {
    CdDoor(drive, open);
    return true;
  }
  const MenuItemDef* item = MenuItemForCommand(id);
  if (!item) return false;
  if (RunOwnCommand(host, *item)) return true;
  if (item->entry) {
    LaunchTool(host, *item);
  } else {
    ShowNotAvailableYet(host.main);
  }
  return true;
}

}  // namespace zelt
