/*
 * Implements two resizable tool windows. The file-size calculator lists chosen files with their
 * size and their size on disk for the cluster size of a drive picked from an owner-drawn drive
 * box. It keeps rows_ index-aligned with the list rows and re-derives the total whenever the drive
 * or the rows change. The block-size calculator feeds the block size and the min/max record sizes
 * into BuildBlockTable. It shows the resulting rows through an owner-data list view that asks for
 * each cell's text on demand, and it re-sorts them by column. Both share DrawRow for per-column
 * fonts and optional banded rows.
 */
#include "search/win/SizeCalculators.h"

#include <algorithm>

#include "base/Utf.h"
#include "formats/DiskSize.h"
#include "shell/win/MainWindow.h"
#include "search/win/SearchUi.h"
#include "sysinfo/DriveInfo.h"
#include "sysinfo/win/DriveRecords.h"
#include "winui/UserPrompt.h"

namespace zelt::search {
namespace {

const TextPair kFileTitle{"Calculation of file size", "Расчет размера файла"};
const TextPair kBlockTitle{"Calculation of block size", "Расчет размера блока"};
const TextPair kBytesUnit{"  bytes", "  байтов"};
const TextPair kRecordError{"Incorrect record size (min. and/or max.)", "Некорректный размер записи (мин. и/или мах.)"};
const TextPair kSortHelp{"To sort by a column, click its title", "Для сортировки по столбцу,\rнажмите на его заголовок"};

// Formats a count with the locale's number style, such as its digit grouping.
std::string Count(uint64_t value) { return formats::CountText(value, sysinfo::LocaleNumberStyle()); }

bool Banded() {
  const TfrmZ_U_T* main = TfrmZ_U_T::Instance();
  // Without a main window, rows are banded by default.
  return main ? main->bandedRows : true;
}

void SetCell(HWND list, int row, int column, const std::string& text) {
  std::wstring w = Utf8ToWide(text);
  // ListView_SetItemText takes a non-const pointer, so the text is kept in a local wide string
  // whose buffer is passed.
  ListView_SetItemText(list, row, column, w.data());
}

// Row fonts and colours by column, and the banded background.
LRESULT DrawRow(NMLVCUSTOMDRAW* draw, const winui::FontStyle* columns, int columnCount) {
  // PREPAINT asks for per-item notifications, and each item asks for per-subitem ones, so fonts
  // can be set per column.
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      // Items 1, 3, 5 and so on, the second row onward, get the light 3D background when banding
      // is on.
      if (Banded() && draw->nmcd.dwItemSpec % 2 == 1) draw->clrTextBk = GetSysColor(COLOR_3DLIGHT);
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      // A column past the end of the style array uses the last style. The block table passes one
      // style, so every column shares it.
      const winui::FontStyle& style = columns[std::min(draw->iSubItem, columnCount - 1)];
      SelectObject(draw->nmcd.hdc, winui::GetFont(style));
      draw->clrText = style.color;
      if (Banded() && draw->nmcd.dwItemSpec % 2 == 1) draw->clrTextBk = GetSysColor(COLOR_3DLIGHT);
      // CDRF_NEWFONT tells the list view that a font was selected into the DC for this subitem.
      return CDRF_NEWFONT;
    }
    default: return CDRF_DODEFAULT;
  }
}

}  // namespace

void ShowFileSizeCalculator() { winui::ShowTool<TfrmCalcFileSize>(false); }

void ShowBlockSizeCalculator(const RECT* callerRect) { winui::ShowTool<TfrmCalcBlockSize>(false, callerRect); }

// ---- File size -------------------------------------------------------------------------

TfrmCalcFileSize::TfrmCalcFileSize() : Form(kFileTitle, 640, 360) {
  className_ = L"TfrmCalcFileSize";
  resizable_ = true;
}

void TfrmCalcFileSize::OnCreate() {
  AddButton(idFile, {"File", "Файл"}, {10, 10, 80, 26});
  SetHint(idFile, {" click here to add file(s) |", " нажмите здесь, чтобы добавить файл(ы) |"});
  AddButton(idErase, {"Erase", "Стереть"}, {96, 10, 80, 26});
  AddLabel(idDriveLabel, {"  Media for\r storing information: ", "  Носитель для\r хранения информации: "},
           {190, 6, 150, 32}, akTopLeft, SS_RIGHT);
  // The combo box is owner-drawn with the drive box's style. WM_DRAWITEM for it is routed to
  // drives_.Draw in OnMessage.
  drives_.Attach(AddComboBox(idDrives, {346, 10, 284, 300}, akTopWide, winui::TZeltDrives::kStyle));
  AddListView(idList, {10, 44, 620, 270}, akAll, LVS_REPORT | LVS_SHOWSELALWAYS);
  AddColumn(idList, {"", ""}, 26);
  AddColumn(idList, {"Size on disk", "На диске"}, 110, LVCFMT_RIGHT);
  AddColumn(idList, {"Size", "Размер"}, 110, LVCFMT_RIGHT);
  AddColumn(idList, {"File name", "Имя файла"}, 160);
  AddColumn(idList, {"File path", "Путь к файлу"}, 200);
  HWND list = Item(idList);
  // LVS_SHAREIMAGELISTS keeps the list view from destroying the shared system image list when it
  // is destroyed.
  SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) | LVS_SHAREIMAGELISTS);
  ListView_SetImageList(list, SystemSmallImages(), LVSIL_SMALL);
  AddLabel(idTotalTitle, {"Total size on disk", "Общий размер на диске"}, {10, 326, 160, 20}, akBottomLeft);
  AddLabel(idTotal, {"0", "0"}, {176, 324, 150, 22}, akBottomLeft, SS_SUNKEN | SS_RIGHT);
  SetStyle(idTotal, {L"Tahoma", 14, winui::fsBold, winui::clr::Navy});
  AddLabel(idUnit, kBytesUnit, {330, 326, 80, 20}, akBottomLeft);
  AddCloseButton(IDCANCEL);
  KeepCreatedSizeAsMinimum();
  drives_.FillDrives(0, 0, false);
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  // The drive of the current directory is preselected. For "D:\work" the letter 'D' is looked up,
  // and a negative index leaves the selection as it was.
  const int index = drives_.IndexOfDrive(static_cast<char>(current[0]));
  if (index >= 0) SendMessageW(drives_.Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // The cluster size can be 0 when it cannot be read. Every on-disk figure then shows blank.
  cluster_ = sysinfo::ReadClusterSize(*sysinfo::SystemDriveSource(), drives_.SelectedLetter());
}

void TfrmCalcFileSize::OnFirstActivate() { AddFiles(); }

std::string TfrmCalcFileSize::OnDiskText(uint64_t size) const {
  return cluster_ ? Count(formats::SizeOnDisk(size, cluster_)) : std::string();
}

void TfrmCalcFileSize::AddFiles() {
  FileDialogRequest request;
  request.title = Tr({"Please select source file", "Пожалуйста, выберите исходный файл"});
  request.filter = Tr({"All files (*.*)|*.*|", "Все файлы (*.*)|*.*|"});
  for (const std::string& path : ChooseFiles(Handle(), request)) {
    const sysinfo::PathFacts facts = sysinfo::ReadPathFacts(path);
    // Paths that no longer exist and folders are skipped, so rows_ holds only files.
    if (!facts.exists || facts.folder) continue;
    rows_.push_back({path, facts.size});
    AddRow(rows_.back());
    totalOnDisk_ += cluster_ ? formats::SizeOnDisk(facts.size, cluster_) : 0;
    ShowTotal();
    // Pumping messages after each file lets the list and total repaint while a long selection is
    // added.
    winui::ProcessMessages();
  }
  // Columns 1 to 4 are autosized. Column 0 holds only the icon and keeps its width.
  for (int c = 1; c < 5; ++c) ListView_SetColumnWidth(Item(idList), c, LVSCW_AUTOSIZE_USEHEADER);
}

void TfrmCalcFileSize::AddRow(const FileRow& row) {
  HWND list = Item(idList);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = ListView_GetItemCount(list);
  item.pszText = const_cast<wchar_t*>(L"");
  item.iImage = static_cast<int>(SmallIconIndex(row.path, 0));
  const int index = ListView_InsertItem(list, &item);
  const size_t slash = row.path.find_last_of('\\');
  SetCell(list, index, 1, OnDiskText(row.size));
  SetCell(list, index, 2, Count(row.size));
  // For "C:\a\b.txt" the name is "b.txt" and the path is "C:\a\". Without a backslash, npos + 1
  // wraps to 0, so the name is the whole string and the path is empty.
  SetCell(list, index, 3, row.path.substr(slash + 1));
  SetCell(list, index, 4, row.path.substr(0, slash + 1));
}

void TfrmCalcFileSize::ShowTotal() {
  // The total shows when the cluster is known or there are no rows. With rows but an unknown
  // cluster it is blank rather than a misleading 0.
  SetWindowTextW(Item(idTotal), cluster_ || rows_.empty() ? Utf8ToWide(Count(totalOnDisk_)).c_str() : L"");
}

void TfrmCalcFileSize::DriveChanged() {
  wchar_t text[300] = {};
  GetWindowTextW(drives_.Handle(), text, 300);
  // The cluster size is re-read for the newly selected drive letter, and then every row's on-disk
  // size is recomputed.
  cluster_ = sysinfo::ReadClusterSize(*sysinfo::SystemDriveSource(), drives_.SelectedLetter());
  Recompute();
}

void TfrmCalcFileSize::Recompute() {
  totalOnDisk_ = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Row i of rows_ is list row i, because rows are only appended, deleted or cleared together
    // with their list items.
    SetCell(Item(idList), static_cast<int>(i), 1, OnDiskText(rows_[i].size));
    totalOnDisk_ += cluster_ ? formats::SizeOnDisk(rows_[i].size, cluster_) : 0;
    ShowTotal();
  }
  ShowTotal();
}

void TfrmCalcFileSize::EraseSelected() {
  HWND list = Item(idList);
  // Deleting from the end keeps the indexes of rows not yet visited valid.
  for (int i = static_cast<int>(rows_.size()) - 1; i >= 0; --i) {
    if (!(ListView_GetItemState(list, i, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    ListView_DeleteItem(list, i);
    rows_.erase(rows_.begin() + i);
  }
  Recompute();
}

bool TfrmCalcFileSize::OnCommand(int id, int code, HWND) {
  switch (id) {
    case idFile: AddFiles(); return true;
    case idErase:
      ListView_DeleteAllItems(Item(idList));
      rows_.clear();
      totalOnDisk_ = 0;
      ShowTotal();
      return true;
    case idDrives:
      // Only a selection change re-reads the drive. Other combo notifications are still reported
      // as handled.
      if (code == CBN_SELCHANGE) DriveChanged();
      return true;
    case idEraseSelected: EraseSelected(); return true;
    case IDCANCEL: Close(IDCANCEL); return true;
  }
  return false;
}

bool TfrmCalcFileSize::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->idFrom != idList) return Form::OnNotify(header, result);
  if (header->code == NM_CUSTOMDRAW) {
    static const winui::FontStyle kColumns[] = {
        {L"Tahoma", 13, winui::fsBold, winui::clr::Black}, {L"Tahoma", 13, winui::fsBold, winui::clr::Black},
        {L"Tahoma", 13, winui::fsBold, winui::clr::Navy},  {L"MS Sans Serif", 13, 0, winui::clr::Blue},
        {L"Times New Roman", 12, 0, winui::clr::Teal}};
    result = DrawRow(reinterpret_cast<NMLVCUSTOMDRAW*>(header), kColumns, 5);
    return true;
  }
  if (header->code == NM_RCLICK) {
    const UINT selected = ListView_GetSelectedCount(Item(idList));
    if (selected == 0) return false;
    wchar_t text[160];
    swprintf(text, 160, Utf8ToWide(Tr({"Erase «%d» selected files", "Стереть «%d» помеченных файлов"})).c_str(),
             static_cast<int>(selected));
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, idEraseSelected, text);
    POINT p{};
    GetCursorPos(&p);
    // Without TPM_RETURNCMD, the chosen item arrives as WM_COMMAND idEraseSelected and reaches
    // EraseSelected through OnCommand. The menu is destroyed once tracking returns.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, p.x, p.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
    return true;
  }
  return false;
}

LRESULT TfrmCalcFileSize::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM && wParam == idDrives) {
    drives_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return Form::OnMessage(msg, wParam, lParam);
}

// ---- Block size ------------------------------------------------------------------------

TfrmCalcBlockSize::TfrmCalcBlockSize(const RECT* callerRect) : Form(kBlockTitle, 380, 400) {
  className_ = L"TfrmCalcBlockSize";
  resizable_ = true;
  if (callerRect) {
    hasCallerRect_ = true;
    callerRect_ = *callerRect;
    // The caller's rectangle is turned into owner placement, likely so the window opens relative
    // to the caller.
    SetOwnerPlacement({callerRect->left, callerRect->top, callerRect->bottom - callerRect->top,
                       callerRect->right - callerRect->left});
  }
}

void TfrmCalcBlockSize::OnCreate() {
  AddLabel(idBlockTitle, {"Block size", "Размер блока"}, {10, 10, 110, 18});
  AddComboBox(idBlock, {10, 30, 70, 400}, akTopLeft, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  for (int kb = 1; kb <= kMaxBlockKb; ++kb)
    SendMessageW(Item(idBlock), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(kb).c_str()));
  // Entries are "1" to kMaxBlockKb, so index 3 selects 4 kB.
  SendMessageW(Item(idBlock), CB_SETCURSEL, 3, 0);
  AddLabel(idKb, {"kB", "kB"}, {84, 33, 24, 18});
  AddLabel(idRecordTitle, {"Record size", "Размер записи"}, {130, 10, 150, 18});
  AddLabel(idMinLabel, {"Min:", "Min:"}, {130, 33, 30, 18});
  AddEdit(idMin, {162, 30, 60, 22}, akTopLeft, ES_AUTOHSCROLL | ES_RIGHT);
  AddLabel(idMaxLabel, {"Max:", "Max:"}, {230, 33, 30, 18});
  AddEdit(idMax, {262, 30, 60, 22}, akTopLeft, ES_AUTOHSCROLL | ES_RIGHT);
  for (int id : {idMin, idMax}) {
    SendMessageW(Item(id), EM_LIMITTEXT, kMaxRecordDigits, 0);
    // Subclassing both edits with DigitsOnly, together with the length limit, keeps their text to
    // at most kMaxRecordDigits digits.
    SetWindowSubclass(Item(id), &DigitsOnly, 1, 0);
  }
  AddButton(idGo, {"GO", "GO"}, {10, 62, 60, 26});
  // GO stays disabled until both Min and Max hold text, as checked in OnCommand on EN_CHANGE.
  EnableWindow(Item(idGo), FALSE);
  AddButton(idHelp, {"?", "?"}, {76, 62, 26, 26});
  AddListView(idList, {10, 96, 360, 260}, akAll, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS);
  AddColumn(idList, {"", ""}, 20);
  AddColumn(idList, {"Size", "Размер"}, 70, LVCFMT_RIGHT);
  AddColumn(idList, {"Number", "Кол-во"}, 70, LVCFMT_RIGHT);
  AddColumn(idList, {"Block", "Блок"}, 90, LVCFMT_RIGHT);
  AddColumn(idList, {"Residue", "Остаток"}, 80, LVCFMT_RIGHT);
  AddCloseButton(IDCANCEL);
  KeepCreatedSizeAsMinimum();
}

LRESULT CALLBACK TfrmCalcBlockSize::DigitsOnly(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (msg == WM_CHAR) {
    if (wParam == VK_RETURN) {
      // Enter moves the focus to the next control instead of reaching the edit. wParam 0 means
      // "next".
      PostMessageW(GetParent(hwnd), WM_NEXTDLGCTL, 0, 0);
      return 0;
    }
    // Any character other than a digit or backspace is dropped with a beep.
    if (wParam != VK_BACK && (wParam < L'0' || wParam > L'9')) {
      MessageBeep(MB_OK);
      return 0;
    }
  }
  if (msg == WM_PASTE) return 0;  // only typed digits
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

void TfrmCalcBlockSize::Calculate() {
  // The kB value is the selection index plus one, so index 3 gives 4 kB.
  const int kb = static_cast<int>(SendMessageW(Item(idBlock), CB_GETCURSEL, 0, 0)) + 1;
  if (!BuildBlockTable(kb, WideToUtf8(ItemText(idMin)), WideToUtf8(ItemText(idMax)), sysinfo::LocaleNumberStyle(),
                       rows_)) {
    // On failure the previous rows and list stay as they were.
    winui::Prompt(Handle(), zmError, kRecordError);
    return;
  }
  sortColumn_ = 1;  // a new calculation returns to the natural order
  MarkSortColumn();
  // Owner-data list: only the count is set, and the cell text comes from LVN_GETDISPINFOW.
  ListView_SetItemCountEx(Item(idList), static_cast<int>(rows_.size()), 0);
  InvalidateRect(Item(idList), nullptr, TRUE);
}

void TfrmCalcBlockSize::SortBy(int column) {
  // Clicking the column that is already sorted does nothing, so there is no reverse order, and
  // fewer than two rows never need sorting.
  if (rows_.size() < 2 || column == sortColumn_) return;
  SortBlockRows(rows_, column);
  sortColumn_ = column;
  MarkSortColumn();
  InvalidateRect(Item(idList), nullptr, TRUE);
}

void TfrmCalcBlockSize::MarkSortColumn() {
  HWND header = ListView_GetHeader(Item(idList));
  // Every header loses its sort arrow first, so only sortColumn_ shows the up arrow.
  for (int c = 0; c < 5; ++c) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(header, c, &item);
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (c == sortColumn_) item.fmt |= HDF_SORTUP;
    Header_SetItem(header, c, &item);
  }
}

bool TfrmCalcBlockSize::OnCommand(int id, int code, HWND) {
  switch (id) {
    case idMin:
    case idMax:
      if (code == EN_CHANGE)
        EnableWindow(Item(idGo), GetWindowTextLengthW(Item(idMin)) > 0 && GetWindowTextLengthW(Item(idMax)) > 0);
      return true;
    case idBlock:
      // Changing the block size recalculates at once with the current Min and Max, without waiting
      // for GO.
      if (code == CBN_SELCHANGE) Calculate();
      return true;
    case idGo: Calculate(); return true;
    case idHelp: winui::Prompt(Handle(), zmInfo, kSortHelp); return true;
    case IDCANCEL: Close(IDCANCEL); return true;
  }
  return false;
}

bool TfrmCalcBlockSize::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->idFrom != idList) return Form::OnNotify(header, result);
  switch (header->code) {
    case LVN_GETDISPINFOW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
      // Rows outside rows_ and requests without text are ignored.
      if ((info->item.mask & LVIF_TEXT) && info->item.iItem >= 0 && static_cast<size_t>(info->item.iItem) < rows_.size()) {
        const std::wstring text = Utf8ToWide(BlockColumnText(rows_[static_cast<size_t>(info->item.iItem)], info->item.iSubItem));
        // The text is copied into the control's buffer and truncated to cchTextMax.
        lstrcpynW(info->item.pszText, text.c_str(), info->item.cchTextMax);
      }
      return true;
    }
    case LVN_COLUMNCLICK: SortBy(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem); return true;
    case NM_CUSTOMDRAW: {
      static const winui::FontStyle kColumns[] = {{L"Tahoma", 13, 0, winui::clr::Navy}};
      result = DrawRow(reinterpret_cast<NMLVCUSTOMDRAW*>(header), kColumns, 1);
      return true;
    }
  }
  return false;
}

}  // namespace zelt::search
