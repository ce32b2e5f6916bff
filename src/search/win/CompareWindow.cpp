/*
 * Compares two files byte for byte while a small captionless window shows progress.
 * ZeltCompareFiles disables the owner through OwnerGuard and answers false at once when the sizes
 * differ. Otherwise it steps a FileComparer block by block, advancing the gauge and pumping
 * messages after each step, so the Stop button's confirmation can set stopRequested between steps.
 * The result counts as identical only if the run was not stopped, the comparer found the files
 * identical and the files are not both empty.
 */
#include "search/win/CompareWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "base/Utf.h"
#include "search/CompareFiles.h"
#include "winui/App.h"
#include "winui/FilePick.h"
#include "winui/Form.h"
#include "winui/UserPrompt.h"

namespace zelt::search {

const wchar_t kCompareWindowTitleEn[] = L"Comparing files";

namespace {

enum { idTitle = 100, idFirst, idSecond, idGauge, idStop };

constexpr int kRow = 20, kMargin = 6, kButtonHeight = 26;

class TfrmCompareFiles : public winui::Form {
 public:
  // A width below 200 is raised to 200 both for the window size and for width_, which lays out the
  // controls.
  TfrmCompareFiles(const std::string& first, const std::string& second, int width, bool showNames)
      : Form({"Comparing files", "Сравнение файлов"}, std::max(width, 200), Height(showNames)),
        first_(Utf8ToWide(first)), second_(Utf8ToWide(second)), width_(std::max(width, 200)),
        showNames_(showNames) {
    // Popup with a border and no caption; the tool-window style keeps it off the taskbar, and Esc
    // is turned off so stopping goes only through the Stop button.
    style_ = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
    exStyle_ = WS_EX_TOOLWINDOW;
    gradientCaption_ = false;
    escCloses_ = false;
  }
  bool stopRequested = false;

  void SetRange(int64_t blocks) {
    // PBM_SETRANGE32 takes an int range, so a block count above INT32_MAX is clamped and the gauge
    // stays full for the remaining blocks.
    SendMessageW(Item(idGauge), PBM_SETRANGE32, 0, static_cast<LPARAM>(std::min<int64_t>(blocks, INT32_MAX)));
  }
  void Advance() { SendMessageW(Item(idGauge), PBM_DELTAPOS, 1, 0); }

 protected:
  // With a margin of 6, rows of 20 and a button of 26, the height is 24+20+20+26 = 90, or 130 when
  // the two name rows are shown.
  static int Height(bool showNames) { return kMargin * 4 + kRow + (showNames ? 2 * kRow : 0) + kRow + kButtonHeight; }

  void OnCreate() override {
    int y = kMargin;
    AddLabel(idTitle, {"Comparing files", "Сравнение файлов"}, {kMargin, y, width_ - 2 * kMargin, kRow}, akTopWide,
             SS_CENTER);
    SetStyle(idTitle, {L"Tahoma", 15, winui::fsBold, winui::clr::Navy});
    y += kRow + kMargin;
    if (showNames_) {
      NameLabel(idFirst, first_, y);
      NameLabel(idSecond, second_, y + kRow);
      y += 2 * kRow;
    }
    AddControl(PROGRESS_CLASSW, idGauge, {nullptr, nullptr}, WS_CHILD | WS_VISIBLE | PBS_SMOOTH,
               {kMargin, y, width_ - 2 * kMargin, kRow}, akTopWide);
    y += kRow + kMargin;
    AddBitBtn(idStop, {"Stop", "Стоп"}, {(width_ - 90) / 2, y, 90, kButtonHeight}, akTopLeft, winui::Glyph::Abort,
              winui::clr::Maroon, winui::clr::Red);
    SetHint(idStop, {" click here to stop processing |", " нажмите здесь, чтобы прекратить обработку |"});
  }

  bool OnCommand(int id, int, HWND) override {
    if (id != idStop) return false;
    // Only a Yes answer sets the flag; the comparison loop sees it after its next message pump.
    if (winui::Prompt(Handle(), zmQuestion,
                      {"Are you sure you want to abort this process?", "Вы уверены, что хотите прервать этот процесс?"}) ==
        IDYES)
      stopRequested = true;
    return true;
  }

  // The window has no caption: any of its parts drags it.
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_NCHITTEST) {
      const LRESULT hit = Form::OnMessage(msg, wParam, lParam);
      return hit == HTCLIENT ? HTCAPTION : hit;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  void NameLabel(int id, const std::wstring& path, int y) {
    HWND label = AddLabel(id, {nullptr, nullptr}, {kMargin, y, width_ - 2 * kMargin, kRow}, akTopWide);
    bool shortened = false;
    // FitPath trims the path to the label's width and reports whether anything was cut.
    SetWindowTextW(label, winui::FitPath(label, path, width_ - 2 * kMargin, &shortened).c_str());
    if (shortened) {
      // The full path is kept in a member so that the pointers handed to SetHint remain valid
      // while the window exists.
      hints_[id - idFirst] = " " + WideToUtf8(path) + " |";
      SetHint(id, {hints_[id - idFirst].c_str(), hints_[id - idFirst].c_str()});
    }
  }

  std::wstring first_, second_;
  std::string hints_[2];
  int width_;
  bool showNames_;
};

// Enables and focuses the owner again however the comparison ends.
struct OwnerGuard {
  HWND owner;
  explicit OwnerGuard(HWND o) : owner(o) {
    // With the owner disabled, the progress window acts as modal even though it is shown modeless.
    if (owner) EnableWindow(owner, FALSE);
  }
  ~OwnerGuard() {
    // The owner may have been destroyed while messages were being pumped, so it is checked before
    // it is enabled again.
    if (!owner || !IsWindow(owner)) return;
    EnableWindow(owner, TRUE);
    SetForegroundWindow(owner);
    SetFocus(owner);
  }
};

}  // namespace

bool ZeltCompareFiles(HWND owner, const std::string& first, const std::string& second, int width, bool showNames) {
  OwnerGuard guard(owner);
  try {
    // Files of different sizes cannot match, so no window is opened and no bytes are read.
    if (FileSize64(first) != FileSize64(second)) return false;
    TfrmCompareFiles window(first, second, width, showNames);
    if (owner) window.SetOwnerPlacement(winui::PlacementOf(owner));
    // The window is created hidden so that AnimateWindow can reveal it from the centre.
    if (!window.ShowModeless(SW_HIDE)) return false;
    AnimateWindow(window.Handle(), 250, AW_CENTER | AW_ACTIVATE);
    ShowWindow(window.Handle(), SW_SHOW);
    FileComparer comparer(first, second, kCompareBlock);
    window.SetRange(comparer.BlockCount());
    bool stopped = false;
    for (;;) {
      const bool more = comparer.Step();
      // The gauge advances after each step, including the last one, so a finished run fills it.
      window.Advance();
      winui::ProcessMessages();
      // The stop flag is tested before the end test, so a Stop confirmed during the final step
      // still counts as stopped.
      if (window.stopRequested) {
        stopped = true;
        break;
      }
      if (!more) break;
    }
    // The window is checked again because it may already be gone by the time the loop ends.
    if (IsWindow(window.Handle())) AnimateWindow(window.Handle(), 250, AW_BLEND | AW_HIDE);
    window.Close();
    const CompareResult& r = comparer.Result();
    return !stopped && r.outcome == CompareOutcome::Identical && !r.bothEmpty;
  } catch (...) {
    // Any exception counts as not identical; the guard's destructor still enables the owner again.
    return false;
  }
}

}  // namespace zelt::search
