// One picture type for every viewer and converter: 8-bit RGBA rows, top row first, with a
// flag telling whether the picture has transparent parts. Loading takes the bytes of a BMP,
// JPEG, PNG or GIF file (the kind is found from the bytes themselves) and refuses pictures
// beyond the caps below before allocating; saving writes the kind the target's name asks for.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/ByteView.h"

namespace zelt::viewers {

// Caps on hostile files: a header may claim any size, so nothing is allocated beyond this.
constexpr uint32_t kMaxPictureSide = 30000;
constexpr uint64_t kMaxPicturePixels = 100'000'000;
bool PictureSizeAllowed(uint64_t width, uint64_t height);

struct Picture {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
  bool transparent = false;   // some pixel has alpha below 255

  bool Empty() const { return width == 0 || height == 0; }
  uint8_t* Row(uint32_t y) { return rgba.data() + size_t{y} * width * 4; }
  const uint8_t* Row(uint32_t y) const { return rgba.data() + size_t{y} * width * 4; }
  // Sets the size and fills every pixel with opaque black.
  void Resize(uint32_t w, uint32_t h);
};

enum class PictureKind { kNone, kBmp, kJpeg, kGif, kPng };

// The kind of the bytes (signature), kNone for anything else.
PictureKind SniffPictureKind(formats::ByteView data);
// A path's extension with its dot, lower case ("" when it has none).
std::string LowerExtension(const std::string& path);
// The kind a file name asks for by its extension (any case): ".bmp", ".jpg"/".jpeg", ".gif",
// ".png"; kNone otherwise.
PictureKind PictureKindOfName(const std::string& path);

struct LoadResult {
  std::optional<Picture> picture;
  std::string error;  // why loading failed (English, for the console and the log)
};
LoadResult LoadPicture(formats::ByteView data);
LoadResult LoadPictureFile(const std::string& path);

// The saving options of the "Image Params" settings.
struct SaveOptions {
  int jpegQuality = 100;   // 1..100 ("JPG_Quality"; 0 is taken as 1)
  int pngLevel = 6;        // 0..9 ("PNG_Level")
  bool transparency = true;  // on: the picture's transparency is kept; off: saved opaque
};

// The file's bytes in `kind`, or nullopt when the encoder failed.
std::optional<std::string> EncodePicture(const Picture& picture, PictureKind kind,
                                         const SaveOptions& options);
// Encodes for the kind `path` names, writes a temporary file beside it and replaces `path`
// only when the whole file was written; on failure no file or partial file is left and
// `error` says why.
bool SavePictureFile(const Picture& picture, const std::string& path, const SaveOptions& options,
                     std::string* error);

}  // namespace zelt::viewers
