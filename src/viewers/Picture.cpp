/*
 * Loads and saves pictures as RGBA buffers through one codec per format. LoadPicture chooses the
 * codec by the file's leading bytes, not its name. It turns codec exceptions, memory exhaustion
 * and empty results into an error string. Saving chooses the kind by the target's extension,
 * checks that the buffer matches its dimensions, clamps the quality settings and writes the
 * encoded bytes. The codecs call PictureSizeAllowed before allocating pixels.
 */
#include "viewers/Picture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "base/File.h"
#include "viewers/PictureCodecs.h"

namespace zelt::viewers {

using formats::ByteView;
using formats::DamagedData;

namespace {

// Larger files are not read at all: no picture within the caps needs that much.
constexpr int64_t kMaxPictureFileBytes = int64_t{1} << 30;

}  // namespace

std::string LowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder, so "dir.x/file" has no extension. The
  // result keeps its dot: "photo.JPG" gives ".jpg".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool PictureSizeAllowed(uint64_t width, uint64_t height) {
  // The checks take 64-bit operands, so for sides that come from 32-bit values the product cannot
  // overflow.
  return width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

void Picture::Resize(uint32_t w, uint32_t h) {
  width = w;
  height = h;
  rgba.assign(size_t{w} * h * 4, 0);
  // Every byte starts at zero, then each alpha byte is set to 255, which gives an opaque black
  // picture.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  transparent = false;
}

PictureKind SniffPictureKind(ByteView data) {
  const uint8_t* p = data.data();
  const size_t n = data.size();
  if (n >= 2 && p[0] == 'B' && p[1] == 'M') return PictureKind::kBmp;
  // JPEG also needs its third byte to be 0xFF, one byte more than the walk in ImageSize checks.
  if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return PictureKind::kJpeg;
  // Both GIF versions are accepted in full, while GifSize only compares "GIF".
  if (n >= 6 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0))
    return PictureKind::kGif;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (n >= 8 && std::memcmp(p, kPng, 8) == 0) return PictureKind::kPng;
  return PictureKind::kNone;
}

PictureKind PictureKindOfName(const std::string& path) {
  const std::string ext = LowerExtension(path);
  if (ext == ".bmp") return PictureKind::kBmp;
  if (ext == ".jpg" || ext == ".jpeg") return PictureKind::kJpeg;
  if (ext == ".gif") return PictureKind::kGif;
  if (ext == ".png") return PictureKind::kPng;
  return PictureKind::kNone;
}

LoadResult LoadPicture(ByteView data) {
  LoadResult result;
  try {
    switch (SniffPictureKind(data)) {
      case PictureKind::kBmp: result.picture = codecs::LoadBmp(data); break;
      case PictureKind::kJpeg: result.picture = codecs::LoadJpeg(data); break;
      case PictureKind::kGif: result.picture = codecs::LoadGif(data); break;
      case PictureKind::kPng: result.picture = codecs::LoadPng(data); break;
      case PictureKind::kNone: result.error = "not a BMP, JPEG, GIF or PNG picture"; break;
    }
  } catch (const DamagedData& e) {
    result.error = e.what();
  } catch (const std::bad_alloc&) {
    result.error = "not enough memory for the picture";
  }
  // A zero-sized decode counts as a failure, so a returned picture is never Empty.
  if (result.picture && result.picture->Empty()) {
    result.picture.reset();
    result.error = "the picture is empty";
  }
  return result;
}

LoadResult LoadPictureFile(const std::string& path) {
  if (IsDirectory(path)) return {std::nullopt, "not a file"};
  // Files over 1 GiB are not read.
  const auto bytes = ReadFileBytes(path, kMaxPictureFileBytes);
  if (!bytes) return {std::nullopt, "cannot read the file"};
  return LoadPicture(ByteView(*bytes));
}

std::optional<std::string> EncodePicture(const Picture& picture, PictureKind kind,
                                         const SaveOptions& options) {
  // Refuses a buffer whose byte count differs from width*height*4, so the codecs can index rows by
  // the dimensions.
  if (picture.Empty() || picture.rgba.size() != size_t{picture.width} * picture.height * 4)
    return std::nullopt;
  try {
    switch (kind) {
      case PictureKind::kBmp: return codecs::SaveBmp(picture);
      case PictureKind::kJpeg:
        // Out-of-range settings are clamped: JPEG quality 0 becomes 1 and 150 becomes 100, and the
        // PNG level is kept within 0..9.
        return codecs::SaveJpeg(picture, std::clamp(options.jpegQuality, 1, 100));
      case PictureKind::kGif: return codecs::SaveGif(picture, options.transparency);
      case PictureKind::kPng:
        return codecs::SavePng(picture, std::clamp(options.pngLevel, 0, 9), options.transparency);
      case PictureKind::kNone: break;
    }
  } catch (const std::bad_alloc&) {
  }
  // Reached for kNone and after a bad_alloc during encoding.
  return std::nullopt;
}

bool SavePictureFile(const Picture& picture, const std::string& path, const SaveOptions& options,
                     std::string* error) {
  // The kind comes from the target's name, and ".jpeg" selects JPEG as well as ".jpg".
  const PictureKind kind = PictureKindOfName(path);
  if (kind == PictureKind::kNone) {
    *error = "the target's extension names no picture kind (.bmp, .jpg, .gif, .png)";
    return false;
  }
  const auto bytes = EncodePicture(picture, kind, options);
  if (!bytes) {
    *error = "the picture could not be encoded";
    return false;
  }
  // An encoded picture that cannot be written still fails with its own message.
  if (!WriteFileBytes(path, *bytes)) {
    *error = "cannot write the file";
    return false;
  }
  return true;
}

}  // namespace zelt::viewers
