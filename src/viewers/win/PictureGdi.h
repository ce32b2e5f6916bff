// Pictures for GDI: a loaded picture as a 32-bit top-down DIB section (premultiplied alpha,
// ready for AlphaBlend), and metafiles (EMF, placeable WMF) played by GDI into a picture.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "viewers/ImageSize.h"
#include "viewers/Picture.h"

namespace zelt::viewers {

// nullptr when the bitmap cannot be made. The caller deletes it with DeleteObject.
HBITMAP CreatePictureBitmap(const Picture& picture);

// Draws a bitmap of CreatePictureBitmap at (x, y), blended over what is there.
void DrawPictureBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height);

// A metafile played onto white at the size its header gives for `dpi`; nullopt when the file
// is no metafile GDI can play or has no size.
std::optional<Picture> RenderMetafile(const std::string& path, int dpi);

// Any picture the viewers show: BMP, JPEG, GIF and PNG through the codecs, metafiles
// through GDI.
LoadResult LoadAnyPicture(const std::string& path, int dpi);

}  // namespace zelt::viewers
