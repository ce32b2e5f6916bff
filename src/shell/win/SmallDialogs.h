// The small dialogs other windows call for one question: input box, password boxes,
// file-exists decision, and the framed-dialog conventions they share.
#pragma once
#include <windows.h>

#include <string>

#include "shell/Language.h"
#include "winui/Form.h"

namespace zelt {

enum tInputBoxDataFormat : uint8_t { _ibdfTXT = 0, _ibdfNUM = 1, _ibdfHEX = 2 };

// True when confirmed; `value` gets the text as typed (untrimmed). Empty caption: the
// application title; empty prompt: the kind's default prompt.
bool ZeltInputBox(std::wstring& value, tInputBoxDataFormat kind, int maxLength = 0,
                  const std::wstring& defaultText = L"", const std::string& caption = "",
                  const std::string& prompt = "");

// Mode 0 new password with confirmation, 1 enter, 2 re-enter. Empty result: cancelled.
std::wstring ZeltPasswordBox(int mode, bool upperCaseOnly);

// 0 cancel, 1 replace, 2 save under a numbered copy name.
int ZeltFileExists(const std::wstring& fileName, bool showMessage);
// The program-wide "show this message again" switch of the file-exists dialog.
bool& FileExistsShowAgain();

// Framed dialogs: application title in the gradient caption, a confirm button (Yes glyph)
// and a cancel button (Abort glyph) at the bottom right, Enter in a one-line field moves on.
class FramedDialog : public winui::Form {
 public:
  FramedDialog(int clientWidth, int clientHeight) : Form({"", ""}, clientWidth, clientHeight),
                                                    width_(clientWidth), height_(clientHeight) {}

 protected:
  enum { idConfirm = 90, idCancel = 91 };
  void AddConfirmCancel(const TextPair& confirm, const TextPair& cancel, int buttonWidth = 90);
  bool OnKey(WPARAM key) override;
  // Shows an error over the dialog (the message kind zmError).
  void ShowError(const std::string& text);
  int width_, height_;
};

}  // namespace zelt
