// For looking at windows during a GUI test run: with ZELT_GUI_SHOTS set to a folder (in the
// program's Windows form, e.g. Z:\tmp\shots), OfferScreenshot writes NAME.want there and waits
// (at most 20 s) until a watcher outside Wine has taken a picture of the screen and removed
// the file. Without the variable it does nothing.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <string>

#include "AppDriver.h"

namespace zelt::gui {

inline void OfferScreenshot(const std::wstring& name) {
  const wchar_t* folder = _wgetenv(L"ZELT_GUI_SHOTS");
  if (!folder || !*folder) return;
  const std::wstring want = std::wstring(folder) + L"\\" + name + L".want";
  HANDLE h = CreateFileW(want.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  CloseHandle(h);
  AppDriver::WaitFor([&] { return GetFileAttributesW(want.c_str()) == INVALID_FILE_ATTRIBUTES; }, 20000);
}

}  // namespace zelt::gui
