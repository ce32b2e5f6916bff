#include "winui/UserPrompt.h"

#include "winui/App.h"

namespace zelt::winui {
namespace {

PromptHandler& Handler() {
  static PromptHandler handler;
  return handler;
}

}  // namespace

void SetPromptHandler(PromptHandler handler) { Handler() = std::move(handler); }

int PromptText(HWND owner, PromptKind kind, const std::wstring& text, bool yesNo) {
  if (Handler()) return Handler()(kind, text);
  UINT flags = MB_OK;
  switch (kind) {
    case PromptKind::Info: flags = MB_ICONINFORMATION; break;
    case PromptKind::Error: flags = MB_ICONERROR; break;
    case PromptKind::Warning: flags = MB_ICONWARNING; break;
    case PromptKind::Question: flags = MB_ICONQUESTION; break;
  }
  if (yesNo || kind == PromptKind::Question) flags |= MB_YESNO;
  return MessageBoxW(owner, text.c_str(), kApplicationTitle, flags | MB_TASKMODAL);
}

int Prompt(HWND owner, PromptKind kind, const TextPair& text, bool yesNo) {
  return PromptText(owner, kind, W(text), yesNo);
}

}  // namespace zelt::winui
