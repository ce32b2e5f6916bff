// TfrmXmlBuild: an initialization file checked name by name and turned into an XML document.
#pragma once
#include <windows.h>

namespace zelt::devaids {

void ShowXmlBuild(HWND owner);

}  // namespace zelt::devaids
