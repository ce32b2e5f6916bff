/*
 * Builds three modal dialogs on FramedDialog: a one-line input box, a password box and a
 * comment-with-password box. It also holds the FramedDialog helpers they share: the letter-case
 * chooser, the OK and Cancel buttons with hints, Enter handling and error prompts. Each public
 * Zelt function creates its dialog, places it over the active window (or the main window when none
 * is active), runs it modally and copies the result out only on IDOK. The password dialogs check
 * their input in Confirm when OK is pressed, while the input box keeps OK disabled as long as its
 * field is blank.
 */
#include "shell/win/SmallDialogs.h"

#include <commctrl.h>

#include <shellapi.h>

#include "base/Utf.h"
#include "shell/TextTables.h"
#include "shell/win/StartProgram.h"
#include "winui/UserPrompt.h"

namespace zelt {
namespace {

const TextPair kConfirmHint{" close the dialog box and save \r any changes you have made |",
                            " закрыть диалоговое окно и \r сохранить все изменения, \r сделанные Вами |"};
const TextPair kCancelHint{" close the dialog box without saving \r any changes you have made |",
                           " закрыть диалоговое окно без \r сохранения внесенных изменений |"};
const TextPair kOk{"OK", "OK"};
const TextPair kCancel{"Cancel", "Отменить"};

// Strips spaces, tabs and line breaks at both ends, so "  ab \n" gives "ab". Blanks alone give an
// empty string, which is how the dialogs detect blank input.
std::wstring Trimmed(const std::wstring& s) {
  const size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return {};
  return s.substr(b, s.find_last_not_of(L" \t\r\n") - b + 1);
}

// ---------------------------------------------------------------- input box

class TfrmInputBox : public FramedDialog {
 public:
  // A resizable 330 by 100 window that can't be made narrower than 171.
  TfrmInputBox(tInputBoxDataFormat kind, int maxLength, std::wstring defaultText, std::string caption,
               std::string prompt)
      : FramedDialog(330, 100), kind_(kind), maxLength_(maxLength), default_(std::move(defaultText)),
        caption_(std::move(caption)), prompt_(std::move(prompt)) {
    className_ = L"TfrmInputBox";
    resizable_ = true;
    minWidth_ = 171;
  }
  std::wstring value;

 protected:
  enum { idPrompt = 100, idField };
  void OnCreate() override {
    static const TextPair prompts[] = {{"Please enter a text", "Пожалуйста, введите текст"},
                                       {"Please enter a number", "Пожалуйста, введите число"},
                                       {"Please enter a hexadecimal number", "Пожалуйста, введите шестнадцатеричное число"}};
    if (!caption_.empty()) SetTitle({caption_.c_str(), caption_.c_str()});
    // Without a prompt from the caller, kind_ picks the default prompt from prompts. A caption,
    // when given, replaces the title in both languages.
    AddLabel(idPrompt, prompt_.empty() ? prompts[kind_] : TextPair{prompt_.c_str(), prompt_.c_str()},
             {8, 8, width_ - 16, 16}, akTopWide);
    HWND field = AddEdit(idField, {8, 28, width_ - 16, 22}, akTopWide);
    // A limit of 0 or less keeps the edit control's default limit.
    if (maxLength_ > 0) SendMessageW(field, EM_LIMITTEXT, maxLength_, 0);
    SetWindowTextW(field, default_.c_str());
    // The format travels as the subclass reference data, so the static FieldKeys can tell text,
    // number and hexadecimal fields apart.
    SetWindowSubclass(field, &FieldKeys, 1, static_cast<DWORD_PTR>(kind_));
    AddConfirmCancel(kOk, kCancel);
    // Run once here, so a blank default text starts with OK disabled.
    UpdateConfirm();
  }
  void OnFirstActivate() override { SetFocus(Item(idField)); }
  bool OnCommand(int id, int code, HWND) override {
    if (id == idField && code == EN_CHANGE) {
      UpdateConfirm();
      return true;
    }
    if (id == idConfirm) {
      // The text is returned as typed; blanks are only used to judge emptiness, never trimmed.
      value = ItemText(idField);
      Close(IDOK);
      return true;
    }
    if (id == idCancel) {
      Close(IDCANCEL);
      return true;
    }
    return false;
  }

 private:
  void UpdateConfirm() { EnableWindow(Item(idConfirm), !Trimmed(ItemText(idField)).empty()); }

  // Number fields take digits, backspace and Enter; hexadecimal fields digits, A-F, a-f and
  // backspace. Anything else is dropped with the standard beep.
  static LRESULT CALLBACK FieldKeys(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR kind) {
    // Text fields are not filtered. In a number field '7' passes and 'x' beeps and is dropped,
    // while Enter passes without a beep but is swallowed below, so the control never sees it. In a
    // hexadecimal field Enter beeps like any other invalid key.
    if (msg == WM_CHAR && kind != _ibdfTXT) {
      const wchar_t c = static_cast<wchar_t>(wParam);
      const bool digit = c >= L'0' && c <= L'9';
      const bool hex = (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
      const bool ok = digit || c == 8 || (kind == _ibdfNUM ? c == 13 : hex);
      if (!ok) {
        MessageBeep(MB_OK);
        return 0;
      }
      if (c == 13) return 0;
    }
    if (msg == WM_PASTE && kind != _ibdfTXT) {
      MessageBeep(MB_OK);  // pasting would bypass the key filter
      return 0;
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
  }

  tInputBoxDataFormat kind_;
  int maxLength_;
  std::wstring default_;
  std::string caption_, prompt_;
};

// ---------------------------------------------------------------- password box

const TextPair kEmptyPassword{"The password cannot be empty", "Пароль не может быть пустой строкой"};
const TextPair kMismatch{"Passwords do not match", "Пароли не совпадают"};

// A dialog with a password field, its confirmation and the letter-case chooser; Confirm
// checks what was entered.
class PasswordFieldsDialog : public FramedDialog {
 public:
  using FramedDialog::FramedDialog;

 protected:
  // These ids start at 200, clear of the 100-based ids of the derived dialogs.
  enum { idField1 = 200, idField2, idCaseLabel, idCase };
  virtual void Confirm() = 0;
  bool OnCommand(int id, int code, HWND) override {
    if (id == idCase && code == CBN_SELCHANGE) {
      // Both fields get the new case style; ApplyCase skips idField2 when the dialog has no second
      // field.
      ApplyCase(idCase, {idField1, idField2});
      return true;
    }
    // OK never closes the dialog directly; the derived Confirm decides.
    if (id == idConfirm) {
      Confirm();
      return true;
    }
    if (id == idCancel) {
      Close(IDCANCEL);
      return true;
    }
    return false;
  }
};

class TfrmPswrdBox : public PasswordFieldsDialog {
 public:
  TfrmPswrdBox(int mode, bool upperOnly)
      : PasswordFieldsDialog(490, mode == 0 ? 150 : 104), mode_(mode), upperOnly_(upperOnly) {
    className_ = L"TfrmPswrdBox";
  }
  std::wstring password;

 protected:
  enum { idLabel1 = 100, idLabel2 };
  void OnCreate() override {
    static const TextPair first[] = {{"Please enter your password", "Пожалуйста, введите Ваш пароль"},
                                     {"Please enter password", "Пожалуйста, введите пароль"},
                                     {"Please re-enter password", "Пожалуйста, введите повторно пароль"}};
    // With the case chooser at width_ - 130, the field ends 8 pixels before it; without the
    // chooser the field takes the full width.
    const int fieldWidth = upperOnly_ ? width_ - 16 : width_ - 146;
    const DWORD caseStyle = ES_AUTOHSCROLL | ES_PASSWORD | (upperOnly_ ? ES_UPPERCASE : 0);
    // A mode outside 0 to 2 falls back to the first prompt.
    AddLabel(idLabel1, first[mode_ < 0 || mode_ > 2 ? 0 : mode_], {8, 8, fieldWidth, 16});
    AddEdit(idField1, {8, 26, fieldWidth, 22}, akTopLeft, caseStyle);
    if (mode_ == 0) {
      AddLabel(idLabel2, {"Please enter password again (to verify)", "Пожалуйста, введите пароль еще раз (для проверки)"},
               {8, 54, fieldWidth, 16});
      AddEdit(idField2, {8, 72, fieldWidth, 22}, akTopLeft, caseStyle);
    }
    if (!upperOnly_) AddCaseChooser(idCaseLabel, idCase, width_ - 130, 8);
    AddConfirmCancel(kOk, kCancel);
  }
  void OnFirstActivate() override { SetFocus(Item(idField1)); }

 private:
  void Confirm() {
    const std::wstring first = ItemText(idField1);
    const TextPair* problem = nullptr;
    // Blanks alone count as empty. In mode 0 both entries must match exactly, case and blanks
    // included.
    if (Trimmed(first).empty()) problem = &kEmptyPassword;
    else if (mode_ == 0 && first != ItemText(idField2)) problem = &kMismatch;
    if (problem) {
      ShowError(Tr(*problem));
      // After an error the fields are cleared, so the password is typed afresh.
      SetWindowTextW(Item(idField1), L"");
      if (mode_ == 0) SetWindowTextW(Item(idField2), L"");
      SetFocus(Item(idField1));
      return;
    }
    // Kept as entered, untrimmed.
    password = first;
    Close(IDOK);
  }
  int mode_;
  bool upperOnly_;
};

// ---------------------------------------------------------------- comment and password box

const TextPair kEmptyComment{"The comment string can not be empty", "Строка комментария не может быть пустой"};

class TfrmCmntPswrd : public PasswordFieldsDialog {
 public:
  // Wider in Russian, where the confirmation prompt is longer.
  explicit TfrmCmntPswrd(bool caseSelectable)
      : PasswordFieldsDialog(InterfaceLanguage() == zplRussian ? 520 : 440, 300), caseSelectable_(caseSelectable) {
    className_ = L"TfrmCmntPswrd";
    style_ &= ~WS_CLIPCHILDREN;  // group boxes do not paint their inside
    resizable_ = true;
  }
  tCommentPassword result;

 protected:
  enum { idCommentBox = 100, idComment, idPasswordBox, idLabel1, idLabel2 };
  void OnCreate() override {
    KeepCreatedSizeAsMinimum();
    // The comment group is anchored on all sides and grows with the window, while the password
    // group and its fields stay pinned to the bottom.
    AddGroupBox(idCommentBox, {}, {8, 4, width_ - 16, 118}, akAll);
    AddEdit(idComment, {18, 24, width_ - 36, 88}, akAll,
            ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL);
    AddGroupBox(idPasswordBox, {}, {8, 128, width_ - 16, 126}, akBottomWide);
    const int fieldWidth = caseSelectable_ ? width_ - 170 : width_ - 36;
    // Without a selectable case, the fields take upper case only.
    const DWORD style = ES_AUTOHSCROLL | ES_PASSWORD | (caseSelectable_ ? 0 : ES_UPPERCASE);
    AddLabel(idLabel1, {"Please enter your password", "Пожалуйста, введите Ваш пароль"}, {18, 148, fieldWidth, 16},
             akBottomLeft);
    AddEdit(idField1, {18, 166, fieldWidth, 22}, akBottomLeft, style);
    AddLabel(idLabel2, {"Please enter password again (to verify)", "Пожалуйста, введите пароль еще раз (для проверки)"},
             {18, 196, fieldWidth, 16}, akBottomLeft);
    AddEdit(idField2, {18, 214, fieldWidth, 22}, akBottomLeft, style);
    if (caseSelectable_) AddCaseChooser(idCaseLabel, idCase, width_ - 144, 148, akBottomRight);
    AddConfirmCancel(kOk, kCancel);
  }
  void OnLanguage() override {
    // Group captions come from ArchiveCaption, padded with a space on each side.
    SetWindowTextW(Item(idCommentBox), Utf8ToWide(" " + ArchiveCaption(14, false) + " ").c_str());
    SetWindowTextW(Item(idPasswordBox), Utf8ToWide(" " + ArchiveCaption(4, false) + " ").c_str());
  }
  void OnFirstActivate() override { SetFocus(Item(idComment)); }
  bool OnKey(WPARAM key) override {
    // Ctrl+A selects the whole comment; GetKeyState is negative while Control is held.
    if (key == 'A' && GetKeyState(VK_CONTROL) < 0 && GetFocus() == Item(idComment)) {
      SendMessageW(Item(idComment), EM_SETSEL, 0, -1);
      return true;
    }
    return FramedDialog::OnKey(key);
  }

 private:
  // An empty comment and an empty password are accepted; blanks alone are not.
  void Confirm() {
    const std::wstring comment = ItemText(idComment), password = ItemText(idField1);
    const bool commentBad = !comment.empty() && Trimmed(comment).empty();
    const TextPair* passwordProblem = nullptr;
    // A password of blanks alone is rejected. Otherwise both entries must match, so an empty first
    // field with text in the second counts as a mismatch.
    if (!password.empty() && Trimmed(password).empty()) passwordProblem = &kEmptyPassword;
    else if (password != ItemText(idField2)) passwordProblem = &kMismatch;
    if (commentBad || passwordProblem) {
      std::string text = commentBad ? Tr(kEmptyComment) : "";
      // Both problems are reported in one prompt, separated by a blank line.
      if (passwordProblem) text += (text.empty() ? "" : "\r\r") + Tr(*passwordProblem);
      ShowError(text);
      if (passwordProblem) {
        SetWindowTextW(Item(idField1), L"");
        SetWindowTextW(Item(idField2), L"");
      }
      if (commentBad) SetWindowTextW(Item(idComment), L"");
      // Focus goes to the comment when the comment was bad, otherwise to the first password field.
      SetFocus(Item(commentBad ? static_cast<int>(idComment) : static_cast<int>(idField1)));
      return;
    }
    // The two flags record whether a comment and a password were entered.
    result = {comment, password, !comment.empty(), !password.empty()};
    Close(IDOK);
  }
  bool caseSelectable_;
};

}  // namespace

void FramedDialog::AddCaseChooser(int labelId, int listId, int left, int top, uint8_t anchors) {
  AddLabel(labelId, {"Register for\ra password", "Регистр для\rввода пароля"}, {left, top, 122, 30}, anchors);
  AddComboBox(listId, {left, top + 32, 122, 100}, anchors);
  FillCaseChooser(listId);
}

void FramedDialog::FillCaseChooser(int listId) {
  HWND box = Item(listId);
  // The selection is read before the refill and restored after it. On the first fill there is none
  // (CB_ERR), so Normal, index 1, is chosen.
  const LRESULT selected = SendMessageW(box, CB_GETCURSEL, 0, 0);
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  for (const TextPair& t : {TextPair{" Lower case", " Нижний регистр"}, TextPair{" Normal", " Нормальный"},
                            TextPair{" Upper case", " Верхний регистр"}})
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(winui::W(t).c_str()));
  SendMessageW(box, CB_SETCURSEL, selected == CB_ERR ? 1 : selected, 0);
}

// Index 0 adds ES_LOWERCASE, index 2 adds ES_UPPERCASE, and index 1 or no selection clears both;
// fields that don't exist are skipped.
void FramedDialog::ApplyCase(int listId, std::initializer_list<int> fields) {
  const LRESULT sel = SendMessageW(Item(listId), CB_GETCURSEL, 0, 0);
  for (int field : fields) {
    HWND h = Item(field);
    if (!h) continue;
    LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE) & ~(ES_UPPERCASE | ES_LOWERCASE);
    if (sel == 0) style |= ES_LOWERCASE;
    if (sel == 2) style |= ES_UPPERCASE;
    SetWindowLongPtrW(h, GWL_STYLE, style);
  }
}

// Both buttons end 8 pixels above the bottom: Cancel ends 8 from the right edge and OK ends 8
// before Cancel. With w 90 and width_ 330, OK starts at 134 and Cancel at 232.
void FramedDialog::AddConfirmCancel(const TextPair& confirm, const TextPair& cancel, int w) {
  AddBitBtn(idConfirm, confirm, {width_ - 2 * w - 16, height_ - 33, w, 25}, akBottomRight,
            winui::Glyph::Yes, winui::clr::Black, winui::clr::Blue);
  SetHint(idConfirm, kConfirmHint);
  AddBitBtn(idCancel, cancel, {width_ - w - 8, height_ - 33, w, 25}, akBottomRight,
            winui::Glyph::Abort, winui::clr::Black, winui::clr::Red);
  SetHint(idCancel, kCancelHint);
}

bool FramedDialog::OnKey(WPARAM key) {
  if (key == VK_RETURN) {
    HWND focus = GetFocus();
    wchar_t cls[16] = L"";
    // Enter in a single-line edit moves focus to the next tab item instead of confirming. In a
    // multiline edit it falls through to Form::OnKey.
    if (focus && GetClassNameW(focus, cls, 15) && lstrcmpiW(cls, L"Edit") == 0 &&
        !(GetWindowLongPtrW(focus, GWL_STYLE) & ES_MULTILINE)) {
      SetFocus(GetNextDlgTabItem(Handle(), focus, FALSE));
      return true;
    }
    // Enter on a focused OK button is sent as a click, which reaches the derived OnCommand.
    if (focus && GetDlgCtrlID(focus) == idConfirm) {
      SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(idConfirm, BN_CLICKED), reinterpret_cast<LPARAM>(focus));
      return true;
    }
  }
  return Form::OnKey(key);
}

void FramedDialog::ShowError(const std::string& text) {
  winui::PromptText(Handle(), zmError, Utf8ToWide(text));
}

bool ZeltInputBox(std::wstring& value, tInputBoxDataFormat kind, int maxLength, const std::wstring& defaultText,
                  const std::string& caption, const std::string& prompt) {
  TfrmInputBox box(kind, maxLength, defaultText, caption, prompt);
  // Placed over the active window, or over the main window when no window is active.
  box.SetOwnerPlacement(winui::PlacementOf(GetActiveWindow() ? GetActiveWindow() : winui::MainWindowHandle()));
  if (box.ShowModal() != IDOK) return false;
  // On Cancel, value keeps what it held before.
  value = box.value;
  return true;
}

std::wstring ZeltPasswordBox(int mode, bool upperCaseOnly) {
  TfrmPswrdBox box(mode, upperCaseOnly);
  box.SetOwnerPlacement(winui::PlacementOf(GetActiveWindow() ? GetActiveWindow() : winui::MainWindowHandle()));
  // Empty on Cancel. OK always gives non-blank text, since Confirm rejects blanks.
  return box.ShowModal() == IDOK ? box.password : std::wstring();
}


bool ZeltCommentPassword(tCommentPassword& out, bool caseSelectable) {
  TfrmCmntPswrd box(caseSelectable);
  box.SetOwnerPlacement(winui::PlacementOf(GetActiveWindow() ? GetActiveWindow() : winui::MainWindowHandle()));
  // Cleared first, so a cancelled dialog leaves out empty.
  out = {};
  if (box.ShowModal() != IDOK) return false;
  out = box.result;
  return true;
}

bool StartSystemProgram(HWND owner, const wchar_t* program, const wchar_t* parameters) {
  wchar_t folder[MAX_PATH] = L"";
  // GetSystemDirectoryW returns 0 on failure and the size it needs when the buffer is too small;
  // in both cases StartProgram gets an empty path and no parameters.
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  if (!n || n >= MAX_PATH) return StartProgram(owner, L"");
  StartOptions options;
  options.parameters = parameters;
  // Otherwise the program is started by its full path in the system folder, with the given
  // parameters.
  return StartProgram(owner, std::wstring(folder) + L"\\" + program, options);
}

}  // namespace zelt
