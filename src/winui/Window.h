// Base of every window of the program: one static window procedure finds the object and
// calls its virtual handler inside the exception boundary.
#pragma once
#include <windows.h>

#include <string>

namespace zelt::winui {

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return hwnd_; }

  // Registers `className` once with this base's window procedure.
  static bool RegisterClass(const wchar_t* className, HICON icon = nullptr, UINT style = CS_DBLCLKS,
                            HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));

  HWND Create(const wchar_t* className, const std::wstring& caption, DWORD style, DWORD exStyle,
              int x, int y, int width, int height, HWND owner = nullptr, HMENU menu = nullptr);

 protected:
  // Handles a message; the default passes it to DefWindowProc.
  virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Called after WM_NCDESTROY; the handle is no longer valid.
  virtual void OnDestroyed() {}

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

}  // namespace zelt::winui
