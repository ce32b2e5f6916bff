/*
 * Connects the shell to the main window. StartShellServices prepares the error log, settings and
 * language, then registers the launchers that menu commands open by class name.
 * HandleMainMenuCommand builds a MenuHost around the main window for each command. The host
 * reports the current language and switches it, which also stores the new language and writes it
 * to the settings file. The launchers here drive the shell's small dialogs and put their results
 * in an information message or on the clipboard.
 */
#include "shell/win/MainMenuHost.h"

#include "base/Utf.h"
#include "shell/HeaderText.h"
#include "shell/win/AppSettings.h"
#include "shell/win/DisplayCommands.h"
#include "shell/win/ErrorLogHandler.h"
#include "shell/win/MenuCommands.h"
#include "shell/win/MenuTableWin.h"
#include "shell/win/MessageCommands.h"
#include "shell/win/Notices.h"
#include "shell/win/OptionsWindow.h"
#include "shell/win/SmallDialogCommands.h"
#include "shell/win/SmallDialogs.h"
#include "winui/App.h"
#include "winui/UserPrompt.h"

namespace zelt {
namespace {

// Order: the interface language first, then the in-memory settings, then the file. A failed write
// is reported after the switch has taken effect.
void SwitchLanguage(tZeltParam_Language language) {
  SetInterfaceLanguage(language);
  CurrentGeneralSettings().language = language;
  AppSettings().WriteLanguage(language);
  ReportSettingsWriteFailure();
}

MenuHost HostFor(HWND main) {
  MenuHost host;
  host.main = main;
  host.language = [] { return InterfaceLanguage(); };
  host.setLanguage = [](tZeltParam_Language l) { SwitchLanguage(l); };
  return host;
}

void CopyToClipboard(HWND owner, const std::wstring& text) {
  // If the clipboard cannot be opened, nothing happens.
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  // The size includes the terminating null character.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    memcpy(GlobalLock(mem), text.c_str(), bytes);
    GlobalUnlock(mem);
    // If SetClipboardData succeeds, the clipboard owns the memory. Only on failure does it stay
    // ours to free.
    if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
  }
  CloseClipboard();
}

void RegisterLaunchers() {
  RegisterDisplayCommands();
  RegisterMessageCommands();
  RegisterSmallDialogCommands();
  RegisterToolLauncher("TfrmInputBox", [](const ToolCall& c) {
    std::wstring value;
    // The menu tag's sub-number, minus one, selects the input format. The value is shown only when
    // the box is confirmed.
    if (ZeltInputBox(value, static_cast<tInputBoxDataFormat>(c.tag.sub - 1))) ShowInformation(c.owner, value);
  });
  RegisterToolLauncher("TfrmPswrdBox", [](const ToolCall& c) {
    const std::wstring password = ZeltPasswordBox(static_cast<int>(c.tag.sub) - 1, false);
    // An empty result, including a cancelled box, shows nothing.
    if (!password.empty()) ShowInformation(c.owner, L"Password = " + password);
  });
  RegisterToolLauncher("TfrmFileExists", [](const ToolCall& c) {
    wchar_t exe[MAX_PATH * 2];
    // The program's own executable is used as a file that surely exists. `n` is the number of
    // characters written, so the string gets no trailing garbage.
    const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH * 2);
    // Whether the show-again check box is offered depends on the tag's group number.
    ZeltFileExists(std::wstring(exe, n), c.tag.group == 23);
  });
  RegisterToolLauncher("TfrmZ_Optn", [](const ToolCall& c) {
    GeneralSettings& s = CurrentGeneralSettings();
    // A cancelled options window changes and writes nothing.
    if (!ShowOptionsWindow(s)) return;
    AppSettings().WriteSwitches(s);
    ReportSettingsWriteFailure();
    InvalidateRect(c.owner, nullptr, TRUE);  // the report list repaints its shaded rows
  });
  RegisterToolLauncher("TfrmDiskFull", [](const ToolCall& c) {
    // Sub-number 2 passes two fixed non-zero figures; every other sub-number passes zeros.
    if (c.tag.sub == 2) ShowDiskFullNotice(987654321, 123456789);
    else ShowDiskFullNotice(0, 0);
  });
  RegisterToolLauncher("TfrmNotInet", [](const ToolCall&) { ShowNoInternetNotice(); });
  // Sundries > The text in the header format.
  RegisterToolLauncher("HeaderText", [](const ToolCall& c) {
    std::wstring text;
    const std::string caption = Tr({"The text in the header format", "Текст в формат заголовка"});
    const std::string prompt = Tr({"result in Clipboard", "результат в Clipboard"});
    // Cancel or an empty text leaves the clipboard untouched.
    if (!ZeltInputBox(text, _ibdfTXT, 0, L"", caption, prompt) || text.empty()) return;
    CopyToClipboard(c.owner, Utf8ToWide(HeaderText(WideToUtf8(text))));
  });
}

}  // namespace

void ShowInformation(HWND owner, const std::wstring& text) {
  winui::PromptText(owner, zmInfo, text);
}

void StartShellServices() {
  // The log is installed before settings are read, so an error raised while loading them is
  // already logged.
  InstallErrorLog();
  LoadGeneralSettings();
  // The language stored in the settings file applies before any launcher or menu runs.
  SetInterfaceLanguage(CurrentGeneralSettings().language);
  RegisterLaunchers();
}


bool HandleMainMenuCommand(HWND main, UINT id) { return RunMenuCommand(HostFor(main), id); }

std::wstring DescribeMainMenu(HWND main) { return DescribeMenuTree(GetMenu(main)); }

}  // namespace zelt
