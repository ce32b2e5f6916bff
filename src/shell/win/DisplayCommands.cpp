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
#include "shell/win/StartProgram.h"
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
void ShowPropertiesCommand(HWND owner, std::wstring path) {
  if (path.empty())
    path = Utf8ToWide(search::ChooseFolderWithShellDialog(owner, {"Please select disk or folder", "Пожалуйста, выберите диск или папку"}));
  if (path.empty()) return;
  ShowShellProperties(owner, path);
}

}  // namespace

void RegisterDisplayCommands() {
  RegisterToolLauncher("ShellProperties", [](const ToolCall& c) { ShowPropertiesCommand(c.owner, c.file); });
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
