// LineList: an owner-data list box of drawn lines. Each line carries a text, a 32-bit tag and a
// kind; the kind gives its font, icon and text positions. Only the visible lines are drawn, so
// a hundred thousand lines show at once. The horizontal scroll range follows the widest line.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "winui/Style.h"

namespace zelt::winui {

class LineList {
 public:
  struct Line {
    std::wstring text;
    int32_t tag = 0;
    uint8_t kind = 0;
  };
  // How lines of one kind are drawn (96-DPI units). An icon is drawn from the image list at the
  // tag's low 24 bits when `withIcon` is set and those bits are not all ones.
  struct KindStyle {
    FontStyle font;
    bool withIcon = false;
    int iconX = 0;
    int textX = 0;        // with an icon
    int textXNoIcon = 0;  // without one
    int extraWidth = 0;   // added to the text width for the scroll range
  };

  // The list box style a LineList needs (pass to Form::AddListBox).
  static constexpr DWORD kListStyle =
      LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_HSCROLL | WS_VSCROLL | LBS_NOTIFY;

  void Attach(HWND list, int dpi, HIMAGELIST images);
  void SetKindStyle(uint8_t kind, const KindStyle& style);
  // Line height: the height of "R" in the first kind's font.
  void Clear();
  // Adds a line and measures it; call Show() when a batch is done.
  void Add(std::wstring text, int32_t tag, uint8_t kind);
  // Tells the list box the number of lines and the scroll range.
  void Show();
  size_t Count() const { return lines_.size(); }
  const Line& At(size_t i) const { return lines_[i]; }
  // The line under a client point of the list, or -1 (below the last line).
  int LineAt(POINT client) const;
  // Answers WM_DRAWITEM for this list; false for another control.
  bool Draw(const DRAWITEMSTRUCT& item) const;
  HWND Handle() const { return list_; }

 private:
  int Px(int units) const { return MulDiv(units, dpi_, 96); }
  HWND list_ = nullptr;
  HIMAGELIST images_ = nullptr;
  int dpi_ = 96;
  std::vector<KindStyle> kinds_;
  std::vector<Line> lines_;
  int widest_ = 0;  // pixels
  HDC measure_ = nullptr;
};

}  // namespace zelt::winui
