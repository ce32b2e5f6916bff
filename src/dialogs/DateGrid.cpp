/*
 * Does proleptic Gregorian calendar arithmetic for the date dialog: validation, weekday counting,
 * the 42-cell month grid, and year and month stepping. It also places the dialog on screen and
 * builds the date and time texts from the local clock. Both stepping functions leave the date
 * untouched when the result would leave years 1..9999. On success they end in ClampDay, so the day
 * stays within the new month.
 */
#include "dialogs/DateGrid.h"

#include <cstdio>
#include <ctime>

#include "shell/TextTables.h"

namespace zelt::dialogs {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int WeekdayOf(int year, int month, int day) {
  // Days since 1 January of year 1 (a Monday in the proleptic Gregorian calendar).
  const long long y = year - 1;
  // Counts whole years with the leap rule, then the months before `month`, then the day; a count
  // divisible by 7 is a Monday. For 1 January 2024: 2023*365 + 505 - 20 + 5 = 738885, and 738885 %
  // 7 = 0, giving 1 (Monday).
  long long days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  days += day - 1;
  return static_cast<int>(days % 7) + 1;
}

bool IsValidDate(const tZeltDate& date) {
  return date.year >= kMinYear && date.year <= kMaxYear && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

MonthGrid BuildMonthGrid(int year, int month, int day) {
  MonthGrid g;
  g.firstWeekday = WeekdayOf(year, month, 1);
  g.length = DaysInMonth(year, month);
  g.day = day < 1 ? 1 : (day > g.length ? g.length : day);
  // Day d lands in cell firstWeekday - 2 + d, so day 1 sits in column firstWeekday - 1. February
  // 2024 starts on a Thursday (4): day 1 goes to cell 3 and day 29 to cell 31, and a requested day
  // 31 is lowered to 29, selecting cell 31. The highest cell ever used is 7 - 2 + 31 = 36.
  for (int d = 1; d <= g.length; ++d) g.cells[g.firstWeekday - 2 + d] = d;
  g.selected = g.firstWeekday - 2 + g.day;
  return g;
}

std::string MonthHeader(int year, int month) { return MonthName(month) + ", " + std::to_string(year); }

namespace {

void ClampDay(tZeltDate& date) {
  const int length = DaysInMonth(date.year, date.month);
  // Only lowers the day; a day of 0 is left as it is.
  if (date.day > length) date.day = static_cast<uint8_t>(length);
}

// printf into a string; with `zeros` every blank of the result becomes "0".
std::string Format(bool zeros, const char* format, int a, int b, int c = 0) {
  char buffer[64];
  // Blanks become zeros before callers append a suffix, so " PM" keeps its blank; with "%2d" the
  // value 5 gives " 5" and then "05".
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  std::string s = buffer;
  if (zeros)
    for (char& ch : s)
      if (ch == ' ') ch = '0';
  return s;
}

// " padded" and, when it differs, " unpadded" of one numeric date order.
void AddNumericDate(std::vector<std::string>& lines, const char* padded, int a, int b, int c) {
  // Day 5, month 3, 2024 gives " 05/03/2024" and then " 5/3/2024"; for 12/11/2024 both forms are
  // equal and only one line is added.
  const std::string wide = " " + Format(true, padded, a, b, c);
  const std::string bare = " " + Format(false, "%d/%d/%d", a, b, c);
  lines.push_back(wide);
  if (bare != wide) lines.push_back(bare);
}

}  // namespace

bool StepYear(tZeltDate& date, int delta) {
  const int year = date.year + delta;
  if (year < kMinYear || year > kMaxYear) return false;
  date.year = static_cast<uint16_t>(year);
  // 29 February 2024 plus one year becomes 28 February 2025 here.
  ClampDay(date);
  return true;
}

bool StepMonth(tZeltDate& date, int delta) {
  // Counts months from year 0 so the year carries over: December 2023 plus 1 is 2023*12 + 11 + 1 =
  // 24288, giving year 2024, month 1; 31 January 2024 plus 1 becomes 29 February. A negative index
  // yields year 0 or below and is refused.
  const int index = date.year * 12 + (date.month - 1) + delta;
  const int year = index / 12;
  if (index < 0 || year < kMinYear || year > kMaxYear) return false;
  date.year = static_cast<uint16_t>(year);
  date.month = static_cast<uint8_t>(index % 12 + 1);
  ClampDay(date);
  return true;
}

Point DateDialogPosition(int left, int top, int width, int height, const Box& workArea) {
  const auto fit = [](int at, int size, int origin, int room) {
    // The far edge is pulled back first and the origin check comes second, so a dialog larger than
    // the work area sits at the area's left or top. Left 1800, width 300, area from 0 with width
    // 1920 gives 1620.
    if (at + size > origin + room) at = origin + room - size;
    return at < origin ? origin : at;
  };
  return {fit(left, width, workArea.left, workArea.width), fit(top, height, workArea.top, workArea.height)};
}

ClockValue LocalNow() {
  const std::time_t now = std::time(nullptr);
  const std::tm* t = std::localtime(&now);
  // When localtime fails, the default ClockValue, 1 January of year 1 at 00:00:00, is returned.
  if (!t) return {};
  return {t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec};
}

std::vector<std::string> DateTimeTexts(const ClockValue& t) {
  std::vector<std::string> lines;
  AddNumericDate(lines, "%2d/%2d/%4d", t.day, t.month, t.year);
  AddNumericDate(lines, "%2d/%2d/%4d", t.month, t.day, t.year);
  AddNumericDate(lines, "%4d/%2d/%2d", t.year, t.day, t.month);
  AddNumericDate(lines, "%4d/%2d/%2d", t.year, t.month, t.day);
  const std::string weekday = DayNameMondayFirst(WeekdayOf(t.year, t.month, t.day));
  const std::string day = std::to_string(t.day), year = std::to_string(t.year);
  lines.push_back(" " + weekday + ", " + MonthName(t.month) + " " + day + ", " + year);
  lines.push_back(" " + weekday + ", " + day + " " + MonthNameGenitive(t.month) + ", " + year);
  lines.push_back(" " + MonthName(t.month) + " " + day + ", " + year);
  lines.push_back(" " + day + " " + MonthNameGenitive(t.month) + ", " + year);
  lines.push_back(" " + Format(true, "%2d:%2d:%2d", t.hour, t.minute, t.second));
  lines.push_back(" " + Format(true, "%2d:%2d", t.hour, t.minute));
  // 12-hour forms: noon to 12:59 shows 12 PM, midnight to 0:59 shows 0 AM.
  const bool pm = t.hour >= 12;
  // Hours 13..23 lose 12, so 15 gives 3; 0 and 12 keep their values.
  const int hour = t.hour > 12 ? t.hour - 12 : t.hour;
  const std::string suffix = pm ? " PM" : " AM";
  lines.push_back(" " + Format(true, "%2d:%2d:%2d", hour, t.minute, t.second) + suffix);
  // These two forms print the hour with %d, so 3 PM shows "3:05:09 PM" beside the padded "03:05:09
  // PM".
  lines.push_back(" " + Format(true, "%d:%2d:%2d", hour, t.minute, t.second) + suffix);
  lines.push_back(" " + Format(true, "%2d:%2d", hour, t.minute) + suffix);
  lines.push_back(" " + Format(true, "%d:%2d", hour, t.minute) + suffix);
  return lines;
}

}  // namespace zelt::dialogs
