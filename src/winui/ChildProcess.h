// The one way this program runs another program and waits for it (archivers and later
// tools): by full path, no inherited handles, the child's working folder given to it (ours
// never changes), its window shown without activation, and a wait that keeps our windows
// alive. The command line is never written to the error log: it may hold a password.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace zelt::winui {

struct ChildResult {
  bool started = false;
  DWORD startError = 0;  // GetLastError of a failed start
  DWORD exitCode = 0;
  bool stopped = false;  // ended by the stop request
};

// `program` is the full path; `commandLine` the whole line, program first (quoted by the
// Windows rules); `workFolder` empty keeps the program's folder. `stopRequested` is asked
// while waiting (after pending messages ran); true ends the child.
ChildResult RunChildProcess(const std::wstring& program, const std::wstring& commandLine,
                            const std::wstring& workFolder, const std::function<bool()>& stopRequested = {});

}  // namespace zelt::winui
