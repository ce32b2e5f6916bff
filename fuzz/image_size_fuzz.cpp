// The image size reader's header walks (every extension it knows) on any bytes.
#include <cstddef>
#include <cstdint>

#include "viewers/ImageSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zelt::formats::ByteView view(data, size);
  for (const char* ext : {".jpg", ".bmp", ".png", ".gif", ".pcx", ".ico", ".cur", ".jpeg"})
    zelt::viewers::ReadHeaderSize(ext, view);
  return 0;
}
