#include <gtest/gtest.h>

#include "AppDriver.h"

namespace zelt::gui {
namespace {

struct MenuBarCase {
  bool russian;
  std::wstring expected;
};

class MainWindowStart : public ::testing::TestWithParam<MenuBarCase> {};

TEST_P(MainWindowStart, ShowsSevenTopLevelItemsAndClosesWithTheCloseButton) {
  AppDriver app(GetParam().russian ? "start_ru" : "start_en", {GetParam().russian, ""});
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(AppDriver::TextOf(app.MainWindow()), L"ZeltUnitType");
  EXPECT_EQ(app.Query(app.MainWindow(), 1), GetParam().expected);

  // The close button of the caption sends SC_CLOSE.
  PostMessageW(app.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(app.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MainWindowStart,
    ::testing::Values(MenuBarCase{false, L"Common\t\nWindows\t\nPrograms\t\nZelt\t\nComponents\t\nTools\tR\nHelp\tR\n"}));

}  // namespace
}  // namespace zelt::gui
