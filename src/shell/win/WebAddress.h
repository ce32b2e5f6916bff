// Opens a web page in the user's browser: only http and https addresses are handed to the
// shell, so a setting can never start a program or open a local file.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace zelt {

// True when the page was handed to the browser; a refused address or a failure to start the
// browser is reported in the program's own error message over `owner`.
bool OpenWebAddress(HWND owner, const std::string& url);

// While set, OpenWebAddress hands an accepted address to `recorder` instead of the browser
// (tests read what a command would have opened); an empty function restores the browser.
void SetWebAddressRecorder(std::function<void(const std::string&)> recorder);

}  // namespace zelt
