// The wait-process window TfrmResWait: the program's own "please wait" image strips animated.
#pragma once
#include <windows.h>

namespace zelt::formats {

// Opens the window modally over `owner` and frees it when closed.
void ShowResourceWait(HWND owner);

}  // namespace zelt::formats
