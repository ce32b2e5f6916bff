// Form: the base of every tool window, message window and dialog of the program.
//
// It carries the conventions all windows share, so a tool window holds only its own controls,
// texts and handlers: centring in the owner placement, the gradient caption set on first
// activation, the language pass (texts set from (English, Russian) pairs by control id, run
// at creation and again on every language switch), Esc closes, F1 and a double click on the
// caption show About, the system-menu rewrite with "&About..." (2024), keeping the window
// inside the work area after a move, tooltips from framed hints " text |" (also shown in the
// status bar), anchors for resizing, hover-highlight controls.
//
// A tool window:
//
//   class TfrmDemo : public winui::Form {
//    public:
//     TfrmDemo() : Form({"Demo window", "Демонстрация"}, 420, 200) {}   // title, client size
//    protected:
//     enum { idText = 100, idName, idClose };                // ids from 100 (1, 2 are IDOK/IDCANCEL)
//     void OnCreate() override {
//       AddLabel(idText, {"Name", "Имя"}, {8, 8, 100, 16});
//       AddEdit(idName, {8, 28, 404, 22}, akTopWide);        // stretches with the window
//       AddCloseButton(idClose);                              // "Close" at the bottom right
//     }
//     bool OnCommand(int id, int /*code*/, HWND) override {
//       if (id != idClose) return false;
//       Close(IDCANCEL);
//       return true;
//     }
//   };
//
//   // In the menu handler: copies the main window's placement, moves the main window off
//   // screen while the tool is open (restored in every case), shows it modally, frees it.
//   winui::ShowTool<TfrmDemo>(/*moveMainOffScreen=*/true);
//
// Every length a window gives (client size, Add* boxes, column widths, minimum sizes, font
// heights) is in 96-DPI units: the form scales it to the screen's density, and follows
// WM_DPICHANGED where the system sends it. Lengths read back from the system (GetClientRect,
// GetWindowRect) are pixels; Scale() turns design lengths into pixels for hand-made layout.
//
// Report errors with ZeltMessage (winui/ZeltMsg.h). Texts given to Add*/SetText/SetHint are
// re-applied by the language pass; change them later with SetText/SetHint, not SetWindowText.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Geometry.h"
#include "ui/Language.h"
#include "winui/App.h"
#include "winui/Cursors.h"
#include "winui/Style.h"
#include "winui/Window.h"

namespace zelt::winui {

// Glyph drawn on a TZeltBitBtn (the standard Yes and Abort glyphs).
enum class Glyph : uint8_t { None, Yes, Abort };

class Form : public Window {
 public:
  // `title` is the gradient caption (an empty English text means the application title).
  Form(TextPair title, int clientWidth, int clientHeight);
  ~Form() override;

  // Creates the window (hidden, below the screen), runs OnCreate and the language pass,
  // centres it, shows it modally and destroys it. Returns the modal result (IDCANCEL when
  // closed by Esc or the close box).
  int ShowModal();
  // Creates the window and shows it without disabling others (main and long-lived windows).
  bool ShowModeless(int showCommand = SW_SHOW);
  // Ends a modal loop with `result` (or hides/destroys a modeless form).
  void Close(int result = IDCANCEL);
  int ModalResult() const { return modalResult_; }

  void SetOwnerPlacement(const OwnerPlacement& p) { owner_ = p; }
  const OwnerPlacement& OwnerPlacementOf() const { return owner_; }

  // Runs the language pass again (called on every language switch).
  void ApplyLanguage();

  // Key preview for every window of the program: routes keys of a form's controls to the
  // form (Esc, F1, shortcuts) and does dialog navigation. True when the message was used.
  static bool PreTranslate(MSG& msg);

 protected:
  // --- things a window overrides ---
  virtual void OnCreate() {}                 // add controls here
  // Created and placed, not yet shown: a window that enters with a movement goes to its start.
  virtual void OnPlaced() {}
  virtual void OnFirstActivate() {}          // after the caption was set, once
  virtual void OnLanguage() {}               // texts not kept in pairs (menus, list contents)
  virtual bool OnCommand(int id, int code, HWND control);
  virtual bool OnNotify(NMHDR* header, LRESULT& result);
  virtual bool OnKey(WPARAM key);            // key preview; default: Esc closes, F1 About
  virtual bool CanClose() { return true; }   // close query
  virtual void OnClosed() {}                 // the window is about to be destroyed
  // A device arrived or was removed (WM_DEVICECHANGE 8000h / 8004h): drives may have changed.
  virtual void OnDeviceChange() {}
  // Answers a query of the automation channel (winui/Automation.h); false: not handled.
  virtual bool OnAutomation(WPARAM /*query*/, std::wstring& /*answer*/) { return false; }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // --- window options, set in the constructor ---
  const wchar_t* className_ = L"TZeltForm";  // a window's own class (e.g. L"TfrmCRC") helps tests
  DWORD style_ = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  DWORD exStyle_ = WS_EX_DLGMODALFRAME;
  bool resizable_ = false;       // thick frame; the system menu keeps Size
  bool keepFullSystemMenu_ = false;
  bool escCloses_ = true;
  bool ownerless_ = false;       // the main window: owned by nobody
  bool gradientCaption_ = true;
  // Notices: dragged with the left button from anywhere; the move cursor while dragging, then
  // `restCursor_` (which, when set, is also the cursor over the window at rest).
  bool dragAnywhere_ = false;
  tZeltCursorType restCursor_ = zcNone;
  CaptionStyle caption_;
  int minWidth_ = 0, minHeight_ = 0;  // minimum window size in 96-DPI units (0 = none)
  // The window's size as created becomes its minimum (for resizable windows, from OnCreate).
  void KeepCreatedSizeAsMinimum();
  COLORREF background_ = GetSysColor(COLOR_BTNFACE);

  // --- controls ---
  HWND AddControl(const wchar_t* cls, int id, const TextPair& text, DWORD style, Box box,
                  uint8_t anchors = akTopLeft, DWORD exStyle = 0);
  // Takes a child made elsewhere (a registered control that owns an object of its own) into
  // the layout, at `box` with `anchors`.
  HWND AdoptControl(HWND hwnd, Box box, uint8_t anchors = akTopLeft);
  HWND AddButton(int id, const TextPair& text, Box box, uint8_t anchors = akTopLeft);
  // TZeltBitBtn: owner-drawn button with glyph, text colour and hover colour.
  HWND AddBitBtn(int id, const TextPair& text, Box box, uint8_t anchors, Glyph glyph,
                 COLORREF color, COLORREF hoverColor);
  // The "Close" button (Abort glyph, hint " click here to close |") at the bottom right.
  HWND AddCloseButton(int id, int width = 90);
  // The same button at the top right, in a row of buttons `top` units down.
  HWND AddTopCloseButton(int id, int top, int height, int width = 90);
  // TZeltLabel (SS_NOTIFY so that hover and hints work).
  HWND AddLabel(int id, const TextPair& text, Box box, uint8_t anchors = akTopLeft,
                DWORD extraStyle = 0);
  HWND AddEdit(int id, Box box, uint8_t anchors = akTopLeft, DWORD extraStyle = ES_AUTOHSCROLL);
  HWND AddCheckBox(int id, const TextPair& text, Box box, uint8_t anchors = akTopLeft);
  HWND AddRadioButton(int id, const TextPair& text, Box box, uint8_t anchors = akTopLeft,
                      bool firstOfGroup = false);
  HWND AddGroupBox(int id, const TextPair& text, Box box, uint8_t anchors = akTopLeft);
  HWND AddListView(int id, Box box, uint8_t anchors = akAll, DWORD extraStyle = LVS_REPORT);
  // Column caption re-applied by the language pass.
  void AddColumn(int listId, const TextPair& caption, int width, int format = LVCFMT_LEFT);
  // Gives column `index` of a list another caption, kept by later language passes.
  void SetColumnCaption(int listId, int index, const TextPair& caption);
  HWND AddListBox(int id, Box box, uint8_t anchors = akAll, DWORD extraStyle = 0);
  HWND AddComboBox(int id, Box box, uint8_t anchors = akTopLeft, DWORD extraStyle = CBS_DROPDOWNLIST);
  // Rich edit 2.0 (RICHEDIT20W), read-only unless `readOnly` is false.
  HWND AddRichEdit(int id, Box box, uint8_t anchors = akAll, bool readOnly = true,
                   DWORD extraStyle = 0);

  HWND Item(int id) const { return GetDlgItem(Handle(), id); }
  // A length of the 96-DPI design in this window's pixels, and back.
  int Scale(int length) const { return ScaleTo(length, dpi_); }
  Box Scale(const Box& box) const { return ScaleTo(box, dpi_); }
  int Unscale(int pixels) const { return MulDiv(pixels, kDesignDpi, dpi_); }
  int Dpi() const { return dpi_; }
  // Sets a control's text pair (applied now and by every language pass).
  void SetText(int id, const TextPair& text);
  // Text of any control as UTF-16 / UTF-8.
  std::wstring ItemText(int id) const;
  // Framed hint (" text |"): tooltip and status bar.
  void SetHint(int id, const TextPair& hint);
  // Font style (face, size, flags, colour) of a control.
  void SetStyle(int id, const FontStyle& style);
  // The control's font shrinks (in whole pixels) until every line of its text fits its width,
  // in each language: for fixed-width notices whose Russian text is longer.
  void ShrinkToFit(int id);
  // Hover highlight: the colour and style while the mouse is over the control.
  void SetHover(int id, COLORREF hoverColor, uint8_t hoverFlags);
  void SetTitle(const TextPair& title);
  // Resizes the window so that its client area is width × height (96-DPI units).
  void SetClientSize(int width, int height);
  // Re-lays out anchored controls (call after moving a control by hand).
  void RecordLayout(int id);

 private:
  bool movingByDrag_ = false;  // a notice follows the mouse
  struct Control {
    HWND hwnd = nullptr;
    TextPair text{nullptr, nullptr};
    bool hasText = false;
    TextPair hint{nullptr, nullptr};
    bool hasHint = false;
    FontStyle style;
    bool hasStyle = false;
    COLORREF hoverColor = 0;
    uint8_t hoverFlags = 0;
    bool hover = false, hovered = false;
    Glyph glyph = Glyph::None;
    bool bitBtn = false;
    bool shrinkToFit = false;
    bool groupBox = false;
    Box box;
    uint8_t anchors = akTopLeft;
  };
  struct Column {
    int listId;
    TextPair caption;
  };

  Control* Find(HWND hwnd);
  Control* FindId(int id);
  HWND AdoptPlaced(HWND hwnd, Box box, uint8_t anchors);
  void CreateWindowNow();
  void Place();
  void Layout();
  void ApplyControlText(Control& c);
  void ApplyControlFont(Control& c);
  FontStyle FittedStyle(const Control& c, FontStyle style) const;
  LRESULT ControlColor(HDC dc, HWND control);
  HBRUSH BackgroundBrush();
  void DrawBitBtn(const DRAWITEMSTRUCT& item);
  void TooltipText(NMTTDISPINFOW& info);
  void KeepInside();
  void ChangeDpi(int dpi, const RECT& suggested);
  static LRESULT CALLBACK HoverProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

  TextPair title_;
  int clientWidth_, clientHeight_;    // 96-DPI units
  int layoutWidth_ = 0, layoutHeight_ = 0;  // pixels: the client size the boxes were laid out for
  int dpi_ = SystemDpi();
  OwnerPlacement owner_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Column> columns_;
  HWND tooltip_ = nullptr;
  std::wstring tooltipText_;
  HBRUSH backgroundBrush_ = nullptr;
  bool activatedOnce_ = false;
  bool modal_ = false;
  bool closed_ = false;
  int modalResult_ = IDCANCEL;
  int languageListener_ = 0;
};

// A tool window launched from the main window's menu: copies the main window's placement,
// optionally moves the main window off screen (restored in every case), creates the form,
// shows it modally and frees it. Returns the modal result.
template <class T, class... Args>
int ShowTool(bool moveMainOffScreen, Args&&... args) {
  T form(std::forward<Args>(args)...);
  form.SetOwnerPlacement(PlacementOf(MainWindowHandle()));
  MainWindowOffScreen offScreen(moveMainOffScreen);
  return form.ShowModal();
}

}  // namespace zelt::winui
