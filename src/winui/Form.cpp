/*
 * Runs top-level windows whose child controls are created in design units, scaled to the window's
 * DPI and kept in `controls_` with their design box, anchors, text pair, font style and hint. Each
 * later change goes back through that list: `Layout` moves anchored controls on resize,
 * `ApplyLanguage` re-texts them when the language changes, `ApplyControlFont` refits and re-fonts
 * them on hover, shrink-to-fit or DPI change, and `HoverProc` (a subclass on every control) reacts
 * to the mouse. A form is shown either modeless or through `ShowModal`, which runs its own message
 * loop with the owner disabled until `Close` or `WM_DESTROY` sets `closed_`. The static
 * `PreTranslate` finds the form under each message's root window for key preview and dialog
 * navigation. `OnMessage` creates and sets up the form on `WM_CREATE` and handles painting, hints,
 * cursors, dragging and the virtual hooks.
 */
#include "winui/Form.h"

#include <richedit.h>
#include <windowsx.h>

#include <algorithm>

#include "base/Utf.h"
#include "ui/Messages.h"
#include "winui/Automation.h"
#include "winui/Boundary.h"
#include "winui/Cursors.h"

namespace zelt::winui {

namespace {

// Marks the top-level windows that are forms (for the key preview).
const wchar_t kFormProperty[] = L"ZeltForm";

// Only the `en` member decides emptiness: a pair with a null or zero-length `en` counts as empty
// whatever its other text holds.
bool IsEmpty(const TextPair& p) { return !p.en || !*p.en; }

void EnsureRichEdit() {
  // The function-local static loads the library once, on the first call, and keeps it loaded so
  // that the rich edit window class it registers stays available to `AddRichEdit`.
  static const HMODULE module = LoadLibraryW(L"riched20.dll");
  (void)module;
}

}  // namespace

// Only stores the design size; no window exists until `CreateWindowNow` runs from one of the Show
// methods.
Form::Form(TextPair title, int clientWidth, int clientHeight)
    : title_(title), clientWidth_(clientWidth), clientHeight_(clientHeight) {}

Form::~Form() {
  // `WM_DESTROY` removes the listener and zeroes `languageListener_`, so this only acts when the
  // object ends while that field is still set.
  if (languageListener_) RemoveLanguageListener(languageListener_);
  // The brush is made lazily by `BackgroundBrush` and deleted only here.
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
}

void Form::CreateWindowNow() {
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  RegisterClass(className_, icon);
  DWORD style = style_;
  if (resizable_) style |= WS_THICKFRAME;
  // The design client size is scaled, then grown by the frame and caption of this style, so that
  // the client area and not the outer window gets the designed size.
  RECT r{0, 0, Scale(clientWidth_), Scale(clientHeight_)};
  AdjustWindowRectEx(&r, style, FALSE, exStyle_);
  // Created just below the screen so that it is not seen before it is placed.
  HWND owner = GetActiveWindow();
  // An owner that is disabled (for instance one sitting behind another modal form) is passed over
  // for the main window; `ownerless_` drops the owner altogether.
  if (!owner || !IsWindowEnabled(owner)) owner = MainWindowHandle();
  if (ownerless_) owner = nullptr;
  // An empty title falls back to the application title. `WM_CREATE`, sent during this call, runs
  // `Place`, which moves the window off the screen edge to its real position.
  Create(className_, IsEmpty(title_) ? std::wstring(kApplicationTitle) : W(title_), style, exStyle_, 0,
         GetSystemMetrics(SM_CYSCREEN) + 1, r.right - r.left, r.bottom - r.top, owner);
}

// Reuses an existing window, so a second call only shows it again; false only when creation
// failed. `modal_` is cleared so that `Close` destroys the window directly.
bool Form::ShowModeless(int showCommand) {
  if (!Handle()) CreateWindowNow();
  if (!Handle()) return false;
  modal_ = false;
  ShowWindow(Handle(), showCommand);
  UpdateWindow(Handle());
  return true;
}

// `modalResult_` starts as `IDCANCEL`, so a form closed from its frame or by Esc returns cancel
// unless `Close` was given another result.
int Form::ShowModal() {
  closed_ = false;
  modalResult_ = IDCANCEL;
  activatedOnce_ = false;
  CreateWindowNow();
  if (!Handle()) return IDCANCEL;
  modal_ = true;
  HWND owner = GetWindow(Handle(), GW_OWNER);
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  // The owner is disabled only if it was enabled and re-enabled only in that case, so a nested
  // modal form never re-enables an owner that an outer one disabled.
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  ShowWindow(Handle(), SW_SHOW);
  UpdateWindow(Handle());
  MSG msg;
  bool quit = false;
  // The loop ends when `Close` or `WM_DESTROY` sets `closed_`, when the handle is gone, or on
  // `WM_QUIT`.
  while (!closed_ && Handle()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // `GetMessageW` returns 0 for `WM_QUIT` and -1 on error. Both end the loop, and the quit is
    // posted again afterwards so the outer message loop also stops.
    if (got <= 0) {
      quit = true;
      break;
    }
    if (PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The owner is enabled and activated before the window is destroyed, so activation returns to it
  // rather than to some other application's window.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  if (Handle()) {
    Guarded<int>("form closed", 0, [&] { OnClosed(); return 0; });
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    DestroyWindow(Handle());
  }
  // When `GetMessageW` returned 0, `msg` holds the `WM_QUIT` whose `wParam` is the exit code being
  // passed on.
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
  modal_ = false;
  return modalResult_;
}

// A modal form is only flagged here: the loop in `ShowModal` then calls `OnClosed` and destroys
// the window. A modeless form does both at once.
void Form::Close(int result) {
  modalResult_ = result;
  if (modal_) {
    closed_ = true;
    // Without a queued message `GetMessageW` would keep blocking and the loop would not see
    // `closed_` until the next input.
    PostMessageW(Handle(), WM_NULL, 0, 0);  // wakes the modal loop
  } else if (Handle()) {
    OnClosed();
    DestroyWindow(Handle());
  }
}

// Called for every message of the application's loop. Only root windows carrying `kFormProperty`,
// set in `WM_CREATE`, are treated as forms, and their `Form` pointer is read from `GWLP_USERDATA`.
bool Form::PreTranslate(MSG& msg) {
  if (!msg.hwnd) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  if (!root || !GetPropW(root, kFormProperty)) return false;
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(root, GWLP_USERDATA));
  if (!form) return false;
  // The form sees both plain and Alt key presses before the focused control; a true result
  // swallows the key.
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    const bool used = Guarded<bool>("key preview", false, [&] { return form->OnKey(msg.wParam); });
    if (used) return true;
  }
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
    // Rich edit and multi-line edits take Enter themselves; nothing else is turned into
    // IDOK/IDCANCEL commands behind the form's back.
    return false;
  }
  // `IsDialogMessageW` gives Tab, arrow and mnemonic navigation between the form's controls; a
  // nonzero result means it consumed the message.
  return IsDialogMessageW(root, &msg) != 0;
}

bool PreTranslateMessage(MSG& msg) { return Form::PreTranslate(msg); }

// Esc posts `WM_CLOSE` rather than closing directly, so `CanClose` still gets asked.
bool Form::OnKey(WPARAM key) {
  if (key == VK_ESCAPE && escCloses_) {
    PostMessageW(Handle(), WM_CLOSE, 0, 0);
    return true;
  }
  if (key == VK_F1) {
    ShowAbout(Handle());
    return true;
  }
  return false;
}

// The base hooks handle nothing, so the message goes on to default handling.
bool Form::OnCommand(int, int, HWND) { return false; }
bool Form::OnNotify(NMHDR*, LRESULT&) { return false; }

// Uses the outer window size, so the whole frame is centred on `owner_` within the work area.
void Form::Place() {
  RECT r{};
  GetWindowRect(Handle(), &r);
  const Point p = CenterInOwner(owner_, r.right - r.left, r.bottom - r.top, WorkArea());
  SetWindowPos(Handle(), nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moved to a screen of another density: every box, font and the layout size follow it.
void Form::ChangeDpi(int dpi, const RECT& suggested) {
  // A zero, negative or unchanged DPI is ignored, so repeated notifications do no work.
  if (dpi <= 0 || dpi == dpi_) return;
  const int old = dpi_;
  dpi_ = dpi;
  // `MulDiv` rounds to nearest, e.g. 100 at 96 → 144 DPI gives 150.
  const auto rescale = [&](int v) { return MulDiv(v, dpi, old); };
  layoutWidth_ = rescale(layoutWidth_);
  layoutHeight_ = rescale(layoutHeight_);
  for (auto& c : controls_) {
    // The right and bottom edges are rescaled instead of the size, so neighbouring controls stay
    // flush. For example, left 11 and width 11 at 96 → 144 give left 17 and right 33, so width 16,
    // whereas rescaling the width alone (17) would end at 34.
    const int right = rescale(c->box.left + c->box.width), bottom = rescale(c->box.top + c->box.height);
    c->box = {rescale(c->box.left), rescale(c->box.top), 0, 0};
    c->box.width = right - c->box.left;
    c->box.height = bottom - c->box.top;
    ApplyControlFont(*c);
    MoveWindow(c->hwnd, c->box.left, c->box.top, c->box.width, c->box.height, FALSE);
  }
  // `suggested` is the window rectangle Windows proposes for the new DPI.
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Runs after the move, so anchored controls are placed against the new client size and the
  // rescaled layout size.
  Layout();
  InvalidateRect(Handle(), nullptr, TRUE);
}

void Form::KeepInside() {
  RECT r{};
  GetWindowRect(Handle(), &r);
  const Point p = KeepInsideWorkArea(ToBox(r), WorkArea());
  if (p.x != r.left || p.y != r.top)
    SetWindowPos(Handle(), nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::ApplyLanguage() {
  if (!Handle()) return;
  if (!IsEmpty(title_)) SetWindowTextW(Handle(), W(title_).c_str());
  for (auto& c : controls_) ApplyControlText(*c);
  // Column captions: the i-th registered column of a list is its i-th column.
  std::map<int, int> index;
  // `index[col.listId]` starts at 0 for each list and counts up in registration order, giving each
  // caption its column position.
  for (const auto& col : columns_) {
    std::wstring text = W(col.caption);
    LVCOLUMNW lc{};
    lc.mask = LVCF_TEXT;
    lc.pszText = text.data();
    ListView_SetColumn(Item(col.listId), index[col.listId]++, &lc);
  }
  OnLanguage();
  // A gradient caption draws the title itself, so the frame must be repainted for the new title to
  // show.
  if (gradientCaption_) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// Owner-drawn bit buttons draw their own text and must be repainted. Shrink-to-fit controls are
// refitted because the new text may be wider or narrower.
void Form::ApplyControlText(Control& c) {
  if (c.hasText) SetWindowTextW(c.hwnd, W(c.text).c_str());
  if (c.bitBtn) InvalidateRect(c.hwnd, nullptr, TRUE);
  if (c.shrinkToFit) ApplyControlFont(c);
}

// Tries one point size smaller at a time until the widest line fits. For example, starting at 13,
// if 11 is the first size that fits, 11 is returned. If nothing fits, the loop stops at 6 and
// returns 6 without measuring it.
FontStyle Form::FittedStyle(const Control& c, FontStyle style) const {
  if (!c.shrinkToFit || !c.hasText) return style;
  const std::wstring text = W(c.text);
  // Four scaled pixels are left for the control's own margins.
  const int room = c.box.width - Scale(4);
  HDC dc = GetDC(c.hwnd);
  for (; style.height > 6; --style.height) {
    HGDIOBJ old = SelectObject(dc, GetFont(style, dpi_));
    int widest = 0;
    // Lines split at CR or LF. `<=` makes empty text, or a trailing line break, still measure one
    // empty line. The loop ends once `start` passes the end.
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find_first_of(L"\r\n", start);
      if (end == std::wstring::npos) end = text.size();
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start), &size);
      widest = std::max<int>(widest, size.cx);
      start = end + 1;
    }
    SelectObject(dc, old);
    if (widest <= room) break;
  }
  ReleaseDC(c.hwnd, dc);
  return style;
}

void Form::ApplyControlFont(Control& c) {
  const FontStyle s = FittedStyle(c, c.hasStyle ? c.style : DefaultFont());
  // While hovered, the flags (bold, underline and so on) come from `hoverFlags`; the fitted size
  // is kept either way.
  const uint8_t flags = c.hovered ? c.hoverFlags : s.flags;
  SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont(WithFlags(s, flags), dpi_)), TRUE);
  InvalidateRect(c.hwnd, nullptr, TRUE);
}

// Stored in design units so that `WM_GETMINMAXINFO` can rescale the minimum at whatever DPI the
// form later has.
void Form::KeepCreatedSizeAsMinimum() {
  RECT frame{};
  GetWindowRect(Handle(), &frame);
  minWidth_ = Unscale(frame.right - frame.left);
  minHeight_ = Unscale(frame.bottom - frame.top);
}

// Linear search; null for windows that were never added or adopted.
Form::Control* Form::Find(HWND hwnd) {
  for (auto& c : controls_)
    if (c->hwnd == hwnd) return c.get();
  return nullptr;
}

Form::Control* Form::FindId(int id) { return Find(Item(id)); }

// The child's id is passed as its menu handle, which is how `Item(id)` and `WM_COMMAND` find it.
// On failure nothing is registered and null is returned.
HWND Form::AddControl(const wchar_t* cls, int id, const TextPair& text, DWORD style, Box design,
                      uint8_t anchors, DWORD exStyle) {
  const bool hasText = !IsEmpty(text);
  const Box box = Scale(design);
  HWND hwnd = CreateWindowExW(exStyle, cls, hasText ? W(text).c_str() : L"", WS_CHILD | WS_VISIBLE | style,
                              box.left, box.top, box.width, box.height, Handle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                              nullptr);
  if (!hwnd) return nullptr;
  AdoptPlaced(hwnd, box, anchors);
  // `AdoptPlaced` has just appended this control, so it is the last element.
  Control& c = *controls_.back();
  c.text = text;
  c.hasText = hasText;
  ApplyControlFont(c);
  return hwnd;
}

// For windows created elsewhere: they are moved to the scaled design box and then tracked like the
// form's own controls.
HWND Form::AdoptControl(HWND hwnd, Box design, uint8_t anchors) {
  if (!hwnd) return nullptr;
  const Box box = Scale(design);
  MoveWindow(hwnd, box.left, box.top, box.width, box.height, FALSE);
  return AdoptPlaced(hwnd, box, anchors);
}

// The subclass uses id 1 and carries the form pointer as its reference data; `HoverProc` removes
// it on `WM_NCDESTROY`.
HWND Form::AdoptPlaced(HWND hwnd, Box box, uint8_t anchors) {
  auto c = std::make_unique<Control>();
  c->hwnd = hwnd;
  c->box = box;
  c->anchors = anchors;
  SetWindowSubclass(hwnd, &Form::HoverProc, 1, reinterpret_cast<DWORD_PTR>(this));
  controls_.push_back(std::move(c));
  return hwnd;
}

HWND Form::AddButton(int id, const TextPair& text, Box box, uint8_t anchors) {
  return AddControl(WC_BUTTONW, id, text, WS_TABSTOP | BS_PUSHBUTTON, box, anchors);
}

HWND Form::AddBitBtn(int id, const TextPair& text, Box box, uint8_t anchors, Glyph glyph, COLORREF color,
                     COLORREF hoverColor) {
  // Creation failure leaves `Find` with nothing to return, and the styling below is skipped.
  HWND hwnd = AddControl(WC_BUTTONW, id, text, WS_TABSTOP | BS_OWNERDRAW, box, anchors);
  if (Control* c = Find(hwnd)) {
    c->bitBtn = true;
    c->glyph = glyph;
    c->style = DefaultFont();
    c->style.color = color;
    c->hasStyle = true;
    c->hover = true;
    c->hoverColor = hoverColor;
    // Hover keeps the same font flags, so hovering only switches the text to `hoverColor`.
    c->hoverFlags = c->style.flags;
    ApplyControlFont(*c);
  }
  return hwnd;
}

HWND Form::AddCloseButton(int id, int width) {
  // Placed 8 units from the right edge and 33 from the bottom, 25 high, and anchored bottom-right,
  // so it follows the corner when the form is resized.
  HWND hwnd = AddBitBtn(id, kCloseText, {clientWidth_ - width - 8, clientHeight_ - 33, width, 25},
                        akBottomRight, Glyph::Abort, clr::Red, clr::Fuchsia);
  SetHint(id, kCloseHint);
  return hwnd;
}

HWND Form::AddTopCloseButton(int id, int top, int height, int width) {
  HWND hwnd = AddBitBtn(id, kCloseText, {clientWidth_ - width - 8, top, width, height}, akTopRight, Glyph::Abort,
                        clr::Red, clr::Fuchsia);
  SetHint(id, kCloseHint);
  return hwnd;
}

HWND Form::AddLabel(int id, const TextPair& text, Box box, uint8_t anchors, DWORD extraStyle) {
  return AddControl(WC_STATICW, id, text, SS_NOTIFY | SS_NOPREFIX | extraStyle, box, anchors);
}

HWND Form::AddEdit(int id, Box box, uint8_t anchors, DWORD extraStyle) {
  return AddControl(WC_EDITW, id, {nullptr, nullptr}, WS_TABSTOP | extraStyle, box, anchors, WS_EX_CLIENTEDGE);
}

HWND Form::AddCheckBox(int id, const TextPair& text, Box box, uint8_t anchors) {
  return AddControl(WC_BUTTONW, id, text, WS_TABSTOP | BS_AUTOCHECKBOX, box, anchors);
}

HWND Form::AddRadioButton(int id, const TextPair& text, Box box, uint8_t anchors, bool firstOfGroup) {
  // Only the first radio button of a group gets `WS_GROUP` and a tab stop; arrow keys move between
  // the rest.
  return AddControl(WC_BUTTONW, id, text, BS_AUTORADIOBUTTON | (firstOfGroup ? WS_GROUP | WS_TABSTOP : 0), box,
                    anchors);
}

// A group box does not paint its inside, and the form (WS_CLIPCHILDREN) does not paint under
// it: the box erases its inside in the form's colour itself. It lies below the controls it
// frames and never paints over them (WS_CLIPSIBLINGS).
HWND Form::AddGroupBox(int id, const TextPair& text, Box box, uint8_t anchors) {
  HWND hwnd = AddControl(WC_BUTTONW, id, text, BS_GROUPBOX | WS_CLIPSIBLINGS, box, anchors);
  if (Control* c = Find(hwnd)) c->groupBox = true;
  // Sending the box to the bottom of the z-order keeps its erase, clipped by `WS_CLIPSIBLINGS`,
  // from covering the controls it frames.
  if (hwnd) SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return hwnd;
}

// The brush keeps the colour `background_` had at this first call.
HBRUSH Form::BackgroundBrush() {
  if (!backgroundBrush_) backgroundBrush_ = CreateSolidBrush(background_);
  return backgroundBrush_;
}

HWND Form::AddListView(int id, Box box, uint8_t anchors, DWORD extraStyle) {
  HWND list = AddControl(WC_LISTVIEWW, id, {nullptr, nullptr}, WS_TABSTOP | extraStyle, box, anchors,
                         WS_EX_CLIENTEDGE);
  // Only applied when creation succeeded; these extended styles add full-row selection and grid
  // lines.
  if (list) ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  return list;
}

// `index` counts only the columns registered for `listId`. When no such column exists, nothing
// changes.
void Form::SetColumnCaption(int listId, int index, const TextPair& caption) {
  int seen = 0;
  for (auto& col : columns_) {
    if (col.listId != listId || seen++ != index) continue;
    col.caption = caption;
    std::wstring text = W(caption);
    LVCOLUMNW lc{};
    lc.mask = LVCF_TEXT;
    lc.pszText = text.data();
    ListView_SetColumn(Item(listId), index, &lc);
    return;
  }
}

// The column is appended after the header's current count, and its caption is recorded so that
// `ApplyLanguage` can translate it later.
void Form::AddColumn(int listId, const TextPair& caption, int width, int format) {
  HWND list = Item(listId);
  std::wstring text = W(caption);
  LVCOLUMNW lc{};
  lc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  lc.fmt = format;
  lc.cx = Scale(width);
  lc.pszText = text.data();
  const int count = Header_GetItemCount(ListView_GetHeader(list));
  ListView_InsertColumn(list, count, &lc);
  columns_.push_back({listId, caption});
}

HWND Form::AddListBox(int id, Box box, uint8_t anchors, DWORD extraStyle) {
  return AddControl(WC_LISTBOXW, id, {nullptr, nullptr}, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | extraStyle, box,
                    anchors, WS_EX_CLIENTEDGE);
}

HWND Form::AddComboBox(int id, Box box, uint8_t anchors, DWORD extraStyle) {
  return AddControl(WC_COMBOBOXW, id, {nullptr, nullptr}, WS_TABSTOP | WS_VSCROLL | extraStyle, box, anchors);
}

HWND Form::AddRichEdit(int id, Box box, uint8_t anchors, bool readOnly, DWORD extraStyle) {
  EnsureRichEdit();
  // A read-only editor takes no `ES_WANTRETURN`; an editable one keeps Enter as a new line instead
  // of a default-button press.
  return AddControl(RICHEDIT_CLASSW, id, {nullptr, nullptr},
                    WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                        ES_NOHIDESEL | (readOnly ? ES_READONLY : ES_WANTRETURN) | extraStyle,
                    box, anchors, WS_EX_CLIENTEDGE);
}

// Marks the control as having text even if the new pair is empty, so later language changes
// re-apply it.
void Form::SetText(int id, const TextPair& text) {
  if (Control* c = FindId(id)) {
    c->text = text;
    c->hasText = true;
    ApplyControlText(*c);
  }
}

std::wstring Form::ItemText(int id) const {
  HWND hwnd = Item(id);
  const int length = GetWindowTextLengthW(hwnd);
  // One extra character is left for the terminator that `GetWindowTextW` writes, then trimmed off.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

// Each control gets one tool. Later calls only replace `hint`, which the callback text reads each
// time the tip shows.
void Form::SetHint(int id, const TextPair& hint) {
  Control* c = FindId(id);
  if (!c) return;
  c->hint = hint;
  if (c->hasHint) return;  // the tool is there: it asks for the text when it shows
  c->hasHint = true;
  if (!tooltip_) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               0, 0, 0, 0, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    // Hint windows: Times New Roman, navy on yellow.
    SendMessageW(tooltip_, WM_SETFONT,
                 reinterpret_cast<WPARAM>(GetFont({L"Times New Roman", 13, 0, clr::Navy}, dpi_)), FALSE);
    SendMessageW(tooltip_, TTM_SETTIPBKCOLOR, clr::Yellow, 0);
    SendMessageW(tooltip_, TTM_SETTIPTEXTCOLOR, clr::Navy, 0);
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scale(600));
  }
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // `TTF_IDISHWND` makes `uId` the control's handle, and `TTF_SUBCLASS` lets the tooltip watch
  // that control's mouse messages itself.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = Handle();
  ti.uId = reinterpret_cast<UINT_PTR>(c->hwnd);
  ti.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

// The text is held in `tooltipText_` because the tooltip reads `lpszText` after this call returns;
// the same string is later passed to `ShowApplicationHint` on `TTN_SHOW`.
void Form::TooltipText(NMTTDISPINFOW& info) {
  Control* c = Find(reinterpret_cast<HWND>(info.hdr.idFrom));
  tooltipText_ = c && c->hasHint ? Utf8ToWide(ShortHint(Tr(c->hint))) : std::wstring();
  info.lpszText = tooltipText_.data();
}

// Unless a hover is set, the hover flags follow the new style, so that hovering makes no change to
// the font.
void Form::SetStyle(int id, const FontStyle& style) {
  if (Control* c = FindId(id)) {
    c->style = style;
    c->hasStyle = true;
    if (!c->hover) c->hoverFlags = style.flags;
    ApplyControlFont(*c);
  }
}

void Form::ShrinkToFit(int id) {
  if (Control* c = FindId(id)) {
    c->shrinkToFit = true;
    ApplyControlFont(*c);
  }
}

// A style is filled in so that `ControlColor` has a colour to switch from. The new font shows at
// the next mouse enter or leave.
void Form::SetHover(int id, COLORREF hoverColor, uint8_t hoverFlags) {
  if (Control* c = FindId(id)) {
    if (!c->hasStyle) {
      c->style = DefaultFont();
      c->hasStyle = true;
    }
    c->hover = true;
    c->hoverColor = hoverColor;
    c->hoverFlags = hoverFlags;
  }
}

void Form::SetTitle(const TextPair& title) {
  title_ = title;
  if (Handle()) SetWindowTextW(Handle(), IsEmpty(title_) ? kApplicationTitle : W(title_).c_str());
}

// Keeps the window's position and converts the client size using its current style and extended
// style.
void Form::SetClientSize(int width, int height) {
  RECT r{0, 0, Scale(width), Scale(height)};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
  SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::RecordLayout(int id) {
  if (Control* c = FindId(id)) {
    RECT r{};
    GetWindowRect(c->hwnd, &r);
    // Mapping two points converts the control's screen rectangle into form client coordinates.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    RECT client{};
    GetClientRect(Handle(), &client);
    // Stored as if the client area still had its designed size.
    const Box now = ToBox(r);
    // `AnchorBox` is run from the current client size back to the layout size, so that `Layout`
    // later maps it forward again.
    c->box = AnchorBox(now, client.right, client.bottom, layoutWidth_, layoutHeight_, c->anchors);
  }
}

// A zero client area (for example while minimized or not yet sized) is skipped, and top-left
// anchored controls never move. If `DeferWindowPos` fails, the remaining moves are dropped.
void Form::Layout() {
  RECT client{};
  GetClientRect(Handle(), &client);
  if (client.right == 0 && client.bottom == 0) return;
  HDWP dwp = BeginDeferWindowPos(static_cast<int>(controls_.size()));
  for (auto& c : controls_) {
    if (c->anchors == akTopLeft) continue;
    const Box b = AnchorBox(c->box, layoutWidth_, layoutHeight_, client.right, client.bottom, c->anchors);
    if (dwp) dwp = DeferWindowPos(dwp, c->hwnd, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (dwp) EndDeferWindowPos(dwp);
}

LRESULT CALLBACK Form::HoverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* form = reinterpret_cast<Form*>(data);
  if (msg == WM_MOUSEMOVE || msg == WM_MOUSELEAVE) {
    Guarded<int>("hover", 0, [&] {
      Control* c = form->Find(hwnd);
      if (!c || !c->hover) return 0;
      if (msg == WM_MOUSEMOVE && !c->hovered) {
        c->hovered = true;
        // `TrackMouseEvent` asks for a single `WM_MOUSELEAVE`, so it is requested again on each
        // entry, which is the first move while not hovered.
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&t);
        form->ApplyControlFont(*c);
      } else if (msg == WM_MOUSELEAVE && c->hovered) {
        c->hovered = false;
        form->ApplyControlFont(*c);
      }
      return 0;
    });
  } else if (msg == WM_ERASEBKGND) {
    Control* c = form->Find(hwnd);
    if (c && c->groupBox) {
      RECT r{};
      GetClientRect(hwnd, &r);
      // Fills the box's client area with the form's brush and returns 1 to mark the background as
      // erased.
      FillRect(reinterpret_cast<HDC>(wParam), &r, form->BackgroundBrush());
      return 1;
    }
  } else if (msg == WM_SETCURSOR) {
    // Buttons use the hand cursor.
    Control* c = form->Find(hwnd);
    if (c && c->bitBtn) {
      SetCursor(ZeltCursor(zcHand));
      return TRUE;
    }
  } else if (msg == WM_NCDESTROY) {
    // Removed before the window goes away so that no call reaches a form pointer for a destroyed
    // control.
    RemoveWindowSubclass(hwnd, &Form::HoverProc, 1);
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

// Answers the colour messages of static and button controls: a transparent background on the
// form's brush, and the style or hover colour only for controls that have a style.
LRESULT Form::ControlColor(HDC dc, HWND control) {
  Control* c = Find(control);
  SetBkMode(dc, TRANSPARENT);
  if (c && c->hasStyle) SetTextColor(dc, c->hovered ? c->hoverColor : c->style.color);
  SetBkColor(dc, background_);
  return reinterpret_cast<LRESULT>(BackgroundBrush());
}

void Form::DrawBitBtn(const DRAWITEMSTRUCT& item) {
  Control* c = Find(item.hwndItem);
  if (!c) return;
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  if (pushed) OffsetRect(&r, 1, 1);
  std::wstring text = c->hasText ? W(c->text) : std::wstring();
  HGDIOBJ oldFont = SelectObject(dc, GetFont(WithFlags(c->style, c->hovered ? c->hoverFlags : c->style.flags), dpi_));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  const int glyph = c->glyph == Glyph::None ? 0 : Scale(14);
  const int gap = Scale(6);
  // The glyph, gap and text are centred as one run. For example, with `Scale` leaving values
  // unchanged, a 100-wide button with 40-wide text gives 14 + 6 + 40 = 60, so `x` starts 20 from
  // the left.
  const int total = glyph + (glyph && !text.empty() ? gap : 0) + size.cx;
  int x = r.left + (r.right - r.left - total) / 2;
  const int cy = (r.top + r.bottom) / 2;
  if (c->glyph != Glyph::None) {
    // Disabled buttons draw in grey; otherwise `Yes` is a green tick and every other glyph a red
    // cross.
    const COLORREF color = disabled ? GetSysColor(COLOR_GRAYTEXT) : c->glyph == Glyph::Yes ? clr::Green : clr::Red;
    HPEN pen = CreatePen(PS_SOLID, Scale(2), color);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    if (c->glyph == Glyph::Yes) {
      POINT pts[3] = {{x + Scale(1), cy}, {x + Scale(5), cy + Scale(4)}, {x + Scale(13), cy - Scale(5)}};
      Polyline(dc, pts, 3);
    } else {
      MoveToEx(dc, x + Scale(2), cy - Scale(5), nullptr);
      LineTo(dc, x + Scale(12), cy + Scale(5));
      MoveToEx(dc, x + Scale(12), cy - Scale(5), nullptr);
      LineTo(dc, x + Scale(2), cy + Scale(5));
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    x += glyph + gap;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : c->hovered ? c->hoverColor : c->style.color);
  RECT textRect{x, r.top, r.right, r.bottom};
  DrawTextW(dc, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  SelectObject(dc, oldFont);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -Scale(4), -Scale(4));
    DrawFocusRect(dc, &focus);
  }
}

LRESULT Form::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Hint queries are answered here as one "id TAB hint" line per control with a hint. Other
  // queries go to `OnAutomation`, and a 0 result tells the sender the query was not handled.
  if (msg == AutomationMessage()) {
    std::wstring answer;
    if (wParam == kQueryHints) {
      for (const auto& c : controls_)
        if (c->hasHint) answer += std::to_wstring(GetDlgCtrlID(c->hwnd)) + L"\t" + Utf8ToWide(ShortHint(Tr(c->hint))) + L"\n";
    } else if (!OnAutomation(wParam, answer)) {
      return 0;
    }
    SendAutomationReply(Handle(), reinterpret_cast<HWND>(lParam), wParam, answer);
    return 1;
  }
  switch (msg) {
    case WM_CREATE: {
      // The property marks the window as a form for `PreTranslate`. The DPI and layout size are
      // set before `OnCreate`, so controls added there are scaled correctly.
      SetPropW(Handle(), kFormProperty, reinterpret_cast<HANDLE>(1));
      dpi_ = WindowDpi(Handle());
      layoutWidth_ = Scale(clientWidth_);
      layoutHeight_ = Scale(clientHeight_);
      OnCreate();
      ApplyLanguage();
      RewriteSystemMenu(Handle(), resizable_, keepFullSystemMenu_);
      Place();
      OnPlaced();
      // Registered last, so a language change cannot reach the form before its controls exist.
      languageListener_ = AddLanguageListener([this] { ApplyLanguage(); });
      return 0;
    }
    case WM_DESTROY:
      RemovePropW(Handle(), kFormProperty);
      if (languageListener_) RemoveLanguageListener(languageListener_);
      languageListener_ = 0;
      if (tooltip_) DestroyWindow(tooltip_);
      tooltip_ = nullptr;
      // Clearing `controls_` and `columns_` lets a later `ShowModal` rebuild them. `closed_` ends
      // a modal loop even when the window was destroyed some other way.
      controls_.clear();
      columns_.clear();
      closed_ = true;
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !activatedOnce_) {
        activatedOnce_ = true;
        // Posted rather than run here, so the hook runs after activation has finished.
        PostMessageW(Handle(), WM_APP + 0x3A1, 0, 0);  // first activation runs after activation completes
      }
      break;
    case WM_APP + 0x3A1:
      SetTitle(title_);
      ProcessMessages();
      OnFirstActivate();
      return 0;
    case WM_CLOSE:
      // Closing from the frame, Alt+F4 or Esc reaches `Close` with `IDCANCEL` only when `CanClose`
      // allows it.
      if (CanClose()) Close(IDCANCEL);
      return 0;
    case WM_COMMAND:
      if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // Tooltip notifications are consumed here: they supply hint text and show or clear the
      // application hint.
      if (tooltip_ && header->hwndFrom == tooltip_) {
        if (header->code == TTN_GETDISPINFOW) TooltipText(*reinterpret_cast<NMTTDISPINFOW*>(lParam));
        else if (header->code == TTN_SHOW) ShowApplicationHint(tooltipText_);
        else if (header->code == TTN_POP) ShowApplicationHint(L"");
        return 0;
      }
      LRESULT result = 0;
      if (OnNotify(header, result)) return result;
      break;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType == ODT_BUTTON && Find(item->hwndItem)) {
        DrawBitBtn(*item);
        return TRUE;
      }
      break;
    }
    case WM_DEVICECHANGE:
      if (wParam == 0x8000 || wParam == 0x8004) OnDeviceChange();  // arrival, removal complete
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(Handle(), &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, BackgroundBrush());
      return 1;
    }
    case WM_SIZE:
      // A minimized window reports a zero client size, which `Layout` would skip anyway.
      if (wParam != SIZE_MINIMIZED) Layout();
      break;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // A zero minimum keeps the system default.
      if (minWidth_) info->ptMinTrackSize.x = Scale(minWidth_);
      if (minHeight_) info->ptMinTrackSize.y = Scale(minHeight_);
      return 0;
    }
    case WM_DPICHANGED:
      // The high word is the new vertical DPI; `lParam` points to the suggested window rectangle.
      ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_NCHITTEST:
      // With `dragAnywhere_`, client-area hits are reported as caption, so the system drags the
      // window from anywhere inside.
      if (dragAnywhere_) {
        const LRESULT hit = DefWindowProcW(Handle(), msg, wParam, lParam);
        return hit == HTCLIENT ? HTCAPTION : hit;
      }
      break;
    case WM_NCLBUTTONDOWN:
      if (dragAnywhere_ && wParam == HTCAPTION) {
        // The move cursor stays until `WM_EXITSIZEMOVE` ends the drag.
        movingByDrag_ = true;
        SetCursor(ZeltCursor(zcMove));
      }
      break;
    case WM_SETCURSOR:
      if (movingByDrag_) {
        SetCursor(ZeltCursor(zcMove));
        return TRUE;
      }
      // The rest cursor applies only over the form itself, not over its children.
      if (restCursor_ != zcNone && reinterpret_cast<HWND>(wParam) == Handle()) {
        SetCursor(ZeltCursor(restCursor_));
        return TRUE;
      }
      break;
    case WM_EXITSIZEMOVE:
      if (movingByDrag_) {
        movingByDrag_ = false;
        SetCursor(ZeltCursor(restCursor_ != zcNone ? restCursor_ : zcArrow));
      }
      // After every move or resize, the window is pulled back inside the work area.
      KeepInside();
      break;
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION) {
        ShowAbout(Handle());
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if (wParam == kAboutCommand) {
        ShowAbout(Handle());
        return 0;
      }
      break;
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT: {
      // Default painting runs first, then the gradient caption is drawn over it.
      if (!gradientCaption_) break;
      const LRESULT result = Window::OnMessage(msg, wParam, lParam);
      // `WM_NCACTIVATE` carries the new active state in `wParam`; for the other messages it is
      // taken from the currently active window.
      const bool active = msg == WM_NCACTIVATE ? wParam != FALSE : GetActiveWindow() == Handle();
      PaintGradientCaption(Handle(), caption_, active);
      return result;
    }
  }
  return Window::OnMessage(msg, wParam, lParam);
}

}  // namespace zelt::winui
