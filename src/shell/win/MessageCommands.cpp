// The main menu's showcase of the message family: Common > Messages, Warning and Archive, and
// Components > Message Dialog Box. Each command shows one message kind, warning kind, archive
// notice or standard message dialog with fixed texts.
#include <windows.h>

#include "ui/Messages.h"
#include "shell/win/MenuCommands.h"
#include "winui/App.h"
#include "winui/ZeltMsg.h"

namespace zelt {
namespace {

const TextPair kFunctionality{"Functionality «%s»", "Функциональность «%s»"};
const TextPair kWithCode{" with code “%s”", " с кодом “%s”"};
const TextPair kInfoLine{"Request confirmation operations\tAutomatically create new folders",
                         "Запрашивать подтверждения операций\tАвтоматически создавать новые каталоги"};
const TextPair kCentering{"Centering “Message dialogs” in …", "Центрирование “Диалогового окна сообщений” в …"};
const char kWarningCallerText[] = "Main text";
// How long the archive notice of the Archive commands stays on screen.
const DWORD kArchiveNoticeMs = 2345;

std::string Format(const TextPair& pattern, const std::string& value) {
  std::string text = Tr(pattern);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// "Functionality «ZeltMsg» with code “Error”" and the like.
std::string CodeText(const char* code) { return Format(kFunctionality, "ZeltMsg") + Format(kWithCode, code); }

void ShowMessageOfKind(HWND main, uint32_t sub) {
  switch (sub) {
    case zmInfo: {
      const std::string line = Tr(kInfoLine);
      winui::ZeltMessage(zmInfo, line + "\r" + line + "\r" + line + "\r" + line, main);
      break;
    }
    case zmError: winui::ZeltMessage(zmError, CodeText("Error"), main); break;
    case zmWarNote: winui::ZeltMessage(zmWarNote, CodeText("WarNote"), main); break;
    case zmWarning: winui::ZeltMessage(zmWarning, CodeText("Warning"), main); break;
    case zmQuestion: winui::ZeltMessage(zmQuestion, CodeText("Question"), main); break;
    case zmConfirmation: winui::ZeltMessage(zmConfirmation, CodeText("Confirmation"), main); break;
    case zmCloseMessage: winui::ConfirmClose(main); break;
    case zmUserAbort: winui::UserAbort(main); break;
    case zmAbortIgnored: winui::AbortIgnored(main); break;
    case zmStopProcess: winui::AskStopProcess(main); break;
    case zmStopScanning: winui::StopScanningNotice("", winui::PlacementOf(main)); break;
    default: break;
  }
}

BOOL CALLBACK FindShownNotice(HWND hwnd, LPARAM found) {
  wchar_t cls[32] = {};
  GetClassNameW(hwnd, cls, 31);
  if (lstrcmpW(cls, L"TfrmArchiveMsg") != 0 || !IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// The notice can be closed early (Alt+F4); then the wait ends at once.
bool NoticeOnScreen() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), &FindShownNotice, reinterpret_cast<LPARAM>(&found));
  return found;
}

void ShowArchiveNoticeForAWhile(HWND main, uint32_t mode) {
  if (winui::ArchiveNoticeShown()) return;
  winui::ShowArchiveNotice(main, mode == 1 ? 1 : 0);
  winui::ProcessMessagesFor(kArchiveNoticeMs, NoticeOnScreen);
  winui::HideArchiveNotice();
}

void ShowMessageDialog(HWND main, uint32_t tag) {
  // The Components handler keeps the whole tag: group in the low word, sub-command above.
  const uint32_t group = tag & 0xFFFF, sub = tag >> 16;
  if (group == 24) {
    bool checked = false;
    if (winui::MessageDialogWithCheckBox(main, checked) == IDYES)
      winui::ZeltMessage(zmInfo, std::string("CheckBox in: ") + (checked ? "True" : "False"), main);
    return;
  }
  // Group 25: the position code is the sub-command (4 screen, 5 desktop, 6 main, 7 owner).
  winui::PositionedMessageDialog(Tr(kCentering), MB_ICONQUESTION, MB_YESNO, static_cast<int>(sub), main);
}

}  // namespace

void RegisterMessageCommands() {
  RegisterToolLauncher("TfrmZeltMsg", [](const ToolCall& c) { ShowMessageOfKind(c.owner, c.tag.sub); });
  RegisterToolLauncher("TfrmZeltWarn", [](const ToolCall& c) {
    winui::ZeltWarning(c.owner, static_cast<int>(c.tag.sub), kWarningCallerText);
  });
  RegisterToolLauncher("TfrmArchiveMsg", [](const ToolCall& c) { ShowArchiveNoticeForAWhile(c.owner, c.tag.sub); });
  RegisterToolLauncher("MessageDialog", [](const ToolCall& c) { ShowMessageDialog(c.owner, c.item.tag); });
}

}  // namespace zelt
