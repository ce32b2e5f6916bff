// Picture loading and saving in the four kinds, the hostile-file caps, the image size reader
// and the fade and drag arithmetic.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <zlib.h>

#include "base/File.h"
#include "base/FileOps.h"
#include "viewers/ImageSize.h"
#include "viewers/Picture.h"
#include "viewers/PictureMotion.h"

namespace zelt::viewers {
namespace {

using formats::ByteView;

// Fixtures are found from ZELT_SOURCE_DIR, so the tests read the images in the source tree
// whatever the working directory is.
const std::string kImages = std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/images/";

// A picture with `colors` distinct colours (or smooth gradients when 0) and, when asked, a
// transparent left column.
Picture Sample(uint32_t w, uint32_t h, int colors, bool clearColumn = false) {
  Picture p;
  p.Resize(w, h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      uint8_t* px = p.Row(y) + x * 4;
      // With colors set, pixels cycle through that many indices in row-major order, so n stays
      // below colors. For example, at x = 3, y = 2 in a 61-wide picture with colors = 2, n = (3 +
      // 122) % 2 = 1. With colors = 0, x * 7 + y * 13 gives many distinct values.
      const uint32_t n = colors ? (x + y * w) % static_cast<uint32_t>(colors) : x * 7 + y * 13;
      px[0] = static_cast<uint8_t>(n * 37);
      // Channel 1 equals n whenever colors is at most 256, so every index becomes a different
      // colour and a GIF of that picture needs no quantising.
      px[1] = static_cast<uint8_t>(colors ? n : y * 11);
      px[2] = static_cast<uint8_t>(colors ? n >> 8 : x * 5 + y);
      // The comma operator both clears the alpha of each column-0 pixel and raises the picture's
      // transparent flag; all other alpha bytes stay as Resize left them.
      if (clearColumn && x == 0) px[3] = 0, p.transparent = true;
    }
  return p;
}

// Round-trips a picture: encodes it in the given kind, then loads it from the bytes alone, so the
// loader must recognise the kind by itself. Failures are recorded as non-fatal expectations and
// yield an empty Picture, so the caller's size assertions stop the case.
Picture Reload(const Picture& p, PictureKind kind, SaveOptions options = {}) {
  const auto bytes = EncodePicture(p, kind, options);
  EXPECT_TRUE(bytes);
  if (!bytes) return {};
  const LoadResult loaded = LoadPicture(ByteView(*bytes));
  EXPECT_TRUE(loaded.picture) << loaded.error;
  return loaded.picture.value_or(Picture{});
}

TEST(PictureCodecs, LosslessKindsKeepEveryPixel) {
  // The GIF case with a clear column uses 255 colours, so the colours and the transparent pixels
  // together stay within a 256-entry table.
  const struct {
    PictureKind kind;
    int colors;
    bool clear;
  } cases[] = {{PictureKind::kBmp, 0, false}, {PictureKind::kBmp, 0, true},
               {PictureKind::kPng, 0, false}, {PictureKind::kPng, 0, true},
               {PictureKind::kGif, 256, false}, {PictureKind::kGif, 255, true},
               {PictureKind::kGif, 2, false}};
  for (const auto& c : cases) {
    // The trace tag is the kind's enum value times 1000 plus the colour count; for example, kind
    // value 1 with 256 colours reads 1256.
    SCOPED_TRACE(static_cast<int>(c.kind) * 1000 + c.colors);
    const Picture in = Sample(61, 37, c.colors, c.clear);
    const Picture out = Reload(in, c.kind);
    ASSERT_EQ(out.width, in.width);
    ASSERT_EQ(out.height, in.height);
    EXPECT_EQ(out.transparent, c.clear);
    for (size_t i = 0; i < in.rgba.size(); ++i) {
      // i - i % 4 + 3 is the alpha byte of the pixel that holds byte i; for i = 9 it is 11. Only
      // the colour bytes of clear pixels are skipped, and their alpha bytes are still compared.
      if (c.clear && in.rgba[i - i % 4 + 3] == 0 && i % 4 != 3) continue;  // colour under alpha 0
      ASSERT_EQ(out.rgba[i], in.rgba[i]) << "byte " << i;
    }
  }
}

TEST(PictureCodecs, TransparencyOffSavesOpaque) {
  const Picture in = Sample(16, 8, 0, true);
  SaveOptions off;
  // With transparency off the output must be opaque even though the input has clear pixels. Pixel
  // 0 lies in the clear column, so its alpha byte, rgba[3], must come back as 255.
  off.transparency = false;
  for (PictureKind kind : {PictureKind::kPng, PictureKind::kGif}) {
    const Picture out = Reload(in, kind, off);
    EXPECT_FALSE(out.transparent);
    EXPECT_EQ(out.rgba[3], 255);
  }
}

TEST(PictureCodecs, GifAbove256ColoursIsQuantised) {
  const Picture in = Sample(64, 64, 0);  // a few thousand colours
  const Picture out = Reload(in, PictureKind::kGif);
  ASSERT_EQ(out.width, 64u);
  long long error = 0;
  // The mean absolute difference per byte, alpha included, must stay under 12; the integer
  // division rounds the mean down.
  for (size_t i = 0; i < in.rgba.size(); ++i) error += std::abs(in.rgba[i] - out.rgba[i]);
  EXPECT_LT(error / static_cast<long long>(in.rgba.size()), 12);  // close, not exact
}

TEST(PictureCodecs, JpegKeepsSizeAndRoughColours) {
  Picture in;
  in.Resize(40, 30);
  for (uint32_t y = 0; y < 30; ++y)
    for (uint32_t x = 0; x < 40; ++x)
      in.Row(y)[x * 4] = static_cast<uint8_t>(x * 6), in.Row(y)[x * 4 + 1] = static_cast<uint8_t>(y * 8);
  SaveOptions best;
  // Channel 0 runs from 0 to 234 across the width and channel 1 from 0 to 232 down the height;
  // quality 100 keeps the lossy error under a mean of 8 per byte.
  best.jpegQuality = 100;
  const Picture out = Reload(in, PictureKind::kJpeg, best);
  ASSERT_EQ(out.width, 40u);
  ASSERT_EQ(out.height, 30u);
  long long error = 0;
  for (size_t i = 0; i < in.rgba.size(); ++i) error += std::abs(in.rgba[i] - out.rgba[i]);
  EXPECT_LT(error / static_cast<long long>(in.rgba.size()), 8);
}

TEST(PictureCodecs, FixturesOfEveryKindLoad) {
  const struct {
    const char* name;
    uint32_t w, h;
    bool transparent;
  } cases[] = {{"prog.jpg", 37, 23, false},     {"plain.jpg", 37, 23, false},
               {"cmyk.jpg", 21, 13, false},     {"os2.bmp", 37, 23, false},
               {"deep16.png", 29, 17, false},   {"interlaced.png", 29, 17, false},
               {"palette_trns.png", 30, 20, true}, {"interlaced.gif", 31, 19, false}};
  for (const auto& c : cases) {
    const LoadResult r = LoadPictureFile(kImages + c.name);
    // The loader's error text is printed on failure, so a refused fixture shows its reason.
    ASSERT_TRUE(r.picture) << c.name << ": " << r.error;
    EXPECT_EQ(r.picture->width, c.w) << c.name;
    EXPECT_EQ(r.picture->height, c.h) << c.name;
    EXPECT_EQ(r.picture->transparent, c.transparent) << c.name;
  }
}

// Every fixture cut at every 7th byte is a load error, never a crash or a half picture.
TEST(PictureCodecs, CutFilesAreLoadErrors) {
  // Both fixture files and freshly encoded files of all four kinds are cut, so each decoder meets
  // truncation in outside files and in its own output.
  std::vector<std::string> files;
  for (const char* name : {"prog.jpg", "plain.jpg", "os2.bmp", "interlaced.png", "palette_trns.png"})
    files.push_back(*ReadFileBytes(kImages + name));
  for (PictureKind kind : {PictureKind::kBmp, PictureKind::kPng, PictureKind::kGif, PictureKind::kJpeg})
    files.push_back(*EncodePicture(Sample(23, 11, 40, true), kind, {}));
  for (const std::string& file : files) {
    // A GIF whose last byte (the trailer) is cut still holds its whole picture.
    const size_t whole = file.compare(0, 3, "GIF") == 0 ? file.size() - 1 : file.size();
    // Cuts start at 0 and step by 7, so an empty input and many cut points inside chunks are
    // tried; a GIF stops one byte short because that cut still loads.
    for (size_t cut = 0; cut < whole; cut += 7) {
      const LoadResult r = LoadPicture(ByteView(reinterpret_cast<const uint8_t*>(file.data()), cut));
      EXPECT_FALSE(r.picture) << "kind " << file.substr(0, 3) << " cut at " << cut;
      // A refusal must also come with a non-empty reason.
      EXPECT_FALSE(r.error.empty());
    }
  }
}

// A progressive JPEG whose last scan is repeated: a hundred repeats still load, six hundred
// scans are refused instead of being decoded one by one.
TEST(PictureCaps, ProgressiveScansAreLimited) {
  const std::string jpeg = *ReadFileBytes(kImages + "prog.jpg");
  const size_t lastScan = jpeg.rfind("\xFF\xDA");
  ASSERT_NE(lastScan, std::string::npos);
  // The repeated scan runs from the last occurrence of the two-byte marker up to, but not
  // including, the final two bytes. Those two bytes are appended again after the repeats.
  const std::string scan = jpeg.substr(lastScan, jpeg.size() - 2 - lastScan);
  // The cap therefore lies above the fixture's own scans plus 100 and at or below its scans plus
  // 600; the refusal must give exactly this message.
  for (const auto& [repeats, loads] : {std::pair{100, true}, std::pair{600, false}}) {
    std::string file = jpeg.substr(0, jpeg.size() - 2);
    for (int i = 0; i < repeats; ++i) file += scan;
    file += "\xFF\xD9";
    const LoadResult r = LoadPicture(ByteView(file));
    EXPECT_EQ(r.picture.has_value(), loads) << repeats << ": " << r.error;
    if (!loads) {
      EXPECT_EQ(r.error, "too many progressive scans");
    }
  }
}

// --- hand-made bitmaps ---

void Put(std::string& s, size_t at, uint32_t v, int bytes) {
  // Writes the low `bytes` bytes of v, least significant first, at offset `at`. The string grows
  // with zero bytes when the field reaches past its end, so headers can be filled in any order.
  if (s.size() < at + bytes) s.resize(at + bytes, '\0');
  for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// A bitmap with an info header of `headerSize` bytes and the given fields, pixel data at `offset`.
std::string Bitmap(uint32_t headerSize, int32_t w, int32_t h, int bits, uint32_t compression,
                   uint32_t offset) {
  // The result is always 54 bytes: a 14-byte file header and a 40-byte info header with offset,
  // header size, width, height, one plane, bit count and compression. Masks or pixels are appended
  // by the caller.
  std::string s = "BM";
  Put(s, 10, offset, 4);
  Put(s, 14, headerSize, 4);
  Put(s, 18, static_cast<uint32_t>(w), 4);
  Put(s, 22, static_cast<uint32_t>(h), 4);
  Put(s, 26, 1, 2);
  Put(s, 28, static_cast<uint32_t>(bits), 2);
  Put(s, 30, compression, 4);
  s.resize(54, '\0');
  return s;
}

TEST(BmpReader, LayoutsDecodeToTheSamePixels) {
  // 2 x 2: top row red, blue; bottom row green, white.
  std::string bottomUp24 = Bitmap(40, 2, 2, 24, 0, 54);
  // Each row holds two 3-byte pixels padded to 8 bytes, because bitmap rows are padded to a
  // multiple of 4; rows are stored bottom row first.
  const char rows24[] = "\x00\xFF\x00\xFF\xFF\xFF\x00\x00" "\x00\x00\xFF\xFF\x00\x00\x00\x00";
  bottomUp24.append(rows24, 16);
  std::string topDown24 = Bitmap(40, 2, -2, 24, 0, 54);
  // A negative height means the rows run top-down, so the same two rows are swapped to describe
  // the same picture.
  topDown24.append(rows24 + 8, 8).append(rows24, 8);
  // With compression 3 at 16 bits, three 4-byte colour masks follow the 40-byte header, so pixels
  // start at 66 = 54 + 12. The masks are the 5-6-5 red, green and blue fields.
  std::string bits565 = Bitmap(40, 2, 2, 16, 3, 66);
  Put(bits565, 54, 0xF800, 4), Put(bits565, 58, 0x07E0, 4), Put(bits565, 62, 0x001F, 4);
  // Each 2-pixel row is 4 bytes, already a multiple of 4, so no padding follows it.
  Put(bits565, 66, 0x07E0, 2), Put(bits565, 68, 0xFFFF, 2), Put(bits565, 70, 0xF800, 2), Put(bits565, 72, 0x001F, 2);
  std::string core = "BM";  // 1-bit core bitmap with a 3-byte palette, 16-bit sizes
  // The core header is 12 bytes, with 16-bit width, height, planes and bit count at offsets 18 to
  // 24. The palette follows at 26 with 3 bytes per entry, so the pixels start at 26 + 6.
  Put(core, 10, 26 + 6, 4), Put(core, 14, 12, 4), Put(core, 18, 2, 2), Put(core, 20, 2, 2);
  Put(core, 22, 1, 2), Put(core, 24, 1, 2);
  core.append("\x00\x00\xFF" "\xFF\x00\x00", 6);  // 0 red, 1 blue
  // Each 1-bit row takes one byte, padded to four.
  core.append("\x00\x00\x00\x00" "\x40\x00\x00\x00", 8);  // bottom: 0 0 ; top: 0 1
  // The expected output is RGBA with the top row first and alpha 255, whatever the file's row
  // order or pixel layout.
  const uint8_t want24[] = {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255};
  for (const std::string* file : {&bottomUp24, &topDown24, &bits565}) {
    const LoadResult r = LoadPicture(ByteView(*file));
    ASSERT_TRUE(r.picture) << r.error;
    EXPECT_EQ(0, std::memcmp(r.picture->rgba.data(), want24, 16));
  }
  const LoadResult r = LoadPicture(ByteView(core));
  ASSERT_TRUE(r.picture) << r.error;
  const uint8_t wantCore[] = {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  EXPECT_EQ(0, std::memcmp(r.picture->rgba.data(), wantCore, 16));
}

TEST(BmpReader, HostileHeadersAreRefused) {
  // Each header breaks one limit: total pixels, width over 30000, a height whose negation
  // overflows int32, a refused compression kind, an unsupported bit count, a pixel offset past the
  // end, and bit fields whose masks are all zero.
  std::string huge = Bitmap(40, 20000, 20000, 24, 0, 54);  // 400 megapixels
  std::string wide = Bitmap(40, 30001, 1, 24, 0, 54);
  std::string minHeight = Bitmap(40, 1, INT32_MIN, 24, 0, 54);
  std::string rle = Bitmap(40, 1, 1, 8, 1, 54);
  std::string oddBits = Bitmap(40, 1, 1, 7, 0, 54);
  std::string offsetOut = Bitmap(40, 1, 1, 24, 0, 0xFFFFFFF0u);
  std::string zeroMask = Bitmap(40, 1, 1, 32, 3, 66);
  for (std::string* s : {&huge, &wide, &minHeight, &rle, &oddBits, &offsetOut, &zeroMask}) {
    // Padding each file to at least 80 bytes means it is refused because of its header, not
    // because it is short.
    s->resize(std::max<size_t>(s->size(), 80), '\0');
    const LoadResult r = LoadPicture(ByteView(*s));
    EXPECT_FALSE(r.picture);
    EXPECT_FALSE(r.error.empty());
  }
}

// Big-endian 32-bit value into a byte string.
void PutBe(std::string& s, size_t at, uint32_t v) {
  // Unlike Put, this never grows s, so at + 4 must already lie within the string.
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

TEST(PictureCaps, HugeHeadersFailBeforeAllocating) {
  // Real files whose headers were changed to claim far too many pixels.
  std::string png = *ReadFileBytes(kImages + "interlaced.png");
  // Offset 16 is the width inside the PNG IHDR chunk. The CRC over its type and 13 data bytes, 17
  // bytes from offset 12, is recomputed so the file fails on size and not on a checksum.
  PutBe(png, 16, 100000);
  PutBe(png, 29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data()) + 12, 17)));
  std::string jpeg = *ReadFileBytes(kImages + "plain.jpg");
  const size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  // Bytes sof + 5 to sof + 8 hold the frame's height and width, two bytes each, most significant
  // first.
  jpeg[sof + 5] = jpeg[sof + 7] = '\xFD';  // 65,000 x 65,000
  jpeg[sof + 6] = jpeg[sof + 8] = '\xE8';
  std::string gif = *ReadFileBytes(kImages + "interlaced.gif");
  // Bytes 6 to 9 are the GIF logical screen width and height, least significant byte first.
  gif[6] = gif[7] = gif[8] = gif[9] = '\xFF';  // a 65,535 x 65,535 screen
  // libpng's own limit (set to the same caps) reports the header as invalid.
  const std::pair<const std::string*, const char*> cases[] = {
      {&png, "IHDR"}, {&jpeg, "large"}, {&gif, "large"}};
  // Each reason is matched as a substring, so the error message may carry more detail around it.
  for (const auto& [file, reason] : cases) {
    const LoadResult r = LoadPicture(ByteView(*file));
    EXPECT_FALSE(r.picture);
    EXPECT_NE(r.error.find(reason), std::string::npos) << r.error;
  }
  // Found by fuzzing: a text chunk claiming 805 MB in a 154-byte file is refused at once
  // instead of being allocated and cleared.
  const LoadResult chunk = LoadPictureFile(kImages + "fuzzed/png_huge_chunk.png");
  EXPECT_FALSE(chunk.picture);
  // An oversized chunk is reported with the same message as a file cut short.
  EXPECT_EQ(chunk.error, "truncated PNG");
  // A frame without colours far from a screen of no size is refused before the screen is made.
  EXPECT_EQ(LoadPictureFile(kImages + "fuzzed/gif_wide_frame.gif").error, "GIF without a colour table");
  // The pixel cap lies between 30000 * 3333 = 99,990,000 and 30000 * 3334 = 100,020,000, and width
  // alone is capped at 30000, so a 30001 x 1 picture is refused.
  EXPECT_TRUE(PictureSizeAllowed(30000, 3333));
  EXPECT_FALSE(PictureSizeAllowed(30000, 3334));
  EXPECT_FALSE(PictureSizeAllowed(30001, 1));
}

TEST(PictureCaps, GifFrameOutsideTheScreenIsClipped) {
  // Screen 2 x 2, frame 4 x 4 at (1, 1): only the screen is drawn.
  const Picture frame = Sample(4, 4, 2);
  std::string gif = *EncodePicture(frame, PictureKind::kGif, {});
  // Only the low bytes of the screen width and height are set; the high bytes stay zero from
  // encoding a 4 x 4 picture.
  gif[6] = 2, gif[8] = 2;  // the screen
  // The first ',' is taken as the image descriptor, whose left and top follow at +1 and +3 as
  // 16-bit little-endian values.
  const size_t desc = gif.find(',');
  ASSERT_NE(desc, std::string::npos);
  gif[desc + 1] = 1, gif[desc + 3] = 1;  // the frame's left and top
  const LoadResult r = LoadPicture(ByteView(gif));
  ASSERT_TRUE(r.picture) << r.error;
  EXPECT_EQ(r.picture->width, 2u);
  EXPECT_EQ(r.picture->rgba[3], 0);  // (0, 0) is not covered by the frame
  // Screen pixel (1, 1) is frame pixel (0, 0), so the colour bytes at row 1, offset 4, must match
  // the frame's first pixel; alpha is not compared.
  EXPECT_EQ(0, std::memcmp(r.picture->Row(1) + 4, frame.Row(0), 3));
}

// --- the size reader ---

TEST(ImageSizeReader, HeadersByExtension) {
  std::string ico(22, '\0');
  // Bytes 6 and 7 are the first icon entry's width and height, and a width byte of 0 is read as
  // 256.
  ico[6] = 0, ico[7] = 48;
  std::string coreBmp = "BM";
  Put(coreBmp, 14, 12, 4), Put(coreBmp, 18, 300, 2), Put(coreBmp, 20, 200, 2), Put(coreBmp, 24, 0, 2);
  // A negative height is reported by its magnitude, 480.
  std::string topDown = Bitmap(40, 640, -480, 24, 0, 54);
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x00\x01\x11\x70\x00\x00\x00\x05", 24);  // 70,000 x 5
  std::string pcx(128, '\0');
  pcx[0] = 10, pcx[1] = 5, pcx[2] = 1;
  // The PCX size is max minus min plus one: 109 - 10 + 1 = 100 and 69 - 20 + 1 = 50.
  Put(pcx, 4, 10, 2), Put(pcx, 6, 20, 2), Put(pcx, 8, 109, 2), Put(pcx, 10, 69, 2);
  std::string gif = std::string("GIF89a") + "\x20\x03\x58\x02" + std::string(3, '\0');
  // The reader must step over a length-4 segment and a fill byte before it reaches the frame
  // header that carries the size.
  const std::string jpegSof("\xFF\xD8\xFF\xE1\x00\x04\xAB\xCD\xFF\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80", 18);
  // The extension alone, in any letter case, picks the parser. .jpeg and .emf ask for the loader
  // without a size. .tga, and GIF bytes under .jpg, give no size and no loader. The 70,000 width
  // shows the size reader reports widths the picture cap refuses.
  const struct {
    const char* ext;
    const std::string* bytes;
    PictureSize size;
    bool loader;
  } cases[] = {{".ICO", &ico, {256, 48}, false},     {".bmp", &coreBmp, {300, 200}, false},
               {".bmp", &topDown, {640, 480}, false}, {".png", &png, {70000, 5}, false},
               {".pcx", &pcx, {100, 50}, false},     {".gif", &gif, {800, 600}, false},
               {".jpg", &jpegSof, {640, 480}, false}, {".jpeg", &jpegSof, {0, 0}, true},
               {".emf", &ico, {0, 0}, true},          {".tga", &gif, {0, 0}, false},
               {".jpg", &gif, {0, 0}, false}};
  for (const auto& c : cases) {
    const HeaderSize got = ReadHeaderSize(c.ext, ByteView(*c.bytes));
    EXPECT_EQ(got.size, c.size) << c.ext << " " << got.size.width << "x" << got.size.height;
    EXPECT_EQ(got.needsLoader, c.loader) << c.ext;
  }
}

TEST(ImageSizeReader, CraftedJpegWalksEnd) {
  // Each crafted stream ends the marker walk before a full frame header is found, and must give no
  // size while asking for the loader.
  const std::string cases[] = {
      std::string("\xFF\xD8\xFF\xE0\x00\x01\xFF\xC0\x00\x11\x08\x00\x10\x00\x10", 15),  // length 1
      std::string("\xFF\xD8\xFF\xE0\x00\x00", 6),                                      // length 0
      std::string("\xFF\xD8\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 12),             // SOS first
      std::string("\xFF\xD8\xFF\xD9", 4),                                              // EOI
      std::string("\xFF\xD8\xFF\xE1\xFF\xF0", 6),                                      // past the end
      std::string("\xFF\xD8\xFF\xFF\xFF\xFF", 6),                                      // only fill
      std::string("\xFF\xD8\xFF\xC0\x00\x11\x08", 7)};                                 // cut frame
  for (const std::string& bytes : cases) {
    const HeaderSize got = ReadHeaderSize(".jpg", ByteView(bytes));
    EXPECT_TRUE(got.needsLoader);
    EXPECT_EQ(got.size, (PictureSize{0, 0}));
  }
}

TEST(ImageSizeReader, FilesWithTheDecoderAsLoader) {
  const struct {
    const char* name;
    PictureSize size;
  } cases[] = {{"prog.jpg", {37, 23}}, {"plain.jpg", {37, 23}}, {"os2.bmp", {37, 23}},
               {"icon256.ico", {256, 256}}, {"pic.pcx", {33, 21}}, {"deep16.png", {29, 17}}};
  // The decoder is passed as the fallback for sizes that headers cannot give; a missing file and a
  // folder path both come back as 0 x 0.
  for (const auto& c : cases)
    EXPECT_EQ(ReadImageSize(kImages + c.name, DecoderPictureSize), c.size) << c.name;
  EXPECT_EQ(ReadImageSize(kImages + "missing.jpg", DecoderPictureSize), (PictureSize{0, 0}));
  EXPECT_EQ(ReadImageSize(kImages, DecoderPictureSize), (PictureSize{0, 0}));
}

TEST(ImageSizeReader, MetafileHeaders) {
  std::string emf(88, '\0');
  Put(emf, 0, 1, 4);                                   // EMR_HEADER
  Put(emf, 24, 0, 4), Put(emf, 28, 0, 4);              // frame in 0.01 mm: 0,0 .. 5080,2540
  Put(emf, 32, 5080, 4), Put(emf, 36, 2540, 4);
  Put(emf, 40, 0x464D4520, 4);                         // " EMF"
  std::string wmf(22, '\0');
  Put(wmf, 0, 0x9AC6CDD7, 4);
  Put(wmf, 6, static_cast<uint16_t>(-100), 2), Put(wmf, 8, 0, 2);  // box -100,0 .. 1340,720
  Put(wmf, 10, 1340, 2), Put(wmf, 12, 720, 2), Put(wmf, 14, 1440, 2);  // 1440 units per inch
  // 5080 hundredths of a millimetre make 2 inches and 2540 make 1, so 96 dots per inch give 192 x
  // 96 and 120 give 240 x 120.
  EXPECT_EQ(MetafileHeaderSize(ByteView(emf), 96), (PictureSize{192, 96}));
  EXPECT_EQ(MetafileHeaderSize(ByteView(emf), 120), (PictureSize{240, 120}));
  // The WMF box is 1340 - (-100) = 1440 units wide at 1440 units per inch, which is 1 inch or 96
  // pixels; 720 units high is half an inch, 48.
  EXPECT_EQ(MetafileHeaderSize(ByteView(wmf), 96), (PictureSize{96, 48}));
  std::string noInch = wmf;
  Put(noInch, 14, 0, 2);
  std::string upsideDown = emf;
  Put(upsideDown, 32, static_cast<uint32_t>(-5), 4);
  // Zero units per inch, or a right edge left of the left edge, gives no size.
  for (const std::string* bad : {&noInch, &upsideDown})
    EXPECT_FALSE(MetafileHeaderSize(ByteView(*bad), 96));
  // A header cut at 43 bytes lacks the last byte of the signature at offsets 40 to 43.
  EXPECT_FALSE(MetafileHeaderSize(ByteView(emf.substr(0, 43)), 96));
  EXPECT_FALSE(MetafileHeaderSize(ByteView(emf), 0));
}

// --- fade and drag ---

TEST(PictureMotion, FadeWorksOnTheCommonSizeWithRoundedMeans) {
  Picture a, b;
  // The sizes 400 x 300 and 300 x 400 share 300 x 300, so the fade covers only that overlap.
  a.Resize(400, 300);
  b.Resize(300, 400);
  a.Row(0)[0] = 1, b.Row(0)[0] = 2;      // 1.5 rounds up
  a.Row(299)[299 * 4 + 1] = 200, b.Row(299)[299 * 4 + 1] = 51;  // 125.5
  a.Row(5)[2] = 255, b.Row(5)[2] = 0;
  // At 50 percent each byte is the rounded mean: 1.5 becomes 2, 125.5 becomes 126, and 127.5
  // becomes 128.
  const Picture mid = FadeStep(a, b, 50);
  EXPECT_EQ(mid.width, 300u);
  EXPECT_EQ(mid.height, 300u);
  EXPECT_EQ(mid.Row(0)[0], 2);
  EXPECT_EQ(mid.Row(299)[299 * 4 + 1], 126);
  EXPECT_EQ(mid.Row(5)[2], 128);
  EXPECT_EQ(FadeStep(a, b, 0).Row(5)[2], 255);
  EXPECT_EQ(FadeStep(a, b, 100).Row(5)[2], 0);
  // Step 0 keeps the first picture and step 100 gives the second; step 1 gives 255 * 0.99 =
  // 252.45, which rounds to 252.
  EXPECT_EQ(FadeStep(a, b, 1).Row(5)[2], 252);  // 252.45
}

TEST(PictureMotion, DragStaysWithinThePanel) {
  const DragLimits small = DragLimitsFor(200, 100, 150, 80);
  EXPECT_FALSE(small.CanDrag());
  const DragLimits wide = DragLimitsFor(200, 100, 500, 80);
  EXPECT_TRUE(wide.CanDrag());
  // A 500-wide picture in a 200-wide panel may move left by at most 500 - 200 = 300, so the left
  // offset is clamped to between -300 and 0.
  EXPECT_EQ(wide.ClampLeft(-1000), -300);
  EXPECT_EQ(wide.ClampLeft(40), 0);
  EXPECT_EQ(wide.ClampLeft(-120), -120);
  // A picture 80 high fits in a panel 100 high, so the top is held at 0.
  EXPECT_EQ(wide.ClampTop(-5), 0);  // fits vertically
  EXPECT_TRUE(ResetOnResize(600, 50, 500, 80));
  EXPECT_FALSE(ResetOnResize(200, 50, 500, 80));
}

TEST(PictureFiles, SavingNeverLeavesAPartialFile) {
  const std::string dir = ::testing::TempDir();
  const std::string target = dir + "/zelt_picture_save.png";
  RemoveFile(target);
  std::string error;
  ASSERT_TRUE(SavePictureFile(Sample(8, 8, 0), target, {}, &error)) << error;
  const auto first = ReadFileBytes(target);
  // An empty Picture has nothing to encode, and the failed save must leave the earlier file
  // unchanged byte for byte.
  EXPECT_FALSE(SavePictureFile(Picture{}, target, {}, &error));  // nothing to encode
  EXPECT_EQ(ReadFileBytes(target), first);
  // A .tga target is refused as a kind to save.
  EXPECT_FALSE(SavePictureFile(Sample(8, 8, 0), dir + "/zelt_picture_save.tga", {}, &error));
  EXPECT_FALSE(SavePictureFile(Sample(8, 8, 0), dir + "/no/such/folder/x.png", {}, &error));
  // A failed save into a missing folder must not leave a temporary file named with the .zelt-tmp
  // suffix.
  EXPECT_FALSE(FileExists(dir + "/no/such/folder/x.png.zelt-tmp"));
  RemoveFile(target);
}

}  // namespace
}  // namespace zelt::viewers
