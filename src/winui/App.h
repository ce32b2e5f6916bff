// Program-wide window state: the main window, the callback slots every window uses (About,
// hints), the work area, and small helpers shared by all windows.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Geometry.h"
#include "ui/Language.h"

namespace zelt::winui {

// "ZeltUnitType": taskbar title, caption of the message windows.
extern const wchar_t kApplicationTitle[];
// Identifier of the "&About..." item appended to every system menu.
constexpr UINT kAboutCommand = 2024;

HWND MainWindowHandle();
void SetMainWindowHandle(HWND hwnd);

// Slot: shows the program's About box over `owner` (installed by the main window).
void SetAboutHandler(std::function<void(HWND owner)> handler);
void ShowAbout(HWND owner);
// Slot: the application hint changed (empty = no hint); the main window shows it in its
// status bar.
void SetHintHandler(std::function<void(const std::wstring& hint)> handler);
void ShowApplicationHint(const std::wstring& hint);

// The text of `pair` in the interface language (or the display language), as UTF-16.
std::wstring W(const TextPair& pair);
std::wstring WDisplay(const TextPair& pair);
// "%.0n": a count with the user's thousands separator and no decimals.
std::wstring CountText(int64_t value);

Box WorkArea();
Box ToBox(const RECT& r);
// The placement a tool window centres itself in (left, top, height, width of `hwnd`).
OwnerPlacement PlacementOf(HWND hwnd);
// Key preview and dialog navigation of the program's windows; every message loop calls it
// before dispatching (true: the message was used).
bool PreTranslateMessage(MSG& msg);
// Plays a wave stored in the program (an RCDATA resource) asynchronously; a missing
// resource is skipped silently.
void PlayWaveResource(const wchar_t* name);
// Lets pending window messages run (so the screen repaints during long steps).
void ProcessMessages();
// Lets window messages run (repaints, dragging a notice) until `ms` have passed or
// `stillShown` answers false.
void ProcessMessagesFor(DWORD ms, const std::function<bool()>& stillShown);

// Moves the main window just below the screen while a tool window is open and puts it back
// when destroyed, so the saved top is restored in every case (also on an exception).
class MainWindowOffScreen {
 public:
  explicit MainWindowOffScreen(bool active);
  ~MainWindowOffScreen();
  MainWindowOffScreen(const MainWindowOffScreen&) = delete;
  MainWindowOffScreen& operator=(const MainWindowOffScreen&) = delete;

 private:
  HWND main_ = nullptr;
  int savedTop_ = 0;
};

// The system-menu rewrite: removes Restore, Size (unless kept), Minimize, Maximize and the
// separator, and appends a separator and "&About...". With `keepAll` (the main window) only
// the two items are appended.
void RewriteSystemMenu(HWND hwnd, bool keepSize, bool keepAll = false);

}  // namespace zelt::winui
