// Directory enumeration behind a small interface, so the walk rules are the same on every
// platform and tests can walk an in-memory tree (hidden, system and linked folders).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace zelt::search {

// Attribute bits as Windows reports them; the POSIX enumerator maps to the same bits.
enum : uint32_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
  kAttrReparsePoint = 0x400,  // symbolic links and junctions
};

struct DirEntry {
  std::string name;         // UTF-8, no folder
  uint32_t attributes = 0;
  uint64_t size = 0;        // filled only when details were asked for
  int64_t lastWrite = 0;    // seconds since 1970-01-01 UTC; filled only with details
  int64_t created = 0;      // creation and last access, same scale; filled only by ForEachWithTimes
  int64_t lastAccess = 0;   // (0 where the system keeps no creation time)
};

class DirEnumerator {
 public:
  virtual ~DirEnumerator() = default;
  // Calls `visit` for every entry of `folder` in the order the system returns them, until
  // `visit` answers false. Size and time are read only when `wantDetails` is set (they cost a
  // stat per entry on POSIX). Returns false when the folder cannot be opened.
  virtual bool ForEach(const std::string& folder, bool wantDetails,
                       const std::function<bool(const DirEntry&)>& visit) const = 0;
  // As ForEach with details, and the creation and last-access times filled as well.
  virtual bool ForEachWithTimes(const std::string& folder,
                                const std::function<bool(const DirEntry&)>& visit) const {
    return ForEach(folder, true, visit);
  }
};

// The enumerator of this platform (FindFirstFileExW on Windows, readdir elsewhere).
const DirEnumerator& SystemDirEnumerator();

#ifdef _WIN32
constexpr char kPathDelimiter = '\\';
#else
constexpr char kPathDelimiter = '/';
#endif

// Adds the path delimiter when the folder does not end with one.
std::string WithPathDelimiter(const std::string& folder);

}  // namespace zelt::search
