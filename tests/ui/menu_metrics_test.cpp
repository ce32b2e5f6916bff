#include <gtest/gtest.h>

#include "ui/MenuMetrics.h"

namespace zelt {
namespace {

TEST(MenuMetrics, ItemSizes) {
  struct Case { MenuItemMetrics m; int width, height, gutter; } cases[] = {
      // No images: height = max(W + 4, min height); width = text + height + 15.
      {{false, false, 100, 13, 0, 0, 0, 18}, 100 + 18 + 15, 18, 19},
      {{false, false, 100, 16, 0, 0, 0, 18}, 100 + 20 + 15, 20, 21},
      {{false, false, 10, 13, 0, 0, 50, 18}, 50, 18, 19},  // minimum width
      // Images narrower than the height: the image column is the height.
      {{false, true, 100, 13, 16, 16, 0, 18}, 100 + 20 + 15, 20, 21},
      // Wide images: the column is the image width + 5; gutter image width + 4.
      {{false, true, 100, 13, 32, 16, 0, 18}, 100 + 37 + 15, 20, 37},
      // Separators: 5, or 11 when the reckoned height is above 20.
      {{true, false, 0, 13, 0, 0, 0, 18}, 0, 5, 19},
      {{true, false, 0, 17, 0, 0, 0, 18}, 0, 11, 22},
      {{true, true, 0, 13, 24, 24, 0, 18}, 0, 11, 29},
  };
  for (const auto& c : cases) {
    const MenuItemSize size = MeasureMenuItem(c.m);
    EXPECT_EQ(size.width, c.width) << c.m.textWidth << " " << c.m.letterHeight;
    EXPECT_EQ(size.height, c.height) << c.m.textWidth << " " << c.m.letterHeight;
    EXPECT_EQ(MenuGutterWidth(c.m), c.gutter) << c.m.textWidth << " " << c.m.letterHeight;
  }
}

}  // namespace
}  // namespace zelt
