// The warning window, the archive notice and the wrappers over the platform's message dialog.
#include <algorithm>
#include <memory>

#include "base/Utf.h"
#include "winui/Cursors.h"
#include "winui/Form.h"
#include "winui/ZeltMsg.h"

namespace zelt::winui {
namespace {

// Starts on; toggled by a click on the switch or its label in the warning window, and read through
// ShowWarnings.
bool g_showWarnings = true;

// The ids are shared by the three forms in this file, and each form uses only some of them.
enum { idIcon = 100, idTitle, idSubtitle, idSwitch, idShow, idOk, idNo, idText, idCheck, idYes };

// In 96-DPI units, as the form's boxes take them.
SIZE TextSize(const FontStyle& style, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetFont(style));
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // Empty text is measured as a blank so the box still gets one line's height; the pixel result is
  // unscaled before it is returned.
  return {Unscaled(r.right - r.left), Unscaled(r.bottom - r.top)};
}

class TfrmZeltWarn : public Form {
 public:
  TfrmZeltWarn(int kind, std::string callerText) : Form({}, 300, 120), kind_(kind), callerText_(std::move(callerText)) {
    className_ = L"TfrmZeltWarn";
    exStyle_ = 0;
    escCloses_ = false;  // Esc has no effect beyond the platform's default
  }

 protected:
  void OnCreate() override {
    MessageBeep(MB_ICONASTERISK);
    const FontStyle titleStyle{L"Times New Roman", 29, fsBold, clr::Purple};
    const FontStyle subStyle{L"Times New Roman", 19, 0, clr::Blue};
    const std::wstring subtitle = Utf8ToWide(WarningSubtitle(kind_, callerText_));
    const SIZE title = TextSize(titleStyle, W(kWarningTitle));
    const SIZE sub = TextSize(subStyle, subtitle);
    // A 5-unit border and a 13-unit spacer on each side of the 32-unit icon put the text column at
    // 5 + 13 + 32 + 13 = 63; with a text width of 300 the client is 10 + 32 + 26 + 300 = 368 wide.
    const int border = 5, spacer = 13;
    const int textWidth = std::max(title.cx, sub.cx) + 4;
    const int clientWidth = 2 * border + 32 + 2 * spacer + textWidth;
    const int left = border + spacer + 32 + spacer;
    HWND icon = AddControl(WC_STATICW, idIcon, {}, SS_ICON, {border + spacer, border + 8, 32, 32});
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
    AddLabel(idTitle, kWarningTitle, {left, border + 4, textWidth, title.cy});
    SetStyle(idTitle, titleStyle);
    HWND subLabel = AddLabel(idSubtitle, {}, {left, border + 8 + title.cy, textWidth, sub.cy});
    SetWindowTextW(subLabel, subtitle.c_str());
    SetStyle(idSubtitle, subStyle);
    // The subtitle starts at border + 8 + title.cy, so this row sits 12 units below the subtitle's
    // bottom.
    const int y = border + 20 + title.cy + sub.cy;
    // Drawn in OnMessage on WM_DRAWITEM; SS_NOTIFY makes clicks arrive as STN_CLICKED in
    // OnCommand.
    AddControl(WC_STATICW, idSwitch, {}, SS_OWNERDRAW | SS_NOTIFY, {left, y + 4, 16, 16});
    // As wide as its text (the Russian one is longer), but never over the buttons.
    const int showWidth = TextSize(DefaultFont(), W(kShowAgainText)).cx + 4;
    // Capped at the room between the label's left edge and the buttons, less a 4-unit gap; with a
    // client width of 368 that is 368 - 5 - 158 - 63 - 24 = 118.
    AddLabel(idShow, kShowAgainText, {left + 20, y + 5, std::min(showWidth, clientWidth - border - 2 * 79 - left - 24), 16});
    // Leaves the 25-unit button height plus an 11-unit bottom margin.
    const int clientHeight = y + 36;
    // Two 75-unit buttons with 4-unit gaps, right-aligned at the border.
    const int buttonsLeft = clientWidth - border - 2 * 79;
    AddBitBtn(idOk, kYesText, {buttonsLeft, y, 75, 25}, akTopLeft, Glyph::Yes, clr::Green, clr::Teal);
    AddBitBtn(idNo, kNoText, {buttonsLeft + 79, y, 75, 25}, akTopLeft, Glyph::Abort, clr::Red, clr::Fuchsia);
    SetClientSize(clientWidth, clientHeight);
    // Sets the first hint, hover colour and check state before the window is shown.
    ShowSwitch();
  }

  bool OnCommand(int id, int code, HWND) override {
    if (id == idOk) { Close(IDYES); return true; }
    // No closes with IDCANCEL, so ZeltWarning returns false for No as it does for any other way of
    // closing.
    if (id == idNo) { Close(IDCANCEL); return true; }
    // Only clicks toggle the switch; other notifications from these two controls fall through as
    // unhandled.
    if ((id == idShow || id == idSwitch) && code == STN_CLICKED) {
      g_showWarnings = !g_showWarnings;
      ShowSwitch();
      return true;
    }
    return false;
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // For WM_DRAWITEM, wParam is the control id; the check box frame is drawn from the current
    // switch value, which is why ShowSwitch invalidates it.
    if (msg == WM_DRAWITEM && wParam == idSwitch) {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      RECT r = item->rcItem;
      DrawFrameControl(item->hDC, &r, DFC_BUTTON, DFCS_BUTTONCHECK | (g_showWarnings ? DFCS_CHECKED : 0));
      return TRUE;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  void ShowSwitch() {
    // The hint is rebuilt for the new state and set on both the label and the switch.
    hint_ = Utf8ToWide(ShowAgainHint(g_showWarnings));
    hintUtf8_ = WideToUtf8(hint_);
    SetHint(idShow, {hintUtf8_.c_str(), hintUtf8_.c_str()});
    SetHint(idSwitch, {hintUtf8_.c_str(), hintUtf8_.c_str()});
    // The label's hover colour is red while warnings are on and teal while they are off.
    SetHover(idShow, g_showWarnings ? clr::Red : clr::Teal, 0);
    InvalidateRect(Item(idSwitch), nullptr, TRUE);
  }
  int kind_;
  std::string callerText_;
  std::wstring hint_;
  std::string hintUtf8_;
};

class TfrmArchiveMsg : public Form {
 public:
  explicit TfrmArchiveMsg(int mode) : Form({}, 436, 44), mode_(mode) {
    className_ = L"TfrmArchiveMsg";
    // A bordered popup with no caption; WS_EX_TOOLWINDOW keeps it off the taskbar.
    style_ = WS_POPUP | WS_BORDER;
    exStyle_ = WS_EX_TOOLWINDOW;
    gradientCaption_ = false;
    escCloses_ = false;
    background_ = clr::Aqua;
  }

 protected:
  void OnCreate() override {
    // Added to both width and height, and only when it is positive.
    const int allowance = BorderAllowance(GetSystemMetrics(SM_CXBORDER) + 1);
    if (allowance > 0) {
      RECT r{};
      GetWindowRect(Handle(), &r);
      SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left + allowance, r.bottom - r.top + allowance,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HWND text = AddLabel(idText, {}, {6, 10, 424, 24}, akTopLeft, SS_CENTER);
    SetWindowTextW(text, Utf8ToWide(ArchiveNoticeText(mode_)).c_str());
    SetStyle(idText, {L"Times New Roman", 19, fsBold, clr::Blue});
  }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      // The whole window reports itself as caption, so it can be dragged from any point.
      case WM_NCHITTEST: return HTCAPTION;  // dragged anywhere
      case WM_SETCURSOR: SetCursor(ZeltCursor(zcWait)); return TRUE;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        RECT r{};
        GetClientRect(Handle(), &r);
        // Paints only a sunken inner edge around the client area; the label draws the text.
        DrawEdge(dc, &r, BDR_SUNKENINNER, BF_RECT);
        EndPaint(Handle(), &ps);
        return 0;
      }
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  int mode_;
};

std::unique_ptr<TfrmArchiveMsg> g_notice;
HWND g_noticeOwner = nullptr;
HCURSOR g_noticeCursor = nullptr;

}  // namespace

bool ShowWarnings() { return g_showWarnings; }
void SetShowWarnings(bool on) { g_showWarnings = on; }

bool ZeltWarning(HWND owner, int kind, const std::string& callerText) {
  TfrmZeltWarn form(kind, callerText);
  form.SetOwnerPlacement(owner ? PlacementOf(owner) : OwnerPlacement{});
  return form.ShowModal() == IDYES;
}

void ShowArchiveNotice(HWND owner, int mode) {
  // Only one notice at a time; a second call while one is shown does nothing, even if the mode
  // differs.
  if (g_notice) return;
  // Saved here so HideArchiveNotice can restore it after the wait cursor.
  g_noticeCursor = GetCursor();
  g_notice = std::make_unique<TfrmArchiveMsg>(mode);
  g_notice->SetOwnerPlacement(owner ? PlacementOf(owner) : OwnerPlacement{});
  // Created hidden so AnimateWindow can grow it from the centre over 250 ms; it is then shown
  // without activation so focus does not move to it.
  g_notice->ShowModeless(SW_HIDE);
  AnimateWindow(g_notice->Handle(), 250, AW_CENTER);
  ShowWindow(g_notice->Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(g_notice->Handle());
  g_noticeOwner = owner;
  // The owner stays disabled while the notice is up, which blocks input to it without a modal
  // loop; HideArchiveNotice enables it again.
  if (owner) EnableWindow(owner, FALSE);
  ProcessMessages();
}

void HideArchiveNotice() {
  if (!g_notice) return;
  SetCursor(g_noticeCursor);
  // The form is destroyed first; the owner is checked with IsWindow because it may have been
  // destroyed in the meantime.
  g_notice.reset();
  if (g_noticeOwner && IsWindow(g_noticeOwner)) {
    EnableWindow(g_noticeOwner, TRUE);
    SetFocus(g_noticeOwner);
  }
  g_noticeOwner = nullptr;
}

bool ArchiveNoticeShown() { return g_notice != nullptr; }

namespace {
HHOOK g_positionHook = nullptr;
// Uses the position codes described for PositionedMessageDialog; 4 is the default.
int g_position = 4;
HWND g_positionOwner = nullptr;

LRESULT CALLBACK PositionHook(int code, WPARAM wParam, LPARAM lParam) {
  // HCBT_ACTIVATE arrives just before the box is activated, with its handle in wParam; the hook
  // moves the box once and removes itself, so later activations on this thread pass through.
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    RECT r{};
    GetWindowRect(box, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    Point p;
    if (g_position == 6 || g_position == 7) {
      HWND around = g_position == 6 ? MainWindowHandle() : g_positionOwner;
      p = CenterInOwner(PlacementOf(around), w, h, WorkArea());
    } else if (g_position == 5) {
      p = PlaceOnWorkArea(w, h, fpCenter, fpCenter, WorkArea());
    } else {
      p = PlaceOnWorkArea(w, h, fpCenter, fpCenter,
                          {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    }
    SetWindowPos(box, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UnhookWindowsHookEx(g_positionHook);
    g_positionHook = nullptr;
    // Returning 0 lets the activation proceed.
    return 0;
  }
  return CallNextHookEx(g_positionHook, code, wParam, lParam);
}
}  // namespace

int PositionedMessageDialog(const std::string& text, UINT type, UINT buttons, int position, HWND owner) {
  g_position = position;
  g_positionOwner = owner ? owner : GetActiveWindow();
  // A thread-local CBT hook installed just before MessageBoxW, so the next activation on this
  // thread is the box's.
  g_positionHook = SetWindowsHookExW(WH_CBT, PositionHook, nullptr, GetCurrentThreadId());
  // This wrapper demonstrates the platform's own message dialog, so it is the system box.
  const int result = MessageBoxW(owner ? owner : GetActiveWindow(), Utf8ToWide(text).c_str(), kApplicationTitle,
                                 type | buttons);
  // If the box was never activated the hook is still installed and is removed here; both paths
  // leave g_positionHook null.
  if (g_positionHook) UnhookWindowsHookEx(g_positionHook);
  g_positionHook = nullptr;
  return result;
}

namespace {
class TfrmCheckDialog : public Form {
 public:
  explicit TfrmCheckDialog(bool& checked) : Form({}, 300, 120), checked_(checked) {
    className_ = L"TfrmCheckDialog";
    exStyle_ = 0;
  }

 protected:
  void OnCreate() override {
    const FontStyle style{L"Tahoma", 13, 0, 0};
    const SIZE text = TextSize(style, W(kCheckDialogText));
    const SIZE box = TextSize(style, W(kCheckDialogBox));
    HWND icon = AddControl(WC_STATICW, idIcon, {}, SS_ICON, {16, 16, 32, 32});
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_QUESTION)), 0);
    AddLabel(idText, kCheckDialogText, {64, 24, text.cx + 4, text.cy});
    // The wider of the text row (64 + text + 24) and the check-box row (8 + box + 31 + 16); Yes
    // ends 4 units left of the centre and No starts 4 units right of it.
    const int width = std::max<int>(64 + text.cx + 24, 8 + box.cx + 31 + 16);
    AddBitBtn(idYes, kYesText, {width / 2 - 79, 72, 75, 25}, akTopLeft, Glyph::Yes, clr::Green, clr::Teal);
    AddBitBtn(idNo, kNoText, {width / 2 + 4, 72, 75, 25}, akTopLeft, Glyph::Abort, clr::Red, clr::Fuchsia);
    // Below the buttons, which end at 72 + 25 = 97.
    AddCheckBox(idCheck, kCheckDialogBox, {8, 111, box.cx + 31, 17});
    RECT r{0, 0, Scale(width), 0};
    AdjustWindowRectEx(&r, style_, FALSE, exStyle_);
    // The width comes from the client width through AdjustWindowRectEx; the height is a fixed 159
    // units that includes the frame.
    SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, Scale(159), SWP_NOMOVE | SWP_NOZORDER);
  }
  bool OnCommand(int id, int, HWND) override {
    if (id != idYes && id != idNo) return false;
    checked_ = SendMessageW(Item(idCheck), BM_GETCHECK, 0, 0) == BST_CHECKED;
    Close(id == idYes ? IDYES : IDNO);
    return true;
  }
  // Reading the box again on close reports its state even when the window is closed by Esc or the
  // close box.
  void OnClosed() override { checked_ = SendMessageW(Item(idCheck), BM_GETCHECK, 0, 0) == BST_CHECKED; }

 private:
  bool& checked_;
};
}  // namespace

int MessageDialogWithCheckBox(HWND owner, bool& checked) {
  TfrmCheckDialog form(checked);
  form.SetOwnerPlacement(owner ? PlacementOf(owner) : OwnerPlacement{});
  return form.ShowModal();
}

}  // namespace zelt::winui
