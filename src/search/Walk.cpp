/*
 * Walks folders for the file tools and sorts what they find. The file walks run through
 * FileWalker, which appends FoundLine rows, reports to a WalkObserver and updates the global
 * ScanCounters. The sized walks share CollectSized and fill SizedFile rows while summing sizes.
 * The recursive walks and the file walks test StopRequested before entries. Timed routines hold a
 * BusyScope, which keeps ScanBusy set and stores LastScanTime. Sorting groups lines by the part up
 * to the first tab, ranks the groups by folded key, then sorts each group by its folded rest.
 */
#include "search/Walk.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace zelt::search {

tScanCounters ScanCounters;
std::atomic<bool> StopRequested{false};
std::atomic<bool> ScanBusy{false};
std::atomic<uint32_t> LastScanTime{0};

bool IsDotEntry(const std::string& name) { return name.empty() || name[0] == '.' || name[0] == '?'; }

bool IsSubfolderEntry(const DirEntry& e, uint32_t mask) {
  return !IsDotEntry(e.name) && (e.attributes & kAttrDirectory) && !(e.attributes & mask);
}

bool IsFileEntry(const DirEntry& e) { return !IsDotEntry(e.name) && !(e.attributes & kAttrDirectory); }

bool IsWantedFile(const DirEntry& e, uint32_t mask, const MaskList& masks) {
  return IsFileEntry(e) && !(e.attributes & mask) && masks.Matches(e.name);
}

bool IsFolderLink(const DirEntry& e) {
  return (e.attributes & kAttrDirectory) && (e.attributes & kAttrReparsePoint);
}

namespace {

// Folded keys of many texts in one buffer (no allocation per text).
class KeyArena {
 public:
  void Clear() {
    bytes_.clear();
    spans_.clear();
  }
  void Add(std::string_view text) {
    const size_t from = bytes_.size();
    AppendFoldedKey(text, bytes_);
    spans_.push_back({static_cast<uint32_t>(from), static_cast<uint32_t>(bytes_.size() - from)});
  }
  // The view points into bytes_, so a later Add may move the bytes; Order uses the views only
  // inside one sort.
  std::string_view operator[](size_t i) const { return std::string_view(bytes_).substr(spans_[i].first, spans_[i].second); }
  size_t Size() const { return spans_.size(); }
  // Positions 0..Size()-1 by key; equal keys keep their order.
  void Order(std::vector<uint32_t>& positions) const {
    positions.resize(spans_.size());
    for (uint32_t i = 0; i < positions.size(); ++i) positions[i] = i;
    // Breaking ties by position makes std::sort, which is not stable, give a stable order.
    std::sort(positions.begin(), positions.end(), [&](uint32_t a, uint32_t b) {
      const int c = (*this)[a].compare((*this)[b]);
      return c < 0 || (c == 0 && a < b);
    });
  }

 private:
  std::string bytes_;
  std::vector<std::pair<uint32_t, uint32_t>> spans_;
};

// A line's group part: up to and including its first tab (the folder of a recursive walk's
// line), or the whole text when it has none. As no group part is a proper prefix of another
// with a tab, the order of the folded texts is the order of the folded group parts, then,
// inside a group, the order of the folded rests.
size_t GroupLength(const std::string& text) {
  const size_t tab = text.find('\t');
  // A recursive line "folder<TAB>name" gives the folder plus the tab; a one-level name has no tab,
  // so all of it is group and its rest is empty.
  return tab == std::string::npos ? text.size() : tab + 1;
}

// For every line the rank of its group: parts that fold alike share a rank. Returns the count.
uint32_t RankLines(const FoundList& list, std::vector<uint32_t>& rankOf) {
  // First pass: each distinct group part, compared by exact bytes, gets an id in order of first
  // appearance; parts are views into the list's texts.
  std::vector<std::string_view> parts;
  std::unordered_map<std::string_view, uint32_t> ids;
  rankOf.resize(list.size());
  uint32_t group = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string_view part(list[i].text.data(), GroupLength(list[i].text));
    // The empty test guards the parts[group] lookup on the first line; comparing with the previous
    // part skips hashing for a run of one folder.
    if (parts.empty() || part != parts[group]) {  // a walk gives a folder's lines one after another
      // emplace returns the stored id for a part seen before; only a new part gets id parts.size()
      // and is pushed.
      group = ids.emplace(part, static_cast<uint32_t>(parts.size())).first->second;
      if (group == parts.size()) parts.push_back(part);
    }
    rankOf[i] = group;
  }
  KeyArena keys;
  for (const std::string_view part : parts) keys.Add(part);
  std::vector<uint32_t> byKey, rank(parts.size());
  keys.Order(byKey);
  uint32_t ranks = 0;
  // Dense ranks: a rank grows only where the folded key differs from the previous one. Example:
  // ids 0,1,2, with keys 1 and 2 equal and below key 0, get ranks 1,0,0 and a count of 2.
  for (size_t k = 0; k < byKey.size(); ++k) {
    if (k > 0 && keys[byKey[k]] != keys[byKey[k - 1]]) ++ranks;
    rank[byKey[k]] = ranks;
  }
  for (uint32_t& r : rankOf) r = rank[r];
  return parts.empty() ? 0 : ranks + 1;
}

}  // namespace

// A counting sort by group rank (which keeps the walk's order), then each group by the folded
// rest of its lines.
std::vector<uint32_t> SortedOrder(const FoundList& list) {
  std::vector<uint32_t> rankOf;
  const uint32_t ranks = RankLines(list, rankOf);
  // Counting sort by rank. Example: ranks {1,0,1} count into begin {0,1,2}, the prefix sums make
  // it {0,1,3}, and placing lines in index order gives order {1,0,2}, so walk order is kept inside
  // each rank.
  std::vector<uint32_t> begin(ranks + 1, 0);
  for (uint32_t r : rankOf) ++begin[r + 1];
  for (uint32_t r = 0; r < ranks; ++r) begin[r + 1] += begin[r];
  std::vector<uint32_t> order(list.size()), next(begin.begin(), begin.end() - 1);
  for (uint32_t i = 0; i < rankOf.size(); ++i) order[next[rankOf[i]]++] = i;

  KeyArena rests;
  std::vector<uint32_t> positions, slice;
  for (uint32_t r = 0; r < ranks; ++r) {
    const auto first = order.begin() + begin[r], last = order.begin() + begin[r + 1];
    if (last - first < 2) continue;
    rests.Clear();
    for (auto it = first; it != last; ++it) {
      const std::string& text = list[*it].text;
      rests.Add(std::string_view(text).substr(GroupLength(text)));
    }
    rests.Order(positions);
    // The group is copied first, because writing the permuted indexes back into the same range
    // would overwrite entries still to be read.
    slice.assign(first, last);
    for (size_t k = 0; k < positions.size(); ++k) first[k] = slice[positions[k]];
  }
  return order;
}

void SortFoundLines(FoundList& list) {
  std::vector<uint32_t> order = SortedOrder(list);
  // Moves the lines into place along the cycles of the permutation (no second list).
  constexpr uint32_t kPlaced = UINT32_MAX;
  for (uint32_t k = 0; k < order.size(); ++k) {
    // Marked slots are done, and a fixed point needs no move; kPlaced works as a mark while no
    // index reaches UINT32_MAX.
    if (order[k] == kPlaced || order[k] == k) continue;
    FoundLine held = std::move(list[k]);
    uint32_t j = k;
    while (order[j] != k) {
      const uint32_t from = order[j];
      list[j] = std::move(list[from]);
      order[j] = kPlaced;
      j = from;
    }
    list[j] = std::move(held);
    order[j] = kPlaced;
  }
}

std::string FormatElapsed(uint32_t ms) {
  // Example: 3,723,456 ms is 3723 s and reads 01:02:03,4. Tenths are truncated, and hours are not
  // wrapped, so they can run past two digits.
  const uint32_t seconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u,%u", seconds / 3600, seconds / 60 % 60, seconds % 60,
                ms % 1000 / 100);
  return text;
}

uint32_t NowMs() {
  using namespace std::chrono;
  // Cut to 32 bits, the value wraps about every 49.7 days; unsigned subtraction of two readings
  // still gives spans shorter than that.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {

const DirEnumerator& Enum(const DirEnumerator* en) { return en ? *en : SystemDirEnumerator(); }

// Marks a walk as running for its whole duration, also when it leaves by an exception.
class BusyScope {
 public:
  BusyScope() : start_(NowMs()) { ScanBusy = true; }
  // Runs on every exit, so ScanBusy is cleared and LastScanTime stored even when the walk throws.
  ~BusyScope() {
    LastScanTime = NowMs() - start_;
    ScanBusy = false;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  uint32_t start_;
};

// The file walk shared by the one-level and recursive routines and the worker threads.
// "folder<TAB>name", built in one allocation: a walk makes one for every file it finds.
std::string FolderTabName(const std::string& folder, const std::string& name) {
  std::string line;
  line.reserve(folder.size() + 1 + name.size());
  line.append(folder).append(1, '\t').append(name);
  return line;
}

class FileWalker {
 public:
  // With no observer, the hooks go to the member's do-nothing WalkObserver, so Walk calls them
  // without null checks. options_ is held by reference.
  FileWalker(FoundList& list, const FileWalkOptions& o)
      : list_(list), options_(o), masks_(o.masks), mask_(ExclusionMask(o.includeHidden)),
        en_(Enum(o.enumerator)), observer_(o.observer ? *o.observer : nullObserver_) {}

  void Walk(const std::string& folder, bool recurse) {
    const std::string base = WithPathDelimiter(folder);
    en_.ForEach(base, false, [&](const DirEntry& e) {
      // Returning false ends this folder's enumeration; each outer level sees the flag at its next
      // entry and ends too.
      if (StopRequested) return false;
      if (IsDotEntry(e.name)) return true;
      // Folders kept out by the mask fail this test and fall through to the file branch, where
      // they step the bar and are dropped.
      if (IsSubfolderEntry(e, mask_)) {
        if (!recurse) return true;  // one level: subfolders do not advance the bar
        observer_.Step();
        if (IsFolderLink(e)) return true;
        const std::string sub = base + e.name;
        ++ScanCounters.Folders;
        observer_.FolderEntered(sub);
        observer_.CountsChanged();
        Walk(sub, true);
        return true;
      }
      observer_.Step();
      if (!IsFileEntry(e)) return true;  // a folder the exclusion mask keeps out
      // Every file entry counts here, also hidden ones and those the masks reject; Found counts
      // only the wanted ones.
      ++ScanCounters.Files;
      if (IsWantedFile(e, mask_, masks_)) {
        ++ScanCounters.Found;
        const uint32_t icon = options_.icons ? options_.icons(base + e.name, e.attributes) : kNoIcon;
        list_.push_back({recurse ? FolderTabName(base, e.name) : e.name, FoundItemTag(icon, e.attributes)});
      }
      observer_.CountsChanged();
      return true;
    });
  }

 private:
  FoundList& list_;
  const FileWalkOptions& options_;
  MaskList masks_;
  uint32_t mask_;
  const DirEnumerator& en_;
  WalkObserver nullObserver_;
  WalkObserver& observer_;
};

void RunFileWalk(const std::string& folder, FoundList& list, const FileWalkOptions& options, bool recurse,
                 int progressMax) {
  BusyScope busy;
  ScanCounters.Clear();
  // With clearStop false, a stop that is already set is kept, and the walk ends at its first
  // entry.
  if (options.clearStop) StopRequested = false;
  FileWalker walker(list, options);
  // Walk announces only the subfolders it enters, so the start folder is announced here. The list
  // is appended to, not cleared.
  if (options.observer) {
    options.observer->Begin(progressMax);
    options.observer->FolderEntered(WithPathDelimiter(folder));
  }
  walker.Walk(folder, recurse);
  if (options.observer) options.observer->End();
}

// True for "C:" and for "C:" plus one delimiter; the recursive walk then gets a larger bar range.
bool IsDriveRoot(const std::string& folder) { return folder.size() <= 3 && folder.find(':') == 1; }

}  // namespace

bool HasSubfolders(const std::string& folder, uint32_t mask, const DirEnumerator* en) {
  bool found = false;
  // found is overwritten for each entry, but the enumeration stops at the first subfolder, so it
  // ends true only when one exists.
  Enum(en).ForEach(WithPathDelimiter(folder), false, [&](const DirEntry& e) {
    found = IsSubfolderEntry(e, mask);
    return !found;
  });
  return found;
}

namespace {
void CollectSubfolders(const std::string& folder, FoundList& list, uint32_t mask, bool markHasSub,
                       const DirEnumerator* en, bool countFiles) {
  // Filled locally and then moved in, so the caller's list is replaced rather than appended to;
  // tag 1 costs one more enumeration per subfolder.
  FoundList found;
  const std::string base = WithPathDelimiter(folder);
  Enum(en).ForEach(base, false, [&](const DirEntry& e) {
    if (countFiles && IsFileEntry(e)) ++ScanCounters.Files;
    if (IsSubfolderEntry(e, mask))
      found.push_back({e.name, markHasSub && HasSubfolders(base + e.name, mask, en) ? 1u : 0u});
    return true;
  });
  // Names have no tab, so each name is its own group and the sort is by folded name.
  SortFoundLines(found);
  list = std::move(found);
}
}  // namespace

void ListSubfolders(const std::string& folder, FoundList& list, uint32_t mask, bool markHasSub,
                    const DirEnumerator* en) {
  CollectSubfolders(folder, list, mask, markHasSub, en, false);
}

void ListSubfoldersCounted(const std::string& folder, FoundList& list, bool includeHidden, bool markHasSub,
                           const DirEnumerator* en) {
  BusyScope busy;
  ScanCounters.Clear();
  CollectSubfolders(folder, list, ExclusionMask(includeHidden), markHasSub, en, true);
}

void CollectFolderTree(const std::string& folder, FoundList& list, bool includeHidden, WalkObserver* observer,
                       const DirEnumerator* en) {
  BusyScope busy;
  ScanCounters.Clear();
  list.clear();
  const uint32_t mask = ExclusionMask(includeHidden);
  // Pre-order: a folder's path with its delimiter is added before its subfolders, and the final
  // sort orders the folded full paths.
  std::function<void(const std::string&)> walk = [&](const std::string& path) {
    if (StopRequested) return;
    const std::string base = WithPathDelimiter(path);
    list.push_back({base, 0});
    if (observer) observer->FolderEntered(base);
    Enum(en).ForEach(base, false, [&](const DirEntry& e) {
      if (IsFileEntry(e)) ++ScanCounters.Files;
      if (IsSubfolderEntry(e, mask) && !IsFolderLink(e)) {
        ++ScanCounters.Folders;
        walk(base + e.name);
      }
      if (observer) observer->Step();
      return !StopRequested;
    });
  };
  walk(folder);
  SortFoundLines(list);
}

void ListFilesInFolder(const std::string& folder, FoundList& list, const FileWalkOptions& options) {
  // One-level walks get a bar range of 100; recursive walks get 10000 at a drive root and 1000
  // elsewhere.
  RunFileWalk(folder, list, options, false, 100);
}

void CollectFilesRecursive(const std::string& folder, FoundList& list, const FileWalkOptions& options) {
  RunFileWalk(folder, list, options, true, IsDriveRoot(folder) ? 10000 : 1000);
}

namespace {
// The walk of the three size-summing routines: `take` decides per file entry.
uint64_t CollectSized(const std::string& folder, std::vector<SizedFile>& list, bool recurse, bool fullPath,
                      uint32_t mask, const DirEnumerator* en, const std::function<bool(const DirEntry&)>& take) {
  uint64_t total = 0;
  const std::string base = WithPathDelimiter(folder);
  Enum(en).ForEach(base, true, [&](const DirEntry& e) {
    if (StopRequested) return false;
    if (IsDotEntry(e.name)) return true;
    // Directories are never listed; when recursing, they are entered unless masked or linked, and
    // their sums add to the total.
    if (e.attributes & kAttrDirectory) {
      if (recurse && IsSubfolderEntry(e, mask) && !IsFolderLink(e))
        total += CollectSized(base + e.name, list, true, fullPath, mask, en, take);
      return true;
    }
    if ((e.attributes & mask) || !take(e)) return true;
    list.push_back({fullPath ? base + e.name : e.name, e.size, e.lastWrite});
    total += e.size;
    return true;
  });
  return total;
}
}  // namespace

uint64_t CollectFilesWithTotal(const std::string& folder, std::vector<SizedFile>& list, const std::string& masks,
                               bool recurse, uint32_t mask, const DirEnumerator* en) {
  const MaskList own(masks);  // its own copy: the shared list of the other walks is left alone
  return CollectSized(folder, list, recurse, true, mask, en,
                      [&](const DirEntry& e) { return own.Matches(e.name); });
}

bool PassesExtensionList(const std::string& name, const std::string& extensions) {
  if (extensions.empty() || extensions == "*.*") return true;
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return true;
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    return s;
  };
  std::string list = lower(extensions);
  // The closing dot makes each extension end in one: ".pas.dpr" becomes ".pas.dpr.", so
  // "Unit1.PAS" is found as ".pas." and "a.pa" is not. Only ASCII letters are lowered.
  if (list.back() != '.') list += '.';
  return list.find(lower(name.substr(dot)) + ".") != std::string::npos;
}

uint64_t CollectFilesByExtension(const std::string& folder, std::vector<SizedFile>& list,
                                 const std::string& extensions, uint32_t mask, bool recurse,
                                 const DirEnumerator* en) {
  return CollectSized(folder, list, recurse, recurse, mask, en,
                      [&](const DirEntry& e) { return PassesExtensionList(e.name, extensions); });
}

uint64_t ListFolderEntries(const std::string& folder, std::vector<SizedFile>& list, const std::string& pattern,
                           uint32_t mask, const DirEnumerator* en) {
  return CollectSized(folder, list, false, false, mask, en,
                      [&](const DirEntry& e) { return MatchesMask(e.name, pattern); });
}

std::string WithPathDelimiter(const std::string& folder) {
  if (folder.empty()) return folder;
  const char last = folder.back();
  if (last == kPathDelimiter || last == '/') return folder;
  return folder + kPathDelimiter;
}

}  // namespace zelt::search
