/*
 * Computes the sizes of owner-drawn menu items from font and image measurements. NormalHeight
 * gives the common row height; MeasureMenuItem builds the width on it, and MenuGutterWidth builds
 * the left gutter on the resulting height.
 */
#include "ui/MenuMetrics.h"

#include <algorithm>

namespace zelt {
namespace {

int NormalHeight(const MenuItemMetrics& m) {
  // For example, letter height 13 and minimum 18 give max(17, 18) = 18.
  if (!m.hasImages) return std::max(m.letterHeight + 4, m.minHeight);
  return std::max(m.minHeight, std::max(m.letterHeight, m.imageHeight) + 4);
}

}  // namespace

MenuItemSize MeasureMenuItem(const MenuItemMetrics& m) {
  if (m.separator) {
    const int reckoned = m.hasImages ? std::max(m.minHeight, m.imageHeight) : NormalHeight(m);
    // A separator is 11 pixels high when its reckoned height exceeds 20, and 5 pixels otherwise.
    return {m.minWidth, reckoned > 20 ? 11 : 5};
  }
  const int height = NormalHeight(m);
  if (!m.hasImages) return {std::max(m.minWidth, m.textWidth + height + 15), height};
  // An image narrower than the row gets a square column the height of the row; a wider image gets
  // its own width plus 5.
  const int imageColumn = m.imageWidth < height ? height : m.imageWidth + 5;
  return {std::max(m.minWidth, m.textWidth + imageColumn + 15), height};
}

int MenuGutterWidth(const MenuItemMetrics& m) {
  const int itemHeight = m.separator ? m.letterHeight + 4 : MeasureMenuItem(m).height;
  int widest = m.minHeight;
  if (m.hasImages) widest = std::max({widest, m.imageWidth + 4, itemHeight});
  else widest = std::max(widest, itemHeight);
  return widest + 1;
}

}  // namespace zelt
