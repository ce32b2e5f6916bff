#include "search/WalkThread.h"

namespace zelt::search {

class WalkThread::Observer : public WalkObserver {
 public:
  explicit Observer(WalkThread& owner) : owner_(owner) {}
  void FolderEntered(const std::string& folder) override {
    std::lock_guard<std::mutex> lock(owner_.folderLock_);
    owner_.currentFolder_ = folder;
  }

 private:
  WalkThread& owner_;
};

WalkThread::~WalkThread() {
  if (thread_.joinable()) {
    // A finished worker is only joined: a stop request now would be left for the next walk.
    if (!finished_) StopRequested = true;
    thread_.join();
  }
}

void WalkThread::Start(const std::string& folder, FileWalkOptions options, AfterWalk afterWalk) {
  if (thread_.joinable()) thread_.join();
  results_.clear();
  finished_ = false;
  started_ = true;
  ScanBusy = true;
  // Cleared here rather than on the worker, so a stop requested right after Start() is
  // never lost.
  StopRequested = false;
  thread_ = std::thread(&WalkThread::Run, this, folder, std::move(options), std::move(afterWalk));
}

void WalkThread::Run(std::string folder, FileWalkOptions options, AfterWalk afterWalk) {
  // Nothing may escape a thread's entry: a failed walk ends like a finished one.
  try {
    Observer observer(*this);
    options.observer = &observer;
    options.clearStop = false;
    CollectFilesRecursive(folder, results_, options);
    ScanBusy = true;  // the walk's own scope ended; the formation still belongs to this run
    if (afterWalk) afterWalk(results_);
  } catch (...) {
  }
  ScanBusy = false;
  finished_ = true;
}

void WalkThread::Join() {
  if (thread_.joinable()) thread_.join();
}

std::string WalkThread::CurrentFolder() const {
  std::lock_guard<std::mutex> lock(folderLock_);
  return currentFolder_;
}

}  // namespace zelt::search
