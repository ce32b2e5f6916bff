// A grid of owner-drawn, clickable cells (static controls with consecutive ids) of which one is
// current: the colour swatches and the symbol picker. The form adds the cells, forwards its
// WM_DRAWITEM and cell clicks here and paints each cell itself.
#pragma once
#include <windows.h>

#include <functional>

namespace zelt::winui {

class CellGrid {
 public:
  CellGrid(int firstId, int count, int current) : firstId_(firstId), count_(count), current_(current) {}
  int Current() const { return current_; }
  // The cell of a control id, or -1.
  int CellOf(int id) const { return id >= firstId_ && id < firstId_ + count_ ? id - firstId_ : -1; }
  // Answers WM_DRAWITEM of a cell through `draw` (cell index); false for any other message.
  bool Draw(UINT msg, LPARAM lParam, const std::function<void(const DRAWITEMSTRUCT&, int)>& draw) const;
  // A click (STN_CLICKED) on a cell makes it current and repaints the old and the new one;
  // true when the command was such a click.
  bool Click(HWND form, int id, int code);

 private:
  int firstId_, count_, current_;
};

}  // namespace zelt::winui
