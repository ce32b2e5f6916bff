// Where the program's small glyphs sit in their source strips: the check-image strip
// "CHECK_IMAGES" (check, radio and "yes" marks in six modes) and the system's check-box
// bitmap. Pure arithmetic; the Win32 extractors cut the cells out.
#pragma once

namespace zelt::formats {

struct GlyphCell {
  int left = 0, top = 0, width = 0, height = 0;
};

// Check images (rows): _citCheck 0, _citRadio 1, _citYes 2.
// Modes (columns): _cimEmpty 0, _cimEnabled 1, _cimNoEnabled 2, _cimNegEmpty 3,
// _cimNegEnabled 4, _cimNegNoEnabled 5.
enum tCheckImageType { _citCheck, _citRadio, _citYes };
enum tCheckImageMode { _cimEmpty, _cimEnabled, _cimNoEnabled, _cimNegEmpty, _cimNegEnabled, _cimNegNoEnabled };
// Check-box types (rows) and modes.
enum tCheckBoxType { _cbtCheck, _cbtRadio, _cbtInverse };
enum tCheckBoxMode { _cbmEmpty, _cbmEnabled, _cbmNegEmpty, _cbmNegEnabled, _cbmNone, _cbmCheck, _cbmRadio };

constexpr int kCheckImagesWidth = 96, kCheckImagesHeight = 39;

// The 16x13 cell of a check image; false for values out of range or a strip that is not
// exactly 96x39.
bool CheckImageCell(int type, int mode, int stripWidth, int stripHeight, GlyphCell* cell);

// The cell of a check box in the system bitmap: four columns and three rows of equal cells.
// Types 0 and 1 take the column of modes 0 to 3; type 2 takes column 1 for mode 4, 2 for
// mode 5 and 0 for mode 6; every other pair, and a bitmap that does not divide into 4 x 3
// cells of at least 13 x 13, gives false.
bool CheckBoxCell(int type, int mode, int bitmapWidth, int bitmapHeight, GlyphCell* cell);

}  // namespace zelt::formats
