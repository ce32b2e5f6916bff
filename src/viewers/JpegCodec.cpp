// JPEG through libjpeg(-turbo). Its fatal errors jump back here (setjmp) instead of ending
// the program; warnings about damaged data are not printed; the size is checked before any
// pixel memory is taken, and progressive files with absurd numbers of scans are refused.
// The functions that call setjmp hold no C++ objects that need destroying.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "viewers/PictureCodecs.h"

namespace zelt::viewers::codecs {

using formats::ByteView;
using formats::DamagedData;

namespace {

// LoadJpeg compares this limit with input_scan_number through LimitScans while decoding.
constexpr int kMaxScans = 500;

// `mgr` must stay the first member, because libjpeg hands back cinfo->err as a pointer to it and
// Fail casts that pointer to the whole struct. Each Decode or Encode call keeps one on its stack.
struct JpegError {
  jpeg_error_mgr mgr;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Copies the text into the struct's buffer, then jumps back to the setjmp in Decode or Encode,
// which destroys the codec object; it never returns.
[[noreturn]] void Fail(j_common_ptr cinfo, const char* text) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  std::snprintf(err->message, sizeof err->message, "%s", text);
  std::longjmp(err->jump, 1);
}

// Installed as error_exit. It formats libjpeg's own text for the current error code, so the
// caller's message names the actual failure.
void ErrorExit(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  Fail(cinfo, text);
}

// Replaces output_message, so nothing is printed to stderr.
void Silent(j_common_ptr) {}

// Damaged data is only warned about by libjpeg, which then fills the rest of a cut file with
// grey; a file that ends before its pictures does is an error here.
void OnMessage(j_common_ptr cinfo, int level) {
  // Negative levels are warnings. Only the premature-end warning turns fatal; other corruption
  // warnings are ignored and decoding goes on.
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) ErrorExit(cinfo);
}

// libjpeg calls this as its progress monitor. input_scan_number counts the scans begun, so scan
// 501 aborts the decode.
void LimitScans(j_common_ptr cinfo) {
  if (cinfo->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
    Fail(cinfo, "too many progressive scans");
}

// Must run before jpeg_create_*, so that errors raised during creation already jump back through
// ErrorExit.
void SetUp(j_common_ptr cinfo, JpegError* err) {
  cinfo->err = jpeg_std_error(&err->mgr);
  err->mgr.error_exit = ErrorExit;
  err->mgr.output_message = Silent;
  err->mgr.emit_message = OnMessage;
  std::strcpy(err->message, "unreadable JPEG");
}

// Adobe's CMYK JPEGs store inverted values; libjpeg hands them over as stored.
void CmykToRgba(uint8_t* row, uint32_t width, bool inverted) {
  for (uint32_t x = 0; x < width; ++x, row += 4) {
    // Normal CMYK values are complemented first, so both cases work on light amounts. For an
    // inverted file, C=255 and K=128 give a red of (255*128+127)/255 = 128.
    const int k = inverted ? row[3] : 255 - row[3];
    for (int c = 0; c < 3; ++c) {
      const int v = inverted ? row[c] : 255 - row[c];
      row[c] = static_cast<uint8_t>((v * k + 127) / 255);
    }
    // The fourth byte held K and now becomes opaque alpha, which makes the converted row plain
    // RGBA.
    row[3] = 255;
  }
}

bool Decode(ByteView data, Picture* picture, char* message, size_t messageSize, bool sizeOnly) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  SetUp(reinterpret_cast<j_common_ptr>(&cinfo), &err);
  // setjmp returns nonzero when Fail jumps back; the object is then destroyed and the stored
  // message copied out.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, messageSize, "%s", err.message);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  // The progress manager is hooked up after creation and before the header read, so scans are
  // counted from the start.
  err.progress.progress_monitor = LimitScans;
  cinfo.progress = &err.progress;
  // Decodes straight from the caller's bytes, which must stay alive for the whole call.
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Size-only mode stops after the header, so it applies no size cap and takes no pixel memory.
  if (sizeOnly) {
    picture->width = cinfo.image_width;
    picture->height = cinfo.image_height;
    jpeg_destroy_decompress(&cinfo);
    return true;
  }
  // Checked before Resize, so a header claiming huge dimensions fails without allocating.
  if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
      !PictureSizeAllowed(cinfo.image_width, cinfo.image_height))
    Fail(reinterpret_cast<j_common_ptr>(&cinfo), "the picture is too large");
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  // CMYK files decode as four-byte CMYK into the same four-byte rows and are converted in place
  // below.
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  bool allocated = true;
  try {
    picture->Resize(cinfo.image_width, cinfo.image_height);
  } catch (const std::bad_alloc&) {
    // The flag carries the failure out of the handler, so Fail's jump starts outside the try
    // block.
    allocated = false;
  }
  if (!allocated) Fail(reinterpret_cast<j_common_ptr>(&cinfo), "not enough memory for the picture");
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Each scanline is decoded directly into the picture's own row.
    JSAMPROW row = picture->Row(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, &row, 1);
    // saw_Adobe_marker chooses the inverted reading of the CMYK values.
    if (cmyk) CmykToRgba(row, cinfo.output_width, cinfo.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// Encodes RGBA rows, with the fourth byte ignored as padding, into a buffer that jpeg_mem_dest
// allocates; SaveJpeg frees it.
bool Encode(const Picture& picture, int quality, unsigned char** buffer, unsigned long* size) {
  jpeg_compress_struct cinfo;
  JpegError err;
  SetUp(reinterpret_cast<j_common_ptr>(&cinfo), &err);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, buffer, size);
  cinfo.image_width = picture.width;
  cinfo.image_height = picture.height;
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // const_cast is needed only because libjpeg's row type is non-const; compression just reads
    // the row.
    JSAMPROW row = const_cast<uint8_t*>(picture.Row(cinfo.next_scanline));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

Picture LoadJpeg(ByteView data) {
  Picture picture;
  char message[JMSG_LENGTH_MAX];
  // A failure becomes DamagedData carrying libjpeg's formatted message.
  if (!Decode(data, &picture, message, sizeof message, false)) throw DamagedData(message);
  return picture;
}

std::optional<std::pair<uint32_t, uint32_t>> JpegDecoderSize(ByteView data) {
  Picture picture;
  char message[JMSG_LENGTH_MAX];
  // Any header failure gives no size, and the message is dropped.
  if (!Decode(data, &picture, message, sizeof message, true)) return std::nullopt;
  return std::make_pair(picture.width, picture.height);
}

std::optional<std::string> SaveJpeg(const Picture& picture, int quality) {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = Encode(picture, quality, &buffer, &size);
  std::optional<std::string> out;
  // The encoded bytes are copied out, and the buffer is freed on both paths, also when a failed
  // encode had already allocated it.
  if (ok && buffer) out.emplace(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

}  // namespace zelt::viewers::codecs
