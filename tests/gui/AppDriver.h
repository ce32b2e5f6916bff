// Drives the real ZeltUnitType.exe from outside its process, as a user would: starts it
// in a clean folder of its own (fresh settings file and temporary folder), finds its
// windows, posts commands and keys, reads control texts and waits on conditions.
#pragma once
#include <windows.h>

#include <functional>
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

  bool Start();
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

  static std::wstring TextOf(HWND hwnd);
  static void PressKey(HWND hwnd, WORD vk);
  void PostCommand(UINT id) const { PostMessageW(main_, WM_COMMAND, id, 0); }
  bool WaitForExit(DWORD timeoutMs = 15000);
  bool Running() const;

 private:
  std::wstring folder_;
  std::wstring exe_;
  AppOptions options_;
  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
};

std::wstring Widen(const std::string& utf8);

}  // namespace zelt::gui
