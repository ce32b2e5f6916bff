/*
 * Keeps the lines in its own vector while the list box, created with LBS_NODATA, holds only a
 * count, so Show passes just that count and a scroll width, and Draw looks each line up by item
 * index. Attach must come first: SetKindStyle and Add only measure when a list is attached. A line
 * whose kind has no style yet is neither measured nor counted in the scroll range, and it is drawn
 * with a default KindStyle. Add only grows the widest width; Clear resets it.
 */
#include "winui/LineList.h"

namespace zelt::winui {

void LineList::Attach(HWND list, int dpi, HIMAGELIST images) {
  list_ = list;
  dpi_ = dpi;
  images_ = images;
}

void LineList::SetKindStyle(uint8_t kind, const KindStyle& style) {
  // Growing to kind + 1 leaves default styles in any gap, so styling kind 3 before kind 1 is
  // allowed.
  if (kinds_.size() <= kind) kinds_.resize(kind + 1);
  kinds_[kind] = style;
  // Only kind 0 sets the height, because an LBS_OWNERDRAWFIXED list has one height for every line;
  // for example, "R" 13 pixels high against a 16-pixel small icon gives 16.
  if (kind == 0 && list_) {
    HDC dc = GetDC(list_);
    HGDIOBJ old = SelectObject(dc, GetFont(style.font, dpi_));
    SIZE r{};
    GetTextExtentPoint32W(dc, L"R", 1, &r);
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
    // The icons are 16 pixels high: never cut them.
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, std::max<LPARAM>(r.cy, GetSystemMetrics(SM_CYSMICON)));
  }
}

void LineList::Clear() {
  lines_.clear();
  widest_ = 0;
  // Show sends a count of zero, so the list box drops its lines and its scroll range at once.
  Show();
}

void LineList::Add(std::wstring text, int32_t tag, uint8_t kind) {
  if (kind < kinds_.size() && list_) {
    const KindStyle& k = kinds_[kind];
    HDC dc = GetDC(list_);
    HGDIOBJ old = SelectObject(dc, GetFont(k.font, dpi_));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
    // At 144 DPI, a text 200 pixels wide with an extraWidth of 20 gives 200 + 30 = 230.
    widest_ = std::max(widest_, static_cast<int>(size.cx) + Px(k.extraWidth));
  }
  lines_.push_back({std::move(text), tag, kind});
}

void LineList::Show() {
  if (!list_) return;
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_SETCOUNT, lines_.size(), 0);
  // The 7 units add a margin past the widest line; an empty list gets no horizontal scroll range.
  SendMessageW(list_, LB_SETHORIZONTALEXTENT, lines_.empty() ? 0 : widest_ + Px(7), 0);
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

int LineList::LineAt(POINT client) const {
  const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
  // A non-zero high word means the point lies below the last item or outside the client area.
  if (HIWORD(hit)) return -1;  // outside the lines
  const int index = LOWORD(hit);
  return index < static_cast<int>(lines_.size()) ? index : -1;
}

bool LineList::Draw(const DRAWITEMSTRUCT& item) const {
  if (item.hwndItem != list_) return false;
  HDC dc = item.hDC;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The background is filled first, so an empty slot or a focus-only call still leaves a clean
  // row.
  if (item.itemID == static_cast<UINT>(-1) || item.itemID >= lines_.size()) return true;
  const Line& line = lines_[item.itemID];
  const KindStyle k = line.kind < kinds_.size() ? kinds_[line.kind] : KindStyle{};
  // The low 24 bits select the image; all ones means no icon, so a tag of -1 has none, while
  // 0x01000005 draws image 5.
  const uint32_t icon = static_cast<uint32_t>(line.tag) & 0xFFFFFF;
  const bool drawIcon = k.withIcon && images_ && icon != 0xFFFFFF;
  // The list box shifts the item rectangle by the horizontal scroll position itself.
  const int left = item.rcItem.left;
  // The icon is centred vertically: in a 20-pixel row a 16-pixel icon starts 2 pixels down.
  if (drawIcon)
    ImageList_Draw(images_, static_cast<int>(icon), dc, left + Px(k.iconX),
                   item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - GetSystemMetrics(SM_CYSMICON)) / 2,
                   ILD_TRANSPARENT);
  HGDIOBJ old = SelectObject(dc, GetFont(k.font, dpi_));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : k.font.color);
  RECT text = item.rcItem;
  text.left = left + Px(drawIcon ? k.textX : k.textXNoIcon);
  DrawTextW(dc, line.text.c_str(), static_cast<int>(line.text.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
  return true;
}

}  // namespace zelt::winui
