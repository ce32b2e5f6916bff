// zelt date: the date dialog's month grid and the date-time chooser's lines.
#include <cstdio>
#include <sstream>

#include "base/Json.h"
#include "cli/Command.h"
#include "dialogs/DateGrid.h"
#include "shell/TextTables.h"
#include "ui/Language.h"

namespace zelt::cli {
namespace {

using namespace zelt::dialogs;

// A whole decimal number of the text from `pos`, `digits` long (0: any length up to 4).
bool ReadInt(const std::string& text, size_t& pos, size_t digits, int& value) {
  // Reads digits greedily, at most `digits` of them or 4 when `digits` is 0, and moves `pos` past
  // them; with digits 2 and the text "7-" it reads one digit and then fails the width test.
  size_t n = 0;
  value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && n < (digits ? digits : 4)) {
    value = value * 10 + (text[pos++] - '0');
    ++n;
  }
  // Fails when no digit was read, or when an exact width was asked for and fewer digits came.
  return n > 0 && (digits == 0 || n == digits);
}

bool ParseYearMonth(const std::string& text, int& year, int& month) {
  size_t pos = 0;
  // Accepts exactly "YYYY-MM" with nothing after it; "2024-13" reads fine but fails the month
  // range, and years outside kMinYear..kMaxYear are refused.
  return ReadInt(text, pos, 4, year) && pos < text.size() && text[pos++] == '-' && ReadInt(text, pos, 2, month) &&
         pos == text.size() && year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12;
}

// "YYYY-MM-DD HH:MM[:SS]" (or with "T"), or "HH:MM[:SS]" on today's date.
bool ParseClock(const std::string& text, ClockValue& at) {
  // Starts from the local clock, so a time-only text keeps today's year, month and day.
  at = LocalNow();
  size_t pos = 0;
  // The text is taken to begin with a date when its fifth character is '-' and it is longer than
  // the longest time-only form, "HH:MM:SS".
  if (text.size() > 8 && text[4] == '-') {
    if (!ReadInt(text, pos, 4, at.year) || text[pos++] != '-' || !ReadInt(text, pos, 2, at.month) ||
        pos >= text.size() || text[pos++] != '-' || !ReadInt(text, pos, 2, at.day) || pos >= text.size() ||
        (text[pos] != ' ' && text[pos] != 'T'))
      return false;
    ++pos;
  }
  // Seconds are optional and must not inherit the clock's current second.
  at.second = 0;
  if (!ReadInt(text, pos, 2, at.hour) || pos >= text.size() || text[pos++] != ':' ||
      !ReadInt(text, pos, 2, at.minute))
    return false;
  // Anything after the minutes must be ":" followed by two digits, so "10:30:5" and "10:30x" both
  // fail.
  if (pos < text.size() && (text[pos++] != ':' || !ReadInt(text, pos, 2, at.second))) return false;
  const tZeltDate date{static_cast<uint8_t>(at.day), static_cast<uint8_t>(at.month), static_cast<uint16_t>(at.year)};
  // The range tests come before IsValidDate, and short-circuiting keeps a month or day out of
  // range from reaching it.
  return pos == text.size() && at.month >= 1 && at.month <= 12 && at.day >= 1 && at.day <= 31 && IsValidDate(date) &&
         at.hour < 24 && at.minute < 60 && at.second < 60;
}

int Grid(Args& args, bool json, Io io) {
  bool hasDay = false;
  const std::string dayText = args.Option("--day", &hasDay);
  if (!args.UnknownOption().empty()) return Fail(io, "date", "unknown option " + TerminalText(args.UnknownOption()), 2);
  // Rest() still holds the subcommand word, so "grid YYYY-MM" makes two items.
  if (args.Rest().size() != 2) return Fail(io, "date", "usage: zelt date grid YYYY-MM [--day D]", 2);
  int year = 0, month = 0;
  if (!ParseYearMonth(args.Rest()[1], year, month))
    return Fail(io, "date", "not a month of years 1 to 9999 (YYYY-MM): " + TerminalText(args.Rest()[1]));
  // Without --day, the first of the month is selected.
  unsigned long long day = 1;
  if (hasDay && (!ParseNumber(dayText, &day) || day < 1 || day > 31))
    return Fail(io, "date", "day must be 1 to 31: " + TerminalText(dayText));
  const MonthGrid g = BuildMonthGrid(year, month, static_cast<int>(day));
  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("year", year).Field("month", month).Field("header", MonthHeader(year, month))
        .Field("first_weekday", g.firstWeekday).Field("length", g.length).Field("day", g.day)
        .Field("selected", g.selected + 1).Key("cells").BeginArray();
    for (int c : g.cells) w.Value(c);
    w.EndArray().EndObject();
    return 0;
  }
  std::ostringstream out;
  out << MonthHeader(year, month) << "\n";
  // The weekday header prints names 1 to 7 in order and ends the line after the seventh.
  for (int i = 1; i <= 7; ++i) out << " " << ShortDayName(i) << (i < 7 ? "" : "\n");
  // Six rows of seven four-character cells: a zero cell is blank padding before the first day or
  // after the last, and the selected day is shown in brackets.
  for (int i = 0; i < 42; ++i) {
    char cell[8];
    if (g.cells[i] == 0) std::snprintf(cell, sizeof cell, "    ");
    else if (i == g.selected) std::snprintf(cell, sizeof cell, "[%2d]", g.cells[i]);
    else std::snprintf(cell, sizeof cell, " %2d ", g.cells[i]);
    out << cell << (i % 7 == 6 ? "\n" : "");
  }
  io.out << out.str();
  return 0;
}

int Texts(Args& args, bool json, Io io) {
  bool hasAt = false, hasLang = false;
  const std::string atText = args.Option("--at", &hasAt);
  const std::string lang = args.Option("--lang", &hasLang);
  if (!args.UnknownOption().empty()) return Fail(io, "date", "unknown option " + TerminalText(args.UnknownOption()), 2);
  // Only the subcommand word may remain besides the options.
  if (args.Rest().size() != 1) return Fail(io, "date", "usage: zelt date texts [--at TIME] [--lang en|ru]", 2);
  if (hasLang && lang != "en" && lang != "ru") return Fail(io, "date", "language must be en or ru: " + TerminalText(lang));
  ClockValue at = LocalNow();
  if (hasAt && !ParseClock(atText, at))
    return Fail(io, "date", "not a time (YYYY-MM-DD HH:MM[:SS] or HH:MM[:SS]): " + TerminalText(atText));
  // The language is global state that DateTimeTexts reads, so it is set first; with no --lang it
  // is English.
  SetInterfaceLanguage(lang == "ru" ? zplRussian : zplEnglish);
  const auto lines = DateTimeTexts(at);
  if (json) {
    JsonWriter w(io.out);
    w.BeginArray();
    for (const auto& l : lines) w.Value(l);
    w.EndArray();
    return 0;
  }
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  io.out << out;
  return 0;
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  // The subcommand is the first plain argument; --json is read before dispatch and applies to both
  // subcommands.
  if (args.Rest().empty()) return Fail(io, "date", "usage: zelt date grid YYYY-MM [--day D] | texts [--at TIME] [--lang en|ru]", 2);
  const std::string what = args.Rest()[0];
  if (what == "grid") return Grid(args, json, io);
  if (what == "texts") return Texts(args, json, io);
  return Fail(io, "date", "unknown subcommand " + TerminalText(what) + " (grid, texts)", 2);
}

}  // namespace

ZELT_COMMAND(date, "date grid YYYY-MM [--day D] | date texts [--at TIME] [--lang en|ru] [--json]",
             "the date dialog's month grid, or the date-time chooser's lines for a clock value", Run);

}  // namespace zelt::cli
