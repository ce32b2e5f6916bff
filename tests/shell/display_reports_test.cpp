/*
 * Tests hot-key text, first-aid hints by content kind, the shortcut report rows and the
 * closing-application help RTF. `SetInterfaceLanguage` sets global state, so every test that
 * switches to Russian switches back to English before it ends.
 */
#include "shell/DisplayReports.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

// The high byte holds the modifiers, shown by the cases as 0x01 Shift, 0x02 Ctrl and 0x04 Alt, and
// the low byte holds the key code. For example, 0x0241 is Ctrl with 0x41, which gives "Ctrl+A". A
// key code without a name prints as $ followed by its hex value.
TEST(HotKeyText, ModifiersInShellOrderThenTheKey) {
  const struct {
    uint16_t hotKey;
    const char* text;
  } cases[] = {
      {0, ""},
      {0x0400, ""},  // modifiers without a key are no hot key
      {0x0241, "Ctrl+A"},
      {0x0639, "Ctrl+Alt+9"},
      {0x0770, "Shift+Ctrl+Alt+F1"},
      {0x0187, "Shift+F24"},
      {0x042E, "Alt+Del"},
      {0x0260, "Ctrl+Num 0"},
      {0x02BA, "Ctrl+$BA"},
  };
  for (const auto& c : cases) EXPECT_EQ(HotKeyText(c.hotKey), c.text) << std::hex << c.hotKey;
}

TEST(FirstAid, TextByContentKindAndNoneForOthers) {
  SetInterfaceLanguage(zplEnglish);
  ASSERT_NE(FirstAidText(ckRichText), nullptr);
  EXPECT_EQ(Tr(*FirstAidText(ckRichText)),
            "To copy the selected text:\r    • click the right mouse button;\r\tOR\r    • press “CTRL+C”");
  EXPECT_EQ(Tr(*FirstAidText(ckReportList)), "If you want to see more information, \r please click the right mouse button");
  SetInterfaceLanguage(zplRussian);
  EXPECT_EQ(Tr(*FirstAidText(ckHotKeys)), "Двойной клик для копирования значения горячей клавиши в буфер обмена");
  SetInterfaceLanguage(zplEnglish);
  // Content kinds without a hint, up to 255, give a null pointer rather than an empty text.
  for (uint8_t kind : {0, 4, 6, 7, 8, 255}) EXPECT_EQ(FirstAidText(kind), nullptr) << int(kind);
}

// The report always has nine rows. Hot key 0x0654 is Ctrl+Alt with 0x54, which is T. Run kind 2
// reads as maximized, and run kind 3 falls back to the normal state.
TEST(ShortcutReport, RowsInOrderWithStateAndKeyTexts) {
  ShortcutFacts f;
  f.file = "C:\\Users\\me\\Desktop\\Notes.lnk";
  f.target = "C:\\Windows\\notepad.exe";
  f.iconIndex = -3;
  f.hotKey = 0x0654;
  f.runKind = 2;
  SetInterfaceLanguage(zplEnglish);
  auto rows = ShortcutReportRows(f);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0].caption, "The .LNK file");
  EXPECT_EQ(rows[0].value, f.file);
  EXPECT_EQ(rows[1].value, f.target);
  EXPECT_EQ(rows[3].caption, "Description ");
  EXPECT_EQ(rows[5].value, "Ctrl+Alt+T");
  EXPECT_EQ(rows[7].value, "-3");
  EXPECT_EQ(rows[8].value, "Maximized");
  SetInterfaceLanguage(zplRussian);
  f.runKind = 3;  // hidden reads as normal
  rows = ShortcutReportRows(f);
  EXPECT_EQ(rows[8].caption, "Состояние при запуске");
  EXPECT_EQ(rows[8].value, "Нормальный");
  SetInterfaceLanguage(zplEnglish);
}

TEST(HelpText, IsOneWellFormedRtfDocumentInBothLanguages) {
  const std::string& rtf = ClosingApplicationHelpRtf();
  ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  int depth = 0;
  // A backslash skips the next character, so escaped braces are not counted. The depth must return
  // to zero only at the last character, which means the text is one single group.
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') { ++i; continue; }
    if (rtf[i] == '{') ++depth;
    if (rtf[i] == '}' && --depth == 0) {
      EXPECT_EQ(i, rtf.size() - 1);
    }
  }
  EXPECT_EQ(depth, 0);
  EXPECT_NE(rtf.find("Closing application"), std::string::npos);
  EXPECT_NE(rtf.find("\\u1047"), std::string::npos);  // "З" of the Russian heading
  for (unsigned char c : rtf) {
    EXPECT_LT(c, 0x80u);  // 7-bit: Cyrillic only as escapes
  }
}

}  // namespace
}  // namespace zelt
