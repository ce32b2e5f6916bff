/*
 * Runs one walk-then-form pass on the WalkThread worker. Start waits for any earlier pass, resets
 * the lines and gauge, and hands WalkThread a callback that records the scan time, sizes the gauge
 * and forms the list lines on the worker. The phase moves from Walking to Forming to Finished, and
 * reaches Finished even when forming throws.
 */
#include "search/ZeltThread.h"

namespace zelt::search {

void ZeltThread::Start(const std::string& folder, FileWalkOptions options, bool subfolders,
                       std::function<uint32_t(const std::string&)> folderTag) {
  // The earlier pass's callback writes lines_ on the worker, so it must end before lines_ is
  // cleared.
  walk_.Join();
  lines_.clear();
  gaugeMax_ = 0;
  gaugePos_ = 0;
  phase_ = phWalking;
  walk_.Start(folder, std::move(options), [this, folder, subfolders, folderTag](FoundList& found) {
    scanTime_ = FormatElapsed(LastScanTime);
    const uint32_t start = NowMs();
    const bool cancelled = StopRequested.exchange(false);
    // A stopped walk adds one gauge step: 120 found entries and a stop give a maximum of 121.
    gaugeMax_ = static_cast<int>(found.size()) + (cancelled ? 1 : 0);
    phase_ = phForming;
    FormationHooks hooks;
    hooks.folderTag = folderTag;
    hooks.step = [this] {
      if (StopRequested) return false;
      ++gaugePos_;
      return true;
    };
    try {
      FormListLines(folder, found, subfolders, cancelled, hooks, lines_);
    } catch (...) {
      formationTime_ = FormatElapsed(NowMs() - start);
      phase_ = phFinished;
      throw;
    }
    formationTime_ = FormatElapsed(NowMs() - start);
    phase_ = phFinished;
  });
}

}  // namespace zelt::search
