/*
 * Runs a modeless progress window whose counters are atomics, so a worker thread may update the
 * position and read the stop flag. Show resets the counters, records the calling thread and
 * disables the owner. Step and SetPosition store the new value and then call Pump, which works
 * only on that thread and refreshes the window at most every 40 ms. A 100 ms timer refreshes the
 * window as well, which covers updates from other threads. The Stop button, Esc and the close box
 * all lead to AskStop, and only Close ends the window and re-enables the owner.
 */
#include "winui/ProgressWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "base/Utf.h"
#include "winui/UserPrompt.h"

namespace zelt::winui {

namespace {

const TextPair kRemainedText{"Remained for processing", "Осталось для обработки"};
const TextPair kStopText{"Stop", "Стоп"};
const TextPair kStopHint{" click here to stop the process |", " нажмите здесь, чтобы остановить процесс |"};
const TextPair kAbortQuestion{"Are you sure you want to abort this process?",
                              "Вы уверены, что хотите прервать этот процесс?"};

constexpr UINT_PTR kRefreshTimer = 1;
// The gauge always runs from 0 to this value, so a 64-bit maximum is mapped onto the control's int
// range.
constexpr int kGaugeRange = 10000;
constexpr DWORD kPumpInterval = 40;  // ms between two looks at the message queue

}  // namespace

// The client size is in 96-DPI units; the empty title pair is replaced by the caption passed to
// Show.
ProgressWindow::ProgressWindow() : Form({"", ""}, 380, 104) {
  className_ = L"TZeltProgress";
  gradientCaption_ = false;
}

// Close returns at once when the window was never shown or has already been closed.
ProgressWindow::~ProgressWindow() { Close(); }

bool ProgressWindow::Show(HWND owner, const TextPair& caption, uint64_t max) {
  position_.store(0);
  max_.store(max);
  stop_.store(false);
  // Pump compares against this thread, so calls from a worker thread only store the new value.
  threadId_ = GetCurrentThreadId();
  lastPump_ = GetTickCount();
  owner_ = owner;
  SetTitle(caption);
  if (owner) SetOwnerPlacement(PlacementOf(owner));
  if (!ShowModeless(SW_SHOWNORMAL)) return false;
  // The owner is re-enabled later only if this window disabled it; an owner that was already
  // disabled stays that way.
  ownerWasEnabled_ = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled_) EnableWindow(owner, FALSE);
  Refresh();
  UpdateWindow(Handle());
  return true;
}

void ProgressWindow::SetMax(uint64_t max) { max_.store(max); }
void ProgressWindow::SetPosition(uint64_t position) {
  position_.store(position);
  Pump();
}
void ProgressWindow::Step(uint64_t count) {
  position_.fetch_add(count);
  Pump();
}

void ProgressWindow::Pump() {
  if (!Handle() || GetCurrentThreadId() != threadId_) return;
  const DWORD now = GetTickCount();
  // The unsigned subtraction stays correct when GetTickCount wraps around.
  if (now - lastPump_ < kPumpInterval) return;
  lastPump_ = now;
  Refresh();
  MSG msg;
  // Handle() is checked again on each pass because a dispatched message may have destroyed the
  // window.
  while (Handle() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is posted again so the outer loop still ends, and the work is told to stop.
    if (msg.message == WM_QUIT) {  // leave it for the real loop, and end the work
      PostQuitMessage(static_cast<int>(msg.wParam));
      RequestStop();
      break;
    }
    // PreTranslate runs first, so Esc reaches OnKey and asks before stopping.
    if (PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void ProgressWindow::Close() {
  if (!Handle()) return;
  // The owner is enabled before the window goes, so the system can activate it and it does not
  // stay locked.
  if (ownerWasEnabled_ && IsWindow(owner_)) EnableWindow(owner_, TRUE);
  ownerWasEnabled_ = false;
  KillTimer(Handle(), kRefreshTimer);
  Form::Close(IDOK);
  if (owner_ && IsWindow(owner_)) SetActiveWindow(owner_);
}

void ProgressWindow::AskStop() {
  // Prompt runs its own message loop, in which Pump or a second Esc could ask again; asking_ stops
  // such a nested question.
  if (asking_ || StopRequested()) return;
  asking_ = true;
  const int answer = Prompt(Handle(), zmQuestion, kAbortQuestion);
  asking_ = false;
  if (answer == IDYES) RequestStop();
}

void ProgressWindow::OnCreate() {
  AddLabel(idLabel, kRemainedText, {12, 14, 220, 18});
  AddLabel(idRemaining, {"", ""}, {236, 14, 132, 18}, akTopLeft, SS_RIGHT);
  SetStyle(idRemaining, {L"Tahoma", 13, fsBold, clr::Navy});
  AddControl(PROGRESS_CLASSW, idGauge, {"", ""}, PBS_SMOOTH, {12, 38, 356, 18});
  SendMessageW(Item(idGauge), PBM_SETRANGE32, 0, kGaugeRange);
  AddBitBtn(idStop, kStopText, {145, 68, 90, 26}, akTopLeft, Glyph::Abort, clr::Red, clr::Fuchsia);
  SetHint(idStop, kStopHint);
  // The timer is set here because the window handle exists only from OnCreate on.
  SetTimer(Handle(), kRefreshTimer, 100, nullptr);
}

void ProgressWindow::Refresh() {
  if (!Handle()) return;
  const uint64_t max = max_.load();
  // Clamping keeps max - position from underflowing: max 200 and position 50 give a gauge of 2500
  // and 150 remaining, while max 0 gives 0 for both.
  const uint64_t position = std::min(position_.load(), max);
  const auto gauge = max ? static_cast<WPARAM>(static_cast<double>(position) * kGaugeRange / static_cast<double>(max)) : 0;
  SendMessageW(Item(idGauge), PBM_SETPOS, gauge, 0);
  SetWindowTextW(Item(idRemaining), CountText(static_cast<int64_t>(max - position)).c_str());
}

bool ProgressWindow::OnCommand(int id, int, HWND) {
  if (id != idStop) return false;
  AskStop();
  return true;
}

bool ProgressWindow::OnKey(WPARAM key) {
  // Keys other than Esc keep the form's default handling, such as F1 for About.
  if (key != VK_ESCAPE) return Form::OnKey(key);
  AskStop();
  return true;
}

// The close box asks like the Stop button; the owner closes the window when the work ends.
bool ProgressWindow::CanClose() {
  AskStop();
  // The window is never closed by the user; the stop flag is set and the work calls Close.
  return false;
}

LRESULT ProgressWindow::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == kRefreshTimer) {
    Refresh();
    return 0;
  }
  return Form::OnMessage(msg, wParam, lParam);
}

}  // namespace zelt::winui
