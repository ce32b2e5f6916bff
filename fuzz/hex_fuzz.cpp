// Hex search texts, listing formats and block searches must take any bytes without reading
// out of bounds, and a block search must agree with the obvious method.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "viewers/HexFormat.h"
#include "viewers/HexSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelt::viewers;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const HexPattern parsed = ParseHexText(bytes);
  if (parsed.status == HexTextStatus::Ok && parsed.bytes.size() * 2 != size) std::abort();

  std::string out;
  AppendListBoxLines(out, data, size, size * 977, '.');
  (void)DumpListingRtf(data, size, 0xFFFFFFF0u, '\x95', 10);
  if (size >= 1) (void)FormatHexViewLine(data, size, size);

  // First byte: pattern length; the rest: pattern then haystack.
  if (size < 2) return 0;
  const size_t m = 1 + data[0] % 8;
  if (size < 1 + m) return 0;
  const std::string pattern = bytes.substr(1, m);
  const std::string hay = bytes.substr(1 + m);
  const auto* h = reinterpret_cast<const uint8_t*>(hay.data());
  const int64_t found = FindInBlock(h, hay.size(), 0, pattern, {true, false});
  const size_t expected = hay.find(pattern);
  if (found != (expected == std::string::npos ? -1 : static_cast<int64_t>(expected))) std::abort();
  (void)FindInBlock(h, hay.size(), 0, pattern, {false, true});
  return 0;
}
