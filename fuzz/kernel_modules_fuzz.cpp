// The kernel-module list comes from the system as raw bytes: any bytes, in either record
// layout, must parse without reading outside them, and every name must fit its field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sysinfo/KernelModules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (unsigned pointerSize : {4u, 8u}) {
    const auto names = zelt::sysinfo::ParseKernelModules(bytes, pointerSize);
    const size_t recordSize = 3 * pointerSize + 16 + 256;
    if (names.size() > size / recordSize) std::abort();
    for (const auto& name : names)
      if (name.size() > 2 * 256) std::abort();
  }
  return 0;
}
