// How the viewer windows report to the user: one place, so every window uses the program's
// message kinds and tests can watch the messages instead of answering boxes.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "shell/Language.h"

namespace zelt::viewers {

enum class MessageKind { Info, Error, Warning };

// Shows a message; a Warning asks Yes/No and returns true for Yes (other kinds return true).
bool ViewerMessage(HWND owner, MessageKind kind, const std::wstring& text);
inline bool ViewerMessage(HWND owner, MessageKind kind, const TextPair& text);

// Tests replace the boxes: the handler gets each message and gives the answer.
using MessageHook = std::function<bool(MessageKind kind, const std::wstring& text)>;
void SetViewerMessageHook(MessageHook hook);

// "%.0n": the count with the system's thousands separators and no decimals.
std::wstring FormatCount(long long value);

}  // namespace zelt::viewers

#include "winui/App.h"
namespace zelt::viewers {
inline bool ViewerMessage(HWND owner, MessageKind kind, const TextPair& text) {
  return ViewerMessage(owner, kind, winui::W(text));
}
}  // namespace zelt::viewers
