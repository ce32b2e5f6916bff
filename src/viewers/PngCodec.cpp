// PNG through libpng. Its errors jump back here (setjmp); the size limits are set before
// the header is read and checked again before any pixel memory is taken. Every kind of PNG
// is read as 8-bit RGBA (palettes, grey, 16-bit and interlaced files converted by libpng).
// The functions that call setjmp hold no C++ objects that need destroying.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <png.h>

#include "viewers/PictureCodecs.h"

namespace zelt::viewers::codecs {

using formats::ByteView;
using formats::DamagedData;

namespace {

// Largest allocation libpng may make for a single chunk (8 MiB), handed to
// png_set_chunk_malloc_max in Decode.
constexpr png_alloc_size_t kMaxChunkBytes = 8 << 20;

// Shared between OnError and the function that called setjmp, so the message outlives the longjmp
// and LoadPng can throw it.
struct PngError {
  std::jmp_buf jump;
  char message[200];
};

// snprintf truncates long libpng messages to fit the buffer. Control then resumes at the setjmp in
// Decode or Encode, which sees a nonzero result.
[[noreturn]] void OnError(png_structp png, png_const_charp text) {
  auto* err = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(err->message, sizeof err->message, "%s", text);
  std::longjmp(err->jump, 1);
}

// Warnings are dropped, so only errors stop a read or a write.
void OnWarning(png_structp, png_const_charp) {}

struct Source {
  const uint8_t* data;
  size_t size, at;
};

// source->at never passes source->size, so the subtraction cannot wrap. A request beyond the
// remaining bytes becomes a libpng error rather than a read past the data.
void ReadData(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "truncated PNG");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

void WriteData(png_structp png, png_bytep data, size_t count) {
  auto* sink = static_cast<std::string*>(png_get_io_ptr(png));
  bool stored = true;
  try {
    sink->append(reinterpret_cast<const char*>(data), count);
  } catch (const std::bad_alloc&) {
    stored = false;
  }
  // png_error is called only after the catch block has ended, so the longjmp never leaves from
  // inside an active handler.
  if (!stored) png_error(png, "not enough memory");
}

void FlushData(png_structp) {}

bool Decode(ByteView data, Picture* picture, PngError* err) {
  Source source{data.data(), data.size(), 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, err, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Every later libpng error lands here, and the structs are destroyed on each failure path after
  // this point.
  if (setjmp(err->jump)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  if (!info) png_error(png, "not enough memory");
  png_set_read_fn(png, &source, ReadData);
  // Side limits are set before png_read_info, so an oversized header fails inside libpng.
  // PictureSizeAllowed then also applies the pixel-count cap before any pixel memory is taken.
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!PictureSizeAllowed(width, height)) png_error(png, "the picture is too large");
  const int colorType = png_get_color_type(png, info);
  // This is only a hint, from an alpha channel or a tRNS chunk. The picture's flag is set
  // afterwards, and only if some alpha byte is really below 255.
  const bool transparent =
      (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // These transforms make every input 8-bit RGBA. Palettes and low-bit grey are expanded, 16-bit
  // samples are scaled down, grey is copied into RGB, and 0xFF alpha is added when the file has
  // none.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  bool allocated = true;
  try {
    picture->Resize(width, height);
  } catch (const std::bad_alloc&) {
    allocated = false;
  }
  if (!allocated) png_error(png, "not enough memory for the picture");
  // For an interlaced file each pass reads every row again, and libpng merges that pass's pixels
  // into the row already in the buffer.
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, picture->Row(y), nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  picture->transparent = false;
  // The scan stops at the first alpha below 255. An RGBA file whose alpha bytes are all 255
  // therefore stays not transparent.
  if (transparent)
    for (size_t i = 3; i < picture->rgba.size() && !picture->transparent; i += 4)
      picture->transparent = picture->rgba[i] != 255;
  return true;
}

bool Encode(const Picture& picture, int level, bool alpha, std::string* out, PngError* err) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, err, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (setjmp(err->jump)) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  if (!info) png_error(png, "not enough memory");
  png_set_write_fn(png, out, WriteData, FlushData);
  // The level goes to zlib as given: 0 stores, 9 compresses most.
  png_set_compression_level(png, level);
  png_set_IHDR(png, info, picture.width, picture.height, 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // drops the fourth byte of each pixel
  for (uint32_t y = 0; y < picture.height; ++y)
    png_write_row(png, const_cast<uint8_t*>(picture.Row(y)));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// libpng takes (and clears) memory for a whole ancillary chunk as its header claims before
// reading it, so every chunk's length is checked against the data first.
void CheckChunkLengths(ByteView data) {
  // Starts after the 8-byte signature. Each chunk is 4 length bytes, 4 type bytes, the data and a
  // 4-byte CRC, hence the 12 + length step. For example, an IHDR of length 13 at offset 8 needs
  // bytes 16..32 present, and the next chunk starts at 33.
  uint64_t at = 8;
  while (data.Has(at, 8)) {
    const uint64_t length = uint64_t{data.U8(at)} << 24 | uint64_t{data.U8(at + 1)} << 16 |
                            uint64_t{data.U8(at + 2)} << 8 | data.U8(at + 3);
    if (!data.Has(at + 8, length + 4)) throw DamagedData("truncated PNG");
    // Checking ends at IEND or when fewer than 8 bytes remain; bytes after IEND are not examined.
    if (data.Bytes(at + 4, 4) == "IEND") return;
    at += 12 + length;
  }
}

}  // namespace

Picture LoadPng(ByteView data) {
  CheckChunkLengths(data);
  Picture picture;
  PngError err{};
  // This message stays when the failure comes before libpng reports anything, such as
  // png_create_read_struct returning null.
  std::strcpy(err.message, "unreadable PNG");
  if (!Decode(data, &picture, &err)) throw DamagedData(err.message);
  return picture;
}

std::optional<std::string> SavePng(const Picture& picture, int level, bool transparency) {
  std::string out;
  PngError err{};
  // Alpha is written only when the option asks for it and the picture really has transparency;
  // otherwise the file is RGB. The error text is not used.
  if (!Encode(picture, level, transparency && picture.transparent, &out, &err)) return std::nullopt;
  return out;
}

}  // namespace zelt::viewers::codecs
