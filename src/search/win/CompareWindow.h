// ZeltCompareFiles: the byte-for-byte comparison in a small progress window with a Stop button.
#pragma once
#include <windows.h>

#include <string>

namespace zelt::search {

// Compares two files (UTF-8 paths) while showing progress; true only when they are identical
// and the user did not stop. The owner is disabled meanwhile and enabled and focused again in
// every case.
bool ZeltCompareFiles(HWND owner, const std::string& first, const std::string& second, int width,
                      bool showNames);

// Caption of the progress window in English (tests find it by this name).
extern const wchar_t kCompareWindowTitleEn[];

}  // namespace zelt::search
