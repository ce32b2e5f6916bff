// zelt find: the criteria search of the files-in-folders tools (masks, a date range on one of
// three file dates, a size class, attributes), one full path a line.
#include <cstdio>
#include <ctime>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "search/FilesInFolders.h"

namespace zelt::cli {
namespace {

using namespace zelt::search;

// Requires exactly YYYY-MM-DD: the trailing %c makes sscanf return 4 when anything follows, and
// that count is refused.
bool ParseDay(const std::string& text, int32_t* day) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
  int cy, cm, cd;
  *day = DayNumber(y, m, d);
  // Converting the day number back and comparing catches dates that pass the range checks but do
  // not exist, such as 2023-02-30, which comes back as a March date.
  CivilFromDays(*day, &cy, &cm, &cd);
  return cd == d && cm == m;  // 2023-02-30 does not exist
}

// Letters may repeat and mix case; an empty string or any other character is refused.
bool ParseAttributes(const std::string& text, uint32_t* bits) {
  *bits = 0;
  for (char c : text) {
    switch (c) {
      case 'R': case 'r': *bits |= kAttrReadOnly; break;
      case 'H': case 'h': *bits |= kAttrHidden; break;
      case 'S': case 's': *bits |= kAttrSystem; break;
      case 'A': case 'a': *bits |= kAttrArchive; break;
      default: return false;
    }
  }
  return *bits != 0;
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  SearchCriteria c;
  c.subfolders = args.Flag("--subfolders");
  c.masks = args.Option("--mask");
  bool hasDate = false, hasFrom = false, hasTo = false, hasToday = false, hasSize = false, hasAttr = false;
  const std::string date = args.Option("--date", &hasDate);
  const std::string from = args.Option("--from", &hasFrom);
  const std::string to = args.Option("--to", &hasTo);
  const std::string todayText = args.Option("--today", &hasToday);
  const std::string size = args.Option("--size", &hasSize);
  const std::string attr = args.Option("--attr", &hasAttr);
  const char* usage = "usage: zelt find DIR [--mask M] [--subfolders] [--date modified|created|accessed --from D "
                      "--to D] [--today D] [--size 0..7] [--attr RHSA] [--json]";
  // These errors use Fail's default status rather than 2.
  if (!args.UnknownOption().empty()) return Fail(io, "find", "unknown option " + args.UnknownOption());
  if (args.Rest().size() != 1) return Fail(io, "find", usage);
  c.folder = args.Rest()[0];
  if (!IsDirectory(c.folder)) return Fail(io, "find", "not a folder: " + c.folder);

  if (hasDate) {
    // An unknown word maps to dmNone, which is then refused.
    c.dateMode = date == "modified" ? dmModified : date == "created" ? dmCreated : date == "accessed" ? dmAccessed : dmNone;
    if (c.dateMode == dmNone) return Fail(io, "find", "--date takes modified, created or accessed");
    if (!hasFrom || !hasTo) return Fail(io, "find", "--date needs --from and --to");
    if (!ParseDay(from, &c.earliest) || !ParseDay(to, &c.latest))
      return Fail(io, "find", "dates are written YYYY-MM-DD");
    // Today defaults to the local day of the current time; --today replaces it, and ClampDates
    // receives it along with the parsed range.
    int32_t today = LocalDayOf(static_cast<int64_t>(std::time(nullptr)));
    if (hasToday && !ParseDay(todayText, &today)) return Fail(io, "find", "dates are written YYYY-MM-DD");
    c.ClampDates(today);
  } else if (hasFrom || hasTo || hasToday) {
    return Fail(io, "find", "--from, --to and --today need --date");
  }
  if (hasSize) {
    unsigned long long n = 0;
    // Size classes run from 0 to kSizeClassCount - 1; the message names them as 0 to 7.
    if (!ParseNumber(size, &n) || n >= kSizeClassCount) return Fail(io, "find", "--size takes a class 0 to 7");
    c.sizeClass = static_cast<int>(n);
  }
  if (hasAttr && !ParseAttributes(attr, &c.attributes)) return Fail(io, "find", "--attr takes letters of RHSA");

  std::vector<CriteriaHit> hits;
  // The scan counters are shared state; clearing them first makes the JSON counts describe this
  // search alone.
  ScanCounters.Clear();
  // Hits are collected in the order they are found, before any output is written.
  SearchByCriteria(c, [&](const CriteriaHit& hit) { hits.push_back(hit); });

  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("folder", c.folder).Field("folders", static_cast<int>(ScanCounters.Folders))
        .Field("files", static_cast<int>(ScanCounters.Files)).Field("found", static_cast<int>(ScanCounters.Found));
    w.Key("files_found").BeginArray();
    for (const auto& h : hits) {
      // The reported date is whichever of the three file times the date mode chose.
      const LocalDateTime t = LocalDateTimeOf(c.ChosenTime(h.entry));
      w.BeginObject().Field("path", h.folder + h.entry.name).Field("size", static_cast<int64_t>(h.entry.size))
          .Field("attributes", static_cast<int>(h.entry.attributes & 0xFF))
          .Field("date", FileDateTimeText(t, {DateOrder::kYearMonthDay, "-", ":"}, true)).EndObject();
    }
    w.EndArray().EndObject();
    return 0;
  }
  LineWriter out(io.out);
  for (const auto& h : hits) out.Line(TerminalText(h.folder + h.entry.name));
  return 0;
}

}  // namespace

ZELT_COMMAND(find,
             "find DIR [--mask M] [--subfolders] [--date modified|created|accessed --from D --to D] [--today D] "
             "[--size 0..7] [--attr RHSA] [--json]",
             "find files by masks, a date range, a size class and attributes as the criteria search does", Run);

}  // namespace zelt::cli
