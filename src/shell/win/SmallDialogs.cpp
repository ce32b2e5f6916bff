#include "shell/win/SmallDialogs.h"

#include <commctrl.h>

#include "base/Utf.h"

namespace zelt {
namespace {

const TextPair kConfirmHint{" close the dialog box and save \r any changes you have made |",
                            " закрыть диалоговое окно и \r сохранить все изменения, \r сделанные Вами |"};
const TextPair kCancelHint{" close the dialog box without saving \r any changes you have made |",
                           " закрыть диалоговое окно без \r сохранения внесенных изменений |"};
const TextPair kOk{"OK", "OK"};
const TextPair kCancel{"Cancel", "Отменить"};

std::wstring Trimmed(const std::wstring& s) {
  const size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return {};
  return s.substr(b, s.find_last_not_of(L" \t\r\n") - b + 1);
}

// ---------------------------------------------------------------- input box

class TfrmInputBox : public FramedDialog {
 public:
  TfrmInputBox(tInputBoxDataFormat kind, int maxLength, std::wstring defaultText, std::string caption,
               std::string prompt)
      : FramedDialog(330, 100), kind_(kind), maxLength_(maxLength), default_(std::move(defaultText)),
        caption_(std::move(caption)), prompt_(std::move(prompt)) {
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
    AddLabel(idPrompt, prompt_.empty() ? prompts[kind_] : TextPair{prompt_.c_str(), prompt_.c_str()},
             {8, 8, width_ - 16, 16}, akTopWide);
    HWND field = AddEdit(idField, {8, 28, width_ - 16, 22}, akTopWide);
    if (maxLength_ > 0) SendMessageW(field, EM_LIMITTEXT, maxLength_, 0);
    SetWindowTextW(field, default_.c_str());
    SetWindowSubclass(field, &FieldKeys, 1, static_cast<DWORD_PTR>(kind_));
    AddConfirmCancel(kOk, kCancel);
    UpdateConfirm();
  }
  void OnFirstActivate() override { SetFocus(Item(idField)); }
  bool OnCommand(int id, int code, HWND) override {
    if (id == idField && code == EN_CHANGE) {
      UpdateConfirm();
      return true;
    }
    if (id == idConfirm) {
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

class TfrmPswrdBox : public FramedDialog {
 public:
  TfrmPswrdBox(int mode, bool upperOnly) : FramedDialog(490, mode == 0 ? 150 : 104), mode_(mode), upperOnly_(upperOnly) {}
  std::wstring password;

 protected:
  enum { idLabel1 = 100, idField1, idLabel2, idField2, idCaseLabel, idCase };
  void OnCreate() override {
    static const TextPair first[] = {{"Please enter your password", "Пожалуйста, введите Ваш пароль"},
                                     {"Please enter password", "Пожалуйста, введите пароль"},
                                     {"Please re-enter password", "Пожалуйста, введите повторно пароль"}};
    const int fieldWidth = upperOnly_ ? width_ - 16 : width_ - 146;
    const DWORD caseStyle = ES_AUTOHSCROLL | ES_PASSWORD | (upperOnly_ ? ES_UPPERCASE : 0);
    AddLabel(idLabel1, first[mode_ < 0 || mode_ > 2 ? 0 : mode_], {8, 8, fieldWidth, 16});
    AddEdit(idField1, {8, 26, fieldWidth, 22}, akTopLeft, caseStyle);
    if (mode_ == 0) {
      AddLabel(idLabel2, {"Please enter password again (to verify)", "Пожалуйста, введите пароль еще раз (для проверки)"},
               {8, 54, fieldWidth, 16});
      AddEdit(idField2, {8, 72, fieldWidth, 22}, akTopLeft, caseStyle);
    }
    if (!upperOnly_) {
      AddLabel(idCaseLabel, {"Register for\ra password", "Регистр для\rввода пароля"}, {width_ - 130, 8, 122, 30});
      HWND box = AddComboBox(idCase, {width_ - 130, 40, 122, 100});
      for (const TextPair& t : {TextPair{" Lower case", " Нижний регистр"}, TextPair{" Normal", " Нормальный"},
                                TextPair{" Upper case", " Верхний регистр"}})
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(winui::W(t).c_str()));
      SendMessageW(box, CB_SETCURSEL, 1, 0);
    }
    AddConfirmCancel(kOk, kCancel);
  }
  void OnFirstActivate() override { SetFocus(Item(idField1)); }
  bool OnCommand(int id, int code, HWND) override {
    if (id == idCase && code == CBN_SELCHANGE) {
      const LRESULT sel = SendMessageW(Item(idCase), CB_GETCURSEL, 0, 0);
      for (int field : {idField1, idField2}) {
        HWND h = Item(field);
        if (!h) continue;
        LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE) & ~(ES_UPPERCASE | ES_LOWERCASE);
        if (sel == 0) style |= ES_LOWERCASE;
        if (sel == 2) style |= ES_UPPERCASE;
        SetWindowLongPtrW(h, GWL_STYLE, style);
      }
      return true;
    }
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

 private:
  void Confirm() {
    const std::wstring first = ItemText(idField1);
    const TextPair* problem = nullptr;
    if (Trimmed(first).empty()) problem = &kEmptyPassword;
    else if (mode_ == 0 && first != ItemText(idField2)) problem = &kMismatch;
    if (problem) {
      ShowError(Tr(*problem));
      SetWindowTextW(Item(idField1), L"");
      if (mode_ == 0) SetWindowTextW(Item(idField2), L"");
      SetFocus(Item(idField1));
      return;
    }
    password = first;
    Close(IDOK);
  }
  int mode_;
  bool upperOnly_;
};

}  // namespace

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
    if (focus && GetClassNameW(focus, cls, 15) && lstrcmpiW(cls, L"Edit") == 0 &&
        !(GetWindowLongPtrW(focus, GWL_STYLE) & ES_MULTILINE)) {
      SetFocus(GetNextDlgTabItem(Handle(), focus, FALSE));
      return true;
    }
    if (focus && GetDlgCtrlID(focus) == idConfirm) {
      SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(idConfirm, BN_CLICKED), reinterpret_cast<LPARAM>(focus));
      return true;
    }
  }
  return Form::OnKey(key);
}

void FramedDialog::ShowError(const std::string& text) {
  MessageBoxW(Handle(), Utf8ToWide(text).c_str(), winui::kApplicationTitle, MB_OK | MB_ICONERROR);
}

bool ZeltInputBox(std::wstring& value, tInputBoxDataFormat kind, int maxLength, const std::wstring& defaultText,
                  const std::string& caption, const std::string& prompt) {
  TfrmInputBox box(kind, maxLength, defaultText, caption, prompt);
  box.SetOwnerPlacement(winui::PlacementOf(GetActiveWindow() ? GetActiveWindow() : winui::MainWindowHandle()));
  if (box.ShowModal() != IDOK) return false;
  value = box.value;
  return true;
}

std::wstring ZeltPasswordBox(int mode, bool upperCaseOnly) {
  TfrmPswrdBox box(mode, upperCaseOnly);
  box.SetOwnerPlacement(winui::PlacementOf(GetActiveWindow() ? GetActiveWindow() : winui::MainWindowHandle()));
  return box.ShowModal() == IDOK ? box.password : std::wstring();
}

}  // namespace zelt
