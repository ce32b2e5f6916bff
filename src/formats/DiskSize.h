// Room a file takes on a disk.
#pragma once
#include <cstdint>

namespace zelt::formats {

// Size rounded up to whole clusters of the drive (0 stays 0; a cluster size of 0 gives the size).
uint64_t SizeOnDisk(uint64_t size, uint64_t clusterSize);

}  // namespace zelt::formats
