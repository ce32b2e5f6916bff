/*
 * Paints the start-up splash and the already-running notice, both borderless topmost forms drawn
 * in WM_PAINT. ShadowText draws each text twice, the shadow first at a 3-unit offset, then the
 * text in its font colour, with coordinates scaled from 96-DPI units. TfrmLoading sizes itself in
 * OnCreate from the measured width of its text; TfrmRunning measures its two lines, sizes and
 * rounds its window, plays a sound and adds its Close button, and ShowRunningNotice shows it
 * modally and restores the cursor afterwards.
 */
#include "shell/win/StartWindows.h"

#include <algorithm>

#include "base/Utf.h"
#include "ui/Messages.h"
#include "winui/Cursors.h"

namespace zelt {
namespace {

namespace clr = winui::clr;
using winui::FontStyle;

const TextPair kLoadingText{"Loading...", "Загрузка..."};
const TextPair kRunningText{"Program is already running", "Программа уже запущена"};
const FontStyle kLoadingFont{L"Times New Roman", 64, winui::fsBold, clr::Purple};
const FontStyle kRunningTitleFont{L"Tahoma", 48, winui::fsBold, clr::Aqua};
const FontStyle kRunningTextFont{L"Times New Roman", 29, winui::fsBold, clr::White};


// At (x, y) in 96-DPI units, with the shadow 3 units below and to the right.
void ShadowText(HDC dc, const FontStyle& style, COLORREF shadow, int x, int y, const std::wstring& text) {
  // The font stays selected for both passes and the previous font is put back at the end.
  HGDIOBJ old = SelectObject(dc, winui::GetFont(style));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, shadow);
  x = winui::Scaled(x);
  y = winui::Scaled(y);
  const int shift = winui::Scaled(3);
  TextOutW(dc, x + shift, y + shift, text.c_str(), static_cast<int>(text.size()));
  SetTextColor(dc, style.color);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, old);
}

// Icon resource 1 of the executable; LoadIconW returns a shared icon, so it is not destroyed after
// drawing.
HICON ProgramIcon() { return LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)); }

}  // namespace

TfrmLoading::TfrmLoading() : Form({}, 420, 96) {
  className_ = L"TfrmLoading";
  style_ = WS_POPUP | WS_BORDER;
  exStyle_ = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  gradientCaption_ = false;
  escCloses_ = false;
}

void TfrmLoading::OnCreate() {
  const SIZE text = winui::TextExtent(kLoadingFont, winui::W(kLoadingText));
  // 16-unit margin, 64-unit icon, 16-unit gap, the text, 16-unit margin; Russian gets 21 more
  // units.
  int width = 16 + 64 + 16 + text.cx + 16;
  if (InterfaceLanguage() == zplRussian) width += 21;
  SetClientSize(width, 96);
}

LRESULT TfrmLoading::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      DrawIconEx(dc, Scale(16), Scale(16), ProgramIcon(), Scale(64), Scale(64), 0, nullptr, DI_NORMAL);
      // The text starts at 96 = 16 + 64 + 16, right of the icon, as OnCreate measured.
      ShadowText(dc, kLoadingFont, clr::Yellow, 96, 4, winui::W(kLoadingText));
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_SETCURSOR:
      // Returning TRUE keeps the default handling from replacing the wait cursor.
      SetCursor(winui::ZeltCursor(winui::zcWait));
      return TRUE;
  }
  return Form::OnMessage(msg, wParam, lParam);
}

namespace {

class TfrmRunning : public winui::Form {
 public:
  TfrmRunning() : Form({}, 400, 160) {
    className_ = L"TfrmRunning";
    style_ = WS_POPUP;
    exStyle_ = WS_EX_TOPMOST;
    gradientCaption_ = false;
    background_ = clr::Teal;
    dragAnywhere_ = true;
    restCursor_ = winui::zcWait;
  }

 protected:
  enum { idClose = 100 };
  void OnCreate() override {
    winui::PlayWaveResource(L"ZeltAlarm");
    const SIZE title = winui::TextExtent(kRunningTitleFont, winui::kApplicationTitle);
    const SIZE text = winui::TextExtent(kRunningTextFont, winui::W(kRunningText));
    // The shape is as wide as the wider line: the title plus 124 units for the icon and gaps
    // before it, or the message plus 26 units.
    shapeWidth_ = std::max<int>(title.cx + 124, text.cx + 26);
    const int width = shapeWidth_ + 2 * kMargin, height = 170;
    SetWindowPos(Handle(), nullptr, 0, 0, Scale(width), Scale(height), SWP_NOMOVE | SWP_NOZORDER);
    // Clips the whole window to a rounded rectangle with 50-unit corners; after this call the
    // system owns the region.
    SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, Scale(width) + 1, Scale(height) + 1, Scale(50), Scale(50)), TRUE);
    const int buttonWidth = InterfaceLanguage() == zplRussian ? 100 : 90;
    // Right edge 7 units inside the red shape, 44 units above the bottom; Russian captions get a
    // 10-unit wider button.
    AddBitBtn(idClose, kCloseText, {kMargin + shapeWidth_ - 7 - buttonWidth, height - 44, buttonWidth, 25}, akTopLeft,
              winui::Glyph::Abort, clr::Red, clr::Fuchsia);
    SetHint(idClose, kCloseHint);
  }
  bool OnCommand(int id, int, HWND) override {
    if (id != idClose) return false;
    Close(IDCANCEL);
    return true;
  }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        RECT r{};
        GetClientRect(Handle(), &r);
        HBRUSH red = CreateSolidBrush(clr::Red);
        HGDIOBJ oldBrush = SelectObject(dc, red);
        const int margin = Scale(kMargin);
        // The red rounded shape is inset by kMargin, so a rim of the teal background shows around
        // it.
        RoundRect(dc, margin, margin, r.right - margin, r.bottom - margin, Scale(40), Scale(40));
        SelectObject(dc, oldBrush);
        DeleteObject(red);
        DrawIconEx(dc, Scale(kMargin + 20), Scale(kMargin + 14), ProgramIcon(), Scale(64), Scale(64), 0, nullptr,
                   DI_NORMAL);
        // Title right of the icon, message below both, each with its own shadow colour.
        ShadowText(dc, kRunningTitleFont, clr::Navy, kMargin + 100, kMargin + 14, winui::kApplicationTitle);
        ShadowText(dc, kRunningTextFont, clr::Black, kMargin + 13, kMargin + 80, winui::W(kRunningText));
        EndPaint(Handle(), &ps);
        return 0;
      }
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  static constexpr int kMargin = 8;
  int shapeWidth_ = 0;
};

}  // namespace

void ShowRunningNotice() {
  // The notice keeps the wait cursor while the mouse rests on it, so the cursor from before is put
  // back after it closes.
  HCURSOR saved = GetCursor();
  TfrmRunning notice;
  notice.ShowModal();
  SetCursor(saved);
}

}  // namespace zelt
