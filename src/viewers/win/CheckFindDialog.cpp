// TfrmCheck_ZFD: edits the find parameters (masks, options, direction, position) that the
// full and modal find dialogs are configured with. Its texts are English only, as fixed.
#include "viewers/win/FindDialogs.h"
#include "winui/Form.h"

namespace zelt::viewers {
namespace {

using namespace winui;

// A modal form that shows the shared find parameters as check boxes and radio buttons, and writes
// them back only when OK is pressed. OnCreate reads SharedFindParams and builds the controls:
// three option groups with Visible, Enabled and Pressed boxes, a help group, the direction radios,
// four per-button direction groups and the position radios. Save rebuilds the hidden mask, the
// disabled mask and the options from those controls. The ids run consecutively, so each group's
// Visible id plus one is its Enabled box and plus two its Pressed box, and both tables depend on
// this. Group boxes take ids upward from 200, ten in all.
enum {
  idWordVisible = 100, idWordEnabled, idWordPressed, idCaseVisible, idCaseEnabled, idCasePressed,
  idHexVisible, idHexEnabled, idHexPressed, idDirVisible, idDirDown, idDirUp, idDirBegin, idDirSelected,
  idDownVisible, idDownEnabled, idUpVisible, idUpEnabled, idBeginVisible, idBeginEnabled,
  idSelVisible, idSelEnabled, idHelpVisible, idHelpEnabled, idPosDefault, idPosLeft, idPosRight,
  idOk, idClose, idGroupBase = 200
};

// An option group: Visible (hidden bit clear), Enabled (disabled bit clear), Pressed (option set).
struct OptionGroup { const char* caption; FindControl control; uint8_t option; int firstId; };
// Each firstId must be the group's Visible id, so that firstId + 1 and firstId + 2 land on its
// Enabled and Pressed ids.
const OptionGroup kOptionGroups[] = {
    {" WORD ", fcWholeWord, foWholeWord, idWordVisible},
    {" CASE ", fcMatchCase, foMatchCase, idCaseVisible},
    {" HEX code ", fcHexString, foHexString, idHexVisible},
};
// A direction group: Visible and Enabled of one radio button.
struct DirectionGroup { const char* caption; FindControl control; int firstId; };
// These groups have no Pressed box, so only firstId and firstId + 1 are used.
const DirectionGroup kDirectionGroups[] = {
    {" Down ", fcDown, idDownVisible},
    {" Up ", fcUp, idUpVisible},
    {" Beginning ", fcFromBeginning, idBeginVisible},
    {" Selected", fcInSelection, idSelVisible},
};

// Gives the English and Russian slots the same text, because this window is not translated.
TextPair Same(const char* text) { return {text, text}; }

class TfrmCheck_ZFD : public Form {
 public:
  // kind_ only picks the caption of the first position radio: "Default" when it is 0, "Center" for
  // any other value.
  explicit TfrmCheck_ZFD(int kind)
      : Form({"Checking \u201CZeltFindDialog\u201D", "Проверка \u201CZeltFindDialog\u201D"}, 470, 300), kind_(kind) {
  }

 protected:
  void OnCreate() override {
    const FindParams& p = SharedFindParams();
    // x advances by 116 per option group, so the groups start at 8, 124 and 240, and the help box
    // at 356.
    int x = 8, group = idGroupBase;
    for (const auto& g : kOptionGroups) {
      AddGroupBox(group++, Same(g.caption), {x, 8, 110, 86});
      AddCheck(g.firstId, "Visible", x + 8, 26, !p.Hidden(g.control));
      AddCheck(g.firstId + 1, "Enabled", x + 8, 46, !p.Disabled(g.control));
      AddCheck(g.firstId + 2, "Pressed", x + 8, 66, p.Has(g.option));
      x += 116;
    }
    AddGroupBox(group++, Same(" HELP "), {x, 8, 100, 86});
    AddCheck(idHelpVisible, "Visible", x + 8, 26, p.HelpVisible());
    AddCheck(idHelpEnabled, "Enabled", x + 8, 46, p.HelpEnabled());

    AddGroupBox(group++, Same(" Direction "), {8, 100, 110, 150});
    AddCheck(idDirVisible, "Visible", 16, 118, !p.Hidden(fcDirectionGroup));
    const char* names[] = {"Down", "Up", "Begin", "Selected"};
    // The radio id is idDirDown plus the direction value, and Save reads it back with the same
    // sum, so the two loops must cover the same range.
    for (int d = fdDown; d <= fdInSelection; ++d) {
      AddRadioButton(idDirDown + d, Same(names[d]), {16, 142 + d * 24, 96, 20}, akTopLeft, d == fdDown);
      Check(idDirDown + d, p.direction == d);
    }
    x = 124;
    // The four boxes start at x = 124, 208, 292 and 376, which is why they get narrower check
    // boxes of width 70.
    for (const auto& g : kDirectionGroups) {
      AddGroupBox(group++, Same(g.caption), {x, 100, 80, 66});
      AddCheck(g.firstId, "Visible", x + 6, 118, !p.Hidden(g.control), 70);
      AddCheck(g.firstId + 1, "Enabled", x + 6, 140, !p.Disabled(g.control), 70);
      x += 84;
    }
    AddGroupBox(group++, Same(" Position "), {124, 172, 334, 50});
    AddRadioButton(idPosDefault, Same(kind_ == 0 ? "Default" : "Center"), {132, 192, 100, 20}, akTopLeft, true);
    AddRadioButton(idPosLeft, Same("Left"), {240, 192, 90, 20});
    AddRadioButton(idPosRight, Same("Right"), {340, 192, 90, 20});
    // A stored position above fpRight falls back to the first radio instead of adding past
    // idPosRight.
    Check(idPosDefault + (p.position <= fpRight ? p.position : 0), true);
    AddButton(idOk, Same("OK"), {270, 264, 90, 28}, akBottomRight);
    AddCloseButton(idClose);
    SetText(idClose, Same("Close"));  // this window is English only
  }

  // Keeps the current size and moves only the position: SWP_NOSIZE makes the zero width and height
  // ignored.
  void OnFirstActivate() override {
    // Codes 3 and 2: right edge and top of the work area.
    RECT r{};
    GetWindowRect(Handle(), &r);
    const Point at = PlaceOnWorkArea(r.right - r.left, r.bottom - r.top, fpRight, fpTop, WorkArea());
    SetWindowPos(Handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }

  // Close leaves the shared parameters untouched and returns IDCANCEL. OK saves first and then
  // returns IDOK. Other ids return false so the base form handles them.
  bool OnCommand(int id, int, HWND) override {
    if (id == idClose) {
      Close(IDCANCEL);
      return true;
    }
    if (id != idOk) return false;
    Save();
    Close(IDOK);
    return true;
  }

 private:
  // The default width of 94 fits the 110-wide option boxes.
  void AddCheck(int id, const char* text, int x, int y, bool on, int width = 94) {
    AddCheckBox(id, Same(text), {x, y, width, 18});
    Check(id, on);
  }
  void Check(int id, bool on) { SendMessageW(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
  bool Checked(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

  // Rebuilds the masks from scratch and the options from the "Pressed" boxes.
  void Save() {
    FindParams& p = SharedFindParams();
    uint16_t hidden = 0;
    uint8_t disabled = 0, options = 0;
    for (const auto& g : kOptionGroups) {
      // A cleared Visible or Enabled box sets the bit whose index is the control's value, so bits
      // mean "hidden" and "disabled".
      if (!Checked(g.firstId)) hidden |= 1 << g.control;
      if (!Checked(g.firstId + 1)) disabled |= 1 << g.control;
      if (Checked(g.firstId + 2)) options |= g.option;
    }
    for (const auto& g : kDirectionGroups) {
      if (!Checked(g.firstId)) hidden |= 1 << g.control;
      if (!Checked(g.firstId + 1)) disabled |= 1 << g.control;
    }
    if (!Checked(idDirVisible)) hidden |= 1 << fcDirectionGroup;
    // The help bits work the other way round: a checked box sets kShowHelpBit or kEnableHelpBit,
    // matching HelpVisible and HelpEnabled when they are read back.
    if (Checked(idHelpVisible)) hidden |= kShowHelpBit;
    if (Checked(idHelpEnabled)) disabled |= kEnableHelpBit;
    // The old masks and options are replaced completely, so any bit not produced above ends up
    // cleared.
    p.hiddenMask = hidden;
    p.disabledMask = disabled;
    p.options = options;
    for (int d = fdDown; d <= fdInSelection; ++d)
      if (Checked(idDirDown + d)) p.direction = static_cast<uint8_t>(d);
    for (int pos = fpDefault; pos <= fpRight; ++pos)
      if (Checked(idPosDefault + pos)) p.position = static_cast<uint8_t>(pos);
  }

  int kind_;
};

}  // namespace

// Returns true only when the form was closed with OK, and in that case Save has already updated
// the shared parameters.
bool RunFindCheckWindow(HWND owner, int kind) {
  TfrmCheck_ZFD form(kind);
  form.SetOwnerPlacement(PlacementOf(owner));
  return form.ShowModal() == IDOK;
}

}  // namespace zelt::viewers
