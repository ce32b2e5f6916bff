// The XML viewer TfrmXmlView (re-indented, coloured XML; its style dialog TfrmXmlFont) and the
// web view TfrmXmlWeb (the file handed to the browser control).
#pragma once
#include <windows.h>
#include <string>

namespace zelt::devaids {

void ShowXmlView(HWND owner);
// With `file`, that file is opened at once instead of asking for one.
void ShowXmlWeb(HWND owner, const std::wstring& file = std::wstring());

}  // namespace zelt::devaids
