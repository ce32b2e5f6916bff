// The header readers of the file properties report (AVI, JPEG, GIF, PNG) on any bytes.
#include <cstddef>
#include <cstdint>

#include "formats/MediaHeaders.h"

using namespace zelt::formats;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteView view(data, size);
  if (const auto avi = ReadAviHeader(view)) {
    AviAudioBitRateText(avi->audioBytesPerSecond, "kBit/s");
    AviAudioFormatName(avi->audioFormatTag, "Unknown");
  }
  ReadJpegHeader(view);
  ReadGifHeader(view);
  ReadPngHeader(view);
  return 0;
}
