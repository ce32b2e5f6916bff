/*
 * Implements two file-listing windows on a shared base, FilesListForm. The base creates the common
 * controls, an owner-drawn line list and a mask history. It takes the source folder from a folder
 * chooser or WM_COPYDATA, offers an Information popup per line, answers automation queries and
 * refuses to close while busy. TfrmFilesInDir scans in one of three ways: on the window thread
 * with an Observer that updates progress and lets messages run, on a worker thread polled by a 50
 * ms timer, or in a separate modal window; FormResult then builds the lines under a gauge.
 * TfrmFilesInDirEx makes a folder pass and then a file pass folder by folder, adding lines as it
 * goes. Runs share the globals ScanCounters, StopRequested and LastScanTime, and a Stop click
 * handled while messages are pumped sets StopRequested, which the loops check.
 */
#include "search/win/FilesInDirWindows.h"

#include <commctrl.h>
#include <windowsx.h>

#include <iterator>

#include "base/Utf.h"
#include "search/win/SearchProgress.h"
#include "search/win/SearchUi.h"
#include "shell/TextTables.h"
#include "sysinfo/win/DriveProperties.h"
#include "sysinfo/win/DriveRecords.h"
#include "winui/Automation.h"
#include "winui/UserNumbers.h"
#include "winui/UserPrompt.h"
#include "winui/ZeltMsg.h"

namespace zelt::search {
namespace {

// The spinner timer ticks every 250 ms only in the waiting state. The worker timer polls a
// threaded run every 50 ms.
constexpr UINT_PTR kSpinnerTimer = 1, kWorkerTimer = 2;
const TextPair kAnyFiles{" « Search Any Files »", " « Поиск любых файлов »"};
const TextPair kSelectSource{"Please select source folder", "Пожалуйста, выберите исходную папку"};
const TextPair kForScanning{" for scanning", " для сканирования"};
const TextPair kRunCaption{"Let's go", "Поехали"};
const TextPair kInWindowCaption{"In window", "В окне"};
const TextPair kScanning{"Scanning", "Сканирование"};
const TextPair kFormation{"Formation", "Формирование"};
const TextPair kAbortQuestion{"Are you sure you want to abort this process?",
                              "Вы уверены, что хотите прервать этот процесс?"};
const TextPair kInformation{"Information", "Информация"};
const TextPair kRunHint{" click here to begin execution |", " нажмите здесь, чтобы начать выполнение |"};
const TextPair kStatsHint{" click here to view the results of processing |",
                          " нажмите здесь, чтобы просмотреть результаты обработки |"};
const TextPair kStopHint{" click here to stop processing |", " нажмите здесь, чтобы прекратить обработку |"};
const TextPair kScannedHint{" number of the scanned files |", " количество сканированных файлов |"};
const TextPair kFoundHint{" number of files found |", " количество найденных файлов |"};
// The four frames of the waiting spinner, cycled by kSpinnerTimer.
const char* const kSpinner[] = {"|", "/", "—", "\\"};

// Fonts of the template labels, by line kind.
const winui::LineList::KindStyle kKinds[] = {
    {{L"Tahoma", 13, winui::fsBold, winui::clr::Navy}, true, 0, 18, 18, 18},     // start folder
    {{L"Tahoma", 13, winui::fsBold, winui::clr::Maroon}, true, 0, 18, 0, 18},    // folder header
    {{L"Tahoma", 13, 0, winui::clr::Black}, true, 18, 36, 18, 0},                // file
    {{L"Tahoma", 13, winui::fsBold, winui::clr::Red}, false, 0, 13, 13, 13},     // user line
    {{L"Tahoma", 13, winui::fsItalic, winui::clr::Green}, false, 0, 13, 13, 13}, // prompt line
};

// Replaces the first "%s" with a and the next with b, stopping when none is left. Fill("x %s y
// %s", "A") gives "x A y ", because b defaults to empty.
std::string Fill(const std::string& format, const std::string& a, const std::string& b = "") {
  std::string out = format;
  for (const std::string* arg : {&a, &b}) {
    const size_t at = out.find("%s");
    if (at == std::string::npos) break;
    out.replace(at, 2, *arg);
  }
  return out;
}

}  // namespace

// ---- Shared ------------------------------------------------------------------------------

void FilesListForm::CreateShared(int listTop, int listHeight) {
  using namespace winui;
  // Controls along the bottom share places: the bar and the gauge have the same rectangle, and the
  // counters overlap them. The state methods choose which ones are visible through ShowOnly.
  AddButton(idSource, {"Source", "Исходник"}, {8, 8, 90, 26});
  SetHint(idSource, {" click here to select source folder |", " нажмите здесь, чтобы выбрать исходную папку |"});
  AddLabel(idSourceLabel, {"", ""}, {104, 10, 528, 22}, akTopWide, SS_SUNKEN | SS_PATHELLIPSIS | SS_CENTERIMAGE);
  AddComboBox(idMask, {8, 40, 300, 200}, akTopLeft, CBS_DROPDOWN | CBS_AUTOHSCROLL);
  AddButton(idMaskHelp, {"?", "?"}, {312, 40, 26, 24});
  const DWORD style = LineList::kListStyle;
  AddListBox(idList, {8, listTop, 624, listHeight}, akAll, style);
  list_.Attach(Item(idList), Dpi(), SystemSmallImages());
  // Index k is the line kind, and the five styles follow the order of the kind names in
  // OnAutomation: root, folder, file, user, prompt.
  for (uint8_t k = 0; k < 5; ++k) list_.SetKindStyle(k, kKinds[k]);
  AddButton(idRun, kRunCaption, {8, listTop + listHeight + 8, 100, 28}, akBottomLeft);
  SetHint(idRun, kRunHint);
  AddButton(idStats, {"Statistics", "Статистика"}, {220, listTop + listHeight + 8, 100, 28}, akBottomLeft);
  SetHint(idStats, kStatsHint);
  AddButton(idHelp, {"Help", "Справка"}, {326, listTop + listHeight + 8, 80, 28}, akBottomLeft);
  AddCloseButton(idClose);
  AddLabel(idMode, {"", ""}, {8, listTop + listHeight + 14, 110, 18}, akBottomLeft);
  SetStyle(idMode, {L"Tahoma", 13, fsBold, clr::Navy});
  AddControl(PROGRESS_CLASSW, idBar, {"", ""}, WS_CHILD | PBS_SMOOTH, {120, listTop + listHeight + 12, 300, 20},
             akBottomWide);
  SetHint(idBar, {" please wait until the scan is complete |", " пожалуйста, дождитесь завершения сканирования "});
  AddControl(PROGRESS_CLASSW, idGauge, {"", ""}, WS_CHILD | PBS_SMOOTH, {120, listTop + listHeight + 12, 300, 20},
             akBottomWide);
  SetHint(idGauge, {" please wait until the formation is complete |",
                    " пожалуйста подождите, пока формирование не будет завершено |"});
  SendMessageW(Item(idBar), PBM_SETBARCOLOR, 0, clr::Red);
  SendMessageW(Item(idBar), PBM_SETBKCOLOR, 0, clr::Lime);
  AddLabel(idSpinner, {"", ""}, {120, listTop + listHeight + 10, 30, 22}, akBottomLeft);
  SetStyle(idSpinner, {L"Courier New", 18, fsBold, clr::Maroon});
  AddLabel(idScanned, {"0", "0"}, {120, listTop + listHeight + 14, 70, 18}, akBottomLeft, SS_RIGHT);
  SetHint(idScanned, kScannedHint);
  AddLabel(idFound, {"0", "0"}, {196, listTop + listHeight + 14, 60, 18}, akBottomLeft);
  SetHint(idFound, kFoundHint);
  AddLabel(idPath, {"", ""}, {262, listTop + listHeight + 14, 160, 18}, akBottomWide, SS_PATHELLIPSIS);
  AddButton(idStop, {"Stop", "Стоп"}, {430, listTop + listHeight + 8, 90, 28}, akBottomRight);
  SetHint(idStop, kStopHint);
  // The any-files entry is item 0, which OnLanguage and MaskForRun rely on.
  SendMessageW(Item(idMask), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(Tr(kAnyFiles)).c_str()));
  SendMessageW(Item(idMask), CB_SETCURSEL, 0, 0);
  SetStyle(idSourceLabel, {L"Tahoma", 13, fsItalic, clr::Green});
  SetTextNow(idSourceLabel, Tr(kSelectSource) + Tr(kForScanning));
  // Statistics stays hidden until a run has produced a result.
  ShowWindow(Item(idStats), SW_HIDE);
}

void FilesListForm::OnLanguage() {
  // The any-files item follows the language; the source keeps the path once chosen.
  HWND mask = Item(idMask);
  const int selected = static_cast<int>(SendMessageW(mask, CB_GETCURSEL, 0, 0));
  // Only item 0 is replaced, so the masks typed before remain in the history.
  SendMessageW(mask, CB_DELETESTRING, 0, 0);
  SendMessageW(mask, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(Tr(kAnyFiles)).c_str()));
  if (selected == 0) SendMessageW(mask, CB_SETCURSEL, 0, 0);
  SetTextNow(idSourceLabel, folder_.empty() ? Tr(kSelectSource) + Tr(kForScanning) : folder_);
}

void FilesListForm::SetTextNow(int id, const std::string& text) {
  SetWindowTextW(Item(id), Utf8ToWide(text).c_str());
}

LRESULT FilesListForm::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DRAWITEM:
      if (list_.Draw(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      // The payload is a wide-character path whose length is cbData / 2 characters, so a cbData of
      // 10 gives 5 characters. It is ignored while a scan is running.
      if (data->dwData != kCopyDataChooseFolder || ScanBusy) break;
      folder_ = WithPathDelimiter(
          WideToUtf8(std::wstring(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t))));
      FolderChosen();
      return TRUE;
    }
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) == list_.Handle()) {
        // The popup opens at the screen point, while LineAt needs the point in list coordinates.
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, client = screen;
        ScreenToClient(list_.Handle(), &client);
        const int line = list_.LineAt(client);
        if (line < 0 || ScanBusy) return 0;  // no popup below the last line
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, idMenuInfo, Utf8ToWide(Tr(kInformation)).c_str());
        const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, Handle(), nullptr);
        DestroyMenu(menu);
        if (chosen == idMenuInfo) ShowInformation(line);
        return 0;
      }
      break;
  }
  return Form::OnMessage(msg, wParam, lParam);
}

bool FilesListForm::OnAutomation(WPARAM query, std::wstring& answer) {
  if (query == winui::kQueryLines) {
    static const wchar_t* const kinds[] = {L"root", L"folder", L"file", L"user", L"prompt"};
    for (size_t i = 0; i < list_.Count(); ++i) {
      const auto& l = list_.At(i);
      // One row per line, "kind<TAB>text", with the kind value used as an index into the five
      // names.
      answer += std::wstring(kinds[l.kind]) + L"\t" + l.text + L"\n";
    }
    return true;
  }
  if (query == winui::kQueryStatusBar) {
    // Seven lines: scan, search and formation times, then the folder, file and found counts, then
    // busy or idle.
    answer = Utf8ToWide(scanTime_ + "\n" + searchTime_ + "\n" + formationTime_ + "\n" +
                        std::to_string(ScanCounters.Folders) + "\n" + std::to_string(ScanCounters.Files) + "\n" +
                        std::to_string(ScanCounters.Found) + "\n" + (Busy() ? "busy" : "idle"));
    return true;
  }
  return false;
}

bool FilesListForm::CanClose() {
  // While a run is going, closing only shows a notice; the user must stop the run first.
  if (!Busy()) return true;
  winui::Prompt(Handle(), zmAbortIgnored, {"Abort ignored", "Завершение игнорируется"});
  return false;
}

bool FilesListForm::SharedCommand(int id) {
  switch (id) {
    case idSource: ChooseSource(); return true;
    // Stop clicks arrive while a run lets messages through, and they do nothing when idle.
    case idStop: if (Busy()) AskStop(); return true;
    case idHelp:
      winui::ZeltMessage(zmInfo, Fill(Tr({"To view %s, please select object \rand click the right mouse button",
                                          "Для просмотра %s, выберите объект \rи нажмите правую кнопку мыши"}),
                                      Tr({"information", "информации"})), Handle());
      return true;
    case idMaskHelp:
      winui::ZeltMessage(zmInfo, DisplayFilterHelp(InterfaceLanguage(), false), Handle());
      return true;
    case idClose: Close(IDCANCEL); return true;
  }
  return false;
}

void FilesListForm::ChooseSource() {
  const std::string chosen = ChooseFolder(Handle(), kSelectSource);
  if (chosen.empty()) return;
  folder_ = WithPathDelimiter(chosen);
  FolderChosen();
}

std::string FilesListForm::MaskForRun() {
  HWND combo = Item(idMask);
  const std::wstring typed = ItemText(idMask);
  // An empty entry or the any-files caption means no mask, and the history is left unchanged.
  if (typed == Utf8ToWide(Tr(kAnyFiles)) || typed.empty()) return {};
  // Most recent first, no duplicates.
  const LRESULT found = SendMessageW(combo, CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
  // Moves the typed mask to index 1, just under the any-files item. With history [any, "*.txt",
  // "*.doc"] and typed "*.doc" (found at 2), it is deleted and reinserted, giving [any, "*.doc",
  // "*.txt"]. A new mask (CB_ERR) is inserted without a deletion.
  if (found > 0) SendMessageW(combo, CB_DELETESTRING, found, 0);
  if (found != 0) SendMessageW(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(typed.c_str()));
  // Puts the typed text back in the edit field after the list has changed.
  SetWindowTextW(combo, typed.c_str());
  return WideToUtf8(typed);
}

void FilesListForm::AddLine(const std::string& text, int32_t tag, LineKind kind) {
  list_.Add(Utf8ToWide(text), tag, kind);
}

void FilesListForm::AddLines(const std::vector<ListLine>& lines) {
  for (const auto& l : lines) AddLine(l.text, l.tag, l.kind);
  // Lines are added in bulk and the list is shown once at the end.
  list_.Show();
}

uint32_t FilesListForm::FolderTag(const std::string& folder) const {
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(folder).c_str());
  // A folder whose attributes cannot be read gets only the directory bit, and a kNoIcon result is
  // stored as icon 0.
  const uint32_t attr = attributes == INVALID_FILE_ATTRIBUTES ? uint32_t{kAttrDirectory} : attributes | kAttrDirectory;
  const uint32_t icon = SmallIconIndex(folder, attr);
  return FoundItemTag(icon == kNoIcon ? 0 : icon, attr);
}

void FilesListForm::AddStartLine() {
  list_.Clear();
  AddLine(folder_, static_cast<int32_t>(FolderTag(folder_)), lkRoot);
  list_.Show();
}

void FilesListForm::PumpSometimes() {
  const uint32_t now = NowMs();
  // Lets messages run at most once per 50 ms. The unsigned subtraction still works when the
  // millisecond counter wraps.
  if (now - lastPump_ < 50) return;
  lastPump_ = now;
  winui::ProcessMessages();
}

bool FilesListForm::AskStop() {
  if (winui::Prompt(Handle(), zmQuestion, kAbortQuestion) == IDYES) StopRequested = true;
  // Returns true even after a No answer if a stop was already requested.
  return StopRequested;
}

void FilesListForm::ShowStatistics(const ScanStatistics& s) {
  winui::ZeltMessage(zmInfo, StatisticsText(s, winui::UserNumberSeparators()), Handle());
}

void FilesListForm::ShowInformation(int line) {
  std::vector<ListLine> lines;
  for (size_t i = 0; i < list_.Count(); ++i) {
    const auto& l = list_.At(i);
    lines.push_back({WideToUtf8(l.text), l.tag, static_cast<LineKind>(l.kind)});
  }
  // The path is resolved from the displayed lines and the start folder, so the list is copied back
  // into ListLine form first.
  const std::string path = PathOfLine(lines, static_cast<size_t>(line), folder_);
  if (path.empty()) return;  // user and prompt lines carry no path
  sysinfo::tDeviceInformation device{};
  sysinfo::tDirInformation dir{};
  sysinfo::tFileInformation file{};
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
  // An existing non-directory path shows file properties. Any other path longer than three
  // characters is treated as a folder, and a short one such as "D:\" shows the device properties
  // for its drive letter.
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    sysinfo::ReadFileInformation(path, file);
    sysinfo::ShowDriveProperties(Handle(), sysinfo::ppFile, device, dir, file);
  } else if (path.size() > 3) {
    sysinfo::ReadDirInformation(path, dir);
    sysinfo::ShowDriveProperties(Handle(), sysinfo::ppFolder, device, dir, file);
  } else {
    sysinfo::ReadDeviceInformation(path[0], device);
    sysinfo::ShowDriveProperties(Handle(), sysinfo::ppDevice, device, dir, file);
  }
}

void FilesListForm::ShowOnly(const std::vector<int>& ids, const std::vector<int>& all) {
  // Hides every control in `all`, then shows only those in `ids`.
  for (int id : all) ShowWindow(Item(id), SW_HIDE);
  for (int id : ids) ShowWindow(Item(id), SW_SHOW);
}

// ---- TfrmFilesInDir ------------------------------------------------------------------------

namespace {
// Every bottom-row control whose visibility a state decides. The Ex window reuses the list even
// though it has no idInWindow button.
const std::vector<int> kStateControls = {FilesListForm::idRun, FilesListForm::idInWindow, FilesListForm::idHelp,
                                         FilesListForm::idClose, FilesListForm::idMode, FilesListForm::idSpinner,
                                         FilesListForm::idBar, FilesListForm::idGauge, FilesListForm::idScanned,
                                         FilesListForm::idFound, FilesListForm::idPath, FilesListForm::idStop,
                                         FilesListForm::idStats};
}  // namespace

// Shows the walk's progress in the window's state controls, letting messages run about every
// 50 ms (not per entry) so Stop is reachable.
class TfrmFilesInDir::Observer : public WalkObserver {
 public:
  explicit Observer(TfrmFilesInDir& w) : w_(w) {}
  // The bar's range comes from the walk, and max_ stays at 100 until Begin is called.
  void Begin(int progressMax) override {
    SendMessageW(w_.Item(idBar), PBM_SETRANGE32, 0, progressMax);
    max_ = progressMax;
  }
  void FolderEntered(const std::string& folder) override { folder_ = folder; }
  void Step() override {
    // The position counts every step but wraps to 0 at max_: with a maximum of 100, the hundredth
    // step shows 0.
    if (++position_ >= max_) position_ = 0;
    const uint32_t now = NowMs();
    // Controls are only updated once 50 ms have passed since messages last ran, and PumpSometimes
    // then resets that clock.
    if (now - w_.lastPump_ < 50) return;
    SendMessageW(w_.Item(idBar), PBM_SETPOS, position_, 0);
    w_.SetTextNow(idScanned, std::to_string(ScanCounters.Files));
    w_.SetTextNow(idFound, std::to_string(ScanCounters.Found));
    w_.SetTextNow(idPath, folder_);
    w_.PumpSometimes();
  }
  // A change in the counts also advances the bar and refreshes the labels.
  void CountsChanged() override { Step(); }

 private:
  TfrmFilesInDir& w_;
  int max_ = 100, position_ = 0;
  std::string folder_;
};

// The window opens 640 by 470 and can be resized, with its created size as the minimum.
TfrmFilesInDir::TfrmFilesInDir() : FilesListForm({"Search files in directory", "Поиск файлов в каталоге"}, 640, 470) {
  className_ = L"TfrmFilesInDir";
  resizable_ = true;
}

void TfrmFilesInDir::OnCreate() {
  struct Option {
    int id;
    TextPair caption, hint;
    bool on;
  };
  // Checkbox i uses widths[i], so the two arrays must keep the same order.
  const Option options[] = {
      {idHidden, {"Hidden", "Скрытый"},
       {" processing files and folders with \r attributes hidden and/or system |",
        " обработка файлов и папок с атрибутами \r скрытый и/или системный |"}, false},
      {idSubDir, {"Subdirectories", "Поддиректории"},
       {" Search with including subdirectories |", " Поиск с включением подкаталогов |"}, false},
      {idDisplay, {"Display", "Отображение"}, {" displaying of found files |", " отображение найденных файлов |"}, true},
      {idProgress, {"Indication", "Индикация"}, {" indication of working process |", " индикация рабочего процесса |"}, true},
      {idIcons, {"Icon", "Иконка"}, {" retrieving icons for file |", " извлечение иконок для файлов |"}, false},
      {idLabel, {"Progress bar", "Прогресс-бар"},
       {" indication with the “Progress bar” |", " индикация с помощью “Прогресс-бар” |"}, false},
      {idThread, {"In thread", "В потоке"}, {" work in multi-threaded mode |", " работа в многопоточном режиме |"}, false},
  };
  // Widths that hold the longer (Russian) captions.
  const int widths[] = {76, 112, 96, 90, 68, 106, 76};
  int x = 8;
  for (size_t i = 0; i < std::size(options); ++i) {
    const auto& o = options[i];
    AddCheckBox(o.id, o.caption, {x, 72, widths[i], 20});
    SetHint(o.id, o.hint);
    Check(o.id, o.on);
    x += widths[i];
  }
  CreateShared(98, 320);
  AddButton(idInWindow, kInWindowCaption, {114, 426, 100, 28}, akBottomLeft);
  SetHint(idInWindow, {" click here to begin execution in a modal window |",
                       " нажмите здесь, чтобы начать выполнение в модальном окне |"});
  // Run stays disabled until a source folder has been chosen.
  EnableWindow(Item(idRun), FALSE);
  ApplyRules();
  EnterState(stIdle);
  KeepCreatedSizeAsMinimum();
}

// ApplyOptionRules may change the icon, progress bar and thread choices, and its results are
// written back to the checkboxes before their visibility is set. In window needs a folder, a
// visible thread option and the idle state.
void TfrmFilesInDir::ApplyRules() {
  FilesInDirOptions o{Checked(idHidden), Checked(idSubDir), Checked(idDisplay), Checked(idProgress),
                      Checked(idIcons), Checked(idLabel), Checked(idThread)};
  const OptionVisibility v = ApplyOptionRules(o);
  Check(idIcons, o.icons);
  Check(idLabel, o.label);
  Check(idThread, o.thread);
  ShowWindow(Item(idIcons), v.icons ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(idLabel), v.label ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(idThread), v.thread ? SW_SHOW : SW_HIDE);
  EnableWindow(Item(idInWindow), !folder_.empty() && v.thread && state_ == stIdle);
}

void TfrmFilesInDir::EnterState(State state) {
  state_ = state;
  // The spinner timer is always stopped first and is restarted only for stWaiting.
  KillTimer(Handle(), kSpinnerTimer);
  switch (state) {
    case stWaiting:
      ShowOnly({idMode, idSpinner, idStop}, kStateControls);
      SetText(idMode, kScanning);
      SetTimer(Handle(), kSpinnerTimer, 250, nullptr);
      break;
    case stProgressBar:
      ShowOnly({idMode, idBar, idStop}, kStateControls);
      SetText(idMode, kScanning);
      SendMessageW(Item(idBar), PBM_SETPOS, 0, 0);
      break;
    case stGauge:
      ShowOnly({idMode, idGauge, idStop}, kStateControls);
      SetText(idMode, kFormation);
      break;
    case stLabels:
      ShowOnly({idMode, idScanned, idFound, idPath, idStop}, kStateControls);
      SetText(idMode, kScanning);
      SetTextNow(idScanned, "0");
      SetTextNow(idFound, "0");
      SetTextNow(idPath, "");
      break;
    case stIdle: {
      std::vector<int> shown = {idRun, idInWindow, idHelp, idClose};
      if (hasResult_) shown.push_back(idStats);
      ShowOnly(shown, kStateControls);
      break;
    }
  }
  const bool idle = state == stIdle;
  // The option checkboxes, mask, list and source button are usable only when idle. In window is
  // not in this set; ApplyRules below decides it.
  for (int id : {idMask, idMaskHelp, idList, idSource, idHidden, idSubDir, idDisplay, idProgress, idIcons, idLabel,
                 idThread})
    EnableWindow(Item(id), idle);
  EnableWindow(Item(idRun), idle && !folder_.empty());
  SetCursor(LoadCursor(nullptr, idle ? IDC_ARROW : IDC_WAIT));
  ApplyRules();
}

void TfrmFilesInDir::FolderChosen() {
  // A new folder discards the previous result, counters and times, and shows a prompt naming both
  // start buttons in the current language.
  list_.Clear();
  const std::string run = Tr(kRunCaption), inWindow = Tr(kInWindowCaption);
  AddLine(Fill(Tr({"Please click button “%s” or “%s” for start scanning",
                   "Пожалуйста, нажмите на кнопку “%s” или “%s” для запуска сканирования"}), run, inWindow),
          kPromptLineTag, lkPrompt);
  list_.Show();
  ScanCounters.Clear();
  hasResult_ = false;
  scanTime_ = formationTime_ = "00:00:00,0";
  SetStyle(idSourceLabel, {L"Tahoma", 13, 0, winui::clr::Blue});
  SetTextNow(idSourceLabel, folder_);
  EnterState(stIdle);
}

void TfrmFilesInDir::Prepare() {
  EnableWindow(Item(idRun), FALSE);
  EnableWindow(Item(idInWindow), FALSE);
  AddStartLine();
  formed_.clear();
  display_ = Checked(idDisplay);
  wantIcons_ = Checked(idIcons);
  // Indication off gives the spinner. Indication on with Progress bar gives the bar, and without
  // it the counter labels; for example, Indication on and Progress bar off gives stLabels.
  EnterState(!Checked(idProgress) ? stWaiting : Checked(idLabel) ? stProgressBar : stLabels);
  // Moved back 50 ms so the first Step or PumpSometimes already lets messages run.
  lastPump_ = NowMs() - 50;  // the walk lets messages run at its first entry (a Stop already clicked)
}

void TfrmFilesInDir::Run() {
  Running running(running_);
  const std::string masks = MaskForRun();
  Prepare();
  FileWalkOptions options;
  options.includeHidden = Checked(idHidden);
  options.masks = masks;
  if (wantIcons_) options.icons = SystemIcons();
  if (Checked(idThread)) {
    // A threaded run always shows the counter labels and returns at once. PollWorker finishes it
    // when the worker reports it is done.
    EnterState(stLabels);
    worker_.Start(folder_, options, Checked(idSubDir), [this](const std::string& f) { return FolderTag(f); });
    SetTimer(Handle(), kWorkerTimer, 50, nullptr);
    return;
  }
  Observer observer(*this);
  options.observer = &observer;
  FoundList found;
  if (Checked(idSubDir))
    CollectFilesRecursive(folder_, found, options);
  else
    ListFilesInFolder(folder_, found, options);
  // LastScanTime is set by the walk that has just returned.
  scanTime_ = FormatElapsed(LastScanTime);
  FormResult(found);
}

void TfrmFilesInDir::RunInWindow() {
  Running running(running_);
  const std::string masks = MaskForRun();
  Prepare();
  FoundList found;
  // The separate search window is placed from this window's placement, and the formation that
  // follows is the same as in Run.
  const OwnerPlacement placement = winui::PlacementOf(Handle());
  SearchFilesInDirectory(&placement, folder_, found, Checked(idHidden), wantIcons_, masks);
  scanTime_ = FormatElapsed(LastScanTime);
  FormResult(found);
}

// The formation on the window thread: the same lines as the worker's.
void TfrmFilesInDir::FormResult(FoundList& found) {
  const uint32_t start = NowMs();
  // Reads and clears the stop flag together. A stop during the scan marks the result as cancelled,
  // but only a new stop during formation cuts formation short.
  const bool cancelled = StopRequested.exchange(false);
  // With Display off, no files are formed into lines, and Finish shows the statistics instead.
  if (!display_) found.clear();
  try {
    EnterState(stGauge);
    // The gauge gets one extra step for the cancelled line: 2500 found files with a cancel give a
    // range of 2501.
    SendMessageW(Item(idGauge), PBM_SETRANGE32, 0, static_cast<LPARAM>(found.size() + (cancelled ? 1 : 0)));
    int position = 0;
    FormationHooks hooks;
    hooks.folderTag = [this](const std::string& f) { return FolderTag(f); };
    hooks.step = [&] {
      // The gauge moves every 1024 steps (at 1024, 2048 and so on), while messages still get a
      // chance to run on every step.
      if ((++position & 1023) == 0) SendMessageW(Item(idGauge), PBM_SETPOS, position, 0);
      PumpSometimes();
      return !StopRequested;
    };
    formed_.clear();
    FormListLines(folder_, found, Checked(idSubDir), cancelled && display_, hooks, formed_);
    AddLines(formed_);
  } catch (...) {
    formationTime_ = FormatElapsed(NowMs() - start);
    Finish();
    throw;
  }
  formationTime_ = FormatElapsed(NowMs() - start);
  Finish();
}

void TfrmFilesInDir::Finish() {
  // found_ keeps this run's count for the Statistics button.
  found_ = ScanCounters.Found;
  hasResult_ = true;
  EnterState(stIdle);
  if (!display_) ShowStatistics({ScanCounters.Folders, ScanCounters.Files, ScanCounters.Found, scanTime_, "", formationTime_});
}

void TfrmFilesInDir::PollWorker() {
  // Switches to the gauge only once, when the worker enters its forming phase, taking the gauge
  // range from the worker at that moment.
  if (worker_.CurrentPhase() == ZeltThread::phForming && state_ != stGauge) {
    EnterState(stGauge);
    SendMessageW(Item(idGauge), PBM_SETRANGE32, 0, worker_.GaugeMax());
  }
  if (state_ == stGauge) {
    SendMessageW(Item(idGauge), PBM_SETPOS, worker_.GaugePosition(), 0);
  } else {
    SetTextNow(idScanned, std::to_string(ScanCounters.Files));
    SetTextNow(idFound, std::to_string(ScanCounters.Found));
    SetTextNow(idPath, worker_.CurrentFolder());
  }
  if (!worker_.Finished()) return;
  // The timer is stopped before Join, so no further poll runs on a joined worker.
  KillTimer(Handle(), kWorkerTimer);
  worker_.Join();
  scanTime_ = worker_.ScanTime();
  formationTime_ = worker_.FormationTime();
  formed_ = std::move(worker_.Lines());
  AddLines(formed_);
  // A stop request made during the threaded run is cleared here, because FormResult does not run
  // for this path.
  StopRequested = false;
  Finish();
}

LRESULT TfrmFilesInDir::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == kSpinnerTimer) {
    // Cycles the spinner frame index through 0, 1, 2, 3.
    spinner_ = (spinner_ + 1) % 4;
    SetTextNow(idSpinner, kSpinner[spinner_]);
    return 0;
  }
  if (msg == WM_TIMER && wParam == kWorkerTimer) {
    PollWorker();
    return 0;
  }
  return FilesListForm::OnMessage(msg, wParam, lParam);
}

bool TfrmFilesInDir::OnCommand(int id, int code, HWND) {
  switch (id) {
    // A start while busy or without a source folder is ignored.
    case idRun: if (!Busy() && !folder_.empty()) Run(); return true;
    case idInWindow: if (!Busy() && !folder_.empty()) RunInWindow(); return true;
    case idStats:
      // Uses the found count saved at Finish and an empty search time, which only the Ex window
      // measures.
      ShowStatistics({ScanCounters.Folders, ScanCounters.Files, found_, scanTime_, "", formationTime_});
      return true;
    case idHidden: case idSubDir: case idDisplay: case idProgress: case idIcons: case idLabel: case idThread:
      // Any click on an option checkbox re-applies the option rules, and other notifications from
      // them are consumed.
      if (code == BN_CLICKED) ApplyRules();
      return true;
  }
  return SharedCommand(id);
}

// ---- TfrmFilesInDirEx -----------------------------------------------------------------------

TfrmFilesInDirEx::TfrmFilesInDirEx()
    : FilesListForm({"Search files in directory EX", "Search files in directory EX"}, 640, 470) {
  className_ = L"TfrmFilesInDirEx";
  resizable_ = true;
}

void TfrmFilesInDirEx::OnCreate() {
  const struct {
    int id;
    TextPair caption, hint;
    bool on;
  } options[] = {
      {idSubDir, {"Subdirectories", "Поддиректории"},
       {" Search with including subdirectories |", " Поиск с включением подкаталогов |"}, true},
      {idHidden, {"Hidden", "Скрытый"},
       {" processing files and folders with \r attributes hidden and/or system |",
        " обработка файлов и папок с атрибутами \r скрытый и/или системный |"}, false},
      {idProgress, {"Indication", "Индикация"}, {" indication of working process |", " индикация рабочего процесса |"}, true},
      {idIcons, {"Icon", "Иконка"}, {" retrieving icons for file |", " извлечение иконок для файлов |"}, false},
  };
  int x = 8;
  // Four checkboxes, each 110 wide at a step of 112. Subdirectories starts on.
  for (const auto& o : options) {
    AddCheckBox(o.id, o.caption, {x, 72, 110, 20});
    SetHint(o.id, o.hint);
    Check(o.id, o.on);
    x += 112;
  }
  CreateShared(98, 320);
  SetText(idSource, {"Open", "Открыть"});
  AddLine(Tr(kSelectSource) + " " + Tr(kForScanning), kUserLineTag, lkUser);
  list_.Show();
  EnableWindow(Item(idRun), FALSE);
  // Starts idle, showing Run, Help and Close.
  SetBusy(false, false);
  KeepCreatedSizeAsMinimum();
}

void TfrmFilesInDirEx::SetBusy(bool busy, bool gauge) {
  std::vector<int> shown;
  if (!busy) {
    shown = {idRun, idHelp, idClose};
    if (hasResult_) shown.push_back(idStats);
  } else {
    // While busy, either the gauge (file pass) or the current folder path (folder pass) is shown
    // beside the mode caption.
    shown = gauge ? std::vector<int>{idMode, idGauge, idStop} : std::vector<int>{idMode, idPath, idStop};
    SetText(idMode, gauge ? kFormation : kScanning);
  }
  ShowOnly(shown, kStateControls);
  for (int id : {idMask, idMaskHelp, idList, idSource, idHidden, idSubDir, idProgress, idIcons})
    EnableWindow(Item(id), !busy);
  // Run returns only when idle with a folder chosen.
  EnableWindow(Item(idRun), !busy && !folder_.empty());
}

void TfrmFilesInDirEx::FolderChosen() {
  list_.Clear();
  const std::string run = Tr(kRunCaption);
  AddLine(Fill(Tr({"Please click button “%s” for start scanning",
                   "Пожалуйста, нажмите на кнопку “%s” для запуска сканирования"}), run),
          kPromptLineTag, lkPrompt);
  list_.Show();
  ScanCounters.Clear();
  hasResult_ = false;
  scanTime_ = searchTime_ = formationTime_ = "00:00:00,0";
  SetStyle(idSourceLabel, {L"Tahoma", 13, 0, winui::clr::Blue});
  SetTextNow(idSourceLabel, folder_);
  SetBusy(false, false);
}

void TfrmFilesInDirEx::Run() {
  Running running(running_);
  const std::string masks = MaskForRun();
  const bool subDir = Checked(idSubDir), hidden = Checked(idHidden), indication = Checked(idProgress);
  // Without Indication, icons are turned off and no file lines are added; only counts and times
  // are kept.
  if (!indication) Check(idIcons, false);
  wantIcons_ = Checked(idIcons);
  list_.Clear();
  SetBusy(true, false);
  SetTextNow(idPath, folder_);
  lastPump_ = NowMs();
  StopRequested = false;
  int folders = 0, files = 0, foundCount = 0;
  uint32_t searchSum = 0;
  // Taken before the folder pass, so formationTime_ covers both passes.
  const uint32_t fileStart = NowMs();
  try {
    // Folder pass.
    FoundList tree;
    struct Label : WalkObserver {
      Label(TfrmFilesInDirEx& w, bool show) : w(w), show(show) {}
      void FolderEntered(const std::string& f) override {
        if (show && NowMs() - w.lastPump_ >= 50) w.SetTextNow(idPath, f);
        w.PumpSometimes();
      }
      void Step() override { w.PumpSometimes(); }
      TfrmFilesInDirEx& w;
      bool show;
    } label(*this, indication);
    // With Subdirectories, the folder tree is collected under the Label observer, which shows the
    // folder being entered at most every 50 ms. Without it, only the direct subfolders are listed.
    if (subDir) {
      CollectFolderTree(folder_, tree, hidden, &label);
    } else {
      ListSubfoldersCounted(folder_, tree, hidden, false);
    }
    scanTime_ = FormatElapsed(LastScanTime);
    folders = static_cast<int>(tree.size());
    // The folder count is the size of the pass's list, and the file count is taken from the
    // counters after the folder pass.
    files = ScanCounters.Files;
    // File pass under the gauge.
    SetBusy(true, true);
    // The gauge range is the folder count, and each folder's index is its position.
    SendMessageW(Item(idGauge), PBM_SETRANGE32, 0, folders);
    AddLine(folder_, static_cast<int32_t>(FolderTag(folder_)), lkRoot);
    std::vector<std::string> toList;
    if (subDir)
      for (const auto& f : tree) toList.push_back(f.text);
    else
      toList.push_back(folder_);
    FileWalkOptions options;
    options.includeHidden = hidden;
    options.masks = masks;
    if (wantIcons_) options.icons = SystemIcons();
    for (size_t i = 0; i < toList.size(); ++i) {
      SendMessageW(Item(idGauge), PBM_SETPOS, static_cast<WPARAM>(i), 0);
      PumpSometimes();
      // Stop is checked once per folder, after messages have run, so a folder that is being listed
      // is always finished.
      if (StopRequested) break;
      FoundList scratch;
      ListFilesInFolder(toList[i], scratch, options);
      searchSum += LastScanTime;
      if (scratch.empty()) continue;
      foundCount += static_cast<int>(scratch.size());
      if (!indication) continue;
      // Folders below the root get a header holding the part after the start folder: with start
      // "C:\data\" and folder "C:\data\a\b\", the header shows "a\b\".
      const std::string relative = toList[i].size() > folder_.size() ? toList[i].substr(folder_.size()) : "";
      if (!relative.empty()) AddLine(UpPrefix() + relative, static_cast<int32_t>(FolderTag(toList[i])), lkFolder);
      for (const auto& line : scratch) AddLine(line.text, static_cast<int32_t>(line.tag), lkFile);
    }
  } catch (...) {
    list_.Show();
    SetBusy(false, false);
    throw;
  }
  StopRequested = false;
  // The counters are overwritten with this run's totals from the two passes.
  ScanCounters.Folders = folders;
  ScanCounters.Files = files;
  ScanCounters.Found = foundCount;
  searchTime_ = FormatElapsed(searchSum);
  formationTime_ = FormatElapsed(NowMs() - fileStart);
  hasResult_ = true;
  list_.Show();
  SetBusy(false, false);
}

bool TfrmFilesInDirEx::OnCommand(int id, int, HWND) {
  switch (id) {
    // Only Run and Statistics are handled here, so option checkbox clicks fall through to
    // SharedCommand and are not consumed.
    case idRun: if (!Busy() && !folder_.empty()) Run(); return true;
    case idStats:
      ShowStatistics({ScanCounters.Folders, ScanCounters.Files, ScanCounters.Found, scanTime_, searchTime_,
                      formationTime_});
      return true;
  }
  return SharedCommand(id);
}

void ShowFilesInDirWindow() { winui::ShowTool<TfrmFilesInDir>(false); }
void ShowFilesInDirExWindow() { winui::ShowTool<TfrmFilesInDirEx>(false); }

}  // namespace zelt::search
