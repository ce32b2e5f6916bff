// Bounded header readers for the file properties report: AVI (RIFF chunks), JPEG (frame
// header and quantisation tables, with the quality they were made with), GIF and PNG. They
// read the first bytes of a file through ByteView and decode no pixels.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/ByteView.h"

namespace zelt::formats {

// How many bytes of a file the header readers look at.
constexpr size_t kMediaHeaderBytes = 1 << 20;

struct tVideoHeader_AVI {
  uint32_t riffSize = 0;
  double size = 0;            // megabytes
  double videoBitRate = 0;    // kBit/s; 0 when the duration is unknown
  double frameRate = 0;       // 0 when the frame time is 0
  double duration = 0;        // seconds; 0 when frames or rate are 0
  uint32_t width = 0, height = 0;
  std::string durationText;   // "HH:MM:SS"
  bool hasVideo = false, hasAudio = false;
  std::string videoCodec;     // four characters or a name
  uint16_t audioFormatTag = 0;
  uint32_t samplesPerSecond = 0, audioBytesPerSecond = 0;
};

// Walks the RIFF chunks by id (avih, each strl with strh and strf); nullopt without the
// "RIFF" and "AVI " marks or the main header.
std::optional<tVideoHeader_AVI> ReadAviHeader(ByteView data);
// The names the report gives: codec codes, audio format tags, the audio bit rate text.
std::string AviCodecName(const std::string& code);
std::string AviAudioFormatName(uint16_t tag, const std::string& unknown);
std::string AviAudioBitRateText(uint32_t bytesPerSecond, const std::string& unit);

struct JpegHeader {
  uint32_t width = 0, height = 0;
  int components = 0;  // 1 grayscale, 3 colour
  int quality = 0;     // estimated from the quantisation tables, 0 when there are none
};
std::optional<JpegHeader> ReadJpegHeader(ByteView data);

struct GifHeader {
  std::string version;  // "87a", "89a" or "Unknown"
  uint32_t width = 0, height = 0;
  int bitsPerPixel = 0;  // of the colour table
  bool looping = false;
  uint16_t repeatCount = 0;
  std::vector<std::string> comments;  // as stored (single-byte)
};
std::optional<GifHeader> ReadGifHeader(ByteView data);

struct PngHeader {
  uint32_t width = 0, height = 0;
  int bitDepth = 0, colorType = 0;
  int compressionLevel = -1;  // the zlib level class (0 fastest .. 3 best) of the first IDAT
};
std::optional<PngHeader> ReadPngHeader(ByteView data);

}  // namespace zelt::formats
