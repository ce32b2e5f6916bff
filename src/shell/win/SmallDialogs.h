// The small dialogs other windows call for one question: input box, password boxes,
// file-exists decision, and the framed-dialog conventions they share.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>

#include "ui/Language.h"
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

// The comment-and-password box's answer; all empty/false when not confirmed.
struct tCommentPassword {
  std::wstring comment, password;
  bool hasComment = false, hasPassword = false;
};
// True when confirmed. Without `caseSelectable` the password fields take upper case only.
bool ZeltCommentPassword(tCommentPassword& out, bool caseSelectable);

// The English-only notice (texts in Russian only). True when confirmed with "OK", which is
// possible only after the show-again switch was changed; `showAgain` then gets the switch.
bool ZeltOnlyEnglish(bool& showAgain);

// Starts a program of the system folder by its full path; when it cannot be started, the
// system's error text is shown in a plain message over `owner`. True when started.
bool StartSystemProgram(HWND owner, const wchar_t* program, const wchar_t* parameters);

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
  // The letter-case chooser of password fields ("Register for a password"), Normal chosen.
  void AddCaseChooser(int labelId, int listId, int left, int top, uint8_t anchors = akTopLeft);
  // Fills the chooser's entries in the interface language, keeping the choice.
  void FillCaseChooser(int listId);
  // Gives `fields` the letter case chosen in the chooser.
  void ApplyCase(int listId, std::initializer_list<int> fields);
  bool OnKey(WPARAM key) override;
  // Shows an error over the dialog (the message kind zmError).
  void ShowError(const std::string& text);
  int width_, height_;
};

}  // namespace zelt
