// Feeds arbitrary bytes to the ZIP unpack planning: libzip reads the directory, then every
// stored name goes through the checks that keep unpacking inside the target folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/ZipEngine.h"
#include "formats/ZipNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelt::formats;
  const ZipUnpackPlan plan = PlanZipUnpackBuffer(data, size);
  for (const auto& item : plan.items) {
    // An accepted path must pass the checks again unchanged and never leave the target.
    const SafeZipName again = CheckZipName(item.path);
    if (!again.ok() || again.path != item.path) std::abort();
  }
  const std::string name(reinterpret_cast<const char*>(data), size < 512 ? size : 512);
  const SafeZipName s = CheckZipName(name);
  if (s.ok() && (s.path.empty() || s.path.find(':') != std::string::npos || s.path.find('\\') != std::string::npos))
    std::abort();
  return 0;
}
