// Messages the tool windows of the text and search tools show, until the program's message
// windows take their place. Tests install a handler that answers without a window.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "shell/Language.h"

namespace zelt::winui {

enum class PromptKind { Info, Error, Warning, Question };

// Shows `text` in the interface language; answers IDOK, or IDYES / IDNO for questions and
// warnings that ask.
int Prompt(HWND owner, PromptKind kind, const TextPair& text, bool yesNo = false);
// Same, for a text composed at run time (UTF-16).
int PromptText(HWND owner, PromptKind kind, const std::wstring& text, bool yesNo = false);

// Replaces the message window (tests): gets kind and text, returns the answer.
using PromptHandler = std::function<int(PromptKind, const std::wstring&)>;
void SetPromptHandler(PromptHandler handler);

}  // namespace zelt::winui
