#include "sysinfo/KernelModules.h"

#include "formats/ByteView.h"

namespace zelt::sysinfo {

std::vector<std::string> ParseKernelModules(const std::string& bytes, unsigned pointerSize) {
  std::vector<std::string> names;
  if (pointerSize != 4 && pointerSize != 8) return names;
  const formats::ByteView view(bytes);
  if (!view.Has(0, 4)) return names;
  const uint64_t count = view.U32(0);
  const uint64_t first = pointerSize;                // records are pointer-aligned after the count
  const uint64_t nameOffset = 3ull * pointerSize + 16;  // section, mapped and image base; size, flags, 4 words
  const uint64_t recordSize = nameOffset + 256;
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t at = first + i * recordSize;
    if (!view.Has(at, recordSize)) break;
    const formats::ByteView field = view.Sub(at + nameOffset, 256);
    std::string name;
    for (size_t k = 0; k < field.size() && field.U8(k) != 0; ++k) {
      const unsigned char c = field.U8(k);
      if (c < 0x80) {
        name += static_cast<char>(c);
      } else {  // the system's 8-bit text, kept readable as Latin-1
        name += static_cast<char>(0xC0 | (c >> 6));
        name += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    names.push_back(name);
  }
  return names;
}

}  // namespace zelt::sysinfo
