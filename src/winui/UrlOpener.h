// The one place that hands an address to the user's browser or mail program: web pages (http,
// https, ftp, "www." as http) and mail links go to the shell's "open"; anything else (a program,
// a local or network path, a script link) is refused with an error message.
#pragma once
#include <windows.h>

#include <string>

namespace zelt::winui {

// Text for a shell failure code (ShellExecute's answer up to 32).
using ShellErrorText = std::string (*)(int code);

// True when the address was handed to the shell. A refused address or a shell failure is
// reported over `owner` (the failure with `errorText` when given).
bool OpenUrl(HWND owner, const std::string& target, ShellErrorText errorText = nullptr);
// Opens a new mail to `address` with `subject` (the application title when empty).
bool MailTo(HWND owner, const std::string& address, const std::string& subject);

}  // namespace zelt::winui
