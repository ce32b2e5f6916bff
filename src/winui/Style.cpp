/*
 * Turns style descriptions into GDI fonts and paints with them. GetFont caches one font per face,
 * height, flags and DPI for the whole run, scaling the 96-DPI height; TextExtent, the caption
 * painter and other callers take fonts from it and never delete them. SystemDpi and WindowDpi
 * decide which density is used.
 */
#include "winui/Style.h"

#include <map>
#include <string>
#include <tuple>

namespace zelt::winui {

int SystemDpi() {
  // Read once from the screen; 96 when there is no DC or no value.
  static const int dpi = [] {
    HDC dc = GetDC(nullptr);
    const int value = dc ? GetDeviceCaps(dc, LOGPIXELSY) : kDesignDpi;
    if (dc) ReleaseDC(nullptr, dc);
    return value > 0 ? value : kDesignDpi;
  }();
  return dpi;
}

int WindowDpi(HWND hwnd) {
  // GetDpiForWindow exists from Windows 10 on; looked up so that older systems still start.
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  // Without the function or a window, or when it returns 0, the system DPI is used.
  const UINT dpi = hwnd && getDpi ? getDpi(hwnd) : 0;
  return dpi ? static_cast<int>(dpi) : SystemDpi();
}

HFONT GetFont(const FontStyle& style, int dpi) {
  if (dpi <= 0) dpi = SystemDpi();
  using Key = std::tuple<std::wstring, int, uint8_t, int>;
  static std::map<Key, HFONT> cache;
  const Key key{style.face, style.height, style.flags, dpi};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  LOGFONTW lf{};
  // A negative height asks for character height; e.g. 13 at 144 DPI scales to 19.5, rounded to 20,
  // so -20.
  lf.lfHeight = -ScaleTo(style.height, dpi);
  lf.lfWeight = (style.flags & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style.flags & fsItalic) ? TRUE : FALSE;
  lf.lfUnderline = (style.flags & fsUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (style.flags & fsStrikeOut) ? TRUE : FALSE;
  lf.lfCharSet = RUSSIAN_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(lf.lfFaceName, style.face, LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&lf);
  cache[key] = font;
  return font;
}

FontStyle DefaultFont() { return FontStyle{L"Tahoma", 13, 0, GetSysColor(COLOR_BTNTEXT)}; }

void FillGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to) {
  TRIVERTEX v[2] = {};
  v[0].x = rect.left;
  v[0].y = rect.top;
  // TRIVERTEX channels are 16-bit, so each 8-bit value goes into the high byte: 0x80 becomes
  // 0x8000.
  v[0].Red = static_cast<COLOR16>(GetRValue(from) << 8);
  v[0].Green = static_cast<COLOR16>(GetGValue(from) << 8);
  v[0].Blue = static_cast<COLOR16>(GetBValue(from) << 8);
  v[1].x = rect.right;
  v[1].y = rect.bottom;
  v[1].Red = static_cast<COLOR16>(GetRValue(to) << 8);
  v[1].Green = static_cast<COLOR16>(GetGValue(to) << 8);
  v[1].Blue = static_cast<COLOR16>(GetBValue(to) << 8);
  GRADIENT_RECT g{0, 1};
  GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
}

void PaintGradientCaption(HWND hwnd, const CaptionStyle& style, bool active) {
  const LONG winStyle = GetWindowLongW(hwnd, GWL_STYLE);
  // Only windows with a full caption that are not minimized are painted.
  if ((winStyle & WS_CAPTION) != WS_CAPTION || IsIconic(hwnd)) return;
  RECT window{};
  GetWindowRect(hwnd, &window);
  const int width = window.right - window.left;
  const bool thick = (winStyle & WS_THICKFRAME) != 0;
  const int frameX = GetSystemMetrics(thick ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
  const int frameY = GetSystemMetrics(thick ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
  const int captionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
  int buttons = (winStyle & WS_SYSMENU) ? 1 : 0;
  if (winStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) buttons += 2;
  // Coordinates are relative to the window's top-left, as GetWindowDC uses. Room is left for one
  // button with a system menu plus two for minimize/maximize; e.g. width 400, frame 4, three
  // 18-pixel buttons give right 400 - 4 - 54 - 2 = 340.
  RECT caption{frameX, frameY, width - frameX - buttons * GetSystemMetrics(SM_CXSIZE) - 2,
                frameY + captionHeight};
  if (caption.right <= caption.left) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  const COLORREF from = active ? style.from : GetSysColor(COLOR_GRAYTEXT);
  FillGradient(dc, caption, from, style.to);
  const int dpi = WindowDpi(hwnd);
  int x = caption.left + ScaleTo(4, dpi);
  HICON icon = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICONSM));
  // The small icon is drawn only with a system menu and without a modal dialog frame.
  if (icon && (winStyle & WS_SYSMENU) && !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME)) {
    const int s = GetSystemMetrics(SM_CXSMICON);
    DrawIconEx(dc, x, caption.top + (captionHeight - s) / 2, icon, s, s, 0, nullptr, DI_NORMAL);
    x += s + ScaleTo(4, dpi);
  }
  wchar_t text[512] = {};
  GetWindowTextW(hwnd, text, 511);
  HGDIOBJ old = SelectObject(dc, GetFont(style.font, dpi));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, active ? style.font.color : GetSysColor(COLOR_BTNFACE));
  RECT textRect{x, caption.top, caption.right - 2, caption.bottom};
  DrawTextW(dc, text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
}

SIZE TextExtent(const FontStyle& style, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetFont(style));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // Measured with the system-DPI font, then converted back: 150 pixels at 120 DPI give 120 units.
  return {Unscaled(size.cx), Unscaled(size.cy)};
}

}  // namespace zelt::winui
