// The RTF information window TfrmRtfInfo: the document properties of a Rich Text file on the
// pages General, Statistics and Custom, with what the file system says about the file.
#pragma once
#include <windows.h>
#include <string>

#include "devaids/RtfInfo.h"

namespace zelt::devaids {

// Shows the window modally over `owner` for `file` and frees it.
void ShowRtfInformation(HWND owner, const std::wstring& file, RtfMonthStyle monthStyle = rmsShortName,
                        size_t readSize = 32768);

}  // namespace zelt::devaids
