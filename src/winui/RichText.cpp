/*
 * Helpers for rich-edit and status-bar controls. StreamRtfIn feeds a string to EM_STREAMIN through
 * a callback that hands it over in chunks; the status-bar functions create a bar, compute the
 * client area above it, and fit a path into one of its parts.
 */
#include "winui/RichText.h"

#include <algorithm>
#include <cstring>

#include <commctrl.h>
#include <richedit.h>

#include "winui/FilePick.h"

namespace zelt::winui {
namespace {

struct RtfReader {
  const std::string* rtf;
  size_t offset;
};

DWORD CALLBACK ReadRtf(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
  auto* reader = reinterpret_cast<RtfReader*>(cookie);
  // Each call copies at most `size` bytes from where the last one stopped; once the string is used
  // up n is 0, which ends the stream.
  const size_t n = std::min(static_cast<size_t>(size), reader->rtf->size() - reader->offset);
  std::memcpy(buffer, reader->rtf->data() + reader->offset, n);
  reader->offset += n;
  *read = static_cast<LONG>(n);
  return 0;
}

}  // namespace

void StreamRtfIn(HWND rich, const std::string& rtf, bool append) {
  UINT format = SF_RTF;
  if (append) {
    // Code page 1200 asks for the length in UTF-16 characters, the positions EM_SETSEL uses.
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LRESULT end = SendMessageW(rich, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    // An empty selection at the end plus SFF_SELECTION makes the stream replace only that spot,
    // which appends.
    SendMessageW(rich, EM_SETSEL, static_cast<WPARAM>(end), end);
    format |= SFF_SELECTION;
  }
  RtfReader reader{&rtf, 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&reader), 0, &ReadRtf};
  SendMessageW(rich, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

HWND MakeStatusBar(HWND parent, int id) {
  return CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | SBARS_TOOLTIPS, 0, 0, 0, 0,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

RECT AreaAboveStatusBar(HWND window, HWND status, int top) {
  RECT r{};
  GetClientRect(window, &r);
  RECT bar{};
  if (status) GetWindowRect(status, &bar);
  r.top += top;
  // Without a status bar the bar rect stays zero and only top moves; e.g. client height 600, bar
  // 22, top 30 give 30 to 578.
  r.bottom -= bar.bottom - bar.top;
  return r;
}

void ShowPathInStatusBar(HWND status, int part, const std::wstring& path) {
  if (!status) return;
  RECT r{};
  SendMessageW(status, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&r));
  bool shortened = false;
  // A 300-pixel part leaves 276 pixels for the text; 40 is the floor.
  const std::wstring text = FitPath(status, path, std::max(40, static_cast<int>(r.right - r.left) - 24), &shortened);
  SendMessageW(status, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
  // An empty tip clears one left by a longer earlier path.
  SendMessageW(status, SB_SETTIPTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(shortened ? path.c_str() : L""));
}

}  // namespace zelt::winui
