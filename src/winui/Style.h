// Fonts by style (always in the Russian character set, so Russian text shows whatever the
// system code page) and the colours the windows name.
#pragma once
#include <windows.h>

#include <string>

#include "ui/Geometry.h"

namespace zelt::winui {

// Windows are designed at 96 pixels per inch; every length and font height written in the
// windows' code is in these units and scaled to the screen's density here, once.
constexpr int kDesignDpi = 96;
// The screen's density for the whole run (the system DPI).
int SystemDpi();
// The density a window is shown at (per monitor where the system tells it; the system DPI
// otherwise).
int WindowDpi(HWND hwnd);
// A length of the 96-DPI design at `dpi` (halves rounded away from zero).
inline int ScaleTo(int length, int dpi) { return ScaleBy(length, static_cast<double>(dpi) / kDesignDpi); }
inline Box ScaleTo(const Box& b, int dpi) {
  const int right = ScaleTo(b.left + b.width, dpi), bottom = ScaleTo(b.top + b.height, dpi);
  const int left = ScaleTo(b.left, dpi), top = ScaleTo(b.top, dpi);
  return {left, top, right - left, bottom - top};
}
// A length at the system DPI.
inline int Scaled(int length) { return ScaleTo(length, SystemDpi()); }
// Pixels at the system DPI back in 96-DPI units (rounded up, so text measured this way fits).
inline int Unscaled(int pixels) { return (pixels * kDesignDpi + SystemDpi() - 1) / SystemDpi(); }

enum FontFlags : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct FontStyle {
  const wchar_t* face = L"Tahoma";
  int height = 13;         // character height in pixels at 96 DPI
  uint8_t flags = 0;       // FontFlags
  COLORREF color = 0;      // text colour (used by labels, buttons and the display writers)
};

// One cached font per style and density for the whole run (never delete the result); the
// height is scaled from 96 DPI to `dpi` (0: the system DPI).
HFONT GetFont(const FontStyle& style, int dpi = 0);
// The font of a style with other flags (the "move" style of hover controls).
inline FontStyle WithFlags(FontStyle s, uint8_t flags) { s.flags = flags; return s; }
// The default font of the program's windows.
FontStyle DefaultFont();
// Width and height of a one-line text in a style's font, in 96-DPI units (as Add* boxes take
// them).
SIZE TextExtent(const FontStyle& style, const std::wstring& text);

// Colours by their usual names (0x00BBGGRR).
namespace clr {
constexpr COLORREF Black = 0x000000, Maroon = 0x000080, Green = 0x008000, Olive = 0x008080,
                   Navy = 0x800000, Purple = 0x800080, Teal = 0x808000, Gray = 0x808080,
                   Silver = 0xC0C0C0, Red = 0x0000FF, Lime = 0x00FF00, Yellow = 0x00FFFF,
                   Blue = 0xFF0000, Fuchsia = 0xFF00FF, Aqua = 0xFFFF00, White = 0xFFFFFF;
}

// Draws a vertical-band gradient from `from` (left) to `to` (right).
void FillGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to);

// Caption drawn over the standard title bar (the gradient caption).
struct CaptionStyle {
  COLORREF from = clr::Blue;
  COLORREF to = GetSysColor(COLOR_BTNFACE);
  FontStyle font{L"Times New Roman", 19, fsItalic, clr::Aqua};
};
// Paints the gradient caption of `hwnd` with its current window text.
void PaintGradientCaption(HWND hwnd, const CaptionStyle& style, bool active);

}  // namespace zelt::winui
