#include "winui/SystemFind.h"

#include <dlgs.h>

#include <utility>

#include "base/Utf.h"
#include "ui/Language.h"

namespace zelt::winui {
namespace {

const std::pair<int, TextPair> kSystemFindTexts[] = {
    {0, {"Find", "Поиск"}},
    {stc1, {"Fi&nd what:", "&Образец:"}},
    {chx1, {"Match &whole word only", "Только слово &целиком"}},
    {chx2, {"Match &case", "С учетом &регистра"}},
    {IDOK, {"&Find Next", "Найти &далее"}},
    {IDCANCEL, {"Cancel", "Отмена"}},
};

}  // namespace

UINT SystemFind::Message() {
  static const UINT message = RegisterWindowMessageW(FINDMSGSTRINGW);
  return message;
}

void SystemFind::Open(HWND owner, DWORD flags, POINT at) {
  if (dialog_) {
    SetActiveWindow(dialog_);
    return;
  }
  text_.assign(256, L'\0');
  request_ = {};
  request_.lStructSize = sizeof request_;
  request_.hwndOwner = owner;
  request_.Flags = flags;
  request_.lpstrFindWhat = text_.data();
  request_.wFindWhatLen = static_cast<WORD>(text_.size());
  dialog_ = FindTextW(&request_);
  if (!dialog_) return;
  SetWindowPos(dialog_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  for (const auto& [id, text] : kSystemFindTexts) {
    HWND item = id ? GetDlgItem(dialog_, id) : dialog_;
    // Some systems' dialogs leave the label without its identifier: the one static text.
    if (!item && id == stc1) item = FindWindowExW(dialog_, nullptr, L"Static", nullptr);
    if (item) SetWindowTextW(item, Utf8ToWide(Tr(text)).c_str());
  }
}

void SystemFind::Close() {
  if (dialog_) DestroyWindow(dialog_);
  dialog_ = nullptr;
}

bool SystemFind::Track(const FINDREPLACEW* request) {
  if (!(request->Flags & FR_DIALOGTERM)) return true;
  dialog_ = nullptr;
  return false;
}

}  // namespace zelt::winui
