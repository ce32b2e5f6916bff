// Starting programs and shell verbs: the one place that fills SHELLEXECUTEINFOW. Programs are
// always named by their full path, so the search order can never pick another program.
#pragma once
#include <windows.h>

#include <string>

namespace zelt {

struct StartOptions {
  const wchar_t* verb = L"open";        // "open", "explore", "properties", ...
  const wchar_t* parameters = nullptr;
  int show = SW_SHOWNORMAL;
  HANDLE* process = nullptr;            // receives the started process (the caller closes it)
};

// Starts `path` (a full path, or a folder for "explore") with the options' verb. When it cannot
// be started, the system's error text is shown as an error message over `owner`; false then.
bool StartProgram(HWND owner, const std::wstring& path, const StartOptions& options = {});

// The shell's Properties sheet of a file, folder or disk.
bool ShowShellProperties(HWND owner, const std::wstring& path);
// A folder in Explorer, started by its full path in the Windows folder.
bool ExploreFolder(HWND owner, const std::wstring& folder);

// The system's text for an error code, in the interface language where the system has it.
std::wstring SystemErrorText(DWORD error);

}  // namespace zelt
