#include "text/win/ConvertWindows.h"

#include "base/File.h"
#include "base/Utf.h"
#include "text/CodePages.h"
#include "text/TextEncoding.h"
#include "text/win/TextWindowKit.h"
#include "winui/App.h"
#include "winui/FilePick.h"
#include "winui/UserPrompt.h"

namespace zelt::text {
namespace {

const TextPair kTranscoded{"Transcoded text", "Перекодированный текст"};
const TextPair kOriginal{"Original text", "Исходный текст"};
const TextPair kSameFile{"The target is the source file itself; choose another name",
                         "Целевой файл совпадает с исходным; выберите другое имя"};
const TextPair kConvertTitles[] = {
    {"Converting text file from ANSI code in UTF8 code", "Преобразование текстового файла из кода ANSI в код UTF8"},
    {"Converting text file from UTF8 code in ANSI code", "Преобразование текстового файла из кода UTF8 в код ANSI"},
    {"Converting text file with JavaScript Object Notation",
     "Преобразование текстового файла в формате JavaScript Object Notation"}};

// Shows a path in the status label, shortened with the full path as hint when needed.
void ShowPath(HWND label, const std::string& path, std::string* hint, bool* shortened) {
  // The label's client width is the room FitPath may fill; the hint has the same " text |" form as
  // the BOM label's hint.
  RECT r{};
  GetClientRect(label, &r);
  SetWindowTextW(label, winui::FitPath(label, Utf8ToWide(path), r.right, shortened).c_str());
  *hint = *shortened ? " " + path + " |" : "";
}

}  // namespace

// ---- OEM to ANSI ----

TfrmOemAnsi::TfrmOemAnsi() : Form({"Converting “OEM” text to “ANSI”", "Преобразование текста “OEM” в “ANSI”"}, 666, 444) {
  resizable_ = true;
  minWidth_ = 416;
  minHeight_ = 131;
}

void TfrmOemAnsi::OnCreate() {
  AddButton(idOpen, kOpenText, {8, 8, 90, 26});
  AddButton(idSave, kSaveText, {104, 8, 90, 26});
  AddCheckBox(idView, kTranscoded, {200, 8, 200, 26});
  // The push-like style is added after creation so the check box draws as a toggle button; checked
  // means the original text is shown.
  SetWindowLongPtrW(Item(idView), GWL_STYLE, GetWindowLongPtrW(Item(idView), GWL_STYLE) | BS_PUSHLIKE);
  const DWORD memo = ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
  // Both memos share one rectangle, and only one is visible at a time, as chosen by ApplyView.
  AddEdit(idOriginal, {8, 42, 650, 340}, akAll, memo);
  AddEdit(idConverted, {8, 42, 650, 340}, akAll, memo);
  AddLabel(idStatus, {nullptr, nullptr}, {8, 412, 540, 20}, akBottomWide);
  AddCloseButton(idClose);
  // Until a file with at least one line is opened, the toggle and the original memo stay hidden
  // and Save stays disabled.
  ShowWindow(Item(idView), SW_HIDE);
  ShowWindow(Item(idOriginal), SW_HIDE);
  EnableWindow(Item(idSave), FALSE);
}

void TfrmOemAnsi::ApplyView() {
  const bool original = SendMessageW(Item(idView), BM_GETCHECK, 0, 0) == BST_CHECKED;
  SetText(idView, original ? kOriginal : kTranscoded);
  ShowWindow(Item(idOriginal), original ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(idConverted), original ? SW_HIDE : SW_SHOW);
  SetFocus(Item(original ? idOriginal : idConverted));
  // Save is enabled only while the converted text is on screen.
  EnableWindow(Item(idSave), !original);
}

void TfrmOemAnsi::OpenFile(const std::string& path) {
  source_ = path;
  bool shortened = false;
  ShowPath(Item(idStatus), path, &hint_, &shortened);
  if (shortened) SetHint(idStatus, {hint_.c_str(), hint_.c_str()});
  // The view is reset first, so a file that yields no lines leaves the toggle hidden and Save
  // disabled.
  ShowWindow(Item(idView), SW_HIDE);
  EnableWindow(Item(idSave), FALSE);
  ShowWindow(Item(idConverted), SW_SHOW);
  // An unreadable file is treated as empty text, yet it still becomes source_ and so names the
  // save target.
  original_ = ReadFileBytes(path).value_or("");
  converted_ = OemToAnsiText(original_);
  // Memos show CR LF line breaks; the texts themselves keep their bytes.
  auto crlf = [](const std::string& ansi) { return JoinLinesCrLf(SplitLines(ansi)); };
  SetWindowTextW(Item(idOriginal), AnsiToWide(crlf(original_)).c_str());
  SetWindowTextW(Item(idConverted), AnsiToWide(crlf(converted_)).c_str());
  // The toggle appears and Save is enabled, through ApplyView with the box unchecked, only when
  // the converted text splits into at least one line.
  if (!SplitLines(converted_).empty()) {
    SendMessageW(Item(idView), BM_SETCHECK, BST_UNCHECKED, 0);
    ApplyView();
    ShowWindow(Item(idView), SW_SHOW);
  }
}

bool TfrmOemAnsi::SaveTo(const std::string& path) {
  // SameFile is true only for an existing file, so a new target name always passes.
  if (SameFile(path, source_)) {
    winui::Prompt(Handle(), zmError, kSameFile);
    return false;
  }
  // The raw converted bytes are written, not the CR LF form shown in the memo.
  return WriteFileBytes(path, converted_);
}

bool TfrmOemAnsi::OnCommand(int id, int code, HWND) {
  // Only button clicks are handled; other notifications return false and go to default handling.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case idOpen: {
      const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kTextFileFilter);
      if (!path.empty()) OpenFile(path);
      return true;
    }
    case idView:
      ApplyView();
      return true;
    case idSave: {
      const std::string path = winui::PickSaveFile(Handle(), winui::kAssignTargetTitle, winui::kTextFileFilter,
                                                   OemAnsiTargetName(source_), L"txt");
      if (!path.empty()) SaveTo(path);
      return true;
    }
    case idClose:
      Close();
      return true;
  }
  return false;
}

// ---- ANSI / UTF-8 / JSON ----

TfrmConvert::TfrmConvert(int mode) : Form(kConvertTitles[mode < 0 || mode > 2 ? 0 : mode], 600, 420), mode_(mode) {
  if (mode_ < 0 || mode_ > 2) mode_ = 0;
  resizable_ = true;
}

void TfrmConvert::OnCreate() {
  AddButton(idOpen, kOpenText, {8, 8, 90, 26});
  AddButton(idGo, kGoText, {104, 8, 90, 26});
  // The check box has no caption; clicking the separate "BOM" label toggles it through STN_CLICKED
  // in OnCommand. Both are hidden unless mode is 0, the only mode that writes a mark.
  AddCheckBox(idBom, {nullptr, nullptr}, {210, 12, 18, 18});
  AddLabel(idBomLabel, {"BOM", "BOM"}, {230, 13, 40, 18});
  SetHint(idBomLabel, {" Byte Order Mark |", " Byte Order Mark |"});
  if (mode_ != 0) {
    ShowWindow(Item(idBom), SW_HIDE);
    ShowWindow(Item(idBomLabel), SW_HIDE);
  }
  AddListBox(idList, {8, 42, 584, 320}, akAll, WS_HSCROLL | WS_VSCROLL | LBS_NOINTEGRALHEIGHT);
  AddLabel(idStatus, {nullptr, nullptr}, {8, 390, 480, 20}, akBottomWide);
  AddCloseButton(idClose);
  EnableWindow(Item(idGo), FALSE);
}

void TfrmConvert::OnFirstActivate() {
  if (!source_.empty()) return;   // a source was given before the window came up
  // If the picker is cancelled, the window stays empty with Go disabled.
  const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kAnyFileFilter);
  if (!path.empty()) OpenFile(path);
}

void TfrmConvert::SetBom(bool on) { SendMessageW(Item(idBom), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

void TfrmConvert::OpenFile(const std::string& path) {
  // IsTextFile checks only the first 1024 bytes. A rejected file leaves the previous source and
  // list as they were.
  if (!IsTextFile(path)) {
    winui::Prompt(Handle(), zmError, {"The source file is not text", "Исходный файл не текстовый"});
    return;
  }
  source_ = path;
  bool shortened = false;
  ShowPath(Item(idStatus), path, &hint_, &shortened);
  if (shortened) SetHint(idStatus, {hint_.c_str(), hint_.c_str()});
  const std::string bytes = ReadFileBytes(path).value_or("");
  // lines_ holds the raw source lines even in mode 1, where the list shows the converted lines
  // instead; widths and the mode 2 conversion use lines_.
  lines_ = SplitLines(bytes);
  HWND list = Item(idList);
  FillListBox(list, mode_ == 1 ? SplitLines(Utf8ToAnsi(bytes)) : lines_, false);
  // Horizontal extent: the widest line plus 7 pixels.
  HDC dc = GetDC(list);
  // The list's own font is selected so measured widths match what the list draws; the old object
  // is restored before the DC is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (const auto& line : lines_) {
    const std::wstring w = AnsiToWide(line);
    SIZE size{};
    GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
    widest = std::max<int>(widest, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 7), 0);
  EnableWindow(Item(idGo), !bytes.empty());
  // In mode 1, a source that fails the UTF-8 test asks for confirmation, and Go stays enabled only
  // on Yes. For example, a plain ASCII file has no multi-byte sequence, so IsBufferUtf8 gives
  // false and the question is asked.
  if (mode_ == 1 && !bytes.empty() && !IsUtf8File(path)) {
    const int answer = winui::Prompt(Handle(), zmQuestion,
                                     {"The source file is not UTF file\r\rContinue?",
                                      "Исходный файл не UTF-файл\r\rПродолжить?"});
    EnableWindow(Item(idGo), answer == IDYES);
  }
}

// UTF-16 and UTF-32 sources are reported instead of turning into an empty or garbled target.
bool TfrmConvert::RefuseEncoding(int kind) {
  // The Russian wording omits the trailing " text". The method always returns false, so ConvertTo
  // can return its result directly.
  const bool ru = InterfaceLanguage() == zplRussian;
  winui::PromptText(Handle(), zmError,
                    Utf8ToWide(std::string(ru ? "Исходный файл в кодировке " : "The source file is ") +
                               BomTypeName(static_cast<tBomTypeOfFile>(kind)) + (ru ? "" : " text")));
  return false;
}

bool TfrmConvert::ConvertTo(const std::string& target) {
  if (SameFile(target, source_)) {
    winui::Prompt(Handle(), zmError, kSameFile);
    return false;
  }
  std::string out;
  if (mode_ == 0) {
    // Mode 0 rereads the file rather than joining lines_, so the original line breaks survive.
    // substr(0, 4) gives fewer bytes for shorter files, and any result other than btofANSI, a
    // UTF-8 mark included, is refused.
    const std::string bytes = ReadFileBytes(source_).value_or("");
    size_t mark = 0;
    const tBomTypeOfFile kind = DetectBom(bytes.substr(0, 4), &mark);
    if (kind != btofANSI) {
      return RefuseEncoding(kind);
    }
    out = (SendMessageW(Item(idBom), BM_GETCHECK, 0, 0) == BST_CHECKED ? kUtf8Bom : "") + AnsiToUtf8(bytes);
  } else if (mode_ == 1) {
    // ReadTextAsAnsi drops a UTF-8 mark and converts; ANSI text comes back unchanged, so both
    // kinds are accepted.
    const tBomTypeOfFile kind = ReadTextAsAnsi(source_, &out);
    if (kind != btofANSI && kind != btofUTF8) {
      return RefuseEncoding(kind);
    }
  } else {
    // Mode 2 converts the lines split at open time, so changes to the file since then are not
    // seen; every line, the last included, gets CR LF.
    for (const auto& line : lines_) out += JSON_ConvertLanguage(line, kJsonCyrillicRule) + "\r\n";
  }
  // Go is disabled once the checks pass, even if the write then fails; refusals return earlier and
  // leave it enabled. Opening a file enables it again.
  EnableWindow(Item(idGo), FALSE);
  return WriteFileBytes(target, out);
}

bool TfrmConvert::OnCommand(int id, int code, HWND) {
  switch (id) {
    case idOpen: {
      // Each case tests its own notification code because the label sends STN_CLICKED rather than
      // BN_CLICKED.
      if (code != BN_CLICKED) return false;
      const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kAnyFileFilter);
      if (!path.empty()) OpenFile(path);
      return true;
    }
    case idBomLabel:
      if (code != STN_CLICKED) return false;
      SetBom(SendMessageW(Item(idBom), BM_GETCHECK, 0, 0) != BST_CHECKED);
      return true;
    case idGo: {
      if (code != BN_CLICKED) return false;
      const std::string path = winui::PickSaveFile(Handle(), winui::kAssignTargetTitle, winui::kAnyFileFilter,
                                                   ConvertTargetName(source_), nullptr);
      if (!path.empty()) ConvertTo(path);
      return true;
    }
    // Close reacts to any notification code from the close button.
    case idClose:
      Close();
      return true;
  }
  return false;
}

void ShowOemAnsiWindow() { winui::ShowTool<TfrmOemAnsi>(false); }
void ShowConvertWindow(int mode) { winui::ShowTool<TfrmConvert>(false, mode); }

}  // namespace zelt::text
