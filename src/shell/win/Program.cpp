/*
 * Runs the whole program in order. It creates a fresh temporary folder, reads the settings and
 * applies the single-copy switch. It then loads cursors, runs the registered start steps, shows a
 * splash window until the main window first appears, and pumps messages until WM_QUIT.
 * Program-wide values live in the one ProgramState returned by Program(). Clean-up relies on local
 * guards in RunProgram, destroyed in reverse order: cursors are freed, then the end steps run, and
 * the temporary folder is removed last, on every return path.
 */
#include "shell/win/Program.h"

#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/File.h"
#include "base/Utf.h"
#include "shell/win/AppSettings.h"
#include "shell/win/MainMenuHost.h"
#include "shell/win/MainWindow.h"
#include "shell/win/MenuTableWin.h"
#include "shell/win/SmallDialogCommands.h"
#include "shell/win/StartWindows.h"
#include "winui/Cursors.h"
#include "winui/ZeltMsg.h"

namespace zelt {
namespace {

const char kInstanceName[] = "One_Instalation_Program_ZeltUnitType_23_September_2014";
const TextPair kTempNotCreated{"Folder for temporary data is not created", "Папка для временных данных не создана"};

// Lets the system allocate the text of an error code and strips trailing line breaks so the text
// fits in a message; an unknown code gives an empty string.
std::wstring SystemErrorText(DWORD code) {
  wchar_t* buffer = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = buffer ? buffer : L"";
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
  return text;
}

// The low word of each layout handle is its language identifier. At most ten layouts are read, and
// a failed call (count 0) passes an empty list.
uint8_t ReadInstalledLayouts() {
  HKL layouts[10] = {};
  const int count = GetKeyboardLayoutList(10, layouts);
  uint16_t languages[10] = {};
  for (int i = 0; i < count && i < 10; ++i)
    languages[i] = static_cast<uint16_t>(reinterpret_cast<UINT_PTR>(layouts[i]) & 0xFFFF);
  return InstalledLayoutsMask(languages, static_cast<size_t>(count > 0 ? std::min(count, 10) : 0));
}

void ReadSettings(ProgramState& program) {
  wchar_t path[MAX_PATH * 2] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH * 2 - 1);
  program.exePath = path;
  const size_t dot = program.exePath.find_last_of(L'.');
  const size_t slash = program.exePath.find_last_of(L"\\/");
  // Replaces the extension with .ini, so D:\Tools\prog.exe gives D:\Tools\prog.ini; a dot only in
  // a folder name, as in D:\my.tools\prog, is no extension, so .ini is appended.
  program.iniPath = (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash))
                        ? program.exePath.substr(0, dot) + L".ini"
                        : program.exePath + L".ini";
  // The settings file, the error log and the language (the settings layer reads the file).
  StartShellServices();
  program.settings = CurrentGeneralSettings();
  SetSystemScriptKind(ScriptKindFromCodePages(GetACP(), GetOEMCP()));
  program.installedLayouts = ReadInstalledLayouts();
}

// Claims the single-instance name; false when another copy holds it. The handle stays open
// for the whole run so the name stays claimed.
enum class Claim { Claimed, Taken, Failed };
Claim ClaimSingleInstance() {
  // When the name already exists, the call still returns a handle but sets ERROR_ALREADY_EXISTS,
  // which is how a running copy is detected.
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 32, kInstanceName);
  if (!mapping) return Claim::Failed;
  return GetLastError() == ERROR_ALREADY_EXISTS ? Claim::Taken : Claim::Claimed;
}

void TakeSystemLargeIcons(ProgramState& program) {
  SHFILEINFOW info{};
  // With SHGFI_SYSICONINDEX the call returns the system image list itself, not an icon.
  program.largeIcons = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_LARGEICON));
  program.largeIconCount = program.largeIcons ? ImageList_GetImageCount(program.largeIcons) : 0;
}

void MeasureScreen(ProgramState& program) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    program.borderAllowance = BorderAllowance(metrics.iBorderWidth);
}

// Removes the temporary folder at the end of the run, whatever path the run takes.
struct TempFolderGuard {
  ~TempFolderGuard() {
    // The path is read at destruction, so the guard can be declared before the folder exists; an
    // empty path means nothing was created.
    if (!Program().tempFolder.empty()) RemoveFolderTree(Program().tempFolder);
  }
};

struct StartStep {
  std::function<void(const std::wstring&)> start;
  std::function<void()> end;
};
std::vector<StartStep>& StartSteps() {
  static std::vector<StartStep> steps;
  return steps;
}

// Runs the start steps, and their end steps when the run ends.
struct StartStepsGuard {
  explicit StartStepsGuard(const std::wstring& tempFolder) {
    // Start steps run in the order they were added, and at exit the end steps run in that same
    // order, not reversed.
    for (auto& step : StartSteps()) step.start(tempFolder);
  }
  ~StartStepsGuard() {
    for (auto& step : StartSteps()) step.end();
  }
};

}  // namespace

void AddStartStep(std::function<void(const std::wstring& tempFolder)> start, std::function<void()> end) {
  StartSteps().push_back({std::move(start), std::move(end)});
}

ProgramState& Program() {
  static ProgramState state;
  return state;
}

void ActivateKeyboardLanguage(tEngRusHeb_Language language) {
  const char* layout = LayoutToActivate(language, Program().installedLayouts);
  if (!layout) return;
  if (HKL loaded = LoadKeyboardLayoutA(layout, 0)) ActivateKeyboardLayout(loaded, 0);
}

std::wstring CreateTempFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  // A result above the buffer size means the path did not fit, so that case gives up too.
  const DWORD length = GetTempPathW(MAX_PATH, temp);
  if (length == 0 || length > MAX_PATH) return L"";
  std::wstring base = temp;
  if (base.back() != L'\\') base += L'\\';
  CreateDirectoryW(base.c_str(), nullptr);  // the system folder itself may be missing
  SYSTEMTIME now;
  GetLocalTime(&now);
  const std::wstring name = Utf8ToWide(
      TempFolderName(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds));
  // A new folder only: two copies started in the same millisecond must not share one.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Tries the plain name first, then name_1 up to name_99.
    const std::wstring path = base + name + (attempt ? L"_" + std::to_wstring(attempt) : L"") + L"\\";
    if (path.size() > 255) return L"";
    if (CreateDirectoryW(path.c_str(), nullptr)) return path;
    // Any error other than a taken name ends the search; RunProgram reads GetLastError for its
    // message.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return L"";
  }
  return L"";
}

void RemoveFolderTree(const std::wstring& folder) {
  std::wstring root = folder;
  while (!root.empty() && (root.back() == L'\\' || root.back() == L'/')) root.pop_back();
  if (root.empty()) return;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((root + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = root + L"\\" + name;
      // Links are removed, never followed.
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        RemoveFolderTree(path);
      } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryW(path.c_str());
      } else {
        // Clears read-only attributes, which would make DeleteFileW fail. Failures are not
        // reported; whatever stays also keeps its folder.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(root.c_str());
}

int RunProgram(int showCommand) {
  ProgramState& program = Program();
  // Declared first so it is destroyed last, also on the early returns below.
  TempFolderGuard removeAtExit;
  program.tempFolder = CreateTempFolder();
  // Saved at once, because ReadSettings makes further system calls that may overwrite the last
  // error.
  const DWORD tempError = GetLastError();

  // The settings are read before the failure check, so the error text already comes in the
  // configured language.
  ReadSettings(program);
  if (program.tempFolder.empty()) {
    MessageBeep(MB_OK);
    winui::ZeltMessage(zmError, Tr(kTempNotCreated) + "\r\r" + WideToUtf8(SystemErrorText(tempError)));
    return 1;
  }

  if (program.settings.runOne) {
    switch (ClaimSingleInstance()) {
      case Claim::Failed:
        winui::ZeltMessage(zmError, "Invalid memory allocate.");
        return 1;
      case Claim::Taken:
        ShowRunningNotice();
        return 0;
      case Claim::Claimed:
        break;
    }
  }

  // The cursors come from the temporary folder. freeCursors is declared after startSteps, so the
  // cursors are freed before the end steps run and before the folder is removed.
  winui::LoadZeltCursors(program.tempFolder);
  StartStepsGuard startSteps(program.tempFolder);
  struct FreeCursorsAtExit {
    ~FreeCursorsAtExit() { winui::FreeZeltCursors(); }
  } freeCursors;
  program.exeSize = FileSizeOf(WideToUtf8(program.exePath)).value_or(0);
  MeasureScreen(program);

  auto splash = std::make_unique<TfrmLoading>();
  splash->ShowModeless(SW_SHOWNOACTIVATE);
  winui::ProcessMessages();
  if (program.settings.beep) winui::PlayWaveResource(L"ZeltMessage");

  winui::SetAboutHandler(&ShowProgramAbout);
  TakeSystemLargeIcons(program);
  TfrmZ_U_T mainWindow;
  // The splash closes when the main window is first shown; the reset after the loop handles a run
  // where that never happens.
  mainWindow.onFirstShown = [&splash] { splash.reset(); };
  if (!mainWindow.Open(showCommand)) return 1;

  const HACCEL accelerators = MainMenuAccelerators();
  MSG msg{};
  // GetMessageW gives 0 for WM_QUIT and -1 on error, and both end the loop. A message taken by
  // pre-translation or by the accelerators is not dispatched.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (winui::PreTranslateMessage(msg)) continue;
    if (TranslateAcceleratorW(mainWindow.Handle(), accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  splash.reset();
  WriteChangedXmlViewerSettings();
  // The wParam of WM_QUIT carries the code given to PostQuitMessage.
  return static_cast<int>(msg.wParam);
}

}  // namespace zelt
