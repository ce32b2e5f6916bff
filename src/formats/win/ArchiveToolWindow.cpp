/*
 * Runs a modal two-page window that packs files into, or unpacks, an archive of one kind (ARJ,
 * CAB, LZH, RAR, ZIP or ZIP (VCL)). TfrmArcXXX creates the controls of both pages at once and
 * shows one page or the other by tab; choosing sources and targets fills member state, and Go is
 * enabled only once both ends of the current page are set. ZIP kinds go through the built-in zip
 * engine, with a progress window fed by a byte callback. Other kinds become an ArchiveRequest that
 * an external archiver runs. Before any unpacking, the archive is read with the archive reader to
 * check its signature and list its names. After a run, that page's sources and list are cleared.
 * TfrmZ_Z is the progress window used for ZIP (VCL).
 */
#include "formats/win/ArchiveToolWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "base/File.h"
#include "base/FileOps.h"
#include "base/Utf.h"
#include "dialogs/FolderPath.h"
#include "dialogs/win/Browsers.h"
#include "formats/Archive.h"
#include "formats/ArchiveLines.h"
#include "formats/ZipEngine.h"
#include "formats/ZipNames.h"
#include "formats/win/ArchiverRun.h"
#include "formats/win/CarriedArchivers.h"
#include "search/win/SearchUi.h"
#include "shell/win/Program.h"
#include "shell/win/SmallDialogs.h"
#include "shell/win/StartProgram.h"
#include "winui/Automation.h"
#include "winui/FilePick.h"
#include "winui/UserPrompt.h"

namespace zelt {
namespace {

using namespace formats;

// English and Russian texts; Tr and winui::W pick one by the interface language.
const TextPair kCaption{"Packing and unpacking of data", "Упаковка и распаковка данных"};
const TextPair kPackingTab{"  Packing  ", "  Упаковка  "};
const TextPair kUnpackingTab{"  Unpacking  ", "  Распаковка  "};
const TextPair kPacking{"Packing", "Упаковка"};
const TextPair kUnpacking{"Unpacking", "Распаковка"};
const TextPair kSource{"Source", "Источник"};
const TextPair kNoSource{"please select source file(s) or folder", "пожалуйста, выберите исходный файл(ы) или папку"};
const TextPair kFilesButton{"Files", "Файлы"};
const TextPair kFolderButton{"Folder", "Папка"};
const TextPair kArchiveButton{"Archive", "Архив"};
const TextPair kArchiveName{"Archive file name", "Имя файла архива"};
const TextPair kLevelLabel{"Compression\rlevel", "Уровень\rкомпрессии"};
const TextPair kDestination{"Destination folder", "Папка назначения"};
const TextPair kOverwriteAsk{"Overwrite\rwithout asking", "Перезаписать,\rне спрашивая"};
const TextPair kOverwriteMode{"Overwrite\rmode", "Режим\rперезаписи"};
const TextPair kGo{"Let's go", "Поехали"};
const TextPair kArchiveType{"Archive type", "Тип архива"};
const TextPair kSaveTitle{"Please assign the target archive file", "Пожалуйста, назначьте целевой файл архива"};
const TextPair kOpenTitle{"Please select source archive file", "Пожалуйста, выберите исходный файл архива"};
const TextPair kSourceFiles{"Please select source file(s)", "Пожалуйста, выберите исходный файл(ы)"};
const TextPair kSourceFolder{"Please select source folder", "Пожалуйста, выберите исходную папку"};
const TextPair kTargetFolder{"Please assign target folder", "Пожалуйста, назначьте целевую папку"};
const TextPair kNotFound{"Not found source file(s)", "Не найден исходный файл(ы)"};
const TextPair kNoBackup{"The program cannot create a backup", "Программа не может создать резервную копию"};
const TextPair kEncrypted{"The file is encrypted and unpacking is skipped", "Файл зашифрован и распаковка пропускается"};
// Starts with line breaks because Unpack appends it directly after the folder path, and the system
// error text follows it.
const TextPair kNotCreated{"\r\rDirectory not created.\r\r", "\r\rПапка не создана.\r\r"};
// The two %s are filled in order by chained Replace calls: first the archiver program name, then
// the list of places searched.
const TextPair kNoArchiver{"The archiver %s was not found.\r\rLooked for:\r%s",
                           "Архиватор %s не найден.\r\rГде искали:\r%s"};
// Ends with line breaks because ShowOutcome appends the error text after it.
const TextPair kPackFailed{"The archive was not made; an old archive of that name is kept.\r\r",
                           "Архив не создан; прежний архив с этим именем сохранён.\r\r"};
const TextPair kUnpackFailed{"The archive was not unpacked completely.\r\r", "Архив распакован не полностью.\r\r"};
const TextPair kUnsafeNames{"The archive holds names that lead outside the destination folder; it is not unpacked.\r\r",
                            "В архиве есть имена, ведущие за пределы папки назначения; он не распаковывается.\r\r"};
const TextPair kSkippedNames{"These entries were not unpacked:\r\r", "Эти элементы не распакованы:\r\r"};
const TextPair kDone{"Done.", "Готово."};
// Shown by the "?" button, which only ZIP kinds get; the modes are described in the same order as
// kZipAnswers.
const TextPair kZipHelp{
    "What to do if a file with the same name already exists in the destination folder?\r\rPossible modes:\r"
    "• Prompt\tWill appear «Messagebox» to allow the user to decide whether you want\r\t\tto overwrite the file.\r"
    "• Always\tThe file will be overwritten.\r• Never\tThe file will not be extracted.\r"
    "• ifNewer\tFile will only be overwritten if the archive file is newer than the existing one.\r"
    "• ifOlder\tFile will only be of perezapisi if the file in the archive is older than the existing one.",
    "Что делать, если файл с таким же именем уже существует в папке назначения?\r\rВозможные режимы:\r"
    "• Запрос\tПоявится «Messagebox» для того чтобы разрешить пользователю решить,\r\t\tнужно ли перезаписать файл.\r"
    "• Всегда\tФайл будет перезаписан.\r• Никогда\tФайл не будет извлечен.\r"
    "• Если новее\tФайл будет перезаписан, если архивный файл новее, чем существующий.\r"
    "• Если старше\tФайл будет перезаписн, если файл в архиве старше, чем существующий."};

// These three tables are indexed directly by the tArchiveExecute value, so their entries must stay
// in that enum's order. Both ZIP kinds share the zip extension and the Zip reader.
const char* const kKindTitle[] = {"", "ARJ", "windows CABinet file", "LHA", "RAR", "ZIP", "ZIP (VCL)", ""};
const char* const kExtension[] = {"", "arj", "cab", "lzh", "rar", "zip", "zip", ""};
const ArchiveKind kReaderKind[] = {ArchiveKind::None, ArchiveKind::Arj, ArchiveKind::Cab, ArchiveKind::Lzh,
                                   ArchiveKind::Rar, ArchiveKind::Zip, ArchiveKind::Zip, ArchiveKind::None};

// Five ARJ levels; the chosen combo index becomes the request's level (default 1).
const TextPair kArjLevels[] = {{" Store (no compression)", " Не сжимать"},
                               {" Good compression", " Лучшее сжатие"},
                               {" Less memory and compression", " Экономный вариант (меньше RAM)"},
                               {" FAST! Less compression", " Быстрое сжатие"},
                               {" FASTEST! Least compression", " Быстрейшее (минимальное) сжатие"}};
const TextPair kStore{"Store", "Не сжимать"}, kMinimal{"Minimal", "Минимальный"}, kMaximal{"Maximal", "Максимальный"};
const TextPair kYesNo[] = {{" No", " Нет"}, {" Yes", " Да"}};
// The answers offered to the LZH archiver on a name clash; the index goes to request.answer.
const TextPair kLzhAnswers[] = {{"Skip", "Пропустить"}, {" 000…999 ---> EXT", " 000…999 ---> EXT"}};
const TextPair kZipAnswers[] = {{"Prompt", "Запрос"}, {"Always", "Всегда"}, {"Never", "Никогда"},
                                {"If newer", "Если новее"}, {"If older", "Если старше"}};

// Prefix for file lines, so they sit under their folder line in the list and in the automation
// output.
constexpr const char* kIndent = "        ";

// " %d   %s" items from 0 to `top`, named at the ends.
std::vector<std::string> NumberedLevels(int top) {
  // For top 5 this yields " 0   Store", " 1   Minimal", " 2   " … " 5   Maximal"; only the ends
  // and 1 are named.
  std::vector<std::string> items;
  for (int i = 0; i <= top; ++i) {
    const std::string name = i == 0 ? Tr(kStore) : i == 1 ? Tr(kMinimal) : i == top ? Tr(kMaximal) : "";
    items.push_back(" " + std::to_string(i) + "   " + name);
  }
  return items;
}

std::vector<std::string> Texts(const TextPair* pairs, size_t n) {
  std::vector<std::string> items;
  for (size_t i = 0; i < n; ++i) items.push_back(Tr(pairs[i]));
  return items;
}

// Reads the current selection before clearing, so a language switch keeps the user's choice. On
// the first fill CB_GETCURSEL returns -1, so defaultIndex is used; an index beyond the new items
// also falls back to it.
void FillCombo(HWND combo, const std::vector<std::string>& items, int defaultIndex) {
  const LRESULT chosen = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (const auto& item : items)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(item).c_str()));
  SendMessageW(combo, CB_SETCURSEL, chosen >= 0 && size_t(chosen) < items.size() ? chosen : defaultIndex, 0);
}

// No selection (-1) is clamped to 0.
int ComboIndex(HWND combo) { return std::max(0, int(SendMessageW(combo, CB_GETCURSEL, 0, 0))); }

std::string ProgramFolder() {
  const std::wstring exe = Program().exePath;
  // Keeps the trailing backslash; a path without one gives npos+1 = 0 and so an empty folder.
  return WideToUtf8(exe.substr(0, exe.find_last_of(L'\\') + 1));
}

std::string TempFolder() { return WideToUtf8(Program().tempFolder); }

// "C:\a\b.txt" gives "C:\a\"; a bare name gives "".
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

// Only the first "%s" is replaced, which is what lets chained calls fill the placeholders left to
// right.
std::string Replace(std::string text, const std::string& value) {
  const size_t at = text.find("%s");
  return at == std::string::npos ? text : text.replace(at, 2, value);
}

// A dot counts as an extension only when it follows the last backslash: "a.rar" becomes "a.zip",
// but "C:\x.y\name" becomes "C:\x.y\name.zip".
std::string WithExtension(std::string path, const std::string& extension) {
  const size_t dot = path.find_last_of('.'), slash = path.find_last_of('\\');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path + "." + extension;
}

// The dialogs' filter for the kind: "ZIP-file (*.zip)|*.zip|".
std::string KindFilter(tArchiveExecute kind) {
  const std::string ext = kExtension[kind];
  std::string upper = ext;
  for (auto& c : upper) c = char(toupper(c));
  return upper + (InterfaceLanguage() == zplRussian ? "-файл" : "-file") + " (*." + ext + ")|*." + ext + "|";
}

void Wipe(std::wstring& secret) {
  // Overwrites the characters with zeros before clearing, so the text does not stay in the
  // released buffer; SecureZeroMemory is not removed by the optimizer.
  if (!secret.empty()) SecureZeroMemory(secret.data(), secret.size() * sizeof(wchar_t));
  secret.clear();
}

}  // namespace

// --- TfrmZ_Z -------------------------------------------------------------------------------

TfrmZ_Z::TfrmZ_Z(const TextPair& caption) : caption_(caption) {
  // A borderless popup holding a caption and a smooth progress bar.
  className_ = L"TfrmZ_Z";
  style_ = WS_POPUP | WS_BORDER;
  exStyle_ = 0;
}

void TfrmZ_Z::OnCreate() {
  SetClientSize(300, 64);
  AddLabel(idLabel, caption_, {12, 8, 276, 18}, akTopLeft, SS_CENTER);
  SetStyle(idLabel, {L"Tahoma", 13, winui::fsBold, winui::clr::Navy});
  AddControl(PROGRESS_CLASSW, idGauge, {"", ""}, PBS_SMOOTH, {12, 34, 276, 18});
  // The bar's range is fixed at 0–10000 here, whatever total the run later reports.
  SendMessageW(Item(idGauge), PBM_SETRANGE32, 0, 10000);
  SetTimer(Handle(), 1, 100, nullptr);
}

// --- TfrmArcXXX ------------------------------------------------------------------------------

TfrmArcXXX::TfrmArcXXX(tArchiveExecute kind)
    : Form({"", ""}, 560, 420), kind_(kind),
      titleEn_(std::string(kKindTitle[kind]) + ":  " + kCaption.en),
      titleRu_(std::string(kKindTitle[kind]) + ":  " + kCaption.ru) {
  // The title strings are members because SetTitle receives raw c_str pointers, which must stay
  // valid as long as the form does.
  className_ = L"TfrmArcXXX";
  SetTitle({titleEn_.c_str(), titleRu_.c_str()});
  resizable_ = true;
  minWidth_ = 294;
  minHeight_ = 222;
}

// "<= 0" also treats "no tab selected" (-1) as the packing page.
bool TfrmArcXXX::Packing() const { return TabCtrl_GetCurSel(Item(idTabs)) <= 0; }

// Both pages' controls are created here and ShowPage hides one set, so each page's ids must stay
// contiguous from its source label to its target button.
void TfrmArcXXX::OnCreate() {
  AddControl(WC_TABCONTROLW, idTabs, {"", ""}, TCS_OWNERDRAWFIXED | WS_TABSTOP, {8, 6, 544, 26}, akTopWide);
  // Packing page.
  AddLabel(idPackSourceLabel, kSource, {8, 44, 76, 18});
  AddButton(idPackFiles, kFilesButton, {88, 40, 90, 24});
  AddButton(idPackFolder, kFolderButton, {184, 40, 90, 24});
  AddLabel(idPackSource, kNoSource, {282, 44, 270, 18}, akTopWide, SS_PATHELLIPSIS);
  AddListView(idPackList, {8, 70, 400, 248}, akAll, LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHAREIMAGELISTS);
  // Only ARJ, RAR and the ZIP kinds get a level combo; for CAB and LZH Item(idLevel) stays null,
  // which Pack and OnLanguage test for.
  const bool levels = kind_ == _aeArchveArj || kind_ == _aeArchveRar || Zip();
  if (levels) {
    AddLabel(idLevelLabel, kLevelLabel, {416, 70, 136, 34}, akTopRight);
    AddComboBox(idLevel, {416, 106, 136, 220}, akTopRight, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  }
  AddLabel(idPackTargetLabel, kArchiveName, {8, 326, 200, 18}, akBottomLeft);
  AddEdit(idPackTarget, {8, 346, 508, 22}, akBottomWide, ES_AUTOHSCROLL | ES_READONLY);
  AddButton(idPackTargetButton, {"...", "..."}, {522, 345, 30, 24}, akBottomRight);
  // Unpacking page.
  AddLabel(idUnpackSourceLabel, kSource, {8, 44, 76, 18});
  AddButton(idUnpackOpen, kArchiveButton, {88, 40, 90, 24});
  AddLabel(idUnpackSource, {"", ""}, {184, 44, 368, 18}, akTopWide, SS_PATHELLIPSIS);
  AddListView(idUnpackList, {8, 70, 400, 248}, akAll, LVS_REPORT | LVS_NOCOLUMNHEADER);
  AddLabel(idAnswerLabel, Zip() ? kOverwriteMode : kOverwriteAsk, {416, 70, 136, 34}, akTopRight);
  AddComboBox(idAnswer, {416, 106, 136, 200}, akTopRight,
              CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP);
  if (Zip()) AddButton(idAnswerHelp, {"?", "?"}, {416, 136, 26, 24}, akTopRight);
  AddLabel(idUnpackTargetLabel, kDestination, {8, 326, 200, 18}, akBottomLeft);
  AddEdit(idUnpackTarget, {8, 346, 508, 22}, akBottomWide, ES_AUTOHSCROLL | ES_READONLY);
  AddButton(idUnpackTargetButton, {"...", "..."}, {522, 345, 30, 24}, akBottomRight);
  AddBitBtn(idGo, kGo, {8, 386, 110, 26}, akBottomLeft, winui::Glyph::Yes, winui::clr::Navy, winui::clr::Blue);
  AddCloseButton(idClose);
  for (int list : {idPackList, idUnpackList}) {
    // A single headerless column; FillList autosizes it after every fill.
    AddColumn(list, {"", ""}, 1000);
    ListView_SetExtendedListViewStyle(Item(list), LVS_EX_FULLROWSELECT);
  }
  // The pack list shows system file icons. LVS_SHAREIMAGELISTS keeps the list view from destroying
  // that shared image list.
  ListView_SetImageList(Item(idPackList), search::SystemSmallImages(), LVSIL_SMALL);
  SetStyle(idPackSource, {L"Tahoma", 13, 0, winui::clr::Gray});
  ShowPage();
}

void TfrmArcXXX::OnLanguage() {
  HWND tabs = Item(idTabs);
  // Tabs are rebuilt on each language change; the text buffer only has to live through the insert
  // message.
  TabCtrl_DeleteAllItems(tabs);
  for (const TextPair* tab : {&kPackingTab, &kUnpackingTab}) {
    std::wstring text = winui::W(*tab);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(tabs, TCM_INSERTITEMW, TabCtrl_GetItemCount(tabs), reinterpret_cast<LPARAM>(&item));
  }
  if (Item(idLevel)) {
    // Defaults: ARJ "Good compression", RAR level 3, ZIP level 6. FillCombo keeps an existing
    // valid choice instead.
    if (kind_ == _aeArchveArj) FillCombo(Item(idLevel), Texts(kArjLevels, 5), 1);
    else if (kind_ == _aeArchveRar) FillCombo(Item(idLevel), NumberedLevels(5), 3);
    else FillCombo(Item(idLevel), NumberedLevels(9), 6);
  }
  // Defaults: ZIP "Always", LZH "Skip", others "Yes".
  if (Zip()) FillCombo(Item(idAnswer), Texts(kZipAnswers, 5), 1);
  else if (kind_ == _aeArchveLha) FillCombo(Item(idAnswer), Texts(kLzhAnswers, 2), 0);
  else FillCombo(Item(idAnswer), Texts(kYesNo, 2), 1);
  // With sources chosen, the label is cleared and then rewritten by SetPackSources in its
  // highlighted style.
  SetText(idPackSource, files_.empty() ? kNoSource : TextPair{"", ""});
  if (!files_.empty()) SetPackSources(files_);
}

// Resets the file-type label that ChooseTarget and ChooseArchive set before their dialogs.
void TfrmArcXXX::OnClosed() { winui::SetFileTypeLabel(nullptr); }

void TfrmArcXXX::ShowPage() {
  const bool packing = Packing();
  for (int id = idPackSourceLabel; id <= idPackTargetButton; ++id)
    if (HWND h = Item(id)) ShowWindow(h, packing ? SW_SHOW : SW_HIDE);
  for (int id = idUnpackSourceLabel; id <= idUnpackTargetButton; ++id)
    if (HWND h = Item(id)) ShowWindow(h, packing ? SW_HIDE : SW_SHOW);
  // The tabs are owner-drawn with the active one in bold, so both must repaint after a switch.
  InvalidateRect(Item(idTabs), nullptr, TRUE);
  UpdateGo();
}

void TfrmArcXXX::UpdateGo() {
  // Packing needs sources and an archive name; unpacking needs a read archive and a destination
  // folder.
  const bool ready = Packing() ? !files_.empty() && !packTarget_.empty() : !archive_.empty() && !unpackTarget_.empty();
  EnableWindow(Item(idGo), ready);
}

bool TfrmArcXXX::OnCommand(int id, int, HWND) {
  switch (id) {
    case idPackFiles: ChooseFiles(); break;
    case idPackFolder: ChooseFolder(); break;
    case idPackTargetButton: ChooseTarget(); break;
    case idUnpackOpen: ChooseArchive(); break;
    case idUnpackTargetButton: ChooseDestination(); break;
    case idAnswerHelp: winui::Prompt(Handle(), zmInfo, kZipHelp); break;
    case idGo:
      if (Packing()) Pack();
      else Unpack();
      break;
    case idClose: Close(IDCANCEL); break;
    default: return false;
  }
  return true;
}

bool TfrmArcXXX::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->idFrom == idTabs && header->code == TCN_SELCHANGE) {
    ShowPage();
    result = 0;
    return true;
  }
  return Form::OnNotify(header, result);
}

// --- choosing sources and targets ---

void TfrmArcXXX::ChooseFiles() {
  // The folder of the first picked file becomes sourceFolder_, which is the base for relative
  // folder lines and the start folder of ChooseFolder.
  std::vector<std::string> files = winui::PickOpenFiles(Handle(), kSourceFiles, winui::kAnyFileFilter);
  if (files.empty()) return;
  folderChosen_ = false;
  sourceFolder_ = FolderOf(files.front());
  SetPackSources(std::move(files));
}

void TfrmArcXXX::ChooseFolder() {
  std::string folder = sourceFolder_;
  // Starts browsing from the previous source folder; on cancel nothing changes.
  if (!dialogs::BrowseFolder(0, dialogs::ProgramDriveTable(), folder, 0, "", Tr(kSourceFolder))) return;
  folder = dialogs::WithTrailingBackslash(folder);
  // Read right after the dialog returns, so a later Pack uses the same subfolder choice.
  subfolders_ = dialogs::BrowseSubfolders();
  std::vector<std::string> files;
  // The zip folder plan is used for every kind only to enumerate files; folder entries are
  // dropped.
  for (const ZipPackItem& item : PlanZipFolder(folder, subfolders_).items)
    if (!item.folder) files.push_back(item.diskPath);
  if (files.empty()) {
    // An empty folder leaves the previous selection untouched.
    winui::Prompt(Handle(), zmError, kNotFound);
    return;
  }
  folderChosen_ = true;
  sourceFolder_ = folder;
  SetPackSources(std::move(files));
}

// A folder line (" ..\" for the source folder) each time the folder changes, then the names.
void TfrmArcXXX::SetPackSources(std::vector<std::string> files) {
  files_ = std::move(files);
  std::vector<std::string> lines, icons;
  // A value no real folder can equal, so the first file always gets a folder line.
  std::string shownFolder = "\x01";
  for (const std::string& file : files_) {
    const std::string folder = FolderOf(file);
    if (folder != shownFolder) {
      shownFolder = folder;
      const std::string rest = folder.rfind(sourceFolder_, 0) == 0 ? folder.substr(sourceFolder_.size()) : folder;
      lines.push_back(" ..\\" + rest);
      // Folder lines get no icon path, so FillList gives them I_IMAGENONE.
      icons.push_back("");
    }
    lines.push_back(kIndent + file.substr(folder.size()));
    icons.push_back(file);
  }
  packLines_ = lines;
  FillList(idPackList, lines, icons);
  // Shows the folder for a folder choice or several files, and the full path for a single picked
  // file.
  const std::string shown = folderChosen_ ? sourceFolder_ : files_.size() == 1 ? files_[0] : sourceFolder_;
  SetStyle(idPackSource, {L"Tahoma", 13, 0, winui::clr::Navy});
  SetWindowTextW(Item(idPackSource), Utf8ToWide(shown).c_str());
  UpdateGo();
}

void TfrmArcXXX::FillList(int id, const std::vector<std::string>& lines, const std::vector<std::string>& iconPaths) {
  HWND list = Item(id);
  // Redraw is off while the list is rebuilt, to avoid repainting after every insert.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::wstring text = Utf8ToWide(lines[i]);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = int(i);
    item.pszText = text.data();
    // iconPaths may be shorter than lines (the unpack list passes none); missing or empty paths
    // mean no icon.
    item.iImage = i < iconPaths.size() && !iconPaths[i].empty()
                      ? int(search::SmallIconIndex(iconPaths[i], FILE_ATTRIBUTE_NORMAL))
                      : I_IMAGENONE;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  ListView_SetColumnWidth(list, 0, LVSCW_AUTOSIZE_USEHEADER);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void TfrmArcXXX::ChooseTarget() {
  const std::string ext = kExtension[kind_];
  const std::string filterText = KindFilter(kind_);
  const TextPair filter{filterText.c_str(), filterText.c_str()};
  const std::wstring defaultExtension = Utf8ToWide(ext);
  winui::SetFileTypeLabel(&kArchiveType);
  std::string target = winui::PickSaveFile(Handle(), kSaveTitle, filter, packTarget_, defaultExtension.c_str());
  if (target.empty()) return;
  // The kind's extension is forced whatever the user typed, so the archiver always gets the
  // expected extension.
  packTarget_ = WithExtension(target, ext);
  SetWindowTextW(Item(idPackTarget), Utf8ToWide(packTarget_).c_str());
  UpdateGo();
}

void TfrmArcXXX::ChooseArchive() {
  const std::string filterText = KindFilter(kind_);
  const TextPair filter{filterText.c_str(), filterText.c_str()};
  winui::SetFileTypeLabel(&kArchiveType);
  const std::string path = winui::PickOpenFile(Handle(), kOpenTitle, filter);
  if (path.empty()) return;
  bool signatureOk = false;
  // The reader for this kind both checks the signature and lists the entries; the checks below run
  // in order of severity.
  const ArchiveListing listing = ReadArchiveFile(path, kReaderKind[kind_], &signatureOk);
  // On any failure here the previously chosen archive, list and target stay as they were.
  if (!signatureOk) {
    winui::PromptText(Handle(), zmError, Utf8ToWide(path + "\r\r" + ArchiveErrorText(InterfaceLanguage())));
    return;
  }
  if (listing.status == ArchiveStatus::UnknownLevel) {
    winui::PromptText(Handle(), zmWarning, Utf8ToWide(LzhLevelText(listing.unknownLevel, InterfaceLanguage())));
    return;
  }
  if (!listing.ok()) {
    winui::Prompt(Handle(), zmError, kNoBackup);
    return;
  }
  archive_ = path;
  // For ARJ a header flag sets arjEncrypted_, which makes Unpack ask for a password before running
  // the archiver.
  arjEncrypted_ = kind_ == _aeArchveArj && (listing.arj.flags & 0x01);
  entries_.clear();
  unpackLines_.clear();
  for (const ArchiveEntry& entry : listing.entries) {
    // Names are converted from the archive's code page, and entries_ keeps them for the name check
    // in Unpack.
    entries_.push_back(ArchiveTextToUtf8(entry.name, entry.codePage));
    unpackLines_.push_back(kIndent + entries_.back());
  }
  FillList(idUnpackList, unpackLines_, {});
  SetWindowTextW(Item(idUnpackSource), Utf8ToWide(path).c_str());
  UpdateGo();
}

void TfrmArcXXX::ChooseDestination() {
  std::string folder = unpackTarget_;
  if (!dialogs::BrowseFolder(1, dialogs::ProgramDriveTable(), folder, 0, "", Tr(kTargetFolder))) return;
  // The trailing backslash is added so later path joins and the ARJ folder creation see a folder.
  unpackTarget_ = dialogs::WithTrailingBackslash(folder);
  SetWindowTextW(Item(idUnpackTarget), Utf8ToWide(unpackTarget_).c_str());
  UpdateGo();
}

// --- Go ---

namespace {

// The progress window of a run: the zip progress window for "ZIP (VCL)", else the common one.
std::unique_ptr<winui::ProgressWindow> OpenProgress(HWND owner, tArchiveExecute kind, bool packing, uint64_t max) {
  std::unique_ptr<winui::ProgressWindow> progress;
  if (kind == _aeArchveZipVcl) progress = std::make_unique<TfrmZ_Z>(packing ? kPacking : kUnpacking);
  else progress = std::make_unique<winui::ProgressWindow>();
  progress->Show(owner, packing ? kPacking : kUnpacking, max);
  return progress;
}

ZipProgress FollowBytes(winui::ProgressWindow& progress) {
  // The lambda holds progress by reference, so it must not outlive the progress window. The total
  // is reset on each call, and returning false asks the engine to stop.
  return [&progress](uint64_t done, uint64_t total) {
    progress.SetMax(total);
    progress.SetPosition(done);
    return !progress.StopRequested();
  };
}

}  // namespace

void TfrmArcXXX::Pack() {
  std::string comment, password;
  // Only these kinds take a comment and password; cancelling that dialog aborts before anything is
  // packed.
  if (kind_ == _aeArchveArj || kind_ == _aeArchveRar || Zip()) {
    tCommentPassword answer;
    if (!ZeltCommentPassword(answer, true)) return;
    comment = WideToUtf8(answer.comment);
    password = WideToUtf8(answer.password);
    Wipe(answer.password);
  }
  // CAB and LZH have no level combo and always send level 0.
  const int level = Item(idLevel) ? ComboIndex(Item(idLevel)) : 0;
  if (Zip()) {
    // A folder choice is enumerated again here, so the zip reflects the folder at Go time rather
    // than the list shown.
    const ZipPackPlan plan = folderChosen_ ? PlanZipFolder(sourceFolder_, subfolders_) : PlanZipFiles(files_);
    ZipPackOptions options{level, comment, password};
    auto progress = OpenProgress(Handle(), kind_, true, plan.totalBytes);
    const ZipResult result = ZipPack(packTarget_, plan, options, FollowBytes(*progress));
    progress->Close();
    WipeSecret(options.password);
    // A run stopped by the user shows no message.
    if (!result.ok && !result.stopped) ShowOutcome(true, result.error);
  } else {
    ArchiveRequest request;
    request.kind = kind_;
    request.archive = packTarget_;
    request.level = level;
    request.comment = comment;
    request.password = password;
    request.files = files_;
    // ARJ without subfolders falls back to the list of files; every other folder choice is packed
    // as a folder.
    if (folderChosen_ && (kind_ != _aeArchveArj || subfolders_)) {
      request.operation = ArchiveOperation::AddFolder;
      request.folder = sourceFolder_;
      request.subfolders = subfolders_;
    } else {
      // AddOne only for a single file picked by the file dialog.
      request.operation = files_.size() == 1 && !folderChosen_ ? ArchiveOperation::AddOne : ArchiveOperation::AddSeveral;
    }
    RunExternal(std::move(request));
  }
  WipeSecret(password);
  // The sources are cleared whatever the outcome, so a retry needs a new choice; the archive name
  // is kept.
  files_.clear();
  packLines_.clear();
  FillList(idPackList, {}, {});
  SetStyle(idPackSource, {L"Tahoma", 13, 0, winui::clr::Gray});
  SetText(idPackSource, kNoSource);
  UpdateGo();
}

// The request comes by value, so the copy holding the password can be wiped here after the run.
bool TfrmArcXXX::RunExternal(ArchiveRequest request) {
  const ArchiverChoice archiver = ChooseArchiver(kind_, ProgramFolder());
  if (archiver.exe.empty()) {
    // Names the missing program and everything searched, so the user can see where to place it.
    winui::PromptText(Handle(), zmError,
                      Utf8ToWide(Replace(Replace(Tr(kNoArchiver), ArchiverProgramName(kind_)), archiver.searched)));
    return false;
  }
  request.exe = archiver.exe;
  request.commentFile = archiver.commentFile;
  request.listFile = archiver.listFile;
  const bool packing = request.operation != ArchiveOperation::Unpack;
  auto progress = OpenProgress(Handle(), kind_, packing, 0);
  // The stop callback polls the progress window's stop request while the archiver runs.
  const ArchiverOutcome outcome = RunArchiver(request, TempFolder(), [&] { return progress->StopRequested(); });
  progress->Close();
  WipeSecret(request.password);
  if (!outcome.ok && !outcome.stopped) ShowOutcome(packing, outcome.error);
  return outcome.ok;
}

void TfrmArcXXX::ShowOutcome(bool packing, const std::string& error) {
  winui::PromptText(Handle(), zmError, Utf8ToWide(Tr(packing ? kPackFailed : kUnpackFailed) + error));
}

void TfrmArcXXX::Unpack() {
  if (Zip()) {
    UnpackZip();
  } else {
    // The listing read with the archive reader decides first: no name may lead outside the target.
    std::string unsafe;
    for (const std::string& name : entries_) {
      const SafeZipName safe = CheckZipName(name);
      if (!safe.ok()) unsafe += name + "  (" + safe.problem + ")\r";
    }
    if (!unsafe.empty()) {
      winui::PromptText(Handle(), zmError, Utf8ToWide(Tr(kUnsafeNames) + unsafe));
      return;
    }
    ArchiveRequest request;
    request.kind = kind_;
    request.operation = ArchiveOperation::Unpack;
    request.archive = archive_;
    request.folder = unpackTarget_;
    request.answer = ComboIndex(Item(idAnswer));
    if (arjEncrypted_) {
      std::wstring password = ZeltPasswordBox(1, false);
      // An empty password means no unpacking: the warning is shown and the archive stays selected.
      if (password.empty()) {
        winui::PromptText(Handle(), zmWarning, Utf8ToWide(archive_ + "\r" + Tr(kEncrypted)));
        return;
      }
      request.password = WideToUtf8(password);
      Wipe(password);
    }
    // Only for ARJ is a missing destination created here; GetLastError is read at once, before any
    // other call can change it.
    if (kind_ == _aeArchveArj && GetFileAttributesW(Utf8ToWide(unpackTarget_).c_str()) == INVALID_FILE_ATTRIBUTES &&
        !MakeFolders(unpackTarget_)) {
      const DWORD error = GetLastError();
      winui::PromptText(Handle(), zmError, Utf8ToWide(unpackTarget_ + Tr(kNotCreated)) + SystemErrorText(error));
      return;
    }
    RunExternal(std::move(request));
  }
  // Reached after any ZIP run and after an external run, but not after the early returns above,
  // which keep the archive selected for another try.
  archive_.clear();
  entries_.clear();
  unpackLines_.clear();
  FillList(idUnpackList, {}, {});
  SetWindowTextW(Item(idUnpackSource), L"");
  UpdateGo();
}

bool TfrmArcXXX::UnpackZip() {
  const ZipUnpackPlan plan = PlanZipUnpack(archive_);
  ZipUnpackOptions options;
  // The combo index is cast straight to tZipOverwrite, so kZipAnswers must keep that enum's order.
  options.overwrite = tZipOverwrite(ComboIndex(Item(idAnswer)));
  options.copyWord = InterfaceLanguage() == zplRussian ? "Копия" : "Copy";
  options.ask = [](const std::string& existing) { return ZeltFileExists(Utf8ToWide(existing), FileExistsShowAgain()); };
  bool encrypted = false;
  // One password is asked for if any entry is encrypted, and it is used for all of them.
  for (const auto& item : plan.items) encrypted = encrypted || item.encrypted;
  if (encrypted) {
    std::wstring password = ZeltPasswordBox(1, false);
    if (password.empty()) {
      winui::PromptText(Handle(), zmWarning, Utf8ToWide(archive_ + "\r" + Tr(kEncrypted)));
      return false;
    }
    options.password = WideToUtf8(password);
    Wipe(password);
  }
  auto progress = OpenProgress(Handle(), kind_, false, plan.totalBytes);
  const ZipUnpackResult result = ZipUnpack(archive_, unpackTarget_, options, FollowBytes(*progress));
  progress->Close();
  WipeSecret(options.password);
  if (!result.ok && !result.stopped) {
    ShowOutcome(false, result.error);
  } else if (!result.skipped.empty()) {
    std::string list;
    for (const auto& s : result.skipped) list += s.name + "  (" + s.problem + ")\r";
    winui::PromptText(Handle(), zmWarning, Utf8ToWide(Tr(kSkippedNames) + list));
  }
  return result.ok;
}

// --- drawing ---

void TfrmArcXXX::DrawTab(const DRAWITEMSTRUCT& item) {
  // The text is capped at 63 characters plus the terminator.
  wchar_t text[64] = {};
  TCITEMW tab{};
  tab.mask = TCIF_TEXT;
  tab.pszText = text;
  tab.cchTextMax = 63;
  SendMessageW(item.hwndItem, TCM_GETITEMW, item.itemID, reinterpret_cast<LPARAM>(&tab));
  const bool active = int(item.itemID) == TabCtrl_GetCurSel(item.hwndItem);
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  // The active tab is bold purple and the others navy, on the button face colour.
  const winui::FontStyle font{L"Tahoma", 13, uint8_t(active ? winui::fsBold : 0),
                              active ? winui::clr::Purple : winui::clr::Navy};
  HGDIOBJ old = SelectObject(item.hDC, winui::GetFont(font, Dpi()));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, font.color);
  RECT r = item.rcItem;
  DrawTextW(item.hDC, text, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  // The previous font is restored so the control's device context is left as it was.
  SelectObject(item.hDC, old);
}

// The answer list: the first answer in red.
void TfrmArcXXX::DrawAnswer(const DRAWITEMSTRUCT& item) {
  const bool selected = item.itemState & ODS_SELECTED;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // itemID -1 (for example an empty combo) gets only the background.
  if (item.itemID == UINT(-1)) return;
  const LRESULT length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
  // One extra character for the terminator that CB_GETLBTEXT writes.
  std::wstring text(size_t(std::max<LRESULT>(length, 0)) + 1, L'\0');
  SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                  : item.itemID == 0 ? winui::clr::Red : GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(item.hDC, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  RECT r = item.rcItem;
  r.left += 2;
  DrawTextW(item.hDC, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(item.hDC, old);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

LRESULT TfrmArcXXX::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM && wParam == idTabs) {
    DrawTab(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (msg == WM_DRAWITEM && wParam == idAnswer) {
    DrawAnswer(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (msg == WM_MEASUREITEM && wParam == idAnswer) {
    // The answer combo is fixed owner-draw, so its item height comes from here, scaled for the
    // current DPI.
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = UINT(Scale(16));
    return TRUE;
  }
  return Form::OnMessage(msg, wParam, lParam);
}

// The page ("P" packing, "U" unpacking), then the lines of its list.
bool TfrmArcXXX::OnAutomation(WPARAM query, std::wstring& answer) {
  if (query != winui::kQueryLines) return false;
  // For the packing example above: "P\n ..\\\n        a.txt\n…". After a run the lists are empty,
  // so only the page letter remains.
  answer = Packing() ? L"P\n" : L"U\n";
  for (const std::string& line : Packing() ? packLines_ : unpackLines_) answer += Utf8ToWide(line) + L"\n";
  return true;
}

void ShowArchiveTool(HWND owner, tArchiveExecute kind) {
  TfrmArcXXX form(kind);
  // With no owner given, the main window is used when it exists.
  if (!owner) owner = winui::MainWindowHandle();
  if (owner) form.SetOwnerPlacement(winui::PlacementOf(owner));
  // The guard lives until ShowModal returns, so the main window is off screen only while this form
  // is open over it.
  winui::MainWindowOffScreen offScreen(owner != nullptr && owner == winui::MainWindowHandle());
  form.ShowModal();
}

}  // namespace zelt
