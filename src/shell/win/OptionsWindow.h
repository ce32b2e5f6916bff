// TfrmZ_Optn: the general switches (single copy, start sound, shaded report rows), and
// TfrmZ_OptF: the looks of the form-text and type-information displays.
#pragma once
#include <windows.h>

#include "shell/Settings.h"

namespace zelt {

// True when confirmed with changes; `switches` then holds the new values.
bool ShowOptionsWindow(GeneralSettings& switches);
// True when confirmed; the new looks are then in CurrentFontParameters() and written to the
// settings file as "FontParameters".
bool ShowFontOptionsWindow(HWND owner);

}  // namespace zelt
