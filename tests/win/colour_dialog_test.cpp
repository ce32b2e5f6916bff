// The colour choice dialog in this process: what it answers for each way of closing it, and when
// its Save button is enabled.
#include <gtest/gtest.h>

#include "WindowTestKit.h"
#include "dialogs/win/ColourDialog.h"
#include "ui/Language.h"

namespace zelt::dialogs {
namespace {

using testkit::WhenWindowAppears;

enum { idSave = 100, idClose, idSwatch = 120 };

void PressSwatch(HWND dialog, int tag) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(idSwatch + tag, STN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, idSwatch + tag)));
}

bool SaveEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, idSave)) != FALSE; }

class ColourDialog : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SetInterfaceLanguage(GetParam() ? zplRussian : zplEnglish); }
  void TearDown() override { SetInterfaceLanguage(zplEnglish); }
  std::wstring Caption() const { return GetParam() ? L"Выбор цвета" : L"Color choices"; }
};

TEST_P(ColourDialog, UnknownColourSelectsBlackAndSaveFollowsTheChoice) {
  std::vector<bool> enabled;
  WhenWindowAppears when(Caption(), [&](HWND dialog) {
    enabled.push_back(SaveEnabled(dialog));  // black, as initially
    PressSwatch(dialog, 0);                  // the highlighted swatch: nothing changes
    enabled.push_back(SaveEnabled(dialog));
    PressSwatch(dialog, 9);
    enabled.push_back(SaveEnabled(dialog));
    PressSwatch(dialog, 0);                  // back to the first choice
    enabled.push_back(SaveEnabled(dialog));
    PressSwatch(dialog, 9);
    testkit::Screenshot(dialog, GetParam() ? "colour_dialog_ru" : "colour_dialog_en");
    testkit::Click(dialog, idSave);
  });
  EXPECT_EQ(ChooseColour(nullptr, 0x123456), 9);
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false}));
}

TEST_P(ColourDialog, CloseAndEscapeAnswerMinusOne) {
  WhenWindowAppears close(Caption(), [&](HWND dialog) {
    PressSwatch(dialog, 12);
    testkit::Click(dialog, idClose);
  });
  EXPECT_EQ(ChooseColour(nullptr, 0x0000FF), -1);
  WhenWindowAppears escape(Caption(), [&](HWND dialog) {
    PressSwatch(dialog, 12);
    PostMessageW(GetDlgItem(dialog, idSwatch + 12), WM_KEYDOWN, VK_ESCAPE, 0);
  });
  EXPECT_EQ(ChooseColour(nullptr, 0x0000FF), -1);
  WhenWindowAppears black(Caption(), [&](HWND dialog) {
    PressSwatch(dialog, 0);
    testkit::Click(dialog, idSave);
  });
  EXPECT_EQ(ChooseColour(nullptr, 0x0000FF), 0);  // from red to black: black is saved
}

INSTANTIATE_TEST_SUITE_P(Languages, ColourDialog, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::dialogs
