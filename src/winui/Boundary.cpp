#include "winui/Boundary.h"

#include <windows.h>

#include <atomic>

#include "base/Utf.h"

namespace zelt::winui {
namespace {

void ShowPlainError(const std::string& where, const std::string& what) {
  const std::wstring text = Utf8ToWide(what + "\r\n(" + where + ")");
  // A window procedure just threw: the system box needs none of the program's own windows.
  MessageBoxW(nullptr, text.c_str(), L"ZeltUnitType", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

std::atomic<ErrorReporter> g_reporter{&ShowPlainError};

}  // namespace

void SetErrorReporter(ErrorReporter reporter) { g_reporter = reporter ? reporter : &ShowPlainError; }

void ReportUnexpectedError(const std::string& where, const std::string& what) {
  try {
    g_reporter.load()(where, what);
  } catch (...) {
    // The reporter itself failed; nothing more can be done safely here.
  }
}

}  // namespace zelt::winui
