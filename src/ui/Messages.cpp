/*
 * Fixed per-kind settings for message boxes, the standard button and prompt text pairs, and
 * helpers that build message strings in the current interface language through Tr. MessageKind
 * falls back to zmInfo for out-of-range kinds, and ButtonTextsFor reads the kind's button set from
 * that table, so an unknown kind still gets a Close box.
 */
#include "ui/Messages.h"

namespace zelt {

namespace {
// Rows are indexed by tZeltMessage, so their order must follow the enum order given in the
// trailing comments.
const MessageKindInfo kKinds[kMessageKindCount] = {
    {MessageIcon::Information, bpExclamation, false, 0, 0, mbClose},        // zmInfo
    {MessageIcon::Error, bpExclamation, false, 0, 0, mbClose},              // zmError
    {MessageIcon::Warning, bpAsterisk, false, 0, 0, mbYesCancel},           // zmWarning
    {MessageIcon::Question, bpAsterisk, false, 0, 0, mbYesNo},              // zmQuestion
    {MessageIcon::Question, bpOk, true, 0x0000FF, 14, mbYesCancel},         // zmCloseMessage
    {MessageIcon::Warning, bpAsterisk, false, 0x0000FF, 24, mbCancel},      // zmAbortIgnored
    {MessageIcon::Warning, bpAsterisk, false, 0x0000FF, 24, mbClose},       // zmUserAbort
    {MessageIcon::Question, bpAsterisk, false, 0xFF00FF, 14, mbYesNo},      // zmStopProcess
    {MessageIcon::Warning, bpAsterisk, false, 0xFF00FF, 14, mbCancel},      // zmStopScanning
    {MessageIcon::Warning, bpAsterisk, false, 0, 0, mbYesNoCancel},         // zmConfirmation
    {MessageIcon::Warning, bpExclamation, false, 0, 0, mbClose},            // zmWarNote
};
}  // namespace

const TextPair kYesText{"Yes", "Да"};
const TextPair kNoText{"No", "Нет"};
const TextPair kCancelText{"Cancel", "Отменить"};
const TextPair kCloseText{"Close", "Закрыть"};
const TextPair kCloseHint{" click here to close |", " нажмите здесь, чтобы закрыть |"};
const TextPair kNotFoundSourceData{"Not found source data", "Не найдены исходные данные"};

const MessageKindInfo& MessageKind(tZeltMessage kind) {
  return kKinds[kind < kMessageKindCount ? kind : zmInfo];
}

MessageButtonTexts ButtonTextsFor(tZeltMessage kind) {
  switch (MessageKind(kind).buttons) {
    // mbYesNo repeats No as the third caption. mbYesNoCancel is the only set whose last flag is
    // false.
    case mbYesCancel: return {kYesText, kNoText, kCancelText, true, false, true};
    case mbYesNo: return {kYesText, kNoText, kNoText, true, false, true};
    case mbCancel: return {kYesText, kNoText, kCancelText, false, false, true};
    case mbYesNoCancel: return {kYesText, kNoText, kCancelText, true, true, false};
    case mbClose:
    default: return {kYesText, kNoText, kCloseText, false, false, true};
  }
}

const TextPair kCloseConfirmationText{
    "Are you sure do you want to close this application\r\n\t     and Exit from program?",
    "Вы действительно хотите закрыть это приложение\r\n\t        и выйти из программы?"};
const TextPair kAbortIgnoredText{"Abort ignored", "Завершение игнорируется"};
const TextPair kUserAbortText{"User abort!", "Прервано пользователем!"};
const TextPair kStopProcessText{"Do you really want to stop this process?",
                                "Вы действительно хотите остановить этот процесс?"};
const TextPair kStopButtonName{"STOP", "СТОП"};

std::string StopScanningText(const std::string& buttonName) {
  static const TextPair text{"If you really want to stop this process,\rplease click button «",
                             "Если вы действительно хотите остановить этот процесс,\rпожалуйста нажмите на кнопку «"};
  // An empty button name falls back to the translated "STOP".
  return Tr(text) + (buttonName.empty() ? Tr(kStopButtonName) : buttonName) + "»";
}

std::string ListMessageText(const std::vector<std::string>& lines, const std::string& heading, size_t maxLines,
                            bool indent) {
  const std::string pad = indent ? "        " : "";
  std::string text;
  if (!heading.empty()) text = heading + "\r";
  for (size_t i = 0; i < lines.size() && i < maxLines; ++i) text += pad + lines[i] + "\r";
  // For example, 5 lines with maxLines 3 give the heading, 3 lines and a final ellipsis line.
  if (lines.size() >= maxLines) text += pad + "… … …";
  return text;
}

std::vector<std::string> MessageLines(const std::string& text) {
  // Starting with one empty line means empty text yields {""}. A CR LF pair counts as a single
  // break, so "a\r\nb" gives {"a", "b"}, while "a\r\n" gives {"a", ""}.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::string SaveChangesText(const std::string& documentName) {
  static const TextPair format{"Save changes to %s?", "Сохранить изменения в %s?"};
  std::string text = Tr(format);
  // Both format texts contain "%s", so find always succeeds here. An empty name is shown as "...".
  text.replace(text.find("%s"), 2, documentName.empty() ? "..." : documentName);
  return text;
}

SaveChoice SaveChoiceFrom(bool confirmed, bool choseNo) {
  // Without confirmation the result is Cancel, whatever choseNo says.
  if (!confirmed) return SaveChoice::Cancel;
  return choseNo ? SaveChoice::Discard : SaveChoice::Save;
}

const TextPair kWarningTitle{"Was detected modification data.", "Было обнаружено изменение данных."};
const TextPair kShowAgainText{"Show this message again.", "Показывать это сообщение вновь."};

std::string WarningSubtitle(int kind, const std::string& callerText) {
  static const TextPair subtitles[] = {
      {"Do you really want to close the program and “Exit” ?",
       "Вы действительно хотите закрыть программу и “Выйти” ?"},
      {"Do you really want to close this application?", "Вы действительно хотите закрыть это приложение?"},
      {"Save changes?", "Сохранить изменения?"},
      {"Continue?", "Продолжить?"},
      {"Undo command?", "Отменить команду?"},
      {"Undo function?", "Отменить функцию?"},
      {"Undo operation?", "Отменить операцию?"},
      {"Undo procedure?", "Отменить процедуру?"},
  };
  // Kinds from 0 up to zwZelt index the built-in subtitles. Any other kind, negatives included,
  // returns the caller's own text.
  if (kind >= 0 && kind < zwZelt) return Tr(subtitles[kind]);
  return callerText;
}

std::string ShowAgainHint(bool switchOn) {
  static const TextPair click{" click here to ", " нажмите здесь, чтобы "};
  static const TextPair set{"set  ", "установить  "};
  static const TextPair no{"“NO”", "“НЕТ”"};
  static const TextPair yes{"“YES”", "“ДА”"};
  // switchOn true offers "NO", for example " click here to set  “NO” |".
  return Tr(click) + Tr(set) + Tr(switchOn ? no : yes) + " |";
}

std::string ArchiveNoticeText(int mode) {
  static const TextPair format{"%s files, please wait...", "%s файлов, пожалуйста, подождите..."};
  static const TextPair packing{"Packing", "Упаковка"};
  static const TextPair unpacking{"Unpacking", "Распаковка"};
  std::string text = Tr(format);
  // Mode 1 means unpacking; every other mode reads as packing.
  text.replace(text.find("%s"), 2, Tr(mode == 1 ? unpacking : packing));
  return text;
}

const TextPair kCheckDialogText{"“Message dialogs” with checkbox", "“Диалоговое окно сообщений” с флажком"};
const TextPair kCheckDialogBox{"Don't show this message again.", "Больше не показывать это сообщение."};

}  // namespace zelt
