/*
 * Shows a modal information window about a drive, folder or file, or an error window when the
 * object does not exist. The constructor clamps the kind to 0–2 and tests whether the object
 * exists once; that result picks the title, the height and the controls. Fill reads the drive,
 * folder or file record and writes one value per title row. For a folder, OnFirstActivate starts a
 * thread that adds up sizes and counts into g_totals. A 100 ms timer copies those totals into the
 * rows until the thread clears walking_, and closing or destroying the form stops and joins the
 * thread.
 */
#include "formats/win/InfoAbout.h"

#include <algorithm>

#include "base/Utf.h"
#include "sysinfo/FolderTotals.h"
#include "sysinfo/win/DriveRecords.h"
#include "winui/Boundary.h"

namespace zelt::formats {
namespace {

using namespace zelt::sysinfo;

// The title used when the object does not exist.
const TextPair kCaptionStart{"Information about the ", "Информация о"};
// kCaptions and kErrors are indexed by kind: 0 drive, 1 folder, 2 file, the range the constructor
// clamps to.
const TextPair kCaptions[3] = {{"Information about the device", "Информация об устройстве"},
                               {"Information about the directory", "Информация о каталоге"},
                               {"Information about the file", "Информация о файле"}};
const TextPair kErrors[3] = {{"Incorrect drive name", "Неверное имя диска"},
                             {"Incorrect path name", "Неправильное имя пути"},
                             {"Incorrect file name", "Неправильное имя файла"}};
const TextPair kBytes{"bytes", "байтов"};

// Each title list sets the row count for its kind; the values arrays in Fill must match its order
// and length.
const TextPair kDriveTitles[] = {
    {"Type", "Тип"},           {"File system", "Файл. система"}, {"Serial number", "Серийный номер"},
    {"Capacity", "Ёмкость"},   {"Used space", "Использовано"},   {"Free space", "Свободно"},
    {"Drive type", "Тип привода"}, {"Drive status", "Статус"},  {"File name", "Имя файла"},
    {"Cluster size", "Размер кластера"}, {"System flags", "Системные флаги"}};
const TextPair kFolderTitles[] = {
    {"Type", "Тип"},  {"Location", "Расположение"}, {"Name in DOS", "Имя в DOS"}, {"Size", "Размер"},
    {"Size on disk", "Размер на диске"}, {"Contains", "Содержит"}, {"Created", "Создан"}, {"Attributes", "Атрибуты"}};
const TextPair kFileTitles[] = {
    {"File type", "Тип файла"}, {"Name in DOS", "Имя в DOS"}, {"Open With…", "Открывается…"},
    {"Location", "Расположение"}, {"Size", "Размер"}, {"Size on disk", "Размер на диске"},
    {"Created", "Создан"}, {"Modified", "Изменён"}, {"Accessed", "Открыт"}, {"Attributes", "Атрибуты"}};
// Rows of kFolderTitles that ShowTotals fills: Size, Size on disk and Contains.
enum FolderRow { frSize = 3, frOnDisk = 4, frContains = 5 };

// kHintHeight gives the attribute hint five 14-pixel lines.
constexpr int kWidth = 430, kHintHeight = 5 * 14;
constexpr UINT_PTR kTotalsTimer = 1;

// The folder totals are the program's: one walk at a time, cleared before each.
tFolderTotals g_totals;

std::string Count(uint64_t value) { return formats::CountText(value, LocaleNumberStyle()); }
std::string Bytes(uint64_t value) { return Count(value) + " " + Tr(kBytes); }

template <size_t N>
std::vector<TextPair> Titles(const TextPair (&titles)[N]) { return {titles, titles + N}; }

std::vector<TextPair> TitlesOf(int kind) {
  // Any kind other than drive or folder gets the file titles.
  return kind == iakDrive ? Titles(kDriveTitles) : kind == iakFolder ? Titles(kFolderTitles) : Titles(kFileTitles);
}

std::string AttributesText(uint32_t attributes) {
  return HexAttributes(attributes, "0x") + "   " + AttributeLetters(attributes, LetterOrder::InfoAbout);
}

}  // namespace

bool InfoAboutObjectExists(int kind, const std::string& path) {
  if (path.empty()) return false;
  if (kind == iakDrive) {
    // Only the first character counts, upper-cased, and it must be a letter A–Z.
    const wchar_t letter = static_cast<wchar_t>(towupper(static_cast<wchar_t>(path[0])));
    if (letter < L'A' || letter > L'Z') return false;
    // Suppresses the system's error boxes while probing a drive that may be empty; the old mode is
    // restored before returning.
    const UINT old = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    ULARGE_INTEGER a{}, b{}, c{};
    const bool ok = GetDiskFreeSpaceExW((std::wstring(1, letter) + L":\\").c_str(), &a, &b, &c);
    SetErrorMode(old);
    return ok;
  }
  const PathFacts facts = ReadPathFacts(path);
  // Requires more than three characters, so a drive root such as "C:\" is not accepted as a
  // folder.
  if (kind == iakFolder) return path.size() > 3 && facts.exists && facts.folder;
  return facts.exists && !facts.folder;
}

bool ShowInfoAbout(HWND caller, int kind, const std::string& path) {
  TfrmInfoAbout form(kind, path);
  if (caller) form.SetOwnerPlacement(winui::PlacementOf(caller));
  form.ShowModal();
  // Tells the caller whether the object existed.
  return form.Exists();
}

int TfrmInfoAbout::ClientHeight(int kind, bool exists) {
  // The error window has a fixed client height of 100.
  if (!exists) return 100;
  return ClientHeightFor(static_cast<int>(TitlesOf(kind).size()), kind != iakDrive ? kHintHeight + 4 : 0);
}

// Clamps the kind once so the array lookups in the other constructor stay in range, and tests
// existence only once.
TfrmInfoAbout::TfrmInfoAbout(int kind, std::string path)
    : TfrmInfoAbout(std::clamp(kind, 0, 2), path, InfoAboutObjectExists(std::clamp(kind, 0, 2), path)) {}

TfrmInfoAbout::TfrmInfoAbout(int kind, const std::string& path, bool exists)
    : PropertyForm(exists ? kCaptions[kind] : kCaptionStart, kWidth, ClientHeight(kind, exists)),
      kind_(kind), path_(path), exists_(exists) {
  className_ = L"TfrmInfoAbout";
  // Only existing folders need a cluster size; a zero cluster size leaves "Size on disk" blank.
  if (kind_ == iakFolder && exists_) cluster_ = ClusterSizeOfPath(path_);
}

// Joins the walker before the members its lambda uses are destroyed.
TfrmInfoAbout::~TfrmInfoAbout() { StopWalk(); }

void TfrmInfoAbout::OnCreate() {
  if (!exists_) {
    AddLabel(idError, kErrors[kind_], {kMargin, 24, kWidth - 2 * kMargin, 24}, akTopWide, SS_CENTER);
    SetStyle(idError, {L"Tahoma", 16, winui::fsBold, winui::clr::Red});
    AddCloseButton(idClose);
    return;
  }
  AddHeaderAndRows(TitlesOf(kind_));
  // The "Name in DOS" row carries the hint: row 2 for folders, row 1 for files.
  if (kind_ == iakFolder) SetHint(idTitle0 + 2, {" alternate folder name |", " альтернативное имя папки |"});
  if (kind_ == iakFile) SetHint(idTitle0 + 1, {" alternate file name |", " альтернативное имя файла |"});
  if (kind_ != iakDrive) {
    AddLabel(idAttributeHint, {nullptr, nullptr}, {kMargin, RowsBottom(), kWidth - 2 * kMargin, kHintHeight});
    SetStyle(idAttributeHint, {L"Tahoma", 12, 0, winui::clr::Gray});
  }
  AddCloseButton(idClose);
  Fill();
}

void TfrmInfoAbout::Fill() {
  int image = -1;
  std::string name;
  uint32_t attributes = 0;
  if (kind_ == iakDrive) {
    tDeviceInformation d;
    ReadDeviceInformation(path_[0], d);
    image = d.iconIndex;
    name = std::string(1, d.letter) + ":  " + d.displayName;
    // Clamped at zero so a free count above the capacity cannot wrap the unsigned subtraction.
    const uint64_t used = d.size >= d.free ? d.size - d.free : 0;
    const std::string percent = PercentOf(used, d.size);
    const std::string values[] = {
        d.typeName, d.fileSystem, d.serial, Bytes(d.size),
        Bytes(used) + (percent.empty() ? "" : "   (" + percent + "%)"), Count(d.free) + " bytes",
        DriveTypeText(d.driveType, InterfaceLanguage()), DriveStatusText(d.status, InterfaceLanguage()),
        Tr({"Maximum", "Максимум"}) + " " + Count(d.maxComponentLength) + " " + Tr(kBytes),
        d.clusterSize ? Count(d.clusterSize) + " bytes" : "", HexAttributes(d.fileSystemFlags, "0x")};
    for (int i = 0; i < RowCount(); ++i) SetValue(i, values[i]);
  } else if (kind_ == iakFolder) {
    tDirInformation d;
    ReadDirInformation(path_, d);
    image = d.iconIndex;
    name = d.displayName;
    attributes = d.attributes;
    // Rows 3–5 start blank; ShowTotals fills them right after.
    const std::string values[] = {d.typeName, d.location, d.alternateName, "", "", "", DateTimeTextOf(d.created),
                                  AttributesText(d.attributes)};
    for (int i = 0; i < RowCount(); ++i) SetValue(i, values[i]);
    ShowTotals();
  } else {
    tFileInformation f;
    ReadFileInformation(path_, f);
    image = f.iconIndex;
    name = f.displayName;
    attributes = f.attributes;
    // Same rule as the properties window: a non-empty file with a zero size on disk leaves the row
    // blank.
    const bool onDiskKnown = f.size == 0 || f.sizeOnDisk != 0;
    const std::string values[] = {f.typeName, f.alternateName, f.openWith, f.folder, Bytes(f.size),
                                  onDiskKnown ? Bytes(f.sizeOnDisk) : "", DateTimeTextOf(f.created),
                                  DateTimeTextOf(f.written), DateTimeTextOf(f.accessed), AttributesText(f.attributes)};
    for (int i = 0; i < RowCount(); ++i) SetValue(i, values[i]);
  }
  SetHeader(image, name);
  if (kind_ != iakDrive) {
    std::string hint = AttributeHint(attributes, InterfaceLanguage());
    if (!hint.empty()) hint.pop_back();  // the framing bar is for tooltips
    // Turns carriage returns into line feeds for the multi-line label.
    std::replace(hint.begin(), hint.end(), '\r', '\n');
    SetWindowTextW(Item(idAttributeHint), Utf8ToWide(hint).c_str());
  }
}

void TfrmInfoAbout::ShowTotals() {
  if (kind_ != iakFolder || !exists_) return;
  SetValue(frSize, Bytes(g_totals.size));
  SetValue(frOnDisk, cluster_ ? Bytes(g_totals.sizeOnDisk) : "");  // no size on disk without a cluster size
  // The counters are atomics shared with the walker thread, so they are read with load().
  SetValue(frContains, Tr({"Files", "Файлов"}) + ": " + Count(static_cast<uint64_t>(g_totals.files.load())) + ", " +
                           Tr({"Folders", "Папки"}) + ": " + Count(static_cast<uint64_t>(g_totals.folders.load())));
}

void TfrmInfoAbout::OnFirstActivate() {
  if (kind_ != iakFolder || !exists_) return;
  // The totals are cleared and shown as zero before the walk starts.
  g_totals.Clear();
  ShowTotals();
  stop_ = false;
  // Set before the thread starts, so the first timer tick cannot see a finished walk.
  walking_ = true;
  walker_ = std::thread([this] {
    winui::Guarded("TfrmInfoAbout walk", 0, [&] {
      CountFolderTotals(path_, cluster_, g_totals, &stop_);
      return 0;
    });
    // Cleared when the walk returns; the timer then stops polling and joins the thread.
    walking_ = false;
  });
  // Refreshes the totals every 100 ms while the walk runs.
  SetTimer(Handle(), kTotalsTimer, 100, nullptr);
}

void TfrmInfoAbout::StopWalk() {
  // CountFolderTotals watches stop_, so setting it before the join lets the walk end early.
  stop_ = true;
  if (walker_.joinable()) walker_.join();
}

void TfrmInfoAbout::OnClosed() {
  // The timer is stopped before the join so that no tick runs after the walk has ended.
  KillTimer(Handle(), kTotalsTimer);
  StopWalk();
}

void TfrmInfoAbout::OnLanguage() {
  // Rewrites every row in the new language; for a folder, Fill redisplays the current totals.
  if (exists_ && RowCount() > 0) Fill();
}

bool TfrmInfoAbout::OnCommand(int id, int, HWND) {
  if (id != idClose) return false;
  Close(IDOK);
  return true;
}

LRESULT TfrmInfoAbout::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == kTotalsTimer) {
    ShowTotals();
    // After the walk ends, the timer stops, the thread is joined and the arrow cursor comes back.
    if (!walking_) {
      KillTimer(Handle(), kTotalsTimer);
      if (walker_.joinable()) walker_.join();
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    return 0;
  }
  // Keeps the wait cursor over the form while the walk runs.
  if (msg == WM_SETCURSOR && walking_) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return TRUE;
  }
  return Form::OnMessage(msg, wParam, lParam);
}

}  // namespace zelt::formats
