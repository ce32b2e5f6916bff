// The folder walk every file tool uses: which entries count, the result lines and their tags,
// the shared counters and flags, and the walk routines.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "search/DirEnum.h"
#include "search/Masks.h"

namespace zelt::search {

// ---- Entry classes ---------------------------------------------------------------------

// Attribute exclusion mask of an include-hidden option: hidden + system when they are not wanted.
constexpr uint32_t ExclusionMask(bool includeHidden) { return includeHidden ? 0 : kAttrHidden | kAttrSystem; }

// Names beginning with "." (or "?", the stand-in for characters the ANSI code page cannot show)
// are never entered, counted or listed.
bool IsDotEntry(const std::string& name);
bool IsSubfolderEntry(const DirEntry& e, uint32_t mask);
bool IsFileEntry(const DirEntry& e);
bool IsWantedFile(const DirEntry& e, uint32_t mask, const MaskList& masks);
// A linked folder (symbolic link, junction). Recursive walks never enter one, so a link to a
// parent folder cannot make a walk endless.
bool IsFolderLink(const DirEntry& e);

// ---- Result lines ----------------------------------------------------------------------

constexpr uint32_t kNoIcon = 0xFFFFFF;
// Low 24 bits: index of the small icon in the system image list; top 8: low byte of attributes.
constexpr uint32_t FoundItemTag(uint32_t iconIndex, uint32_t attributes) {
  return ((attributes & 0xFF) << 24) | (iconIndex & 0xFFFFFF);
}
constexpr uint32_t TagIcon(uint32_t tag) { return tag & 0xFFFFFF; }

struct FoundLine {
  std::string text;  // recursive walks: folder with delimiter + TAB + name; one level: the name
  uint32_t tag = 0;
};
using FoundList = std::vector<FoundLine>;

// Sorts result lines by text without regard to case (stable, duplicates kept).
void SortFoundLines(FoundList& list);
// The indexes of the lines in that order, the list left as it is.
std::vector<uint32_t> SortedOrder(const FoundList& list);

// ---- Shared state (one instance for the whole program) ---------------------------------

// Written by walks (possibly on a worker thread) and read by windows on a timer: atomics.
struct tScanCounters {
  std::atomic<int32_t> Folders{0};  // subfolders entered; the start folder is not counted
  std::atomic<int32_t> Files{0};    // file entries met
  std::atomic<int32_t> Found{0};    // files that passed the masks
  void Clear() { Folders = 0; Files = 0; Found = 0; }
};
extern tScanCounters ScanCounters;
extern std::atomic<bool> StopRequested;   // set by a Stop button; tested before every entry
extern std::atomic<bool> ScanBusy;        // a walk runs: tool windows refuse to close
extern std::atomic<uint32_t> LastScanTime;  // milliseconds of the last walk

// "00:01:05,4" for 65,432 ms: hours, minutes, seconds (two digits each), tenths.
std::string FormatElapsed(uint32_t milliseconds);
// Milliseconds of a monotonic clock, for `FormatElapsed(NowMs() - start)`.
uint32_t NowMs();

// ---- Walk routines ---------------------------------------------------------------------

// What a window wants to hear while a walk runs. Every hook runs on the walking thread; the
// window-thread variant pumps messages in Step() so the Stop button stays reachable.
class WalkObserver {
 public:
  virtual ~WalkObserver() = default;
  virtual void Begin(int /*progressMax*/) {}
  virtual void FolderEntered(const std::string& /*folder*/) {}
  virtual void CountsChanged() {}  // after any counter changed
  virtual void Step() {}           // once per entry that advances the progress bar
  virtual void End() {}
};

// Looks up the small system icon of a path; empty when icons are not wanted.
using IconLookup = std::function<uint32_t(const std::string& path, uint32_t attributes)>;

struct FileWalkOptions {
  bool includeHidden = false;
  std::string masks;               // mask text; empty finds everything
  IconLookup icons;                // empty: tags carry kNoIcon
  WalkObserver* observer = nullptr;
  const DirEnumerator* enumerator = nullptr;  // null: the system's
  bool clearStop = true;           // window-thread walks clear StopRequested at the start
};

bool HasSubfolders(const std::string& folder, uint32_t mask, const DirEnumerator* en = nullptr);
// One level; names, tag 1 when `markHasSub` and the subfolder has subfolders itself; sorted.
void ListSubfolders(const std::string& folder, FoundList& list, uint32_t mask, bool markHasSub,
                    const DirEnumerator* en = nullptr);
// As ListSubfolders, and counts the files met; measures LastScanTime.
void ListSubfoldersCounted(const std::string& folder, FoundList& list, bool includeHidden,
                           bool markHasSub, const DirEnumerator* en = nullptr);
// The start folder and every subfolder (pre-order), full paths with delimiter; sorted.
void CollectFolderTree(const std::string& folder, FoundList& list, bool includeHidden,
                       WalkObserver* observer = nullptr, const DirEnumerator* en = nullptr);
// One level of wanted files: bare names with tags.
void ListFilesInFolder(const std::string& folder, FoundList& list, const FileWalkOptions& options);
// Every level: folder + TAB + name with tags, in the order the system returns entries.
void CollectFilesRecursive(const std::string& folder, FoundList& list, const FileWalkOptions& options);

// Full paths (one level names when not `recurse`) with a size or last-write tag; returns the sum
// of the collected sizes.
struct SizedFile {
  std::string path;
  uint64_t size = 0;
  int64_t lastWrite = 0;  // seconds since 1970 UTC
};
uint64_t CollectFilesWithTotal(const std::string& folder, std::vector<SizedFile>& list,
                               const std::string& masks, bool recurse, uint32_t mask,
                               const DirEnumerator* en = nullptr);
// Extension list ".pas.dpr.dfm": files without an extension always pass.
bool PassesExtensionList(const std::string& name, const std::string& extensions);
uint64_t CollectFilesByExtension(const std::string& folder, std::vector<SizedFile>& list,
                                 const std::string& extensions, uint32_t mask, bool recurse,
                                 const DirEnumerator* en = nullptr);
// One level: files and folders matching `pattern`, except attribute classes in `mask` and
// names beginning with "."; returns the size sum.
uint64_t ListFolderEntries(const std::string& folder, std::vector<SizedFile>& list,
                           const std::string& pattern, uint32_t mask, const DirEnumerator* en = nullptr);

}  // namespace zelt::search
