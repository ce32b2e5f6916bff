// TfrmFileExists: replace an existing file or save under a numbered copy name.
#include "base/Utf.h"
#include "shell/win/AppSettings.h"
#include "shell/win/SmallDialogs.h"

namespace zelt {
namespace {

// Modal question about an existing file. The caller reads `choice` after ShowModal returns, and
// ZeltFileExists does this for it.
class TfrmFileExists : public FramedDialog {
 public:
  // With the show-again check box the dialog is 150 units high, and 124 without it. The full path
  // is kept because OnCreate reads the file's attributes from it as well as taking the displayed
  // name.
  TfrmFileExists(std::wstring fileName, bool showMessage)
      : FramedDialog(380, showMessage ? 150 : 124), file_(std::move(fileName)), showMessage_(showMessage) {
    className_ = L"TfrmFileExists";
  }
  // Stays 0 unless OK is pressed. Then it is 1 for replace or 2 for a numbered copy.
  int choice = 0;

 protected:
  // The ids count up from 100. CheckRadioButton treats idReplace..idSave as one contiguous group,
  // so these two must stay adjacent.
  enum { idTitle = 100, idAsk, idReplace, idSave, idShowAgain };
  void OnCreate() override {
    // Either separator ends the directory part. A name with no separator is shown whole.
    const size_t slash = file_.find_last_of(L"\\/");
    name_ = WideToUtf8(slash == std::wstring::npos ? file_ : file_.substr(slash + 1));
    titleEn_ = "The file “" + name_ + "” already exist.";
    titleRu_ = "Файл “" + name_ + "” уже существует.";
    AddLabel(idTitle, {titleEn_.c_str(), titleRu_.c_str()}, {8, 8, width_ - 16, 18});
    SetStyle(idTitle, {L"Tahoma", 14, winui::fsBold, winui::clr::Navy});
    AddLabel(idAsk, {"Do you want to:", "Хотите ли вы:"}, {8, 32, width_ - 16, 16});
    AddRadioButton(idReplace, {"Replace existing file.", "Заменить существующий файл."}, {20, 52, width_ - 28, 20},
                   akTopLeft, true);
    AddRadioButton(idSave, {"Save with a different name  (+ Copy …).", "Сохранить с другим именем  (+ Copy …)."},
                   {20, 74, width_ - 28, 20});
    const DWORD attributes = GetFileAttributesW(file_.c_str());
    // If the attributes cannot be read, for example because the file is gone, the file is treated
    // as writable.
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    EnableWindow(Item(idReplace), !readOnly);
    // A read-only file gets Replace disabled and "save as copy" preselected, so the user cannot
    // choose a replace that would fail.
    CheckRadioButton(Handle(), idReplace, idSave, readOnly ? idSave : idReplace);
    if (showMessage_) {
      AddCheckBox(idShowAgain, {"Show this message again", "Показывать это сообщение вновь"}, {20, 98, width_ - 28, 18});
      CheckDlgButton(Handle(), idShowAgain, FileExistsShowAgain() ? BST_CHECKED : BST_UNCHECKED);
    }
    AddConfirmCancel({"OK", "ОК"}, {"Cancel", "Отменить"});
  }
  void OnFirstActivate() override {
    if (CurrentGeneralSettings().beep) MessageBeep(MB_ICONEXCLAMATION);
  }
  bool OnCommand(int id, int, HWND) override {
    if (id == idConfirm) {
      choice = IsDlgButtonChecked(Handle(), idSave) ? 2 : 1;
      // The preference is written only when the check box was created.
      if (showMessage_) FileExistsShowAgain() = IsDlgButtonChecked(Handle(), idShowAgain) == BST_CHECKED;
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
  std::wstring file_;
  bool showMessage_;
  std::string name_, titleEn_, titleRu_;
};

}  // namespace

// A process-wide flag that starts true. It is returned by reference so the dialog can store the
// user's answer through it.
bool& FileExistsShowAgain() {
  static bool showAgain = true;
  return showAgain;
}

// Returns 0 on Cancel or close, otherwise the 1 or 2 from `choice`. The dialog is placed relative
// to the main window.
int ZeltFileExists(const std::wstring& fileName, bool showMessage) {
  TfrmFileExists dialog(fileName, showMessage);
  dialog.SetOwnerPlacement(winui::PlacementOf(winui::MainWindowHandle()));
  return dialog.ShowModal() == IDOK ? dialog.choice : 0;
}

}  // namespace zelt
