/*
 * Shows a modal dialog with three check boxes for the general switches and hands back the chosen
 * values. The dialog holds two copies of the settings: the values it opened with and a working
 * copy that each box click flips. After every change, Refresh redraws the boxes, their hints and
 * the Set button from the working copy. ShowOptionsWindow places the dialog over the main window
 * and, only on Set, copies the three switches into the caller's settings.
 */
#include "shell/win/OptionsWindow.h"

#include "ui/Messages.h"
#include "winui/Form.h"

namespace zelt {
namespace {

const TextPair kYesHint{" click here to set  “YES” |", " нажмите здесь, чтобы установить  “ДА” |"};
const TextPair kNoHint{" click here to set  “NO” |", " нажмите здесь, чтобы установить  “НЕТ” |"};

class TfrmZ_Optn : public winui::Form {
 public:
  // The Russian texts are longer, so the window is 313 wide instead of 262; OnCreate makes the
  // same choice when it sizes its controls.
  explicit TfrmZ_Optn(const GeneralSettings& current)
      : Form({"Settings option", "Настройка параметров"}, InterfaceLanguage() == zplRussian ? 313 : 262, 150),
        current_(current), working_(current) {}
  GeneralSettings result() const { return working_; }

 protected:
  enum { idHeading = 100, idOne, idBeep, idLine, idSet, idClose };
  void OnCreate() override {
    const int w = InterfaceLanguage() == zplRussian ? 313 : 262;
    AddLabel(idHeading, {"Options the job of program", "Параметры работы программы"}, {8, 8, w - 16, 18});
    SetStyle(idHeading, {L"Tahoma", 14, winui::fsBold, winui::clr::Navy});
    AddCheckBox(idOne, {"Run only one application", "Запускать только одно приложение"}, {12, 34, w - 20, 20});
    AddCheckBox(idBeep, {"Beep at program startup", "Звуковой сигнал при запуске программы"}, {12, 56, w - 20, 20});
    AddCheckBox(idLine, {"Highlight of the line", "Выделить линии"}, {12, 78, w - 20, 20});
    AddBitBtn(idSet, {"Set", "Установить"}, {w - 196, 117, 90, 25}, akBottomRight, winui::Glyph::Yes,
              winui::clr::Black, winui::clr::Blue);
    SetHint(idSet, {" close the dialog box and save \r any changes you have made |",
                    " закрыть диалоговое окно и \r сохранить все изменения, \r сделанные Вами |"});
    AddBitBtn(idClose, kCloseText, {w - 98, 117, 90, 25}, akBottomRight, winui::Glyph::Abort,
              winui::clr::Black, winui::clr::Red);
    SetHint(idClose, {" close the dialog box without saving \r any changes you have made |",
                      " закрыть диалоговое окно без \r сохранения внесенных изменений |"});
    Refresh();
  }
  // A click only flips the matching working field. Refresh then sets every box from the working
  // copy, so the shown ticks always follow the fields.
  bool OnCommand(int id, int, HWND) override {
    switch (id) {
      case idOne: working_.runOne = !working_.runOne; break;
      case idBeep: working_.beep = !working_.beep; break;
      case idLine: working_.line = !working_.line; break;
      case idSet: Close(IDOK); return true;
      case idClose: Close(IDCANCEL); return true;
      default: return false;
    }
    Refresh();
    return true;
  }

 private:
  void Refresh() {
    const std::pair<int, bool> lines[] = {{idOne, working_.runOne}, {idBeep, working_.beep}, {idLine, working_.line}};
    for (const auto& [id, on] : lines) {
      CheckDlgButton(Handle(), id, on ? BST_CHECKED : BST_UNCHECKED);
      // A ticked box offers to set NO, an empty one to set YES.
      SetHint(id, on ? kNoHint : kYesHint);
    }
    const bool changed = working_.runOne != current_.runOne || working_.beep != current_.beep ||
                         working_.line != current_.line;
    // Set is available only while at least one switch differs from the values the dialog opened
    // with, so flipping a box twice disables Set again.
    EnableWindow(Item(idSet), changed);
  }
  GeneralSettings current_, working_;
};

}  // namespace

bool ShowOptionsWindow(GeneralSettings& switches) {
  TfrmZ_Optn form(switches);
  form.SetOwnerPlacement(winui::PlacementOf(winui::MainWindowHandle()));
  if (form.ShowModal() != IDOK) return false;
  // Only the three switches are copied back; every other field of switches keeps the caller's
  // value.
  const GeneralSettings chosen = form.result();
  switches.runOne = chosen.runOne;
  switches.beep = chosen.beep;
  switches.line = chosen.line;
  return true;
}

}  // namespace zelt
