/*
 * Turns existing Win32 menus into owner-drawn ones. ApplyZeltMenus walks the menu bar, and through
 * ApplyToMenu every submenu, replacing each item's data with a pointer to an ItemData record that
 * holds its painter, its caption and its split-off shortcut. Records and one painter per top-level
 * item live in static containers for the program's life; records are keyed by menu handle, so
 * processing the same handle again replaces its entries. The owner window sends WM_MEASUREITEM and
 * WM_DRAWITEM to MeasureZeltMenuItem and DrawZeltMenuItem, which read the record back from
 * itemData. OwnerItemData recovers the builder's original value.
 */
#include "winui/ZeltMenu.h"

#include <map>

#include "ui/Geometry.h"
#include "ui/MenuMetrics.h"
#include "winui/Style.h"

namespace zelt::winui {
namespace {

// What a drawn item needs: its painter, caption, shortcut and place.
struct ItemData {
  // Points into Painters(), which only grows, so the pointer stays valid.
  const tZeltMenu* painter;
  std::wstring caption, shortcut;
  bool menuBar, separator;
  ULONG_PTR ownerData;  // the item data the menu's builder set, kept for OwnerItemData
};

// Items live as long as the program; menus are rebuilt on a language switch, so old entries
// are replaced by menu handle.
std::map<HMENU, std::vector<std::unique_ptr<ItemData>>>& Items() {
  static std::map<HMENU, std::vector<std::unique_ptr<ItemData>>> items;
  return items;
}
std::vector<std::unique_ptr<tZeltMenu>>& Painters() {
  static std::vector<std::unique_ptr<tZeltMenu>> painters;
  return painters;
}

void ApplyToMenu(HMENU menu, const tZeltMenu* painter, bool menuBar) {
  // Drops the records of an earlier pass over the same handle; each readable item gets a new
  // record below.
  auto& items = Items()[menu];
  items.clear();
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU | MIIM_DATA;
    info.dwTypeData = text;
    // The buffer is zero-filled and cch stays one below its size, so the copied text is always
    // terminated.
    info.cch = 255;
    // An item whose information cannot be read keeps its own type and data and is left as it was.
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    auto data = std::make_unique<ItemData>();
    data->painter = painter;
    data->menuBar = menuBar;
    data->separator = (info.fType & MFT_SEPARATOR) != 0;
    data->ownerData = info.dwItemData;
    std::wstring caption = text;
    // Text after the first tab becomes the shortcut: "&Open\tCtrl+O" gives the caption "&Open" and
    // the shortcut "Ctrl+O".
    const size_t tab = caption.find(L'\t');
    if (tab != std::wstring::npos) {
      data->shortcut = caption.substr(tab + 1);
      caption.resize(tab);
    }
    data->caption = caption;
    HMENU sub = info.hSubMenu;
    MENUITEMINFOW set{};
    set.cbSize = sizeof set;
    set.fMask = MIIM_FTYPE | MIIM_DATA;
    // Keeps the original type bits, such as MFT_SEPARATOR, and adds owner drawing. The item data
    // now points to the record, and the builder's value stays in ownerData.
    set.fType = info.fType | MFT_OWNERDRAW;
    set.dwItemData = reinterpret_cast<ULONG_PTR>(data.get());
    SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &set);
    items.push_back(std::move(data));
    // A submenu takes the same painter and is never drawn as a bar item; the recursion reaches any
    // depth.
    if (sub) ApplyToMenu(sub, painter, false);
  }
}

}  // namespace

// Compares the item's current data with the records kept for that menu. A match returns the
// builder's value; an unprocessed menu, or data that matches no record, is returned unchanged.
// Failure to read the item gives 0.
ULONG_PTR OwnerItemData(HMENU menu, UINT position) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  if (!GetMenuItemInfoW(menu, position, TRUE, &info)) return 0;
  const auto found = Items().find(menu);
  if (found == Items().end()) return info.dwItemData;
  for (const auto& item : found->second)
    if (reinterpret_cast<ULONG_PTR>(item.get()) == info.dwItemData) return item->ownerData;
  return info.dwItemData;
}

namespace {

// Made once from the system's non-client menu font with the Russian character set forced, and kept
// for the program's life.
HFONT MenuFont() {
  static HFONT font = [] {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMenuFont.lfCharSet = RUSSIAN_CHARSET;
    return CreateFontIndirectW(&metrics.lfMenuFont);
  }();
  return font;
}

SIZE TextExtent(HDC dc, HFONT font, const std::wstring& text) {
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  return size;
}

// The measuring rules work in 96-DPI units: text measured in pixels is taken back to them, and
// what the rules give is scaled to the screen (Scaled) where it is used.
MenuItemMetrics MetricsOf(HDC dc, const ItemData& data) {
  MenuItemMetrics m;
  // The painter's own font is used when set; otherwise the shared menu font.
  HFONT font = data.painter->font ? data.painter->font : MenuFont();
  m.separator = data.separator;
  // The height of "W" stands for the letter height. textWidth adds the caption and shortcut widths
  // with no gap; both values are taken back to 96-DPI units.
  m.letterHeight = Unscaled(TextExtent(dc, font, L"W").cy);
  m.textWidth = Unscaled(TextExtent(dc, font, data.caption).cx +
                         (data.shortcut.empty() ? 0 : TextExtent(dc, font, data.shortcut).cx));
  m.minWidth = data.painter->minWidth;
  m.minHeight = data.painter->minHeight;
  return m;
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Outlined(HDC dc, const RECT& r, COLORREF outline, COLORREF fill) {
  HBRUSH brush = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, outline);
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace

// The background and the selection and check-box colours are lightened from the system's face and
// highlight colours; the gutter is white.
tZeltMenu::tZeltMenu()
    : gutterColor(RGB(255, 255, 255)),
      backgroundColor(Lighten(GetSysColor(COLOR_BTNFACE), 85)),
      selectionColor(Lighten(GetSysColor(COLOR_HIGHLIGHT), 65)),
      checkBoxColor(Lighten(GetSysColor(COLOR_HIGHLIGHT), 75)) {}

void tZeltMenu::SetBaseColor(COLORREF color) {
  selectionColor = color;
  checkBoxColor = Lighten(color, 75);
}

// The painter for bar menus uses a fixed base colour, a white gutter and background, the shared
// menu font and a minimum width of 50.
tZeltMenu tZeltMenu::TopLevel() {
  tZeltMenu painter;
  painter.SetBaseColor(RGB(0, 255, 255));
  painter.gutterColor = RGB(255, 255, 255);
  painter.backgroundColor = RGB(255, 255, 255);
  painter.font = MenuFont();
  painter.minWidth = 50;
  return painter;
}

void ApplyZeltMenus(HMENU bar) {
  const int count = GetMenuItemCount(bar);
  auto& painters = Painters();
  while (static_cast<int>(painters.size()) < count) painters.push_back(std::make_unique<tZeltMenu>(tZeltMenu::TopLevel()));
  auto& items = Items()[bar];
  items.clear();
  for (int i = 0; i < count; ++i) {
    // Each top-level item, with all its sub-items, has a painter of its own.
    HMENU single = GetSubMenu(bar, i);
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_DATA;
    info.dwTypeData = text;
    info.cch = 255;
    GetMenuItemInfoW(bar, static_cast<UINT>(i), TRUE, &info);
    // A bar record keeps the whole text as its caption with no shortcut split, is never a
    // separator, and keeps the builder's data.
    auto data = std::make_unique<ItemData>(ItemData{painters[i].get(), text, L"", true, false, info.dwItemData});
    MENUITEMINFOW set{};
    set.cbSize = sizeof set;
    set.fMask = MIIM_FTYPE | MIIM_DATA;
    set.fType = info.fType | MFT_OWNERDRAW;
    set.dwItemData = reinterpret_cast<ULONG_PTR>(data.get());
    SetMenuItemInfoW(bar, static_cast<UINT>(i), TRUE, &set);
    items.push_back(std::move(data));
    if (single) ApplyToMenu(single, painters[i].get(), false);
  }
}

bool MeasureZeltMenuItem(HWND owner, MEASUREITEMSTRUCT& item) {
  // Returns false for anything that is not a menu item or has no data, so the caller can handle it
  // otherwise. Any menu itemData that reaches here is read as an ItemData pointer.
  if (item.CtlType != ODT_MENU || !item.itemData) return false;
  const auto& data = *reinterpret_cast<const ItemData*>(item.itemData);
  HDC dc = GetDC(owner);
  const MenuItemMetrics m = MetricsOf(dc, data);
  if (data.menuBar) {
    HFONT font = data.painter->font ? data.painter->font : MenuFont();
    // A bar item's width is the caption's pixel width alone. Its height is the 96-DPI letter
    // height plus 4, then scaled: a letter height of 16 gives 20 units before scaling.
    item.itemWidth = static_cast<UINT>(TextExtent(dc, font, data.caption).cx);
    item.itemHeight = static_cast<UINT>(Scaled(m.letterHeight + 4));
  } else {
    // Popup items take MeasureMenuItem's size in 96-DPI units and scale both sides to the screen.
    const MenuItemSize size = MeasureMenuItem(m);
    item.itemWidth = static_cast<UINT>(Scaled(size.width));
    item.itemHeight = static_cast<UINT>(Scaled(size.height));
  }
  ReleaseDC(owner, dc);
  return true;
}

bool DrawZeltMenuItem(DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_MENU || !item.itemData) return false;
  const auto& data = *reinterpret_cast<const ItemData*>(item.itemData);
  const tZeltMenu& p = *data.painter;
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
  HFONT font = p.font ? p.font : MenuFont();
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  // Disabled and grayed items use the system gray text colour; all others use black.
  SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0));
  const UINT textFlags = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_END_ELLIPSIS;
  if (data.menuBar) {
    // A selected bar item, whose menu is open, gets a lighter face with a shadow line on its left,
    // top and right, leaving the bottom edge open.
    if (selected) {
      Fill(dc, r, Lighten(GetSysColor(COLOR_BTNFACE), 50));
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
      HGDIOBJ oldPen = SelectObject(dc, pen);
      MoveToEx(dc, r.left, r.bottom, nullptr);
      LineTo(dc, r.left, r.top);
      LineTo(dc, r.right - 1, r.top);
      LineTo(dc, r.right - 1, r.bottom);
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    } else if (item.itemState & ODS_HOTLIGHT) {
      Outlined(dc, r, GetSysColor(COLOR_HIGHLIGHT), p.selectionColor);
    } else {
      Fill(dc, r, GetSysColor(COLOR_BTNFACE));
    }
    DrawTextW(dc, data.caption.c_str(), -1, &r, textFlags | DT_CENTER);
    SelectObject(dc, oldFont);
    return true;
  }
  MenuItemMetrics m = MetricsOf(dc, data);
  // The gutter width comes from the measuring rules; it, the text padding and the check-mark size
  // are scaled from 96-DPI units.
  const int gutter = Scaled(MenuGutterWidth(m)), pad = Scaled(5), check = Scaled(12);
  // A selected separator is painted like an unselected one, with gutter and background.
  if (selected && !data.separator) {
    Outlined(dc, r, GetSysColor(COLOR_HIGHLIGHT), p.selectionColor);
  } else {
    RECT g{r.left, r.top, r.left + gutter, r.bottom};
    RECT rest{r.left + gutter, r.top, r.right, r.bottom};
    Fill(dc, g, p.gutterColor);
    Fill(dc, rest, p.backgroundColor);
  }
  if (data.separator) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The line runs across the vertical middle of the item, from the gutter's edge to the right.
    const int y = (r.top + r.bottom) / 2;
    MoveToEx(dc, r.left + gutter, y, nullptr);
    LineTo(dc, r.right, y);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  } else {
    if (item.itemState & ODS_CHECKED) {
      // The box fills the gutter, inset by 1 pixel (2 on the right), and the check mark is centred
      // in it. With a 24-pixel gutter, a 22-pixel row at the left edge and a 12-pixel mark, the
      // box is {1,1,22,21}. The offsets are 1+(21-12)/2 = 5 and 1+(20-12)/2 = 5, giving the mark
      // {5,5,17,17}.
      RECT box{r.left + 1, r.top + 1, r.left + gutter - 2, r.bottom - 1};
      Outlined(dc, box, GetSysColor(COLOR_HIGHLIGHT), p.checkBoxColor);
      RECT mark{box.left + (box.right - box.left - check) / 2, box.top + (box.bottom - box.top - check) / 2, 0, 0};
      mark.right = mark.left + check;
      mark.bottom = mark.top + check;
      DrawFrameControl(dc, &mark, DFC_MENU, DFCS_MENUCHECK | DFCS_TRANSPARENT);
    }
    // A default item draws with a bold copy of the font, made on each draw; the normal font is
    // selected back before the copy is deleted.
    if (item.itemState & ODS_DEFAULT) {
      LOGFONTW lf{};
      GetObjectW(font, sizeof lf, &lf);
      lf.lfWeight = FW_BOLD;
      HFONT bold = CreateFontIndirectW(&lf);
      SelectObject(dc, bold);
      RECT t{r.left + gutter + pad, r.top, r.right - pad, r.bottom};
      DrawTextW(dc, data.caption.c_str(), -1, &t, textFlags | DT_LEFT);
      SelectObject(dc, font);
      DeleteObject(bold);
    } else {
      RECT t{r.left + gutter + pad, r.top, r.right - pad, r.bottom};
      DrawTextW(dc, data.caption.c_str(), -1, &t, textFlags | DT_LEFT);
    }
    if (!data.shortcut.empty()) {
      // The shortcut is right-aligned within the same rectangle as the caption.
      RECT s{r.left + gutter + pad, r.top, r.right - pad, r.bottom};
      DrawTextW(dc, data.shortcut.c_str(), -1, &s, textFlags | DT_RIGHT);
    }
  }
  // Puts back the font the device context had before drawing.
  SelectObject(dc, oldFont);
  return true;
}

}  // namespace zelt::winui
