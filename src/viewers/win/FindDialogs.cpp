/*
 * Implements the library's find dialogs as one form class whose kind chooses the layout, plus free
 * functions that create, configure, show and run them. Every kind reads and writes the single
 * record returned by SharedFindParams(). The configuring functions store values there and call
 * ApplyParams to mirror them into the controls, and OnFind copies the user's text, direction and
 * options back. Non-modal forms sit in a static table: each is created on its first show, only
 * hidden on close, and reports Find and close through the record's notification callback. The
 * modal kind is built on the stack for each call and ends through Close(IDOK).
 */
#include "viewers/win/FindDialogs.h"

#include <memory>

#include "shell/Startup.h"
#include "winui/Form.h"
#include "winui/UserPrompt.h"
#include "winui/ZeltMsg.h"

namespace zelt::viewers {
namespace {

using winui::Form;

const TextPair kCaptionDot{"Find the specified text.", "Найти указанный текст."};
const TextPair kCaption{"Find the specified text", "Найти указанный текст"};
const TextPair kPrompt{"Enter a search text:", "Введите текст для поиска:"};
const TextPair kWholeWord{"Whole words only", "Только слова целиком"};
const TextPair kMatchCase{"Case sensitive", "С учетом регистра"};
const TextPair kTextMode{"Search a text string", "Поиск текстовой строки"};
const TextPair kHexString{"Search HEX string", "Поиск\u00A0HEX\u00A0кода"};
const TextPair kDirectionGroup{"Search mode...", "Режим поиска..."};
const TextPair kDown{"Down", "Вниз"};
const TextPair kUp{"Up", "Вверх"};
const TextPair kFromBeginning{"From the beginning", "С\u00A0начала"};
const TextPair kInSelected{"In selected", "В\u00A0выделенном"};
const TextPair kFind{"Find", "Найти"};
const TextPair kFindHint{" click here to find the specified text |", " нажмите здесь, чтобы найти заданный текст |"};
const TextPair kHelp{"Help", "Помощь"};
const TextPair kHelpHint{" click here to view more information |",
                         " нажмите здесь, чтобы просмотреть \rдополнительную информацию |"};
const TextPair kCountHint{" number of entered characters |", " количество введенных символов |"};
const TextPair kEmptyText{"The search string cannot be empty", "Строка для поиска не может быть пустой"};

// Called by the Help button when set; while it is null, Help does nothing.
void (*g_helpHandler)() = nullptr;

// Chooses layout and behaviour of a FindForm; kModal is the only kind run modally and the only one
// never kept in the Member table.
enum Kind { kFull, kModal, kBasic, kExtended, kHex };

// Control identifiers, consecutive from 100; the arrays in ApplyParams and OnFind map FindControl
// and direction values onto them by position.
enum {
  idPrompt = 100, idCount, idCombo, idGroup, idDown, idUp, idBegin, idSelected,
  idWhole, idCase, idHexOption, idTextMode, idHexMode, idFind, idHelp, idClose
};

class FindForm : public Form {
 public:
  // Basic and Extended get the caption without a full stop and a height of 130, the others 196;
  // non-modal forms become topmost tool windows that Escape does not close.
  explicit FindForm(Kind kind)
      : Form(kind == kBasic || kind == kExtended ? kCaption : kCaptionDot, 380,
             kind == kBasic || kind == kExtended ? 130 : 196),
        kind_(kind) {
    if (!Modal()) {
      exStyle_ |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
      escCloses_ = false;
    }
  }
  bool Modal() const { return kind_ == kModal; }

  // Puts the record's values into the controls (checks, enabled, visible).
  void ApplyParams() {
    // Before OnCreate has made the window there are no controls, and OnCreate calls this itself
    // once they exist.
    if (!Handle()) return;
    const FindParams& p = SharedFindParams();
    // The Hex kind has only the two mode radios and two directions, so any direction other than
    // fdFromBeginning shows as Down.
    if (kind_ == kHex) {
      CheckRadio(idTextMode, !p.Has(foHexString));
      CheckRadio(idHexMode, p.Has(foHexString));
      CheckRadio(idDown, p.direction != fdFromBeginning);
      CheckRadio(idBegin, p.direction == fdFromBeginning);
      return;
    }
    // Indexed by FindControl from fcDown to fcHexString, so ids[c] is the control of FindControl
    // c; the direction loop below reuses the first four entries, indexed by fdDown..fdInSelection.
    const int ids[] = {idDown, idUp, idBegin, idSelected, idWhole, idCase, idHexOption};
    const bool full = kind_ == kFull || kind_ == kModal;
    for (int c = fcDown; c <= fcHexString; ++c) {
      const HWND item = Item(ids[c]);
      // Basic and Extended have no direction radios or hex option; their missing items are
      // skipped.
      if (!item) continue;
      ShowWindow(item, p.Hidden(static_cast<FindControl>(c)) ? SW_HIDE : SW_SHOW);
      EnableWindow(item, !p.Disabled(static_cast<FindControl>(c)));
    }
    if (full) {
      ShowWindow(Item(idGroup), p.Hidden(fcDirectionGroup) ? SW_HIDE : SW_SHOW);
      // A hidden direction group also hides its four radios, overriding their own visible bits
      // applied in the loop above.
      for (int id : {idDown, idUp, idBegin, idSelected}) {
        if (p.Hidden(fcDirectionGroup)) ShowWindow(Item(id), SW_HIDE);
      }
      // Exactly one radio is checked when the direction is in range; any other value leaves all
      // four unchecked.
      for (int d = fdDown; d <= fdInSelection; ++d) CheckRadio(ids[d], p.direction == d);
      CheckRadio(idHexOption, p.Has(foHexString));
      // The modal member always offers Help; the others follow the two Help bits.
      ShowWindow(Item(idHelp), Modal() || p.HelpVisible() ? SW_SHOW : SW_HIDE);
      EnableWindow(Item(idHelp), Modal() || p.HelpEnabled());
    }
    CheckRadio(idWhole, p.Has(foWholeWord));
    CheckRadio(idCase, p.Has(foMatchCase));
  }

  // Records the owner for centring messages and copies its placement. fpLeft puts the top-left
  // corners together; fpRight aligns the tops and right edges, e.g. owner right edge 700 and
  // dialog width 380 give x = 320. fpDefault moves only the Basic kind, centred over the owner:
  // left 100, right 700, width 380 give x = (800 - 380) / 2 = 210. Without an owner nothing moves.
  void PlaceBeside(HWND owner, uint8_t position) {
    messageOwner_ = owner;
    SetOwnerPlacement(winui::PlacementOf(owner));
    RECT o{}, me{};
    if (owner) GetWindowRect(owner, &o);
    GetWindowRect(Handle(), &me);
    const int w = me.right - me.left;
    if (position == fpLeft && owner) SetWindowPos(Handle(), nullptr, o.left, o.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (position == fpRight && owner)
      SetWindowPos(Handle(), nullptr, o.right - w, o.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (position == fpDefault && kind_ == kBasic && owner) {
      const int h = me.bottom - me.top;
      SetWindowPos(Handle(), nullptr, (o.left + o.right - w) / 2, (o.top + o.bottom - h) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    }
  }

  void FocusCombo() { SetFocus(Item(idCombo)); }
  // Modal member: placed beside its owner once it is shown.
  void PlaceWhenShown(HWND owner, uint8_t position) {
    messageOwner_ = owner;
    pendingOwner_ = owner;
    pendingPosition_ = position;
  }

 protected:
  // The counter exists only on Full and Hex; `bottom` is the y of the Find and Help row, 98 on the
  // short forms and 164 on the tall ones. The closing ApplyParams and UpdateCount make a new
  // window match the record and disable Find while the text is empty.
  void OnCreate() override {
    AddLabel(idPrompt, kPrompt, {8, 8, 240, 16});
    if (kind_ == kFull || kind_ == kHex) {
      AddLabel(idCount, {"0 ", "0 "}, {300, 8, 72, 16}, akTopLeft, SS_RIGHT);
      SetHint(idCount, kCountHint);
    }
    AddComboBox(idCombo, {8, 26, 364, 200}, akTopLeft, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL);
    SendMessageW(Item(idCombo), CB_LIMITTEXT, kMaxSearchTextLength, 0);
    const int bottom = (kind_ == kBasic || kind_ == kExtended) ? 98 : 164;
    if (kind_ == kBasic || kind_ == kExtended) {
      AddCheckBox(idWhole, kWholeWord, {8, 58, 180, 18});
      AddCheckBox(idCase, kMatchCase, {196, 58, 176, 18});
    } else if (kind_ == kHex) {
      AddRadioButton(idTextMode, kTextMode, {200, 64, 172, 18}, akTopLeft, true);
      AddRadioButton(idHexMode, kHexString, {200, 86, 172, 18});
      AddGroupBox(idGroup, kDirectionGroup, {8, 56, 180, 96});
      AddRadioButton(idDown, kDown, {18, 78, 164, 18}, akTopLeft, true);
      AddRadioButton(idBegin, kFromBeginning, {18, 100, 164, 18});
    } else {
      AddGroupBox(idGroup, kDirectionGroup, {8, 56, 180, 100});
      AddRadioButton(idDown, kDown, {18, 74, 164, 18}, akTopLeft, true);
      AddRadioButton(idUp, kUp, {18, 93, 164, 18});
      AddRadioButton(idBegin, kFromBeginning, {18, 112, 164, 18});
      AddRadioButton(idSelected, kInSelected, {18, 131, 164, 18});
      AddCheckBox(idWhole, kWholeWord, {200, 64, 172, 18}, akTopLeft);
      AddCheckBox(idCase, kMatchCase, {200, 86, 172, 18});
      AddCheckBox(idHexOption, kHexString, {200, 108, 172, 18});
      AddButton(idHelp, kHelp, {200, bottom, 80, 26});
      SetHint(idHelp, kHelpHint);
    }
    AddButton(idFind, kFind, {8, bottom, 90, 26});
    SetHint(idFind, kFindHint);
    AddCloseButton(idClose);
    ApplyParams();
    UpdateCount();
  }

  void OnFirstActivate() override {
    // With fpDefault the modal form stays where ShowModal put it.
    if (Modal() && pendingPosition_ != fpDefault) PlaceBeside(pendingOwner_, pendingPosition_);
    FocusCombo();
  }

  bool OnCommand(int id, int code, HWND) override {
    switch (id) {
      case idFind: OnFind(); return true;
      // Posting WM_CLOSE sends the button through CanClose, so non-modal forms are hidden rather
      // than destroyed.
      case idClose: PostMessageW(Handle(), WM_CLOSE, 0, 0); return true;
      case idHelp: if (g_helpHandler) g_helpHandler(); return true;
      case idCombo:
        if (code == CBN_EDITCHANGE) UpdateCount();
        // During CBN_SELCHANGE the edit field still holds the old text, so a posted CBN_EDITCHANGE
        // defers UpdateCount until the new text is in place. On the Hex kind the item data, stored
        // by OnFind, restores the mode the entry was searched in.
        if (code == CBN_SELCHANGE) {
          const LRESULT sel = SendMessageW(Item(idCombo), CB_GETCURSEL, 0, 0);
          if (kind_ == kHex && sel >= 0) {
            const bool hex = SendMessageW(Item(idCombo), CB_GETITEMDATA, sel, 0) != 0;
            CheckRadio(idTextMode, !hex);
            CheckRadio(idHexMode, hex);
          }
          PostMessageW(Handle(), WM_COMMAND, MAKEWPARAM(idCombo, CBN_EDITCHANGE), 0);
        }
        return false;
      default: return false;
    }
  }

  // Enter in the search box moves on to the next control instead of searching.
  bool OnKey(WPARAM key) override {
    HWND combo = Item(idCombo);
    // Focus rests on the combo's edit child, not the combo itself, hence IsChild.
    if (key == VK_RETURN && combo && IsChild(combo, GetFocus())) {
      SetFocus(GetNextDlgTabItem(Handle(), combo, FALSE));
      return true;
    }
    return Form::OnKey(key);
  }

  // Modal forms close normally. Extended refuses while BusyFlag is set. The rest hide, clear
  // searchRequested and notify, and return false so the form is never destroyed; the callback
  // tells close from Find by searchRequested.
  bool CanClose() override {
    if (Modal()) return true;
    if (kind_ == kExtended && BusyFlag()) {
      winui::AbortIgnored(Handle());
      return false;
    }
    ShowWindow(Handle(), SW_HIDE);  // long-lived: hidden, never freed
    FindParams& p = SharedFindParams();
    p.searchRequested = false;
    if (p.notification) p.notification();
    return false;
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Count and Find button are recomputed each time a non-modal form is activated.
    if (msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && !Modal()) UpdateCount();
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  void CheckRadio(int id, bool on) {
    if (HWND item = Item(id)) SendMessageW(item, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  bool Checked(int id) const {
    HWND item = Item(id);
    return item && SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  // Find is enabled for any non-empty text, including blanks only, which OnFind then rejects.
  // Basic and Extended have no counter to update.
  void UpdateCount() {
    const std::wstring text = ItemText(idCombo);
    EnableWindow(Item(idFind), !text.empty());
    if (Item(idCount)) SetWindowTextW(Item(idCount), (std::to_wstring(text.size()) + L" ").c_str());
  }

  void OnFind() {
    FindParams& p = SharedFindParams();
    const std::wstring text = ItemText(idCombo);
    // Text of blanks only leaves the record untouched: the user is told, the box is cleared and
    // refocused.
    if (TrimBlanks(text).empty()) {
      // Centred over the window the dialog was shown for, where the user looks.
      winui::Prompt(messageOwner_ ? messageOwner_ : Handle(), zmInfo, kEmptyText);
      SetWindowTextW(Item(idCombo), L"");
      UpdateCount();
      SetFocus(Item(idCombo));
      return;
    }
    HWND combo = Item(idCombo);
    // Basic and Extended have neither control, so hexMode is false for them.
    const bool hexMode = kind_ == kHex ? Checked(idHexMode) : Checked(idHexOption);
    // A new text goes to the top of the history with its hex mode as item data. CB_FINDSTRINGEXACT
    // ignores case, so a repeat keeps its place and its stored mode.
    if (SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) ==
        CB_ERR) {
      SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      SendMessageW(combo, CB_SETITEMDATA, 0, hexMode ? 1 : 0);
      SetWindowTextW(combo, text.c_str());
    }
    p.SetText(text);
    if (kind_ == kHex) {
      // The Hex kind replaces all options, so whole-word and case bits are cleared.
      p.direction = Checked(idBegin) ? fdFromBeginning : fdDown;
      p.options = static_cast<uint8_t>(hexMode ? foHexString : 0);
    } else {
      // Basic and Extended keep the configured direction; with no radio checked the direction is
      // unchanged as well.
      if (kind_ != kBasic && kind_ != kExtended) {
        const int dirs[] = {idDown, idUp, idBegin, idSelected};
        for (int d = fdDown; d <= fdInSelection; ++d)
          if (Checked(dirs[d])) p.direction = static_cast<uint8_t>(d);
      }
      p.options = static_cast<uint8_t>((Checked(idWhole) ? foWholeWord : 0) | (Checked(idCase) ? foMatchCase : 0) |
                                       (Checked(idHexOption) ? foHexString : 0));
      // Only the kinds with the full option set derive rich edit flags.
      if (kind_ == kFull || kind_ == kModal) p.richEditFlags = FindParams::RichFlagsFor(p.options);
    }
    // The modal form neither sets searchRequested nor notifies; RunModalFindDialog returns true
    // and the caller reads the record.
    if (Modal()) {
      Close(IDOK);
      return;
    }
    p.searchRequested = true;
    if (p.notification) p.notification();
  }

  Kind kind_;
  // Window that empty-text messages are centred over; null until PlaceBeside or PlaceWhenShown.
  HWND messageOwner_ = nullptr;
  // Used only by the modal kind, from PlaceWhenShown to OnFirstActivate.
  HWND pendingOwner_ = nullptr;
  uint8_t pendingPosition_ = fpDefault;
};

// The members by their library names.
class TfrmZeltFndDlg : public FindForm { public: TfrmZeltFndDlg() : FindForm(kFull) {} };
class TfrmZeltFndDlgMod : public FindForm { public: TfrmZeltFndDlgMod() : FindForm(kModal) {} };
class TfrmZeltFndDlgB : public FindForm { public: TfrmZeltFndDlgB() : FindForm(kBasic) {} };
class TfrmZeltFndDlgEx : public FindForm { public: TfrmZeltFndDlgEx() : FindForm(kExtended) {} };
class TfrmZeltFndDlgHex : public FindForm { public: TfrmZeltFndDlgHex() : FindForm(kHex) {} };

// One slot for each non-modal FindMember, indexed by its value; the static array keeps the forms
// for the whole run.
std::unique_ptr<FindForm>& Member(FindMember member) {
  static std::unique_ptr<FindForm> forms[4];
  return forms[static_cast<int>(member)];
}

// Creates only the object on first use; its window appears later, in ShowModeless.
FindForm& Ensure(FindMember member) {
  auto& form = Member(member);
  if (form) return *form;
  switch (member) {
    case FindMember::Full: form = std::make_unique<TfrmZeltFndDlg>(); break;
    case FindMember::Basic: form = std::make_unique<TfrmZeltFndDlgB>(); break;
    case FindMember::Extended: form = std::make_unique<TfrmZeltFndDlgEx>(); break;
    case FindMember::Hex: form = std::make_unique<TfrmZeltFndDlgHex>(); break;
  }
  return *form;
}

}  // namespace

// Values are stored even before the Full form exists and reach it in OnCreate. The record is
// shared, so they also apply to every other member; ApplyLanguage refreshes the texts of an
// existing form.
void ConfigureFindDialog(uint8_t direction, uint8_t options, uint8_t disabledMask, uint16_t hiddenMask) {
  FindParams& p = SharedFindParams();
  p.direction = direction;
  p.options = options;
  p.disabledMask = disabledMask;
  p.hiddenMask = hiddenMask;
  if (auto& form = Member(FindMember::Full)) {
    form->ApplyParams();
    form->ApplyLanguage();
  }
}

// Takes the masks in the opposite order to ConfigureFindDialog and leaves the direction unchanged.
void ConfigureBasicFindDialog(uint8_t options, uint16_t hiddenMask, uint8_t disabledMask) {
  FindParams& p = SharedFindParams();
  p.options = options;
  p.hiddenMask = hiddenMask;
  p.disabledMask = disabledMask;
  if (auto& form = Member(FindMember::Basic)) form->ApplyParams();
}

// Mode 2 selects hexadecimal; every other value selects text.
void SetHexFindDialog(uint8_t direction, uint8_t mode) {
  FindParams& p = SharedFindParams();
  p.direction = direction;
  p.options = static_cast<uint8_t>(mode == 2 ? foHexString : 0);
  if (auto& form = Member(FindMember::Hex)) form->ApplyParams();
}

void ShowFindDialog(FindMember member, HWND owner, uint8_t position) {
  FindForm& form = Ensure(member);
  // On a first show ShowModeless creates the window and OnCreate applies the record itself, so
  // ApplyParams is needed only for a window that already existed.
  const bool created = form.Handle() != nullptr;
  if (!form.ShowModeless(SW_HIDE)) return;
  if (created) form.ApplyParams();
  // Placed while still hidden, so the form first appears at its final position.
  form.PlaceBeside(owner, position);
  ShowWindow(form.Handle(), SW_SHOW);
  SetForegroundWindow(form.Handle());
  form.FocusCombo();
}

void HideFindDialog(FindMember member) {
  // A member that was never created, or has no window, is left alone.
  if (auto& form = Member(member); form && form->Handle()) ShowWindow(form->Handle(), SW_HIDE);
}

HWND FindDialogHandle(FindMember member) {
  auto& form = Member(member);
  return form ? form->Handle() : nullptr;
}

// Stores all settings in the shared record; the form, with its combo history, lives only for this
// call.
bool RunModalFindDialog(HWND owner, uint8_t direction, uint8_t options, uint8_t position, uint8_t disabledMask,
                        uint16_t hiddenMask) {
  FindParams& p = SharedFindParams();
  p.direction = direction;
  p.options = options;
  p.disabledMask = disabledMask;
  p.hiddenMask = hiddenMask;
  p.position = position;
  TfrmZeltFndDlgMod form;
  // Position 0 centres on the work area (no owner placement); 1 and 2 follow the owner.
  if (position != fpDefault) form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.PlaceWhenShown(owner, position);
  return form.ShowModal() == IDOK;
}

// Passing null removes the handler.
void SetFindHelpHandler(void (*handler)()) { g_helpHandler = handler; }

}  // namespace zelt::viewers
