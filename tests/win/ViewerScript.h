// Drives a modal viewer window from inside its own modal loop: a thread timer runs the steps
// one after another, each step repeated until it reports done, with a time-out that closes
// every window of the thread (so a broken step fails instead of hanging).
#pragma once
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "winui/UserPrompt.h"

namespace zelt::viewers {
inline std::wstring Utf8ToWideForTest(const char* s) { return Utf8ToWide(s); }
inline std::string WideToUtf8ForTest(const std::wstring& s) { return WideToUtf8(s); }
}  // namespace zelt::viewers

namespace zelt::viewers::testing {

struct Script {
  std::vector<std::function<bool()>> steps;
  size_t next = 0;
  DWORD deadline = 0;
  bool timedOut = false;
  std::vector<std::wstring> messages;  // texts of the messages shown, in order
  bool answer = false;                 // the answer to Yes/No questions
};

inline Script*& CurrentScript() {
  static Script* script = nullptr;
  return script;
}

inline BOOL CALLBACK CloseThreadWindow(HWND hwnd, LPARAM) {
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  return TRUE;
}

inline void CALLBACK ScriptTick(HWND, UINT, UINT_PTR, DWORD) {
  Script* s = CurrentScript();
  if (!s) return;
  if (static_cast<LONG>(GetTickCount() - s->deadline) > 0) {
    s->timedOut = true;
    EnumThreadWindows(GetCurrentThreadId(), CloseThreadWindow, 0);
    return;
  }
  // One step a tick, so what a step posted is handled before the next one runs.
  if (s->next < s->steps.size() && s->steps[s->next]()) ++s->next;
}

// Runs `open` (which shows a modal window) while the steps drive it. Messages are recorded
// instead of shown.
inline void RunScript(Script& script, const std::function<void()>& open) {
  script.deadline = GetTickCount() + 30000;
  CurrentScript() = &script;
  winui::SetPromptHandler([&script](tZeltMessage, const std::wstring& text) {
    script.messages.push_back(text);
    return script.answer ? IDYES : IDCANCEL;
  });
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, ScriptTick);
  open();
  KillTimer(nullptr, timer);
  winui::SetPromptHandler(nullptr);
  CurrentScript() = nullptr;
}

// A step that waits (pumping the modal loop) for ZELT_SHOW_MS milliseconds, so a screenshot
// can be taken from outside; immediate when the variable is not set.
inline std::function<bool()> PauseForScreenshot() {
  auto until = std::make_shared<DWORD>(0);
  return [until] {
    const char* show = std::getenv("ZELT_SHOW_MS");
    if (!show) return true;
    if (*until == 0) *until = GetTickCount() + static_cast<DWORD>(std::atoi(show));
    return static_cast<LONG>(GetTickCount() - *until) > 0;
  };
}

inline HWND FindThreadWindow(const std::wstring& caption) {
  struct Search { const std::wstring* caption; HWND found; } search{&caption, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), [](HWND hwnd, LPARAM lp) -> BOOL {
    auto* s = reinterpret_cast<Search*>(lp);
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 255);
    if (IsWindowVisible(hwnd) && *s->caption == text) { s->found = hwnd; return FALSE; }
    return TRUE;
  }, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline void Click(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline std::wstring FixturePath(const char* name) {
  std::string path = std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/viewers/" + name;
  std::wstring wide(path.begin(), path.end());
  for (auto& c : wide) if (c == L'/') c = L'\\';
  return L"Z:" + wide;
}

}  // namespace zelt::viewers::testing
