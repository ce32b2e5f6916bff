// The RTF information reader must take any bytes: cut groups, broken escapes, stray braces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "devaids/RtfInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelt::devaids;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (RtfMonthStyle month : {rmsNumber, rmsName}) {
    RtfReadOptions options;
    options.monthStyle = month;
    const RtfInformation info = RtfInformationFromBytes(bytes, options);
    if (info.found != !info.list.empty()) std::abort();
    for (const RtfInfoEntry& entry : info.list)
      if (!((info.items >> entry.index) & 1)) std::abort();
  }
  if (RE_RtfChar2Standard(bytes).size() > bytes.size()) std::abort();  // escapes only shrink
  RE_RtfTime2Standard(bytes, RtfReadOptions{});
  return 0;
}
