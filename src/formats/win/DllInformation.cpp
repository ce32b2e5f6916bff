/*
 * Runs the DLL information window: it lists the .dll files of one folder and, for the selected
 * one, fills a table with shell, file-system and version facts and a list with its exported names.
 * OpenFolder resets every list and counter, fills the DLL list and selects the first entry.
 * ShowDll reads the chosen entry back from the list box to rebuild the file path. OnLanguage
 * refreshes both counting labels and shows the current DLL again, so shown_ and functions_ must
 * stay in step with what the lists hold.
 */
#include "formats/win/DllInformation.h"
#include "ui/Messages.h"

#include <shlobj.h>

#include "base/Utf.h"
#include "formats/PeImage.h"
#include "formats/VersionInfo.h"
#include "formats/win/FileInformation.h"
#include "search/win/SearchUi.h"
#include "winui/UserNumbers.h"
#include "winui/UserPrompt.h"

namespace zelt::formats {
namespace {

// Translates a pair into the interface language, as UTF-16 for the Win32 calls.
std::wstring T(const TextPair& pair) { return Utf8ToWide(Tr(pair)); }

const TextPair kBytes = {"bytes", "байтов"};

}  // namespace

// Opens at 640 by 440 and cannot be resized below 480 by 300.
TfrmDllInfo::TfrmDllInfo()
    : Form({"Dynamic Link Library Information", "Информация о DLL (Библиотека Динамической Компоновки)"},
           640, 440) {
  className_ = L"TfrmDllInfo";
  resizable_ = true;
  minWidth_ = 480;
  minHeight_ = 300;
}

void TfrmDllInfo::OnCreate() {
  AddButton(idClose, kCloseText, {4, 4, 84, 26});
  SetHint(idClose, kCloseHint);
  AddButton(idOpen, {"Open", "Открыть"}, {92, 4, 84, 26});
  SetHint(idOpen, {" open an existing \r folder with DLL |", " открыть \r существующую папку с DLL |"});
  AddLabel(idFound, {"", ""}, {4, 36, 190, 16});
  AddListBox(idDlls, {4, 54, 190, 380}, akLeft | akTop | akBottom, LBS_NOTIFY | WS_VSCROLL);
  AddListView(idInfo, {198, 36, 438, 220}, akTopWide, LVS_REPORT | LVS_SINGLESEL);
  AddColumn(idInfo, {"Item name", "Имя элемента"}, 150);
  AddColumn(idInfo, {"Value", "Значение"}, 270);
  AddLabel(idFunctionsHeading, {"", ""}, {198, 262, 438, 16}, akTopWide);
  AddListView(idFunctions, {198, 280, 438, 154}, akAll, LVS_REPORT | LVS_NOCOLUMNHEADER);
  AddColumn(idFunctions, {"Function", "Функция"}, 400);
  // Sets the two counting labels before anything is listed.
  OnLanguage();
}

// A folder given beforehand is opened at once; otherwise the folder dialog appears only while
// askOnFirstActivate_ is set.
void TfrmDllInfo::OnFirstActivate() {
  if (!initialFolder_.empty()) OpenFolder(initialFolder_);
  else if (askOnFirstActivate_) ChooseFolder();
}

void TfrmDllInfo::OnLanguage() {
  const int count = static_cast<int>(SendMessageW(Item(idDlls), LB_GETCOUNT, 0, 0));
  // LB_GETCOUNT returns a negative LB_ERR on failure, which is shown as zero.
  SetWindowTextW(Item(idFound), (T({"Found", "Найдено"}) + L" DLL: " + winui::UserCount(count > 0 ? count : 0)).c_str());
  wchar_t heading[128];
  swprintf(heading, 128, Utf8ToWide(Tr({"Found  %ls  functions", "Найдено  %ls  функций"})).c_str(),
           winui::UserCount(functions_).c_str());
  SetWindowTextW(Item(idFunctionsHeading), heading);
  // Showing the DLL again rebuilds the table, so its row labels follow the new language.
  if (shown_ >= 0) ShowDll(shown_);
}

bool TfrmDllInfo::OpenFolder(const std::wstring& folderIn, bool quiet) {
  std::wstring folder = folderIn;
  // A separator is added so the mask and later file names can be joined directly. An empty folder
  // stays empty, so the search runs in the current directory.
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  SendMessageW(Item(idDlls), LB_RESETCONTENT, 0, 0);
  ListView_DeleteAllItems(Item(idInfo));
  ListView_DeleteAllItems(Item(idFunctions));
  // All state is reset first, so a folder with no DLLs shows nothing of the previous one.
  functions_ = 0;
  shown_ = -1;
  folder_ = folder;
  WIN32_FIND_DATAW find{};
  HANDLE handle = FindFirstFileW((folder + L"*.dll").c_str(), &find);
  if (handle != INVALID_HANDLE_VALUE) {
    do {
      if (find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      std::wstring name = find.cFileName;
      // Each entry is a leading blank plus the name without its last four characters, e.g.
      // kernel32.dll is listed as " kernel32"; ShowDll reverses this.
      name = L" " + name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
      SendMessageW(Item(idDlls), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    } while (FindNextFileW(handle, &find));
    FindClose(handle);
  }
  const int count = static_cast<int>(SendMessageW(Item(idDlls), LB_GETCOUNT, 0, 0));
  // With no DLL the labels are refreshed to zero; `quiet` suppresses only the error prompt.
  if (count <= 0) {
    OnLanguage();
    if (!quiet) {
      winui::Prompt(Handle(), zmError, {"Not found source data", "Не найдены исходные данные"});
    }
    return false;
  }
  SendMessageW(Item(idDlls), LB_SETCURSEL, 0, 0);
  SetWindowTextW(Item(idFound), (T({"Found", "Найдено"}) + L" DLL: " + winui::UserCount(count)).c_str());
  ShowDll(0);
  return true;
}

void TfrmDllInfo::AddRow(const std::wstring& label, const std::wstring& value) {
  HWND list = Item(idInfo);
  LVITEMW row{};
  row.mask = LVIF_TEXT;
  // Each row is appended at the end, and its value goes into column 1 of that row.
  row.iItem = ListView_GetItemCount(list);
  row.pszText = const_cast<wchar_t*>(label.c_str());
  const int index = ListView_InsertItem(list, &row);
  ListView_SetItemText(list, index, 1, const_cast<wchar_t*>(value.c_str()));
}

void TfrmDllInfo::ShowDll(int index) {
  wchar_t entry[MAX_PATH] = {};
  // A bad index, such as the -1 that LB_GETCURSEL gives when nothing is selected, returns before
  // anything changes.
  if (SendMessageW(Item(idDlls), LB_GETTEXT, index, reinterpret_cast<LPARAM>(entry)) == LB_ERR) return;
  shown_ = index;
  // entry + 1 skips the blank added in OpenFolder, and the ".dll" dropped there is put back.
  const std::wstring file = folder_ + (entry + 1) + L".dll";
  ListView_DeleteAllItems(Item(idInfo));
  ListView_DeleteAllItems(Item(idFunctions));
  tUnitInformation unit;
  if (GetUnitInformation(file, unit)) {
    AddRow(T({"Type of file", "Тип файла"}), unit.typeName);
    AddRow(T({"Size", "Размер"}), winui::UserCount(unit.size) + L" " + T(kBytes));
    AddRow(T({"Size on disk", "Размер на диске"}), winui::UserCount(unit.sizeOnDisk) + L" " + T(kBytes));
    AddRow(T({"Created", "Создан"}), DateTimeText(unit.created));
    AddRow(T({"Modified", "Изменён"}), DateTimeText(unit.written));
    AddRow(T({"Accessed", "Открыт"}), DateTimeText(unit.accessed));
    bool first = true;
    // The bit positions follow kAttributeNames, as AttributeSet numbers them. Only the first
    // attribute row carries the label; later ones get a blank.
    for (int bit = 0; bit < 9; ++bit) {
      if (!(unit.attributeSet & (1u << bit))) continue;
      AddRow(first ? T({"Attributes", "Атрибуты"}) : L" ", T(kAttributeNames[bit]));
      first = false;
    }
    // The shell's icons are not shown here, so they are destroyed to release the handles.
    if (unit.icon) DestroyIcon(unit.icon);
    if (unit.programIcon) DestroyIcon(unit.programIcon);
  }
  tFileInformationEx info;
  if (GetFileInformationEx(file, info)) {
    if (!info.fileKind.empty()) AddRow(T({"File type", "Тип файла"}), info.fileKind);
    AddRow(T({"Language", "Язык интерфейса"}), info.language);
    for (int k = 0; k < kVersionKeyCount; ++k)
      if (!info.strings[k].empty())
        AddRow(Utf8ToWide(kVersionKeyLabels[k][InterfaceLanguage() == zplRussian ? 1 : 0]), info.strings[k]);
    bool first = true;
    for (const FileFlagName& flag : kFileFlagNames) {
      if (!(info.maskedFlags & flag.bit)) continue;
      AddRow(first ? T({"Module attributes", "Атрибуты модуля"}) : L" ",
             Utf8ToWide(flag.text[InterfaceLanguage() == zplRussian ? 1 : 0]));
      first = false;
    }
    if (info.icon) DestroyIcon(info.icon);
  }
  // Exports come from the file's export table; the DLL's own code never runs.
  tExeImage image;
  std::vector<std::string> names;
  // If the image cannot be opened, the list stays empty and the heading says zero.
  if (image.Open(WideToUtf8(file)) == peOk) names = image.ExportNames();
  HWND functions = Item(idFunctions);
  // Redraw is turned off while the export names are inserted and turned on again afterwards.
  SendMessageW(functions, WM_SETREDRAW, FALSE, 0);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::wstring name = Utf8ToWide(names[i]);
    LVITEMW row{};
    row.mask = LVIF_TEXT;
    row.iItem = static_cast<int>(i);
    row.pszText = const_cast<wchar_t*>(name.c_str());
    ListView_InsertItem(functions, &row);
  }
  SendMessageW(functions, WM_SETREDRAW, TRUE, 0);
  functions_ = names.size();
  wchar_t heading[128];
  swprintf(heading, 128, Utf8ToWide(Tr({"Found  %ls  functions", "Найдено  %ls  функций"})).c_str(),
           winui::UserCount(functions_).c_str());
  SetWindowTextW(Item(idFunctionsHeading), heading);
}

void TfrmDllInfo::ChooseFolder() {
  // An empty answer leaves the window as it was.
  const std::string folder = search::ChooseFolder(Handle(), {"Please select source folder", "Пожалуйста, выберите исходную папку"});
  if (!folder.empty()) OpenFolder(Utf8ToWide(folder));
}

bool TfrmDllInfo::OnCommand(int id, int code, HWND control) {
  if (id == idClose) {
    // Closing the window returns IDCANCEL.
    Close(IDCANCEL);
    return true;
  }
  if (id == idOpen) {
    ChooseFolder();
    return true;
  }
  if (id == idDlls && code == LBN_SELCHANGE) {
    // Other commands and list notifications go to the base form.
    ShowDll(static_cast<int>(SendMessageW(Item(idDlls), LB_GETCURSEL, 0, 0)));
    return true;
  }
  return Form::OnCommand(id, code, control);
}

// The window is modal and opens at the owner's placement. With an empty folder it asks for one on
// first activation, since askOnFirstActivate_ starts true.
void ShowDllInformation(HWND owner, const std::wstring& folder) {
  TfrmDllInfo form;
  form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.SetInitialFolder(folder);
  form.ShowModal();
}

}  // namespace zelt::formats
