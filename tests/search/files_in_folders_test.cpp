/*
 * Tests the search code: turning found entries into sorted list lines with folder headers and a
 * cancel line, option rules, size, date and attribute criteria, a criteria walk over an in-memory
 * tree, formatted texts and the worker thread on a real temporary folder. Found entries are
 * "folder<TAB>name" strings paired with a 32-bit tag, and FormListLines empties that list as it
 * fills the lines. Several tests share global state: the interface language, ScanCounters and
 * StopRequested. Tests that switch the language switch it back to English afterwards, so later
 * tests see English texts.
 */
#include <gtest/gtest.h>

#include <map>

#include "search/FilesInFolders.h"
#include "search/ZeltThread.h"
#include "ui/Language.h"
#include "TempFolder.h"

namespace zelt::search {
namespace {

// Helper that appends the path delimiter, so folder keys and expected texts end the way the code
// under test writes folders.
std::string D(const std::string& a) { return WithPathDelimiter(a); }
// Prefix that FormListLines puts before every line under a header when it forms lines over
// subfolders.
const std::string kUp = UpPrefix();

// ---- Formation ---------------------------------------------------------------------------

TEST(Formation, HeadersOnEveryFolderChangeAndTheCancelLineWhereTheMarkerSorts) {
  SetInterfaceLanguage(zplEnglish);
  const std::string start = D("top");
  // Start-folder entries come unsorted and in mixed case, so the expected order shows a
  // case-insensitive sort, with "A.doc" placed before "b.txt".
  FoundList found = {{D(start + "sub") + "\tz.txt", 0x20000005},
                     {start + "\tb.txt", 0x20000001},
                     {D(start + "sub") + "\ta.txt", 0x21000004},
                     {start + "\tA.doc", 0x20000002},
                     {D(start + "яблоко") + "\tx.txt", 0x20000006}};
  std::vector<ListLine> lines;
  FormationHooks hooks;
  int steps = 0;
  // Counts the calls and always lets formation continue; the total is checked after formation.
  hooks.step = [&] { return ++steps > 0; };
  // Header lines take their tag from this hook, built from the folder's length and the directory
  // attribute.
  hooks.folderTag = [](const std::string& folder) { return FoundItemTag(folder.size(), kAttrDirectory); };
  // The third argument is true, so lines carry kUp and a header starts each subfolder; the start
  // folder itself gets no header.
  FormListLines("top", found, true, /*cancelled=*/true, hooks, lines);
  // Result lines begin with the start folder, so the marker sorts after all of them.
  const std::vector<std::pair<std::string, LineKind>> expected = {
      {kUp + "A.doc", lkFile},         {kUp + "b.txt", lkFile},
      {kUp + D("sub"), lkFolder},      {kUp + "a.txt", lkFile},
      {kUp + "z.txt", lkFile},         {kUp + D("яблоко"), lkFolder},
      {kUp + "x.txt", lkFile},         {"The scanning was cancelled by user", lkUser},
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i].text, expected[i].first) << i;
    EXPECT_EQ(lines[i].kind, expected[i].second) << i;
  }
  // The header tag comes from the folderTag hook, not from the tag of any found entry.
  EXPECT_EQ(lines[2].tag, static_cast<int32_t>(FoundItemTag(D(start + "sub").size(), kAttrDirectory)));
  // A file line keeps the tag it had in the found list.
  EXPECT_EQ(lines[3].tag, 0x21000004);
  EXPECT_EQ(lines[7].tag, kUserLineTag);
  // Headers do not call the step hook; only found entries and the cancel line do.
  EXPECT_EQ(steps, 6);  // five results and the marker
  // The found list has been used up by formation.
  EXPECT_TRUE(found.empty());
}

TEST(Formation, MarkerIsKnownByItsTagNotItsText) {
  // The cancel line is written in the current interface language, so Russian text is expected
  // below.
  SetInterfaceLanguage(zplRussian);
  // A real file named like the marker stays a file line; only the tag makes the user line.
  FoundList found = {{kCancelMarker, 0x20FFFFFF}, {kCancelMarker, static_cast<uint32_t>(kUserLineTag)}};
  std::vector<ListLine> lines;
  // Default hooks: no step hook and no folder tags are given.
  FormListLines("top", found, false, false, {}, lines);
  ASSERT_EQ(lines.size(), 2u);
  int files = 0, users = 0;
  for (const auto& l : lines) (l.kind == lkFile ? files : users)++;
  EXPECT_EQ(files, 1);
  EXPECT_EQ(users, 1);
  for (const auto& l : lines)
    if (l.kind == lkUser) {
      EXPECT_EQ(l.text, "Сканирование было отменено пользователем");
    }
  // Restores English for the tests that follow.
  SetInterfaceLanguage(zplEnglish);
}

TEST(Formation, StopDuringFormationLeavesAndOneLevelLinesStayAsTheyAre) {
  FoundList found = {{"c.txt", 1}, {"a.txt", 2}, {"b.txt", 3}};
  // One level: bare names, so the marker sorts after Latin names and before Cyrillic ones
  // (tested with the cancel flag below).
  std::vector<ListLine> lines;
  int steps = 0;
  FormationHooks hooks;
  // Returns false on the third call. The list is sorted before the steps run, so c.txt, which
  // sorts last, is the line that gets dropped.
  hooks.step = [&] { return ++steps <= 2; };
  FormListLines("top", found, false, false, hooks, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "a.txt");
  EXPECT_EQ(lines[1].text, "b.txt");
}

TEST(Formation, OneLevelCancelLineSortsAfterLatinNames) {
  SetInterfaceLanguage(zplEnglish);
  FoundList found = {{"zeta.txt", 1}, {"alpha.txt", 2}};
  std::vector<ListLine> lines;
  // One level with the cancel flag set: the marker line comes after the two Latin names.
  FormListLines("top", found, false, true, {}, lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].kind, lkUser);
  EXPECT_EQ(lines[2].text, "The scanning was cancelled by user");
}

TEST(Formation, PathOfLineFollowsTheNearestHeader) {
  const std::string start = D("top");
  // A hand-built list: a root line, a file under the root, a subfolder header, a file under it and
  // a user line.
  std::vector<ListLine> lines = {{start, 0, lkRoot},
                                 {kUp + "f.txt", 0, lkFile},
                                 {kUp + D("sub"), 0x10000000, lkFolder},
                                 {kUp + "g.txt", 0, lkFile},
                                 {"The scanning was cancelled by user", kUserLineTag, lkUser}};
  // Each line's path is built from the nearest header above it. The root line and a file before
  // any header use the start folder; a header gives its own folder; "g.txt" joins "sub".
  EXPECT_EQ(PathOfLine(lines, 0, start), start);
  EXPECT_EQ(PathOfLine(lines, 1, start), start + "f.txt");
  EXPECT_EQ(PathOfLine(lines, 2, start), D(start + "sub"));
  EXPECT_EQ(PathOfLine(lines, 3, start), D(start + "sub") + "g.txt");
  // User lines and indexes past the end have no path and give an empty string.
  EXPECT_EQ(PathOfLine(lines, 4, start), "");
  EXPECT_EQ(PathOfLine(lines, 9, start), "");
}

TEST(Formation, ExtraWidthByKind) {
  // Root and folder lines share one extra width, user and prompt lines share another, and file
  // lines get none.
  EXPECT_EQ(LineExtraWidth(lkRoot), 18);
  EXPECT_EQ(LineExtraWidth(lkFolder), 18);
  EXPECT_EQ(LineExtraWidth(lkFile), 0);
  EXPECT_EQ(LineExtraWidth(lkUser), 13);
  EXPECT_EQ(LineExtraWidth(lkPrompt), 13);
}

// ---- Options -----------------------------------------------------------------------------

TEST(OptionRules, ThreadNeedsSubfoldersDisplayAndIndicationAndNoProgressBar) {
  struct Case {
    // Options given to ApplyOptionRules; the expected fields show what remains once the rules are
    // applied.
    FilesInDirOptions in;
    // threadVisible is the expected visibility of the thread option; thread, icons and label are
    // the expected option values afterwards.
    bool threadVisible, thread, icons, label;
  } cases[] = {
      {{false, true, true, true, true, false, true}, true, true, true, false},
      {{false, false, true, true, false, false, true}, false, false, false, false},
      {{false, true, false, true, true, false, true}, false, false, false, false},  // display off: no icons
      {{false, true, true, false, true, true, true}, false, false, true, false},   // indication off: no bar
      {{false, true, true, true, false, true, true}, true, false, false, true},    // bar on: thread off
  };
  for (auto& c : cases) {
    FilesInDirOptions o = c.in;
    // ApplyOptionRules changes the options in place and returns which of them can be shown. Icon
    // visibility follows display, and label visibility follows progress.
    const OptionVisibility v = ApplyOptionRules(o);
    EXPECT_EQ(v.thread, c.threadVisible);
    EXPECT_EQ(o.thread, c.thread);
    EXPECT_EQ(o.icons, c.icons);
    EXPECT_EQ(o.label, c.label);
    EXPECT_EQ(v.icons, c.in.display);
    EXPECT_EQ(v.label, c.in.progress);
  }
}

// ---- Criteria ----------------------------------------------------------------------------

TEST(SearchCriteria, SizeClassesIncludeTheirSharedBounds) {
  // Each size, with the classes it passes. Adjacent classes share their bound, so 10240 passes
  // classes 2 and 3, while 10241 passes only class 3.
  struct Case {
    uint64_t size;
    std::vector<int> classes;
  } cases[] = {
      {0, {1, 2}},
      {1, {2}},
      {10240, {2, 3}},
      {10241, {3}},
      {102400, {3, 4}},
      {1048576, {4, 5}},
      {16777216, {5, 6}},
      {134217728, {6, 7}},
      {UINT64_C(1) << 40, {7}},
  };
  for (const auto& c : cases) {
    std::vector<int> got;
    // Class 0 is left out here; the default criteria are tested separately below.
    for (int k = 1; k < kSizeClassCount; ++k) {
      SearchCriteria s;
      s.sizeClass = k;
      // Fields are name, attributes, size and written time; the date is not used in this test.
      DirEntry e{"f", kAttrArchive, c.size, 0};
      if (s.Passes(e)) got.push_back(k);
    }
    EXPECT_EQ(got, c.classes) << c.size;
  }
  SearchCriteria none;
  // Criteria left at their defaults let through even the largest possible size.
  EXPECT_TRUE(none.Passes({"f", 0, UINT64_MAX, 0}));
}

TEST(SearchCriteria, RangeTextsInBothLanguages) {
  SetInterfaceLanguage(zplEnglish);
  // Class 0 has no range text; every other class names its bounds, in the chosen language.
  EXPECT_EQ(SizeRangeText(0), "");
  EXPECT_EQ(SizeRangeText(1), "0 KB");
  EXPECT_EQ(SizeRangeText(4), "100 KB - 1 MB");
  EXPECT_EQ(SizeRangeText(7), "> 128 MB");
  SetInterfaceLanguage(zplRussian);
  EXPECT_EQ(SizeRangeText(3), "10 - 100 КБ");
  EXPECT_EQ(SizeRangeText(5), "1 - 16 МБ");
  SetInterfaceLanguage(zplEnglish);
}

TEST(SearchCriteria, DatesCompareAsWholeLocalDaysOfTheChosenTime) {
  // A fixed "local" calendar: days since 1970 UTC, so the test is the same in every zone.
  const int32_t day = DayNumber(2024, 3, 5);
  SearchCriteria c;
  // A floor division, so negative seconds fall on the day before: -1 becomes day -1, not 0.
  c.localDay = [](int64_t s) { return static_cast<int32_t>(s >= 0 ? s / 86400 : (s - 86399) / 86400); };
  c.earliest = day;
  c.latest = day;
  // Seconds at the start of the chosen day. Both bounds are that day, so the range covers
  // [midnight, midnight + 86399].
  const int64_t midnight = static_cast<int64_t>(day) * 86400;
  struct Case {
    DateMode mode;
    int64_t written, created, accessed;
    bool found;
  } cases[] = {
      {dmModified, midnight, 0, 0, true},
      {dmModified, midnight + 86399, 0, 0, true},  // 23:59:59 on the latest day
      {dmModified, midnight + 86400, 0, 0, false},
      {dmModified, midnight - 1, 0, 0, false},
      {dmCreated, 0, midnight + 100, 0, true},
      {dmCreated, midnight + 100, 0, 0, false},  // the other times do not count
      {dmAccessed, 0, 0, midnight + 5, true},
      {dmAccessed, 0, midnight + 5, 0, false},
  };
  for (const auto& k : cases) {
    // dateMode chooses which of the three times is compared; the other two are ignored, as the
    // cases show.
    c.dateMode = k.mode;
    DirEntry e{"f", kAttrArchive, 1, k.written, k.created, k.accessed};
    EXPECT_EQ(c.Passes(e), k.found) << k.mode << " " << k.written << " " << k.created << " " << k.accessed;
  }
}

TEST(SearchCriteria, DateClampsAgainstToday) {
  const int32_t today = DayNumber(2024, 6, 10);
  struct Case {
    int32_t earliest, latest, wantEarliest, wantLatest;
  } cases[] = {
      {today - 5, today - 1, today - 5, today - 1},  // left alone
      {today + 3, today + 9, today, today},          // both in the future
      {today - 1, today + 9, today - 1, today},
      {today - 2, today - 9, today - 2, today},      // backwards: ends at today
  };
  for (const auto& k : cases) {
    SearchCriteria c;
    c.earliest = k.earliest;
    c.latest = k.latest;
    c.ClampDates(today);
    EXPECT_EQ(c.earliest, k.wantEarliest);
    EXPECT_EQ(c.latest, k.wantLatest);
  }
}

TEST(SearchCriteria, AnyOfTheChosenAttributes) {
  SearchCriteria c;
  // An entry passes if it has at least one of the chosen attribute bits; Archive and System alone
  // do not match.
  c.attributes = kAttrReadOnly | kAttrHidden;
  EXPECT_TRUE(c.Passes({"f", kAttrReadOnly, 0, 0}));
  EXPECT_TRUE(c.Passes({"f", kAttrHidden | kAttrArchive, 0, 0}));
  EXPECT_FALSE(c.Passes({"f", kAttrArchive | kAttrSystem, 0, 0}));
}

TEST(SearchCriteria, DayNumbersRoundTrip) {
  // Day 0 is 1970-01-01. CivilFromDays reverses DayNumber for negative days and for any year from
  // 1 to 9999.
  EXPECT_EQ(DayNumber(1970, 1, 1), 0);
  EXPECT_EQ(DayNumber(2000, 3, 1) - DayNumber(2000, 2, 28), 2);  // 2000 is a leap year
  for (int32_t d : {DayNumber(1, 1, 1), DayNumber(1600, 2, 29), -1, 0, 19000, DayNumber(9999, 12, 31)}) {
    int y, m, dd;
    CivilFromDays(d, &y, &m, &dd);
    EXPECT_EQ(DayNumber(y, m, dd), d);
  }
}

// An in-memory tree with all three times, so "created" is testable where the file system
// cannot set it.
class TimedTree : public DirEnumerator {
 public:
  void Add(const std::string& folder, DirEntry e) { entries_[D(folder)].push_back(std::move(e)); }
  bool ForEach(const std::string& folder, bool, const std::function<bool(const DirEntry&)>& visit) const override {
    // Without the times asked for, creation and access stay unread.
    const auto it = entries_.find(D(folder));
    // Returning false for an unknown folder lets the walk tell a missing folder apart from an
    // empty one.
    if (it == entries_.end()) return false;
    for (DirEntry e : it->second) {
      e.created = e.lastAccess = 0;
      // A false return from the visitor stops the listing early.
      if (!visit(e)) break;
    }
    return true;
  }
  bool ForEachWithTimes(const std::string& folder, const std::function<bool(const DirEntry&)>& visit) const override {
    ++timedCalls;
    const auto it = entries_.find(D(folder));
    if (it == entries_.end()) return false;
    for (const auto& e : it->second)
      if (!visit(e)) break;
    return true;
  }
  mutable int timedCalls = 0;

 private:
  std::map<std::string, std::vector<DirEntry>> entries_;
};

TEST(CriteriaWalk, CreatedDatesLinksHiddenFoldersAndDotEntries) {
  const int64_t day = 20000;
  TimedTree t;
  t.Add("r", {"new.txt", kAttrArchive, 5, 0, day * 86400 + 10, 0});
  t.Add("r", {"old.txt", kAttrArchive, 5, day * 86400 + 10, 0, 0});
  // A dot entry whose creation time falls on the day; it must not appear in the hits.
  t.Add("r", {".dot.txt", kAttrArchive, 5, 0, day * 86400, 0});
  t.Add("r", {"hid", kAttrDirectory | kAttrHidden, 0, 0, 0, 0});
  // A reparse-point folder; its content must never be reached.
  t.Add("r", {"loop", kAttrDirectory | kAttrReparsePoint, 0, 0, 0, 0});
  // A system file inside a hidden folder; both are still searched.
  t.Add(D("r") + "hid", {"deep.txt", kAttrArchive | kAttrSystem, 5, 0, day * 86400 + 99, 0});
  t.Add(D("r") + "loop", {"again.txt", kAttrArchive, 5, 0, day * 86400, 0});
  SearchCriteria c;
  c.folder = "r";
  c.dateMode = dmCreated;
  c.earliest = c.latest = static_cast<int32_t>(day);
  // Whole days from 1970 in UTC, so the result is the same in any time zone.
  c.localDay = [](int64_t s) { return static_cast<int32_t>(s / 86400); };
  std::vector<std::string> hits;
  // The walk adds to the global counters and checks the global stop flag, so both are reset first.
  ScanCounters.Clear();
  StopRequested = false;
  SearchByCriteria(c, [&](const CriteriaHit& h) { hits.push_back(h.folder + h.entry.name); }, nullptr, &t);
  // old.txt is written on the day but created at 0, so the created date excludes it.
  EXPECT_EQ(hits, (std::vector<std::string>{D("r") + "new.txt", D(D("r") + "hid") + "deep.txt"}));
  EXPECT_GT(t.timedCalls, 0);
  EXPECT_EQ(ScanCounters.Folders, 1);  // "hid"; the link is never entered
  // new.txt, old.txt and deep.txt are counted; the dot entry is not, and again.txt is never
  // reached.
  EXPECT_EQ(ScanCounters.Files, 3);
  EXPECT_EQ(ScanCounters.Found, 2);

  c.subfolders = false;
  hits.clear();
  // With subfolders off, only the files directly in "r" are searched.
  SearchByCriteria(c, [&](const CriteriaHit& h) { hits.push_back(h.entry.name); }, nullptr, &t);
  EXPECT_EQ(hits, std::vector<std::string>{"new.txt"});

  // A stop from the step hook ends the walk at once.
  int steps = 0;
  hits.clear();
  c.subfolders = true;
  c.dateMode = dmNone;
  // dateMode none would match every file. The step hook returns false on its second call, so only
  // new.txt is reported.
  SearchByCriteria(c, [&](const CriteriaHit& h) { hits.push_back(h.entry.name); }, [&] { return ++steps < 2; }, &t);
  EXPECT_EQ(hits, std::vector<std::string>{"new.txt"});
}

// ---- Texts -------------------------------------------------------------------------------

TEST(Texts, FileDateTimeTextByDateOrder) {
  const LocalDateTime t{2024, 3, 5, 7, 8, 9};
  // Fields are zero-padded in the chosen order. The last argument adds seconds; without it the
  // text ends at minutes.
  EXPECT_EQ(FileDateTimeText(t, {DateOrder::kDayMonthYear, ".", ":"}, true), "05.03.2024 07:08:09");
  EXPECT_EQ(FileDateTimeText(t, {DateOrder::kMonthDayYear, "/", ":"}, false), "03/05/2024 07:08");
  // Years are padded to four digits, so 987 becomes "0987".
  EXPECT_EQ(FileDateTimeText({987, 12, 31, 23, 59, 0}, {DateOrder::kYearMonthDay, "-", "."}, true),
            "0987-12-31 23.59.00");
}

TEST(Texts, StatisticsInBothLanguages) {
  SetInterfaceLanguage(zplEnglish);
  // Fields are folders, files, found, scan time, search time and formation time. An empty search
  // time leaves its line out.
  ScanStatistics s{1234, 56789, 12, "00:00:01,2", "", "00:00:00,3"};
  EXPECT_EQ(StatisticsText(s, {",", "."}),
            "Scanned\r    folders\t1,234\r    files\t\t56,789\rFound\t\t12\r\rTime\r    scanning\t00:00:01,2"
            "\r    formation\t00:00:00,3  ");
  SetInterfaceLanguage(zplRussian);
  s.searchTime = "00:00:00,9";
  // Thousands are grouped with the first separator in the pair. Once a search time is set, its
  // line appears between scanning and formation.
  EXPECT_EQ(StatisticsText(s, {"\xC2\xA0", ","}),
            "Сканировано\r    папки\t\t1\xC2\xA0" "234\r    файлы\t\t56\xC2\xA0" "789\rНайдено\t\t12\r\rВремя\r    "
            "сканирования\t00:00:01,2\r    Поиск\t\t00:00:00,9\r    формирования\t00:00:00,3  ");
  EXPECT_EQ(CriteriaStatusText(3, 1000, 2, {" ", ","}), "Отсканированно: папок - 3, файлов - 1 000;   Найдено: 2");
  SetInterfaceLanguage(zplEnglish);
  EXPECT_EQ(CriteriaStatusText(3, 1000, 2, {",", "."}), "Scanned: folders - 3, files - 1,000;   Found: 2");
}

// ---- The worker --------------------------------------------------------------------------

TEST(ZeltThreadTest, WalksAndFormsOnTheWorker) {
  // Writes a file at the top, one in a subfolder and a dot file; the dot file must not be listed.
  testing::TempFolder tmp("fif");
  tmp.Write("b.txt", "x");
  tmp.Write("sub/a.txt", "y");
  tmp.Write(".hidden", "z");
  ZeltThread worker;
  // Start runs the walk and the formation on the worker thread, and Join waits for both.
  worker.Start(tmp.Path(), {}, true, nullptr);
  worker.Join();
  ASSERT_TRUE(worker.Finished());
  EXPECT_EQ(worker.CurrentPhase(), ZeltThread::phFinished);
  const auto& lines = worker.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, kUp + "b.txt");
  EXPECT_EQ(lines[1].text, kUp + D("sub"));
  EXPECT_EQ(lines[1].kind, lkFolder);
  EXPECT_EQ(lines[2].text, kUp + "a.txt");
  EXPECT_EQ(worker.GaugeMax(), 2);
  // The global busy flag is cleared once the worker has finished.
  EXPECT_FALSE(ScanBusy);
}

}  // namespace
}  // namespace zelt::search
