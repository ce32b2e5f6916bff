/*
 * Opens the system's modeless find dialog once per object, relabels its caption and controls in
 * the interface language from a table of text pairs, and moves it to the owner's top-left corner.
 * The FINDREPLACEW request and its text buffer are members because the dialog keeps pointing at
 * them while it is open. The owner's window procedure forwards its messages to HandleMessage. That
 * method drops the stored handle when the dialog reports that it is closing, and passes Find Next
 * to the callback.
 */
#include "winui/SystemFind.h"

#include <dlgs.h>

#include "winui/App.h"

namespace zelt::winui {
namespace {

// Texts of the system's find dialog, by control (caption first).
const std::pair<int, TextPair> kSystemFindTexts[] = {
    {0, {"Find", "Поиск"}},
    {stc1, {"Fi&nd what:", "&Образец:"}},
    {chx1, {"Match &whole word only", "Только слово &целиком"}},
    {chx2, {"Match &case", "С учетом &регистра"}},
    {IDOK, {"&Find Next", "Найти &далее"}},
    {IDCANCEL, {"Cancel", "Отмена"}},
};

}  // namespace

void SystemFindDialog::Open(HWND owner, DWORD flags) {
  // A second Open while the dialog exists only brings it forward, so the typed text and the chosen
  // flags are kept.
  if (dialog_) {
    SetActiveWindow(dialog_);
    return;
  }
  // The buffer holds 256 zeroed wide characters, and wFindWhatLen gives the dialog that size. The
  // dialog writes the search text here, so the buffer must not be reallocated while the dialog
  // lives.
  text_.assign(256, L'\0');
  request_ = {};
  request_.lStructSize = sizeof request_;
  request_.hwndOwner = owner;
  request_.Flags = flags;
  request_.lpstrFindWhat = text_.data();
  request_.wFindWhatLen = static_cast<WORD>(text_.size());
  dialog_ = FindTextW(&request_);
  if (!dialog_) return;
  RECT r{};
  GetWindowRect(owner, &r);
  SetWindowPos(dialog_, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  for (const auto& [id, text] : kSystemFindTexts) {
    // Id 0 in the table stands for the caption, which belongs to the dialog window itself.
    HWND item = id ? GetDlgItem(dialog_, id) : dialog_;
    // Some systems' dialogs leave the label without its identifier: the one static text.
    if (!item && id == stc1) item = FindWindowExW(dialog_, nullptr, L"Static", nullptr);
    if (item) SetWindowTextW(item, W(text).c_str());
  }
}

void SystemFindDialog::Close() {
  if (dialog_) DestroyWindow(dialog_);
  dialog_ = nullptr;
}

bool SystemFindDialog::HandleMessage(UINT msg, LPARAM lParam, const FindHandler& onFind) {
  // The message is registered once, on the first call; a zero result means registration failed,
  // and then no message is claimed.
  static const UINT findMessage = RegisterWindowMessageW(FINDMSGSTRINGW);
  if (findMessage == 0 || msg != findMessage) return false;
  const auto* fr = reinterpret_cast<const FINDREPLACEW*>(lParam);
  // FR_DIALOGTERM means the dialog is being destroyed, so the handle is dropped without
  // DestroyWindow and the next Open makes a new dialog.
  if (fr->Flags & FR_DIALOGTERM) dialog_ = nullptr;
  else if (fr->Flags & FR_FINDNEXT) onFind(fr->lpstrFindWhat, fr->Flags);
  return true;
}

}  // namespace zelt::winui
