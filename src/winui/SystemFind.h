// The system's find dialog (FindTextW) with its texts in the interface language, placed at a
// given screen point. The owner receives SystemFind::Message() with the FINDREPLACEW.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>

namespace zelt::winui {

class SystemFind {
 public:
  // Shows the dialog (or activates the one already open) with `flags` (FR_*) at `at`.
  void Open(HWND owner, DWORD flags, POINT at);
  void Close();
  HWND Handle() const { return dialog_; }
  // The registered FINDMSGSTRING message.
  static UINT Message();
  // Call with every Message(): forgets the dialog when it closes. False when the dialog ended.
  bool Track(const FINDREPLACEW* request);

 private:
  HWND dialog_ = nullptr;
  FINDREPLACEW request_{};
  std::wstring text_;
};

}  // namespace zelt::winui
