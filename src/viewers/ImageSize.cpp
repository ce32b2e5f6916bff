/*
 * Finds a picture file's width and height from its first bytes where the format's header holds
 * them, and otherwise hands the file to a loader. ReadImageSize reads the head of the file: up to
 * 16 MiB for ".jpg" and 128 bytes for other kinds. It passes the head to ReadHeaderSize, which
 * picks one parser by the lowercased extension. Each parser returns an empty size on a wrong
 * signature or a short head, or sets needsLoader when the header cannot answer. DecoderPictureSize
 * is such a loader: it tries the metafile headers at 96 dpi, then the JPEG decoder's header read,
 * then a full load.
 */
#include "viewers/ImageSize.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/File.h"
#include "viewers/Picture.h"
#include "viewers/PictureCodecs.h"

namespace zelt::viewers {

using formats::ByteView;

namespace {

// The JPEG walk reads at most this much of a file; a frame header lies near the start.
constexpr int64_t kMaxJpegWalkBytes = 16 << 20;

// JPEG and PNG store their fields most significant byte first: bytes 0x01 0x02 at `at` give
// 0x0102, and Be32 joins two such halves.
uint16_t Be16(ByteView v, size_t at) { return static_cast<uint16_t>(v.U8(at) << 8 | v.U8(at + 1)); }
uint32_t Be32(ByteView v, size_t at) { return uint32_t{Be16(v, at)} << 16 | Be16(v, at + 2); }

HeaderSize IconSize(ByteView head) {
  if (!head.Has(0, 22)) return {};
  // A stored side of 0 stands for 256, so bytes 0x20 and 0x00 at 6 and 7 give 32 x 256; only the
  // first directory entry is read, and no signature is checked.
  const auto side = [&](size_t at) { return head.U8(at) ? uint32_t{head.U8(at)} : 256u; };
  return {{side(6), side(7)}};
}

// Core headers (12 bytes) hold 16-bit sizes; a negative height marks a top-down bitmap.
HeaderSize BitmapSize(ByteView head) {
  if (!head.Has(0, 26) || head.U8(0) != 'B' || head.U8(1) != 'M') return {};
  // A header size of 12 at offset 14 marks the core header, whose 16-bit width and height lie at
  // 18 and 20.
  if (head.U32(14) == 12) return {{head.U16(18), head.U16(20)}};
  if (!head.Has(0, 26)) return {};
  const int32_t h = static_cast<int32_t>(head.U32(22));
  // The height is negated in unsigned arithmetic so that even the most negative value does not
  // overflow: -600 gives 600.
  const uint32_t height = h < 0 ? 0u - static_cast<uint32_t>(h) : static_cast<uint32_t>(h);
  return {{head.U32(18), height}};
}

// Walks the markers up to a C0/C1 frame header. The walk ends at a segment length below 2,
// at the start of scan, at the end of image and at the end of the data; the decoder then
// gives the size (progressive files, crafted or cut files).
HeaderSize JpegWalkSize(ByteView data) {
  // `ask` means "load the picture": 0 x 0 with needsLoader set. A file that does not start with
  // 0xFF 0xD8 instead gets an empty result with no loader.
  const HeaderSize ask{{}, true};
  if (!data.Has(0, 2) || data.U8(0) != 0xFF || data.U8(1) != 0xD8) return {};
  size_t at = 2;
  while (at < data.size()) {
    if (data.U8(at) != 0xFF) {
      ++at;  // stray byte between segments
      continue;
    }
    while (at < data.size() && data.U8(at) == 0xFF) ++at;
    if (at >= data.size()) return ask;
    const uint8_t marker = data.U8(at++);
    // TEM and RST0–RST7 stand alone with no length field, so the walk goes straight on to the next
    // byte.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xDA || marker == 0xD9) return ask;
    if (!data.Has(at, 2)) return ask;
    // The length counts its own two bytes, so adding it to `at`, which points at the length, lands
    // on the next segment.
    const uint16_t length = Be16(data, at);
    if (length < 2) return ask;
    // Only these two frame kinds are read here. Any other frame marker is skipped like a plain
    // segment, and the walk later stops at the scan, leaving the size to the loader.
    if (marker == 0xC0 || marker == 0xC1) {
      if (!data.Has(at + 3, 4)) return ask;
      // After the length come the precision byte, then the height at at+3 and the width at at+5,
      // so the pair is swapped into width, height.
      return {{Be16(data, at + 5), Be16(data, at + 3)}};
    }
    at += length;
  }
  return ask;
}

HeaderSize GifSize(ByteView head) {
  // Only the three-byte signature is compared; the 16-bit width and height follow the six-byte
  // signature and version.
  if (!head.Has(0, 13) || std::memcmp(head.data(), "GIF", 3) != 0) return {};
  return {{head.U16(6), head.U16(8)}};
}

HeaderSize PngSize(ByteView head) {
  static const uint8_t kStart[16] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,
                                     0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52};
  // The first 16 bytes must equal kStart exactly; width and height then follow as big-endian
  // 32-bit values at 16 and 20.
  if (!head.Has(0, 24) || std::memcmp(head.data(), kStart, 16) != 0) return {};
  return {{Be32(head, 16), Be32(head, 20)}};
}

// The header holds the window Xmin, Ymin, Xmax, Ymax (inclusive).
HeaderSize PcxSize(ByteView head) {
  if (!head.Has(0, 128) || head.U8(0) != 10 || head.U8(1) >= 6 || head.U8(2) != 1) return {};
  const uint16_t xMin = head.U16(4), yMin = head.U16(6), xMax = head.U16(8), yMax = head.U16(10);
  if (xMax < xMin || yMax < yMin) return {};
  // The bounds are inclusive, so Xmin 0 and Xmax 639 give 640. Widening to 32 bits lets the span
  // 0..65535 give 65536 without wrapping.
  return {{uint32_t{xMax} - xMin + 1, uint32_t{yMax} - yMin + 1}};
}

}  // namespace

HeaderSize ReadHeaderSize(const std::string& extension, ByteView head) {
  std::string ext = extension;
  // The extension is lowercased so that ".JPG" and ".jpg" choose the same parser.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".cur" || ext == ".ico") return IconSize(head);
  if (ext == ".bmp") return BitmapSize(head);
  if (ext == ".jpg") return JpegWalkSize(head);
  if (ext == ".gif") return GifSize(head);
  if (ext == ".png") return PngSize(head);
  if (ext == ".pcx") return PcxSize(head);
  // ".jpeg" always goes to the loader, unlike ".jpg", which is walked first.
  if (ext == ".jpeg" || ext == ".emf" || ext == ".wmf") return {{}, true};
  // An unknown extension gives 0 x 0 with no loader.
  return {};
}

PictureSize ReadImageSize(const std::string& path, const PictureSizeLoader& loader) {
  const std::string ext = LowerExtension(path);
  if (ext.empty() || IsDirectory(path)) return {};
  // Only ".jpg" gets the long read, because its frame header may follow large segments; 128 bytes
  // cover the PCX header, the largest fixed one here.
  const int64_t want = ext == ".jpg" ? kMaxJpegWalkBytes : 128;
  std::string head;
  {
    ReadOnlyFile file;
    if (!file.Open(path)) return {};
    // The buffer is sized to the smaller of the cap and the file size, with a negative size taken
    // as 0. It is then cut to the count ReadAt returns, so the parsers see only bytes that were
    // read.
    head.resize(static_cast<size_t>(std::min<int64_t>(want, std::max<int64_t>(file.Size(), 0))));
    head.resize(file.ReadAt(0, head.data(), head.size()));
  }
  const HeaderSize header = ReadHeaderSize(ext, ByteView(head));
  if (!header.needsLoader) return header.size;
  // Without a loader, a size that needs one stays 0 x 0.
  if (!loader) return {};
  return loader(path).value_or(PictureSize{});
}

std::optional<PictureSize> MetafileHeaderSize(ByteView head, int dpi) {
  if (dpi <= 0) return std::nullopt;
  // Rounds half away from zero, as MulDiv does; spans are never negative here.
  const auto scale = [dpi](int64_t span, int64_t per) {
    // Rounds to nearest. A frame 21000 hundredths of a millimetre wide at 96 dpi gives (21000*96 +
    // 1270) / 2540 = 794.
    return static_cast<uint32_t>((span * dpi + per / 2) / per);
  };
  if (head.Has(0, 44) && head.U32(0) == 1 && head.U32(40) == 0x464D4520) {  // EMR_HEADER, " EMF"
    // The frame bounds at 24, 28, 32 and 36 are read as signed 32-bit values and widened to 64
    // bits before subtracting, so right minus left cannot overflow.
    const int64_t w = int64_t{static_cast<int32_t>(head.U32(32))} - static_cast<int32_t>(head.U32(24));
    const int64_t h = int64_t{static_cast<int32_t>(head.U32(36))} - static_cast<int32_t>(head.U32(28));
    if (w < 0 || h < 0) return std::nullopt;
    return PictureSize{scale(w, 2540), scale(h, 2540)};
  }
  if (head.Has(0, 22) && head.U32(0) == 0x9AC6CDD7) {  // placeable metafile header
    // Signed 16-bit left, top, right and bottom lie at 6 to 12, and units per inch at 14. For
    // example, 0..1440 at 1440 units per inch and 96 dpi gives (138240+720)/1440 = 96.
    const int64_t w = int64_t{static_cast<int16_t>(head.U16(10))} - static_cast<int16_t>(head.U16(6));
    const int64_t h = int64_t{static_cast<int16_t>(head.U16(12))} - static_cast<int16_t>(head.U16(8));
    const uint16_t inch = head.U16(14);
    if (w < 0 || h < 0 || inch == 0) return std::nullopt;
    return PictureSize{scale(w, inch), scale(h, inch)};
  }
  return std::nullopt;
}

std::optional<PictureSize> DecoderPictureSize(const std::string& path) {
  // Reads the whole file, up to 1 GiB.
  const auto bytes = ReadFileBytes(path, int64_t{1} << 30);
  if (!bytes) return std::nullopt;
  const ByteView data(*bytes);
  // Metafile headers are tried first, because neither the JPEG path nor LoadPicture below knows
  // metafiles.
  if (const auto metafile = MetafileHeaderSize(data, 96)) return metafile;
  if (SniffPictureKind(data) == PictureKind::kJpeg) {
    // Only the decoder's header read runs, with no pixel memory, so even progressive files are
    // sized cheaply.
    const auto size = codecs::JpegDecoderSize(data);
    if (!size) return std::nullopt;
    return PictureSize{size->first, size->second};
  }
  // Other kinds are fully decoded just to learn the size; a failed or empty load gives nullopt.
  const LoadResult loaded = LoadPicture(data);
  if (!loaded.picture) return std::nullopt;
  return PictureSize{loaded.picture->width, loaded.picture->height};
}

}  // namespace zelt::viewers
