/*
 * Starts programs, shell verbs and Explorer through ShellExecuteExW and turns each failure into an
 * error message built from the system's error text. The shell's own error dialogs are suppressed,
 * so the message from StartProgram is the only one the user sees.
 */
#include "shell/win/StartProgram.h"

#include <shellapi.h>

#include "shell/win/AppSettings.h"
#include "ui/Language.h"
#include "winui/UserPrompt.h"

namespace zelt {

std::wstring SystemErrorText(DWORD error) {
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  // Russian is asked for first when the interface is Russian; language 0 lets the system choose,
  // and is used again when the Russian text is missing.
  const WORD language = InterfaceLanguage() == zplRussian ? MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT) : 0;
  wchar_t* text = nullptr;
  if (!FormatMessageW(flags, nullptr, error, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr) && language)
    FormatMessageW(flags, nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring result = text ? text : L"";
  if (text) LocalFree(text);
  while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r')) result.pop_back();
  // When the system has no text for the code, the code itself is shown as a number.
  if (result.empty()) result = (InterfaceLanguage() == zplRussian ? L"Ошибка " : L"Error ") + std::to_wstring(error);
  return result;
}

bool StartProgram(HWND owner, const std::wstring& path, const StartOptions& options) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // SEE_MASK_FLAG_NO_UI keeps the shell from showing its own error dialog, leaving the report to
  // the code below.
  info.fMask = SEE_MASK_FLAG_NO_UI | (options.process ? SEE_MASK_NOCLOSEPROCESS : 0);
  // The Properties sheet comes from the item's shell menu, not from a registered program.
  if (lstrcmpiW(options.verb, L"properties") == 0) info.fMask |= SEE_MASK_INVOKEIDLIST;
  info.hwnd = owner;
  info.lpVerb = options.verb;
  info.lpFile = path.c_str();
  info.lpParameters = options.parameters;
  info.nShow = options.show;
  // Cleared first so the caller sees nullptr whenever starting fails.
  if (options.process) *options.process = nullptr;
  // An empty path never reaches the shell; it is reported as file not found.
  if (!path.empty() && ShellExecuteExW(&info)) {
    if (options.process) *options.process = info.hProcess;
    return true;
  }
  const DWORD error = path.empty() ? ERROR_FILE_NOT_FOUND : GetLastError();
  // A failure that leaves no last-error code is also reported as file not found.
  winui::PromptText(owner, zmError, SystemErrorText(error ? error : ERROR_FILE_NOT_FOUND));
  return false;
}

bool ShowShellProperties(HWND owner, const std::wstring& path) {
  StartOptions options;
  options.verb = L"properties";
  return StartProgram(owner, path, options);
}

bool ExploreFolder(HWND owner, const std::wstring& folder) {
  // Quoted so a folder with spaces stays one parameter; `quoted` lives until StartProgram returns,
  // as the pointer in the options requires.
  const std::wstring quoted = L"\"" + folder + L"\"";
  StartOptions options;
  options.parameters = quoted.c_str();
  return StartProgram(owner, StandardDirectory(_sdWindows, true) + L"explorer.exe", options);
}

}  // namespace zelt
