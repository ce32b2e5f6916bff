// Borderless notices with a rounded outline: disk full and no internet connection.
#pragma once
#include <cstdint>

namespace zelt {

// `required` 0 leaves out the line with the sizes (and the window is shorter).
void ShowDiskFullNotice(uint64_t required, uint64_t available);
void ShowNoInternetNotice();

}  // namespace zelt
