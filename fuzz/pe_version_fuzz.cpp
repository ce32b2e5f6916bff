// Version records and export tables from any bytes: the parser reads a version block directly
// (the first bytes choose the key number and the file name's kind) and the export walk reads
// the same bytes as an image.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/PeImage.h"
#include "formats/VersionInfo.h"

using namespace zelt::formats;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    if (const auto record = ParseVersionRecord(ByteView(bytes))) {
      tFileProperty property;
      ReadFileProperty(&*record, property, size % 11);
      SummarizeVersion(&*record, size % 2 ? "a.dll" : "a.exe", size % 3 == 0);
    }
  } catch (const DamagedData&) {
  }
  tExeImage image;
  if (image.OpenBytes(bytes) == peOk) image.ExportNames();
  return 0;
}
