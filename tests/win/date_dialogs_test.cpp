// The date dialog and the date-time chooser in this process: what they answer on each button,
// where the date dialog stands near the screen's edge.
#include <gtest/gtest.h>

#include "WindowTestKit.h"
#include "base/Utf.h"
#include "dialogs/win/DateDialogs.h"
#include "winui/App.h"

namespace zelt::dialogs {
namespace {

using testkit::WhenWindowAppears;

// Ids follow one another from 100. idCell is the first of 42 day cells, numbered 130 to 171.
enum { idYearBack = 100, idMonthBack, idHeader, idMonthForward, idYearForward, idSet, idClose, idCell = 130 };

// The cell control that shows `day`.
HWND CellOf(HWND dialog, int day) {
  // Returns the first of the 42 cells whose text equals the day number, or null when no cell shows
  // it.
  for (int i = 0; i < 42; ++i)
    if (testkit::ControlText(dialog, idCell + i) == std::to_wstring(day)) return GetDlgItem(dialog, idCell + i);
  return nullptr;
}

// The parameter is true for Russian. Caption() returns the window title that WhenWindowAppears
// waits for, including its leading space.
class DateDialogs : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SetInterfaceLanguage(GetParam() ? zplRussian : zplEnglish); }
  void TearDown() override { SetInterfaceLanguage(zplEnglish); }
  std::wstring Caption() const { return GetParam() ? L" Выберите дату" : L" Select a date"; }
};

// March 31 moved one month forward lands on April 30, because April has only 30 days and the day
// is clamped.
TEST_P(DateDialogs, MarchThirtyFirstPlusOneMonthIsAprilThirtieth) {
  tZeltDate date{31, 3, 2024};
  std::wstring header;
  WhenWindowAppears when(Caption(), [&](HWND dialog) {
    // The header is read right after the move, before Set closes the dialog.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(idMonthForward, BN_CLICKED), 0);
    header = testkit::ControlText(dialog, idHeader);
    testkit::Screenshot(dialog, GetParam() ? "date_dialog_ru" : "date_dialog_en");
    testkit::Click(dialog, idSet);
  });
  // Coordinates of -1 are passed for both x and y.
  ASSERT_TRUE(ShowDateDialog(-1, -1, date));
  EXPECT_EQ(header, GetParam() ? L"Апрель, 2024" : L"April, 2024");
  EXPECT_EQ(date.day, 30);
  EXPECT_EQ(date.month, 4);
  EXPECT_EQ(date.year, 2024);
}

TEST_P(DateDialogs, PickingADayAndClosingLeavesTheDateAlone) {
  tZeltDate date{15, 6, 2020};
  WhenWindowAppears when(Caption(), [&](HWND dialog) {
    HWND cell = CellOf(dialog, 3);
    // Sends the same notification a click on the cell sends, with the cell's handle in lParam.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(cell), STN_CLICKED), reinterpret_cast<LPARAM>(cell));
    testkit::Click(dialog, idClose);
  });
  // Close returns false and leaves the date unchanged, even after a day was picked.
  EXPECT_FALSE(ShowDateDialog(-1, -1, date));
  EXPECT_EQ(date.day, 15);
  EXPECT_EQ(date.month, 6);
}

TEST_P(DateDialogs, YearsStopAtOneAndNineThousandNineHundredNinetyNine) {
  const auto press = [](HWND dialog, int id, int times) {
    for (int i = 0; i < times; ++i) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  };
  tZeltDate date{15, 11, 9998};
  WhenWindowAppears when(Caption(), [&](HWND dialog) {
    // From November 9998: the first year step reaches 9999 and the next two are refused. From
    // November 9999 the first month step reaches December and the next two are refused.
    press(dialog, idYearForward, 3);
    press(dialog, idMonthForward, 3);
    testkit::Click(dialog, idSet);
  });
  ASSERT_TRUE(ShowDateDialog(-1, -1, date));
  EXPECT_EQ(date.year, 9999);
  EXPECT_EQ(date.month, 12);
  // From February of year 2: the first year step back reaches year 1, and the first month step
  // back reaches January.
  date = {15, 2, 2};
  WhenWindowAppears back(Caption(), [&](HWND dialog) {
    press(dialog, idYearBack, 3);
    press(dialog, idMonthBack, 3);
    testkit::Click(dialog, idSet);
  });
  ASSERT_TRUE(ShowDateDialog(-1, -1, date));
  EXPECT_EQ(date.year, 1);
  EXPECT_EQ(date.month, 1);  // the step back from January of year 1 is refused
}

// Placed 10 pixels inside the right edge of the work area, the dialog is moved left until its
// right side meets that edge. The top stays where it was asked to be.
TEST_P(DateDialogs, NearTheRightEdgeTheDialogEndsAtTheWorkArea) {
  const Box work = winui::WorkArea();
  tZeltDate date{1, 1, 2024};
  RECT r{};
  WhenWindowAppears when(Caption(), [&](HWND dialog) {
    GetWindowRect(dialog, &r);
    testkit::Click(dialog, idClose);
  });
  ShowDateDialog(work.left + work.width - 10, 20, date);
  EXPECT_EQ(r.right, work.left + work.width);
  EXPECT_EQ(r.top, 20);
}

// Ids in the chooser: 101 is the list, 102 is Set and 103 is Cancel.
TEST_P(DateDialogs, ChooserAnswersTheSelectedLineOrNothing) {
  const std::wstring caption = GetParam() ? L"Дата и Время" : L"Date and Time";
  {
    WhenWindowAppears when(caption, [&](HWND chooser) {
      testkit::Screenshot(chooser, GetParam() ? "date_time_ru" : "date_time_en");
      testkit::Click(chooser, 103);  // Cancel
    });
    // Cancel answers an empty string.
    EXPECT_EQ(ChooseDateTimeText(nullptr), "");
  }
  std::wstring first;
  WhenWindowAppears when(caption, [&](HWND chooser) {
    HWND list = GetDlgItem(chooser, 101);
    wchar_t text[128] = L"";
    SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    first = text;
    // Set answers the first list line, converted to UTF-8.
    testkit::Click(chooser, 102);  // Set: the first line is selected on opening
  });
  const std::string chosen = ChooseDateTimeText(nullptr);
  EXPECT_EQ(Utf8ToWide(chosen), first);
  // The expected text starts with a space and is at least 11 bytes long.
  ASSERT_GE(chosen.size(), 11u);
  EXPECT_EQ(chosen[0], ' ');
}

INSTANTIATE_TEST_SUITE_P(Languages, DateDialogs, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace zelt::dialogs
