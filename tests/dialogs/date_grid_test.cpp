/*
 * Tests the date dialog's month grid, date validity, month and year stepping, the list of date and
 * time texts and the dialog's screen position. A grid has 42 cells, six rows of seven, with
 * weekdays numbered 1 for Monday to 7 for Sunday and 0 in cells outside the month. Valid years run
 * from 1 to 9999.
 */
#include <gtest/gtest.h>

#include "dialogs/DateGrid.h"
#include "ui/Language.h"

namespace zelt::dialogs {
namespace {

TEST(DateGrid, MonthLengthsAndWeekdays) {
  const struct {
    int year, month, firstWeekday, length;
  } cases[] = {
      {2024, 2, 4, 29},   // leap February, Thursday
      {1900, 2, 4, 28},   // a century is not leap
      {2000, 2, 2, 29},   // unless divisible by 400
      {2024, 1, 1, 31},   // starts on a Monday
      {1, 1, 1, 31},      // 1 January of year 1 is a Monday (proleptic Gregorian)
      {1752, 9, 5, 30},   // no Julian gap
      {9999, 12, 3, 31},  // the last month
      {2026, 3, 7, 31},   // starts on a Sunday: six rows
  };
  for (const auto& c : cases) {
    const MonthGrid g = BuildMonthGrid(c.year, c.month, 1);
    EXPECT_EQ(g.firstWeekday, c.firstWeekday) << c.year << "-" << c.month;
    EXPECT_EQ(g.length, c.length) << c.year << "-" << c.month;
    int numbered = 0;
    for (int i = 0; i < 42; ++i) {
      // Day 1 lands in cell firstWeekday - 1, so for February 2024 (Thursday, 4) cells 3 to 31
      // hold 1 to 29, each i - 4 + 2.
      const bool inMonth = i >= c.firstWeekday - 1 && i < c.firstWeekday - 1 + c.length;
      EXPECT_EQ(g.cells[i], inMonth ? i - c.firstWeekday + 2 : 0) << c.year << "-" << c.month << " cell " << i;
      numbered += g.cells[i] != 0;
    }
    EXPECT_EQ(numbered, c.length);
  }
  EXPECT_EQ(BuildMonthGrid(2024, 1, 1).cells[0], 1);  // Monday first: no blank before day 1
}

TEST(DateGrid, DayClampAndSelection) {
  // The day 31 is clamped to February 2023's 28, and selected is the index of the cell that shows
  // the clamped day.
  MonthGrid g = BuildMonthGrid(2023, 2, 31);
  EXPECT_EQ(g.day, 28);
  EXPECT_EQ(g.cells[g.selected], 28);
  g = BuildMonthGrid(2024, 2, 15);
  EXPECT_EQ(g.cells[g.selected], 15);
}

TEST(DateGrid, ValidDates) {
  EXPECT_TRUE(IsValidDate({29, 2, 2024}));
  EXPECT_FALSE(IsValidDate({29, 2, 2023}));
  EXPECT_FALSE(IsValidDate({0, 1, 2024}));
  EXPECT_FALSE(IsValidDate({1, 13, 2024}));
  EXPECT_FALSE(IsValidDate({1, 1, 0}));
  EXPECT_FALSE(IsValidDate({1, 1, 10000}));
  EXPECT_TRUE(IsValidDate({31, 12, 9999}));
}

TEST(DateGrid, NavigationClampsTheDayAndStopsAtTheEnds) {
  // Moving from 31 March to April clamps the day to 30, and moving past December rolls the year
  // over.
  tZeltDate d{31, 3, 2024};
  ASSERT_TRUE(StepMonth(d, 1));
  EXPECT_EQ(d.day, 30);
  EXPECT_EQ(d.month, 4);
  d = {15, 12, 2024};
  ASSERT_TRUE(StepMonth(d, 1));
  EXPECT_EQ(d.month, 1);
  EXPECT_EQ(d.year, 2025);
  ASSERT_TRUE(StepMonth(d, -1));
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.year, 2024);
  d = {29, 2, 2024};
  ASSERT_TRUE(StepYear(d, 1));
  EXPECT_EQ(d.day, 28);
  // At either end StepYear and StepMonth return false and leave the date where it was.
  d = {1, 1, 1};
  EXPECT_FALSE(StepYear(d, -1));
  EXPECT_FALSE(StepMonth(d, -1));
  EXPECT_EQ(d.year, 1);
  EXPECT_EQ(d.month, 1);
  d = {31, 12, 9999};
  EXPECT_FALSE(StepYear(d, 1));
  EXPECT_FALSE(StepMonth(d, 1));
  EXPECT_TRUE(StepMonth(d, -1));
  EXPECT_EQ(d.month, 11);
  EXPECT_EQ(d.day, 30);
}

class DateTexts : public ::testing::Test {
 protected:
  // The language is shared state set by SetInterfaceLanguage, so each test puts English back for
  // the ones after it.
  void TearDown() override { SetInterfaceLanguage(zplEnglish); }
};

TEST_F(DateTexts, LinesInOrder) {
  SetInterfaceLanguage(zplEnglish);
  const std::vector<std::string> want = {
      " 05/03/2024", " 5/3/2024", " 03/05/2024", " 3/5/2024", " 2024/05/03", " 2024/5/3",
      " 2024/03/05", " 2024/3/5",  " Tuesday, March 5, 2024", " Tuesday, 5 March, 2024",
      " March 5, 2024", " 5 March, 2024", " 00:05:09", " 00:05", " 00:05:09 AM", " 0:05:09 AM",
      " 00:05 AM", " 0:05 AM"};
  // Fields go year, month, day, hour, minute, second; every line starts with a space, and hour 0
  // shows as 00 or 0 AM, not 12.
  EXPECT_EQ(DateTimeTexts({2024, 3, 5, 0, 5, 9}), want);
}

TEST_F(DateTexts, TwoDigitDayAndMonthHaveOnlyThePaddedForms) {
  // With a two-digit day and month the padded and unpadded forms match, so four numeric lines
  // drop: 4 numeric, 4 named and 6 time lines make 14, and hour 13 shows as 01 PM.
  const auto lines = DateTimeTexts({2024, 12, 25, 13, 5, 0});
  EXPECT_EQ(lines[0], " 25/12/2024");
  EXPECT_EQ(lines[1], " 12/25/2024");
  EXPECT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[10], " 01:05:00 PM");
  EXPECT_EQ(lines[11], " 1:05:00 PM");
}

TEST_F(DateTexts, NoonShowsTwelvePm) {
  const auto lines = DateTimeTexts({2024, 12, 25, 12, 30, 7});
  EXPECT_EQ(lines[10], " 12:30:07 PM");
  EXPECT_EQ(lines[13], " 12:30 PM");
}

TEST_F(DateTexts, RussianNamesAndGenitive) {
  SetInterfaceLanguage(zplRussian);
  const auto lines = DateTimeTexts({2024, 3, 5, 9, 0, 0});
  EXPECT_EQ(lines[8], " Вторник, Март 5, 2024");
  // With the day before the month the month takes its genitive form; with the month first it keeps
  // the plain one.
  EXPECT_EQ(lines[9], " Вторник, 5 Марта, 2024");
  EXPECT_EQ(MonthHeader(2024, 3), "Март, 2024");
}

}  // namespace
}  // namespace zelt::dialogs

namespace zelt::dialogs {
namespace {

TEST(DateGrid, PlacementStaysInsideTheWorkArea) {
  // DateDialogPosition moves the wanted corner only as far as needed: 900 + 221 passes the right
  // edge 1024, so x becomes 803; 700 + 220 passes 738, so y becomes 518.
  const Box work{0, 0, 1024, 738};
  EXPECT_EQ(DateDialogPosition(100, 50, 221, 220, work), (Point{100, 50}));
  EXPECT_EQ(DateDialogPosition(900, 50, 221, 220, work), (Point{803, 50}));   // ends at the right edge
  EXPECT_EQ(DateDialogPosition(100, 700, 221, 220, work), (Point{100, 518}));
  EXPECT_EQ(DateDialogPosition(900, 50, 221, 220, Box{100, 0, 924, 738}), (Point{803, 50}));
}

}  // namespace
}  // namespace zelt::dialogs
