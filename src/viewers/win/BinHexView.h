// TZeltBinHex: our hex/binary file viewer control. It reads the file on demand (only the
// lines on screen), so files of any size open at once and memory stays small. Hexadecimal
// mode draws the hex view's 16-byte lines in colour; binary mode shows the bytes as text in
// lines of a fixed length. A registered window class driven by messages, typed wrappers below.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace zelt::viewers {

constexpr const wchar_t* kBinHexClass = L"TZeltBinHex";
HWND CreateBinHexView(HWND parent, int id, int x, int y, int width, int height);

enum BinHexMode : int { vbmodeHex = 0, vbmodeBinary = 1 };
constexpr int kBinaryLineLength = 80;

struct BinHexInfo {
  int64_t fileSize;     // -1 when no file is open
  int64_t topOffset;    // offset of the first line shown
  int64_t maxTopOffset; // the farthest the view scrolls
  int bytesPerLine;
  int visibleLines;     // fully visible rows
  int64_t selStart, selLength;
};

struct BinHexFind {
  int64_t from;             // 64-bit start position
  const std::string* text;  // bytes of the ANSI (1251) text
  bool wholeWord, matchCase;
  int64_t result;           // offset of the hit's first byte, or -1
};

enum : UINT {
  BHM_OPENFILE = WM_USER + 0x640,  // lParam const wchar_t* path; returns TRUE when opened
  BHM_CLOSEFILE,
  BHM_SETMODE,        // wParam BinHexMode
  BHM_GETINFO,        // lParam BinHexInfo*
  BHM_FIND,           // lParam BinHexFind*
  BHM_SELECT,         // lParam const int64_t[2] {start, length}; scrolls it into view
  BHM_COPY,           // copies the selection to the clipboard; returns TRUE when copied
  BHM_SETTOP,         // lParam const int64_t* offset (rounded down to a line)
  BHM_GETLINETEXT,    // wParam visible row, lParam std::string* (in-process)
  BHM_SETSHADING,     // wParam TRUE: odd lines on the 3-D light colour
};

// Notification code (WM_COMMAND to the parent) when the first line shown changed.
constexpr WORD BHN_SCROLL = 1;

inline bool BinHex_Open(HWND h, const std::wstring& path) {
  return SendMessageW(h, BHM_OPENFILE, 0, reinterpret_cast<LPARAM>(path.c_str())) != 0;
}
inline void BinHex_SetMode(HWND h, BinHexMode mode) { SendMessageW(h, BHM_SETMODE, mode, 0); }
inline BinHexInfo BinHex_GetInfo(HWND h) {
  BinHexInfo info{};
  SendMessageW(h, BHM_GETINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}
inline int64_t BinHex_Find(HWND h, const std::string& text, int64_t from, bool wholeWord, bool matchCase) {
  BinHexFind f{from, &text, wholeWord, matchCase, -1};
  SendMessageW(h, BHM_FIND, 0, reinterpret_cast<LPARAM>(&f));
  return f.result;
}
inline void BinHex_Select(HWND h, int64_t start, int64_t length) {
  const int64_t range[2] = {start, length};
  SendMessageW(h, BHM_SELECT, 0, reinterpret_cast<LPARAM>(range));
}
inline bool BinHex_Copy(HWND h) { return SendMessageW(h, BHM_COPY, 0, 0) != 0; }
inline void BinHex_SetTop(HWND h, int64_t offset) { SendMessageW(h, BHM_SETTOP, 0, reinterpret_cast<LPARAM>(&offset)); }
inline std::string BinHex_GetLineText(HWND h, int row) {
  std::string text;
  SendMessageW(h, BHM_GETLINETEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
  return text;
}

// What the view shows, for the automation channel: "top TAB offset TAB selection start TAB
// selection length", then the text of every visible row (code page 1251 read as such).
std::wstring BinHex_Describe(HWND h);

}  // namespace zelt::viewers
