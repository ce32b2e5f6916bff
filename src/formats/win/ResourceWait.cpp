// TfrmResWait: a clock in the middle and a mincer on either side, the right one turning
// backwards, stepped by a 250 ms timer from the image strips "Wait_CLOCK" and "Wait_Mincer".
#include "formats/win/ResourceWait.h"

#include <commctrl.h>

#include <string>

#include "winui/Automation.h"
#include "winui/Cursors.h"
#include "winui/Form.h"

namespace zelt::formats {
namespace {

constexpr UINT_PTR kTimer = 1;
constexpr COLORREF kTransparent = RGB(128, 128, 0);  // olive

HIMAGELIST LoadStrip(const wchar_t* name) {
  return ImageList_LoadImageW(GetModuleHandleW(nullptr), name, 32, 0, kTransparent, IMAGE_BITMAP,
                              LR_CREATEDIBSECTION);
}

class TfrmResWait : public winui::Form {
 public:
  TfrmResWait() : Form({"Wait process", "Процесс ожидания"}, 188, 72) { className_ = L"TfrmResWait"; }
  ~TfrmResWait() override {
    if (clock_) ImageList_Destroy(clock_);
    if (mincer_) ImageList_Destroy(mincer_);
  }

 protected:
  enum { idLeft = 100, idMiddle, idRight };

  void OnCreate() override {
    clock_ = LoadStrip(L"Wait_CLOCK");
    mincer_ = LoadStrip(L"Wait_Mincer");
    for (int i = 0; i < 3; ++i)
      AddControl(L"STATIC", idLeft + i, {nullptr, nullptr}, SS_OWNERDRAW, {30 + 48 * i, 20, 32, 32});
  }
  void OnFirstActivate() override { SetTimer(Handle(), kTimer, 250, nullptr); }
  void OnClosed() override { KillTimer(Handle(), kTimer); }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_TIMER && wParam == kTimer) {
      Step();
      return 0;
    }
    if (msg == WM_DRAWITEM && wParam >= idLeft && wParam <= idRight) {
      Draw(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    if (msg == winui::AutomationMessage() && wParam == winui::kQueryDisplay) {
      // The images shown: clock, left mincer, right mincer, and the strips' lengths.
      const std::wstring text = std::to_wstring(clockIndex_) + L" " + std::to_wstring(mincerIndex_) + L" " +
                                std::to_wstring(backIndex_) + L" " + std::to_wstring(Count(clock_)) + L" " +
                                std::to_wstring(Count(mincer_));
      winui::SendAutomationReply(Handle(), reinterpret_cast<HWND>(lParam), wParam, text);
      return 1;
    }
    if (msg == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
      SetCursor(winui::ZeltCursor(winui::zcWait));
      return TRUE;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  static int Count(HIMAGELIST list) { return list ? ImageList_GetImageCount(list) : 0; }

  // Each tick shows the next image of both strips; the right mincer runs the strip backwards
  // (0, then the last image, downwards).
  void Step() {
    const int clocks = Count(clock_), mincers = Count(mincer_);
    if (clocks) clockIndex_ = (clockIndex_ + 1) % clocks;
    if (mincers) {
      mincerIndex_ = (mincerIndex_ + 1) % mincers;
      backIndex_ = (backIndex_ + mincers - 1) % mincers;
    }
    for (int id = idLeft; id <= idRight; ++id) InvalidateRect(Item(id), nullptr, FALSE);
  }

  void Draw(const DRAWITEMSTRUCT& item) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    HIMAGELIST list = item.CtlID == idMiddle ? clock_ : mincer_;
    const int index = item.CtlID == idMiddle ? clockIndex_ : item.CtlID == idLeft ? mincerIndex_ : backIndex_;
    if (list) ImageList_Draw(list, index, item.hDC, 0, 0, ILD_TRANSPARENT);
  }

  HIMAGELIST clock_ = nullptr;
  HIMAGELIST mincer_ = nullptr;
  int clockIndex_ = 0, mincerIndex_ = 0, backIndex_ = 0;
};

}  // namespace

void ShowResourceWait(HWND owner) {
  TfrmResWait form;
  form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::formats
