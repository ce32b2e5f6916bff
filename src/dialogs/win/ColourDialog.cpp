/*
 * Picks one of the basic colours from a grid of owner-drawn swatches, four per row. ChooseColour
 * turns the incoming colour into a tag and builds the form; clicks go to a CellGrid that tracks
 * the current tag, and Save is enabled only while that tag differs from the starting one. Save
 * stores the current tag as the answer and closes; any other close leaves the answer at -1.
 * Painting of each swatch goes through the grid to DrawSwatch, which frames the current one in sky
 * blue.
 */
#include "dialogs/win/ColourDialog.h"

#include <string>

#include "dialogs/ColourTable.h"
#include "winui/Automation.h"
#include "winui/CellGrid.h"
#include "winui/Form.h"

namespace zelt::dialogs {
namespace {

// COLORREF keeps blue in the high byte, so this is red A6, green CA, blue F0.
constexpr COLORREF kSkyBlue = 0xF0CAA6;
constexpr int kSwatch = 44, kGap = 6, kMargin = 10;
// 4 swatches of 44 and 3 gaps of 6 give 194; the client is 214 wide and 254 high, with 40 extra
// for the buttons.
constexpr int kGrid = 4 * kSwatch + 3 * kGap;
constexpr int kClientWidth = 2 * kMargin + kGrid, kClientHeight = 2 * kMargin + kGrid + 40;

class TfrmZeltClr : public winui::Form {
 public:
  explicit TfrmZeltClr(int initial)
      : Form({"Color choices", "Выбор цвета"}, kClientWidth, kClientHeight),
        initial_(initial), grid_(idSwatch, kBasicColourCount, initial) {
    className_ = L"TfrmZeltClr";
  }
  int Answer() const { return answer_; }

 protected:
  enum { idSave = 100, idClose, idSwatch = 120 };

  void OnCreate() override {
    for (int tag = 0; tag < kBasicColourCount; ++tag) {
      // Tag 5 lands in column 1, row 1: x = y = 10 + 50 = 60.
      const int x = kMargin + (tag % 4) * (kSwatch + kGap), y = kMargin + (tag / 4) * (kSwatch + kGap);
      AddControl(WC_STATICW, idSwatch + tag, {nullptr, nullptr}, SS_OWNERDRAW | SS_NOTIFY, {x, y, kSwatch, kSwatch});
      SetHint(idSwatch + tag, kColourNames[tag]);
    }
    const int width = kGrid;
    // Save and Close each take half the grid width less 4, that is 93.
    AddBitBtn(idSave, {"Save", "Сохранить"}, {kMargin, kClientHeight - 33, width / 2 - 4, 25},
              akBottomLeft, winui::Glyph::Yes, winui::clr::Green, winui::clr::Lime);
    SetHint(idSave, {"close the window and save \r any changes you have made",
                     "закрыть окно и сохранить \r сделанные изменения"});
    AddCloseButton(idClose, width / 2 - 4);
    SetHint(idClose, {"close the window without saving \r any changes you have made",
                      "закрыть окно без сохранения \r сделанных изменений"});
    // Save stays disabled until a colour other than the starting one is picked.
    EnableWindow(Item(idSave), FALSE);
  }

  bool OnCommand(int id, int code, HWND) override {
    // Swatch clicks are tried first; when the grid takes one, Save follows whether the current tag
    // still differs from the initial one.
    if (grid_.Click(Handle(), id, code)) {
      EnableWindow(Item(idSave), grid_.Current() != initial_);
      return true;
    }
    if (id == idSave) {
      answer_ = grid_.Current();
      Close(IDOK);
      return true;
    }
    if (id == idClose) {
      Close(IDCANCEL);
      return true;
    }
    return false;
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Owner-draw requests for swatches are painted by DrawSwatch; everything else goes to the
    // form.
    if (grid_.Draw(msg, lParam, [this](const DRAWITEMSTRUCT& item, int tag) { DrawSwatch(item, tag); })) return TRUE;
    return Form::OnMessage(msg, wParam, lParam);
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryLines) return false;
    // Automation reports the initial and current tags separated by a tab.
    answer = std::to_wstring(initial_) + L"\t" + std::to_wstring(grid_.Current()) + L"\n";
    return true;
  }

 private:
  // The panel (sky blue around the current colour) and the colour inside it.
  void DrawSwatch(const DRAWITEMSTRUCT& item, int tag) const {
    RECT r = item.rcItem;
    // Only the current tag gets the sky-blue panel; the others use the button face colour.
    HBRUSH panel = CreateSolidBrush(tag == grid_.Current() ? kSkyBlue : GetSysColor(COLOR_BTNFACE));
    FillRect(item.hDC, &r, panel);
    DeleteObject(panel);
    DrawEdge(item.hDC, &r, BDR_RAISEDOUTER, BF_RECT);
    // The colour sits inside a scaled 6-pixel border of the panel.
    const int inset = Scale(6);
    InflateRect(&r, -inset, -inset);
    // The fill comes from kColourTable at tag + 1.
    HBRUSH colour = CreateSolidBrush(static_cast<COLORREF>(kColourTable[tag + 1]));
    FillRect(item.hDC, &r, colour);
    DeleteObject(colour);
    DrawEdge(item.hDC, &r, BDR_SUNKENOUTER, BF_RECT);
  }

  int initial_;
  winui::CellGrid grid_;
  int answer_ = -1;
};

}  // namespace

int ChooseColour(HWND owner, int32_t colour) {
  // ColourTag maps the colour to its grid tag, which both selects and marks the start.
  TfrmZeltClr form(ColourTag(colour));
  if (owner) form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.ShowModal();
  // -1 unless Save was pressed.
  return form.Answer();
}

}  // namespace zelt::dialogs
