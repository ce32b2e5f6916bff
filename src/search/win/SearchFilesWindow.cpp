/*
 * Finds files by masks, a date range on one chosen file date, a size class and attributes, and
 * lists them in an owner-data report view. The user picks a folder (the chooser opens on first
 * activation), and the side column's foldable groups hold the other options. Run copies the
 * controls into a SearchCriteria and walks on the UI thread; hits go to rows_, and a progress
 * callback, throttled to 50 ms, updates the counters and pumps messages so Stop and close requests
 * still arrive. The list asks for rows through LVN_GETDISPINFOW, and Describe fills each row's
 * shell data once, on first display. running_ gates the controls and closing, and WM_COPYDATA and
 * automation queries let scripts set dates, choose a folder and read the rows.
 */
#include "search/win/SearchFilesWindow.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>

#include "base/Utf.h"
#include "search/win/FilesInDirWindows.h"
#include "search/win/SearchUi.h"
#include "shell/SizeText.h"
#include "shell/TextTables.h"
#include "winui/App.h"
#include "winui/Automation.h"
#include "winui/UserNumbers.h"
#include "winui/UserPrompt.h"
#include "winui/ZeltMsg.h"

namespace zelt::search {
namespace {

const TextPair kSelectWhere{"Please select the folder or drive to search", "Пожалуйста выберите папку или диск для поиска"};
const TextPair kDontRelevant{"Don't relevant", "Не актуально"};
// Index i is both the radio idDate0 + i and the DateMode that ReadCriteria casts from i. Entry 0
// is the choice that applies no date filter.
const TextPair kDateModes[4] = {kDontRelevant, {"Modified date", "Дата изменения"}, {"Created date", "Дата создания"},
                                {"Accessed date", "Дата доступа"}};
const TextPair kAttrNames[5] = {kDontRelevant, {"Read-only", "Только для чтения"}, {"Hidden", "Скрытый"},
                                {"System", "Системный"}, {"Archive", "Архивный"}};
// Parallel to kAttrNames. Entry 0 carries no bit, so ReadCriteria's loop from 1 only ORs in real
// attributes.
const uint32_t kAttrBits[5] = {0, kAttrReadOnly, kAttrHidden, kAttrSystem, kAttrArchive};
const TextPair kHeaders[3] = {{"Search by file date", "Поиск по дате файла"},
                              {"Search by file size", "Поиск по размеру файла"},
                              {"Search by file attributes", "Поиск по атрибутам файла"}};
// Hints of the fold buttons: what a click does, with the group's title.
const TextPair kOptionsHints[2] = {{"show advanced \r search options |", "показать параметры \r расширенного поиска |"},
                                   {"hide advanced \r search options |", "скрыть параметры \r расширенного поиска |"}};
const TextPair kHeaderHints[3][2] = {
    {{"show settings \r “Search by file date” |", "показать \r настройки “Поиск по дате файла” |"},
     {"hide settings \r “Search by file date” |", "скрыть \r настройки “Поиск по дате файла” |"}},
    {{"show settings \r “Search by file size” |", "показать \r настройки “Поиск по размеру файла” |"},
     {"hide settings \r “Search by file size” |", "скрыть \r настройки “Поиск по размеру файла” |"}},
    {{"show settings \r “Search by file attributes” |", "показать \r настройки “Поиск по атрибутам файла” |"},
     {"hide settings \r “Search by file attributes” |", "скрыть \r настройки “Поиск по атрибутам файла” |"}}};
const TextPair kDeviceNotReady{"The device is not read", "Устройство не готово"};
const TextPair kStopQuestion{"Do you really want to stop this process?", "Вы действительно хотите остановить этот процесс?"};
const winui::FontStyle kSansSerif{L"MS Sans Serif", 13, 0, winui::clr::Black};
const winui::FontStyle kTahoma{L"Tahoma", 13, 0, winui::clr::Navy};
// The option column's x and width in the 640-wide design layout. Relayout shifts the column by
// however far the client's right edge is from that width.
constexpr int kColumnX = 436, kColumnW = 196;
constexpr int kHeaderIds[3] = {TfrmSearchFiles::idDateHeader, TfrmSearchFiles::idSizeHeader,
                               TfrmSearchFiles::idAttrHeader};

// A function-local static, so every search window shares one picker. It stays empty, and tests
// false, until SetDatePicker installs one.
DatePicker& PickerSlot() {
  static DatePicker slot;
  return slot;
}

// Today's local calendar day as a DayNumber. It is the default for both ends of the range and the
// bound passed to ClampDates.
int32_t Today() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return DayNumber(t.wYear, t.wMonth, t.wDay);
}

// Maps the first character of LOCALE_IDATE: '0' gives month-day-year, '2' gives year-month-day,
// and anything else gives day-month-year. The separators come from LOCALE_SDATE and LOCALE_STIME.
DateFormatParts UserDateParts() {
  wchar_t order[4] = L"1", date[8] = L".", time[8] = L":";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDATE, order, 4);
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, date, 8);
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, time, 8);
  const DateOrder o = order[0] == L'0' ? DateOrder::kMonthDayYear
                      : order[0] == L'2' ? DateOrder::kYearMonthDay : DateOrder::kDayMonthYear;
  return {o, WideToUtf8(date), WideToUtf8(time)};
}

// Needs three hyphen-separated integers; anything after the third is ignored. With fewer than
// three, it answers false and leaves *day untouched. It does not range-check the values.
bool ParseDay(const std::wstring& text, int32_t* day) {
  int y, m, d;
  if (swscanf(text.c_str(), L"%d-%d-%d", &y, &m, &d) != 3) return false;
  *day = DayNumber(y, m, d);
  return true;
}

}  // namespace

// Replaces the shared picker. Open windows only enable their date buttons the next time
// ApplyDateMode runs, since that is where the slot is tested.
void SetDatePicker(DatePicker picker) { PickerSlot() = std::move(picker); }

TfrmSearchFiles::TfrmSearchFiles()
    : Form({"Finding files by search criteria", "Поиск файлов по критериям поиска"}, 640, 600) {
  className_ = L"TfrmSearchFiles";
  resizable_ = true;
  // Both ends start on the same day, so a date filter covers a single day until the user picks
  // another.
  earliest_ = latest_ = Today();
}

// The column's controls are created at y 0 and Relayout positions them. Each option group starts
// on its first, "not relevant" choice, and Run stays disabled until SetFolder. The final calls
// hide the progress row, apply the initial enabling and run the first layout.
void TfrmSearchFiles::OnCreate() {
  using namespace winui;
  AddLabel(idWhatLabel, {"What to look for:  ", "Что искать:  "}, {8, 12, 110, 18});
  AddEdit(idMask, {120, 8, 270, 22}, akTopWide);
  AddButton(idMaskHelp, {"?", "?"}, {394, 8, 26, 22}, akTopRight);
  AddLabel(idWhereLabel, {"Where to look:  ", "Где искать:  "}, {8, 40, 110, 18});
  AddEdit(idFolder, {120, 36, 270, 22}, akTopWide, ES_AUTOHSCROLL | ES_READONLY);
  AddButton(idWhere, {"...", "..."}, {394, 36, 26, 22}, akTopRight);
  // With LVS_OWNERDATA the list stores only a row count, and every cell comes from OnNotify.
  // LVS_SHAREIMAGELISTS keeps the list from destroying the system image list when it is destroyed.
  AddListView(idList, {8, 66, 412, 468}, akAll, LVS_REPORT | LVS_OWNERDATA | LVS_SHAREIMAGELISTS | LVS_SINGLESEL);
  ListView_SetExtendedListViewStyle(Item(idList), LVS_EX_FULLROWSELECT);
  ListView_SetImageList(Item(idList), SystemSmallImages(), LVSIL_SMALL);
  AddColumn(idList, {"File name", "Имя файла"}, 150);
  AddColumn(idList, {"Location", "Местонахождение"}, 150);
  AddColumn(idList, {"Size", "Размер"}, 80, LVCFMT_RIGHT);
  AddColumn(idList, {"File type", "Тип файла"}, 110);
  // Run replaces this caption with the date mode being shown.
  AddColumn(idList, kDateModes[1], 130);
  AddColumn(idList, {"", ""}, 0);  // the bare file name, for the properties verb
  // A thin strip just left of the option column, as tall as the list, that folds the column away.
  AddButton(idOptionsToggle, {"«", "«"}, {kColumnX - 14, 66, 12, 468}, akTopRight);
  AddCheckBox(idSubfolders, {"Search in subfolders", "Поиск во вложенных папках"}, {kColumnX, 66, kColumnW, 20},
              akTopRight);
  SendMessageW(Item(idSubfolders), BM_SETCHECK, BST_CHECKED, 0);
  for (int g = 0; g < 3; ++g) AddButton(kHeaderIds[g], kHeaders[g], {kColumnX, 0, kColumnW, 22}, akTopRight);
  for (int i = 0; i < 4; ++i)
    AddRadioButton(idDate0 + i, kDateModes[i], {kColumnX + 8, 0, kColumnW - 8, 18}, akTopRight, i == 0);
  AddLabel(idFromLabel, {"from: ", "с: "}, {kColumnX + 8, 0, 30, 18}, akTopRight);
  AddLabel(idFrom, {"", ""}, {kColumnX + 40, 0, 120, 18}, akTopRight);
  AddButton(idFromButton, {"...", "..."}, {kColumnX + 164, 0, 24, 18}, akTopRight);
  AddLabel(idToLabel, {"to: ", "по: "}, {kColumnX + 8, 0, 30, 18}, akTopRight);
  AddLabel(idTo, {"", ""}, {kColumnX + 40, 0, 120, 18}, akTopRight);
  AddButton(idToButton, {"...", "..."}, {kColumnX + 164, 0, 24, 18}, akTopRight);
  for (int id : {idFromButton, idToButton})
    SetHint(id, {" click here to set new date |", " нажмите здесь, чтобы \r установить новую дату |"});
  for (int i = 0; i < kSizeClassCount; ++i)
    AddRadioButton(idSize0 + i, SizeClassAt(i).label, {kColumnX + 8, 0, kColumnW - 8, 18}, akTopRight, i == 0);
  for (int i = 0; i < 5; ++i) AddCheckBox(idAttr0 + i, kAttrNames[i], {kColumnX + 8, 0, kColumnW - 8, 18}, akTopRight);
  SendMessageW(Item(idDate0), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(Item(idSize0), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(Item(idAttr0), BM_SETCHECK, BST_CHECKED, 0);

  AddButton(idRun, {"Let's go", "Поехали"}, {8, 540, 100, 28}, akBottomLeft);
  EnableWindow(Item(idRun), FALSE);
  AddLabel(idTime, {"00:00:00,0", "00:00:00,0"}, {114, 546, 80, 18}, akBottomLeft);
  SetHint(idTime, {" scanning  time |", " время сканирования |"});
  AddCloseButton(idClose);
  AddLabel(idScanned, {"0", "0"}, {8, 546, 70, 18}, akBottomLeft, SS_RIGHT);
  SetHint(idScanned, {" number of the scanned files |", " количество сканированных файлов |"});
  AddLabel(idColon, {":", ":"}, {80, 546, 8, 18}, akBottomLeft);
  AddLabel(idFound, {"0", "0"}, {90, 546, 60, 18}, akBottomLeft);
  SetHint(idFound, {" number of files found |", " количество найденных файлов |"});
  AddLabel(idPath, {"", ""}, {156, 546, 360, 18}, akBottomWide, SS_PATHELLIPSIS);
  SetHint(idPath, {" name of the scanned folder |", " имя сканируемой папки |"});
  AddButton(idStop, {"Stop", "Стоп"}, {522, 540, 110, 28}, akBottomRight);
  SetHint(idStop, {" click here to stop scanning |", " нажмите здесь, чтобы \r остановить сканирование |"});
  AddLabel(idStatus, {"", ""}, {8, 576, 520, 18}, akBottomWide, SS_SUNKEN);
  SetScanning(false);
  ApplyDateMode();
  ApplyAttributes();
  KeepCreatedSizeAsMinimum();
}

// OnLanguage also runs when a group is folded, to redraw the headers' "+"/"−" marks and hints. The
// pad is the pixel width of "Don't relevant" plus 7. For example, at 80 px the pad is 87, and each
// size label gets spaces until it reaches at least 87 px, so the range texts start at about the
// same x.
void TfrmSearchFiles::OnLanguage() {
  // Size options: the label padded to the width of "Don't relevant" plus 7, then the range.
  const int pad = winui::TextExtent(winui::DefaultFont(), Utf8ToWide(Tr(kDontRelevant))).cx + 7;
  // Class 0 is skipped and keeps the plain label it was created with.
  for (int i = 1; i < kSizeClassCount; ++i) {
    std::wstring caption = Utf8ToWide(Tr(SizeClassAt(i).label));
    while (winui::TextExtent(winui::DefaultFont(), caption).cx < pad) caption += L' ';
    caption += Utf8ToWide(SizeRangeText(i));
    SetWindowTextW(Item(idSize0 + i), caption.c_str());
  }
  for (int g = 0; g < 3; ++g) {
    SetWindowTextW(Item(kHeaderIds[g]),
                   Utf8ToWide((folded_[g] ? "+ " : "− ") + Tr(kHeaders[g])).c_str());
    SetHint(kHeaderIds[g], kHeaderHints[g][folded_[g] ? 0 : 1]);
  }
  ShowDates();
  // Without a folder, the edit shows the prompt in guillemets instead of a path.
  if (folder_.empty()) {
    SetWindowTextW(Item(idFolder), Utf8ToWide("«" + Tr(kSelectWhere) + "»").c_str());
  } else {
    SetWindowTextW(Item(idFolder), Utf8ToWide(" " + folder_).c_str());
  }
  Relayout();
}

// Posted rather than called, so the folder chooser opens from the message loop once the window is
// shown and active.
void TfrmSearchFiles::OnFirstActivate() {
  PostMessageW(Handle(), WM_COMMAND, idWhere, 0);
}

// y is a running cursor in design units, starting just below the subfolders box. A header takes 26
// and each open option 20; a folded group adds nothing, so the next header moves up. With only the
// date group open, its header sits at 92, the radios at 118 to 178, the "from" row at 198, the
// "to" row at 218, and the size header at 242.
void TfrmSearchFiles::Relayout() {
  // The option column: the subfolders box, then each group's header and, unfolded, its options.
  int y = 92;
  auto place = [&](int id, int x, int width, int height, bool shown) {
    // A control is hidden when its group is folded or the whole column is off. Only shown controls
    // are moved.
    ShowWindow(Item(id), shown && optionsShown_ ? SW_SHOW : SW_HIDE);
    if (!shown) return;
    RECT client;
    GetClientRect(Handle(), &client);
    // The offset from the 640 design width. For a client 700 units wide, the column's x becomes
    // 436 + 60 = 496.
    const int right = Unscale(client.right) - 640;  // the column follows the right edge
    MoveWindow(Item(id), Scale(x + right), Scale(y), Scale(width), Scale(height), TRUE);
    RecordLayout(id);
  };
  for (int g = 0; g < 3; ++g) {
    place(kHeaderIds[g], kColumnX, kColumnW, 22, true);
    y += 26;
    const bool open = !folded_[g];
    if (g == 0) {
      for (int i = 0; i < 4; ++i, y += open ? 20 : 0) place(idDate0 + i, kColumnX + 8, kColumnW - 8, 18, open);
      // The date buttons appear only when a date mode is chosen. The date labels stay visible but
      // disabled, through ApplyDateMode.
      const bool dates = open && !Checked(idDate0);
      place(idFromLabel, kColumnX + 8, 30, 18, open);
      place(idFrom, kColumnX + 40, 120, 18, open);
      place(idFromButton, kColumnX + 164, 24, 18, dates);
      y += open ? 20 : 0;
      place(idToLabel, kColumnX + 8, 30, 18, open);
      place(idTo, kColumnX + 40, 120, 18, open);
      place(idToButton, kColumnX + 164, 24, 18, dates);
      y += open ? 24 : 0;
    } else if (g == 1) {
      for (int i = 0; i < kSizeClassCount; ++i, y += open ? 20 : 0)
        place(idSize0 + i, kColumnX + 8, kColumnW - 8, 18, open);
    } else {
      for (int i = 0; i < 5; ++i, y += open ? 20 : 0) place(idAttr0 + i, kColumnX + 8, kColumnW - 8, 18, open);
    }
  }
  ShowWindow(Item(idSubfolders), optionsShown_ ? SW_SHOW : SW_HIDE);
  // The list takes the column's room while the column is hidden.
  RECT client;
  GetClientRect(Handle(), &client);
  // With the column shown, the list ends 16 units before the column, which leaves room for the
  // toggle strip. Without the column, it stretches to 24 units from the right edge.
  const int listRight = optionsShown_ ? client.right - Scale(640 - kColumnX + 16) : client.right - Scale(24);
  RECT list;
  GetWindowRect(Item(idList), &list);
  // Converts the list's screen rectangle to client coordinates, so only its width changes.
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&list), 2);
  MoveWindow(Item(idList), list.left, list.top, listRight - list.left, list.bottom - list.top, TRUE);
  RecordLayout(idList);
  SetWindowTextW(Item(idOptionsToggle), optionsShown_ ? L"»" : L"«");
  SetHint(idOptionsToggle, kOptionsHints[optionsShown_ ? 1 : 0]);
  // The edits' widths may have changed, so each edit's cut-off hint is measured again.
  FullTextHint(idMask, maskHint_);
  FullTextHint(idFolder, folderHint_);
}

// An edit whose text is wider than the edit shows the whole text as its hint.
void TfrmSearchFiles::FullTextHint(int id, std::string& storage) {
  const std::wstring text = ItemText(id);
  RECT box{};
  SendMessageW(Item(id), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&box));
  HDC dc = GetDC(Item(id));
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Item(id), WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(Item(id), dc);
  storage = extent.cx > box.right - box.left ? WideToUtf8(text) : std::string();
  SetHint(id, {storage.c_str(), storage.c_str()});
}

// Writes each date as the month name, then " day, year".
void TfrmSearchFiles::ShowDates() {
  auto text = [](int32_t day) {
    int y, m, d;
    CivilFromDays(day, &y, &m, &d);
    char tail[32];
    std::snprintf(tail, sizeof tail, " %d, %d", d, y);
    return Utf8ToWide(MonthName(m) + tail);
  };
  SetWindowTextW(Item(idFrom), text(earliest_).c_str());
  SetWindowTextW(Item(idTo), text(latest_).c_str());
}

// The date labels are enabled only when a mode other than "not relevant" is chosen and no search
// is running. The buttons also need an installed picker. Relayout follows because the buttons'
// visibility depends on the same check.
void TfrmSearchFiles::ApplyDateMode() {
  const bool dates = !Checked(idDate0);
  for (int id : {idFromLabel, idFrom, idToLabel, idTo}) EnableWindow(Item(id), dates && !running_);
  const bool picker = static_cast<bool>(PickerSlot());
  for (int id : {idFromButton, idToButton}) EnableWindow(Item(id), dates && picker && !running_);
  Relayout();
}

// Checking "not relevant" clears and disables the four real attribute boxes. OnCommand does the
// opposite, unchecking "not relevant" when a real box is checked.
void TfrmSearchFiles::ApplyAttributes() {
  const bool none = Checked(idAttr0);
  for (int i = 1; i < 5; ++i) {
    if (none) SendMessageW(Item(idAttr0 + i), BM_SETCHECK, BST_UNCHECKED, 0);
    EnableWindow(Item(idAttr0 + i), !none && !running_);
  }
}

// The picker receives the current day as an in/out value and opens at the button's lower-left
// screen corner. A false answer means the user cancelled, and the stored day is kept.
void TfrmSearchFiles::PickDate(bool earliest) {
  if (!PickerSlot()) return;
  RECT r;
  GetWindowRect(Item(earliest ? idFromButton : idToButton), &r);
  int32_t day = earliest ? earliest_ : latest_;
  if (!PickerSlot()(Handle(), {r.left, r.bottom}, day)) return;
  (earliest ? earliest_ : latest_) = day;
  ShowDates();
}

void TfrmSearchFiles::ChooseWhere() {
  // An empty answer means the dialog was cancelled.
  const std::string chosen = ChooseFolderWithShellDialog(Handle(), kSelectWhere);
  if (!chosen.empty()) TakeFolder(chosen);
}

// A folder on a drive that is not ready (an empty CD drive) is refused with an error message.
void TfrmSearchFiles::TakeFolder(const std::string& chosen) {
  const std::wstring root = Utf8ToWide(chosen.substr(0, 3));
  if (chosen.size() >= 2 && chosen[1] == ':' && GetDiskFreeSpaceExW(root.c_str(), nullptr, nullptr, nullptr) == 0) {
    winui::Prompt(Handle(), zmError, kDeviceNotReady);
    return;
  }
  SetFolder(chosen);
}

// This is the only place that enables Run.
void TfrmSearchFiles::SetFolder(const std::string& folder) {
  folder_ = folder;
  SetWindowTextW(Item(idFolder), Utf8ToWide(" " + folder_).c_str());
  FullTextHint(idFolder, folderHint_);
  EnableWindow(Item(idRun), TRUE);
  SetHint(idRun, {" click here to begin execution |", " нажмите здесь, чтобы начать выполнение |"});
}

// Each radio group keeps its last checked index, and only one radio per group can be checked. The
// attribute bits are ORed onto the SearchCriteria default. Dates are clamped against today only
// when a date mode is active.
SearchCriteria TfrmSearchFiles::ReadCriteria() {
  SearchCriteria c;
  c.folder = folder_;
  c.subfolders = Checked(idSubfolders);
  for (int i = 0; i < 4; ++i)
    if (Checked(idDate0 + i)) c.dateMode = static_cast<DateMode>(i);
  c.earliest = earliest_;
  c.latest = latest_;
  if (c.dateMode != dmNone) c.ClampDates(Today());
  for (int i = 0; i < kSizeClassCount; ++i)
    if (Checked(idSize0 + i)) c.sizeClass = i;
  for (int i = 1; i < 5; ++i)
    if (Checked(idAttr0 + i)) c.attributes |= kAttrBits[i];
  c.masks = WideToUtf8(ItemText(idMask));
  return c;
}

// The progress row (counts, path, Stop) and the idle row (Run, Close, time, status) share the
// bottom area, and each shows only when the other is hidden. The date range and the four attribute
// boxes are left out here because ApplyDateMode and ApplyAttributes enable them through running_,
// which is why Run calls those two after this.
void TfrmSearchFiles::SetScanning(bool scanning) {
  for (int id : {idScanned, idColon, idFound, idPath, idStop}) ShowWindow(Item(id), scanning ? SW_SHOW : SW_HIDE);
  for (int id : {idRun, idClose, idTime, idStatus}) ShowWindow(Item(id), scanning ? SW_HIDE : SW_SHOW);
  for (int id : {idMask, idMaskHelp, idWhere, idList, idSubfolders, idDate0, idDate1, idDate2, idDate3, idAttr0,
                 idDateHeader, idSizeHeader, idAttrHeader, idOptionsToggle})
    EnableWindow(Item(id), !scanning);
  for (int i = 0; i < kSizeClassCount; ++i) EnableWindow(Item(idSize0 + i), !scanning);
}

// Runs synchronously on the UI thread. The progress callback always answers true; Stop only sets
// StopRequested. The elapsed-time checks use unsigned subtraction, so a wrap of NowMs still gives
// the right difference.
void TfrmSearchFiles::Run() {
  running_ = true;
  const SearchCriteria c = ReadCriteria();
  // With no date filter, the list's date column shows the modified date.
  shownMode_ = c.dateMode == dmNone ? dmModified : c.dateMode;
  SetColumnCaption(idList, 4, kDateModes[shownMode_]);
  ScanCounters.Clear();
  rows_.clear();
  ListView_SetItemCountEx(Item(idList), 0, 0);
  SetWindowTextW(Item(idScanned), L"0");
  SetWindowTextW(Item(idFound), L"0");
  SetWindowTextW(Item(idPath), Utf8ToWide(folder_).c_str());
  SetScanning(true);
  ApplyDateMode();
  ApplyAttributes();
  ScanBusy = true;
  StopRequested = false;
  const uint32_t start = NowMs();
  uint32_t lastPump = start;
  std::string shownFolder;
  // If the walk throws, the scanning state is reset before the exception is rethrown, so the
  // window's controls come back.
  try {
    SearchByCriteria(
        c, [&](const CriteriaHit& hit) { rows_.emplace_back().hit = hit; },
        [&] {
          const uint32_t now = NowMs();
          if (now - lastPump < 50) return true;
          lastPump = now;
          SetWindowTextW(Item(idScanned), std::to_wstring(ScanCounters.Files).c_str());
          SetWindowTextW(Item(idFound), std::to_wstring(ScanCounters.Found).c_str());
          // The path label shows the folder of the newest hit. It changes only when a hit comes
          // from a different folder.
          if (!rows_.empty() && rows_.back().hit.folder != shownFolder) {
            shownFolder = rows_.back().hit.folder;
            SetWindowTextW(Item(idPath), Utf8ToWide(shownFolder).c_str());
          }
          // LVSICF_NOSCROLL keeps the scroll position while the list grows.
          ListView_SetItemCountEx(Item(idList), rows_.size(), LVSICF_NOSCROLL);
          winui::ProcessMessages();
          return true;
        });
  } catch (...) {
    ScanBusy = false;
    running_ = false;
    SetScanning(false);
    throw;
  }
  LastScanTime = NowMs() - start;
  ScanBusy = false;
  StopRequested = false;
  running_ = false;
  // Sets the final count, because hits found after the last 50 ms update would otherwise not
  // appear.
  ListView_SetItemCountEx(Item(idList), rows_.size(), 0);
  SetWindowTextW(Item(idTime), Utf8ToWide(FormatElapsed(LastScanTime)).c_str());
  SetWindowTextW(Item(idStatus),
                 Utf8ToWide(CriteriaStatusText(ScanCounters.Folders, ScanCounters.Files, ScanCounters.Found,
                                               winui::UserNumberSeparators())).c_str());
  SetScanning(false);
  ApplyDateMode();
  ApplyAttributes();
  // Carries out a close that CanClose deferred while the walk was running.
  if (closePending_) Close(IDCANCEL);
}

// Runs at most once per row and caches the result in the row. The display name falls back to the
// raw file name when the shell gives none. The date cell uses a throwaway SearchCriteria so that
// ChosenTime picks the date named by shownMode_.
void TfrmSearchFiles::Describe(Row& row) {
  if (row.described) return;
  row.described = true;
  const std::string path = row.hit.folder + row.hit.entry.name;
  SHFILEINFOW info{};
  SHGetFileInfoW(Utf8ToWide(path).c_str(), row.hit.entry.attributes, &info, sizeof info,
                 SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  row.display = info.szDisplayName[0] ? info.szDisplayName : Utf8ToWide(row.hit.entry.name);
  row.type = info.szTypeName;
  row.icon = info.iIcon;
  row.size = Utf8ToWide(SizeText(row.hit.entry.size, winui::UserNumberSeparators()));
  SearchCriteria mode;
  mode.dateMode = shownMode_;
  row.date = Utf8ToWide(FileDateTimeText(LocalDateTimeOf(mode.ChosenTime(row.hit.entry)), UserDateParts(), true));
}

bool TfrmSearchFiles::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->idFrom != idList) return false;
  if (header->code == LVN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
    // A request for an index outside rows_ is claimed as handled but left unfilled.
    if (info->item.iItem < 0 || static_cast<size_t>(info->item.iItem) >= rows_.size()) return true;
    Row& row = rows_[info->item.iItem];
    Describe(row);
    if (info->item.mask & LVIF_IMAGE) info->item.iImage = row.icon;
    if (info->item.mask & LVIF_TEXT) {
      static std::wstring cell;
      switch (info->item.iSubItem) {
        case 0: cell = row.display; break;
        case 1: cell = Utf8ToWide(row.hit.folder); break;
        case 2: cell = row.size; break;
        case 3: cell = row.type; break;
        case 4: cell = row.date; break;
        default: cell = Utf8ToWide(row.hit.entry.name); break;
      }
      // Copies into the list's buffer, cut to cchTextMax characters including the terminator.
      lstrcpynW(info->item.pszText, cell.c_str(), info->item.cchTextMax);
    }
    return true;
  }
  // Asks for per-item and then per-subitem drawing. Size and date cells get navy Tahoma and the
  // rest get black MS Sans Serif. Odd rows get the light 3D colour for striping, and CDRF_NEWFONT
  // tells the list a font was selected.
  if (header->code == NM_CUSTOMDRAW) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    switch (draw->nmcd.dwDrawStage) {
      case CDDS_PREPAINT: result = CDRF_NOTIFYITEMDRAW; return true;
      case CDDS_ITEMPREPAINT: result = CDRF_NOTIFYSUBITEMDRAW; return true;
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const bool tahoma = draw->iSubItem == 2 || draw->iSubItem == 4;
        const winui::FontStyle& font = tahoma ? kTahoma : kSansSerif;
        SelectObject(draw->nmcd.hdc, winui::GetFont(font, Dpi()));
        draw->clrText = font.color;
        draw->clrTextBk = (draw->nmcd.dwItemSpec & 1) ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_WINDOW);
        result = CDRF_NEWFONT;
        return true;
      }
    }
    return false;
  }
  // Opens the shell Properties sheet for the selected row, which is not necessarily the row under
  // the click. SEE_MASK_INVOKEIDLIST is what lets the "properties" verb run.
  if (header->code == NM_RCLICK) {
    const int row = ListView_GetNextItem(Item(idList), -1, LVNI_SELECTED);
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return true;
    const std::wstring path = Utf8ToWide(rows_[row].hit.folder + rows_[row].hit.entry.name);
    SHELLEXECUTEINFOW exec{};
    exec.cbSize = sizeof exec;
    exec.fMask = SEE_MASK_INVOKEIDLIST;
    exec.hwnd = Handle();
    exec.lpVerb = L"properties";
    exec.lpFile = path.c_str();
    exec.nShow = SW_SHOW;
    ShellExecuteExW(&exec);
    return true;
  }
  return false;
}

// A click on any date radio reapplies the date mode. In the attribute range, checking a real box
// unchecks "not relevant"; the real boxes are disabled while that box is checked.
bool TfrmSearchFiles::OnCommand(int id, int code, HWND) {
  if (id >= idDate0 && id <= idDate3) {
    if (code == BN_CLICKED) ApplyDateMode();
    return true;
  }
  if (id >= idAttr0 && id <= idAttrA) {
    if (code == BN_CLICKED && id == idAttr0) ApplyAttributes();
    if (code == BN_CLICKED && id != idAttr0 && Checked(id)) SendMessageW(Item(idAttr0), BM_SETCHECK, BST_UNCHECKED, 0);
    return true;
  }
  switch (id) {
    case idWhere: ChooseWhere(); return true;
    // Runs only while idle and after a folder has been set.
    case idRun: if (!running_ && !folder_.empty()) Run(); return true;
    case idStop:
      // Asks for confirmation and then only sets the flag.
      if (running_ && winui::Prompt(Handle(), zmStopProcess, kStopQuestion) == IDYES) StopRequested = true;
      return true;
    case idMask:
      if (code == EN_CHANGE) FullTextHint(idMask, maskHint_);
      return true;
    case idMaskHelp: winui::ZeltMessage(zmInfo, SearchFilterHelp(InterfaceLanguage(), true), Handle()); return true;
    case idFromButton: PickDate(true); return true;
    case idToButton: PickDate(false); return true;
    case idOptionsToggle: optionsShown_ = !optionsShown_; Relayout(); return true;
    case idDateHeader: case idSizeHeader: case idAttrHeader: {
      const int g = id == idDateHeader ? 0 : id == idSizeHeader ? 1 : 2;
      folded_[g] = !folded_[g];
      // OnLanguage re-texts the headers and then runs Relayout.
      OnLanguage();
      return true;
    }
    case idClose: Close(IDCANCEL); return true;
  }
  return false;
}

// cbData is a byte count, so it is halved into UTF-16 characters. Both requests are refused while
// a search runs. The dates request answers FALSE when the tab is missing or either date fails to
// parse. The folder request goes through TakeFolder, so the drive-ready check still applies.
LRESULT TfrmSearchFiles::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const std::wstring text(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
    if (data->dwData == kCopyDataSetDates && !running_) {
      const size_t tab = text.find(L'\t');
      if (tab == std::wstring::npos || !ParseDay(text.substr(0, tab), &earliest_) ||
          !ParseDay(text.substr(tab + 1), &latest_))
        return FALSE;
      ShowDates();
      return TRUE;
    }
    if (data->dwData == kCopyDataChooseFolder && !running_) {  // as the folder browser would give it
      TakeFolder(WideToUtf8(text));
      return TRUE;
    }
  }
  // The base handler runs first, then Relayout. The Item(idList) check skips the layout for a
  // WM_SIZE that arrives before OnCreate has made the controls.
  if (msg == WM_SIZE) {
    const LRESULT r = Form::OnMessage(msg, wParam, lParam);
    if (Item(idList)) Relayout();
    return r;
  }
  return Form::OnMessage(msg, wParam, lParam);
}

// The lines query describes every row, so it asks the shell about all of them. Each line holds
// name, folder, size and date, separated by tabs. The status query answers the status text plus
// "busy" or "idle".
bool TfrmSearchFiles::OnAutomation(WPARAM query, std::wstring& answer) {
  if (query == winui::kQueryLines) {
    for (Row& row : rows_) {
      Describe(row);
      answer += row.display + L"\t" + Utf8ToWide(row.hit.folder) + L"\t" + row.size + L"\t" + row.date + L"\n";
    }
    return true;
  }
  if (query == winui::kQueryStatusBar) {
    answer = ItemText(idStatus) + L"\n" + (running_ ? L"busy" : L"idle");
    return true;
  }
  return false;
}

// Refuses a close during a search and remembers it, so Run closes the window when the walk
// returns.
bool TfrmSearchFiles::CanClose() {
  if (!running_) return true;
  closePending_ = true;  // takes effect when the walk returns
  return false;
}

void ShowSearchFilesWindow() { winui::ShowTool<TfrmSearchFiles>(false); }

}  // namespace zelt::search
