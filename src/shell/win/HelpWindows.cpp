/*
 * Holds two small non-modal windows of the Help menu, each opened with ShowTool. TfrmNote is a
 * resizable legend that draws an unchecked and a checked box beside their captions. TfrmLoadIco
 * paints the program's large image list in a grid of up to twenty cells inside a sunken frame.
 * Both grow their designed client size by the border allowance kept in ProgramState, and a
 * negative allowance is ignored.
 */
#include "shell/win/HelpWindows.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "ui/Messages.h"
#include "shell/win/Program.h"
#include "winui/Form.h"

namespace zelt {
namespace {

namespace clr = winui::clr;

// Designed client size grown by the border allowance (when positive); the form scales it.
int Grown(int size) { return size + winui::Unscaled(std::max(0, Program().borderAllowance)); }

class TfrmNote : public winui::Form {
 public:
  TfrmNote() : Form({"Notation", "Обозначения"}, Grown(303), Grown(121)) {
    className_ = L"TfrmNote";
    resizable_ = true;
  }

 protected:
  enum { idOffIcon = 100, idOffText, idOnIcon, idOnText, idClose };
  void OnCreate() override {
    // The designed size becomes the smallest size the user can drag the legend to.
    KeepCreatedSizeAsMinimum();
    const winui::FontStyle font{L"Times New Roman", 15, 0, clr::Blue};
    const struct {
      int icon, text, top;
      TextPair caption;
    } rows[] = {{idOffIcon, idOffText, 16, {"Work with the - Disabled", "Работа с параметром - Выключена"}},
                {idOnIcon, idOnText, 44, {"Work with the - Enabled", "Работа с параметром - Включена"}}};
    for (const auto& row : rows) {
      // An empty owner-drawn static; OnMessage paints the check box picture into it.
      AddControl(WC_STATICW, row.icon, {}, SS_OWNERDRAW, {12, row.top, 16, 16});
      AddLabel(row.text, row.caption, {34, row.top, 260, 16});
      SetStyle(row.text, font);
    }
    AddCloseButton(idClose);
  }
  bool OnCommand(int id, int, HWND) override {
    if (id != idClose) return false;
    Close(IDCANCEL);
    return true;
  }
  // The two pictures of the switch lines: off and on.
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_DRAWITEM && (wParam == idOffIcon || wParam == idOnIcon)) {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      RECT r = item->rcItem;
      // Only the DFCS_CHECKED flag separates the two pictures.
      DrawFrameControl(item->hDC, &r, DFC_BUTTON, DFCS_BUTTONCHECK | (wParam == idOnIcon ? DFCS_CHECKED : 0));
      return TRUE;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }
};

// Twenty 32 x 32 boxes, numbered down each column first.
constexpr int kColumnLefts[] = {20, 100, 180, 260, 340};
// Icon i goes to column i/4 and row i%4. For example, i = 5 is drawn at left 100, top 70, and i =
// 19 at left 340, top 170.
constexpr int kRowTops[] = {20, 70, 120, 170};
constexpr int kBoxCount = 20;
constexpr int kPanelMargin = 4;

class TfrmLoadIco : public winui::Form {
 public:
  TfrmLoadIco() : Form({}, Grown(402), Grown(237)) {
    className_ = L"TfrmLoadIco";
    ProgramState& p = Program();
    // The shared count is clamped and written back to ProgramState, so painting never reaches past
    // the twenty grid cells. The title shows the clamped number.
    p.largeIconCount = std::min(p.largeIconCount, kBoxCount);
    titleText_ = "Image List of System Icon: " + std::to_string(p.largeIconCount);
    // The same text serves both languages; the member string keeps it alive.
    SetTitle({titleText_.c_str(), titleText_.c_str()});
  }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != WM_PAINT) return Form::OnMessage(msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    RECT panel{};
    GetClientRect(Handle(), &panel);
    // The sunken panel is inset by the margin; icon positions are measured from its corner.
    InflateRect(&panel, -Scale(kPanelMargin), -Scale(kPanelMargin));
    DrawEdge(dc, &panel, BDR_SUNKENOUTER, BF_RECT);
    const ProgramState& p = Program();
    // Nothing is drawn while no image list has been loaded.
    for (int i = 0; i < p.largeIconCount && p.largeIcons; ++i) {
      const int x = panel.left + Scale(kColumnLefts[i / 4]), y = panel.top + Scale(kRowTops[i % 4]);
      ImageList_Draw(p.largeIcons, i, dc, x, y, ILD_TRANSPARENT);
    }
    EndPaint(Handle(), &ps);
    return 0;
  }

 private:
  std::string titleText_;
};

}  // namespace

void ShowNotationLegend() { winui::ShowTool<TfrmNote>(false); }
void ShowLoadedIcons() { winui::ShowTool<TfrmLoadIco>(false); }

}  // namespace zelt
