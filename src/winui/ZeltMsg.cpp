/*
 * Shows the program's modal message windows. Each entry point converts UTF-8 text to wide text,
 * builds a TfrmZeltMsg for the given kind and shows it modally. The kind, through MessageKind and
 * ButtonTextsFor, picks the sound, icon, title font and buttons. OnCreate measures the text, sizes
 * the window from it, then lays the buttons out leftward from the bottom-right corner. The result
 * travels through two file-level flags: ZeltMessageAt clears them, OnCommand sets them, and the
 * caller reads them after ShowModal returns, so ZeltMessageChoseNo is only meaningful before the
 * next message resets them.
 */
#include "winui/ZeltMsg.h"

#include <mmsystem.h>

#include "base/Utf.h"
#include "winui/Form.h"

namespace zelt::winui {
namespace {

// Only one message window is open at a time, so the result is program-wide.
bool g_confirmed = false;
// Set only by the No button; read through ZeltMessageChoseNo and, together with g_confirmed, by
// AskSaveChanges.
bool g_choseNo = false;

// The ids start at 100; idOk, idNo and idClose are the ones OnCommand and OnFirstActivate look up.
enum { idIcon = 100, idTitle, idOk, idNo, idClose };

// Windows line breaks for the label: "\r" alone becomes "\r\n".
std::wstring DisplayText(const std::string& text) {
  std::wstring out;
  // Each line is converted on its own and joined with "\r\n" only between lines, so the label gets
  // no trailing break.
  const auto lines = MessageLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += L"\r\n";
    out += Utf8ToWide(lines[i]);
  }
  return out;
}

SIZE MeasureText(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  // Empty text is measured as a single blank so the label still gets one line's height;
  // DT_CALCRECT only fills r and draws nothing.
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {r.right - r.left, r.bottom - r.top};
}

void PlayWaveResource(const wchar_t* name) {
  HMODULE module = GetModuleHandleW(nullptr);
  // A missing resource or failed load means no sound; SND_NODEFAULT keeps the system's default
  // sound from playing instead, and SND_ASYNC returns at once.
  HRSRC res = FindResourceW(module, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!res) return;
  HGLOBAL data = LoadResource(module, res);
  if (const void* bytes = data ? LockResource(data) : nullptr)
    sndPlaySoundW(static_cast<const wchar_t*>(bytes), SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

LPCWSTR IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error: return IDI_ERROR;
    case MessageIcon::Warning: return IDI_WARNING;
    case MessageIcon::Question: return IDI_QUESTION;
    // Any kind other than the three listed gets the information icon.
    default: return IDI_INFORMATION;
  }
}

class TfrmZeltMsg : public Form {
 public:
  TfrmZeltMsg(tZeltMessage kind, std::wstring text, bool stayOnTop)
      : Form({}, 210, 80), kind_(kind), text_(std::move(text)) {
    className_ = L"TfrmZeltMsg";
    exStyle_ = stayOnTop ? WS_EX_TOPMOST : 0;
    minWidth_ = 218;
    minHeight_ = 114;
  }

 protected:
  void OnCreate() override {
    const MessageKindInfo& info = MessageKind(kind_);
    const MessageButtonTexts buttons = ButtonTextsFor(kind_);
    if (info.playsCloseWave) PlayWaveResource(L"ZeltIncorrec");
    else MessageBeep(info.beep);

    HWND icon = AddControl(WC_STATICW, idIcon, {}, SS_ICON, {8, 10, 32, 32});
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IconOf(info.icon))), 0);
    FontStyle title{L"Times New Roman", 16, 0, clr::Blue};
    // Points become pixels at 96 DPI, so 12 pt gives MulDiv(12, 96, 72) = 16 px, bold, in the
    // kind's colour; without titlePoints the title stays 16 px, regular and blue.
    if (info.titlePoints) title = {L"Times New Roman", MulDiv(info.titlePoints, 96, 72), fsBold, info.titleColor};
    // The text measured in pixels, then in 96-DPI units for the layout.
    const SIZE pixels = MeasureText(GetFont(title, Dpi()), text_);
    const SIZE size{Unscaled(pixels.cx), Unscaled(pixels.cy)};
    HWND label = AddLabel(idTitle, {}, {48, 10, size.cx + 4, size.cy}, akTopLeft, SS_LEFT);
    SetWindowTextW(label, text_.c_str());
    SetStyle(idTitle, title);

    // Window size from the title (pixels); the button panel sits at the bottom right.
    int height = GetSystemMetrics(SM_CYCAPTION) + Scale(size.cy + 10 + 40) + 4 * GetSystemMetrics(SM_CXBORDER);
    // The label's left edge 48, the text, 4 spare and an 8-unit right margin; for example, text
    // 200 units wide gives Scale(260) plus four borders.
    int width = 4 * GetSystemMetrics(SM_CYBORDER) + Scale(size.cx + 4 + 48 + 8);
    if (kind_ == zmConfirmation) width = std::max(width, Scale(300));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style_, FALSE, exStyle_);
    // The rect adjusted from an empty client gives the whole frame including the caption, which is
    // already counted above.
    height += frame.bottom - frame.top - GetSystemMetrics(SM_CYCAPTION);  // the caption is counted above
    width = std::max(width, Scale(minWidth_));
    height = std::max(height, Scale(minHeight_));
    // Room for the buttons that are shown.
    const int buttonsWidth = Scale(8 + (buttons.showOk ? 79 : 0) + (buttons.showNo ? 79 : 0) + 94 + 8);
    width = std::max(width, buttonsWidth + static_cast<int>(frame.right - frame.left));
    SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(Handle(), &client);
    // Buttons sit 33 units above the client bottom (25 high, 8 margin) and Close 8 units from the
    // right; x then moves left by 79 per button, so the left-to-right order is Ok, No, Close.
    const int y = Unscale(client.bottom) - 33;
    int x = Unscale(client.right) - 8 - 90;
    AddBitBtn(idClose, buttons.close, {x, y, 90, 25}, akTopLeft, Glyph::Abort, clr::Red, clr::Fuchsia);
    if (buttons.closeHint) SetHint(idClose, kCloseHint);
    if (buttons.showNo) {
      x -= 79;
      AddBitBtn(idNo, buttons.no, {x, y, 75, 25}, akTopLeft, Glyph::Abort, clr::Red, clr::Fuchsia);
    }
    if (buttons.showOk) {
      x -= 79;
      AddBitBtn(idOk, buttons.ok, {x, y, 75, 25}, akTopLeft, Glyph::Yes, clr::Green, clr::Teal);
    }
  }

  void OnFirstActivate() override {
    // Focus goes to the first button that exists: Ok, then No, then Close.
    HWND first = Item(idOk) ? Item(idOk) : Item(idNo) ? Item(idNo) : Item(idClose);
    SetFocus(first);
  }

  bool OnCommand(int id, int, HWND) override {
    switch (id) {
      // Both Yes and No set g_confirmed, and only No also sets g_choseNo; the ShowModal result
      // codes are not what the callers read.
      case idOk: g_confirmed = true; Close(IDYES); return true;
      case idNo: g_confirmed = true; g_choseNo = true; Close(IDNO); return true;
      case idClose: Close(IDCANCEL); return true;
      default: return false;
    }
  }

 private:
  tZeltMessage kind_;
  std::wstring text_;
};

}  // namespace

bool ZeltMessageAt(tZeltMessage kind, const std::string& text, const OwnerPlacement& placement, bool stayOnTop) {
  // Cleared before each window so an earlier answer cannot leak through; Esc or the close box
  // leave both flags false.
  g_confirmed = false;
  g_choseNo = false;
  TfrmZeltMsg form(kind, DisplayText(text), stayOnTop);
  form.SetOwnerPlacement(placement);
  form.ShowModal();
  return g_confirmed;
}

bool ZeltMessage(tZeltMessage kind, const std::string& text, HWND owner, bool stayOnTop) {
  return ZeltMessageAt(kind, text, owner ? PlacementOf(owner) : OwnerPlacement{}, stayOnTop);
}

bool ZeltMessageChoseNo() { return g_choseNo; }

bool ZeltListMessage(const std::vector<std::string>& lines, const std::string& heading, tZeltMessage kind,
                     bool stayOnTop, size_t maxLines, bool indent) {
  return ZeltMessageAt(kind, ListMessageText(lines, heading, maxLines, indent), {}, stayOnTop);
}

void ZeltPlainBox(const std::string& text, const std::string& caption) {
  // The caption always gets a leading blank.
  const std::wstring title = L" " + (caption.empty() ? std::wstring(kApplicationTitle) : Utf8ToWide(caption));
  // The plain box is the library's wrapper of the system message box itself.
  MessageBoxW(GetActiveWindow(), DisplayText(text).c_str(), title.c_str(), MB_ICONINFORMATION);
}

bool ConfirmClose(HWND owner) { return ZeltMessage(zmCloseMessage, Tr(kCloseConfirmationText), owner); }
bool ConfirmClose(const OwnerPlacement& p) { return ZeltMessageAt(zmCloseMessage, Tr(kCloseConfirmationText), p); }
void AbortIgnored(HWND owner) { ZeltMessage(zmAbortIgnored, Tr(kAbortIgnoredText), owner); }
void AbortIgnored(const OwnerPlacement& p) { ZeltMessageAt(zmAbortIgnored, Tr(kAbortIgnoredText), p); }
void UserAbort(HWND owner) { ZeltMessage(zmUserAbort, Tr(kUserAbortText), owner); }
bool AskStopProcess(HWND owner) { return ZeltMessage(zmStopProcess, Tr(kStopProcessText), owner); }
bool AskStopProcess(const OwnerPlacement& p) { return ZeltMessageAt(zmStopProcess, Tr(kStopProcessText), p); }
void StopScanningNotice(const std::string& buttonName, const OwnerPlacement& p) {
  ZeltMessageAt(zmStopScanning, StopScanningText(buttonName), p);
}

SaveChoice AskSaveChanges(HWND owner, const std::string& documentName) {
  const bool confirmed = ZeltMessage(zmConfirmation, SaveChangesText(documentName), owner);
  // Yes gives (true, false), No gives (true, true), and closing gives (false, false);
  // ZeltMessageChoseNo must be read right here, before any other message clears it.
  return SaveChoiceFrom(confirmed, ZeltMessageChoseNo());
}

}  // namespace zelt::winui
