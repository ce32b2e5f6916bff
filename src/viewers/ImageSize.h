// The image size reader of the picture viewers: the width and height a picture file's header
// gives, chosen by the file's extension. Kinds whose header is not read (".jpeg", metafiles,
// ".jpg" files whose frame header was not found) are asked of a loader the caller passes.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "formats/ByteView.h"

namespace zelt::viewers {

struct PictureSize {
  uint32_t width = 0, height = 0;
  bool operator==(const PictureSize& o) const { return width == o.width && height == o.height; }
};

// What the header alone tells. `needsLoader` is set when the picture itself must be loaded.
struct HeaderSize {
  PictureSize size;
  bool needsLoader = false;
};
// `extension` with its dot, any case; `head` the file's first bytes (the JPEG walk may need
// more of the file: pass as much as is at hand).
HeaderSize ReadHeaderSize(const std::string& extension, formats::ByteView head);

// Loads the picture at a path far enough to know its size; nullopt when it cannot.
using PictureSizeLoader = std::function<std::optional<PictureSize>(const std::string& path)>;

// The size for the size label: 0 x 0 when unknown or unreadable.
PictureSize ReadImageSize(const std::string& path, const PictureSizeLoader& loader);

// A metafile's size in pixels at `dpi`, as the picture class gives it: an enhanced metafile's
// frame (hundredths of a millimetre) and a placeable Windows metafile's bounding box (in its
// own units per inch), each scaled with rounding. nullopt for anything else (a Windows
// metafile without the placeable header has no size of its own).
std::optional<PictureSize> MetafileHeaderSize(formats::ByteView head, int dpi);

// The loader every platform has: JPEG frame headers through the decoder, BMP, GIF and PNG
// through loading, metafiles through their headers at 96 dots per inch.
std::optional<PictureSize> DecoderPictureSize(const std::string& path);

}  // namespace zelt::viewers
