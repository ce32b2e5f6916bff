// The colouring engines' progress shown in the library's common progress window.
#pragma once
#include "devaids/DelphiSyntax.h"
#include "winui/ProgressWindow.h"

namespace zelt::devaids {

class WindowProgress : public SyntaxProgress {
 public:
  explicit WindowProgress(winui::ProgressWindow& window) : window_(window) {}
  void Start(uint64_t total) override {
    window_.SetMax(total);
    window_.SetPosition(0);
  }
  bool Advance(uint64_t count) override {
    window_.Step(count);
    return !window_.StopRequested();
  }

 private:
  winui::ProgressWindow& window_;
};

}  // namespace zelt::devaids
