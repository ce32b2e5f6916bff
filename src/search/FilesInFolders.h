// The rules of the three files-in-folders windows that need no window: the list-box lines and
// their formation from walk results, the option dependencies, the search criteria (size
// classes, whole-day date ranges, attributes), the date-time text of a file and the
// statistics texts.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "search/DirEnum.h"
#include "search/Walk.h"
#include "ui/Language.h"

namespace zelt::search {

// ---- List-box lines --------------------------------------------------------------------

enum LineKind : uint8_t { lkRoot, lkFolder, lkFile, lkUser, lkPrompt };

constexpr int32_t kUserLineTag = -2;    // user lines and the cancel marker
constexpr int32_t kPromptLineTag = -3;  // "Please click button ..."

struct ListLine {
  std::string text;
  int32_t tag = 0;
  LineKind kind = lkFile;
};

// Seven characters of code 255 of the Cyrillic code page ("я"): sorts after names in Latin
// letters. Known by its tag, never by its text.
extern const std::string kCancelMarker;
extern const TextPair kCancelledByUser;  // "The scanning was cancelled by user"

// "..\" (the path delimiter of this platform after two dots).
std::string UpPrefix();

// Extra pixels of a line beyond its text width for the horizontal scroll range: 18 for the
// start folder and folder headers (the icon), 13 for user and prompt lines, none for files.
int LineExtraWidth(LineKind kind);
constexpr int kScrollRangeMargin = 7;

struct FormationHooks {
  // Tag of a folder header (icon and attribute byte of the folder); null: directory bit only.
  std::function<uint32_t(const std::string& folder)> folderTag;
  // Called once per result line before it is formed; false leaves the formation.
  std::function<bool()> step;
};

// Formation of the list lines from the walk's result lines. A pending stop (`cancelled`) adds
// the cancel marker first; the results are sorted; then, with `subfolders`, every change of
// folder adds a header "..\" + the folder relative to `startFolder` and every file "..\" + its
// name; without, each result line is taken as it stands. Appends to `lines`.
void FormListLines(const std::string& startFolder, FoundList& found, bool subfolders, bool cancelled,
                   const FormationHooks& hooks, std::vector<ListLine>& lines);
// The same, each line handed to `emit` as it is formed (a listing printed as it goes).
void FormListLines(const std::string& startFolder, FoundList& found, bool subfolders, bool cancelled,
                   const FormationHooks& hooks, const std::function<void(ListLine&&)>& emit);

// The full path behind a line (for "Information"): the start folder for line 0, start folder +
// nearest header above + name for a file line, start folder + relative part for a header.
// Empty for user and prompt lines, which carry no path.
std::string PathOfLine(const std::vector<ListLine>& lines, size_t index, const std::string& startFolder);

// ---- Options of the files-in-folders window --------------------------------------------

struct FilesInDirOptions {
  bool hidden = false, subDir = false, display = true, progress = true, icons = false, label = false,
       thread = false;
};
struct OptionVisibility {
  bool thread = false, icons = true, label = true;
};
// Re-applies the dependencies: "In thread" only with subfolders, display and indication (and
// off with the progress bar); "Icon" only with display; "Progress bar" only with indication.
// Hidden options are turned off.
OptionVisibility ApplyOptionRules(FilesInDirOptions& options);

// ---- Search criteria -------------------------------------------------------------------

enum DateMode : int { dmNone = 0, dmModified = 1, dmCreated = 2, dmAccessed = 3 };

struct SizeClass {
  TextPair label;
  const char* rangeFormat;  // "%s" placeholders for the units
  uint64_t minimum, maximum;
};
constexpr int kSizeClassCount = 8;
const SizeClass& SizeClassAt(int index);  // 0 "Don't relevant" .. 7 "Giant"
std::string SizeRangeText(int index);     // "10 - 100 KB"

// Day numbers: days since 1970-01-01 of the proleptic Gregorian calendar.
int32_t DayNumber(int year, int month, int day);
void CivilFromDays(int32_t days, int* year, int* month, int* day);
// The local calendar day of a time in seconds since 1970 UTC.
int32_t LocalDayOf(int64_t unixSeconds);

struct SearchCriteria {
  std::string folder;
  bool subfolders = true;
  DateMode dateMode = dmNone;
  int32_t earliest = 0, latest = 0;  // day numbers, inclusive
  int sizeClass = 0;
  uint32_t attributes = 0;  // any of these bits; 0: no test
  std::string masks;
  // The local day of a file time; tests replace it to stay independent of the time zone.
  std::function<int32_t(int64_t)> localDay = LocalDayOf;

  // Dates after today become today; a range chosen backwards ends at today.
  void ClampDates(int32_t today);
  // The tests after the mask: date, size class, attributes.
  bool Passes(const DirEntry& entry) const;
  // The file time the date mode looks at.
  int64_t ChosenTime(const DirEntry& entry) const;
};

// A found file of the criteria walk.
struct CriteriaHit {
  std::string folder;  // with the path delimiter
  DirEntry entry;
};

// The criteria window's walk: every entry in the order the system returns it, hidden and
// system entries included, dot entries skipped, folder links never entered. `step` runs once
// per entry (false stops the walk, as StopRequested does); counters in ScanCounters.
void SearchByCriteria(const SearchCriteria& criteria, const std::function<void(const CriteriaHit&)>& found,
                      const std::function<bool()>& step = nullptr, const DirEnumerator* en = nullptr);

// ---- Texts -----------------------------------------------------------------------------

enum class DateOrder { kMonthDayYear, kDayMonthYear, kYearMonthDay };
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
struct DateFormatParts {
  DateOrder order = DateOrder::kDayMonthYear;
  std::string dateSeparator = ".", timeSeparator = ":";
};
// "05.03.2024 07:08:09" by the locale's date order and separators, two-digit parts zero padded.
std::string FileDateTimeText(const LocalDateTime& t, const DateFormatParts& parts, bool withSeconds);
LocalDateTime LocalDateTimeOf(int64_t unixSeconds);

// Statistics message of the list-box windows: counts and the times, each "%.0n".
struct ScanStatistics {
  int64_t folders = 0, files = 0, found = 0;
  std::string scanTime, searchTime, formationTime;  // searchTime empty: the first window
};
std::string StatisticsText(const ScanStatistics& s, const NumberSeparators& separators);
// Status bar of the criteria window: "Scanned: folders - N, files - N;   Found: N".
std::string CriteriaStatusText(int64_t folders, int64_t files, int64_t found, const NumberSeparators& separators);

}  // namespace zelt::search
