/*
 * Lays out two panes around a bar and lets the user drag it. Place stores the area, rescales and
 * clamps the first pane's size and returns both rectangles; OnMessage hit-tests the bar against
 * the area and size of the last Place and changes the size while dragging. A drag sets the size
 * unclamped; the caller places again when relayout is set, and Place clamps it then.
 */
#include "winui/Splitter.h"

#include <windowsx.h>

#include <algorithm>

namespace zelt::winui {

Splitter::Panes Splitter::Place(const RECT& area, int dpi) {
  if (dpi != dpi_) {
    // The size follows a DPI change in proportion: 200 at 96 DPI becomes 250 at 120.
    first_ = MulDiv(first_, dpi, dpi_);
    dpi_ = dpi;
  }
  area_ = area;
  const bool across = split_ == Split::LeftRight;
  const int length = std::max(0, static_cast<int>(across ? area.right - area.left : area.bottom - area.top));
  const int minSide = MulDiv(minSide_, dpi_, 96), thickness = Thickness();
  // The upper bound is raised to minSide when the area is short, so clamp always gets a valid
  // range; e.g. length 500, minSide 50, thickness 5 allow 50 to 445.
  first_ = std::clamp(first_, minSide, std::max(minSide, length - thickness - minSide));
  Panes p{area, area};
  if (across) {
    p.first.right = area.left + first_;
    p.second.left = std::min<LONG>(area.right, p.first.right + thickness);
  } else {
    p.first.bottom = area.top + first_;
    p.second.top = std::min<LONG>(area.bottom, p.first.bottom + thickness);
  }
  return p;
}

bool Splitter::OnBar(POINT p) const {
  const int start = (split_ == Split::LeftRight ? area_.left : area_.top) + first_;
  const bool inside = split_ == Split::LeftRight ? (p.y >= area_.top && p.y < area_.bottom)
                                                 : (p.x >= area_.left && p.x < area_.right);
  return inside && Along(p) >= start && Along(p) < start + Thickness();
}

bool Splitter::OnMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, bool active, bool& relayout) {
  relayout = false;
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_LBUTTONDOWN:
      if (!active || !OnBar(at)) return false;
      dragging_ = true;
      // grab_ is the offset inside the bar, so the bar stays under the cursor instead of jumping.
      grab_ = Along(at) - ((split_ == Split::LeftRight ? area_.left : area_.top) + first_);
      // Capture keeps moves coming while the cursor is outside the window.
      SetCapture(window);
      return true;
    case WM_MOUSEMOVE:
      if (!dragging_) return false;
      first_ = Along(at) - grab_ - (split_ == Split::LeftRight ? area_.left : area_.top);
      relayout = true;
      return true;
    case WM_LBUTTONUP:
      if (!dragging_) return false;
      dragging_ = false;
      ReleaseCapture();
      return true;
    case WM_SETCURSOR: {
      if (!active || reinterpret_cast<HWND>(wParam) != window || LOWORD(lParam) != HTCLIENT) return false;
      POINT p;
      // WM_SETCURSOR carries no coordinates, so the cursor position is read and made
      // client-relative.
      GetCursorPos(&p);
      ScreenToClient(window, &p);
      if (!OnBar(p)) return false;
      SetCursor(LoadCursorW(nullptr, split_ == Split::LeftRight ? IDC_SIZEWE : IDC_SIZENS));
      return true;
    }
    default: return false;
  }
}

}  // namespace zelt::winui
