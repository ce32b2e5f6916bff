// Drives the real ZeltUnitType.exe from outside its process, as a user would: starts it
// in a clean folder of its own (fresh settings file and temporary folder), finds its
// windows, posts commands and keys, reads control texts and waits on conditions.
#pragma once
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace zelt::gui {

struct AppOptions {
  bool russian = false;          // runs with LANG=ru_RU.UTF-8 (ANSI code page 1251)
  std::string settingsText;      // written as the settings file before the start, if not empty
};

class AppDriver {
 public:
  // `name` names the test's private folder under <build>/gui-work.
  AppDriver(const std::string& name, AppOptions options = {});
  ~AppDriver();

  // Starts the program; by default waits until its main window is shown.
  bool Start(bool waitForMainWindow = true);
  HWND MainWindow() const { return main_; }
  DWORD ProcessId() const { return process_.dwProcessId; }
  const std::wstring& Folder() const { return folder_; }

  // Waits until `condition` holds, pumping this thread's messages; false on time-out.
  static bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 15000);
  // A visible top-level window of the program whose caption is `caption` (empty: any).
  HWND FindTopWindow(const std::wstring& caption, const std::wstring& className = L"") const;
  HWND WaitForTopWindow(const std::wstring& caption, DWORD timeoutMs = 15000) const;
  std::vector<HWND> TopWindows() const;

  // Asks the program through its automation channel (see winui/Automation.h).
  std::wstring Query(HWND target, WPARAM query) const;
  // Waits until the program has handled what was posted to it before: posts a query behind it
  // and waits for the answer (a command that opens a modal window answers once the window is
  // up and its loop runs). False when no answer came.
  bool Sync(DWORD timeoutMs = 15000) const;
  // The program's top-level windows once they stop changing: synchronises until two answers in
  // a row see the same set (windows that open on a message the program posts itself included).
  std::set<HWND> SettledWindowSet() const;

  static std::wstring TextOf(HWND hwnd);
  // True when the window lies wholly on the screen (not moved below it with the main window).
  static bool OnScreen(HWND hwnd);
  static void PressKey(HWND hwnd, WORD vk);
  void PostCommand(UINT id) const { PostMessageW(main_, WM_COMMAND, id, 0); }

  // The WM_COMMAND identifier of a main-menu item, by its name in the command table.
  static UINT CommandOf(const char* menuItemName);
  std::set<HWND> WindowSet() const;
  // Waits for a visible top-level window of the program that is not in `before`.
  HWND WaitNewWindow(const std::set<HWND>& before, DWORD timeoutMs = 15000) const;
  // Runs a main-menu command and waits for the window it opens (null on time-out).
  HWND OpenFromMenu(const char* menuItemName, DWORD timeoutMs = 15000) const;
  // The file-name field of the system's open or save dialog (null when not found).
  static HWND FileNameField(HWND dialog);
  // Answers the system's open dialog: types `path` into its file-name field and confirms.
  static void AnswerOpenDialog(HWND dialog, const std::wstring& path);
  // Chooses `path` (a folder, "C:\\dir\\") in the program's folder choice (SelectFolder): walks
  // its tree down the path, recognising each node by the path the window shows for the selected
  // node (tree texts cannot be read across processes), then presses OK.
  static bool ChooseFolder(HWND select, const std::wstring& path);
  // Closes a window as its close box would and waits until it is gone.
  static bool CloseAndWait(HWND window, DWORD timeoutMs = 15000);
  // Closes every window not in `before`, the enabled (uppermost) one first, including windows
  // that open as others close; true when none is left (the program has answered that).
  bool CloseNewWindows(const std::set<HWND>& before, DWORD timeoutMs = 15000) const;
  // Saves the whole screen as a PNG file when the environment names a (Unix) folder for it
  // in ZELT_GUI_SHOTS, so the windows a test opens can be looked at; `name` without extension.
  static void SaveScreenIfAsked(const std::string& name);
  // Starts a Unix shell command line (Wine starts Unix programs, but cannot wait for them: wait
  // for the file the command writes).
  static void RunUnixShell(const std::wstring& command);
  // The Unix path of a file under Wine's Z: drive.
  static std::wstring UnixPath(std::wstring path);
  // A path under the test's own folder, in the program's (Windows) form.
  std::wstring PathInFolder(const std::wstring& name) const { return folder_ + L"\\" + name; }
  // Waits until the program has ended; true only when it ended by itself with exit code 0 (a
  // crash on the way out fails).
  bool WaitForExit(DWORD timeoutMs = 15000);
  bool Running() const;
  // The exit code of the ended program (STILL_ACTIVE while it runs).
  DWORD ExitCode() const;

 private:
  std::wstring folder_;
  std::wstring exe_;
  AppOptions options_;
  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
};

// One running program shared by the tests of a suite that need no fresh state (a start costs
// seconds): started on first use under `name`, given back clean between tests (windows left
// open are closed; a program that ended is started again), ended by EndAll in the suite's
// TearDownTestSuite. Shared programs run with "RunOne" off, so the English and the Russian
// copy of a suite can run side by side.
class SharedApp {
 public:
  static AppDriver& Get(const std::string& name, AppOptions options);
  // After a test: closes what the test left open; false when the program is no longer there.
  static bool Release(AppDriver& app);
  // Ends every shared program; false when one did not end cleanly.
  static bool EndAll();
};

std::wstring Widen(const std::string& utf8);
// A test's own file access: the first 64 KiB of a file (empty when it cannot be read), and a
// file written whole.
std::string ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);
// An automation answer cut at every `separator`.
std::vector<std::wstring> SplitAt(const std::wstring& text, wchar_t separator);

}  // namespace zelt::gui
