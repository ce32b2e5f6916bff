// The main window's own commands that print into its display area (the help text, the
// shortcut report and the first-aid message for what is shown) and the shell's Properties
// sheet of a chosen disk, folder or file.
#include "shell/win/DisplayCommands.h"

#include <objbase.h>
#include <shellapi.h>

#include "base/Utf.h"
#include "formats/win/FileInformation.h"
#include "search/win/SearchUi.h"
#include "shell/DisplayReports.h"
#include "shell/win/MainWindow.h"
#include "shell/win/MenuCommands.h"
#include "winui/FilePick.h"
#include "winui/ZeltMsg.h"

namespace zelt {
namespace {

std::string Expanded(const std::wstring& text) {
  wchar_t buffer[4096];
  const DWORD n = ExpandEnvironmentStringsW(text.c_str(), buffer, 4096);
  return WideToUtf8(n && n <= 4096 ? std::wstring(buffer) : text);
}

// A shortcut that cannot be read shows nothing and leaves the display area as it was.
void ShowShortcutReport(HWND owner) {
  TfrmZ_U_T* main = TfrmZ_U_T::Instance();
  if (!main) return;
  const std::string file = winui::PickOpenFile(owner, winui::kSelectSourceTitle, kShortcutFileFilter);
  if (file.empty()) return;
  formats::tShortCutInfo link;
  const HRESULT com = CoInitialize(nullptr);
  const bool read = formats::ReadShortCut(Utf8ToWide(file), link);
  if (SUCCEEDED(com)) CoUninitialize();
  if (!read) return;
  ShortcutFacts facts;
  facts.file = file;
  facts.target = Expanded(link.target);
  facts.workingFolder = Expanded(link.workingFolder);
  facts.description = WideToUtf8(link.description);
  facts.arguments = WideToUtf8(link.arguments);
  facts.iconFile = Expanded(link.iconFile);
  facts.iconIndex = link.iconIndex;
  facts.hotKey = link.hotKey;
  facts.runKind = link.runKind;
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& row : ShortcutReportRows(facts)) rows.emplace_back(row.caption, row.value);
  main->ShowCaptionValueReport(ckShortcut, {kShortcutReportHeading, kShortcutParameterColumn, kShortcutValueColumn},
                               rows);
}

// Programs > Properties: the shell's Properties sheet of the file the command asked for, or of
// a disk or folder chosen here.
void ShowShellProperties(HWND owner, std::wstring path) {
  if (path.empty())
    path = Utf8ToWide(search::ChooseFolderWithShellDialog(owner, {"Please select disk or folder", "Пожалуйста, выберите диск или папку"}));
  if (path.empty()) return;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpVerb = L"properties";
  info.lpFile = path.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) {
    const DWORD error = GetLastError();
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    winui::ZeltMessage(zmError, text ? WideToUtf8(text) : Tr({"The properties cannot be shown", "Свойства не могут быть показаны"}), owner);
    if (text) LocalFree(text);
  }
}

}  // namespace

void RegisterDisplayCommands() {
  RegisterToolLauncher("ShellProperties", [](const ToolCall& c) { ShowShellProperties(c.owner, c.file); });
  RegisterToolLauncher("HelpText", [](const ToolCall&) {
    if (TfrmZ_U_T* main = TfrmZ_U_T::Instance()) main->ShowRichTextDocument(ClosingApplicationHelpRtf(), ckRichText, true);
  });
  RegisterToolLauncher("ShortcutReport", [](const ToolCall& c) { ShowShortcutReport(c.owner); });
  RegisterToolLauncher("FirstAid", [](const ToolCall& c) {
    const TfrmZ_U_T* main = TfrmZ_U_T::Instance();
    if (const TextPair* text = main ? FirstAidText(main->ContentKind()) : nullptr)
      winui::ZeltMessage(zmInfo, Tr(*text), c.owner);
  });
}

}  // namespace zelt
