/*
 * Three tool forms built on winui::Form: a two-field length calculator, a sorter for a file of
 * ANSI lines, and a first-letter capitaliser. Each form builds its controls in OnCreate and
 * handles control notifications in OnCommand, returning false for anything it does not handle so
 * Form can deal with it. The two file tools share the helpers from TextWindowKit. They read lines
 * with LoadAnsiLines, keep a changed copy in memory, and write it joined with CRLF to a name that
 * UniqueTargetName derives from the source with a suffix. Both ask for a source on first
 * activation unless OpenFile was called earlier. The Show*Window functions open each form through
 * ShowTool.
 */
#include "text/win/RussianWindows.h"

#include "base/File.h"
#include "base/Utf.h"
#include "text/RussianText.h"
#include "text/TextEncoding.h"
#include "text/win/TextWindowKit.h"
#include "winui/App.h"
#include "winui/FilePick.h"
#include "winui/UserPrompt.h"

namespace zelt::text {

// ---- text-pair length ----

TfrmZPL::TfrmZPL() : Form({"Calculate length “ZPL” text", "Вычислить длину “ZPL” текста"}, 520, 190) {}

void TfrmZPL::OnCreate() {
  // A fixed-pitch face for both edits, so equal character counts take equal widths.
  const winui::FontStyle fixed{L"Courier New", 15, 0, 0};
  AddLabel(idEngLabel, {"Eng:", "Eng:"}, {8, 14, 36, 18});
  AddEdit(idEdit1, {46, 10, 400, 24});
  SetStyle(idEdit1, fixed);
  AddLabel(idEngLength, {"0", "0"}, {454, 14, 50, 18});
  AddLabel(idRusLabel, {"Rus:", "Rus:"}, {8, 46, 36, 18});
  AddEdit(idEdit2, {46, 42, 400, 24});
  SetStyle(idEdit2, fixed);
  AddLabel(idRusLength, {"0", "0"}, {454, 46, 50, 18});
  AddLabel(idSize, {"0", "0"}, {200, 76, 120, 40}, akTopLeft, SS_CENTER);
  SetStyle(idSize, {L"Tahoma", 34, winui::fsBold, winui::clr::Navy});
  // The text before '|' is the short hint that ShortHint extracts; the whole string is framed as "
  // text |".
  SetHint(idSize, {" double click to copy to the clipboard |", " двойной щелчок - копировать в буфер обмена |"});
  AddLabel(idClear, {"Click here to clear the input area", "Щелкните здесь, чтобы очистить поле ввода"},
           {8, 124, 300, 18});
  SetStyle(idClear, {L"Tahoma", 13, winui::fsUnderline, winui::clr::Blue});
  AddCloseButton(idClose);
}

void TfrmZPL::Update() {
  // Counts are UTF-16 code units from the edit controls, not bytes: "Да" counts 2 here, although
  // it is 4 bytes in UTF-8.
  const size_t eng = GetWindowTextLengthW(Item(idEdit1)), rus = GetWindowTextLengthW(Item(idEdit2));
  SetWindowTextW(Item(idEngLength), std::to_wstring(eng).c_str());
  SetWindowTextW(Item(idRusLength), std::to_wstring(rus).c_str());
  SetWindowTextW(Item(idSize), std::to_wstring(ZplLength(eng, rus)).c_str());
  // A text wider than its edit shows in full as the hint.
  const std::wstring text = ItemText(idEdit1);
  // Measures the English text in the edit's own font, because the hint should appear only when the
  // text does not fit.
  HWND edit = Item(idEdit1);
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  // The previous font is put back before the DC is released, so the DC is returned as it was
  // received.
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  RECT r{};
  GetClientRect(edit, &r);
  // The 7 pixels allow for the edit's inner margins. For example, with a client width of 400 and
  // text 395 wide, 402 > 400, so the full text becomes the hint; otherwise the hint is emptied.
  hint_ = size.cx + 7 > r.right ? " " + WideToUtf8(text) + " |" : "";
  SetHint(idEdit1, {hint_.c_str(), hint_.c_str()});
}

bool TfrmZPL::OnCommand(int id, int code, HWND) {
  // A change in either edit recomputes both lengths, the combined ZplLength figure and the
  // overflow hint.
  if ((id == idEdit1 || id == idEdit2) && code == EN_CHANGE) {
    Update();
    return true;
  }
  if (id == idClear && code == STN_CLICKED) {
    SetWindowTextW(Item(idEdit1), L"");
    SetWindowTextW(Item(idEdit2), L"");
    Update();
    // Focus returns to the English field, so the user can type at once.
    SetFocus(Item(idEdit1));
    return true;
  }
  if (id == idSize && code == STN_DBLCLK) {
    const std::wstring number = ItemText(idSize);
    // Clipboard sequence: open, EmptyClipboard to take ownership, then hand over movable global
    // memory holding the number and its terminator. For "1234", that is (4 + 1) × 2 = 10 bytes.
    if (OpenClipboard(Handle())) {
      EmptyClipboard();
      const size_t bytes = (number.size() + 1) * sizeof(wchar_t);
      if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        memcpy(GlobalLock(memory), number.c_str(), bytes);
        GlobalUnlock(memory);
        // When SetClipboardData succeeds the system owns the memory; only on failure is it freed
        // here.
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
      }
      CloseClipboard();
    }
    // The double click counts as handled even when the clipboard could not be opened; nothing is
    // reported.
    return true;
  }
  if (id == idClose && code == BN_CLICKED) {
    Close();
    return true;
  }
  return false;
}

// ---- Russian sort ----

TfrmSort::TfrmSort() : Form({"Sorting  (short string)", "Сортировка  (короткая строка)"}, 560, 420) {
  // Lets the user resize the window; the controls added with akAll and akTopWide then follow the
  // new size through their anchors.
  resizable_ = true;
}

void TfrmSort::OnCreate() {
  AddButton(idSource, {"Source", "Источник"}, {8, 8, 90, 26});
  AddButton(idTarget, {"Target", "Цель"}, {104, 8, 90, 26});
  AddEdit(idTargetEdit, {200, 10, 250, 22}, akTopWide, ES_AUTOHSCROLL | ES_READONLY);
  AddButton(idSave, {"Save", "Сохранить"}, {458, 8, 94, 26}, akTopRight);
  // The tab control only draws the page headers. Both list boxes lie over the same rectangle
  // inside it, and ShowPage shows one of them.
  AddControl(WC_TABCONTROLW, idTabs, {nullptr, nullptr}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, {8, 40, 544, 330},
             akAll);
  AddListBox(idSourceList, {14, 68, 532, 296}, akAll, WS_VSCROLL | LBS_NOINTEGRALHEIGHT);
  AddListBox(idSortedList, {14, 68, 532, 296}, akAll, WS_VSCROLL | LBS_NOINTEGRALHEIGHT);
  AddCloseButton(idClose);
  // Save and Target stay disabled until OpenFile has loaded a file and chosen a target.
  EnableWindow(Item(idSave), FALSE);
  EnableWindow(Item(idTarget), FALSE);
}

void TfrmSort::ShowPage(int page) {
  HWND tabs = Item(idTabs);
  // The tabs are rebuilt on each call, so their titles follow the current interface language.
  TabCtrl_DeleteAllItems(tabs);
  const bool ru = InterfaceLanguage() == zplRussian;
  std::wstring titles[] = {ru ? L" Исходные данные " : L" Source data ", ru ? L" Отсортированные данные " : L" Sorted data "};
  for (int i = 0; i < 2; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = titles[i].data();
    TabCtrl_InsertItem(tabs, i, &item);
  }
  TabCtrl_SetCurSel(tabs, page);
  ShowWindow(Item(idSourceList), page == 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(idSortedList), page == 1 ? SW_SHOW : SW_HIDE);
  // Raises the visible list above the tab control it overlaps in the z-order.
  SetWindowPos(Item(page == 0 ? idSourceList : idSortedList), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TfrmSort::OnFirstActivate() {
  if (!source_.empty()) return;   // a source was given before the window came up
  ShowPage(0);
  // If the picker is cancelled the path is empty, and the form stays on the empty source page.
  const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kTextFileFilter);
  if (!path.empty()) OpenFile(path);
}

void TfrmSort::ShowTarget() {
  SetWindowTextW(Item(idTargetEdit), Utf8ToWide(target_).c_str());
  hint_ = " " + target_ + " |";
  SetHint(idTargetEdit, {hint_.c_str(), hint_.c_str()});
}

void TfrmSort::OpenFile(const std::string& path) {
  std::vector<std::string> lines;
  // An unreadable file and a file with no lines get the same message. The earlier source_, lists
  // and target are left unchanged.
  if (!LoadAnsiLines(path, &lines) || lines.empty()) {
    winui::Prompt(Handle(), zmError, kListEmpty);
    ShowPage(0);
    return;
  }
  source_ = path;
  FillListBox(Item(idSourceList), lines, false);
  // The source list keeps the file's order; only the copy in sorted_ is sorted.
  sorted_ = lines;
  SortRussian(sorted_);
  FillListBox(Item(idSortedList), sorted_, false);
  ShowPage(1);
  // The target name is derived from the source with the suffix "_Sort", with FileExists passed as
  // the existence test.
  target_ = UniqueTargetName(source_, "_Sort", FileExists);
  ShowTarget();
  EnableWindow(Item(idSave), TRUE);
  EnableWindow(Item(idTarget), TRUE);
}

bool TfrmSort::Save() {
  // Refuses when nothing is loaded or when the target is the source file, and in that case leaves
  // the buttons enabled.
  if (sorted_.empty() || SameFile(target_, source_)) return false;
  const bool ok = WriteFileBytes(target_, JoinLinesCrLf(sorted_));
  // Both buttons are disabled even when the write failed; opening a file enables them again.
  EnableWindow(Item(idSave), FALSE);
  EnableWindow(Item(idTarget), FALSE);
  return ok;
}

void TfrmSort::OnClosed() {
  // With source_ cleared, OnFirstActivate asks for a file again if this form object is shown anew.
  // sorted_ and the list boxes keep their old content.
  source_.clear();
  target_.clear();
}

bool TfrmSort::OnNotify(NMHDR* header, LRESULT&) {
  // Only selection changes of this form's tab control are handled; every other notification goes
  // back to Form.
  if (header->idFrom != idTabs || header->code != TCN_SELCHANGE) return false;
  ShowPage(TabCtrl_GetCurSel(Item(idTabs)));
  return true;
}

bool TfrmSort::OnCommand(int id, int code, HWND) {
  // Only button clicks are handled here; other notification codes fall through to Form.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case idSource: {
      const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kTextFileFilter);
      if (!path.empty()) OpenFile(path);
      return true;
    }
    case idTarget: {
      // The save dialog starts from the current target_ and uses "txt" as its default extension.
      const std::string path =
          winui::PickSaveFile(Handle(), winui::kAssignTargetTitle, winui::kTextFileFilter, target_, L"txt");
      if (!path.empty()) {
        target_ = path;
        ShowTarget();
      }
      return true;
    }
    case idSave:
      // Save's result is ignored, so a refused or failed save gives no message.
      Save();
      return true;
    case idClose:
      Close();
      return true;
  }
  return false;
}

// ---- first capitals ----

TfrmFChar::TfrmFChar() : Form({"Set first character to Uppercase", "Установить первый символ в верхний регистр"}, 560, 400) {
  resizable_ = true;
}

void TfrmFChar::OnCreate() {
  AddButton(idOpen, kOpenText, {8, 8, 90, 26});
  AddButton(idAction, kGoText, {104, 8, 110, 26});
  AddListBox(idList, {8, 42, 544, 310}, akAll, WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT);
  // A fixed-pitch font, so tabs expanded by FillListBox line up in columns.
  SetStyle(idList, {L"Courier New", 14, 0, 0});
  AddCloseButton(idClose);
  // The Action button stays hidden until a file is loaded.
  ShowWindow(Item(idAction), SW_HIDE);
}

void TfrmFChar::OnFirstActivate() {
  if (!source_.empty()) return;   // a source was given before the window came up
  const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kTextFileFilter);
  if (!path.empty()) OpenFile(path);
}

void TfrmFChar::OpenFile(const std::string& path) {
  std::vector<std::string> lines;
  if (!LoadAnsiLines(path, &lines) || lines.empty()) {
    winui::Prompt(Handle(), zmError, kListEmpty);
    return;
  }
  source_ = path;
  lines_ = lines;
  // A new file always starts at the "Let's go" step, even if the previous one was converted but
  // never saved.
  converted_ = false;
  FillListBox(Item(idList), lines_, true);
  SetText(idAction, kGoText);
  ShowWindow(Item(idAction), SW_SHOW);
}

void TfrmFChar::Action() {
  if (!converted_) {
    // Converts in place, so the original lines are gone from memory after this step.
    for (auto& line : lines_) line = FirstCapital(line);
    FillListBox(Item(idList), lines_, true);
    SetText(idAction, kSaveText);
    converted_ = true;
    return;
  }
  // Each save derives a fresh "_OUT" name from the source. The write result is ignored, and hiding
  // the button means saving again requires opening a file again.
  saved_ = UniqueTargetName(source_, "_OUT", FileExists);
  WriteFileBytes(saved_, JoinLinesCrLf(lines_));
  ShowWindow(Item(idAction), SW_HIDE);
}

bool TfrmFChar::OnCommand(int id, int code, HWND) {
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

void ShowZplWindow() { winui::ShowTool<TfrmZPL>(false); }
void ShowSortWindow() { winui::ShowTool<TfrmSort>(false); }
void ShowFirstCharWindow() { winui::ShowTool<TfrmFChar>(false); }

}  // namespace zelt::text
