// A small window program for the window and process tests: one top-level window with a known
// title and class, shown or hidden, optionally with an extra DLL loaded. It ends on WM_CLOSE
// or after two minutes, so a failed test never leaves it behind.
//   zelt_window_helper TITLE CLASS [--hidden] [--load DLL]
// An empty TITLE ("") makes an untitled window.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

LRESULT CALLBACK HelperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 3) return 2;
  bool hidden = false;
  for (int i = 3; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--hidden") hidden = true;
    if (a == L"--load" && i + 1 < argc && !LoadLibraryW(argv[++i])) return 3;
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = HelperProc;
  wc.hInstance = instance;
  wc.lpszClassName = argv[2];
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  if (!RegisterClassW(&wc)) return 4;
  HWND window = CreateWindowExW(0, argv[2], argv[1], WS_OVERLAPPEDWINDOW, 40, 40, 360, 200, nullptr, nullptr, instance, nullptr);
  if (!window) return 5;
  if (!hidden) ShowWindow(window, SW_SHOWNORMAL);
  SetTimer(window, 1, 120000, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == window) DestroyWindow(window);
    DispatchMessageW(&msg);
  }
  return 0;
}
