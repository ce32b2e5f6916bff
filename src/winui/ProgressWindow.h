// The library's common progress window: a caption, the count-down label "Remained for
// processing" with what is left, a gauge and a Stop button. Long operations of any tool
// (syntax colouring, archives, checksums) show it while they run.
//
//   winui::ProgressWindow progress;
//   progress.Show(Handle(), {"Colouring", "Раскраска"}, total);   // disables the owner
//   for (...) {
//     progress.Step(n);                     // on the window thread this also lets pending
//     if (progress.StopRequested()) break;  // messages run now and then, so Stop works
//   }
//   progress.Close();                       // enables the owner again (also in the destructor)
//
// A worker thread may call Step/SetPosition and read StopRequested (the window thread keeps its
// normal message loop; a timer refreshes the gauge). Stop asks "Are you sure you want to abort
// this process?" first; a yes sets the stop flag.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "winui/Form.h"

namespace zelt::winui {

class ProgressWindow : public Form {
 public:
  ProgressWindow();
  ~ProgressWindow() override;

  // Opens over `owner`, which is disabled until Close. `caption` must outlive the window.
  bool Show(HWND owner, const TextPair& caption, uint64_t max);
  void SetMax(uint64_t max);
  void SetPosition(uint64_t position);
  void Step(uint64_t count = 1);
  uint64_t Position() const { return position_.load(); }
  uint64_t Max() const { return max_.load(); }

  bool StopRequested() const { return stop_.load(); }
  void RequestStop() { stop_.store(true); }
  // Window thread only: refreshes the window and lets pending messages run, at most every
  // few dozen milliseconds, so that calling it per step costs next to nothing.
  void Pump();
  void Close();

  // Asks the user to confirm the stop; sets the stop flag on yes.
  void AskStop();

 protected:
  enum { idLabel = 100, idRemaining, idGauge, idStop };
  void OnCreate() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnKey(WPARAM key) override;
  bool CanClose() override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Refresh();

  std::atomic<uint64_t> position_{0};
  std::atomic<uint64_t> max_{0};
  std::atomic<bool> stop_{false};
  HWND owner_ = nullptr;
  bool ownerWasEnabled_ = false;
  DWORD threadId_ = 0;
  DWORD lastPump_ = 0;
  bool asking_ = false;
};

}  // namespace zelt::winui
