/*
 * Ties each HWND to its Window object. Create passes this as the creation parameter, and the
 * shared procedure stores it in GWLP_USERDATA on WM_NCCREATE. Later messages go to the virtual
 * OnMessage inside Guarded, which returns 0 when the handler fails. On WM_NCDESTROY the link is
 * cut and OnDestroyed runs after the handle is gone.
 */
#include "winui/Window.h"

#include "winui/Boundary.h"
#include "winui/Cursors.h"

namespace zelt::winui {

Window::~Window() {
  if (hwnd_) {
    // Clearing the link first keeps the messages sent by DestroyWindow from reaching virtual
    // handlers of an object that is being destroyed.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

bool Window::RegisterClass(const wchar_t* className, HICON icon, UINT style, HBRUSH background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A class already registered in this module returns true, so the icon, style and background of
  // the first registration are kept.
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) return true;
  wc.style = style;
  wc.lpfnWndProc = &Window::Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.hCursor = ZeltCursor(zcArrow);
  wc.hbrBackground = background;
  wc.lpszClassName = className;
  return RegisterClassExW(&wc) != 0;
}

HWND Window::Create(const wchar_t* className, const std::wstring& caption, DWORD style, DWORD exStyle,
                    int x, int y, int width, int height, HWND owner, HMENU menu) {
  return CreateWindowExW(exStyle, className, caption.c_str(), style, x, y, width, height, owner, menu,
                         GetModuleHandleW(nullptr), this);
}

LRESULT Window::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<Window*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages that arrive before WM_NCCREATE, or after the link is cleared, get default handling.
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    // Default handling runs first; then the link and hwnd_ are cleared, so OnDestroyed sees an
    // object that is already detached.
    const LRESULT result = DefWindowProcW(hwnd, msg, wParam, lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    Guarded<int>("window destroyed", 0, [&] { self->OnDestroyed(); return 0; });
    return result;
  }
  return Guarded<LRESULT>("window procedure", 0, [&] { return self->OnMessage(msg, wParam, lParam); });
}

}  // namespace zelt::winui
