/*
 * Sends every prompt either to a handler installed by SetPromptHandler or to ZeltMessage, and
 * turns the outcome into a dialog-style answer code.
 */
#include "winui/UserPrompt.h"

#include "base/Utf.h"
#include "winui/App.h"
#include "winui/ZeltMsg.h"

namespace zelt::winui {
namespace {

PromptHandler& Handler() {
  static PromptHandler handler;
  return handler;
}

// Kinds whose only button is Close or Cancel are notices; every other kind asks a question.
bool Asks(tZeltMessage kind) {
  const MessageButtons buttons = MessageKind(kind).buttons;
  return buttons != mbClose && buttons != mbCancel;
}

}  // namespace

void SetPromptHandler(PromptHandler handler) { Handler() = std::move(handler); }

int PromptText(HWND owner, tZeltMessage kind, const std::wstring& text, bool onTop) {
  if (Handler()) return Handler()(kind, text);
  // A true result means a button was chosen, and ZeltMessageChoseNo tells No from Yes. Otherwise
  // the window was dismissed, which reads as IDCANCEL for a question and IDOK for a notice.
  if (ZeltMessage(kind, WideToUtf8(text), owner, onTop)) return ZeltMessageChoseNo() ? IDNO : IDYES;
  return Asks(kind) ? IDCANCEL : IDOK;
}

int Prompt(HWND owner, tZeltMessage kind, const TextPair& text, bool onTop) {
  return PromptText(owner, kind, W(text), onTop);
}

}  // namespace zelt::winui
