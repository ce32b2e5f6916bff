/*
 * Searches a single file for a text or hexadecimal pattern and lists each hit's offset and, for
 * text files, its line position and content in an owner-data list view. Go turns the typed text
 * into a byte pattern, runs the search, times it and hands the hits to ShowResults, which builds
 * rows_ and shows the list. OnNotify serves each cell from rows_. OnLanguage rebuilds the whole
 * menu bar and the mode hint, and it is called after every state change that affects them, such as
 * the Save item's enabled state through canSave_. Reset hides the list and disables Save before
 * each open or search, and SaveReport writes the current rows as HTML.
 */
#include "search/win/TextInFileWindow.h"

#include <chrono>
#include <cstdio>

#include "base/File.h"
#include "base/Utf.h"
#include "search/TextSearchReport.h"
#include "text/CodePages.h"
#include "winui/App.h"
#include "winui/FilePick.h"
#include "winui/UserPrompt.h"

namespace zelt::search {
namespace {

const TextPair kOpenText{"Open", "Открыть"};
const TextPair kSaveText{"Save…", "Сохранить…"};
const TextPair kFileMenu{"&File", "&Файл"};
const TextPair kHelpMenu{"&Help", "&Помощь"};
const TextPair kCloseMenu{"Close", "Закрыть"};
const TextPair kFirstAid{"First aid", "Первая помощь"};
const TextPair kAbout{"About", "О программе"};
const TextPair kHtmlFilter{"File in HyperText Markup Language format|*.html|",
                           "Файл в формате HyperText Markup Language|*.html|"};

bool Russian() { return InterfaceLanguage() == zplRussian; }

}  // namespace

// The window can be resized but not below 500 x 300.
TfrmTextInFile::TfrmTextInFile() : Form({"Search text in a file", "Поиск текста в файле"}, 660, 420) {
  resizable_ = true;
  minWidth_ = 500;
  minHeight_ = 300;
}

TfrmTextInFile::~TfrmTextInFile() = default;

void TfrmTextInFile::OnCreate() {
  AddButton(idOpen, kOpenText, {8, 8, 80, 26});
  SetHint(idOpen, {" click here to open an existing file |", " нажмите здесь, чтобы открыть существующий файл |"});
  AddCheckBox(idMode, {"Hex", "Hex"}, {96, 8, 44, 26});
  // BS_PUSHLIKE makes the Hex check box look like a toggle button, and its checked state is the
  // mode.
  SetWindowLongPtrW(Item(idMode), GWL_STYLE, GetWindowLongPtrW(Item(idMode), GWL_STYLE) | BS_PUSHLIKE);
  AddLabel(idModeLabel, {"text for search: ", "текст для поиска: "}, {146, 14, 126, 18});
  AddEdit(idSearch, {274, 10, 284, 22}, akTopWide);
  AddButton(idGo, {"Let's go", "Поехали"}, {566, 8, 86, 26}, akTopRight);
  SetHint(idGo, {" click here to begin searching |", " нажмите здесь, чтобы начать поиск |"});
  AddEdit(idFile, {8, 42, 460, 22}, akTopWide, ES_AUTOHSCROLL | ES_READONLY);
  AddLabel(idTime, {nullptr, nullptr}, {476, 46, 176, 18}, akTopRight);
  AddListView(idList, {8, 72, 644, 340}, akAll, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS);
  ListView_SetExtendedListViewStyle(Item(idList), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  SetStyle(idList, {L"Courier New", 14, 0, 0});
  AddColumn(idList, {"  №№", "  №№"}, 60);
  AddColumn(idList, {"Offset", "Смещение"}, 90);
  AddColumn(idList, {"Position", "Позиция"}, 63);
  AddColumn(idList, {"Value of the string", "Значение строки"}, 420);
  // The menu bar starts empty. Reset calls OnLanguage, which fills it.
  menu_ = CreateMenu();
  SetMenu(Handle(), menu_);
  Reset();
  UpdateGo();
}

void TfrmTextInFile::OnLanguage() {
  // OnLanguage can run before the menu exists, and then does nothing.
  if (!menu_) return;
  while (GetMenuItemCount(menu_) > 0) DeleteMenu(menu_, 0, MF_BYPOSITION);
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, idMenuOpen, winui::W(kOpenText).c_str());
  AppendMenuW(file, MF_STRING | (canSave_ ? 0 : MF_GRAYED), idMenuSave, winui::W(kSaveText).c_str());
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, idMenuClose, winui::W(kCloseMenu).c_str());
  HMENU help = CreatePopupMenu();
  AppendMenuW(help, MF_STRING, idMenuHelp, winui::W(kFirstAid).c_str());
  AppendMenuW(help, MF_STRING, idMenuAbout, winui::W(kAbout).c_str());
  AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), winui::W(kFileMenu).c_str());
  AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(help), winui::W(kHelpMenu).c_str());
  DrawMenuBar(Handle());
  // The toggle's hint names the other mode.
  SetHint(idMode, HexMode() ? TextPair{" click here to enter text to \r search for character string |",
                                       " нажмите здесь, чтобы введите текст \r для поиска символьной строки |"}
                            : TextPair{" click here to enter text to \r search for hexadecimal string |",
                                       " нажмите здесь, чтобы введите текст \r для поиска шестнадцатеричный строки |"});
}

void TfrmTextInFile::OnFirstActivate() {
  // A file opened before the first activation, such as through OpenFile by a caller, suppresses
  // the opening file dialog.
  if (!path_.empty()) return;
  const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kAnyFileFilter);
  if (!path.empty()) OpenFile(path);
}

bool TfrmTextInFile::HexMode() const { return SendMessageW(Item(idMode), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TfrmTextInFile::Reset() {
  SetWindowTextW(Item(idTime), L"");
  ShowWindow(Item(idList), SW_HIDE);
  // Save stays disabled until ShowResults has rows to report. OnLanguage greys the menu item to
  // match.
  canSave_ = false;
  OnLanguage();
}

void TfrmTextInFile::UpdateGo() {
  // Go needs both an open file and non-empty search text.
  EnableWindow(Item(idGo), !path_.empty() && GetWindowTextLengthW(Item(idSearch)) > 0);
}

void TfrmTextInFile::OpenFile(const std::string& path) {
  path_ = path;
  SetWindowTextW(Item(idFile), Utf8ToWide(path).c_str());
  Reset();
  UpdateGo();
}

void TfrmTextInFile::SetSearch(const std::wstring& text, bool hex) {
  SendMessageW(Item(idMode), BM_SETCHECK, hex ? BST_CHECKED : BST_UNCHECKED, 0);
  // The hint names the other mode, so it is refreshed after the mode changes.
  OnLanguage();
  SetWindowTextW(Item(idSearch), text.c_str());
  UpdateGo();
}

void TfrmTextInFile::Go() {
  if (path_.empty() || GetWindowTextLengthW(Item(idSearch)) == 0) return;
  Reset();
  std::wstring typed = ItemText(idSearch);
  const bool hex = HexMode();
  std::string pattern;
  if (hex) {
    if (typed.size() % 2 != 0) {
      const int answer = winui::Prompt(
          Handle(), zmWarning,
          {"• Number of entered characters is odd.\r\r• The length of the text, for processing,\r  is reduced by one "
           "character.\r\rContinue?",
           "• Количество введенных символов нечетное.\r\r• Длина текста, для обработки, уменьшается\r  на один "
           "символ.\r\rПродолжить?"});
      if (answer != IDYES) return;
      // An odd hex length is cut by one character after confirmation, so "ABC" is searched as
      // "AB".
      typed.pop_back();
    }
    if (!ParseHexPattern(WideToUtf8(typed), &pattern)) {
      winui::Prompt(Handle(), zmError,
                    {"Text is not a hexadecimal value", "Текст не является шестнадцатеричным значением"});
      return;
    }
  } else {
    // Text mode searches for the typed text as bytes in the ANSI code page.
    pattern = text::Utf8ToAnsi(WideToUtf8(typed));
  }
  // The typed text and mode are kept for the saved report, after any trimming.
  searched_ = typed;
  searchedHex_ = hex;
  const auto start = std::chrono::steady_clock::now();
  const auto hits = hex ? FindBytesInFile(path_, pattern) : FindTextInFile(path_, pattern);
  // The elapsed time covers only the file search, measured with a steady clock.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  ShowResults(hits, ms.count());
}

void TfrmTextInFile::ShowResults(const std::vector<int64_t>& hits, int64_t ms) {
  rows_.clear();
  if (hits.empty()) {
    SetText(idTime, {"Not found source data", "Не найдены исходные данные"});
    SetStyle(idTime, {L"Tahoma", 13, winui::fsBold, winui::clr::Red});
    return;
  }
  elapsed_ = DurationInWords(ms, Russian());
  SetWindowTextW(Item(idTime), Utf8ToWide((Russian() ? "Затраченное время: " : "Elapsed time: ") + elapsed_).c_str());
  SetStyle(idTime, {L"Tahoma", 13, 0, 0});
  const int kind = FileTextKind(path_);
  // When FileTextKind gives 2, the elapsed time shows but the list stays hidden and Save stays
  // disabled.
  if (kind == 2) return;
  textFile_ = kind == 1;
  rows_ = BuildHitRows(path_, hits, textFile_);
  HWND list = Item(idList);
  // Files that are not text get a zero-width Position column and a narrower value column.
  ListView_SetColumnWidth(list, 2, textFile_ ? Scale(63) : 0);
  ListView_SetColumnWidth(list, 3, Scale(textFile_ ? 420 : 200));
  // Two closing lines: a blank one and the elapsed time.
  ListView_SetItemCountEx(list, static_cast<int>(rows_.size()) + 2, LVSICF_NOINVALIDATEALL);
  InvalidateRect(list, nullptr, TRUE);
  ShowWindow(list, SW_SHOW);
  canSave_ = true;
  OnLanguage();
}

bool TfrmTextInFile::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->idFrom != idList || header->code != LVN_GETDISPINFOW) return false;
  auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  if (!(info->item.mask & LVIF_TEXT)) return false;
  const size_t i = static_cast<size_t>(info->item.iItem);
  std::string text;
  char buffer[32];
  if (i < rows_.size()) {
    const HitRow& row = rows_[i];
    switch (info->item.iSubItem) {
      case 0: std::snprintf(buffer, sizeof buffer, "%5d", row.number); text = buffer; break;
      case 1: std::snprintf(buffer, sizeof buffer, "%08llX", static_cast<unsigned long long>(row.offset)); text = buffer; break;
      case 2: if (row.hasLine) { std::snprintf(buffer, sizeof buffer, "%4d", row.line.column); text = buffer; } break;
      case 3: if (row.hasLine) text = text::AnsiToUtf8(row.line.text); break;
    }
  } else if (i == rows_.size() + 1 && info->item.iSubItem == (textFile_ ? 3 : 1)) {
    text = ElapsedLine(Russian(), elapsed_);
  }
  // The string lives in the member cell_, so the pointer stays valid after the handler returns and
  // the list view reads it.
  cell_ = Utf8ToWide(text);
  info->item.pszText = const_cast<wchar_t*>(cell_.c_str());
  result = 0;
  return true;
}

bool TfrmTextInFile::SaveReport(const std::string& path) const {
  TextSearchReport report;
  report.russian = Russian();
  // The author field is fixed to this program's name.
  report.author = "ZeltUnitType";
  report.searchText = WideToUtf8(searched_);
  report.hexMode = searchedHex_;
  report.fileName = path_;
  report.textFile = textFile_;
  report.rows = rows_;
  report.elapsed = elapsed_;
  return WriteFileBytes(path, BuildTextSearchHtml(report));
}

bool TfrmTextInFile::OnKey(WPARAM key) {
  // Enter in the search box starts a search. Other keys go to the base form.
  if (key == VK_RETURN && GetFocus() == Item(idSearch)) {
    Go();
    return true;
  }
  return Form::OnKey(key);
}

bool TfrmTextInFile::OnCommand(int id, int code, HWND) {
  switch (id) {
    case idOpen:
    case idMenuOpen: {
      const std::string path = winui::PickOpenFile(Handle(), winui::kSelectSourceTitle, winui::kAnyFileFilter);
      if (!path.empty()) OpenFile(path);
      return true;
    }
    case idMode:
      if (code != BN_CLICKED) return false;
      // Switching mode clears the search text, because text typed for one mode does not fit the
      // other.
      SetWindowTextW(Item(idSearch), L"");
      OnLanguage();
      UpdateGo();
      return true;
    case idModeLabel:
      if (code != STN_CLICKED) return false;
      // Clicking the label toggles the Hex button and clears the text like the button itself does.
      SendMessageW(Item(idMode), BM_SETCHECK, HexMode() ? BST_UNCHECKED : BST_CHECKED, 0);
      SetWindowTextW(Item(idSearch), L"");
      OnLanguage();
      return true;
    case idSearch:
      if (code == EN_CHANGE) UpdateGo();
      return code == EN_CHANGE;
    case idGo:
      Go();
      return true;
    case idMenuSave: {
      if (!canSave_) return true;
      const std::wstring wide = Utf8ToWide(path_);
      // For "C:\docs\report.txt" the proposed name becomes "Text in File report". Both slash kinds
      // split the path, and only the last extension is dropped.
      const size_t slash = wide.find_last_of(L"\\/");
      std::wstring name = slash == std::wstring::npos ? wide : wide.substr(slash + 1);
      const size_t dot = name.find_last_of(L'.');
      if (dot != std::wstring::npos) name.erase(dot);
      const std::string target = winui::PickSaveFile(Handle(), winui::kAssignTargetTitle, kHtmlFilter,
                                                     "Text in File " + WideToUtf8(name), L"html");
      if (!target.empty()) SaveReport(target);
      return true;
    }
    case idMenuClose:
      Close(IDCANCEL);
      return true;
    case idMenuHelp:
    // Both Help items open the same About window.
    case idMenuAbout:
      winui::ShowAbout(Handle());
      return true;
  }
  return false;
}

void ShowTextInFileWindow() { winui::ShowTool<TfrmTextInFile>(false); }

}  // namespace zelt::search
