// The library's colour choice dialog: the sixteen basic colours as a four-by-four grid.
#pragma once
#include <windows.h>

#include <cstdint>

namespace zelt::dialogs {

// Shows the dialog next to `owner` (centred when null) with `colour` selected (black when it is
// not one of the sixteen). Answers the tag (0..15) of the chosen colour when the user saved a
// different one, or -1 when the dialog was closed otherwise.
int ChooseColour(HWND owner, int32_t colour);

}  // namespace zelt::dialogs
