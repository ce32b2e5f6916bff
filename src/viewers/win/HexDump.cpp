/*
 * Implements the THexDump window class: one HexDumpControl object per window holds a copy of the
 * bytes, a font, colours and flags, and answers the HDM_ messages declared in the header. Whenever
 * size, data, font or flags change, Relayout asks HexDumpLayout for bytes per line, line count and
 * visible lines, clamps the top and current lines and resets the scroll bar. Scrolling moves only
 * the top line; keys and clicks move the current line and pull it into view. Paint draws each
 * visible row from that layout. The object is allocated in CreateHexDump and deletes itself when
 * its window is destroyed.
 */
#include "viewers/win/HexDump.h"

#include <vector>

#include "viewers/HexDumpLayout.h"
#include "winui/Window.h"

namespace zelt::viewers {
namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Background of the current line, drawn only while the control has focus.
constexpr COLORREF kCurrentLine = RGB(204, 232, 255);

class HexDumpControl : public winui::Window {
 protected:
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // After the window is destroyed, no pointer to the control may be used.
  void OnDestroyed() override { delete this; }  // the control owns itself

 private:
  void SetFont(HFONT font);
  void Relayout();
  void SetTop(int64_t top);
  void SetCurrent(int64_t line);
  void Paint();
  void OnVScroll(int code);
  bool OnKey(WPARAM key);
  int64_t TrackPosition() const;

  std::vector<uint8_t> data_;
  uint64_t addressOffset_ = 0;
  // One colour for each of hdcAddress, hdcHex and hdcCharacters.
  COLORREF colors_[3] = {kNavy, kBlack, kBlue};
  UINT flags_ = hdfShowAddress | hdfShowCharacters;
  // Font in use, possibly one passed by WM_SETFONT that the control does not own.
  HFONT font_ = nullptr;
  // Created at WM_CREATE and deleted at WM_DESTROY; WM_SETFONT with null falls back to it.
  HFONT ownFont_ = nullptr;
  // Defaults until SetFont measures the real font.
  int lineHeight_ = 16;
  int cellWidth_ = 8;
  HexDumpLayout layout_;
  // First visible line; current_ is the highlighted line.
  int64_t top_ = 0;
  int64_t current_ = 0;
};

HFONT CreateListingFont(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  // Converts 9 points to pixels for the screen; at 96 dpi MulDiv(9, 96, 72) = 12, so height -12,
  // and a negative height selects by character height.
  const int height = -MulDiv(9, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(hwnd, dc);
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
}

// Row height is the height of "A" plus 2 pixels, and cell width the width of "D" plus 1. Paint
// gives every character this width, so the fixed-pitch columns line up.
void HexDumpControl::SetFont(HFONT font) {
  font_ = font;
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, font_);
  SIZE a{}, d{};
  GetTextExtentPoint32W(dc, L"A", 1, &a);
  GetTextExtentPoint32W(dc, L"D", 1, &d);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  lineHeight_ = a.cy + 2;
  cellWidth_ = d.cx + 1;
  Relayout();
}

void HexDumpControl::Relayout() {
  RECT rc{};
  GetClientRect(Handle(), &rc);
  // Sized from the client area in pixels, the measured cell, the data size and which columns are
  // shown.
  layout_ = HexDumpLayout::Compute(rc.right, rc.bottom, cellWidth_, lineHeight_, data_.size(),
                                   flags_ & hdfShowAddress, flags_ & hdfShowCharacters);
  // New data or a smaller layout can leave fewer lines, so both positions are clamped.
  top_ = layout_.ClampLine(top_);
  current_ = layout_.ClampLine(current_);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = static_cast<int>(layout_.LastLine());
  // A page of 1 makes every line, the last included, a possible top line, and lets scroll
  // positions equal line numbers.
  si.nPage = 1;
  si.nPos = static_cast<int>(top_);
  SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void HexDumpControl::SetTop(int64_t top) {
  top = layout_.ClampLine(top);
  const int64_t delta = top - top_;
  if (delta == 0) return;
  top_ = top;
  SetScrollPos(Handle(), SB_VERT, static_cast<int>(top_), TRUE);
  // For a delta of 1 with 16-pixel rows the picture moves up 16 pixels and only the bottom strip
  // is invalidated.
  if (delta == 1 || delta == -1) {
    // One line: move the picture and repaint only the uncovered row.
    ScrollWindowEx(Handle(), 0, static_cast<int>(-delta) * lineHeight_, nullptr, nullptr, nullptr, nullptr,
                   SW_INVALIDATE | SW_ERASE);
  } else {
    InvalidateRect(Handle(), nullptr, TRUE);
  }
}

void HexDumpControl::SetCurrent(int64_t line) {
  // Without data there is no current line.
  if (data_.empty()) return;
  current_ = layout_.ClampLine(line);
  // Repaints to move the highlight; TopFor returns a top that keeps the current line visible,
  // starting from the present top.
  InvalidateRect(Handle(), nullptr, FALSE);
  SetTop(layout_.TopFor(current_, top_));
}

int64_t HexDumpControl::TrackPosition() const {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  // nTrackPos gives the full 32-bit drag position, unlike the 16-bit HIWORD of WM_VSCROLL.
  si.fMask = SIF_TRACKPOS;
  GetScrollInfo(Handle(), SB_VERT, &si);
  return si.nTrackPos;
}

void HexDumpControl::OnVScroll(int code) {
  // A scroll bar page is one line less than the visible lines and at least 1, so 10 visible lines
  // page by 9.
  const int64_t page = layout_.visibleLines > 1 ? layout_.visibleLines - 1 : 1;
  switch (code) {
    case SB_LINEUP: SetTop(top_ - 1); break;
    case SB_LINEDOWN: SetTop(top_ + 1); break;
    case SB_PAGEUP: SetTop(top_ - page); break;
    case SB_PAGEDOWN: SetTop(top_ + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(TrackPosition()); break;
    case SB_TOP: SetTop(0); break;
    case SB_BOTTOM: SetTop(layout_.LastLine()); break;
    default: break;
  }
}

bool HexDumpControl::OnKey(WPARAM key) {
  if (data_.empty()) return false;
  switch (key) {
    // Keys move the current line by a full page of visible lines, unlike the scroll bar.
    case VK_PRIOR: SetCurrent(current_ - layout_.visibleLines); return true;
    case VK_NEXT: SetCurrent(current_ + layout_.visibleLines); return true;
    case VK_HOME: SetCurrent(0); return true;
    case VK_END: SetCurrent(layout_.LastLine()); return true;
    case VK_UP: SetCurrent(current_ - 1); return true;
    case VK_DOWN: SetCurrent(current_ + 1); return true;
    default: return false;
  }
}

void HexDumpControl::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  RECT client{};
  GetClientRect(Handle(), &client);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  const bool showAddress = flags_ & hdfShowAddress;
  const bool showChars = flags_ & hdfShowCharacters;
  const int bpl = layout_.bytesPerLine;
  // Each drawn run takes its advances from this array, so every character occupies exactly
  // cellWidth_ pixels; the hex run needs 3 × bytesPerLine entries.
  std::vector<INT> dx(static_cast<size_t>(bpl * 3 + 20), cellWidth_);
  static const char* digits = "0123456789ABCDEF";
  for (int row = 0; row < layout_.visibleLines; ++row) {
    const int64_t line = top_ + row;
    RECT r{0, row * lineHeight_, client.right, (row + 1) * lineHeight_};
    // Rows outside the update rectangle are skipped.
    if (r.top >= ps.rcPaint.bottom || r.bottom <= ps.rcPaint.top) continue;
    const int n = layout_.BytesOn(line, data_.size());
    // Only a line that has bytes can be highlighted.
    const COLORREF back = n > 0 && line == current_ && GetFocus() == Handle() ? kCurrentLine : RGB(255, 255, 255);
    SetBkColor(dc, back);
    // WM_ERASEBKGND does no erasing, so this opaque fill is what clears each row.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);  // rows past the data are cleared
    if (n == 0) continue;
    const uint64_t start = static_cast<uint64_t>(line) * bpl;
    int x = 0;
    if (showAddress) {
      // Draws only up to and including the colon; the hex column then starts after kAddressCells
      // cells, whatever the address length.
      const std::string text = HexDumpLineText(data_.data(), data_.size(), line, layout_, addressOffset_, true, false);
      const size_t colon = text.find(':');
      SetTextColor(dc, colors_[hdcAddress]);
      ExtTextOutA(dc, 0, r.top + 1, 0, nullptr, text.c_str(), static_cast<UINT>(colon + 1), dx.data());
      x = kAddressCells * cellWidth_;
    }
    // Pairs of digits at a pitch of three cells.
    std::string hex;
    for (int i = 0; i < n; ++i) {
      const uint8_t b = data_[start + i];
      hex += digits[b >> 4];
      hex += digits[b & 15];
      hex += ' ';
    }
    SetTextColor(dc, colors_[hdcHex]);
    ExtTextOutA(dc, x, r.top + 1, 0, nullptr, hex.c_str(), static_cast<UINT>(hex.size()), dx.data());
    if (showChars) {
      SetTextColor(dc, colors_[hdcCharacters]);
      // The characters start after bytesPerLine × 3 cells even on a short last line, so columns
      // stay aligned; with 16 bytes and 8-pixel cells that is 384 pixels past x. The bytes are
      // drawn as raw code page characters.
      ExtTextOutA(dc, x + bpl * 3 * cellWidth_, r.top + 1, 0, nullptr,
                  reinterpret_cast<const char*>(data_.data() + start), static_cast<UINT>(n), dx.data());
    }
  }
  SelectObject(dc, oldFont);
  EndPaint(Handle(), &ps);
}

LRESULT HexDumpControl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      ownFont_ = CreateListingFont(Handle());
      SetFont(ownFont_);
      return 0;
    case WM_DESTROY:
      if (ownFont_) DeleteObject(ownFont_);
      ownFont_ = nullptr;
      return 0;
    case WM_SETFONT:
      SetFont(wParam ? reinterpret_cast<HFONT>(wParam) : ownFont_);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE:
      Relayout();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Returning 1 skips erasing; Paint fills each row itself.
      return 1;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // One notch of 120 scrolls three lines and turning up raises the delta; deltas under one
      // notch round to zero.
      SetTop(top_ - 3 * (GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA));
      return 0;
    case WM_KEYDOWN:
      if (OnKey(wParam)) return 0;
      break;
    case WM_GETDLGCODE:
      // A dialog passes the arrow keys to the control instead of moving focus.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The current-line highlight depends on focus.
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(Handle());
      // The short cast keeps a negative y negative; y = 50 with 16-pixel rows gives row 3 below
      // the top line.
      const int64_t line = top_ + static_cast<short>(HIWORD(lParam)) / lineHeight_;
      if (line < layout_.lineCount) SetCurrent(line);
      return 0;
    }
    case HDM_SETDATA: {
      const auto* bytes = reinterpret_cast<const uint8_t*>(lParam);
      // A null pointer yields empty data whatever the size; the bytes are copied, so the caller
      // may free its buffer.
      data_.assign(bytes, bytes ? bytes + wParam : bytes);
      top_ = current_ = 0;
      Relayout();
      return 0;
    }
    case HDM_SETADDRESSOFFSET:
      // Joins the two 32-bit halves sent by HexDump_SetAddressOffset.
      addressOffset_ = (static_cast<uint64_t>(static_cast<uint32_t>(lParam)) << 32) | static_cast<uint32_t>(wParam);
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case HDM_SETCOLOR:
      // An index of 3 or more is ignored, but the control still repaints.
      if (wParam < 3) colors_[wParam] = static_cast<COLORREF>(lParam);
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case HDM_SETFLAGS: {
      flags_ = static_cast<UINT>(wParam);
      LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
      style = (flags_ & hdfBorder) ? (style | WS_BORDER) : (style & ~static_cast<LONG_PTR>(WS_BORDER));
      SetWindowLongPtrW(Handle(), GWL_STYLE, style);
      // SWP_FRAMECHANGED makes the new border take effect, and the changed client area needs a new
      // layout.
      SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
      Relayout();
      return 0;
    }
    case HDM_GETFLAGS:
      return flags_;
    case HDM_GETINFO:
      // A null pointer is ignored.
      if (auto* info = reinterpret_cast<HexDumpInfo*>(lParam))
        *info = {data_.size(), layout_.bytesPerLine, layout_.lineCount, layout_.visibleLines, top_, current_};
      return 0;
    case HDM_SETCURRENTLINE:
      SetCurrent(static_cast<int64_t>(wParam));
      return 0;
    case HDM_GETLINETEXT:
      if (auto* text = reinterpret_cast<std::string*>(lParam))
        *text = HexDumpLineText(data_.data(), data_.size(), static_cast<int64_t>(wParam), layout_, addressOffset_,
                                flags_ & hdfShowAddress, flags_ & hdfShowCharacters);
      return 0;
    default:
      break;
  }
  return Window::OnMessage(msg, wParam, lParam);
}

}  // namespace

bool RegisterHexDumpClass() {
  // CS_HREDRAW repaints the whole control on width changes, since bytes per line depend on width.
  return winui::Window::RegisterClass(kHexDumpClass, nullptr, CS_DBLCLKS | CS_HREDRAW,
                                      reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

HWND CreateHexDump(HWND parent, int id, int x, int y, int width, int height) {
  if (!RegisterHexDumpClass()) return nullptr;
  // Freed by OnDestroyed, or here if the window cannot be created.
  auto* control = new HexDumpControl;
  HWND hwnd = control->Create(kHexDumpClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | WS_BORDER,
                              0, x, y, width, height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
  if (!hwnd) delete control;
  else HexDump_SetFlags(hwnd, hdfBorder | hdfShowAddress | hdfShowCharacters);
  return hwnd;
}

}  // namespace zelt::viewers
