/*
 * Four-page window for folder checksums. The start page explains the tool; Create lists the CRC of
 * each file in a chosen folder and saves the list to a .crc file; Check compares a folder with a
 * saved .crc file; View lists the records of a .crc file. ShowPage swaps the visible controls and
 * works out again whether Save, Report and Let's go are enabled, based on created_, checked_, the
 * two check paths and busy_. Create and Check run inside RunBusy, which pumps messages after each
 * row and defers a close request through closePending_ until the step returns.
 */
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <ctime>

#include "base/File.h"
#include "base/Utf.h"
#include "search/Crc.h"
#include "search/win/CrcWindows.h"
#include "search/win/SearchUi.h"
#include "winui/UserPrompt.h"

namespace zelt::search {
namespace {

const TextPair kCreation{"Creation", "Создание"};
const TextPair kChecking{"Checking", "Проверка"};
const TextPair kViewing{"Viewing", "Просмотр"};
const TextPair kSelectFolder{"Please select source folder", "Пожалуйста, выберите исходную папку"};
const TextPair kSelectFile{"Please select source file", "Пожалуйста, выберите исходный файл"};
const TextPair kFileName{"File name", "Имя файла"};
const TextPair kFolderCaption{"Folder", "Папка"};
const TextPair kCrcFilter{"The file “Cyclic Redundancy Code” (*.crc)|*.crc|",
                          "Файл “Циклического избыточного кода” (*.crc)|*.crc|"};
const TextPair kBadExtension{"Incorrect file extension", "Неверное расширение файла"};
const TextPair kBadHeader{"Incorrect header value.", "Неправильное значение заголовка."};
const TextPair kCannotOpen{"The file cannot be opened.", "Файл не удается открыть."};
const TextPair kDamaged{"The checksum file is damaged:\ronly the records before the damage were read.",
                        "Файл контрольных сумм поврежден:\rпрочитаны только записи до повреждения."};
const TextPair kFileBusy{"The program cannot access the file because\rit is being used by another process",
                         "Программа не может получить доступ к файлу,\rтак как этот файл занят другим процессом"};
const TextPair kSelectFolderHint{" click here to select source folder |", " нажмите здесь, чтобы выбрать исходную папку |"};
const TextPair kSelectFileHint{" click here to select source file |", " нажмите здесь, чтобы выбрать исходный файл |"};
const TextPair kReport{"Report", "Отчет"};
const TextPair kWikiLink{"https://en.wikipedia.org/wiki/Cyclic_redundancy_check",
                         "https://ru.wikipedia.org/wiki/Циклический_избыточный_код"};
constexpr char kProposedName[] = "Cyclic Redundancy Code.crc";

// The packed local date is written into the header of each saved file.
uint16_t Today() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return PackCrcDate(t.wYear, t.wMonth, t.wDay);
}

// A packed value of 0 means no date and gives empty text; any other value is formatted in the
// user's short date format.
std::string DateText(uint16_t packed) {
  int y, m, d;
  UnpackCrcDate(packed, &y, &m, &d);
  if (!packed) return "";
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  wchar_t text[64] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, text, 63);
  return WideToUtf8(text);
}

// kNoIcon maps to -1, which AddRow turns into I_IMAGENONE.
int IconOf(uint32_t tag) { return TagIcon(tag) == kNoIcon ? -1 : static_cast<int>(TagIcon(tag)); }

}  // namespace

void ShowCrcFolderWindow() { winui::ShowTool<TfrmCrcFolder>(false); }

TfrmCrcFolder::TfrmCrcFolder() : Form({"Cyclic redundancy code", "CRC:  Циклический избыточный код"}, 600, 440) {}

void TfrmCrcFolder::OnCreate() {
  using namespace winui;
  AddLabel(idModeCaption, {"Operating mode with the “CRC”:  ", "Режим работы с “CRC”:  "}, {8, 13, 226, 16});
  AddButton(idCreation, kCreation, {236, 8, 100, 26});
  AddButton(idChecking, kChecking, {342, 8, 100, 26});
  AddButton(idViewing, kViewing, {448, 8, 100, 26});

  AddLabel(idStartTitle, {"Please select the mode of operation", "Пожалуйста, выберите режим работы"},
           {8, 60, 584, 20}, akTopWide, SS_CENTER);
  SetStyle(idStartTitle, {L"Tahoma", 16, fsBold, clr::Navy});
  AddLabel(idStartText,
           {"The program is designed to create checksums of files in the current folder for later monitoring "
            "of data integrity.",
            "Программа предназначена для создания контрольных сумм файлов в текущей папке для последующего "
            "контроля целостности данных."},
           {28, 96, 544, 40}, akTopWide, SS_CENTER);
  AddLabel(idStartNote, {"Files with the extension “CRC”  - are ignored", "Файлы с расширением “CRC” - игнорируются"},
           {8, 150, 584, 18}, akTopWide, SS_CENTER);
  SetStyle(idStartNote, {L"Tahoma", 13, fsBold, clr::Maroon});
  AddLabel(idStartLink, {"Cyclic redundancy code", "Циклический избыточный код"}, {8, 186, 584, 18}, akTopWide,
           SS_CENTER);
  SetStyle(idStartLink, {L"Tahoma", 13, fsUnderline, clr::Blue});

  AddButton(idCreateOpen, {"Open", "Открыть"}, {8, 46, 90, 26});
  SetHint(idCreateOpen, kSelectFolderHint);
  AddLabel(idCreatePath, kSelectFolder, {104, 48, 488, 22}, akTopWide, SS_SUNKEN | SS_PATHELLIPSIS | SS_CENTERIMAGE);
  AddListView(idCreateList, {8, 78, 584, 318}, akAll, LVS_REPORT | LVS_SHAREIMAGELISTS | LVS_SINGLESEL);
  AddColumn(idCreateList, kFileName, 480);
  AddColumn(idCreateList, {"CRC", "CRC"}, 80, LVCFMT_CENTER);
  AddButton(idCreateSave, {"Save", "Сохранить"}, {8, 404, 100, 28}, akBottomLeft);
  AddButton(idCreateReport, kReport, {114, 404, 100, 28}, akBottomLeft);

  AddButton(idCheckFolder, kFolderCaption, {8, 46, 90, 26});
  SetHint(idCheckFolder, kSelectFolderHint);
  AddLabel(idCheckFolderPath, kSelectFolder, {104, 48, 488, 22}, akTopWide, SS_SUNKEN | SS_PATHELLIPSIS | SS_CENTERIMAGE);
  AddButton(idCheckCrc, {"CRC", "CRC"}, {8, 76, 90, 26});
  SetHint(idCheckCrc, kSelectFileHint);
  AddLabel(idCheckCrcPath, kSelectFile, {104, 78, 488, 22}, akTopWide, SS_SUNKEN | SS_PATHELLIPSIS | SS_CENTERIMAGE);
  AddListView(idCheckList, {8, 108, 584, 288}, akAll, LVS_REPORT | LVS_SHAREIMAGELISTS | LVS_SINGLESEL);
  AddColumn(idCheckList, kFileName, 400);
  AddColumn(idCheckList, kFolderCaption, 80, LVCFMT_CENTER);
  AddColumn(idCheckList, {"CRC", "CRC"}, 80, LVCFMT_CENTER);
  AddButton(idCheckGo, {"Let's go", "Поехали"}, {8, 404, 100, 28}, akBottomLeft);
  AddButton(idCheckReport, kReport, {114, 404, 100, 28}, akBottomLeft);

  AddButton(idViewOpen, {"Open", "Открыть"}, {8, 46, 90, 26});
  SetHint(idViewOpen, kSelectFileHint);
  AddLabel(idViewPath, kSelectFile, {104, 48, 376, 22}, akTopWide, SS_SUNKEN | SS_PATHELLIPSIS | SS_CENTERIMAGE);
  AddLabel(idViewDate, {"", ""}, {486, 48, 106, 22}, akTopRight, SS_SUNKEN | SS_CENTERIMAGE);
  SetHint(idViewDate, {" created date |", " дата создания |"});
  AddListView(idViewList, {8, 78, 584, 318}, akAll, LVS_REPORT | LVS_SHAREIMAGELISTS | LVS_SINGLESEL);
  AddColumn(idViewList, kFileName, 480);
  AddColumn(idViewList, {"CRC", "CRC"}, 80, LVCFMT_CENTER);

  // All three lists use the system small image list; LVS_SHAREIMAGELISTS keeps the list views from
  // destroying it.
  for (int list : {idCreateList, idCheckList, idViewList})
    ListView_SetImageList(Item(list), SystemSmallImages(), LVSIL_SMALL);
  // Path labels start gray as placeholders, and SetPath turns each one blue once a path is chosen.
  for (int id : {idCreatePath, idCheckFolderPath, idCheckCrcPath, idViewPath})
    SetStyle(id, {L"Tahoma", 13, 0, clr::Gray});
  AddCloseButton(idClose);
  ShowPage(pgStart);
}

void TfrmCrcFolder::OnLanguage() {
  // Chosen paths are not text pairs: put them back after the language pass.
  if (!createFolder_.empty()) SetWindowTextW(Item(idCreatePath), Utf8ToWide(createFolder_).c_str());
  if (!checkFolder_.empty()) SetWindowTextW(Item(idCheckFolderPath), Utf8ToWide(checkFolder_).c_str());
  if (!checkFile_.empty()) SetWindowTextW(Item(idCheckCrcPath), Utf8ToWide(checkFile_).c_str());
  if (!viewFile_.empty()) SetWindowTextW(Item(idViewPath), Utf8ToWide(viewFile_).c_str());
  // The date label is formatted again here so that it follows the current locale's short date.
  if (openedDate_) SetWindowTextW(Item(idViewDate), Utf8ToWide("   " + DateText(openedDate_)).c_str());
}

void TfrmCrcFolder::ShowPage(Page page) {
  page_ = page;
  // The mode buttons, the caption label and the close button are not listed, so they stay visible
  // on every page.
  const std::vector<std::pair<Page, std::vector<int>>> pages = {
      {pgStart, {idStartTitle, idStartText, idStartNote, idStartLink}},
      {pgCreate, {idCreateOpen, idCreatePath, idCreateList, idCreateSave, idCreateReport}},
      {pgCheck, {idCheckFolder, idCheckFolderPath, idCheckCrc, idCheckCrcPath, idCheckList, idCheckGo, idCheckReport}},
      {pgView, {idViewOpen, idViewPath, idViewDate, idViewList}}};
  for (const auto& [p, ids] : pages)
    for (int id : ids) ShowWindow(Item(id), p == page ? SW_SHOW : SW_HIDE);
  // Save and Report need rows from a creation, Let's go needs both a folder and a file and no
  // running step, and Check's Report needs results.
  EnableWindow(Item(idCreateSave), !created_.empty());
  EnableWindow(Item(idCreateReport), !created_.empty());
  EnableWindow(Item(idCheckGo), !checkFolder_.empty() && !checkFile_.empty() && !busy_);
  EnableWindow(Item(idCheckReport), !checked_.empty());
}

int TfrmCrcFolder::RowCount(Page page) const {
  // Any page other than Create and Check, including the start page, maps to the View list.
  const int id = page == pgCreate ? idCreateList : page == pgCheck ? idCheckList : idViewList;
  return ListView_GetItemCount(Item(id));
}

void TfrmCrcFolder::SetPath(int id, const std::string& text, bool chosen) {
  SetStyle(id, {L"Tahoma", 13, 0, chosen ? winui::clr::Blue : winui::clr::Gray});
  SetWindowTextW(Item(id), Utf8ToWide(text).c_str());
}

void TfrmCrcFolder::AddRow(int listId, const std::vector<std::string>& cells, int icon) {
  HWND list = Item(listId);
  // cells[0] becomes the item text and the later cells become subitems, using their index as the
  // column number.
  std::wstring text = Utf8ToWide(cells[0]);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  // Rows are always appended at the end.
  item.iItem = ListView_GetItemCount(list);
  item.iImage = icon < 0 ? I_IMAGENONE : icon;
  // The list view copies the text during the insert, so the local strings may go out of scope
  // afterwards.
  item.pszText = text.data();
  const int row = ListView_InsertItem(list, &item);
  for (size_t i = 1; i < cells.size(); ++i) {
    std::wstring cell = Utf8ToWide(cells[i]);
    ListView_SetItemText(list, row, static_cast<int>(i), cell.data());
  }
  // Scrolling to each new row makes the list follow the progress.
  ListView_EnsureVisible(list, row, FALSE);
}

template <class Step>
void TfrmCrcFolder::RunBusy(Step step) {
  // Pumping messages inside a step can deliver another click; this guard keeps a second step from
  // starting.
  if (busy_) return;
  busy_ = true;
  ScanBusy = true;
  for (int id : {idCreation, idChecking, idViewing, idCreateOpen, idCheckGo, idViewOpen}) EnableWindow(Item(id), FALSE);
  step();
  busy_ = false;
  ScanBusy = false;
  // Let's go is not enabled here; the ShowPage call below decides it from the chosen paths and
  // busy_.
  for (int id : {idCreation, idChecking, idViewing, idCreateOpen, idViewOpen}) EnableWindow(Item(id), TRUE);
  ShowPage(page_);
  // The deferred close happens only after the step and its cleanup have finished.
  if (closePending_) Close(IDCANCEL);
}

void TfrmCrcFolder::Create() {
  const std::string folder = ChooseFolder(Handle(), kSelectFolder);
  // If the picker is cancelled, the previous folder and list stay as they were.
  if (folder.empty()) return;
  createFolder_ = folder;
  SetPath(idCreatePath, folder, true);
  RunBusy([&] {
    ListView_DeleteAllItems(Item(idCreateList));
    created_.clear();
    // Rows appear as each CRC is computed; a close request ends the listing early.
    created_ = CreateFolderCrcs(folder, SystemIcons(), [&](const CrcRow& r) {
      AddRow(idCreateList, {r.name, Crc32Text(r.crc)}, IconOf(r.tag));
      winui::ProcessMessages();
      return !closePending_;
    });
    // After the last row the list scrolls back to the top.
    if (!created_.empty()) ListView_EnsureVisible(Item(idCreateList), 0, FALSE);
  });
}

void TfrmCrcFolder::Save() {
  FileDialogRequest request;
  request.save = true;
  request.filter = Tr(kCrcFilter);
  request.proposed = WithPathDelimiter(createFolder_) + kProposedName;
  request.extension = "crc";
  const std::string path = ChooseFile(Handle(), request);
  if (path.empty()) return;
  // The extension is checked after the dialog because the user may type a name with another
  // extension.
  if (!HasCrcExtension(path)) {
    winui::Prompt(Handle(), zmError, kBadExtension);
    return;
  }
  std::vector<CrcRecord> records;
  // Only the name and CRC of each row are saved; the icon tag is dropped.
  for (const auto& r : created_) records.push_back({r.name, r.crc});
  std::string error;
  if (!WriteCrcFile(path, records, Today(), &error)) {
    winui::PromptText(Handle(), zmError, Utf8ToWide(error));
    return;
  }
  // Save is disabled after a successful write, but ShowPage enables it again the next time it runs
  // while created_ still has rows.
  EnableWindow(Item(idCreateSave), FALSE);
  // The saved path is offered as the proposed file in the Check and View dialogs.
  lastSaved_ = path;
}

// Reads a checksum file and reports what is wrong with it; false when nothing can be used.
static bool LoadCrcFile(HWND owner, const std::string& path, CrcFileContents* contents) {
  *contents = ReadCrcFile(path);
  switch (contents->status) {
    case CrcFileStatus::kOk: return true;
    case CrcFileStatus::kCannotOpen: winui::Prompt(owner, zmError, kCannotOpen); return false;
    case CrcFileStatus::kBadHeader: winui::Prompt(owner, zmError, kBadHeader); return false;
    // A damaged file still counts as usable: the error is shown, and the records read before the
    // damage are used.
    case CrcFileStatus::kDamaged: winui::Prompt(owner, zmError, kDamaged); return true;
  }
  // Any status not listed above counts as unusable.
  return false;
}

void TfrmCrcFolder::Check() {
  RunBusy([&] {
    CrcFileContents contents;
    // When the file cannot be used, the list and checked_ are left unchanged.
    if (!LoadCrcFile(Handle(), checkFile_, &contents)) return;
    ListView_DeleteAllItems(Item(idCheckList));
    // All results are computed first, then added one row at a time with a message pump after each
    // row.
    checked_ = CheckFolderCrcs(checkFolder_, contents.records, SystemIcons());
    int firstMismatch = -1;
    for (size_t i = 0; i < checked_.size(); ++i) {
      const auto& d = checked_[i];
      // Entries whose file is missing from the folder are shown without an icon.
      AddRow(idCheckList, {d.name, CurrentText(d), StoredText(d)}, d.inFolder ? IconOf(static_cast<uint32_t>(d.icon)) : -1);
      // Only the first mismatch is remembered: with mismatches at rows 3 and 7, the list scrolls
      // to row 3.
      if (firstMismatch < 0 && d.Mismatch()) firstMismatch = static_cast<int>(i);
      winui::ProcessMessages();
      // Stopping early leaves checked_ complete even though the list shows only part of it.
      if (closePending_) break;
    }
    if (firstMismatch >= 0) ListView_EnsureVisible(Item(idCheckList), firstMismatch, FALSE);
  });
}

void TfrmCrcFolder::View() {
  FileDialogRequest request;
  request.filter = Tr(kCrcFilter);
  request.title = Tr(kSelectFile);
  request.proposed = lastSaved_;
  request.extension = "crc";
  const std::string path = ChooseFile(Handle(), request);
  if (path.empty()) return;
  CrcFileContents contents;
  if (!LoadCrcFile(Handle(), path, &contents)) return;
  viewFile_ = path;
  SetPath(idViewPath, path, true);
  openedDate_ = contents.date;
  // OnLanguage fills the path label and the date label from viewFile_ and openedDate_.
  OnLanguage();
  const size_t slash = path.find_last_of("\\/");
  // The folder keeps its trailing delimiter so that folder plus name forms a path; a bare file
  // name gives an empty folder, and the name alone is looked up.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  ListView_DeleteAllItems(Item(idViewList));
  for (const auto& r : contents.records) {
    const uint32_t icon = SmallIconIndex(folder + r.name, 0);
    AddRow(idViewList, {r.name, Crc32Text(r.crc)}, icon == kNoIcon ? -1 : static_cast<int>(icon));
  }
}

void TfrmCrcFolder::SaveReport(bool checking) {
  CrcReport report;
  report.checking = checking;
  report.folder = checking ? checkFolder_ : createFolder_;
  // The captions are given in a fixed order: the CRC caption, then the file name, then the folder.
  report.captions = {"CRC", Tr(kFileName), Tr(kFolderCaption)};
  report.rows = created_;
  report.entries = checked_;
  FileDialogRequest request;
  request.save = true;
  request.filter = Tr({"Rich text (*.rtf)|*.rtf|Text (*.txt)|*.txt|", "Форматированный текст (*.rtf)|*.rtf|Текст (*.txt)|*.txt|"});
  // The proposed name sits in the report's folder and is named after the mode in the current
  // language.
  request.proposed = WithPathDelimiter(report.folder) + "Report (" + Tr(checking ? kChecking : kCreation) + ")";
  request.extension = "rtf";
  const std::string path = ChooseFile(Handle(), request);
  if (path.empty()) return;
  // The comparison ignores case: "out.RTF" gets the rich-text report, while "out.txt" or any other
  // ending gets plain text.
  const bool rtf = path.size() >= 4 && _wcsicmp(Utf8ToWide(path.substr(path.size() - 4)).c_str(), L".rtf") == 0;
  // Any write failure is reported with the file-busy message.
  if (!WriteFileBytes(path, rtf ? CrcReportRtf(report) : CrcReportText(report)))
    winui::Prompt(Handle(), zmError, kFileBusy);
}

bool TfrmCrcFolder::OnCommand(int id, int, HWND) {
  switch (id) {
    case idCreation: ShowPage(pgCreate); return true;
    case idChecking: ShowPage(pgCheck); return true;
    case idViewing: ShowPage(pgView); return true;
    case idCreateOpen: Create(); return true;
    case idCreateSave: Save(); return true;
    case idCheckFolder: {
      const std::string folder = ChooseFolder(Handle(), kSelectFolder);
      // The assignment inside the call stores the folder and shows it in one step; ShowPage then
      // decides whether Let's go is enabled.
      if (!folder.empty()) SetPath(idCheckFolderPath, checkFolder_ = folder, true);
      ShowPage(page_);
      return true;
    }
    case idCheckCrc: {
      FileDialogRequest request;
      request.filter = Tr(kCrcFilter);
      request.title = Tr(kSelectFile);
      request.proposed = lastSaved_;
      request.extension = "crc";
      const std::string file = ChooseFile(Handle(), request);
      if (!file.empty()) SetPath(idCheckCrcPath, checkFile_ = file, true);
      ShowPage(page_);
      return true;
    }
    case idCheckGo: Check(); return true;
    case idViewOpen: View(); return true;
    case idCreateReport:
    case idCheckReport: {
      HMENU menu = CreatePopupMenu();
      AppendMenuW(menu, MF_STRING, idReportSave, Utf8ToWide("Save the report of the program").c_str());
      // The menu item is created in English and relabelled when the interface is Russian.
      if (InterfaceLanguage() == zplRussian) ModifyMenuW(menu, idReportSave, MF_BYCOMMAND | MF_STRING, idReportSave, L"Сохранить отчет работы программы");
      RECT r{};
      GetWindowRect(Item(id), &r);
      // TPM_RETURNCMD returns the chosen id, or 0 when the menu is dismissed, instead of posting a
      // command; bottom alignment at the button's top edge opens the menu above the button.
      const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_BOTTOMALIGN, r.left, r.top, 0, Handle(), nullptr);
      DestroyMenu(menu);
      // The button that was pressed decides whether the checking report or the creation report is
      // saved.
      if (chosen == idReportSave) SaveReport(id == idCheckReport);
      return true;
    }
    // Closing through WM_CLOSE lets CanClose defer the close while a step is running.
    case idClose: PostMessageW(Handle(), WM_CLOSE, 0, 0); return true;
  }
  // The start page's link label opens the checksum article in the default browser.
  if (id == idStartLink) {
    ShellExecuteW(Handle(), L"open", winui::W(kWikiLink).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
  }
  return false;
}

bool TfrmCrcFolder::CanClose() {
  if (!busy_) return true;
  closePending_ = true;  // the running step closes the window when it returns
  return false;
}

bool TfrmCrcFolder::OnNotify(NMHDR* header, LRESULT& result) {
  // Only the three list views get custom drawing; any other notification falls through to Form.
  if (header->code == NM_CUSTOMDRAW &&
      (header->idFrom == idCreateList || header->idFrom == idCheckList || header->idFrom == idViewList)) {
    result = CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
    return true;
  }
  return false;
}

// Names in Times New Roman navy, CRCs in Courier New bold; mismatching rows of a check in red bold.
LRESULT TfrmCrcFolder::CustomDraw(NMLVCUSTOMDRAW* draw) {
  using namespace winui;
  switch (draw->nmcd.dwDrawStage) {
    // Asking for item and then subitem notifications lets each cell get its own font.
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const int row = static_cast<int>(draw->nmcd.dwItemSpec);
      // Rows are marked red only on the Check list, and the row index comes from dwItemSpec.
      const bool mismatch = draw->nmcd.hdr.idFrom == idCheckList && RowIsMismatch(row);
      FontStyle style = draw->iSubItem == 0 ? FontStyle{L"Times New Roman", 16, 0, clr::Navy}
                                            : FontStyle{L"Courier New", 14, fsBold, clr::Black};
      // A mismatching cell keeps its face and height but is drawn in red bold.
      if (mismatch) style = WithFlags(FontStyle{style.face, style.height, 0, clr::Red}, fsBold);
      SelectObject(draw->nmcd.hdc, GetFont(style));
      draw->clrText = style.color;
      // CDRF_NEWFONT tells the control that a different font was selected for this cell.
      return CDRF_NEWFONT;
    }
  }
  return CDRF_DODEFAULT;
}

}  // namespace zelt::search
