// The one way tool windows tell the user something or ask: the program's message window
// (ZeltMessage, winui/ZeltMsg.h) of a message kind, centred over the owner. Tests install a
// handler that answers without a window.
//
//   if (!ok) winui::Prompt(Handle(), zmError, kCannotOpen);
//   if (winui::Prompt(Handle(), zmQuestion, kContinue) == IDYES) ...
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "ui/Language.h"
#include "ui/Messages.h"

namespace zelt::winui {

// Shows `text` in the interface language. Answers IDYES when Yes was pressed, IDNO when No was
// (zmConfirmation), IDOK when a notice was closed and IDCANCEL when a question was not answered.
// `onTop` keeps the message above every window (the hex view's search messages).
int Prompt(HWND owner, tZeltMessage kind, const TextPair& text, bool onTop = false);
// Same, for a text composed at run time (UTF-16).
int PromptText(HWND owner, tZeltMessage kind, const std::wstring& text, bool onTop = false);

// Replaces the message window (tests): gets kind and text, returns the answer.
using PromptHandler = std::function<int(tZeltMessage, const std::wstring&)>;
void SetPromptHandler(PromptHandler handler);

}  // namespace zelt::winui
