/*
 * Keeps program-wide window state in file-level globals: the main window handle, the About and
 * hint callback slots, and a depth counter with a saved top used while the main window is off
 * screen. PlacementOf reads that saved top, so a tool window opened while the main window is away
 * is still placed by where the main window stood. Also holds locale-aware count text, the
 * work-area lookup, wave playback from resources, message pumping, and the system-menu rewrite
 * that appends About.
 */
#include "winui/App.h"

#include <mmsystem.h>

#include "base/Numbers.h"
#include "base/Utf.h"

namespace zelt::winui {
namespace {

HWND g_main = nullptr;
std::function<void(HWND)>& AboutSlot() {
  static std::function<void(HWND)> slot;
  return slot;
}
std::function<void(const std::wstring&)>& HintSlot() {
  static std::function<void(const std::wstring&)> slot;
  return slot;
}

}  // namespace

const wchar_t kApplicationTitle[] = L"ZeltUnitType";

HWND MainWindowHandle() { return g_main; }
void SetMainWindowHandle(HWND hwnd) { g_main = hwnd; }

void SetAboutHandler(std::function<void(HWND)> handler) { AboutSlot() = std::move(handler); }
void ShowAbout(HWND owner) {
  // With no handler installed, ShowAbout does nothing; the same holds for hints.
  if (AboutSlot()) AboutSlot()(owner);
}
void SetHintHandler(std::function<void(const std::wstring&)> handler) { HintSlot() = std::move(handler); }
void ShowApplicationHint(const std::wstring& hint) {
  if (HintSlot()) HintSlot()(hint);
}

// The pair is indexed by the current interface language, and that UTF-8 entry is converted to
// UTF-16.
std::wstring W(const TextPair& pair) { return Utf8ToWide(pair[InterfaceLanguage()]); }
std::wstring WDisplay(const TextPair& pair) { return Utf8ToWide(pair[DisplayLanguage()]); }

std::wstring CountText(int64_t value) {
  wchar_t separator[8] = L",";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
  // Only the thousands separator is read from the locale; it is passed as UTF-8 to the base
  // FormatCount.
  return Utf8ToWide(FormatCount(value, WideToUtf8(separator)));
}

Box ToBox(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

Box WorkArea() {
  RECT r{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0))
    r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return ToBox(r);
}

namespace {
// The main window's top while a tool window has it below the screen (see MainWindowOffScreen);
// tool windows are placed by where the main window stood.
int g_mainAwayDepth = 0;
int g_mainSavedTop = 0;
}  // namespace

OwnerPlacement PlacementOf(HWND hwnd) {
  RECT r{};
  if (!hwnd || !GetWindowRect(hwnd, &r)) return {};
  // OwnerPlacement takes left, top, height, width in that order, not width before height.
  OwnerPlacement p{r.left, r.top, r.bottom - r.top, r.right - r.left};
  // While the main window is below the screen, its real top would place tool windows off screen,
  // so the top saved on the first move is reported instead.
  if (g_mainAwayDepth > 0 && hwnd == MainWindowHandle()) p.top = g_mainSavedTop;
  return p;
}

void PlayWaveResource(const wchar_t* name) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC res = FindResourceW(module, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!res) return;
  // Resource memory stays mapped while the module is loaded, so the asynchronous SND_MEMORY
  // playback can keep reading it after this returns.
  if (const void* bytes = LockResource(LoadResource(module, res)))
    sndPlaySoundW(static_cast<const wchar_t*>(bytes), SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

void ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is posted again so the outer message loop still sees it and ends.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (PreTranslateMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void ProcessMessagesFor(DWORD ms, const std::function<bool()>& stillShown) {
  const DWORD start = GetTickCount();
  // Elapsed time uses unsigned subtraction, so a tick-count wraparound still gives the right
  // value. With ms = 3000 and 1200 elapsed, the next wait lasts at most 1800.
  for (DWORD elapsed = 0; elapsed < ms && stillShown(); elapsed = GetTickCount() - start) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    ProcessMessages();
  }
}

MainWindowOffScreen::MainWindowOffScreen(bool active) {
  if (!active || !(main_ = MainWindowHandle())) return;
  RECT r{};
  GetWindowRect(main_, &r);
  savedTop_ = r.top;
  // Only the outermost instance sets g_mainSavedTop. A nested one saves the off-screen top as its
  // own savedTop_, so the outer destructor restores the real position last.
  if (g_mainAwayDepth++ == 0) g_mainSavedTop = r.top;
  // One pixel below the primary screen's height, keeping left, size and z-order.
  SetWindowPos(main_, nullptr, r.left, GetSystemMetrics(SM_CYSCREEN) + 1, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Pumps messages so the move and the repaints happen before the tool window opens.
  ProcessMessages();
}

MainWindowOffScreen::~MainWindowOffScreen() {
  if (!main_) return;
  // The depth drops even if the main window was already destroyed, so the counter stays balanced.
  --g_mainAwayDepth;
  if (!IsWindow(main_)) return;
  RECT r{};
  GetWindowRect(main_, &r);
  SetWindowPos(main_, nullptr, r.left, savedTop_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RewriteSystemMenu(HWND hwnd, bool keepSize, bool keepAll) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (!menu) return;
  if (!keepAll) {
    DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
    if (!keepSize) DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    // The separator that stood before Close.
    const int count = GetMenuItemCount(menu);
    // Only the first separator found is deleted, then the loop stops.
    for (int i = 0; i < count; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE;
      if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) && (info.fType & MFT_SEPARATOR)) {
        DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        break;
      }
    }
  }
  // These two appends run in every mode, including keepAll.
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kAboutCommand, L"&About...");
}

}  // namespace zelt::winui
