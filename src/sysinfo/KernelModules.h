// The native module-list answer (system information class 11): a count followed by fixed
// records whose last field is the module's full path (256 bytes, zero-terminated).
#pragma once
#include <string>
#include <vector>

namespace zelt::sysinfo {

// The full path of every record that lies wholly inside `bytes`; `pointerSize` is 4 or 8 (the
// record layout of 32- and 64-bit systems). A count larger than the data gives the records that
// fit; damaged data never reads outside the buffer.
std::vector<std::string> ParseKernelModules(const std::string& bytes, unsigned pointerSize);

}  // namespace zelt::sysinfo
