// The image conversion window TfrmImgConvert: cross-fades the program's first stored picture
// into its last one, once, when it is first shown.
#pragma once

namespace zelt::viewers {

// Modal; the window cannot be closed while the fade runs.
void RunImageConvert();

}  // namespace zelt::viewers
