// A splitter bar between two panes of a window. The window lays its panes out through Place()
// and passes its mouse messages to OnMessage(), which drags the bar, shows the sizing cursor
// over it and keeps each pane at least `minSide` long. Sizes are given in 96-DPI units; Place()
// takes the window's DPI and scales them (the dragged size follows a DPI change).
#pragma once
#include <windows.h>

namespace zelt::winui {

class Splitter {
 public:
  enum class Split { LeftRight, TopBottom };
  Splitter(Split split, int firstSize, int minSide, int thickness = 5)
      : split_(split), first_(firstSize), minSide_(minSide), thickness_(thickness) {}

  struct Panes {
    RECT first, second;
  };
  // The two panes of `area` (pixels at `dpi`) with the bar between them; the first pane's size
  // is clamped.
  Panes Place(const RECT& area, int dpi);
  // Size of the first pane along the split (width for LeftRight, height for TopBottom), in
  // pixels at the DPI of the last Place().
  int FirstSize() const { return first_; }
  void SetFirstSize(int size) { first_ = size; }
  // Handles WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP and WM_SETCURSOR of `window` while the
  // bar is `active`; true when used. `relayout` is set when the panes must be placed again.
  bool OnMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, bool active, bool& relayout);

 private:
  bool OnBar(POINT p) const;
  int Thickness() const { return MulDiv(thickness_, dpi_, 96); }
  int Along(POINT p) const { return split_ == Split::LeftRight ? p.x : p.y; }

  Split split_;
  int first_, minSide_, thickness_;  // first_ in pixels at dpi_, the others in 96-DPI units
  int dpi_ = 96;
  RECT area_{};
  bool dragging_ = false;
  int grab_ = 0;  // where on the bar the drag started
};

}  // namespace zelt::winui
