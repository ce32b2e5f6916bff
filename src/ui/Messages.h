// Message kinds and the texts of the message and warning windows (the window side is in
// winui/ZeltMsg.h). Portable, so the rules are tested without windows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Language.h"

namespace zelt {

enum tZeltMessage : uint8_t {
  zmInfo, zmError, zmWarning, zmQuestion, zmCloseMessage, zmAbortIgnored, zmUserAbort,
  zmStopProcess, zmStopScanning, zmConfirmation, zmWarNote
};
constexpr int kMessageKindCount = 11;

enum class MessageIcon : uint8_t { Information, Error, Warning, Question };
// MessageBeep values of the beep kinds.
enum tBeeper : uint32_t {
  bpStandard = 0xFFFFFFFF, bpAsterisk = 0x40, bpExclamation = 0x30, bpHand = 0x10,
  bpQuestion = 0x20, bpOk = 0
};
enum MessageButtons : uint8_t { mbClose, mbYesCancel, mbYesNo, mbCancel, mbYesNoCancel };

struct MessageKindInfo {
  MessageIcon icon;
  tBeeper beep;
  bool playsCloseWave;     // zmCloseMessage plays the "ZeltIncorrec" wave instead of a beep
  uint32_t titleColor;     // 0x00BBGGRR; used when titlePoints != 0
  int titlePoints;         // 0 = the default title font (Times New Roman 16 px blue)
  MessageButtons buttons;
};
// Kinds above 10 are treated as zmInfo.
const MessageKindInfo& MessageKind(tZeltMessage kind);

// Button texts.
extern const TextPair kYesText, kNoText, kCancelText, kCloseText, kCloseHint;
// "Not found source data": a file that holds nothing a tool can use.
extern const TextPair kNotFoundSourceData;
// Caption of btnOk, btnNo and btnClose for a kind (btnNo only in zmConfirmation).
struct MessageButtonTexts {
  TextPair ok, no, close;
  bool showOk, showNo, closeHint;
};
MessageButtonTexts ButtonTextsFor(tZeltMessage kind);

// Prepared texts.
extern const TextPair kCloseConfirmationText, kAbortIgnoredText, kUserAbortText, kStopProcessText,
    kStopButtonName;
// "If you really want to stop this process,\rplease click button «" + name + "»"; an empty
// name means "STOP" / "СТОП".
std::string StopScanningText(const std::string& buttonName);

// The text of a list message: heading + "\r" (when given), then the first maxLines lines,
// each indented by eight spaces when asked and followed by "\r"; when the list has at least
// maxLines lines the text ends with the indent and "… … …".
std::string ListMessageText(const std::vector<std::string>& lines, const std::string& heading,
                            size_t maxLines, bool indent);

// Lines of a message: broken only at "\r" or "\r\n" (and "\n").
std::vector<std::string> MessageLines(const std::string& text);

// The save-changes pattern: "Save changes to %s?" shown as zmConfirmation.
std::string SaveChangesText(const std::string& documentName);
enum class SaveChoice { Cancel, Discard, Save };
SaveChoice SaveChoiceFrom(bool confirmed, bool choseNo);

// Warning window.
enum tZeltWarning : uint8_t { zwExit, zwClose, zwSave, zwContinue, zwCommand, zwFunction, zwOperation,
                              zwProcedure, zwZelt };
extern const TextPair kWarningTitle, kShowAgainText;
// Subtitle of a warning kind; zwZelt (and kinds out of range) give the caller's text.
std::string WarningSubtitle(int kind, const std::string& callerText);
// Hint of the show-again switch: " click here to set  “NO”" when on, “YES” when off, + " |".
std::string ShowAgainHint(bool switchOn);

// Archive notice: "%s files, please wait..." with "Packing" (0) or "Unpacking" (1).
std::string ArchiveNoticeText(int mode);

// Text of the message dialog with a check box.
extern const TextPair kCheckDialogText, kCheckDialogBox;

}  // namespace zelt
