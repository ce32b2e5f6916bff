// The Common and Help menu commands that show the small dialogs and notices: About, the
// running-copy notice, the comment-and-password box, the separators, the English-only and
// please-wait notices, the font options, the notation legend and the loaded icons.
#include "shell/win/SmallDialogCommands.h"

#include "base/Utf.h"
#include "shell/win/AboutBox.h"
#include "shell/win/HelpWindows.h"
#include "shell/win/MenuCommands.h"
#include "shell/win/Notices.h"
#include "shell/win/OptionsWindow.h"
#include "shell/win/SmallDialogs.h"
#include "shell/win/StartWindows.h"
#include "winui/App.h"
#include "winui/ZeltMsg.h"

namespace zelt {
namespace {

// How long Common > Please Wait keeps its notice on screen.
const DWORD kPleaseWaitMs = 4321;

void ShowCommentAndPassword(HWND owner) {
  tCommentPassword answer;
  if (!ZeltCommentPassword(answer, true)) return;
  winui::ZeltMessage(zmInfo, "Password = " + WideToUtf8(answer.password) + "\r" + "Comment = " + WideToUtf8(answer.comment),
                     owner);
}

void ShowPleaseWaitForAWhile(HWND owner) {
  ShowPleaseWait(owner);
  winui::ProcessMessagesFor(kPleaseWaitMs, PleaseWaitShown);
  HidePleaseWait();
}

}  // namespace

void ShowProgramAbout(HWND owner) { ShowAboutBox(owner, "6.6.6", "2004-2019", false); }

void RegisterSmallDialogCommands() {
  RegisterToolLauncher("TfrmAbout", [](const ToolCall& c) { ShowProgramAbout(c.owner); });
  RegisterToolLauncher("TfrmRunning", [](const ToolCall&) { ShowRunningNotice(); });
  RegisterToolLauncher("TfrmCmntPswrd", [](const ToolCall& c) { ShowCommentAndPassword(c.owner); });
  RegisterToolLauncher("TfrmSeparator", [](const ToolCall& c) { ShowSeparatorNotice(static_cast<int>(c.tag.sub)); });
  RegisterToolLauncher("TfrmOnlyEng", [](const ToolCall&) {
    bool showAgain = true;
    ZeltOnlyEnglish(showAgain);
  });
  RegisterToolLauncher("TfrmPleaseWait", [](const ToolCall& c) { ShowPleaseWaitForAWhile(c.owner); });
  RegisterToolLauncher("TfrmZ_OptF", [](const ToolCall& c) { ShowFontOptionsWindow(c.owner); });
  RegisterToolLauncher("TfrmNote", [](const ToolCall&) { ShowNotationLegend(); });
  RegisterToolLauncher("TfrmLoadIco", [](const ToolCall&) { ShowLoadedIcons(); });
}

}  // namespace zelt
