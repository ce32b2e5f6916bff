// Windows and OS/2 bitmaps: core (12-byte) and info headers up to V5, 1/4/8-bit palettes,
// 16/24/32-bit pixels with or without bit fields, bottom-up and top-down rows. Every offset
// comes from the file and is checked through ByteView; a truncated pixel array is an error.
#include <cstring>

#include "viewers/PictureCodecs.h"

namespace zelt::viewers::codecs {

using formats::ByteView;
using formats::DamagedData;

namespace {

// Compression codes of the info header: plain pixels, three colour bit masks, and four bit masks
// with alpha.
constexpr uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;

// One channel described by a bit mask, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  // shift becomes the position of the mask's lowest set bit and max the mask shifted down to it;
  // for 0x7C00 that is shift 10 and max 31.
  explicit Channel(uint32_t m = 0) : mask(m) {
    if (!mask) return;
    while (!((mask >> shift) & 1)) ++shift;
    max = mask >> shift;
  }
  uint8_t Take(uint32_t pixel, uint8_t absent) const {
    if (!mask) return absent;
    // Scales the field to 0..255 with rounding: the 5-bit value 16 gives (16*255+15)/31 = 132, and
    // 31 gives 255.
    return static_cast<uint8_t>((uint64_t{(pixel & mask) >> shift} * 255 + max / 2) / max);
  }
};

struct BmpLayout {
  uint32_t width = 0, height = 0;
  bool topDown = false;
  int bits = 0;
  uint32_t compression = kBiRgb;
  Channel r, g, b, a;
  std::vector<uint32_t> palette;  // 0x00RRGGBB
};

BmpLayout ReadLayout(ByteView data) {
  BmpLayout layout;
  const uint32_t headerSize = data.U32(14);
  size_t paletteAt = 14 + size_t{headerSize};
  int paletteEntryBytes = 4;
  uint32_t paletteCount = 0;
  // Palette entries here are three-byte triples, and paletteCount stays 0, which the switch below
  // turns into a full palette.
  if (headerSize == 12) {  // OS/2 1.x and Windows core header: 16-bit unsigned fields
    layout.width = data.U16(18);
    layout.height = data.U16(20);
    layout.bits = data.U16(24);
    paletteEntryBytes = 3;
  } else if (headerSize >= 40 && headerSize <= 1024) {
    const int32_t w = static_cast<int32_t>(data.U32(18));
    const int32_t h = static_cast<int32_t>(data.U32(22));
    // INT32_MIN is refused because negating it in the height below would overflow.
    if (w <= 0 || h == 0 || h == INT32_MIN) throw DamagedData("bad bitmap size");
    layout.width = static_cast<uint32_t>(w);
    layout.topDown = h < 0;
    layout.height = static_cast<uint32_t>(h < 0 ? -h : h);
    layout.bits = data.U16(28);
    layout.compression = data.U32(30);
    // A count of 0 means a full palette; the switch below resolves it.
    paletteCount = data.U32(46);
    if (layout.compression == kBiBitfields || layout.compression == kBiAlphaBitfields) {
      // The masks follow a 40-byte header, or sit inside the V2..V5 headers at the same place.
      const bool alpha = layout.compression == kBiAlphaBitfields || headerSize >= 56;
      layout.r = Channel(data.U32(54));
      layout.g = Channel(data.U32(58));
      layout.b = Channel(data.U32(62));
      if (alpha) layout.a = Channel(data.U32(66));
      // With a 40-byte header the masks follow it, so the palette starts 12 or 16 bytes further
      // on; larger headers already contain them.
      if (headerSize == 40) paletteAt += layout.compression == kBiAlphaBitfields ? 16 : 12;
    } else if (layout.compression != kBiRgb) {
      throw DamagedData("compressed bitmaps are not supported");
    }
  } else {
    throw DamagedData("unknown bitmap header");
  }
  CheckPictureSize(layout.width, layout.height);
  switch (layout.bits) {
    case 1: case 4: case 8: {
      const uint32_t full = 1u << layout.bits;
      // For 8 bits, a stored count of 0 or 300 reads all 256 entries.
      if (paletteCount == 0 || paletteCount > full) paletteCount = full;
      for (uint32_t i = 0; i < paletteCount; ++i) {
        const size_t at = paletteAt + size_t{i} * paletteEntryBytes;
        // Entries are stored blue, green, red and are packed here as 0x00RRGGBB.
        layout.palette.push_back(uint32_t{data.U8(at + 2)} << 16 | uint32_t{data.U8(at + 1)} << 8 |
                                 data.U8(at));
      }
      break;
    }
    case 16:
      // Without masks, 16-bit pixels are 5-5-5 with the top bit unused, and 32-bit pixels below
      // get no alpha channel.
      if (layout.compression == kBiRgb) layout.r = Channel(0x7C00), layout.g = Channel(0x03E0),
                                        layout.b = Channel(0x001F);
      break;
    case 24: break;
    case 32:
      if (layout.compression == kBiRgb)
        layout.r = Channel(0xFF0000), layout.g = Channel(0xFF00), layout.b = Channel(0xFF);
      break;
    default: throw DamagedData("unsupported bits per pixel");
  }
  // Bit-field pixels need all three colour masks; a zero mask would leave that channel always 0.
  if ((layout.bits == 16 || layout.bits == 32) && !(layout.r.mask && layout.g.mask && layout.b.mask))
    throw DamagedData("bad bit fields");
  return layout;
}

void DecodeRow(const BmpLayout& layout, ByteView row, uint8_t* out, bool* transparent) {
  for (uint32_t x = 0; x < layout.width; ++x, out += 4) {
    uint32_t rgb = 0;
    uint8_t alpha = 255;
    switch (layout.bits) {
      case 1: case 4: case 8: {
        // Indices are packed from the high bit down: for 4 bits at x = 3, bit 12 lies in byte 1
        // and the shift is 8 - 4 - 4 = 0, the low nibble.
        const uint64_t bit = uint64_t{x} * layout.bits;
        const uint8_t byte = row.U8(bit / 8);
        const uint32_t index = (byte >> (8 - layout.bits - bit % 8)) & ((1u << layout.bits) - 1);
        // An index past the palette reads as black.
        rgb = index < layout.palette.size() ? layout.palette[index] : 0;
        break;
      }
      case 24:
        rgb = uint32_t{row.U8(x * 3 + 2)} << 16 | uint32_t{row.U8(x * 3 + 1)} << 8 | row.U8(x * 3);
        break;
      // Only 16 and 32 bits reach here; the word is split by the channel masks, and without an
      // alpha mask alpha stays 255.
      default: {
        const uint32_t pixel = layout.bits == 16 ? row.U16(size_t{x} * 2) : row.U32(size_t{x} * 4);
        rgb = uint32_t{layout.r.Take(pixel, 0)} << 16 | uint32_t{layout.g.Take(pixel, 0)} << 8 |
              layout.b.Take(pixel, 0);
        alpha = layout.a.Take(pixel, 255);
      }
    }
    out[0] = static_cast<uint8_t>(rgb >> 16);
    out[1] = static_cast<uint8_t>(rgb >> 8);
    out[2] = static_cast<uint8_t>(rgb);
    out[3] = alpha;
    // One pixel with alpha below 255 marks the whole picture transparent.
    if (alpha != 255) *transparent = true;
  }
}

void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

}  // namespace

Picture LoadBmp(ByteView data) {
  const BmpLayout layout = ReadLayout(data);
  // Rows are padded to whole 4-byte words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
  const uint64_t stride = (uint64_t{layout.width} * layout.bits + 31) / 32 * 4;
  // The pixel array starts at the offset stored at byte 10 and must hold every padded row.
  const ByteView pixels = data.Sub(data.U32(10), stride * layout.height);
  Picture picture;
  picture.Resize(layout.width, layout.height);
  for (uint32_t y = 0; y < layout.height; ++y) {
    // Bottom-up files store the lowest row first, so picture row 0 comes from the last file row.
    const uint32_t fileRow = layout.topDown ? y : layout.height - 1 - y;
    DecodeRow(layout, pixels.Sub(stride * fileRow, stride), picture.Row(y), &picture.transparent);
  }
  return picture;
}

// Opaque pictures as 24-bit rows; transparent ones as 32-bit rows with an alpha mask in a
// V4 header, which keeps their transparency.
std::optional<std::string> SaveBmp(const Picture& picture) {
  const bool alpha = picture.transparent;
  // 108 is the V4 header size, which has room for the masks and the colour-space tag.
  const uint32_t headerSize = alpha ? 108 : 40;
  const uint32_t bits = alpha ? 32 : 24;
  const uint64_t stride = (uint64_t{picture.width} * bits + 31) / 32 * 4;
  const uint64_t offset = 14 + headerSize;
  const uint64_t total = offset + stride * picture.height;
  // The file-size field at byte 2 is 32 bits wide, so larger files are refused.
  if (total > UINT32_MAX) return std::nullopt;
  // The zero fill leaves row padding and every header field not written below at zero.
  std::string out(static_cast<size_t>(total), '\0');
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(total));
  Put32(out, 10, static_cast<uint32_t>(offset));
  Put32(out, 14, headerSize);
  Put32(out, 18, picture.width);
  // A positive height declares bottom-up rows, matching where the loop below places them.
  Put32(out, 22, picture.height);
  Put16(out, 26, 1);
  Put16(out, 28, static_cast<uint16_t>(bits));
  // Transparent pictures use bit fields so the masks at 54 to 66, alpha included, describe the
  // 32-bit pixels.
  Put32(out, 30, alpha ? kBiBitfields : kBiRgb);
  Put32(out, 34, static_cast<uint32_t>(stride * picture.height));
  Put32(out, 38, 2835);  // 72 dots per inch
  Put32(out, 42, 2835);
  if (alpha) {
    Put32(out, 54, 0x00FF0000);
    Put32(out, 58, 0x0000FF00);
    Put32(out, 62, 0x000000FF);
    Put32(out, 66, 0xFF000000);
    Put32(out, 70, 0x73524742);  // 'sRGB'
  }
  for (uint32_t y = 0; y < picture.height; ++y) {
    const uint8_t* in = picture.Row(y);
    // Picture row y goes to file row height - 1 - y, as the header declared bottom-up order.
    char* row = &out[static_cast<size_t>(offset + stride * (picture.height - 1 - y))];
    // Picture pixels are RGBA; the file stores blue, green, red, then alpha.
    for (uint32_t x = 0; x < picture.width; ++x, in += 4) {
      *row++ = static_cast<char>(in[2]);
      *row++ = static_cast<char>(in[1]);
      *row++ = static_cast<char>(in[0]);
      if (alpha) *row++ = static_cast<char>(in[3]);
    }
  }
  return out;
}

void CheckPictureSize(uint64_t width, uint64_t height) {
  // Zero width or height is refused here; the upper limit is left to PictureSizeAllowed.
  if (width == 0 || height == 0) throw DamagedData("the picture is empty");
  if (!PictureSizeAllowed(width, height)) throw DamagedData("the picture is too large");
}

}  // namespace zelt::viewers::codecs
