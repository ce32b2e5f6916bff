// Helpers of the in-process window tests: answering messages, clicking through dialogs that
// run their own modal loops, and saving screenshots for people to look at.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "winui/UserPrompt.h"

namespace zelt::testkit {

// Records every message a window shows and answers with `answer`.
struct PromptRecorder {
  std::vector<std::wstring> texts;
  int answer = IDYES;
  PromptRecorder() {
    winui::SetPromptHandler([this](tZeltMessage, const std::wstring& text) {
      texts.push_back(text);
      return answer;
    });
  }
  ~PromptRecorder() { winui::SetPromptHandler(nullptr); }
};

struct WindowSearch {
  std::wstring caption;
  HWND found = nullptr;
};

// A named callback: 32-bit Windows needs the stdcall convention, which lambdas do not convert to.
inline BOOL CALLBACK MatchCaption(HWND hwnd, LPARAM p) {
  auto* s = reinterpret_cast<WindowSearch*>(p);
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 255);
  if (IsWindowVisible(hwnd) && s->caption == text) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// The first visible top-level window of this thread with `caption`.
inline HWND FindOwnWindow(const std::wstring& caption) {
  WindowSearch search{caption};
  EnumThreadWindows(GetCurrentThreadId(), &MatchCaption, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Runs `action` once a window with `caption` shows up while some modal loop of this thread
// runs (a thread timer fires inside every message loop).
class WhenWindowAppears {
 public:
  WhenWindowAppears(const std::wstring& caption, std::function<void(HWND)> action) {
    Current() = {caption, std::move(action), false};
    timer_ = SetTimer(nullptr, 0, 30, &Tick);
  }
  ~WhenWindowAppears() {
    KillTimer(nullptr, timer_);
    Current() = {};
  }
  bool Done() const { return Current().done; }

 private:
  struct State {
    std::wstring caption;
    std::function<void(HWND)> action;
    bool done = false;
  };
  static State& Current() {
    static State state;
    return state;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    State& s = Current();
    if (s.done || !s.action) return;
    if (HWND hwnd = FindOwnWindow(s.caption)) {
      s.done = true;
      s.action(hwnd);
    }
  }
  UINT_PTR timer_ = 0;
};

inline std::wstring ControlText(HWND dialog, int id) {
  wchar_t text[512] = {};
  GetDlgItemTextW(dialog, id, text, 511);
  return text;
}

inline void Click(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Saves the window as it is on screen to $ZELT_SHOTS/<name>.bmp when ZELT_SHOTS is set.
inline void Screenshot(HWND hwnd, const std::string& name) {
  const char* folder = std::getenv("ZELT_SHOTS");
  if (!folder || !*folder || !hwnd) return;
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  RECT r{};
  GetWindowRect(hwnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  const int stride = (w * 3 + 3) & ~3;
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + static_cast<DWORD>(stride * h);
  if (FILE* f = std::fopen((std::string(folder) + "/" + name + ".bmp").c_str(), "wb")) {
    std::fwrite(&fh, sizeof fh, 1, f);
    std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f);
    std::fwrite(bits, 1, static_cast<size_t>(stride * h), f);
    std::fclose(f);
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// Lets the window paint.
inline void Pump(int rounds = 20) {
  for (int i = 0; i < rounds; ++i) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  }
}

// A scratch file under the build folder.
inline std::string ScratchPath(const std::string& name) { return std::string(ZELT_BINARY_DIR) + "/win_" + name; }

}  // namespace zelt::testkit
