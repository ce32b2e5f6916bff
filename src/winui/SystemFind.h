// The system's find dialog (FindTextW) with its texts in the interface language, placed at its
// owner's top-left corner. The owner passes its messages to HandleMessage, which answers the
// dialog's registered message and calls back on Find Next.
#pragma once
#include <windows.h>

#include <commdlg.h>

#include <functional>
#include <string>

namespace zelt::winui {

class SystemFindDialog {
 public:
  // Find Next: the text and the dialog's flags (FR_MATCHCASE, FR_WHOLEWORD, FR_DOWN).
  using FindHandler = std::function<void(const std::wstring& text, DWORD flags)>;

  SystemFindDialog() = default;
  SystemFindDialog(const SystemFindDialog&) = delete;
  SystemFindDialog& operator=(const SystemFindDialog&) = delete;
  ~SystemFindDialog() { Close(); }

  // Opens the dialog for `owner`, or activates it when it is open. `flags` are FindTextW's
  // starting flags (FR_HIDEUPDOWN hides the direction).
  void Open(HWND owner, DWORD flags = FR_DOWN | FR_HIDEUPDOWN);
  void Close();
  HWND Handle() const { return dialog_; }
  // True when `msg` was the dialog's message (then it has been handled).
  bool HandleMessage(UINT msg, LPARAM lParam, const FindHandler& onFind);

 private:
  HWND dialog_ = nullptr;
  FINDREPLACEW request_{};
  std::wstring text_;
};

}  // namespace zelt::winui
