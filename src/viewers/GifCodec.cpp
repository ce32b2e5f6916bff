// GIF through giflib (error codes, no jumps). Loading shows the first frame on the logical
// screen: the frame is checked against the screen and clipped to it, and sizes are checked
// before allocating. Saving keeps the exact colours when there are at most 256 (255 plus the
// transparent index) and uses giflib's quantiser only above that.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

#include <gif_lib.h>

#include "viewers/PictureCodecs.h"

namespace zelt::viewers::codecs {

using formats::ByteView;
using formats::DamagedData;

namespace {

struct Source {
  const uint8_t* data;
  size_t size, at;
};

// The giflib input callback copies at most what is left of the buffer, so near the end it returns
// fewer bytes than asked; a negative count reads nothing.
int ReadData(GifFileType* gif, GifByteType* out, int count) {
  auto* source = static_cast<Source*>(gif->UserData);
  const size_t n = std::min<size_t>(count < 0 ? 0 : static_cast<size_t>(count), source->size - source->at);
  std::memcpy(out, source->data + source->at, n);
  source->at += n;
  return static_cast<int>(n);
}

struct GifCloser {
  // DGifCloseFile also frees the handle; its error code goes unused because the reader is being
  // discarded.
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifReader = std::unique_ptr<GifFileType, GifCloser>;

[[noreturn]] void Damaged(const char* what) { throw DamagedData(what); }

// The transparent index of the graphic control extensions before the first frame, or -1.
int ReadExtensions(GifFileType* gif, int transparentIndex) {
  int code = 0;
  GifByteType* block = nullptr;
  // giflib hands the extension out as sub-blocks, where block[0] is a sub-block's length; the loop
  // drains them all.
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) Damaged("damaged GIF extension");
  bool first = true;
  while (block) {
    // Only the first sub-block of a graphics control extension is decoded, and it must hold at
    // least four bytes.
    if (first && code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4) {
      GraphicsControlBlock gcb;
      // A later control block before the frame replaces an earlier value.
      if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) transparentIndex = gcb.TransparentColor;
    }
    first = false;
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) Damaged("damaged GIF extension");
  }
  return transparentIndex;
}

// The frame's colour table; throws for frames that cannot be drawn, before the screen is allocated.
const ColorMapObject* CheckFrame(const GifFileType* gif) {
  const GifImageDesc& frame = gif->Image;
  // Negative offsets are refused here so the casts to unsigned in DrawFrame and LoadGif stay in
  // range.
  if (frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0)
    Damaged("bad GIF frame");
  CheckPictureSize(static_cast<uint64_t>(frame.Width), static_cast<uint64_t>(frame.Height));
  // A frame's own colour table takes precedence over the screen's.
  const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!map || !map->Colors) Damaged("GIF without a colour table");
  return map;
}

void DrawFrame(GifFileType* gif, int transparentIndex, Picture* picture) {
  const GifImageDesc& frame = gif->Image;
  const ColorMapObject* map = CheckFrame(gif);
  std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
  // Interlaced frames arrive in four passes: rows 0, 8, 16.., then 4, 12.., then 2, 6.., then the
  // odd rows; a 5-row frame is read as 0, 4, 2, 1, 3.
  static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  const int passes = frame.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = frame.Interlace ? kStart[pass] : 0; y < frame.Height;
         y += frame.Interlace ? kStep[pass] : 1) {
      // Every line is read, even one that falls below the screen, so the decoder stays in step
      // with the data.
      if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) Damaged("damaged GIF picture data");
      const uint64_t row = uint64_t{static_cast<uint32_t>(frame.Top)} + static_cast<uint32_t>(y);
      if (row >= picture->height) continue;  // the part outside the screen is not shown
      for (int x = 0; x < frame.Width; ++x) {
        const uint64_t col = uint64_t{static_cast<uint32_t>(frame.Left)} + static_cast<uint32_t>(x);
        // Columns only grow, so the first one past the right edge ends the row.
        if (col >= picture->width) break;
        uint8_t* px = picture->Row(static_cast<uint32_t>(row)) + col * 4;
        const int index = line[static_cast<size_t>(x)];
        // The pixel keeps its zero fill, which is transparent black.
        if (index == transparentIndex) continue;  // stays transparent
        // Indices past the table's end draw black.
        const GifColorType c = index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
        px[0] = c.Red;
        px[1] = c.Green;
        px[2] = c.Blue;
        px[3] = 255;
      }
    }
  }
}

// --- saving ---

struct Indexed {
  // The palette, one index per pixel in row order, and the palette slot for clear pixels, or -1
  // when there is none.
  std::vector<GifColorType> colors;
  std::vector<GifPixelType> pixels;
  int transparentIndex = -1;
};

// Alpha below 128 counts as clear, and only when transparency is being kept.
bool IsClear(const uint8_t* px, bool transparency) { return transparency && px[3] < 128; }

// Exact palette; false when the picture has more colours than `limit`.
bool ExactPalette(const Picture& picture, bool transparency, size_t limit, Indexed* out) {
  std::unordered_map<uint32_t, GifPixelType> index;
  out->pixels.resize(size_t{picture.width} * picture.height);
  size_t at = 0;
  for (uint32_t y = 0; y < picture.height; ++y) {
    const uint8_t* px = picture.Row(y);
    for (uint32_t x = 0; x < picture.width; ++x, px += 4, ++at) {
      if (IsClear(px, transparency)) continue;  // filled in once the palette is known
      const uint32_t key = uint32_t{px[0]} << 16 | uint32_t{px[1]} << 8 | px[2];
      auto it = index.find(key);
      if (it == index.end()) {
        // A new colour when the palette is already at `limit` makes the exact pass fail, and
        // MakeIndexed falls back to quantising.
        if (index.size() == limit) return false;
        it = index.emplace(key, static_cast<GifPixelType>(out->colors.size())).first;
        out->colors.push_back(GifColorType{px[0], px[1], px[2]});
      }
      out->pixels[at] = it->second;
    }
  }
  return true;
}

bool Quantize(const Picture& picture, int colorCount, Indexed* out) {
  const size_t n = size_t{picture.width} * picture.height;
  // GifQuantizeBuffer takes separate red, green and blue planes.
  std::vector<GifByteType> r(n), g(n), b(n);
  for (size_t i = 0; i < n; ++i) {
    r[i] = picture.rgba[i * 4];
    g[i] = picture.rgba[i * 4 + 1];
    b[i] = picture.rgba[i * 4 + 2];
  }
  out->pixels.resize(n);
  // Sized for the most colours the quantiser can return; `size` then reports how many it used.
  out->colors.resize(256);
  int size = colorCount;
  if (GifQuantizeBuffer(picture.width, picture.height, &size, r.data(), g.data(), b.data(),
                        out->pixels.data(), out->colors.data()) == GIF_ERROR)
    return false;
  out->colors.resize(static_cast<size_t>(size));
  return true;
}

bool HasClearPixel(const Picture& picture, bool transparency) {
  // Without the picture's transparent flag, no pixel is scanned.
  if (!transparency || !picture.transparent) return false;
  for (size_t i = 3; i < picture.rgba.size(); i += 4)
    if (picture.rgba[i] < 128) return true;
  return false;
}

bool MakeIndexed(const Picture& picture, bool transparency, Indexed* out) {
  const bool clear = HasClearPixel(picture, transparency);
  // One slot is kept free for the transparent index when a clear pixel exists.
  const size_t limit = clear ? 255 : 256;
  if (!ExactPalette(picture, clear, limit, out)) {
    *out = Indexed{};
    // `out` was reset just above, dropping the partial palette of the exact pass before quantising
    // to `limit` colours.
    if (!Quantize(picture, static_cast<int>(limit), out)) return false;
  }
  if (clear) {
    // The transparent entry goes after the last real colour: with 255 colours it takes index 255.
    out->transparentIndex = static_cast<int>(out->colors.size());
    out->colors.push_back(GifColorType{0, 0, 0});
    // Clear pixels are overwritten here; the exact pass left them at 0 and the quantiser gave them
    // a colour.
    for (size_t i = 0; i < out->pixels.size(); ++i)
      if (picture.rgba[i * 4 + 3] < 128) out->pixels[i] = static_cast<GifPixelType>(out->transparentIndex);
  }
  // The table keeps at least two entries, and the resize below pads it to a power of two: 5
  // colours give GifBitSize 3, so 8 entries padded with black.
  if (out->colors.size() < 2) out->colors.resize(2, GifColorType{0, 0, 0});
  // GIF colour tables hold a power of two entries.
  out->colors.resize(size_t{1} << GifBitSize(static_cast<int>(out->colors.size())), GifColorType{0, 0, 0});
  return true;
}

int WriteData(GifFileType* gif, const GifByteType* data, int count) {
  try {
    // giflib output callback that appends to the std::string given to EGifOpen.
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data),
                                                     static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    // Returning 0 instead of count reports the write as failed.
    return 0;
  }
  return count;
}

bool Write(const Indexed& indexed, const Picture& picture, std::string* out) {
  int error = 0;
  GifFileType* gif = EGifOpen(out, WriteData, &error);
  if (!gif) return false;
  ColorMapObject* map =
      GifMakeMapObject(static_cast<int>(indexed.colors.size()), indexed.colors.data());
  const int bits = GifBitSize(static_cast<int>(indexed.colors.size()));
  bool ok = map != nullptr;
  // Switches the header to GIF89a, which the graphics control extension needs.
  if (ok && indexed.transparentIndex >= 0) EGifSetGifVersion(gif, true);
  // One global table for the file, background index 0, with bits also given as the colour
  // resolution.
  ok = ok && EGifPutScreenDesc(gif, static_cast<int>(picture.width), static_cast<int>(picture.height),
                               bits, 0, map) == GIF_OK;
  if (ok && indexed.transparentIndex >= 0) {
    // No disposal method, no user input, no delay, and the reserved transparent index.
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, indexed.transparentIndex};
    GifByteType extension[4];
    EGifGCBToExtension(&gcb, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, static_cast<int>(picture.width),
                              static_cast<int>(picture.height), false, nullptr) == GIF_OK;
  // The loop stops once any call has failed; each row is taken from the row-major index buffer.
  for (uint32_t y = 0; ok && y < picture.height; ++y)
    ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.pixels.data()) + size_t{y} * picture.width,
                     static_cast<int>(picture.width)) == GIF_OK;
  GifFreeMapObject(map);
  // The file is closed even after a failure so that the handle is freed.
  const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
  return ok && closed;
}

}  // namespace

Picture LoadGif(ByteView data) {
  Source source{data.data(), data.size(), 0};
  int error = 0;
  GifReader gif(DGifOpen(&source, ReadData, &error));
  if (!gif) Damaged("unreadable GIF");
  // Negative screen sizes count as missing.
  uint64_t width = static_cast<uint64_t>(std::max(0, gif->SWidth));
  uint64_t height = static_cast<uint64_t>(std::max(0, gif->SHeight));
  int transparentIndex = -1;
  // Records are read up to the first frame: extensions before it set the transparency, other
  // records are skipped, and reaching the end first is an error.
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) Damaged("damaged GIF");
    if (record == TERMINATE_RECORD_TYPE) Damaged("GIF without a picture");
    if (record == EXTENSION_RECORD_TYPE) {
      transparentIndex = ReadExtensions(gif.get(), transparentIndex);
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) Damaged("damaged GIF frame");
    const GifImageDesc& frame = gif->Image;
    // The frame is checked before its extent may stand in for a missing screen size.
    CheckFrame(gif.get());
    if (width == 0 || height == 0) {  // no screen size: the frame's extent serves
      width = static_cast<uint64_t>(frame.Left) + static_cast<uint64_t>(frame.Width);
      height = static_cast<uint64_t>(frame.Top) + static_cast<uint64_t>(frame.Height);
    }
    // The screen size is checked here, before the buffer below is allocated.
    CheckPictureSize(width, height);
    Picture picture;
    picture.width = static_cast<uint32_t>(width);
    picture.height = static_cast<uint32_t>(height);
    picture.rgba.assign(width * height * 4, 0);  // parts no frame covers are transparent
    DrawFrame(gif.get(), transparentIndex, &picture);
    // The scan stops at the first pixel that is not opaque.
    for (size_t i = 3; i < picture.rgba.size() && !picture.transparent; i += 4)
      picture.transparent = picture.rgba[i] != 255;
    return picture;
  }
}

std::optional<std::string> SaveGif(const Picture& picture, bool transparency) {
  // GIF stores width and height in 16 bits.
  if (picture.width > 65535 || picture.height > 65535) return std::nullopt;
  Indexed indexed;
  if (!MakeIndexed(picture, transparency, &indexed)) return std::nullopt;
  std::string out;
  if (!Write(indexed, picture, &out)) return std::nullopt;
  return out;
}

}  // namespace zelt::viewers::codecs
