// GIF loading on any bytes; pictures that load are saved again in every kind.
#include "PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPictureLoad(zelt::viewers::codecs::LoadGif, data, size);
  return 0;
}
