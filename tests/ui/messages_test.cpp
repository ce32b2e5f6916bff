/*
 * Checks the message-box helpers: list texts with a closing ellipsis, splitting a message into
 * lines, the buttons, title, sound and icon chosen for each message kind, prepared texts in the
 * current interface language, and the save choice taken from two flags. PreparedTexts changes the
 * global interface language and sets it back to English at the end, so its expected strings depend
 * on that shared state.
 */
#include <gtest/gtest.h>

#include "ui/Messages.h"

namespace zelt {
namespace {

TEST(ListMessage, EllipsisOnlyWhenTheListReachesTheLimit) {
  const std::vector<std::string> three{"a", "b", "c"};
  // A limit of 3 with three items is reached, so the ellipsis line follows; with 4 it is not, and
  // each item still ends with a carriage return.
  EXPECT_EQ(ListMessageText(three, "Head", 3, false), "Head\ra\rb\rc\r… … …");
  EXPECT_EQ(ListMessageText(three, "Head", 4, false), "Head\ra\rb\rc\r");
  // True indents every line by eight spaces, the ellipsis too; the limit of 2 cuts the list after
  // two items.
  EXPECT_EQ(ListMessageText(three, "", 2, true), "        a\r        b\r        … … …");
  EXPECT_EQ(ListMessageText({}, "", 0, false), "… … …");
}

TEST(MessageLines, BreakOnlyAtLineBreaks) {
  // Each of \r, \r\n and \n ends a line, \r\n counting once; tabs stay inside a line, and a
  // trailing break leaves an empty last line.
  EXPECT_EQ(MessageLines("a\rb\r\nc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(MessageLines("caption:\tvalue"), (std::vector<std::string>{"caption:\tvalue"}));
  EXPECT_EQ(MessageLines("end\r"), (std::vector<std::string>{"end", ""}));
}

TEST(MessageKinds, ButtonsPerKind) {
  // Only zmConfirmation shows both OK and No and has no hint on its closing button; close is the
  // English caption of that button.
  struct Case { tZeltMessage kind; bool ok, no; const char* close; bool hint; } cases[] = {
      {zmInfo, false, false, "Close", true},      {zmError, false, false, "Close", true},
      {zmWarning, true, false, "Cancel", true},   {zmQuestion, true, false, "No", true},
      {zmCloseMessage, true, false, "Cancel", true}, {zmAbortIgnored, false, false, "Cancel", true},
      {zmUserAbort, false, false, "Close", true}, {zmStopProcess, true, false, "No", true},
      {zmStopScanning, false, false, "Cancel", true}, {zmConfirmation, true, true, "Cancel", false},
      {zmWarNote, false, false, "Close", true},
  };
  for (const auto& c : cases) {
    const auto b = ButtonTextsFor(c.kind);
    EXPECT_EQ(b.showOk, c.ok) << int(c.kind);
    EXPECT_EQ(b.showNo, c.no) << int(c.kind);
    EXPECT_STREQ(b.close.en, c.close) << int(c.kind);
    EXPECT_EQ(b.closeHint, c.hint) << int(c.kind);
  }
  EXPECT_EQ(MessageKind(zmCloseMessage).titlePoints, 14);
  EXPECT_TRUE(MessageKind(zmCloseMessage).playsCloseWave);
  EXPECT_EQ(MessageKind(zmAbortIgnored).titlePoints, 24);
  EXPECT_EQ(MessageKind(zmStopProcess).titleColor, 0xFF00FFu);
  EXPECT_EQ(MessageKind(zmInfo).beep, bpExclamation);
  // A value outside the enumeration still gets a descriptor, with the information icon.
  EXPECT_EQ(MessageKind(static_cast<tZeltMessage>(42)).icon, MessageIcon::Information);
}

TEST(PreparedTexts, FollowTheInterfaceLanguage) {
  // Set first because other tests change the shared language.
  SetInterfaceLanguage(zplEnglish);
  EXPECT_EQ(StopScanningText(""), "If you really want to stop this process,\rplease click button «STOP»");
  EXPECT_EQ(StopScanningText("Abort"), "If you really want to stop this process,\rplease click button «Abort»");
  EXPECT_EQ(SaveChangesText(""), "Save changes to ...?");
  EXPECT_EQ(WarningSubtitle(zwContinue, "x"), "Continue?");
  EXPECT_EQ(WarningSubtitle(zwZelt, "own text"), "own text");
  EXPECT_EQ(WarningSubtitle(12, "own text"), "own text");
  EXPECT_EQ(ShowAgainHint(true), " click here to set  “NO” |");
  EXPECT_EQ(ArchiveNoticeText(1), "Unpacking files, please wait...");
  SetInterfaceLanguage(zplRussian);
  EXPECT_EQ(StopScanningText(""),
            "Если вы действительно хотите остановить этот процесс,\rпожалуйста нажмите на кнопку «СТОП»");
  EXPECT_EQ(SaveChangesText("a.rtf"), "Сохранить изменения в a.rtf?");
  EXPECT_EQ(ShowAgainHint(false), " нажмите здесь, чтобы установить  “ДА” |");
  EXPECT_EQ(ArchiveNoticeText(0), "Упаковка файлов, пожалуйста, подождите...");
  SetInterfaceLanguage(zplEnglish);
}

TEST(SaveChanges, ChoiceFromTheConfirmationFlags) {
  EXPECT_EQ(SaveChoiceFrom(false, false), SaveChoice::Cancel);
  EXPECT_EQ(SaveChoiceFrom(true, true), SaveChoice::Discard);
  EXPECT_EQ(SaveChoiceFrom(true, false), SaveChoice::Save);
}

}  // namespace
}  // namespace zelt
