// Folder totals of the information window: files, subfolders, size and size on disk of a whole
// folder tree. Every entry but "." and ".." counts, dot-names and hidden files included; folder
// links are neither entered nor counted, so a link to a parent cannot make the walk endless.
// The counters are atomics: a worker walks, the window shows them on a timer.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "search/DirEnum.h"

namespace zelt::sysinfo {

struct tFolderTotals {
  std::atomic<uint64_t> size{0};
  std::atomic<uint64_t> sizeOnDisk{0};
  std::atomic<int64_t> files{0};
  std::atomic<int64_t> folders{0};
  void Clear() { size = 0; sizeOnDisk = 0; files = 0; folders = 0; }
};

// Walks `folder` (without its own count) and adds to `totals`; stops early when `stop` becomes
// true. `clusterSize` 0: sizes on disk stay 0. Returns false when the folder cannot be read.
bool CountFolderTotals(const std::string& folder, uint32_t clusterSize, tFolderTotals& totals,
                       const std::atomic<bool>* stop = nullptr,
                       const search::DirEnumerator* enumerator = nullptr);

}  // namespace zelt::sysinfo
