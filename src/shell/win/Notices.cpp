/*
 * Shows the program's small notice windows: disk full, no internet, a locale separator and a
 * modeless please-wait. The first three derive from Notice, a borderless top-most Form that is
 * clipped to a rounded rectangle and plays a sound when it first activates; each closes with its
 * centred Close button and is shown modally from a local object. The please-wait notice is one
 * global instance. ShowPleaseWait replaces any earlier one and disables the owner; closing the
 * notice re-enables the owner.
 */
#include "shell/win/Notices.h"

#include <windows.h>
#include <mmsystem.h>

#include <memory>
#include <string>

#include "base/Utf.h"
#include "ui/Messages.h"
#include "shell/win/Program.h"
#include "shell/win/SmallDialogs.h"
#include "winui/UserNumbers.h"
#include "winui/Cursors.h"
#include "winui/Form.h"

namespace zelt {
namespace {


// A rounded, borderless window coloured by its shape; dragged anywhere to move it. With a
// window colour of its own the shape is drawn inside a margin of that colour.
class Notice : public winui::Form {
 public:
  // ellipse is the corner diameter in unscaled units. Without a window colour the whole form is
  // painted in the shape colour by Form.
  Notice(int width, int height, int ellipse, COLORREF shape, COLORREF window = CLR_INVALID)
      : Form({"", ""}, width, height), width_(width), height_(height), ellipse_(ellipse), window_(window) {
    style_ = WS_POPUP | WS_CLIPCHILDREN;
    exStyle_ = WS_EX_TOPMOST;
    gradientCaption_ = false;
    background_ = shape;
    dragAnywhere_ = true;
    restCursor_ = winui::zcArrow;
  }

 protected:
  enum { idTitle = 100, idMessage, idClose };
  static constexpr int kShapeMargin = 8;
  void OnFirstActivate() override {
    const int ellipse = Scale(ellipse_);
    // The +1 makes the region cover the full width and height, because CreateRoundRectRgn leaves
    // out its right and bottom edges.
    SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, Scale(width_) + 1, Scale(height_) + 1, ellipse, ellipse), TRUE);
    PlayNoticeSound();
  }
  // Asynchronous, so it does not block. SND_NODEFAULT means nothing plays if the alias has no
  // sound.
  virtual void PlayNoticeSound() { PlaySoundW(L"SystemHand", nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT); }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Only when a separate window colour was given: the margin colour fills the client area, then
    // the shape is drawn as a rounded rectangle with no outline. Returning 1 tells Windows the
    // background is erased.
    if (msg == WM_ERASEBKGND && window_ != CLR_INVALID) {
      HDC dc = reinterpret_cast<HDC>(wParam);
      RECT r{0, 0, Scale(width_), Scale(height_)};
      HBRUSH window = CreateSolidBrush(window_), shape = CreateSolidBrush(background_);
      FillRect(dc, &r, window);
      HGDIOBJ oldBrush = SelectObject(dc, shape);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      const int margin = Scale(kShapeMargin), ellipse = Scale(ellipse_);
      RoundRect(dc, margin, margin, r.right - margin, r.bottom - margin, ellipse, ellipse);
      // The old pen and brush are selected back before the brushes are deleted, so no deleted
      // object stays selected in the DC.
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(window);
      DeleteObject(shape);
      return 1;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }
  bool OnCommand(int id, int, HWND) override {
    // Only the Close button is handled; other identifiers return false and go on to Form.
    if (id != idClose) return false;
    Close(IDCANCEL);
    return true;
  }
  void AddCentredClose() {
    // Centred 90-unit button, 45 units above the bottom: a width of 580 gives x = 245.
    AddBitBtn(idClose, kCloseText, {(width_ - 90) / 2, height_ - 45, 90, 25}, akBottomLeft,
              winui::Glyph::Abort, winui::clr::Black, winui::clr::Red);
    SetHint(idClose, kCloseHint);
  }
  // Design units; Scale converts them when regions and painting need pixels.
  int width_, height_, ellipse_;
  COLORREF window_;
};

class TfrmDiskFull : public Notice {
 public:
  TfrmDiskFull(uint64_t required, uint64_t available)
      : Notice(580, required ? 190 : 140, required ? 60 : 44, winui::clr::Red), required_(required), available_(available) {}

 protected:
  void OnCreate() override {
    AddLabel(idTitle, {"The size of the file(s) for recording,\ris big for this device.",
                       "Размер файла(ов) для записи,\rбольшой для данного устройства."},
             {10, 10, width_ - 20, 66}, akTopLeft, SS_CENTER);
    SetStyle(idTitle, {L"Times New Roman", 29, winui::fsItalic, winui::clr::White});
    ShrinkToFit(idTitle);
    if (required_) {
      const std::string r = WideToUtf8(winui::UserCount(required_)), a = WideToUtf8(winui::UserCount(available_));
      // Kept in members, so the pointers given to AddLabel stay valid while the notice lives.
      en_ = "Must be " + r + " bytes of free space,\rfound " + a + " bytes.";
      ru_ = "Должно быть " + r + " байт свободного\rпространства, найдено " + a + " байт.";
      AddLabel(idMessage, {en_.c_str(), ru_.c_str()}, {10, 80, width_ - 20, 50}, akTopLeft, SS_CENTER);
      SetStyle(idMessage, {L"Tahoma", 17, winui::fsBold, winui::clr::Yellow});
      ShrinkToFit(idMessage);
    }
    AddCentredClose();
  }

 private:
  uint64_t required_, available_;
  std::string en_, ru_;
};

class TfrmNotInet : public Notice {
 public:
  // A fixed size, with no margin colour.
  TfrmNotInet() : Notice(560, 110, 36, winui::clr::Red) {}

 protected:
  void OnCreate() override {
    AddLabel(idTitle, {"Computer is not connected to Internet", "Компьютер не подключен к Интернету"},
             {10, 14, width_ - 20, 36}, akTopLeft, SS_CENTER);
    SetStyle(idTitle, {L"Times New Roman", 29, winui::fsBold | winui::fsItalic, winui::clr::Yellow});
    ShrinkToFit(idTitle);
    AddCentredClose();
  }
};

// ---------------------------------------------------------------- separator notice

struct SeparatorKind {
  LCTYPE locale;
  TextPair title, description;
  // Extra width added only in Russian.
  int russianWidening;
};
// The order is the kind index of ShowSeparatorNotice: 0 date, 1 time, 2 decimal, 3 thousand, 4
// list.
const SeparatorKind kSeparators[] = {
    {LOCALE_SDATE, {"Date separator", "Разделитель даты"},
     {"The character used to separate the year, month, and day parts of a date value",
      "Символ, используемый для разделения значений года, месяца и дня в значении даты"}, 0},
    {LOCALE_STIME, {"Time separator", "Разделитель времени"},
     {"The character used to separate the hour, minute, and second parts of a time value",
      "Символ, используемый для разделения значений часов, минут и секунд в значении времени"}, 66},
    {LOCALE_SDECIMAL, {"Decimal separator", "Десятичный разделитель"},
     {"The character used to separate the integer part from the fractional part of a number",
      "Символ, используемый для разделения целой части от дробной части числа"}, 141},
    {LOCALE_STHOUSAND, {"Thousand separator", "Разделитель тысяч"},
     {"The character used to separate thousands in numbers with more than three digits to the left of the decimal separator",
      "Символ, используемый для разделения тысяч в цифрах с более чем из трех цифр слева от десятичной точки"}, 0},
    {LOCALE_SLIST, {"List separator", "Разделитель списка"},
     {"The character used to separate items in a list", "Символ, используемый для разделения элементов списка"}, 13},
};
const TextPair kNecessary{" - it's necessary", " - необходимо"};
const TextPair kSpecifiedIn{"Standard separator specified in the ", "Стандартный разделитель, указан в "};
const TextPair kControlPanel{"Control panel", "Панели управления"};
const TextPair kControlPanelHint{" click here to open “Regional and Language Options” |",
                                 " нажмите здесь, чтобы открыть окно “Язык и Региональные стандарты” |"};
constexpr int kSeparatorWidth = 620, kSeparatorHeight = 330;

std::string LocaleText(LCTYPE type) {
  wchar_t text[16] = L"";
  // Room for 15 characters plus the terminator; empty when GetLocaleInfoW fails.
  return GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 16) ? WideToUtf8(text) : "";
}

class TfrmSeparator : public Notice {
 public:
  explicit TfrmSeparator(const SeparatorKind& kind)
      : Notice(Width(kind), kSeparatorHeight, 80, winui::clr::Yellow, winui::clr::Teal), kind_(kind) {
    className_ = L"TfrmSeparator";
    restCursor_ = winui::zcWait;
  }

 protected:
  enum { idCharacter = 110, idDescription, idSpecified, idControlPanel };
  void PlayNoticeSound() override { winui::PlayWaveResource(L"ZeltAbout"); }
  void OnCreate() override {
    // Read when the window is created, so it shows the user's current locale setting.
    character_ = LocaleText(kind_.locale);
    AddLabel(idTitle, kind_.title, {20, 18, width_ - 40, 36}, akTopLeft, SS_CENTER);
    SetStyle(idTitle, {L"Times New Roman", 29, winui::fsBold, winui::clr::Navy});
    ShrinkToFit(idTitle);
    AddLabel(idCharacter, {character_.c_str(), character_.c_str()}, {20, 56, width_ - 40, 110}, akTopLeft, SS_CENTER);
    SetStyle(idCharacter, {L"Times New Roman", 96, winui::fsBold, winui::clr::Red});
    descriptionEn_ = std::string(kind_.description.en) + kNecessary.en + " «" + character_ + "»";
    descriptionRu_ = std::string(kind_.description.ru) + kNecessary.ru + " «" + character_ + "»";
    AddLabel(idDescription, {descriptionEn_.c_str(), descriptionRu_.c_str()}, {30, 170, width_ - 60, 54}, akTopLeft,
             SS_CENTER);
    SetStyle(idDescription, {L"Tahoma", 15, winui::fsBold, winui::clr::Blue});
    const winui::FontStyle plain{L"Tahoma", 15, 0, winui::clr::Black};
    const winui::FontStyle link{L"Tahoma", 15, winui::fsBold, winui::clr::Navy};
    const int first = winui::TextExtent(plain, winui::W(kSpecifiedIn)).cx + 2;
    const int second = winui::TextExtent(link, winui::W(kControlPanel)).cx + 4;
    // The two labels are centred together: with first 250, second 110 and width 620, left is (620
    // − 360) / 2 = 130.
    const int left = (width_ - first - second) / 2;
    AddLabel(idSpecified, kSpecifiedIn, {left, 234, first, 20});
    SetStyle(idSpecified, plain);
    AddLabel(idControlPanel, kControlPanel, {left + first, 234, second, 20});
    SetStyle(idControlPanel, link);
    SetHover(idControlPanel, winui::clr::Red, winui::fsBold | winui::fsUnderline);
    SetHint(idControlPanel, kControlPanelHint);
    AddCentredClose();
  }
  bool OnCommand(int id, int code, HWND control) override {
    if (id == idControlPanel && code == STN_CLICKED) {
      // Opens the regional settings applet, then closes the notice.
      StartSystemProgram(Handle(), L"control.exe", L"intl.cpl");
      Close(IDCANCEL);
      return true;
    }
    return Notice::OnCommand(id, code, control);
  }

 private:
  static int Width(const SeparatorKind& kind) {
    return kSeparatorWidth + (InterfaceLanguage() == zplRussian ? kind.russianWidening : 0);
  }
  // A reference into the static table, which outlives every notice.
  const SeparatorKind& kind_;
  std::string character_, descriptionEn_, descriptionRu_;
};

// ---------------------------------------------------------------- please-wait notice

const TextPair kPleaseWait{"Please wait", "Пожалуйста, подождите"};
constexpr int kPleaseWaitWidth = 400, kPleaseWaitHeight = 77, kPleaseWaitFrame = 4;

class TfrmPleaseWait : public winui::Form {
 public:
  TfrmPleaseWait(HWND owner, std::string text)
      : Form({}, kPleaseWaitWidth, kPleaseWaitHeight + winui::Unscaled(Program().borderAllowance)), owner_(owner),
        text_(std::move(text)), savedCursor_(GetCursor()) {
    className_ = L"TfrmPleaseWait";
    style_ = WS_POPUP | WS_CLIPCHILDREN;
    exStyle_ = WS_EX_TOPMOST;
    gradientCaption_ = false;
    background_ = winui::clr::Aqua;
    dragAnywhere_ = true;
    restCursor_ = winui::zcWait;
  }

 protected:
  enum { idText = 100 };
  void OnCreate() override {
    RECT r{};
    GetClientRect(Handle(), &r);
    // An empty text falls back to the default pair; any other text is used for both languages.
    const TextPair text = text_.empty() ? kPleaseWait : TextPair{text_.c_str(), text_.c_str()};
    const int inset = kPleaseWaitFrame + 2;
    const bool russian = InterfaceLanguage() == zplRussian;
    const winui::FontStyle font{L"Times New Roman", russian ? 29 : 37, winui::fsBold | winui::fsItalic,
                                winui::clr::Navy};
    // The height of "Wg" covers ascenders and descenders and is used to centre the label
    // vertically.
    const int height = winui::TextExtent(font, L"Wg").cy;
    // The client size is converted back to design units because AddLabel takes design units.
    const int width = Unscale(r.right), top = (Unscale(r.bottom) - height) / 2;
    AddLabel(idText, text, {inset, top, width - 2 * inset, height}, akTopLeft, SS_CENTER);
    SetStyle(idText, font);
  }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_ERASEBKGND) {
      HDC dc = reinterpret_cast<HDC>(wParam);
      RECT r{};
      GetClientRect(Handle(), &r);
      HBRUSH frame = CreateSolidBrush(winui::clr::Navy), panel = CreateSolidBrush(winui::clr::Aqua);
      FillRect(dc, &r, frame);
      // The navy frame stays as a border of kPleaseWaitFrame scaled pixels around the aqua panel.
      InflateRect(&r, -Scale(kPleaseWaitFrame), -Scale(kPleaseWaitFrame));
      FillRect(dc, &r, panel);
      DeleteObject(frame);
      DeleteObject(panel);
      return 1;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }
  // However the notice goes (hidden by its caller or closed with Esc), the cursor and the
  // owner come back.
  void OnClosed() override {
    SetCursor(savedCursor_);
    ShowWindow(Handle(), SW_HIDE);
    // IsWindow guards against an owner that was destroyed while the notice was up.
    if (owner_ && IsWindow(owner_)) {
      EnableWindow(owner_, TRUE);
      SetFocus(owner_);
    }
  }

 private:
  HWND owner_;
  std::string text_;
  HCURSOR savedCursor_;
};

// At most one please-wait notice exists at a time.
std::unique_ptr<TfrmPleaseWait> g_pleaseWait;

}  // namespace

void ShowSeparatorNotice(int kind) {
  // Kinds outside 0 to 4 are ignored. The cursor is restored after the modal loop because the
  // notice changes it.
  if (kind < 0 || kind > 4) return;
  HCURSOR saved = GetCursor();
  TfrmSeparator notice(kSeparators[kind]);
  notice.ShowModal();
  SetCursor(saved);
}

void ShowPleaseWait(HWND owner, const std::string& text) {
  // Any earlier notice is hidden first, which re-enables its owner.
  HidePleaseWait();
  g_pleaseWait = std::make_unique<TfrmPleaseWait>(owner, text);
  if (owner) {
    g_pleaseWait->SetOwnerPlacement(winui::PlacementOf(owner));
    // The owner is disabled before the notice appears, so it takes no input meanwhile.
    EnableWindow(owner, FALSE);
  }
  // Created hidden, so AnimateWindow can grow it from the centre over 250 ms. On failure the owner
  // is enabled again and nothing stays allocated.
  if (!g_pleaseWait->ShowModeless(SW_HIDE)) {
    g_pleaseWait.reset();
    if (owner) EnableWindow(owner, TRUE);
    return;
  }
  SetCursor(winui::ZeltCursor(winui::zcWait));
  HWND notice = g_pleaseWait->Handle();
  AnimateWindow(notice, 250, AW_CENTER);
  ShowWindow(notice, SW_SHOW);
  UpdateWindow(notice);
}

// True only when a notice exists, has a window and that window is visible.
bool PleaseWaitShown() { return g_pleaseWait && g_pleaseWait->Handle() && IsWindowVisible(g_pleaseWait->Handle()); }

void HidePleaseWait() {
  if (!g_pleaseWait) return;
  // Close runs only when a window exists; reset destroys the object either way.
  if (g_pleaseWait->Handle()) g_pleaseWait->Close();
  g_pleaseWait.reset();
}

void ShowDiskFullNotice(uint64_t required, uint64_t available) {
  TfrmDiskFull notice(required, available);
  // Placed relative to the main window.
  notice.SetOwnerPlacement(winui::PlacementOf(winui::MainWindowHandle()));
  notice.ShowModal();
}

void ShowNoInternetNotice() {
  // No owner placement is set, unlike the disk-full notice.
  TfrmNotInet notice;
  notice.ShowModal();
}

}  // namespace zelt
