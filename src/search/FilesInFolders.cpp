/*
 * Turns a search's found lines into list lines under folder headers and maps a list line back to
 * its path. It also decides which options are offered, and holds the size classes, day arithmetic
 * and folder walk behind criteria searches, with the texts shown alongside them. FormListLines
 * empties the found list, and PathOfLine relies on the header layout it produces. SearchByCriteria
 * reports hits through a callback, updating ScanCounters and stopping on StopRequested.
 */
#include "search/FilesInFolders.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

#include "shell/TextTables.h"

namespace zelt::search {

// This is the text of the cancellation entry; the loop recognises that entry by its kUserLineTag
// tag and shows kCancelledByUser in its place.
const std::string kCancelMarker = "яяяяяяя";
const TextPair kCancelledByUser{"The scanning was cancelled by user", "Сканирование было отменено пользователем"};

// For example "../" on POSIX and "..\" on Windows.
std::string UpPrefix() { return std::string("..") + kPathDelimiter; }

int LineExtraWidth(LineKind kind) {
  switch (kind) {
    case lkRoot:
    case lkFolder: return 18;
    case lkUser:
    case lkPrompt: return 13;
    default: return 0;
  }
}

namespace {
// Folder headers the formation will add: one per change of the text before the tab.
size_t FolderChanges(const FoundList& found) {
  // Counts changes in the list's stored order, and a line without a tab counts its whole text as
  // the folder. The result only sizes the reservation, so an inexact count just costs a
  // reallocation.
  size_t changes = 0;
  std::string_view current;
  for (const FoundLine& line : found) {
    const std::string_view folder(line.text.data(), std::min(line.text.find('\t'), line.text.size()));
    if (changes == 0 || folder != current) ++changes, current = folder;
  }
  return changes;
}
}  // namespace

void FormListLines(const std::string& startFolder, FoundList& found, bool subfolders, bool cancelled,
                   const FormationHooks& hooks, std::vector<ListLine>& lines) {
  // Reserves one slot per found line, one for a possible cancellation entry, and one per expected
  // folder header.
  lines.reserve(lines.size() + found.size() + 1 + (subfolders ? FolderChanges(found) : 0));
  FormListLines(startFolder, found, subfolders, cancelled, hooks,
                [&](ListLine&& line) { lines.push_back(std::move(line)); });
}

void FormListLines(const std::string& startFolder, FoundList& found, bool subfolders, bool cancelled,
                   const FormationHooks& hooks, const std::function<void(ListLine&&)>& emit) {
  if (cancelled) found.push_back({kCancelMarker, static_cast<uint32_t>(kUserLineTag)});
  const std::vector<uint32_t> order = SortedOrder(found);
  const std::string start = WithPathDelimiter(startFolder);
  const std::string up = UpPrefix();
  std::string current = start;
  // Each line's text becomes the list line's text in place: the found list is emptied anyway.
  for (const uint32_t index : order) {
    FoundLine& line = found[index];
    // A false answer from the step hook ends formation early; the lines not yet emitted are lost,
    // because the found list is still cleared at the end.
    if (hooks.step && !hooks.step()) break;
    if (static_cast<int32_t>(line.tag) == kUserLineTag) {
      emit({Tr(kCancelledByUser), kUserLineTag, lkUser});
      continue;
    }
    if (!subfolders) {
      emit({std::move(line.text), static_cast<int32_t>(line.tag), lkFile});
      continue;
    }
    const size_t tab = line.text.find('\t');
    // The text before the tab is the line's folder; a line without a tab belongs to the start
    // folder.
    const std::string_view folder = tab == std::string::npos ? std::string_view(start) : std::string_view(line.text).substr(0, tab);
    // Headers appear only on a change, and current starts as the start folder, so start-folder
    // files that come first get no header. For example, start "/a/" with line "/a/b/\tx.txt" gives
    // header "../b/" and then file "../x.txt".
    if (folder != current) {
      current = folder;
      const std::string relative = current.size() > start.size() ? current.substr(start.size()) : std::string();
      const uint32_t tag = hooks.folderTag ? hooks.folderTag(current) : FoundItemTag(kNoIcon, kAttrDirectory);
      emit({up + relative, static_cast<int32_t>(tag), lkFolder});
    }
    // A text with no tab only gets the prefix. A tab at the very end emits no file line, although
    // its folder header may already have been emitted.
    if (tab == std::string::npos) {
      if (!line.text.empty()) emit({up + line.text, static_cast<int32_t>(line.tag), lkFile});
    } else if (tab + 1 < line.text.size()) {
      // Turns "/a/b/\tx.txt" into "../x.txt" in place by replacing the folder and the tab with the
      // prefix.
      line.text.replace(0, tab + 1, up);
      emit({std::move(line.text), static_cast<int32_t>(line.tag), lkFile});
    }
  }
  found.clear();
}

// Reverses FormListLines: prefixes are stripped and the rest is joined to the start folder, and a
// file also takes the nearest folder header above it, with a root line ending that search. Other
// kinds, or an index past the end, give an empty path.
std::string PathOfLine(const std::vector<ListLine>& lines, size_t index, const std::string& startFolder) {
  if (index >= lines.size()) return {};
  const ListLine& line = lines[index];
  const std::string start = WithPathDelimiter(startFolder);
  const std::string up = UpPrefix();
  auto afterUp = [&](const std::string& text) {
    return text.compare(0, up.size(), up) == 0 ? text.substr(up.size()) : text;
  };
  switch (line.kind) {
    case lkRoot: return line.text;
    case lkFolder: return start + afterUp(line.text);
    case lkFile: {
      std::string folder;
      for (size_t i = index; i-- > 0;) {
        if (lines[i].kind == lkFolder) {
          folder = afterUp(lines[i].text);
          break;
        }
        if (lines[i].kind == lkRoot) break;
      }
      // For example, start "/a" with header "../b/" and file "../x.txt" gives "/a/" + "b/" +
      // "x.txt" = "/a/b/x.txt".
      return start + folder + afterUp(line.text);
    }
    default: return {};
  }
}

// Icons are offered only with display and the label only with progress, and a choice that is not
// offered is switched off. Thread is offered only when subfolders, display and progress are all
// on, and it is cleared when hidden or when the label is chosen.
OptionVisibility ApplyOptionRules(FilesInDirOptions& o) {
  OptionVisibility v;
  v.icons = o.display;
  v.label = o.progress;
  if (!v.icons) o.icons = false;
  if (!v.label) o.label = false;
  v.thread = o.subDir && o.display && o.progress;
  if (!v.thread || o.label) o.thread = false;
  return v;
}

// ---- Criteria --------------------------------------------------------------------------

namespace {
// Bounds are in bytes and Passes treats both as inclusive, so a size such as 10240 passes both
// Tiny and Small. Class 0 has no range text and is never tested.
const SizeClass kSizeClasses[kSizeClassCount] = {
    {{"Don't relevant", "Не актуально"}, "", 0, 0},
    {{"Empty", "Пустой"}, "0 %s", 0, 0},
    {{"Tiny", "Крошечные"}, "0 - 10 %s", 0, 10240},
    {{"Small", "Маленькие"}, "10 - 100 %s", 10240, 102400},
    {{"Medium", "Средние"}, "100 %s - 1 %s", 102400, 1048576},
    {{"Large", "Большие"}, "1 - 16 %s", 1048576, 16777216},
    {{"Huge", "Огромные"}, "16 - 128 %s", 16777216, 134217728},
    {{"Giant", "Гигантские"}, "> 128 %s", 134217728, static_cast<uint64_t>(std::numeric_limits<int64_t>::max())},
};
const TextPair kKB{"KB", "КБ"};
const TextPair kMB{"MB", "МБ"};
}  // namespace

// An index outside the table falls back to class 0.
const SizeClass& SizeClassAt(int index) { return kSizeClasses[index < 0 || index >= kSizeClassCount ? 0 : index]; }

std::string SizeRangeText(int index) {
  const char* format = SizeClassAt(index).rangeFormat;
  if (!*format) return {};
  // Every class names kilobytes, megabytes, or kilobytes then megabytes.
  const bool kilo = index <= 4;
  const std::string first = Tr(kilo ? kKB : kMB), second = Tr(kMB);
  char text[64];
  std::snprintf(text, sizeof text, format, first.c_str(), second.c_str());
  return text;
}

// Counts days since 1970-01-01, with years starting in March so the leap day ends a year. For
// example, 1970-01-01 gives 0 and 2000-03-01 gives 11017.
int32_t DayNumber(int y, int m, int d) {
  // Days from civil (proleptic Gregorian), H. Hinnant's algorithm.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int32_t>(doe) - 719468;
}

void CivilFromDays(int32_t z, int* year, int* month, int* day) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe) + era * 400 + (*month <= 2);
}

// A time the system cannot convert yields an empty value, with no error reported.
LocalDateTime LocalDateTimeOf(int64_t unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  std::tm tm{};
#ifdef _WIN32
  if (localtime_s(&tm, &t) != 0) return {};
#else
  if (!localtime_r(&t, &tm)) return {};
#endif
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int32_t LocalDayOf(int64_t unixSeconds) {
  const LocalDateTime t = LocalDateTimeOf(unixSeconds);
  return DayNumber(t.year, t.month, t.day);
}

// Both bounds are capped at today, and if the range is then reversed, latest becomes today. For
// example, earliest 100, latest 90 and today 120 give the range 100..120.
void SearchCriteria::ClampDates(int32_t today) {
  if (earliest > today) earliest = today;
  if (latest > today) latest = today;
  if (earliest > latest) latest = today;
}

int64_t SearchCriteria::ChosenTime(const DirEntry& e) const {
  return dateMode == dmCreated ? e.created : dateMode == dmAccessed ? e.lastAccess : e.lastWrite;
}

// The day range is inclusive at both ends. An attribute filter passes when the entry has any one
// of the chosen bits, and 0 means no filter.
bool SearchCriteria::Passes(const DirEntry& e) const {
  if (dateMode != dmNone) {
    const int32_t day = localDay(ChosenTime(e));
    if (day < earliest || day > latest) return false;
  }
  if (sizeClass > 0) {
    const SizeClass& c = SizeClassAt(sizeClass);
    if (e.size < c.minimum || e.size > c.maximum) return false;
  }
  return attributes == 0 || (e.attributes & attributes) != 0;
}

void SearchByCriteria(const SearchCriteria& c, const std::function<void(const CriteriaHit&)>& found,
                      const std::function<bool()>& step, const DirEnumerator* en) {
  const DirEnumerator& enumerator = en ? *en : SystemDirEnumerator();
  const MaskList masks(c.masks);
  const bool times = c.dateMode == dmCreated || c.dateMode == dmAccessed;
  std::function<void(const std::string&)> walk = [&](const std::string& folder) {
    const std::string base = WithPathDelimiter(folder);
    auto visit = [&](const DirEntry& e) {
      // Both the step callback and StopRequested end the current enumeration, and returning
      // !StopRequested after a subfolder lets a stop end every enclosing level as well.
      if ((step && !step()) || StopRequested) return false;
      if (IsDotEntry(e.name)) return true;
      if (e.attributes & kAttrDirectory) {
        // Linked folders are never entered, which keeps a link loop from recursing without end.
        if (c.subfolders && !IsFolderLink(e)) {
          ++ScanCounters.Folders;
          walk(base + e.name);
        }
        return !StopRequested;
      }
      ++ScanCounters.Files;
      if (masks.Matches(e.name) && c.Passes(e)) {
        ++ScanCounters.Found;
        found({base, e});
      }
      return true;
    };
    if (times)
      enumerator.ForEachWithTimes(base, visit);
    else
      enumerator.ForEach(base, true, visit);
  };
  walk(c.folder);
}

// ---- Texts -----------------------------------------------------------------------------

std::string FileDateTimeText(const LocalDateTime& t, const DateFormatParts& parts, bool withSeconds) {
  auto two = [](int v) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d", v);
    return std::string(s);
  };
  auto four = [](int v) {
    char s[16];
    std::snprintf(s, sizeof s, "%04d", v);
    return std::string(s);
  };
  const std::string& ds = parts.dateSeparator;
  std::string date;
  // Any order other than month-day-year or year-month-day falls back to day-month-year. Day and
  // month are padded with zeros to two digits and the year to four.
  switch (parts.order) {
    case DateOrder::kMonthDayYear: date = two(t.month) + ds + two(t.day) + ds + four(t.year); break;
    case DateOrder::kYearMonthDay: date = four(t.year) + ds + two(t.month) + ds + two(t.day); break;
    default: date = two(t.day) + ds + two(t.month) + ds + four(t.year); break;
  }
  const std::string& ts = parts.timeSeparator;
  std::string time = two(t.hour) + ts + two(t.minute);
  if (withSeconds) time += ts + two(t.second);
  return date + " " + time;
}

std::string StatisticsText(const ScanStatistics& s, const NumberSeparators& sep) {
  const bool ru = InterfaceLanguage() == zplRussian;
  auto n = [&](int64_t v) { return FormatCount(v, sep.thousands); };
  // Rows are separated by "\r" and aligned with tabs, and the Russian words for folders and
  // searching each get one extra tab.
  std::string text = Tr({"Scanned", "Сканировано"}) + "\r    " + Tr({"folders", "папки"}) + "\t" + (ru ? "\t" : "") +
                     n(s.folders) + "\r    " + Tr({"files", "файлы"}) + "\t\t" + n(s.files) + "\r" +
                     Tr({"Found", "Найдено"}) + "\t\t" + n(s.found) + "\r\r" + Tr({"Time", "Время"}) + "\r    " +
                     Tr({"scanning", "сканирования"}) + "\t" + s.scanTime;
  if (!s.searchTime.empty())
    text += "\r    " + Tr({"Searching", "Поиск"}) + "\t" + (ru ? "\t" : "") + s.searchTime;
  text += "\r    " + Tr({"formation", "формирования"}) + "\t" + s.formationTime + "  ";
  return text;
}

std::string CriteriaStatusText(int64_t folders, int64_t files, int64_t found, const NumberSeparators& sep) {
  return Tr({"Scanned:", "Отсканированно:"}) + Tr({" folders - ", " папок - "}) + FormatCount(folders, sep.thousands) +
         Tr({", files - ", ", файлов - "}) + FormatCount(files, sep.thousands) + ";   " +
         Tr({"Found: ", "Найдено: "}) + FormatCount(found, sep.thousands);
}

}  // namespace zelt::search
