// The application-wide handler of unexpected errors: appends one record to the log beside
// the executable, then tells the user, and the program goes on.
#pragma once
#include <string>

#include "shell/ErrorLog.h"

namespace zelt {

// Routes the exception boundary's reports and the integer-division faults of this
// program's own code to the log. Call once at start.
void InstallErrorLog();

// Writes the record (skipped when the log cannot be opened) and shows the message.
void HandleUnhandledError(const ErrorInfo& error);

// How the user is told (the message window of kind zmError once it exists); a plain
// message box until then.
using ErrorNotifier = void (*)(const std::string& utf8Text);
void SetErrorNotifier(ErrorNotifier notifier);

// The log's path: the executable's path with ".log".
std::wstring ErrorLogPath();

}  // namespace zelt
