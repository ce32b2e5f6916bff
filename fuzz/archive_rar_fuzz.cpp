// Feeds arbitrary bytes to the RAR header reader and builds the listing lines from the result.
#include <cstddef>
#include <cstdint>

#include "formats/Archive.h"
#include "formats/ArchiveLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelt::formats;
  const ArchiveListing listing = ReadRar(MemorySource(data, size));
  (void)ArchiveLines(listing, zelt::zplRussian, PlainLineStyle());
  return 0;
}
