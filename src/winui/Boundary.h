// The one exception boundary. C++ exceptions cannot unwind through Win32 frames, so every
// window procedure, dialog procedure, timer, hook and thread entry runs its body through
// Guarded(): an escaping exception is handed to the error reporter and the program goes on.
#pragma once
#include <string>
#include <utility>

namespace zelt::winui {

// Receives unexpected errors: where it happened (a window class or thread name) and what.
using ErrorReporter = void (*)(const std::string& where, const std::string& what);
void SetErrorReporter(ErrorReporter reporter);
void ReportUnexpectedError(const std::string& where, const std::string& what);

template <class Result, class Body>
Result Guarded(const char* where, Result fallback, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& e) {
    ReportUnexpectedError(where, e.what());
  } catch (...) {
    ReportUnexpectedError(where, "unknown exception");
  }
  return fallback;
}

}  // namespace zelt::winui
