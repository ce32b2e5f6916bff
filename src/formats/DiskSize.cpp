/*
 * Rounds a file size up to whole clusters; for example, 5000 bytes with 4096-byte clusters take
 * 8192.
 */
#include "formats/DiskSize.h"

namespace zelt::formats {

uint64_t SizeOnDisk(uint64_t size, uint64_t clusterSize) {
  if (size == 0 || clusterSize == 0) return size;
  return (size + clusterSize - 1) / clusterSize * clusterSize;
}

}  // namespace zelt::formats
