// TfrmOnlyEng: tells that results are kept in English only. Its texts are Russian whatever
// the interface language.
#include <algorithm>
#include <tuple>

#include "base/Utf.h"
#include "shell/win/SmallDialogs.h"

namespace zelt {
namespace {

namespace clr = winui::clr;

// The same text in both languages.
constexpr TextPair Russian(const char* text) { return {text, text}; }

// kResultKept ends with a blank and kLanguage starts with one, with kEnglish drawn in between in
// the red italic font.
const TextPair kResultKept = Russian("Результат работы программы сохраняется только на ");
const TextPair kEnglish = Russian("английском");
const TextPair kLanguage = Russian(" языке");
const TextPair kShowAgain = Russian("Показывать это сообщение вновь");
const TextPair kSetNo = Russian(" нажмите здесь, чтобы установить  “НЕТ” |");
const TextPair kSetYes = Russian(" нажмите здесь, чтобы установить  “ДА” |");
const winui::FontStyle kTextFont{L"Tahoma", 14, 0, clr::Black};
const winui::FontStyle kEnglishFont{L"Tahoma", 14, winui::fsItalic, clr::Red};
// kTextLeft leaves room for the 32-pixel icon at x 12.
constexpr int kTextLeft = 56, kButtonWidth = 90;
// After a piece that ends with a blank: the label does not draw a blank at its end.
constexpr int kPieceGap = 4;

int Width(const TextPair& text, const winui::FontStyle& font) { return winui::TextExtent(font, winui::W(text)).cx; }

// The width is the larger of the text row and room for two buttons. For example, a text width of
// 300 gives 56+300+4+16 = 376, against 2*90+24+220 = 424, so 424 is used.
int ClientWidth() {
  const int text = Width(kResultKept, kTextFont) + Width(kEnglish, kEnglishFont) + Width(kLanguage, kTextFont);
  return std::max(kTextLeft + text + kPieceGap + 16, 2 * kButtonWidth + 24 + 220);
}

class TfrmOnlyEng : public FramedDialog {
 public:
  // initial_ stays fixed, so Refresh can tell whether the choice has changed.
  explicit TfrmOnlyEng(bool showAgain) : FramedDialog(ClientWidth(), 110), initial_(showAgain), showAgain_(showAgain) {
    className_ = L"TfrmOnlyEng";
  }
  bool ShowAgain() const { return showAgain_; }

 protected:
  enum { idIcon = 100, idResultKept, idEnglish, idLanguage, idSwitch, idShowAgain };
  void OnCreate() override {
    HWND icon = AddControl(WC_STATICW, idIcon, {}, SS_ICON, {12, 12, 32, 32});
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
    int x = kTextLeft;
    for (const auto& [id, text, font] : {std::tuple{idResultKept, kResultKept, kTextFont},
                                         std::tuple{idEnglish, kEnglish, kEnglishFont},
                                         std::tuple{idLanguage, kLanguage, kTextFont}}) {
      // One pixel is added so the last glyph is not clipped.
      const int w = Width(text, font) + 1;
      AddLabel(id, text, {x, 20, w, 18}, akTopLeft, SS_LEFTNOWORDWRAP);
      SetStyle(id, font);
      // Only the first piece ends with a blank, so the gap is added after it alone.
      x += w + (winui::W(text).back() == L' ' ? kPieceGap : 0);
    }
    AddCheckBox(idSwitch, {}, {kTextLeft, 52, 16, 16});
    AddLabel(idShowAgain, kShowAgain, {kTextLeft + 20, 52, Width(kShowAgain, winui::DefaultFont()) + 4, 16});
    AddConfirmCancel(Russian("OK"), Russian("Закрыть"));
    Refresh();
  }
  void OnFirstActivate() override { MessageBeep(MB_ICONEXCLAMATION); }
  bool OnCommand(int id, int code, HWND) override {
    // A click on either the check box or its label toggles the choice.
    if ((id == idSwitch && code == BN_CLICKED) || (id == idShowAgain && code == STN_CLICKED)) {
      showAgain_ = !showAgain_;
      Refresh();
      return true;
    }
    if (id == idConfirm || id == idCancel) {
      Close(id == idConfirm ? IDOK : IDCANCEL);
      return true;
    }
    return false;
  }

 private:
  void Refresh() {
    CheckDlgButton(Handle(), idSwitch, showAgain_ ? BST_CHECKED : BST_UNCHECKED);
    for (int id : {idSwitch, idShowAgain}) SetHint(id, showAgain_ ? kSetNo : kSetYes);
    SetHover(idShowAgain, showAgain_ ? clr::Red : clr::Teal, 0);
    // OK is enabled only when the choice differs from the one the dialog opened with.
    EnableWindow(Item(idConfirm), showAgain_ != initial_);
  }
  bool initial_, showAgain_;
};

}  // namespace

// Returns false and leaves showAgain unchanged unless OK is pressed.
bool ZeltOnlyEnglish(bool& showAgain) {
  TfrmOnlyEng notice(showAgain);
  // The dialog is placed over the active window, or over the main window when none is active.
  notice.SetOwnerPlacement(winui::PlacementOf(GetActiveWindow() ? GetActiveWindow() : winui::MainWindowHandle()));
  if (notice.ShowModal() != IDOK) return false;
  showAgain = notice.ShowAgain();
  return true;
}

}  // namespace zelt
