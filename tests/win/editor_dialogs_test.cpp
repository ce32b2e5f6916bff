// The rich-text editor's symbol picker and underline options in this process, in both languages.
#include <gtest/gtest.h>

#include "WindowTestKit.h"
#include "devaids/RichEditEngine.h"
#include "devaids/win/EditorDialogs.h"
#include "ui/Language.h"

namespace zelt::devaids {
namespace {

using testkit::WhenWindowAppears;

class EditorDialogs : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SetInterfaceLanguage(GetParam() ? zplRussian : zplEnglish); }
  void TearDown() override { SetInterfaceLanguage(zplEnglish); }
  std::string Shot(const char* name) const { return std::string(name) + (GetParam() ? "_ru" : "_en"); }
};

enum { idInsert = 101, idCancel = 102, idCell = 120 };
enum { idType = 101, idColour = 103, idSet = 104, idUnderlineCancel = 105 };

TEST_P(EditorDialogs, SymbolPickerAnswersTheChosenCharacterOfCodePage1251) {
  const std::wstring caption = GetParam() ? L"Вставить символ" : L"Insert symbol";
  WhenWindowAppears pick(caption, [&](HWND dialog) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(idCell + 0x28, STN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, idCell + 0x28)));
    testkit::Screenshot(dialog, Shot("insert_char"));
    testkit::Click(dialog, idInsert);
  });
  // Cells are numbered from byte 0x80, so cell 0x28 is byte 0x80 + 0x28 = 0xA8.
  EXPECT_EQ(InsertCharacter(nullptr, L"Times New Roman"), std::optional<wchar_t>(L'\x0401'));  // byte A8: Ё
  // Pressing Insert at once answers the cell selected on opening, the first one.
  WhenWindowAppears first(caption, [&](HWND dialog) { testkit::Click(dialog, idInsert); });
  EXPECT_EQ(InsertCharacter(nullptr, L"Arial"), std::optional<wchar_t>(L'\x0402'));  // the first cell, byte 80: Ђ
  WhenWindowAppears cancel(caption, [&](HWND dialog) { testkit::Click(dialog, idCancel); });
  // Cancel answers no character.
  EXPECT_EQ(InsertCharacter(nullptr, L"Arial"), std::nullopt);
}

// Selects an item and sends the change notification the form expects, because CB_SETCURSEL alone
// sends none.
void Choose(HWND dialog, int combo, int index) {
  SendMessageW(GetDlgItem(dialog, combo), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, combo)));
}

// Set is enabled only while the choice differs from the one passed in, so returning to the
// starting type disables it again.
TEST_P(EditorDialogs, UnderlineOptionsSetOnlyAChangedChoice) {
  const std::wstring caption = GetParam() ? L"Параметры подчеркивания" : L"Underline options";
  std::vector<bool> enabled;
  WhenWindowAppears set(caption, [&](HWND dialog) {
    enabled.push_back(IsWindowEnabled(GetDlgItem(dialog, idSet)) != FALSE);
    Choose(dialog, idType, 6);  // Wave
    enabled.push_back(IsWindowEnabled(GetDlgItem(dialog, idSet)) != FALSE);
    // List position 1 is the starting type 1 passed in below, so Set is disabled again.
    Choose(dialog, idType, 1);  // back to Standard
    enabled.push_back(IsWindowEnabled(GetDlgItem(dialog, idSet)) != FALSE);
    Choose(dialog, idType, 6);
    Choose(dialog, idColour, 9);
    testkit::Screenshot(dialog, Shot("underline"));
    testkit::Click(dialog, idSet);
  });
  uint8_t type = 1;
  int colour = 0;
  ASSERT_TRUE(ChooseUnderline(nullptr, type, colour));
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, false}));
  // List position 6 answers type 8, so list positions and type values differ.
  EXPECT_EQ(type, 8);
  EXPECT_EQ(colour, 9);
  // The expected byte 0x98 has colour 9 in the upper four bits and type 8 in the lower four.
  EXPECT_EQ(UnderlineByte(type, colour), 0x98);

  WhenWindowAppears cancel(caption, [&](HWND dialog) {
    Choose(dialog, idColour, 2);
    testkit::Click(dialog, idUnderlineCancel);
  });
  // Cancel answers false and leaves type and colour as set by the earlier Set, even after the
  // colour was changed in the dialog.
  EXPECT_FALSE(ChooseUnderline(nullptr, type, colour));
  EXPECT_EQ(type, 8);
  EXPECT_EQ(colour, 9);
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorDialogs, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::devaids
