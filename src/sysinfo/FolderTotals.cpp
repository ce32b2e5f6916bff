/*
 * Walks a folder tree depth-first using an explicit stack of pending folder paths. While a
 * folder's entries are enumerated, its subfolders are pushed for later visits and its files are
 * summed into local counters. Those counters are then added to the shared atomic totals.
 */
#include "sysinfo/FolderTotals.h"

#include <vector>

#include "formats/DiskSize.h"
#include "search/Walk.h"

namespace zelt::sysinfo {

bool CountFolderTotals(const std::string& folder, uint32_t clusterSize, tFolderTotals& totals,
                       const std::atomic<bool>* stop, const search::DirEnumerator* enumerator) {
  const search::DirEnumerator& en = enumerator ? *enumerator : search::SystemDirEnumerator();
  // An explicit stack: deep trees cannot exhaust the worker's stack.
  std::vector<std::string> pending{search::WithPathDelimiter(folder)};
  bool first = true, readable = true;
  while (!pending.empty()) {
    // The stop flag is checked before each folder and after each entry; an early return reports
    // readability as it stood.
    if (stop && *stop) return readable;
    const std::string base = std::move(pending.back());
    pending.pop_back();
    uint64_t size = 0, onDisk = 0;
    int64_t files = 0, folders = 0;
    const bool opened = en.ForEach(base, true, [&](const search::DirEntry& e) {
      if (e.name == "." || e.name == "..") return true;
      if (search::IsFolderLink(e)) return true;
      if (e.attributes & search::kAttrDirectory) {
        ++folders;
        pending.push_back(base + e.name + search::kPathDelimiter);
      } else {
        ++files;
        size += e.size;
        if (clusterSize != 0) onDisk += formats::SizeOnDisk(e.size, clusterSize);
      }
      return !(stop && *stop);
    });
    // Only the top folder failing to open gives false; unreadable subfolders are skipped silently.
    if (first && !opened) readable = false;
    first = false;
    // Totals are added once per folder, so the window's timer sees them grow in folder-sized
    // steps.
    totals.files += files;
    totals.folders += folders;
    totals.size += size;
    totals.sizeOnDisk += onDisk;
  }
  return readable;
}

}  // namespace zelt::sysinfo
