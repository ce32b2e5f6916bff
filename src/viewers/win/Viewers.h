// Entry points of the hex dump and hex view windows, for the main menu. Each shows its
// window modally over `owner` and frees it when it closes.
#pragma once
#include <windows.h>

#include <string>

namespace zelt::viewers {

// TfrmZHMD: asks for a file and lists its first 65,534 bytes in colour.
void ShowHexMemoryDump(HWND owner);
// The same on a given file, without the open dialog (tests, drag and drop).
void ShowHexMemoryDumpOf(HWND owner, const std::wstring& file);
// TfrmLBH: the file as a virtual list box, 16 bytes a line.
void ShowListBoxHex(HWND owner, const std::wstring& file);
// TfrmZeltFileDump: hex/binary view of the file with the system's find dialog.
void ShowFileDump(HWND owner, const std::wstring& file);
// TfrmZeltFileDumpEx: the same with the library's basic find dialog; Calculator on request.
void ShowFileDumpEx(HWND owner, const std::wstring& file, bool withCalculator = false);
// TfrmZeltFileHex: opens with no file; placed by the work-area codes (the components menu
// passes 3 and 4: right, bottom).
void ShowHexFileView(HWND owner, int horizontal = 3, int vertical = 4, const std::wstring& file = L"");

// TfrmViewing: the file in the embedded web browser, or the shared notice without one.
void ShowViewing(HWND owner, const std::wstring& path);

// TfrmZeltTextFile: a text file read-only, with find; saving and printing in its second variant.
struct TextViewRequest {
  std::wstring path;
  int firstLine = -1;     // the line to show at the top; -1 none
  int horizontal = 0;     // work-area placement codes, until the window has a remembered place
  int vertical = 0;
  bool saveAndPrint = false;
};
// False when the file is not a text file (nothing is shown then); true after the window closed.
bool ViewTextFile(HWND owner, const TextViewRequest& request);

}  // namespace zelt::viewers
