// A recursive file walk on a worker thread. The worker touches only atomics (the shared stop
// request and counters) and its own result list; the window thread polls the counters and the
// current folder on a timer and reads the result list only after Finished() says so.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "search/Walk.h"

namespace zelt::search {

class WalkThread {
 public:
  WalkThread() = default;
  ~WalkThread();  // asks the worker to stop and waits for it
  WalkThread(const WalkThread&) = delete;
  WalkThread& operator=(const WalkThread&) = delete;

  // Starts the walk; StopRequested is cleared and ScanBusy set now, ScanBusy is cleared when
  // the worker ends. `afterWalk`, when given, runs on the worker after the walk (also after a
  // stop) with the result lines, before the walk counts as finished.
  using AfterWalk = std::function<void(FoundList& results)>;
  void Start(const std::string& folder, FileWalkOptions options, AfterWalk afterWalk = nullptr);
  bool Running() const { return started_ && !finished_; }
  bool Finished() const { return finished_; }
  // Blocks until the worker has ended (the window variant pumps messages while it waits).
  void Join();
  // The folder the worker is in (for a label).
  std::string CurrentFolder() const;
  // The result lines; valid once Finished().
  FoundList& Results() { return results_; }

 private:
  class Observer;
  void Run(std::string folder, FileWalkOptions options, AfterWalk afterWalk);

  std::thread thread_;
  std::atomic<bool> started_{false};
  std::atomic<bool> finished_{false};
  mutable std::mutex folderLock_;
  std::string currentFolder_;
  FoundList results_;
};

}  // namespace zelt::search
