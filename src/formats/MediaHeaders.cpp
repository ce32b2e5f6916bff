/*
 * Reads the headers behind the report's media rows through a ByteView and never touches pixel
 * data. AVI is walked as nested RIFF lists: Chunks splits a byte range into chunks, Find picks one
 * by id, and ReadStream records the first video stream and the first audio stream. JPEG walks its
 * markers to collect quantisation tables and the first frame header, then EstimateQuality turns
 * those tables into a number. GIF and PNG step through blocks or chunks after their fixed header.
 * A DamagedData thrown mid-walk makes ReadAviHeader return nullopt, while the JPEG, GIF and PNG
 * readers keep what they read before it.
 */
#include "formats/MediaHeaders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelt::formats {
namespace {

// Big-endian helpers for JPEG and PNG, built from single-byte reads. Example: bytes 01 02 give
// 0x0102.
uint16_t Be16(ByteView v, uint64_t at) { return static_cast<uint16_t>(v.U8(at) << 8 | v.U8(at + 1)); }
uint32_t Be32(ByteView v, uint64_t at) { return uint32_t{Be16(v, at)} << 16 | Be16(v, at + 2); }

// One RIFF chunk: id, data offset and data size (clipped to what the view holds).
struct Chunk {
  std::string id;
  uint64_t data = 0, size = 0;
};

// The chunks in [begin, end); a damaged length ends the list.
std::vector<Chunk> Chunks(ByteView v, uint64_t begin, uint64_t end) {
  std::vector<Chunk> chunks;
  end = std::min<uint64_t>(end, v.size());
  // A chunk is only taken when its whole 8-byte prefix fits before end.
  for (uint64_t at = begin; at + 8 <= end;) {
    Chunk c{v.Bytes(at, 4), at + 8, v.U32(at + 4)};
    // A length larger than what is left is cut to the end of the range, so a damaged length yields
    // one short chunk and then ends the loop.
    c.size = std::min(c.size, end - c.data);
    chunks.push_back(c);
    // RIFF pads odd-sized data to an even length. Example: a 5-byte chunk at 12 has data at 20,
    // and the next chunk starts at 26.
    at = c.data + c.size + (c.size & 1);
  }
  return chunks;
}

// Returns the first chunk with that id. The pointer points into `chunks`, so the vector must
// outlive it.
const Chunk* Find(const std::vector<Chunk>& chunks, const char* id) {
  for (const Chunk& c : chunks)
    if (c.id == id) return &c;
  return nullptr;
}

void ReadStream(ByteView v, const Chunk& strl, tVideoHeader_AVI& avi) {
  // A strl list's data begins with its 4-byte list type, which is skipped here.
  const auto inner = Chunks(v, strl.data + 4, strl.data + strl.size);
  const Chunk* strh = Find(inner, "strh");
  const Chunk* strf = Find(inner, "strf");
  if (!strh || strh->size < 8) return;
  // strh holds the stream type in its first four bytes and the codec code in the next four.
  const std::string type = v.Bytes(strh->data, 4);
  // Only the first video stream and the first audio stream are recorded; later ones are ignored.
  if (type == "vids" && !avi.hasVideo) {
    avi.hasVideo = true;
    avi.videoCodec = AviCodecName(v.Bytes(strh->data + 4, 4));
  } else if (type == "auds" && !avi.hasAudio && strf && strf->size >= 12) {
    avi.hasAudio = true;
    // strf of an audio stream is read as format tag (0), sample rate (4) and average bytes per
    // second (8).
    avi.audioFormatTag = v.U16(strf->data);
    avi.samplesPerSecond = v.U32(strf->data + 4);
    avi.audioBytesPerSecond = v.U32(strf->data + 8);
  }
}

std::string Clock(double seconds) {
  // Example: 3725.4 s rounds to 3725, which gives "01:02:05". Hours are kept to two digits by %
  // 100.
  const long total = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600 % 100, total / 60 % 60, total % 60);
  return text;
}

// ImageMagick's estimate of the quality a JPEG was saved with, from the sums of its
// quantisation tables (`identify -format %Q`).
int EstimateQuality(const std::vector<std::vector<int>>& tables) {
  static const int kHash2[101] = {
      1020, 1015, 932, 848, 780, 735, 702, 679, 660, 645, 632, 623, 613, 607, 600, 594, 589,
      585,  581,  571, 555, 542, 529, 514, 494, 474, 457, 439, 424, 410, 397, 386, 373, 364,
      351,  341,  334, 324, 317, 309, 299, 294, 287, 279, 274, 267, 262, 257, 251, 247, 243,
      237,  232,  227, 222, 217, 213, 207, 202, 198, 192, 188, 183, 177, 173, 168, 163, 157,
      153,  148,  143, 139, 132, 128, 125, 119, 115, 108, 104, 99,  94,  90,  84,  79,  74,
      70,   64,   59,  55,  49,  45,  40,  34,  30,  25,  20,  15,  11,  6,   4,   0};
  static const int kSums2[101] = {
      32640, 32635, 32266, 31495, 30665, 29804, 29146, 28599, 28104, 27670, 27225, 26725, 26210,
      25716, 25240, 24789, 24373, 23946, 23572, 22846, 21801, 20842, 19949, 19121, 18386, 17651,
      16998, 16349, 15800, 15247, 14783, 14321, 13859, 13535, 13081, 12702, 12423, 12056, 11779,
      11513, 11135, 10955, 10676, 10392, 10208, 9928,  9747,  9564,  9369,  9193,  9017,  8822,
      8639,  8458,  8270,  8084,  7896,  7710,  7527,  7347,  7156,  6977,  6788,  6607,  6422,
      6236,  6054,  5867,  5684,  5495,  5305,  5128,  4945,  4751,  4638,  4442,  4248,  4065,
      3888,  3698,  3509,  3326,  3139,  2957,  2775,  2586,  2405,  2216,  2037,  1846,  1666,
      1483,  1297,  1109,  927,   735,   554,   375,   201,   128,   0};
  static const int kHash1[101] = {
      510, 505, 422, 380, 355, 338, 326, 318, 311, 305, 300, 297, 293, 291, 288, 286, 284, 283,
      281, 280, 279, 278, 277, 273, 262, 251, 243, 233, 225, 218, 211, 205, 198, 193, 186, 181,
      177, 172, 168, 164, 158, 156, 152, 148, 145, 142, 139, 136, 133, 131, 129, 126, 123, 120,
      118, 115, 113, 110, 107, 105, 102, 100, 97,  94,  92,  89,  87,  83,  81,  79,  76,  74,
      70,  68,  66,  63,  61,  57,  55,  52,  50,  48,  44,  42,  39,  37,  34,  31,  29,  26,
      24,  21,  18,  16,  13,  11,  8,   6,   3,   2,   0};
  static const int kSums1[101] = {
      16320, 16315, 15946, 15277, 14655, 14073, 13623, 13230, 12859, 12560, 12240, 11861, 11456,
      11081, 10714, 10360, 10027, 9679,  9368,  9056,  8680,  8331,  7995,  7668,  7376,  7084,
      6823,  6562,  6345,  6125,  5939,  5756,  5571,  5421,  5240,  5086,  4976,  4829,  4719,
      4616,  4463,  4393,  4280,  4166,  4092,  3980,  3909,  3835,  3755,  3688,  3621,  3541,
      3467,  3396,  3323,  3247,  3170,  3096,  3021,  2952,  2874,  2804,  2727,  2657,  2583,
      2509,  2437,  2362,  2290,  2211,  2136,  2068,  1996,  1915,  1858,  1773,  1692,  1620,
      1552,  1477,  1398,  1326,  1251,  1179,  1109,  1031,  961,   884,   814,   736,   667,
      592,   518,   441,   369,   292,   221,   151,   86,    64,    0};
  // With no first table there is nothing to estimate, and the header reports 0.
  if (tables.empty() || tables[0].empty()) return 0;
  long sum = 0;
  for (const auto& table : tables)
    for (int q : table) sum += q;
  // The two-table sets are used when a second table is present. qvalue adds a few chosen entries,
  // and sum adds every entry of every table.
  const bool two = tables.size() > 1 && !tables[1].empty();
  const int* hash = two ? kHash2 : kHash1;
  const int* sums = two ? kSums2 : kSums1;
  const long qvalue = two ? tables[0][2] + tables[0][53] + tables[1][0] + tables[1][63]
                          : tables[0][2] + tables[0][53];
  // Tries the quality levels in turn and stops at the first index where qvalue or sum is no longer
  // below the row. It returns i + 1 when both are within the row or when i ≥ 50; otherwise it
  // returns 0. Example: a stop at i = 60 gives 61.
  for (int i = 0; i < 100; ++i) {
    if (qvalue < hash[i] && sum < sums[i]) continue;
    if ((qvalue <= hash[i] && sum <= sums[i]) || i >= 50) return i + 1;
    return 0;
  }
  return 0;
}

}  // namespace

std::string AviCodecName(const std::string& code) {
  static const struct {
    const char* code;
    const char* name;
  } kNames[] = {{"div2", "MS MPEG4 v2"}, {"DIV2", "MS MPEG4 v2"}, {"div3", "MPEG4 v3"},
                {"DIV3", "MPEG4 v3"},    {"div4", "MPEG4 v4"},    {"DIV4", "MPEG4 v4"},
                {"div5", "MPEG4 v5"},    {"DIV5", "MPEG4 v5"},    {"divx", "DivX 4"},
                {"mp43", "Microcrap MPEG4 v3"}, {"xvid", "XVID"}};
  for (const auto& n : kNames)
    if (code == n.code) return n.name;
  return code;
}

std::string AviAudioFormatName(uint16_t tag, const std::string& unknown) {
  switch (tag) {
    case 0: case 1: return "PCM";
    case 0x55: return "MPEG Layer-3";
    case 0x161: return "DivX Audio";
    case 0x2000: return "AC3-Digital";
    default: return unknown + " (" + std::to_string(tag) + ")";
  }
}

std::string AviAudioBitRateText(uint32_t bytesPerSecond, const std::string& unit) {
  static const struct {
    long low, high, rate;
  } kWindows[] = {{60, 68, 64},    {92, 100, 96},   {108, 116, 112}, {124, 132, 128},
                  {156, 164, 160}, {187, 196, 192}, {216, 228, 224}, {246, 260, 256}};
  // Snaps the rate to a common value when bytes/128 falls in a window. Example: 16000 gives 125,
  // which lies in 124..132, so the text is "128 unit". 10000 gives 78, which matches no window, so
  // the text is round(10000/1024·8) = 78.
  const long r = std::lround(bytesPerSecond / 128.0);
  for (const auto& w : kWindows)
    if (r >= w.low && r <= w.high) return std::to_string(w.rate) + " " + unit;
  return std::to_string(std::lround(bytesPerSecond / 1024.0 * 8)) + " " + unit;
}

std::optional<tVideoHeader_AVI> ReadAviHeader(ByteView v) {
  try {
    if (v.size() < 12 || v.Bytes(0, 4) != "RIFF" || v.Bytes(8, 4) != "AVI ") return std::nullopt;
    tVideoHeader_AVI avi;
    avi.riffSize = v.U32(4);
    // The top-level walk is bounded by the size the RIFF header declares plus its 8-byte prefix,
    // and Chunks also clips it to the view.
    const auto top = Chunks(v, 12, uint64_t{avi.riffSize} + 8);
    const Chunk* hdrl = nullptr;
    for (const Chunk& c : top)
      if (c.id == "LIST" && c.size >= 4 && v.Bytes(c.data, 4) == "hdrl") hdrl = &c;
    if (!hdrl) return std::nullopt;
    const auto lists = Chunks(v, hdrl->data + 4, hdrl->data + hdrl->size);
    const Chunk* avih = Find(lists, "avih");
    if (!avih || avih->size < 40) return std::nullopt;
    // avih gives microseconds per frame at 0, total frames at 16, and width and height at 32 and
    // 36.
    const uint32_t frameTime = v.U32(avih->data), frames = v.U32(avih->data + 16);
    avi.width = v.U32(avih->data + 32);
    avi.height = v.U32(avih->data + 36);
    for (const Chunk& c : lists)
      if (c.id == "LIST" && c.size >= 4 && v.Bytes(c.data, 4) == "strl") ReadStream(v, c, avi);
    avi.size = avi.riffSize / 1048576.0;
    // Example: a frame time of 40000 gives 25 frames per second.
    if (frameTime > 0) avi.frameRate = 1000000.0 / frameTime;
    if (frames > 0 && avi.frameRate > 0) avi.duration = frames / avi.frameRate;
    if (avi.duration > 0) {
      avi.durationText = Clock(avi.duration);
      // The total bytes per second minus the audio rate leaves the video share, converted to
      // kbit/s. It is only computed when the duration is known.
      avi.videoBitRate = (avi.riffSize / avi.duration - avi.audioBytesPerSecond) / 1024 * 8;
    }
    return avi;
  } catch (const DamagedData&) {
    return std::nullopt;
  }
}

std::optional<JpegHeader> ReadJpegHeader(ByteView v) {
  static const uint8_t kNatural[64] = {
      0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
      41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
      30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
  // A JPEG must start with the SOI marker FF D8.
  if (!v.Has(0, 3) || v.U8(0) != 0xFF || v.U8(1) != 0xD8) return std::nullopt;
  JpegHeader jpeg;
  std::vector<std::vector<int>> tables(4);
  bool frame = false;
  try {
    for (uint64_t at = 2; v.Has(at, 4);) {
      if (v.U8(at) != 0xFF) break;
      const uint8_t marker = v.U8(at + 1);
      // Extra FF bytes may pad a marker and are skipped one at a time.
      if (marker == 0xFF) {  // fill byte
        ++at;
        continue;
      }
      if (marker == 0xD9 || marker == 0xDA) break;  // end of image, start of scan
      // TEM and RST0–RST7 carry no length field, so only the two marker bytes are skipped.
      if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
        at += 2;
        continue;
      }
      const uint16_t length = Be16(v, at + 2);
      if (length < 2) break;
      // The segment length counts its own two bytes, so the next marker sits at at + 2 + length.
      const uint64_t data = at + 4, end = at + 2 + length;
      if (marker == 0xDB) {
        for (uint64_t t = data; t < end && v.Has(t, 1);) {
          // Each table inside DQT starts with one byte: the upper nibble gives the precision
          // (non-zero means 16-bit entries) and the low two bits give the slot 0..3.
          const uint8_t pq = v.U8(t) >> 4, id = v.U8(t) & 3;
          const uint64_t step = pq ? 2 : 1;
          if (!v.Has(t + 1, 64 * step)) break;
          std::vector<int> table(64);
          for (int k = 0; k < 64; ++k)
            table[kNatural[k]] = pq ? Be16(v, t + 1 + 2 * k) : v.U8(t + 1 + k);
          tables[id] = table;
          t += 1 + 64 * step;
        }
      } else if ((marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 &&
                 marker != 0xCC && !frame && v.Has(data, 6)) {
        frame = true;
        // The frame header begins with one precision byte, followed by height, width and component
        // count.
        jpeg.height = Be16(v, data + 1);
        jpeg.width = Be16(v, data + 3);
        jpeg.components = v.U8(data + 5);
      }
      at = end;
    }
  } catch (const DamagedData&) {
  }
  if (!frame) return std::nullopt;
  while (!tables.empty() && tables.back().empty()) tables.pop_back();
  jpeg.quality = EstimateQuality(tables);
  return jpeg;
}

std::optional<GifHeader> ReadGifHeader(ByteView v) {
  if (!v.Has(0, 13) || v.Bytes(0, 3) != "GIF") return std::nullopt;
  GifHeader gif;
  const std::string version = v.Bytes(3, 3);
  // Any version other than 87a or 89a is reported as "Unknown".
  gif.version = version == "87a" || version == "89a" ? version : "Unknown";
  gif.width = v.U16(6);
  gif.height = v.U16(8);
  const uint8_t packed = v.U8(10);
  uint64_t at = 13;
  // The top bit of the packed byte flags a global colour table of 3·2^(n+1) bytes. Example: n = 7
  // gives 768 bytes to skip.
  if (packed & 0x80) {
    gif.bitsPerPixel = (packed & 7) + 1;
    at += 3u << ((packed & 7) + 1);
  }
  // Sub-blocks are length-prefixed runs ending at a zero length. They are appended to `text` when
  // one is given, and the lambda advances `at` past the terminator.
  auto subBlocks = [&](std::string* text) {  // returns the offset after the terminator
    while (true) {
      const uint8_t size = v.U8(at);
      if (size == 0) return ++at;
      if (text) *text += v.Bytes(at + 1, size);
      at += 1 + uint64_t{size};
    }
  };
  try {
    while (v.Has(at, 1)) {
      const uint8_t block = v.U8(at);
      // 0x3B is the trailer, 0x21 introduces an extension and 0x2C an image descriptor. Any other
      // byte stops the walk.
      if (block == 0x3B) break;
      if (block == 0x21) {
        const uint8_t label = v.U8(at + 1);
        at += 2;
        if (label == 0xFE) {
          std::string comment;
          subBlocks(&comment);
          gif.comments.push_back(comment);
        } else if (label == 0xFF && v.U8(at) == 11 && v.Bytes(at + 1, 11) == "NETSCAPE2.0") {
          at += 12;
          // The loop sub-block is at least 3 bytes long and starts with 1, followed by the
          // little-endian repeat count.
          if (v.U8(at) >= 3 && v.U8(at + 1) == 1) {
            gif.looping = true;
            gif.repeatCount = v.U16(at + 2);
          }
          subBlocks(nullptr);
        } else {
          subBlocks(nullptr);
        }
      } else if (block == 0x2C) {
        // The packed byte sits at offset 9 of the descriptor. A local colour table only sets
        // bitsPerPixel when no global table did.
        const uint8_t local = v.U8(at + 9);
        at += 10;
        if (local & 0x80) {
          if (!gif.bitsPerPixel) gif.bitsPerPixel = (local & 7) + 1;
          at += 3u << ((local & 7) + 1);
        }
        ++at;  // LZW code size
        subBlocks(nullptr);
      } else {
        break;
      }
    }
  } catch (const DamagedData&) {
  }
  return gif;
}

std::optional<PngHeader> ReadPngHeader(ByteView v) {
  static const char kSignature[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR";
  // Checks the 8-byte signature together with the IHDR length and type. 29 bytes cover the
  // signature plus the whole 25-byte IHDR chunk.
  if (!v.Has(0, 29) || v.Bytes(0, 16) != std::string(kSignature, 16)) return std::nullopt;
  PngHeader png;
  png.width = Be32(v, 16);
  png.height = Be32(v, 20);
  png.bitDepth = v.U8(24);
  png.colorType = v.U8(25);
  try {
    // The walk starts at IHDR, and each chunk takes 12 bytes besides its data: length, type and
    // CRC.
    for (uint64_t at = 8; v.Has(at, 8);) {
      const uint32_t length = Be32(v, at);
      const std::string type = v.Bytes(at + 4, 4);
      if (type == "IDAT") {
        // The second zlib header byte at the start of IDAT data holds the level class in its top
        // two bits.
        if (length >= 2) png.compressionLevel = v.U8(at + 9) >> 6;
        break;
      }
      if (type == "IEND") break;
      at += 12 + uint64_t{length};
    }
  } catch (const DamagedData&) {
  }
  return png;
}

}  // namespace zelt::formats
