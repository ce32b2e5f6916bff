/*
 * Captures the whole screen, the main window, its client area or its display control as a bitmap
 * and writes it as a 24-bit BMP file named by SnapshotFileName. TakeSnapshot picks the rectangle,
 * lets pending painting finish through PumpFor, copies the screen pixels with CopyScreen and hands
 * the result to SaveBmp. The module keeps one bitmap, g_lastPicture, which each successful capture
 * replaces, so a capture that yields nothing still saves the previous picture again.
 */
#include "shell/win/Snapshot.h"

#include <commctrl.h>
#include <richedit.h>

#include <vector>

namespace zelt {
namespace {

// Owned here: deleted only when a newer capture replaces it.
HBITMAP g_lastPicture = nullptr;  // the main window's picture: the last snapshot taken

// Dispatches everything queued, waits `ms`, then dispatches again, so windows that were just moved
// or uncovered have repainted before the screen is read.
void PumpFor(DWORD ms) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Sleep(ms);
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Returns a new bitmap the caller owns, or nullptr for an empty or inverted rectangle.
HBITMAP CopyScreen(const RECT& r) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  // The old object is put back before DeleteDC so the bitmap is not left selected into the memory
  // DC being deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return bmp;
}

bool SaveBmp(HBITMAP bmp, const std::wstring& path) {
  BITMAP info{};
  if (!GetObjectW(bmp, sizeof info, &info)) return false;
  BITMAPINFOHEADER bih{};
  bih.biSize = sizeof bih;
  bih.biWidth = info.bmWidth;
  // A positive height makes a bottom-up DIB, the row order both GetDIBits and the file use here.
  bih.biHeight = info.bmHeight;
  bih.biPlanes = 1;
  bih.biBitCount = 24;
  bih.biCompression = BI_RGB;
  // Each row is padded to a multiple of 4 bytes: a width of 101 gives 303 bytes, rounded up to
  // 304.
  const DWORD stride = ((info.bmWidth * 3 + 3) / 4) * 4;
  std::vector<BYTE> pixels(static_cast<size_t>(stride) * info.bmHeight);
  HDC dc = GetDC(nullptr);
  const int lines = GetDIBits(dc, bmp, 0, info.bmHeight, pixels.data(), reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  // A short read fails the save instead of writing a partial image.
  if (lines != info.bmHeight) return false;
  bih.biSizeImage = static_cast<DWORD>(pixels.size());
  BITMAPFILEHEADER bfh{};
  // The BMP file signature; the pixels start right after the two headers.
  bfh.bfType = 0x4D42;
  bfh.bfOffBits = sizeof bfh + sizeof bih;
  bfh.bfSize = bfh.bfOffBits + static_cast<DWORD>(pixels.size());
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(f, &bfh, sizeof bfh, &written, nullptr) && WriteFile(f, &bih, sizeof bih, &written, nullptr) &&
            WriteFile(f, pixels.data(), static_cast<DWORD>(pixels.size()), &written, nullptr);
  // The handle is closed even when a write failed, and either failure makes the result false.
  ok = CloseHandle(f) && ok;
  return ok;
}

RECT ScreenRectOfClient(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  // Treating the RECT as two POINTs maps both corners from client to screen coordinates.
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The control of the current display view: the rich text, the report list or the line list
// (none while the gradient view is shown).
HWND DisplayControl(HWND main) {
  // Children are visited in z-order and the first visible one of these classes wins.
  static const wchar_t* const kViewClasses[] = {RICHEDIT_CLASSW, WC_LISTVIEWW, WC_LISTBOXW};
  for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    wchar_t name[64] = L"";
    GetClassNameW(child, name, 63);
    for (const wchar_t* view : kViewClasses)
      if (lstrcmpiW(name, view) == 0) return child;
  }
  return nullptr;
}

}  // namespace

std::wstring SnapshotFileName(SnapshotKind kind) {
  static const wchar_t* const suffixes[] = {L"_SCR", L"_APP", L"_FRM", L"_CMP"};
  wchar_t exe[MAX_PATH * 2];
  // When the path fills the whole buffer it may be cut off, so the base is left empty and only the
  // suffix and extension remain.
  const DWORD n = GetModuleFileNameW(nullptr, exe, static_cast<DWORD>(std::size(exe)));
  std::wstring base(exe, n < std::size(exe) ? n : 0);
  const size_t dot = base.find_last_of(L'.');
  // Only a dot after the last backslash starts an extension; a dot in a folder name is kept.
  if (dot != std::wstring::npos && dot > base.find_last_of(L'\\')) base.resize(dot);
  return base + suffixes[static_cast<int>(kind)] + L".bmp";
}

bool TakeSnapshot(HWND main, SnapshotKind kind) {
  HBITMAP picture = nullptr;
  switch (kind) {
    case SnapshotKind::Screen: {
      RECT was;
      GetWindowRect(main, &was);
      // The main window is moved just below the bottom edge of the screen so it is not in the
      // capture, then put back at its old place.
      SetWindowPos(main, nullptr, was.left, GetSystemMetrics(SM_CYSCREEN) + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      PumpFor(5);
      picture = CopyScreen({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
      SetWindowPos(main, nullptr, was.left, was.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      break;
    }
    case SnapshotKind::Application: {
      PumpFor(5);
      RECT r;
      GetWindowRect(main, &r);
      picture = CopyScreen(r);
      break;
    }
    case SnapshotKind::ClientArea:
      PumpFor(5);
      picture = CopyScreen(ScreenRectOfClient(main));
      break;
    case SnapshotKind::Component:
      PumpFor(5);
      if (HWND control = DisplayControl(main)) picture = CopyScreen(ScreenRectOfClient(control));
      break;
  }
  // A failed capture keeps the previous picture, which is then saved again under this kind's name.
  if (picture) {
    if (g_lastPicture) DeleteObject(g_lastPicture);
    g_lastPicture = picture;
  }
  return g_lastPicture && SaveBmp(g_lastPicture, SnapshotFileName(kind));
}

}  // namespace zelt
