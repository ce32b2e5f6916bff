// The windows of the start: the splash TfrmLoading and the running-copy notice TfrmRunning.
#pragma once
#include <memory>

#include "winui/Form.h"

namespace zelt {

// Borderless, on top, centred on the work area: the program icon and "Loading...".
class TfrmLoading : public winui::Form {
 public:
  TfrmLoading();

 protected:
  void OnCreate() override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// Shown when another copy runs: red rounded notice with the title and "Program is already
// running"; modal; Esc or Close ends it.
void ShowRunningNotice();

}  // namespace zelt
