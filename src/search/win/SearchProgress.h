// The self-contained threaded search with its own small progress window.
#pragma once
#include <windows.h>

#include <string>

#include "search/Walk.h"
#include "search/WalkThread.h"
#include "winui/Form.h"

namespace zelt::search {

// TfrmZelt_SFID: shows the counters of a walk running on a worker thread; Stop (after the
// user confirms) sets StopRequested; the window closes by itself when the walk has ended.
// Closing it earlier (Esc, close box) stops the walk and waits for the worker first.
class TfrmZelt_SFID : public winui::Form {
 public:
  TfrmZelt_SFID(std::string folder, FileWalkOptions options);
  FoundList& Results() { return walk_.Results(); }

  enum { idMessage = 100, idFolder, idScanned, idFound, idTimeCaption, idTime, idStop };

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool CanClose() override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowCounters();
  std::string folder_;
  FileWalkOptions options_;
  WalkThread walk_;
  uint32_t elapsed_ = 0;
  bool asking_ = false;
};

// SearchFilesInDirectory: clears `list`, walks `folder` (all levels) in TfrmZelt_SFID and puts
// the unsorted result lines into `list`. ScanCounters and LastScanTime hold the totals after.
void SearchFilesInDirectory(const OwnerPlacement* placement, const std::string& folder, FoundList& list,
                            bool includeHidden, bool wantIcons, const std::string& masks);

}  // namespace zelt::search
