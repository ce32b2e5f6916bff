// Measuring rules of the owner-drawn menus (the menu painter tZeltMenu). Portable arithmetic.
#pragma once

namespace zelt {

struct MenuItemMetrics {
  bool separator = false;
  bool hasImages = false;   // the menu has an image list
  int textWidth = 0;        // caption + shortcut text in the painter's font
  int letterHeight = 0;     // text height of "W" in the painter's font
  int imageWidth = 0, imageHeight = 0;
  int minWidth = 0, minHeight = 18;
};

struct MenuItemSize {
  int width = 0, height = 0;
};

// A drop-down item (a menu-bar item is as wide as its caption).
MenuItemSize MeasureMenuItem(const MenuItemMetrics& m);
// The gutter at the left of a drop-down item (1 pixel wider than its reckoned width).
int MenuGutterWidth(const MenuItemMetrics& m);

}  // namespace zelt
