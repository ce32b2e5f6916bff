// The month grid of the date dialog and the lines of the date-time chooser: plain calendar
// arithmetic (proleptic Gregorian) and text formation, with names from the shared text tables.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Geometry.h"

namespace zelt::dialogs {

// The date record the date dialog reads and fills (4 bytes: day, month, year).
struct tZeltDate {
  uint8_t day = 0;
  uint8_t month = 0;
  uint16_t year = 0;
};
static_assert(sizeof(tZeltDate) == 4, "the date record is 4 bytes");

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// Weekday of a date, 1 Monday .. 7 Sunday (proleptic Gregorian).
int WeekdayOf(int year, int month, int day);
// Year 1..9999, month 1..12, day 1..days of that month.
bool IsValidDate(const tZeltDate& date);

// The 42 cells of a month, row by row, 7 to a row, Monday first: 0 is a blank cell, otherwise the
// day number. `selected` is the cell index (0..41) of the current day after clamping it to the
// month's length.
struct MonthGrid {
  int firstWeekday = 0;  // 1 Monday .. 7 Sunday
  int length = 0;
  int day = 0;           // the current day, lowered to `length` when it exceeded it
  std::array<int, 42> cells{};
  int selected = 0;
};
MonthGrid BuildMonthGrid(int year, int month, int day);

// The header above the grid: "<month name>, <year>".
std::string MonthHeader(int year, int month);

// Navigation: the date moved by years or months, the day clamped to the new month's length.
// The year stays within 1..9999: a step that would leave the range changes nothing (false).
bool StepYear(tZeltDate& date, int delta);
bool StepMonth(tZeltDate& date, int delta);

// Where the date dialog goes when a caller names a place: there, moved left or up so that its
// right and bottom edges stay inside the work area (and never left of or above it).
Point DateDialogPosition(int left, int top, int width, int height, const Box& workArea);

// A clock value for the chooser (local time).
struct ClockValue {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};
// The local clock now.
ClockValue LocalNow();
// The chooser's lines in their order, each with its leading blank, in the interface language.
std::vector<std::string> DateTimeTexts(const ClockValue& at);

}  // namespace zelt::dialogs
