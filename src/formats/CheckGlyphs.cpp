/*
 * Computes the rectangles of glyph cells in two source strips, without drawing anything. Check
 * images sit in 16 x 13 cells, with the column chosen by mode and the row by type. Check-box cells
 * are sized by dividing the system bitmap into 4 x 3 equal cells.
 */
#include "formats/CheckGlyphs.h"

namespace zelt::formats {

bool CheckImageCell(int type, int mode, int stripWidth, int stripHeight, GlyphCell* cell) {
  if (type < _citCheck || type > _citYes || mode < _cimEmpty || mode > _cimNegNoEnabled) return false;
  if (stripWidth != kCheckImagesWidth || stripHeight != kCheckImagesHeight) return false;
  *cell = {16 * mode, 13 * type, 16, 13};
  return true;
}

namespace {

int CheckBoxColumn(int type, int mode) {
  // Check and radio types use the mode itself as the column; the inverse type maps its three modes
  // onto columns 1, 2 and 0.
  if ((type == _cbtCheck || type == _cbtRadio) && mode >= _cbmEmpty && mode <= _cbmNegEnabled) return mode;
  if (type == _cbtInverse) {
    if (mode == _cbmNone) return 1;
    if (mode == _cbmCheck) return 2;
    if (mode == _cbmRadio) return 0;
  }
  return -1;
}

}  // namespace

bool CheckBoxCell(int type, int mode, int bitmapWidth, int bitmapHeight, GlyphCell* cell) {
  const int column = CheckBoxColumn(type, mode);
  if (column < 0) return false;
  // Windows draws the strip with 13 x 13 cells (52 x 39); other systems use wider cells.
  if (bitmapWidth % 4 != 0 || bitmapHeight % 3 != 0) return false;
  const int width = bitmapWidth / 4, height = bitmapHeight / 3;
  if (width < 13 || height < 13) return false;
  *cell = {width * column, height * type, width, height};
  return true;
}

}  // namespace zelt::formats
