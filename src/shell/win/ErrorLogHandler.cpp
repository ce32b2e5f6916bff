/*
 * Appends each unhandled error as a record to a ".log" file beside the executable, in the ANSI
 * code page, then tells the user through a replaceable notifier. InstallErrorLog sends three kinds
 * of error to HandleUnhandledError: boundary errors, integer divide faults inside the program's
 * own image, and exceptions nothing else handled. A divide fault resumes after the faulting
 * instruction with its result registers zeroed. Any other unhandled exception is logged, and the
 * filter then returns EXCEPTION_EXECUTE_HANDLER.
 */
#include "shell/win/ErrorLogHandler.h"

#include <windows.h>

#include <atomic>

#include "base/Utf.h"
#include "shell/IniFile.h"
#include "winui/Boundary.h"

namespace zelt {
namespace {

void PlainNotice(const std::string& text) {
  // Called from exception filters, where the program's own windows may be what just failed.
  MessageBoxW(nullptr, Utf8ToWide(text).c_str(), L"ZeltUnitType",
              MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

// The notifier is atomic and loaded on each report, so a change made by SetErrorNotifier is seen
// by filters running on other threads.
std::atomic<ErrorNotifier> g_notifier{&PlainNotice};

std::wstring ExePath() {
  wchar_t buf[MAX_PATH * 2];
  const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
  return std::wstring(buf, n < std::size(buf) ? n : 0);
}

std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The first pass measures the ANSI length and the second converts; empty input or a failed measure
// gives the empty text.
std::string ToAnsi(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr,
                        nullptr);
  return out;
}

std::string AnsiFromUtf8(const std::string& utf8) { return ToAnsi(Utf8ToWide(utf8)); }

// The system's short date and long time, as the platform's standard date-time text.
std::wstring NowText() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  wchar_t date[128] = L"", time[128] = L"";
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, date, 128);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, nullptr, time, 128);
  return std::wstring(date) + L" " + time;
}

void AppendToLog(const std::string& bytes) {
  // OPEN_ALWAYS creates the log when it is missing, and FILE_APPEND_DATA adds each record at its
  // end.
  const HANDLE f = CreateFileW(ErrorLogPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;  // the user is still told below
  DWORD written = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
}

// The location is ignored; each boundary error is logged with class name "Exception" and address
// 0.
void ReportBoundaryError(const std::string& where, const std::string& what) {
  (void)where;
  HandleUnhandledError({"Exception", what, 0});
}

// Checks whether the address lies between the image base and that base plus SizeOfImage, as read
// from the PE headers.
bool InOwnImage(const void* address) {
  const auto* base = reinterpret_cast<const uint8_t*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto* p = static_cast<const uint8_t*>(address);
  return p >= base && p < base + nt->OptionalHeader.SizeOfImage;
}

// A divide fault in this program's code: logged and reported like any other error, then the
// division is skipped with a zero result so the program carries on.
LONG CALLBACK DivideFaultHandler(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  // Only integer divide-by-zero and overflow are handled; every other code goes on to the next
  // handler.
  if (code != EXCEPTION_INT_DIVIDE_BY_ZERO && code != EXCEPTION_INT_OVERFLOW)
    return EXCEPTION_CONTINUE_SEARCH;
  void* at = info->ExceptionRecord->ExceptionAddress;
  if (!InOwnImage(at)) return EXCEPTION_CONTINUE_SEARCH;
  CONTEXT* c = info->ContextRecord;
#ifdef _WIN64
  // Decodes at most 16 bytes at the fault; a length of zero means no divide was recognized, and
  // the fault is passed on.
  const size_t length = DivideInstructionLength(static_cast<const uint8_t*>(at), 16, true);
  if (!length) return EXCEPTION_CONTINUE_SEARCH;
  c->Rip += length;
  // RAX/EAX and RDX/EDX receive the quotient and remainder of x86 DIV and IDIV, so both become
  // zero.
  c->Rax = 0;
  c->Rdx = 0;
#else
  const size_t length = DivideInstructionLength(static_cast<const uint8_t*>(at), 16, false);
  if (!length) return EXCEPTION_CONTINUE_SEARCH;
  c->Eip += static_cast<DWORD>(length);
  c->Eax = 0;
  c->Edx = 0;
#endif
  // The report is made after the context is adjusted, and execution then resumes at the next
  // instruction.
  if (code == EXCEPTION_INT_DIVIDE_BY_ZERO)
    HandleUnhandledError({"EDivByZero", "Division by zero", reinterpret_cast<uintptr_t>(at)});
  else
    HandleUnhandledError({"EIntOverflow", "Integer overflow", reinterpret_cast<uintptr_t>(at)});
  return EXCEPTION_CONTINUE_EXECUTION;
}

// Any other fault cannot be resumed safely; it is at least logged before the program ends.
LONG WINAPI LastChanceFilter(EXCEPTION_POINTERS* info) {
  // The exception code is written in decimal.
  HandleUnhandledError({"EExternalException",
                        "External exception " + std::to_string(info->ExceptionRecord->ExceptionCode),
                        reinterpret_cast<uintptr_t>(info->ExceptionRecord->ExceptionAddress)});
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

std::wstring ErrorLogPath() {
  return Utf8ToWide(ReplaceExtension(WideToUtf8(ExePath()), ".log"));
}

// A null notifier restores the plain message box.
void SetErrorNotifier(ErrorNotifier notifier) { g_notifier = notifier ? notifier : &PlainNotice; }

// The log gets ANSI copies of the class name and message, while the user message is built from the
// original UTF-8 class name.
void HandleUnhandledError(const ErrorInfo& error) {
  const std::string exeName = ToAnsi(FileNameOf(ExePath()));
  ErrorInfo ansi = error;
  ansi.className = AnsiFromUtf8(error.className);
  ansi.message = AnsiFromUtf8(error.message);
  AppendToLog(ErrorLogRecord(exeName, ToAnsi(NowText()), ansi, exeName));
  g_notifier.load()(ErrorUserMessage(error.className));
}

void InstallErrorLog() {
  winui::SetErrorReporter(&ReportBoundaryError);
  // A first argument of 1 puts this handler at the front of the vectored handler chain.
  AddVectoredExceptionHandler(1, &DivideFaultHandler);
  SetUnhandledExceptionFilter(&LastChanceFilter);
}

}  // namespace zelt
