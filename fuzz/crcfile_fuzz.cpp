// The ".crc" reader must take any bytes without crashing, and what it reads from a file it
// calls sound must be written back to exactly the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "search/CrcFile.h"
#include "search/Masks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto contents = zelt::search::ParseCrcFile(bytes);
  if (contents.status == zelt::search::CrcFileStatus::kOk) {
    std::string again;
    if (!zelt::search::BuildCrcFile(contents.records, contents.date, &again, nullptr) || again != bytes) std::abort();
  }
  // The mask matcher takes names and masks from users: any text, no crash, no hang.
  const size_t half = size / 2;
  zelt::search::MatchesMask(bytes.substr(0, half), bytes.substr(half));
  return 0;
}
