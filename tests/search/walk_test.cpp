/*
 * Tests for file-name masks, mask lists, sorting of found lines, time and tag formatting, and
 * walks over in-memory trees and a real temporary folder. Enumerators are passed in through
 * `FileWalkOptions::enumerator` or a direct argument; when none is set, the real file system is
 * walked. The walks report through the shared globals `ScanCounters`, `ScanBusy` and
 * `StopRequested`. Any test that sets `StopRequested` clears it again before it ends, so later
 * tests start with no stale stop request. The `WalkThread` tests run a walk over an endless tree
 * on a worker and end it only through `StopRequested` or destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TempFolder.h"
#include "search/Walk.h"
#include "search/WalkThread.h"

namespace zelt::search {
namespace {

// The cases cover `*`, `?` as exactly one character, plain and negated `[...]` sets, and case
// folding that includes Cyrillic. They also cover backtracking, where `*abd` must retry after the
// false start at "abcab".
TEST(Masks, MatchesTheWildcardLanguage) {
  struct Case { const char* name; const char* mask; bool match; };
  const Case cases[] = {
      {"readme.txt", "*", true},
      {"", "*", true},
      {"readme.txt", "*.txt", true},
      {"README.TXT", "*.txt", true},          // letters without regard to case
      {"Отчёт.TXT", "отчёт.*", true},          // Cyrillic, including Ё/ё
      {"readme.txt", "*.tx", false},
      {"a.txt", "?.txt", true},
      {"ab.txt", "?.txt", false},
      {".txt", "?.txt", false},               // "?" takes exactly one character
      {"file1.log", "file[0-9].log", true},
      {"fileA.log", "file[0-9].log", false},
      {"fileb.log", "file[abc].log", true},
      {"fileB.log", "file[abc].log", true},
      {"filed.log", "file[abc].log", false},
      {"file5.log", "file[!0-9].log", false}, // negated set
      {"filex.log", "file[!0-9].log", true},
      {"x[1.txt", "x[1.txt", true},           // an unclosed "[" is an ordinary character
      {"abcabcabd", "*abd", true},            // backtracking over repeated prefixes
      {"aaa", "a*a*a*a", false},
      {"noext", "*.*", false},                // a single mask "*.*" wants a dot
      {"a.b.c", "*.*", true},
      {"a.b.c", "*.c", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

// A mask list is split at semicolons and the parts are not trimmed, so " *.doc" needs a name that
// starts with a blank. Empty or blank text matches everything, and so does text that begins with
// `*.*`, even though a lone `*.*` mask needs a dot. A trailing semicolon does no harm.
TEST(Masks, ListOfMasksFollowsTheSemicolonRules) {
  struct Case { const char* text; const char* name; bool match; };
  const Case cases[] = {
      {"*.txt;*.log", "a.txt", true},
      {"*.txt;*.log", "a.log", true},
      {"*.txt;*.log", "a.doc", false},
      {"*.*;*.txt", "noext", true},           // a text that begins with "*.*" finds everything
      {"", "anything", true},
      {"   ", "anything", true},
      {"*.txt; *.doc", "a.doc", false},       // the second mask begins with a blank
      {"*.txt; *.doc", " a.doc", true},
      {"*.txt;", "a.txt", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MaskList(c.text).Matches(c.name), c.match) << "[" << c.text << "] " << c.name;
}

// Sorting groups lines by their folder part; its order must be exactly that of one stable sort
// of the whole folded texts, whatever the names hold: folders that differ only in case, names
// with tabs, lines without a tab, Cyrillic, bytes that are not UTF-8, punctuation that sorts
// before the path delimiter, equal texts (kept in their order, told apart by the tag).
TEST(Masks, SortingMatchesOneStableSortOfTheFoldedTexts) {
  // The folders include case variants, Cyrillic, a lone high byte, a folder part that holds a tab,
  // and an empty folder. An empty folder produces a line with no tab at all.
  const std::vector<std::string> folders = {"r/", "R/", "r/a/", "r/A/", "r/a-b/", "r/a b/", "r/ab/", "r/Я/",
                                            "r/я/", "r/\xC3/", "r/\xD0\xAF\t/", "r/\ta/", ""};
  const std::vector<std::string> names = {"x",  "X",    "a.txt", "A.TXT", "b", "\tb", "b\t",  "ё",
                                          "Ё",  "\xFF", "\xD0",  "",      "é", "É",   "яяяяяяя", "z\xE0\x80"};
  // This is a small linear congruential generator with a fixed seed, so every round is
  // reproducible. `next(n)` drops the low 8 bits and takes the rest modulo n.
  uint32_t seed = 12345;
  auto next = [&](size_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 300; ++round) {
    FoundList list;
    // The count runs from 0 to 59, so empty and one-line lists are also tried.
    const size_t count = next(60);
    for (size_t i = 0; i < count; ++i) {
      const std::string& folder = folders[next(folders.size())];
      const std::string& name = names[next(names.size())];
      // The tag is the insertion index. Equal texts can then be told apart, which lets the test
      // check that their original order survives.
      list.push_back({folder.empty() ? name : folder + "\t" + name, static_cast<uint32_t>(i)});
    }
    FoundList expected = list;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const FoundLine& a, const FoundLine& b) { return FoldName(a.text) < FoldName(b.text); });
    SortFoundLines(list);
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
      ASSERT_EQ(list[i].text, expected[i].text) << "round " << round << " line " << i;
      ASSERT_EQ(list[i].tag, expected[i].tag) << "round " << round << " line " << i;
    }
  }
}

// The format is hh:mm:ss,t with tenths truncated. For example, 65432 ms is 1 min, 5 s and 432 ms,
// giving ",4", and 59999 ms at the end gives ",9", not a rounded-up minute.
TEST(Walk, FormatsElapsedTime) {
  EXPECT_EQ(FormatElapsed(65432), "00:01:05,4");
  EXPECT_EQ(FormatElapsed(0), "00:00:00,0");
  EXPECT_EQ(FormatElapsed(3600000 * 5 + 59999), "05:00:59,9");
}

// The cases show the attribute's low byte in the top byte and the icon in the low 24 bits.
// `kNoIcon` fills those bits with FF, and attribute 0x121 keeps only 0x21. `TagIcon` reads the
// icon bits back.
TEST(Walk, TagsCarryIconAndAttributeByte) {
  EXPECT_EQ(FoundItemTag(kNoIcon, 0x22), 0x22FFFFFFu);
  EXPECT_EQ(FoundItemTag(7, 0x121), 0x21000007u);
  EXPECT_EQ(TagIcon(0x21000007u), 7u);
}

// An in-memory tree, so hidden, system and linked folders can be shown on every platform.
class FakeTree : public DirEnumerator {
 public:
  // Keys are stored with the path delimiter appended, so a lookup for "root" and one for "root"
  // plus the delimiter find the same list. The two trailing zeros fill the remaining `DirEntry`
  // fields.
  void Add(const std::string& folder, const std::string& name, uint32_t attributes) {
    entries_[WithPathDelimiter(folder)].push_back({name, attributes, 0, 0});
  }
  // The flag argument is ignored. An unknown folder returns false, the same as a folder that
  // cannot be opened. The loop stops as soon as `visit` returns false, which is how a walk that
  // has been asked to stop leaves the listing early.
  bool ForEach(const std::string& folder, bool, const std::function<bool(const DirEntry&)>& visit) const override {
    const auto it = entries_.find(WithPathDelimiter(folder));
    if (it == entries_.end()) return false;
    for (const auto& e : it->second)
      if (!visit(e)) break;
    return true;
  }

 private:
  std::map<std::string, std::vector<DirEntry>> entries_;
};

// `J` joins a folder and a name with exactly one delimiter between them.
std::string J(const std::string& a, const std::string& b) { return WithPathDelimiter(a) + b; }

// The root holds dot entries, a dot-named folder and file, a hidden file and folder, and a
// reparse-point folder. The subfolders hold one system file and files that could only be found by
// descending into the hidden, dot-named or linked folders.
FakeTree SampleTree() {
  FakeTree t;
  const std::string r = "root";
  t.Add(r, ".", kAttrDirectory);
  t.Add(r, "..", kAttrDirectory);
  t.Add(r, ".git", kAttrDirectory);
  t.Add(r, ".profile", kAttrArchive);
  t.Add(r, "a.txt", kAttrArchive);
  t.Add(r, "b.log", kAttrArchive | kAttrHidden);
  t.Add(r, "sub", kAttrDirectory);
  t.Add(r, "secret", kAttrDirectory | kAttrHidden);
  t.Add(r, "loop", kAttrDirectory | kAttrReparsePoint);  // a link back to the root
  t.Add(J(r, ".git"), "config.txt", kAttrArchive);
  t.Add(J(r, "sub"), "c.txt", kAttrArchive);
  t.Add(J(r, "sub"), "d.doc", kAttrSystem);
  t.Add(J(r, "secret"), "e.txt", kAttrArchive);
  t.Add(J(r, "loop"), "a.txt", kAttrArchive);
  return t;
}

// The texts are sorted, so the expectations do not depend on the order the walk visits entries.
std::vector<std::string> Texts(const FoundList& list) {
  std::vector<std::string> out;
  for (const auto& l : list) out.push_back(l.text);
  std::sort(out.begin(), out.end());
  return out;
}

// Without hidden entries, the dot-named, hidden and system entries and the linked folder are all
// skipped. With hidden entries, the secret folder and d.doc are added, but .git, .profile and the
// link are still left out. The last two cases have different masks but the same file count of 5,
// so `Files` counts the files examined, not the files that matched.
TEST(Walk, RecursiveWalkHonoursDotHiddenAndLinkRules) {
  const FakeTree tree = SampleTree();
  struct Case { bool includeHidden; const char* masks; std::vector<std::string> found; int folders, files; };
  const std::string r = WithPathDelimiter("root"), s = WithPathDelimiter(J("root", "sub")),
                    h = WithPathDelimiter(J("root", "secret"));
  const Case cases[] = {
      {false, "", {r + "\ta.txt", s + "\tc.txt"}, 1, 4},
      {true, "", {r + "\ta.txt", r + "\tb.log", h + "\te.txt", s + "\tc.txt", s + "\td.doc"}, 2, 5},
      {true, "*.txt", {r + "\ta.txt", h + "\te.txt", s + "\tc.txt"}, 2, 5},
  };
  for (const auto& c : cases) {
    FoundList list;
    FileWalkOptions o;
    o.includeHidden = c.includeHidden;
    o.masks = c.masks;
    o.enumerator = &tree;
    CollectFilesRecursive("root", list, o);
    EXPECT_EQ(Texts(list), c.found) << c.masks << " hidden=" << c.includeHidden;
    EXPECT_EQ(ScanCounters.Folders, c.folders);
    EXPECT_EQ(ScanCounters.Files, c.files);
    EXPECT_EQ(ScanCounters.Found, static_cast<int>(c.found.size()));
    EXPECT_FALSE(ScanBusy);
  }
}

// Only files directly in root are listed, as bare names without a folder part. .profile is still
// left out even though `includeHidden` is set.
TEST(Walk, OneLevelWalkListsBareNamesWithNoIconTags) {
  const FakeTree tree = SampleTree();
  FoundList list;
  FileWalkOptions o;
  o.includeHidden = true;
  o.enumerator = &tree;
  ListFilesInFolder("root", list, o);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a.txt", "b.log"}));
  for (const auto& l : list) EXPECT_EQ(TagIcon(l.tag), kNoIcon);
}

// The observer is notified as the counters change. Setting `StopRequested` once the first file is
// found ends the walk with exactly one line kept.
TEST(Walk, StopRequestEndsTheWalkAndKeepsWhatWasFound) {
  const FakeTree tree = SampleTree();
  struct StopAfterFirst : WalkObserver {
    void CountsChanged() override {
      if (ScanCounters.Found > 0) StopRequested = true;
    }
  } stopper;
  FoundList list;
  FileWalkOptions o;
  o.enumerator = &tree;
  o.observer = &stopper;
  CollectFilesRecursive("root", list, o);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(StopRequested);
  StopRequested = false;
}

// `HasSubfolders` is true for root and false for sub. With `ExclusionMask(true)`, secret and loop
// are listed but .git and the dot entries are not. The counted listing with false drops the hidden
// secret folder. `CollectFolderTree` yields only root and sub, each ending in the delimiter, so
// hidden, dot-named and linked folders are not entered.
TEST(Walk, FolderListsAndTree) {
  const FakeTree tree = SampleTree();
  EXPECT_TRUE(HasSubfolders("root", ExclusionMask(false), &tree));
  EXPECT_FALSE(HasSubfolders(J("root", "sub"), 0, &tree));
  FoundList list;
  ListSubfolders("root", list, ExclusionMask(true), true, &tree);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"loop", "secret", "sub"}));
  ListSubfoldersCounted("root", list, false, false, &tree);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"loop", "sub"}));
  EXPECT_EQ(ScanCounters.Files, 2);
  CollectFolderTree("root", list, false, nullptr, &tree);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{WithPathDelimiter("root"), WithPathDelimiter(J("root", "sub"))}));
}

// Extensions are listed with their leading dots and compared without regard to case. A name
// without an extension passes, ".p" is not matched as a prefix of ".pas", `*.*` passes everything,
// and a trailing dot in the list is harmless.
TEST(Walk, ExtensionList) {
  struct Case { const char* name; const char* list; bool pass; };
  const Case cases[] = {
      {"unit.PAS", ".pas.dpr.dfm", true}, {"unit.dcu", ".pas.dpr.dfm", false}, {"Makefile", ".pas", true},
      {"x.p", ".pas", false},             {"x.anything", "*.*", true},         {"x.dfm", ".pas.dpr.dfm.", true},
  };
  for (const auto& c : cases) EXPECT_EQ(PassesExtensionList(c.name, c.list), c.pass) << c.name << " " << c.list;
}

// The real enumerator: sizes, dot entries and a symbolic link to a parent folder.
TEST(Walk, SystemEnumeratorWalksARealTree) {
  testing::TempFolder tmp("walk");
  tmp.Write("one.txt", "12345");
  tmp.Write("Папка/два.txt", "xy");
  tmp.Write(".hidden/x.txt", "x");
  tmp.Write("deep/er/three.bin", "");
#ifndef _WIN32
  // The symbolic link "deep/up" points back to the root. The expected list holds nothing reached
  // through it, so the walk does not follow the link, and the contents of .hidden are not listed
  // either.
  std::filesystem::create_directory_symlink(tmp.Path(), tmp.Path("deep/up"));
#endif
  FoundList list;
  FileWalkOptions o;
  CollectFilesRecursive(tmp.Path(), list, o);
  const std::string r = WithPathDelimiter(tmp.Path());
  EXPECT_EQ(Texts(list), (std::vector<std::string>{r + "\tone.txt", WithPathDelimiter(J(tmp.Path("deep"), "er")) + "\tthree.bin",
                                                   WithPathDelimiter(tmp.Path("Папка")) + "\tдва.txt"}));
  std::vector<SizedFile> sized;
  // Only the two visible .txt files count here: one.txt has 5 bytes and два.txt has 2, giving a
  // total of 7. The returned value is that byte total.
  EXPECT_EQ(CollectFilesWithTotal(tmp.Path(), sized, "*.txt", true, 0), 7u);
  EXPECT_EQ(sized.size(), 2u);
}

// A folder that cannot be listed adds no lines and leaves the file counter at zero.
TEST(Walk, MissingFolderContributesNothing) {
  FoundList list;
  CollectFilesRecursive("/no/such/folder/at/all", list, FileWalkOptions{});
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(ScanCounters.Files, 0);
}

}  // namespace
}  // namespace zelt::search

namespace zelt::search {
namespace {

// A tree that never ends unless stopped: every folder has a subfolder.
class EndlessTree : public DirEnumerator {
 public:
  // Every folder reports one file and one "deeper" subfolder, and the result of `visit` is
  // ignored. Only `StopRequested` can therefore end a walk over this tree.
  bool ForEach(const std::string&, bool, const std::function<bool(const DirEntry&)>& visit) const override {
    visit({"file.txt", kAttrArchive, 0, 0});
    visit({"deeper", kAttrDirectory, 0, 0});
    return true;
  }
};

// A stale `StopRequested` set before `Start` must not end the walk at once. After 50 hits the walk
// is still running and has gone into "deeper" folders. A stop followed by `Join` leaves it
// finished, with `ScanBusy` cleared and its results kept.
TEST(WalkThread, RunsOnAWorkerAndStopsOnRequest) {
  const EndlessTree tree;
  WalkThread walk;
  FileWalkOptions o;
  o.enumerator = &tree;
  StopRequested = true;  // a stale request from an earlier walk is cleared by Start
  walk.Start("root", o);
  EXPECT_TRUE(ScanBusy);
  while (ScanCounters.Found < 50 && !walk.Finished()) std::this_thread::yield();
  EXPECT_FALSE(walk.Finished());
  EXPECT_NE(walk.CurrentFolder().find("deeper"), std::string::npos);
  StopRequested = true;
  walk.Join();
  EXPECT_TRUE(walk.Finished());
  EXPECT_FALSE(ScanBusy);
  EXPECT_GE(walk.Results().size(), 50u);  // what was found before the stop stays
  StopRequested = false;
}

// Leaving the scope destroys a running `WalkThread`. The expectation that follows, with `ScanBusy`
// false, shows that the destructor has stopped the walk and waited for the worker.
TEST(WalkThread, DestroyingARunningWalkStopsAndWaits) {
  const EndlessTree tree;
  {
    WalkThread walk;
    FileWalkOptions o;
    o.enumerator = &tree;
    walk.Start("root", o);
    while (ScanCounters.Found < 10) std::this_thread::yield();
  }
  EXPECT_FALSE(ScanBusy);
  StopRequested = false;
}

}  // namespace
}  // namespace zelt::search
