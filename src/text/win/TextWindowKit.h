// What the text tool windows share: code page 1251 lines in list boxes and memos, the
// "List is empty!!!" message, and the standard texts.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Language.h"

namespace zelt::text {

extern const TextPair kOpenText, kSaveText, kGoText, kListEmpty;

// Lines of a code page 1251 file; false when it cannot be read.
bool LoadAnsiLines(const std::string& path, std::vector<std::string>* lines);
// Fills a list box with code page 1251 lines (tabs expanded when asked).
void FillListBox(HWND list, const std::vector<std::string>& lines, bool expandTabs);
// Code page 1251 text as UTF-16 for a control.
std::wstring AnsiToWide(const std::string& ansi);

}  // namespace zelt::text
