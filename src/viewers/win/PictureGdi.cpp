/*
 * Bridges decoded RGBA pictures and GDI in both directions. CreatePictureBitmap copies a picture
 * into a 32-bit top-down DIB section as premultiplied BGRA, which DrawPictureBitmap then blends
 * with AlphaBlend using per-pixel alpha. RenderMetafile goes the other way: it reads the file,
 * takes its pixel size from the header at the given DPI, plays it onto white in a DIB section and
 * copies the pixels back as RGBA. LoadAnyPicture picks the path by file extension.
 */
#include "viewers/win/PictureGdi.h"

#include <cstring>
#include <vector>

#include "base/File.h"
#include "base/Utf.h"

namespace zelt::viewers {

namespace {

// This is the byte limit passed to ReadFileBytes for metafiles: 64 MiB.
constexpr int64_t kMaxMetafileBytes = 64 << 20;

BITMAPINFO TopDownInfo(uint32_t width, uint32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  // A negative height makes the DIB top-down, so row 0 comes first, in the same row order as the
  // picture's rgba data.
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// GDI plays a Windows metafile only as an enhanced one: the body after the placeable header.
HENHMETAFILE OpenMetafile(const std::string& bytes) {
  const formats::ByteView view(bytes);
  // A file that starts with the placeable header's key is taken as a Windows metafile. Its 22-byte
  // header is skipped, and SetWinMetaFileBits converts the body to an enhanced metafile.
  if (view.Has(0, 4) && view.U32(0) == 0x9AC6CDD7) {
    if (bytes.size() <= 22) return nullptr;
    return SetWinMetaFileBits(static_cast<UINT>(bytes.size() - 22),
                              reinterpret_cast<const BYTE*>(bytes.data()) + 22, nullptr, nullptr);
  }
  return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
}

}  // namespace

HBITMAP CreatePictureBitmap(const Picture& picture) {
  if (picture.Empty()) return nullptr;
  const BITMAPINFO info = TopDownInfo(picture.width, picture.height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  auto* out = static_cast<uint8_t*>(bits);
  const uint8_t* in = picture.rgba.data();
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    const unsigned a = in[i + 3];
    // The channels are premultiplied with rounding and swapped into GDI's blue-green-red order.
    // For example, red 200 at alpha 128 gives (200·128 + 127) / 255 = 100.
    out[i] = static_cast<uint8_t>((in[i + 2] * a + 127) / 255);  // blue
    out[i + 1] = static_cast<uint8_t>((in[i + 1] * a + 127) / 255);
    out[i + 2] = static_cast<uint8_t>((in[i] * a + 127) / 255);
    out[i + 3] = static_cast<uint8_t>(a);
  }
  // GDI must see the bits written through the pointer before the bitmap is used in a GDI call.
  GdiFlush();
  return bitmap;
}

std::optional<Picture> RenderMetafile(const std::string& path, int dpi) {
  const auto bytes = ReadFileBytes(path, kMaxMetafileBytes);
  if (!bytes) return std::nullopt;
  const auto size = MetafileHeaderSize(formats::ByteView(*bytes), dpi);
  // Sizes that PictureSizeAllowed rejects, and sizes of zero in either direction, end here before
  // any GDI object is made.
  if (!size || !PictureSizeAllowed(size->width, size->height) || size->width == 0 || size->height == 0)
    return std::nullopt;
  HENHMETAFILE emf = OpenMetafile(*bytes);
  if (!emf) return std::nullopt;
  std::optional<Picture> result;
  const BITMAPINFO info = TopDownInfo(size->width, size->height);
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, static_cast<LONG>(size->width), static_cast<LONG>(size->height)};
    // A metafile draws only its own records, so the background is white wherever it leaves pixels
    // untouched.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (PlayEnhMetaFile(dc, emf, &all)) {
      GdiFlush();
      Picture picture;
      picture.Resize(size->width, size->height);
      const auto* in = static_cast<const uint8_t*>(bits);
      for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        // The bytes are swapped back from blue-green-red to red-green-blue. The picture's alpha
        // bytes are left as picture.Resize set them.
        picture.rgba[i] = in[i + 2];
        picture.rgba[i + 1] = in[i + 1];
        picture.rgba[i + 2] = in[i];
      }
      result = std::move(picture);
    }
    // The original bitmap is selected back before cleanup. The bitmap, the DC and the metafile are
    // each freed on every path that made them.
    SelectObject(dc, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  DeleteEnhMetaFile(emf);
  return result;
}

void DrawPictureBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height) {
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  // A constant alpha of 255 with AC_SRC_ALPHA blends by each pixel's own premultiplied alpha,
  // which is the form CreatePictureBitmap writes.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width, height, mem, 0, 0, width, height, blend);
  SelectObject(mem, old);
  DeleteDC(mem);
}

LoadResult LoadAnyPicture(const std::string& path, int dpi) {
  const std::string ext = LowerExtension(path);
  // The extension alone decides. A .emf or .wmf that GDI cannot play fails with this message and
  // is not passed to the codecs.
  if (ext == ".emf" || ext == ".wmf") {
    auto picture = RenderMetafile(path, dpi);
    if (!picture) return {std::nullopt, "not a metafile GDI can play"};
    return {std::move(picture), {}};
  }
  return LoadPictureFile(path);
}

}  // namespace zelt::viewers
