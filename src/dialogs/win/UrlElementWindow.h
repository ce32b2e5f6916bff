// "Url Elements": splits a typed address into its elements, one row each, with the icon of the
// file type its path names.
#pragma once
#include <windows.h>

namespace zelt::dialogs {

void ShowUrlElements(HWND owner);

}  // namespace zelt::dialogs
