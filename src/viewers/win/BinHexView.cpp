/*
 * Implements a child window that shows a file's bytes as hex lines or as raw character lines,
 * reading each line from the open file only when it is painted. The parent drives it through BHM_
 * messages (open, mode, select, find, copy, scroll) and learns of scrolling through a WM_COMMAND
 * carrying BHN_SCROLL. Scrolling works in whole lines, with the scroll bar scaled once a file has
 * more lines than kScrollSteps. The object is created by CreateBinHexView and deletes itself when
 * its window is destroyed.
 */
#include "viewers/win/BinHexView.h"

#include <algorithm>
#include <vector>

#include "base/File.h"
#include "base/Utf.h"
#include "viewers/HexFormat.h"
#include "viewers/HexSearch.h"
#include "winui/Style.h"
#include "winui/Window.h"

namespace zelt::viewers {
namespace {

// Scroll positions are 32-bit ints, so past 2^30 top lines the bar's range stays at kScrollSteps
// and positions are scaled in proportion.
constexpr int64_t kScrollSteps = 1 << 30;     // scroll bars count in 32 bits: larger files scale
// CopySelection copies at most this many bytes of a larger selection.
constexpr int64_t kMaxCopy = 16 << 20;        // the clipboard gets at most 16 MiB
constexpr int kLeftMargin = 2;

// File bytes are shown as code page 1251 text, converted through UTF-8 to wide characters.
std::wstring Ansi1251ToWide(const std::string& bytes) {
  return Utf8ToWide(Cp1251ToUtf8(bytes));
}

// Allocated by CreateBinHexView and freed in OnDestroyed, so it must always be created with new.
class BinHexView : public winui::Window {
 protected:
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDestroyed() override { delete this; }

 private:
  int BytesPerLine() const { return mode_ == vbmodeHex ? 16 : kBinaryLineLength; }
  // This is a ceiling division: 33 bytes at 16 per line make 3 lines. With no file (size_ of -1)
  // there are 0 lines.
  int64_t LineCount() const { return size_ <= 0 ? 0 : (size_ + BytesPerLine() - 1) / BytesPerLine(); }
  // At least 1, even when the client area is shorter than one line.
  int FullRows() const { return std::max(1, clientHeight_ / lineHeight_); }
  // The last top line that still fills the window: 100 lines with 20 full rows give 80.
  int64_t MaxTopLine() const { return std::max<int64_t>(0, LineCount() - FullRows()); }
  std::string LineText(int64_t line) const;
  void SetTopLine(int64_t line);  // tells the parent (BHN_SCROLL) when the view moved
  void UpdateScrollBar();
  void OnVScroll(int code);
  void Paint();
  void DrawLine(HDC dc, const RECT& r, int64_t line);
  void MeasureFont();
  bool Open(const wchar_t* path);
  bool CopySelection();

  ReadOnlyFile file_;
  // -1 while no file is open; Open sets it and every reader checks it.
  int64_t size_ = -1;
  int mode_ = vbmodeHex;
  int64_t top_ = 0;
  // Byte offsets in the file, not lines; BHM_SELECT keeps them inside the file.
  int64_t selStart_ = 0, selLength_ = 0;
  bool shading_ = false;
  HFONT font_ = nullptr;
  int lineHeight_ = 14, charWidth_ = 8, clientHeight_ = 0;
};

// Returns empty for lines outside the file. The last line may be short, since n is the count
// ReadAt returned. In binary mode, control bytes and 0x7F become '.' so that every byte takes one
// cell.
std::string BinHexView::LineText(int64_t line) const {
  if (line < 0 || line >= LineCount()) return {};
  const int64_t offset = line * BytesPerLine();
  uint8_t bytes[kBinaryLineLength];
  const size_t n = file_.ReadAt(offset, bytes, static_cast<size_t>(BytesPerLine()));
  if (mode_ == vbmodeHex) return FormatHexViewLine(bytes, n, static_cast<uint64_t>(offset));
  std::string text(reinterpret_cast<const char*>(bytes), n);
  for (char& c : text)
    if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F) c = '.';
  return text;
}

// Line height comes from "a", and the cell width is the widest of the sixteen hex digits. DrawLine
// passes this fixed advance for every character.
void BinHexView::MeasureFont() {
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, font_);
  // Cells as wide as the widest digit, so columns stay aligned even when the system has to
  // substitute a proportional font for "Courier New".
  SIZE s{};
  GetTextExtentPoint32W(dc, L"a", 1, &s);
  lineHeight_ = std::max<int>(1, s.cy);
  charWidth_ = 1;
  for (const wchar_t* c = L"0123456789ABCDEF"; *c; ++c) {
    SIZE d{};
    GetTextExtentPoint32W(dc, c, 1, &d);
    charWidth_ = std::max<int>(charWidth_, d.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
}

// SIF_DISABLENOSCROLL keeps the bar shown but disabled when nothing can scroll. With nPage 1 the
// maximum equals MaxTopLine, so positions are top lines until scaling starts. For example, maxTop
// 2^31 and top 2^30 give position 2^29.
void BinHexView::UpdateScrollBar() {
  const int64_t maxTop = MaxTopLine();
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  const bool scaled = maxTop > kScrollSteps;
  si.nMax = static_cast<int>(scaled ? kScrollSteps : maxTop);
  si.nPage = 1;
  si.nPos = static_cast<int>(scaled ? static_cast<int64_t>(static_cast<long double>(top_) * kScrollSteps / maxTop) : top_);
  SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
}

// Clamps to [0, MaxTopLine]. An unchanged line returns early, so the parent hears BHN_SCROLL only
// when the view really moved.
void BinHexView::SetTopLine(int64_t line) {
  line = std::clamp<int64_t>(line, 0, MaxTopLine());
  if (line == top_) return;
  top_ = line;
  UpdateScrollBar();
  InvalidateRect(Handle(), nullptr, FALSE);
  SendMessageW(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), BHN_SCROLL),
               reinterpret_cast<LPARAM>(Handle()));
}

// A page is one row fewer than the full rows, so one line stays in sight across a page move. The
// thumb cases undo the scaling done in UpdateScrollBar.
void BinHexView::OnVScroll(int code) {
  const int page = std::max(1, FullRows() - 1);
  switch (code) {
    case SB_LINEUP: SetTopLine(top_ - 1); break;
    case SB_LINEDOWN: SetTopLine(top_ + 1); break;
    case SB_PAGEUP: SetTopLine(top_ - page); break;
    case SB_PAGEDOWN: SetTopLine(top_ + page); break;
    case SB_TOP: SetTopLine(0); break;
    case SB_BOTTOM: SetTopLine(MaxTopLine()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_TRACKPOS;
      GetScrollInfo(Handle(), SB_VERT, &si);
      const int64_t maxTop = MaxTopLine();
      SetTopLine(maxTop > kScrollSteps ? static_cast<int64_t>(static_cast<long double>(si.nTrackPos) * maxTop / kScrollSteps)
                                       : si.nTrackPos);
      break;
    }
    default: break;
  }
}

// ETO_OPAQUE with no text fills the row with its background first; shading alternates odd lines.
// Rows past the file keep only this background, because LineText returns empty for them.
void BinHexView::DrawLine(HDC dc, const RECT& r, int64_t line) {
  const COLORREF back = shading_ && (line % 2) ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_INFOBK);
  SetBkColor(dc, back);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  const std::string text = LineText(line);
  if (text.empty()) return;
  const std::wstring wide = Ansi1251ToWide(text);
  // Every character gets the same advance, so colour runs and highlighted cells land on the same
  // columns whatever the font.
  std::vector<INT> dx(wide.size() + 1, charWidth_);
  // Colour runs: offset black, hexadecimal navy, separators purple, characters blue.
  struct Run { size_t start, length; COLORREF color; };
  std::vector<Run> runs;
  if (mode_ == vbmodeHex) {
    for (const auto& span : HexViewLineRuns(text)) {
      const COLORREF color = span.kind == HexViewRun::Offset ? winui::clr::Black
                             : span.kind == HexViewRun::Hex ? winui::clr::Navy
                             : span.kind == HexViewRun::Separator ? winui::clr::Purple : winui::clr::Blue;
      runs.push_back({span.start, span.length, color});
    }
  } else {
    runs.push_back({0, wide.size(), winui::clr::Black});
  }
  for (const auto& run : runs) {
    SetTextColor(dc, run.color);
    ExtTextOutW(dc, kLeftMargin + static_cast<int>(run.start) * charWidth_, r.top, 0, nullptr,
                wide.c_str() + run.start, static_cast<UINT>(run.length), dx.data());
  }
  // The selected bytes: their digits and their characters on the highlight colour.
  const int64_t lineStart = line * BytesPerLine();
  // The selection is intersected with this line's bytes; when nothing overlaps, only the normal
  // text is drawn.
  const int64_t from = std::max(selStart_, lineStart);
  const int64_t to = std::min(selStart_ + selLength_, lineStart + BytesPerLine());
  if (selLength_ <= 0 || from >= to) return;
  SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  const size_t digits = text.find(':');
  for (int64_t at = from; at < to; ++at) {
    const size_t i = static_cast<size_t>(at - lineStart);
    std::vector<size_t> columns;
    if (mode_ == vbmodeHex) {
      // Columns are counted from the ':' ending the offset: byte i's two digits sit at digits+2+3i
      // and digits+3+3i, and its character at digits+52+i. Byte 0 uses digits+2, digits+3 and
      // digits+52.
      columns = {digits + 2 + 3 * i, digits + 3 + 3 * i, digits + 52 + i};
    } else {
      columns = {i};
    }
    for (size_t c : columns) {
      // Cells beyond the line's text (a short last line) are skipped.
      if (c >= wide.size()) continue;
      ExtTextOutW(dc, kLeftMargin + static_cast<int>(c) * charWidth_, r.top, ETO_OPAQUE, nullptr,
                  wide.c_str() + c, 1, dx.data());
    }
  }
}

void BinHexView::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  RECT client{};
  GetClientRect(Handle(), &client);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  // Partial rows at the bottom are included. Rows outside the update rectangle are skipped, and
  // because every row paints its own full width, WM_ERASEBKGND can skip erasing.
  for (int row = 0; row * lineHeight_ < client.bottom; ++row) {
    RECT r{0, row * lineHeight_, client.right, (row + 1) * lineHeight_};
    if (r.bottom <= ps.rcPaint.top || r.top >= ps.rcPaint.bottom) continue;
    DrawLine(dc, r, top_ + row);
  }
  SelectObject(dc, oldFont);
  EndPaint(Handle(), &ps);
}

// A null path just closes the file. On failure the file is closed and size_ stays -1. The return
// tells whether a file is open now.
bool BinHexView::Open(const wchar_t* path) {
  file_.Close();
  size_ = -1;
  top_ = selStart_ = selLength_ = 0;
  if (path && file_.Open(WideToUtf8(path))) size_ = file_.Size();
  if (size_ < 0) file_.Close();
  UpdateScrollBar();
  InvalidateRect(Handle(), nullptr, FALSE);
  return size_ >= 0;
}

bool BinHexView::CopySelection() {
  if (selLength_ <= 0 || size_ < 0) return false;
  // At most kMaxCopy bytes are copied; ReadAt may return fewer, and the buffer is shrunk to what
  // was read.
  const int64_t length = std::min(selLength_, kMaxCopy);
  std::string bytes(static_cast<size_t>(length), '\0');
  bytes.resize(file_.ReadAt(selStart_, bytes.data(), bytes.size()));
  const std::wstring text = Ansi1251ToWide(bytes);
  if (!OpenClipboard(Handle())) return false;
  EmptyClipboard();
  bool done = false;
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
    std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(GlobalLock(mem)));
    GlobalUnlock(mem);
    // The clipboard owns the memory once SetClipboardData succeeds; otherwise it is freed here.
    done = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
    if (!done) GlobalFree(mem);
  }
  CloseClipboard();
  return done;
}

LRESULT BinHexView::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      font_ = winui::GetFont({L"Courier New", 13, 0, 0});
      MeasureFont();
      return 0;
    case WM_SIZE:
      clientHeight_ = HIWORD(lParam);
      // Clamps top_ to the new limit without notifying the parent, unlike SetTopLine.
      top_ = std::min(top_, MaxTopLine());
      UpdateScrollBar();
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam)); return 0;
    // Three lines per notch, and a positive delta scrolls up. A delta below WHEEL_DELTA divides to
    // 0 and does not move the view.
    case WM_MOUSEWHEEL: SetTopLine(top_ - 3 * (GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: SetFocus(Handle()); return 0;
    case WM_KEYDOWN: {
      const int page = std::max(1, FullRows() - 1);
      switch (wParam) {
        case VK_UP: SetTopLine(top_ - 1); return 0;
        case VK_DOWN: SetTopLine(top_ + 1); return 0;
        case VK_PRIOR: SetTopLine(top_ - page); return 0;
        case VK_NEXT: SetTopLine(top_ + page); return 0;
        case VK_HOME: SetTopLine(0); return 0;
        case VK_END: SetTopLine(MaxTopLine()); return 0;
        default: break;
      }
      break;
    }
    case BHM_OPENFILE: return Open(reinterpret_cast<const wchar_t*>(lParam));
    case BHM_CLOSEFILE: Open(nullptr); return 0;
    case BHM_SETMODE: {
      const int64_t offset = top_ * BytesPerLine();
      mode_ = wParam == vbmodeBinary ? vbmodeBinary : vbmodeHex;
      top_ = std::min(offset / BytesPerLine(), MaxTopLine());
      UpdateScrollBar();
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    }
    case BHM_GETINFO:
      if (auto* info = reinterpret_cast<BinHexInfo*>(lParam))
        *info = {size_, top_ * BytesPerLine(), MaxTopLine() * BytesPerLine(), BytesPerLine(), FullRows(), selStart_,
                 selLength_};
      return 0;
    case BHM_FIND:
      if (auto* f = reinterpret_cast<BinHexFind*>(lParam)) {
        // -1 when no file is open or no text is given; otherwise FindInFile searches from f->from.
        f->result = size_ < 0 || !f->text ? -1
                                         : FindInFile(file_, f->from, *f->text, {f->matchCase, f->wholeWord});
      }
      return 0;
    case BHM_SELECT: {
      const auto* range = reinterpret_cast<const int64_t*>(lParam);
      if (!range || size_ < 0) return 0;
      // range[0] is the start and range[1] the length, both clamped into the file. The view
      // scrolls only when the selection's first line is out of sight.
      selStart_ = std::clamp<int64_t>(range[0], 0, size_);
      selLength_ = std::clamp<int64_t>(range[1], 0, size_ - selStart_);
      const int64_t line = selStart_ / BytesPerLine();
      if (line < top_ || line >= top_ + FullRows()) SetTopLine(line);
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    }
    case BHM_COPY: return CopySelection();
    case BHM_SETTOP:
      // lParam points to a byte offset, which is turned into the line that holds it.
      if (lParam) SetTopLine(*reinterpret_cast<const int64_t*>(lParam) / BytesPerLine());
      return 0;
    case BHM_GETLINETEXT:
      // wParam is a row counted from the top line, not from the file start.
      if (auto* text = reinterpret_cast<std::string*>(lParam)) *text = LineText(top_ + static_cast<int64_t>(wParam));
      return 0;
    case BHM_SETSHADING:
      shading_ = wParam != 0;
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    default: break;
  }
  return Window::OnMessage(msg, wParam, lParam);
}

}  // namespace

// Gives a tab-separated header of top offset, selection start and selection length, then the
// visible lines, stopping at the first empty line past the file.
std::wstring BinHex_Describe(HWND h) {
  const BinHexInfo info = BinHex_GetInfo(h);
  std::wstring out = L"top\t" + std::to_wstring(info.topOffset) + L"\t" + std::to_wstring(info.selStart) + L"\t" +
                     std::to_wstring(info.selLength) + L"\n";
  for (int row = 0; row < info.visibleLines; ++row) {
    const std::string line = BinHex_GetLineText(h, row);
    if (line.empty()) break;
    out += Ansi1251ToWide(line) + L"\n";
  }
  return out;
}

HWND CreateBinHexView(HWND parent, int id, int x, int y, int width, int height) {
  // The class is registered on every call. If Create fails the object is deleted here; otherwise
  // the window deletes it in OnDestroyed.
  if (!winui::Window::RegisterClass(kBinHexClass, nullptr, CS_DBLCLKS, nullptr)) return nullptr;
  auto* view = new BinHexView;
  HWND hwnd = view->Create(kBinHexClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                           x, y, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
  if (!hwnd) delete view;
  return hwnd;
}

}  // namespace zelt::viewers
