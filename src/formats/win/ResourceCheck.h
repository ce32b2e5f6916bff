// The check window TfrmResChk and the two small-glyph extractors it shows at work: one cuts a
// check, radio or "yes" image out of the program's bitmap "CHECK_IMAGES", the other a check
// box or radio button out of the system's check-box bitmap.
#pragma once
#include <windows.h>

namespace zelt::formats {

// A new bitmap with the glyph (values of CheckGlyphs.h), the strip's olive ground replaced by
// `background`; null when the strip is missing or not 96 x 39, or the values are out of range.
HBITMAP ExtractCheckImage(int type, int mode, COLORREF background);
// A new bitmap with the check-box glyph; null for a type and mode without a glyph or a system
// bitmap that does not divide into 4 x 3 cells.
HBITMAP ExtractCheckBox(int type, int mode);

// Opens the check window modally over `owner` and frees it when closed.
void ShowResourceCheck(HWND owner);

}  // namespace zelt::formats
