// Rich text into a rich-edit control; status bars and a path shown in them.
#pragma once
#include <windows.h>
#include <string>

namespace zelt::winui {

// Streams one complete rich-text document into `rich`: it replaces the text, or with `append`
// goes at the end of it.
void StreamRtfIn(HWND rich, const std::string& rtf, bool append);

// A status bar at the bottom of `parent`, with a size grip and tooltips.
HWND MakeStatusBar(HWND parent, int id);
// The client area of `window` from `top` pixels down to its status bar (if any).
RECT AreaAboveStatusBar(HWND window, HWND status, int top = 0);

// Shows `path` in part `part` of a status bar, shortened with an ellipsis to fit; when it had to
// be shortened the whole path is the part's tooltip.
void ShowPathInStatusBar(HWND status, int part, const std::wstring& path);

}  // namespace zelt::winui
