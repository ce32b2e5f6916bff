/*
 * Maps a form's owner-draw and click messages for a run of consecutive control ids to cell indexes
 * and keeps which cell is current.
 */
#include "winui/CellGrid.h"

namespace zelt::winui {

bool CellGrid::Draw(UINT msg, LPARAM lParam, const std::function<void(const DRAWITEMSTRUCT&, int)>& draw) const {
  if (msg != WM_DRAWITEM) return false;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  const int cell = CellOf(static_cast<int>(item->CtlID));
  if (cell < 0) return false;
  draw(*item, cell);
  return true;
}

bool CellGrid::Click(HWND form, int id, int code) {
  const int cell = CellOf(id);
  if (cell < 0 || code != STN_CLICKED) return false;
  // Both the old and the new cell are invalidated so the draw callback can move the mark; with
  // firstId 200, id 203 becomes cell 3.
  if (cell != current_) {
    InvalidateRect(GetDlgItem(form, firstId_ + current_), nullptr, TRUE);
    current_ = cell;
    InvalidateRect(GetDlgItem(form, id), nullptr, TRUE);
  }
  return true;
}

}  // namespace zelt::winui
