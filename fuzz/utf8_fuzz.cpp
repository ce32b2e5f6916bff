// Conversions between UTF-8 and UTF-16 must accept any bytes and round-trip valid text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string once = zelt::Utf16ToUtf8(zelt::Utf8ToUtf16(bytes));
  // After one pass the text is valid UTF-8, so a second pass must not change it.
  if (zelt::Utf16ToUtf8(zelt::Utf8ToUtf16(once)) != once) std::abort();
  return 0;
}
