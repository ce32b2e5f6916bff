// The common open and save dialogs as the tool windows use them (UTF-8 paths in and out).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Language.h"

namespace zelt::winui {

// Filters in the program's "Name|*.ext|Name|*.*|" form.
extern const TextPair kAnyFileFilter;     // "All files (*.*)|*.*|"
extern const TextPair kTextFileFilter;    // "Text Document (*.txt)|*.txt|" + any file
extern const TextPair kSelectSourceTitle; // "Please select source file"
extern const TextPair kAssignTargetTitle; // "Please assign target file"

// Empty when cancelled.
std::string PickOpenFile(HWND owner, const TextPair& title, const TextPair& filter);
// Several files of one folder (full paths, in the dialog's order); empty when cancelled.
std::vector<std::string> PickOpenFiles(HWND owner, const TextPair& title, const TextPair& filter);

// The "files of type" label of the open and save dialogs shows `label` in the display language
// until it is emptied again (null or an empty English text).
void SetFileTypeLabel(const TextPair* label);
// `filterIndex` (optional) gets the chosen filter item, counted from 1. Without
// `overwritePrompt` the caller decides itself what happens to an existing file.
std::string PickSaveFile(HWND owner, const TextPair& title, const TextPair& filter,
                         const std::string& proposed, const wchar_t* defaultExtension,
                         int* filterIndex = nullptr, bool overwritePrompt = true);

// A path shortened with an ellipsis to fit `width` pixels in the font of `control`; `shortened`
// tells whether it had to be (the full path then becomes the hint).
std::wstring FitPath(HWND control, const std::wstring& path, int width, bool* shortened);

}  // namespace zelt::winui
