/*
 * Checks how glyph cells are cut from two bitmap strips: a check-image strip of fixed size 96 by
 * 39, split into 16-by-13 cells, and a check-box strip whose cell width follows the strip width
 * and whose row is the box type. Each lookup fills a GlyphCell and returns false for an index out
 * of range or a strip size that does not fit.
 */
#include <gtest/gtest.h>

#include "formats/CheckGlyphs.h"

namespace zelt::formats {
namespace {

TEST(CheckGlyphs, CheckImageCellsAreSixteenByThirteenInAStripOf96By39) {
  GlyphCell cell;
  // Left 80 is 5 × 16 and top 26 is 2 × 13, so this pair sits in the last column of the third row.
  ASSERT_TRUE(CheckImageCell(_citYes, _cimNegNoEnabled, 96, 39, &cell));
  EXPECT_EQ(cell.left, 80);
  EXPECT_EQ(cell.top, 26);
  EXPECT_EQ(cell.width, 16);
  EXPECT_EQ(cell.height, 13);
  EXPECT_FALSE(CheckImageCell(_citCheck, _cimEmpty, 95, 39, &cell));  // another strip size
  // A 96-by-39 strip holds three rows and six columns, so type 3 and mode 6 are each one past the
  // end, and -1 checks the lower bound.
  EXPECT_FALSE(CheckImageCell(3, 0, 96, 39, &cell));
  EXPECT_FALSE(CheckImageCell(0, 6, 96, 39, &cell));
  EXPECT_FALSE(CheckImageCell(-1, 0, 96, 39, &cell));
}

TEST(CheckGlyphs, CheckBoxColumnsByTypeAndMode) {
  struct Case {
    int type, mode, column;  // -1: no glyph
  };
  // A 52-by-39 strip gives four 13-pixel columns and three rows; for example check with
  // negative-enabled expects column 3, so left 39 and top 0.
  const Case cases[] = {
      {_cbtCheck, _cbmEmpty, 0},    {_cbtCheck, _cbmNegEnabled, 3}, {_cbtRadio, _cbmEnabled, 1},
      {_cbtCheck, _cbmNone, -1},    {_cbtRadio, _cbmRadio, -1},     {_cbtInverse, _cbmNone, 1},
      {_cbtInverse, _cbmCheck, 2},  {_cbtInverse, _cbmRadio, 0},    {_cbtInverse, _cbmEmpty, -1},
      {3, _cbmEmpty, -1},           {_cbtCheck, 7, -1},
  };
  for (const Case& c : cases) {
    GlyphCell cell;
    const bool found = CheckBoxCell(c.type, c.mode, 52, 39, &cell);
    EXPECT_EQ(found, c.column >= 0) << c.type << "/" << c.mode;
    if (!found) continue;
    EXPECT_EQ(cell.left, 13 * c.column) << c.type << "/" << c.mode;
    EXPECT_EQ(cell.top, 13 * c.type);
    EXPECT_EQ(cell.width, 13);
  }
}

TEST(CheckGlyphs, CheckBoxBitmapOfWiderCellsIsCutByItsOwnCellWidth) {
  GlyphCell cell;
  // 56 split into four equal columns gives 14-pixel cells, so column 2 starts at 28, while the row
  // height stays 13.
  ASSERT_TRUE(CheckBoxCell(_cbtRadio, _cbmNegEmpty, 56, 39, &cell));  // Wine's strip
  EXPECT_EQ(cell.left, 28);
  EXPECT_EQ(cell.top, 13);
  EXPECT_EQ(cell.width, 14);
  // 50 does not split into four equal columns, and 48 would give 12-pixel cells.
  EXPECT_FALSE(CheckBoxCell(_cbtCheck, _cbmEmpty, 50, 39, &cell));  // not four equal columns
  EXPECT_FALSE(CheckBoxCell(_cbtCheck, _cbmEmpty, 48, 36, &cell));  // cells below 13 x 13
}

}  // namespace
}  // namespace zelt::formats
