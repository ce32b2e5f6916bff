/*
 * Starts a program, then pumps this thread's messages in 100 ms slices until the child ends,
 * ending it early when the stop callback asks.
 */
#include "winui/ChildProcess.h"

#include <vector>

#include "winui/App.h"

namespace zelt::winui {
ChildResult RunChildProcess(const std::wstring& program, const std::wstring& commandLine,
                            const std::wstring& workFolder, const std::function<bool()>& stopRequested) {
  ChildResult result;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNOACTIVATE;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into its command-line argument, so it gets a writable,
  // null-terminated copy.
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr,
                      workFolder.empty() ? nullptr : workFolder.c_str(), &si, &pi)) {
    result.startError = GetLastError();
    return result;
  }
  // The copy is wiped as soon as the child runs because the line may hold a password.
  SecureZeroMemory(line.data(), line.size() * sizeof(wchar_t));
  result.started = true;
  CloseHandle(pi.hThread);
  for (;;) {
    const DWORD wait = MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 100, QS_ALLINPUT);
    if (wait == WAIT_OBJECT_0) break;
    ProcessMessages();  // paint, the progress window's Stop button
    if (!result.stopped && stopRequested && stopRequested()) {
      result.stopped = true;
      // Only the first stop request terminates the child; the loop still waits for the handle to
      // signal before the exit code is read.
      TerminateProcess(pi.hProcess, ERROR_CANCELLED);
    }
  }
  GetExitCodeProcess(pi.hProcess, &result.exitCode);
  CloseHandle(pi.hProcess);
  return result;
}

}  // namespace zelt::winui
