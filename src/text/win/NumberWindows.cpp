/*
 * Three tool windows. TfrmTZ checks a typed identity number with TeudatZeutNumberIsReal and shows
 * either OK or the expected control digit. TfrmNumber loads ANSI lines; a first click on its
 * action button numbers them with NumberLines, and a second click saves them to a unique _OUT
 * file. TfrmCalcStrSize measures the pixel width of typed text in a chosen font and charset
 * through GdiMeasurer. Its Update runs on each text change, charset change and font choice,
 * recreating the two HFONTs it owns and deleting the previous pair.
 */
#include "text/win/NumberWindows.h"

#include <commdlg.h>

#include "base/File.h"
#include "base/Utf.h"
#include "text/NumberTools.h"
#include "text/TextEncoding.h"
#include "text/win/TextWindowKit.h"
#include "winui/App.h"
#include "winui/FilePick.h"
#include "winui/UserPrompt.h"

namespace zelt::text {

// ---- identity number ----

TfrmTZ::TfrmTZ() : Form({"Checking “Identity card”", "Проверка “Удостоверение личности”"}, 340, 150) {}

void TfrmTZ::OnCreate() {
  AddLabel(idHebrew, {":תעודת זהות", ":תעודת זהות"}, {220, 14, 110, 20}, akTopLeft, SS_RIGHT);
  AddEdit(idEdit, {8, 10, 200, 24}, akTopLeft, ES_NUMBER);
  // ES_NUMBER accepts digits only, and the limit is 11 characters.
  SendMessageW(Item(idEdit), EM_SETLIMITTEXT, 11, 0);
  SetStyle(idEdit, {L"Courier New", 18, winui::fsBold, 0});
  AddLabel(idOk, {"OK", "OK"}, {8, 44, 80, 24});
  SetStyle(idOk, {L"Tahoma", 20, winui::fsBold, winui::clr::Green});
  AddLabel(idErrorLabel, {"Control number: ", "Контрольное число: "}, {8, 48, 150, 20});
  AddLabel(idCode, {nullptr, nullptr}, {160, 44, 40, 24});
  SetStyle(idCode, {L"Tahoma", 20, winui::fsBold, winui::clr::Red});
  AddButton(idGo, {"Let's go", "Поехали"}, {8, 112, 100, 28});
  AddCloseButton(idClose);
  // The result labels stay hidden until Check runs.
  for (int id : {idOk, idErrorLabel, idCode}) ShowWindow(Item(id), SW_HIDE);
  EnableWindow(Item(idGo), FALSE);
}

void TfrmTZ::Check() {
  char expected = 0;
  const bool valid = TeudatZeutNumberIsReal(WideToUtf8(ItemText(idEdit)), &expected);
  EnableWindow(Item(idGo), FALSE);
  ShowWindow(Item(idOk), valid ? SW_SHOW : SW_HIDE);
  // If expected is still 0 after the call, the code label shows "?".
  SetWindowTextW(Item(idCode), expected ? std::wstring(1, static_cast<wchar_t>(expected)).c_str() : L"?");
  ShowWindow(Item(idErrorLabel), valid ? SW_HIDE : SW_SHOW);
  ShowWindow(Item(idCode), valid ? SW_HIDE : SW_SHOW);
}

bool TfrmTZ::OnCommand(int id, int code, HWND) {
  // Any edit hides the previous result, and Go is enabled only while the text is not empty.
  if (id == idEdit && code == EN_CHANGE) {
    for (int hidden : {idOk, idErrorLabel, idCode}) ShowWindow(Item(hidden), SW_HIDE);
    EnableWindow(Item(idGo), GetWindowTextLengthW(Item(idEdit)) > 0);
    return true;
  }
  if (code != BN_CLICKED) return false;
  if (id == idGo) Check();
  else if (id == idClose) Close();
  else return false;
  return true;
}

// ---- line numbering ----

TfrmNumber::TfrmNumber() : Form({"Line numbering", "Нумерация строк"}, 600, 420) { resizable_ = true; }

void TfrmNumber::OnCreate() {
  AddButton(idOpen, kOpenText, {8, 8, 90, 26});
  AddLabel(idDigitsLabel, {"Number of digits", "Количество цифр"}, {106, 13, 110, 18});
  AddComboBox(idDigits, {218, 9, 60, 200});
  for (int d = 1; d <= 7; ++d)
    SendMessageW(Item(idDigits), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"  " + std::to_wstring(d)).c_str()));
  SendMessageW(Item(idDigits), CB_SETCURSEL, 2, 0);
  AddCheckBox(idComment, {"Comment", "Комментарий"}, {290, 11, 120, 22});
  SendMessageW(Item(idComment), BM_SETCHECK, BST_CHECKED, 0);
  AddBitBtn(idAction, kGoText, {430, 8, 110, 26}, akTopLeft, winui::Glyph::Yes, winui::clr::Green, winui::clr::Lime);
  // Tab stops expand tab characters in lines, and the fixed-width font keeps columns aligned.
  AddListBox(idList, {8, 42, 584, 316}, akAll, WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS);
  SetStyle(idList, {L"Courier New", 14, 0, 0});
  AddLabel(idStatus, {nullptr, nullptr}, {8, 390, 480, 20}, akBottomWide);
  AddCloseButton(idClose);
  ShowWindow(Item(idAction), SW_HIDE);
}

void TfrmNumber::OnFirstActivate() {
  if (!source_.empty()) return;   // a source was given before the window came up
  const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kTextFileFilter);
  if (!path.empty()) OpenFile(path);
}

void TfrmNumber::OpenFile(const std::string& path) {
  std::vector<std::string> lines;
  // An unreadable file or one with no lines shows a message and keeps the previous state.
  if (!LoadAnsiLines(path, &lines) || lines.empty()) {
    winui::Prompt(Handle(), zmError, kListEmpty);
    return;
  }
  source_ = path;
  lines_ = lines;
  // numbered_ false means the next action click numbers the lines rather than saving them.
  numbered_ = false;
  FillListBox(Item(idList), lines_, true);
  RECT r{};
  GetClientRect(Item(idStatus), &r);
  bool shortened = false;
  SetWindowTextW(Item(idStatus), winui::FitPath(Item(idStatus), Utf8ToWide(path), r.right, &shortened).c_str());
  hint_ = shortened ? " " + path + " |" : "";
  // Unlike the convert windows, the hint is always set here, so an empty hint replaces an older
  // one.
  SetHint(idStatus, {hint_.c_str(), hint_.c_str()});
  SetText(idAction, kGoText);
  SetStyle(idAction, {L"Tahoma", 13, winui::fsBold, winui::clr::Green});
  ShowWindow(Item(idAction), SW_SHOW);
}

// Digits and the comment option are read only on the numbering click; changing them afterwards
// does not affect what is saved.
void TfrmNumber::Action() {
  if (!numbered_) {
    const int digits = static_cast<int>(SendMessageW(Item(idDigits), CB_GETCURSEL, 0, 0)) + 1;
    const bool comment = SendMessageW(Item(idComment), BM_GETCHECK, 0, 0) == BST_CHECKED;
    result_ = NumberLines(lines_, digits, comment);
    FillListBox(Item(idList), result_, false);
    SetText(idAction, kSaveText);
    SetStyle(idAction, {L"Tahoma", 13, winui::fsBold, winui::clr::Blue});
    numbered_ = true;
    return;
  }
  // For example, notes.txt becomes notes_OUT.txt, or notes_OUT (Copy N).txt with the first N that
  // FileExists rejects. The button is hidden whether or not the write succeeds.
  saved_ = UniqueTargetName(source_, "_OUT", FileExists);
  WriteFileBytes(saved_, JoinLinesCrLf(result_));
  ShowWindow(Item(idAction), SW_HIDE);
}

bool TfrmNumber::OnCommand(int id, int code, HWND) {
  if (code != BN_CLICKED) return false;
  switch (id) {
    case idOpen: {
      const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kTextFileFilter);
      if (!path.empty()) OpenFile(path);
      return true;
    }
    case idAction:
      Action();
      return true;
    case idClose:
      Close();
      return true;
  }
  return false;
}

// ---- string width ----

namespace {

// Measures through a device context with the chosen font.
class GdiMeasurer : public TextMeasurer {
 public:
  // Members initialise in declaration order, hwnd_, dc_, old_, so dc_ exists before the font is
  // selected into it; reordering the fields would break this.
  GdiMeasurer(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)), old_(SelectObject(dc_, font)) {}
  // The old font is put back before the DC is released.
  ~GdiMeasurer() override {
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  int WidthOf(const std::u16string& text) override {
    SIZE size{};
    // char16_t and wchar_t are both 16-bit on Windows, which makes the pointer cast valid.
    GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(text.c_str()), static_cast<int>(text.size()), &size);
    return size.cx;
  }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

TfrmCalcStrSize::TfrmCalcStrSize() : Form({"Calculate string size", "Calculate string size"}, 560, 340) {
  // A negative lfHeight asks for character height rather than cell height, here 16 scaled pixels.
  font_.lfHeight = -winui::Scaled(16);
  font_.lfWeight = FW_NORMAL;
  font_.lfCharSet = DEFAULT_CHARSET;
  wcscpy(font_.lfFaceName, L"Tahoma");
}

TfrmCalcStrSize::~TfrmCalcStrSize() {
  if (sampleFont_) DeleteObject(sampleFont_);
  if (editFont_) DeleteObject(editFont_);
}

void TfrmCalcStrSize::OnCreate() {
  AddGroupBox(idGroup, {" Font parameters ", " Параметры шрифта "}, {8, 4, 300, 90});
  AddLabel(idFontName, {nullptr, nullptr}, {18, 24, 280, 18});
  AddLabel(idFontSize, {nullptr, nullptr}, {18, 44, 280, 18});
  AddLabel(idFontStyle, {nullptr, nullptr}, {18, 64, 280, 18});
  // The height fits 19 rows of 15 pixels plus 4.
  AddListBox(idCharset, {316, 8, 236, 19 * 15 + 4}, akTopLeft, LBS_NOINTEGRALHEIGHT);
  SendMessageW(Item(idCharset), LB_SETITEMHEIGHT, 0, Scale(15));
  for (const auto& entry : CharsetTable())
    SendMessageW(Item(idCharset), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(CharsetListText(entry)).c_str()));
  SendMessageW(Item(idCharset), LB_SETCURSEL, 1, 0);
  AddButton(idFont, {"Font", "Шрифт"}, {8, 100, 90, 26});
  AddLabel(idSample, {"AaBbYyZz АаБбЯя", "AaBbYyZz АаБбЯя"}, {8, 134, 300, 30});
  AddEdit(idEdit, {8, 170, 300, 26});
  AddLabel(idResult, {"0", "0"}, {8, 206, 300, 24});
  SetStyle(idResult, {L"Tahoma", 20, winui::fsBold, winui::clr::Navy});
  AddCloseButton(idClose);
  Update();
}

void TfrmCalcStrSize::SetFont(const LOGFONTW& font) {
  font_ = font;
  Update();
  SetFocus(Item(idEdit));
  // Huge start and end values put the caret after the last character.
  SendMessageW(Item(idEdit), EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
}

void TfrmCalcStrSize::Update() {
  // A result outside the table, such as LB_ERR, leaves lfCharSet unchanged.
  const int selected = static_cast<int>(SendMessageW(Item(idCharset), LB_GETCURSEL, 0, 0));
  if (selected >= 0 && selected < static_cast<int>(CharsetTable().size()))
    font_.lfCharSet = static_cast<BYTE>(CharsetTable()[static_cast<size_t>(selected)].value);
  HFONT sample = CreateFontIndirectW(&font_);
  LOGFONTW editLog{};
  // The edit's current font is copied with only the charset replaced, so typed text uses the
  // charset of the sample.
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Item(idEdit), WM_GETFONT, 0, 0)), sizeof editLog, &editLog);
  editLog.lfCharSet = font_.lfCharSet;
  HFONT edit = CreateFontIndirectW(&editLog);
  SendMessageW(Item(idSample), WM_SETFONT, reinterpret_cast<WPARAM>(sample), TRUE);
  SendMessageW(Item(idEdit), WM_SETFONT, reinterpret_cast<WPARAM>(edit), TRUE);
  // The new fonts are attached to the controls before the old ones are deleted, so no control ever
  // holds a deleted font.
  if (sampleFont_) DeleteObject(sampleFont_);
  if (editFont_) DeleteObject(editFont_);
  sampleFont_ = sample;
  editFont_ = edit;
  HDC dc = GetDC(Handle());
  // For example, lfHeight -16 at 96 dpi gives -MulDiv(-16, 72, 96) = 12 points; a positive
  // lfHeight gives a negative value, hence the absolute value below.
  const int points = -MulDiv(font_.lfHeight, 72, GetDeviceCaps(dc, LOGPIXELSY));
  ReleaseDC(Handle(), dc);
  SetWindowTextW(Item(idFontName), font_.lfFaceName);
  SetWindowTextW(Item(idFontSize), std::to_wstring(points < 0 ? -points : points).c_str());
  SetWindowTextW(Item(idFontStyle), Utf8ToWide(FontStyleText(font_.lfWeight >= FW_BOLD, font_.lfItalic != 0,
                                                             font_.lfUnderline != 0, font_.lfStrikeOut != 0)).c_str());
  const std::wstring text = ItemText(idEdit);
  // Width is measured with the sample (chosen) font, not the edit font; the measurer's destructor
  // restores and releases the DC straight after.
  GdiMeasurer measurer(Handle(), sampleFont_);
  // The wide string is copied element by element into UTF-16.
  width_ = MeasureStringWidth(measurer, std::u16string(text.begin(), text.end()));
  SetWindowTextW(Item(idResult), std::to_wstring(width_).c_str());
}

bool TfrmCalcStrSize::OnCommand(int id, int code, HWND) {
  if (id == idEdit && code == EN_CHANGE) {
    Update();
    return true;
  }
  if (id == idCharset && code == LBN_SELCHANGE) {
    Update();
    SetFocus(Item(idEdit));
    return true;
  }
  if (code != BN_CLICKED) return false;
  if (id == idFont) {
    // Working on a copy keeps font_ unchanged when the dialog is cancelled. CF_INITTOLOGFONTSTRUCT
    // starts the dialog at the current font, and CF_EFFECTS offers underline and strike-out.
    LOGFONTW chosen = font_;
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = Handle();
    cf.lpLogFont = &chosen;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    if (ChooseFontW(&cf)) SetFont(chosen);
    return true;
  }
  if (id == idClose) {
    Close();
    return true;
  }
  return false;
}

void ShowTzWindow() { winui::ShowTool<TfrmTZ>(false); }
void ShowNumberingWindow() { winui::ShowTool<TfrmNumber>(false); }
void ShowStringSizeWindow() { winui::ShowTool<TfrmCalcStrSize>(false); }

}  // namespace zelt::text
