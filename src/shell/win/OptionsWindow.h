// TfrmZ_Optn: the general switches (single copy, start sound, shaded report rows), and
// TfrmZ_OptF: the looks of the form-text and type-information displays.
#pragma once
#include <windows.h>

#include <vector>

#include "shell/Settings.h"

namespace zelt {

// True when confirmed with changes; `switches` then holds the new values.
bool ShowOptionsWindow(GeneralSettings& switches);
// True when confirmed; the new looks are then in CurrentFontParameters() and written to the
// settings file as "FontParameters".
bool ShowFontOptionsWindow(HWND owner);

// The style dialog behind both: one row per element with a style box and a colour box.
struct StyleDialogLayout {
  const wchar_t* className;
  const TextPair* names;            // one per row
  std::vector<TextStyle> defaults;  // one per row
  TextPair colorHeading;
  TextPair setHint{nullptr, nullptr};
  TextPair closeHint{nullptr, nullptr};
  bool defaultEnablesSet = false;  // Default makes Set available even without a difference
};
// True when the user pressed Set; `styles` then holds the rows chosen.
bool ShowStyleDialog(HWND owner, const StyleDialogLayout& layout, std::vector<TextStyle>& styles);

}  // namespace zelt
