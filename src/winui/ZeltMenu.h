// The menu painter tZeltMenu: owner-drawn menus with a gutter, a background colour, a
// selection colour and a check-box colour. A window applies a painter to its menu bar (each
// top-level item with its sub-items gets its own) and passes WM_MEASUREITEM / WM_DRAWITEM of
// menus to MeasureZeltMenuItem / DrawZeltMenuItem.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace zelt::winui {

class tZeltMenu {
 public:
  tZeltMenu();
  HFONT font = nullptr;
  COLORREF gutterColor;
  COLORREF backgroundColor;
  COLORREF selectionColor;
  COLORREF checkBoxColor;
  int minWidth = 0;
  int minHeight = 18;
  // The selection colour becomes `color`, the check-box colour `color` lightened by 75.
  void SetBaseColor(COLORREF color);
  // The painter of a top-level item: aqua base, white gutter and background, the menu font of
  // the non-client metrics in the Russian character set, minimum width 50.
  static tZeltMenu TopLevel();
};

// Makes every item of `bar` (menu-bar items and all sub-items) owner-drawn by the painter of
// its top-level item. Captions stay readable through GetMenuItemInfo (MIIM_STRING).
void ApplyZeltMenus(HMENU bar);
// The item data the menu's builder gave the item at `position`, also after ApplyZeltMenus
// took the item data for drawing.
ULONG_PTR OwnerItemData(HMENU menu, UINT position);
// Handlers for the owner's WM_MEASUREITEM / WM_DRAWITEM (true when the item was a menu item).
bool MeasureZeltMenuItem(HWND owner, MEASUREITEMSTRUCT& item);
bool DrawZeltMenuItem(DRAWITEMSTRUCT& item);

}  // namespace zelt::winui
