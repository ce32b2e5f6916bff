#include "search/Walk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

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

void SortFoundLines(FoundList& list) {
  // The folded names are made once and stay in place; the sort moves only their indexes.
  std::vector<std::u32string> keys;
  keys.reserve(list.size());
  for (const FoundLine& line : list) keys.push_back(FoldName(line.text));
  std::vector<size_t> order(list.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  FoundList sorted;
  sorted.reserve(list.size());
  for (size_t i : order) sorted.push_back(std::move(list[i]));
  list.swap(sorted);
}

std::string FormatElapsed(uint32_t ms) {
  const uint32_t seconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u,%u", seconds / 3600, seconds / 60 % 60, seconds % 60,
                ms % 1000 / 100);
  return text;
}

uint32_t NowMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {

const DirEnumerator& Enum(const DirEnumerator* en) { return en ? *en : SystemDirEnumerator(); }

// Marks a walk as running for its whole duration, also when it leaves by an exception.
class BusyScope {
 public:
  BusyScope() : start_(NowMs()) { ScanBusy = true; }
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
  FileWalker(FoundList& list, const FileWalkOptions& o)
      : list_(list), options_(o), masks_(o.masks), mask_(ExclusionMask(o.includeHidden)),
        en_(Enum(o.enumerator)), observer_(o.observer ? *o.observer : nullObserver_) {}

  void Walk(const std::string& folder, bool recurse) {
    const std::string base = WithPathDelimiter(folder);
    en_.ForEach(base, false, [&](const DirEntry& e) {
      if (StopRequested) return false;
      if (IsDotEntry(e.name)) return true;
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
  if (options.clearStop) StopRequested = false;
  FileWalker walker(list, options);
  if (options.observer) {
    options.observer->Begin(progressMax);
    options.observer->FolderEntered(WithPathDelimiter(folder));
  }
  walker.Walk(folder, recurse);
  if (options.observer) options.observer->End();
}

bool IsDriveRoot(const std::string& folder) { return folder.size() <= 3 && folder.find(':') == 1; }

}  // namespace

bool HasSubfolders(const std::string& folder, uint32_t mask, const DirEnumerator* en) {
  bool found = false;
  Enum(en).ForEach(WithPathDelimiter(folder), false, [&](const DirEntry& e) {
    found = IsSubfolderEntry(e, mask);
    return !found;
  });
  return found;
}

namespace {
void CollectSubfolders(const std::string& folder, FoundList& list, uint32_t mask, bool markHasSub,
                       const DirEnumerator* en, bool countFiles) {
  FoundList found;
  const std::string base = WithPathDelimiter(folder);
  Enum(en).ForEach(base, false, [&](const DirEntry& e) {
    if (countFiles && IsFileEntry(e)) ++ScanCounters.Files;
    if (IsSubfolderEntry(e, mask))
      found.push_back({e.name, markHasSub && HasSubfolders(base + e.name, mask, en) ? 1u : 0u});
    return true;
  });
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
