// ZeltThread: the files-in-folders window's worker. It walks the start folder on a worker
// thread, then forms the list-box lines there too; the window polls Phase(), the counters and
// the gauge on a timer and takes the lines once Finished().
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "search/FilesInFolders.h"
#include "search/WalkThread.h"

namespace zelt::search {

class ZeltThread {
 public:
  enum Phase { phIdle, phWalking, phForming, phFinished };

  // `folderTag` is called on the worker (the shell's icon lookup is thread-safe).
  void Start(const std::string& folder, FileWalkOptions options, bool subfolders,
             std::function<uint32_t(const std::string&)> folderTag);
  Phase CurrentPhase() const { return phase_; }
  bool Finished() const { return walk_.Finished(); }
  void Join() { walk_.Join(); }
  std::string CurrentFolder() const { return walk_.CurrentFolder(); }
  int GaugeMax() const { return gaugeMax_; }
  int GaugePosition() const { return gaugePos_; }
  // Valid once Finished().
  std::vector<ListLine>& Lines() { return lines_; }
  const std::string& ScanTime() const { return scanTime_; }
  const std::string& FormationTime() const { return formationTime_; }

 private:
  WalkThread walk_;
  std::atomic<Phase> phase_{phIdle};
  std::atomic<int> gaugeMax_{0}, gaugePos_{0};
  std::vector<ListLine> lines_;
  std::string scanTime_, formationTime_;
};

}  // namespace zelt::search
