// THexDump: a control that shows a block of bytes as address, hexadecimal and character
// columns, as many bytes a line as its width allows (at most 16). A registered window class
// driven by messages, with typed wrappers below; the control keeps its own copy of the data.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace zelt::viewers {

constexpr const wchar_t* kHexDumpClass = L"THexDump";

// Registers the class once; CreateHexDump does it too.
bool RegisterHexDumpClass();
// A child control with "Courier New" 9 points, colours navy/black/blue, white background.
HWND CreateHexDump(HWND parent, int id, int x, int y, int width = 300, int height = 200);

// Flags of HDM_SETFLAGS / HDM_GETFLAGS.
enum : UINT { hdfBorder = 1, hdfShowAddress = 2, hdfShowCharacters = 4 };
// Colour indexes of HDM_SETCOLOR.
enum : int { hdcAddress = 0, hdcHex = 1, hdcCharacters = 2 };

enum : UINT {
  HDM_SETDATA = WM_USER + 0x600,  // wParam size, lParam const void* bytes (copied; null: no data)
  HDM_SETADDRESSOFFSET,           // wParam low 32 bits, lParam high 32 bits
  HDM_SETCOLOR,                   // wParam colour index, lParam COLORREF
  HDM_SETFLAGS,                   // wParam flags
  HDM_GETFLAGS,                   // returns flags
  HDM_GETINFO,                    // lParam HexDumpInfo*
  HDM_SETCURRENTLINE,             // wParam line (clamped, brought into view)
  HDM_GETLINETEXT,                // wParam line, lParam std::string* (in-process only)
};

struct HexDumpInfo {
  uint64_t dataSize;
  int bytesPerLine;
  int64_t lineCount;
  int visibleLines;
  int64_t topLine;
  int64_t currentLine;
};

inline void HexDump_SetData(HWND h, const void* data, size_t size) {
  SendMessageW(h, HDM_SETDATA, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(data));
}
inline void HexDump_SetAddressOffset(HWND h, uint64_t offset) {
  SendMessageW(h, HDM_SETADDRESSOFFSET, static_cast<WPARAM>(offset & 0xFFFFFFFFu),
               static_cast<LPARAM>(offset >> 32));
}
inline void HexDump_SetColor(HWND h, int index, COLORREF color) {
  SendMessageW(h, HDM_SETCOLOR, static_cast<WPARAM>(index), static_cast<LPARAM>(color));
}
inline void HexDump_SetFlags(HWND h, UINT flags) { SendMessageW(h, HDM_SETFLAGS, flags, 0); }
inline UINT HexDump_GetFlags(HWND h) { return static_cast<UINT>(SendMessageW(h, HDM_GETFLAGS, 0, 0)); }
inline HexDumpInfo HexDump_GetInfo(HWND h) {
  HexDumpInfo info{};
  SendMessageW(h, HDM_GETINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}
inline void HexDump_SetCurrentLine(HWND h, int64_t line) {
  SendMessageW(h, HDM_SETCURRENTLINE, static_cast<WPARAM>(line), 0);
}
// The line as drawn: address, byte pairs, characters (code page bytes).
inline std::string HexDump_GetLineText(HWND h, int64_t line) {
  std::string text;
  SendMessageW(h, HDM_GETLINETEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&text));
  return text;
}

}  // namespace zelt::viewers
