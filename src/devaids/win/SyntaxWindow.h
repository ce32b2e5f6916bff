// TfrmSyntax: a Delphi project, unit or form file shown read-only with coloured syntax; form
// files with their component tree beside the text, the two following each other.
#pragma once
#include <windows.h>

#include <string>

namespace zelt::devaids {

// Opens the viewer over `owner` and shows it modally. With a file the viewer opens that file
// first; without one it asks for a file with the open dialog on its first activation.
void ShowSyntaxView(HWND owner, const std::wstring& file = std::wstring());

}  // namespace zelt::devaids
