// readdir-based enumeration for the native build.
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "search/DirEnum.h"

namespace zelt::search {
namespace {

class PosixDirEnumerator final : public DirEnumerator {
 public:
  bool ForEach(const std::string& folder, bool wantDetails,
               const std::function<bool(const DirEntry&)>& visit) const override {
    return Enumerate(folder, wantDetails, false, visit);
  }
  bool ForEachWithTimes(const std::string& folder,
                        const std::function<bool(const DirEntry&)>& visit) const override {
    return Enumerate(folder, true, true, visit);
  }

 private:
  static bool Enumerate(const std::string& folder, bool wantDetails, bool allTimes,
                        const std::function<bool(const DirEntry&)>& visit) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    const int dirFd = dirfd(dir);
    DirEntry entry;
    while (const dirent* d = readdir(dir)) {
      entry.name = d->d_name;
      if (!Describe(dirFd, d->d_type, wantDetails, &entry)) continue;
      if (allTimes) ReadBirthAndAccess(dirFd, &entry);
      if (!visit(entry)) break;
    }
    closedir(dir);
    return true;
  }

  // Creation ("birth") time where the file system keeps one, and the last access.
  static void ReadBirthAndAccess(int dirFd, DirEntry* entry) {
    struct statx sx {};
    entry->created = 0;
    entry->lastAccess = 0;
    if (statx(dirFd, entry->name.c_str(), 0, STATX_BTIME | STATX_ATIME, &sx) != 0) return;
    if (sx.stx_mask & STATX_BTIME) entry->created = sx.stx_btime.tv_sec;
    if (sx.stx_mask & STATX_ATIME) entry->lastAccess = sx.stx_atime.tv_sec;
  }

  // Maps the entry to Windows-style attributes. A link to a folder becomes a folder with the
  // reparse-point bit (never entered); a link to a file stays a file. Devices, pipes and
  // sockets are not files a walk should open, so they are skipped.
  static bool Describe(int dirFd, unsigned char type, bool wantDetails, DirEntry* entry) {
    struct stat st {};
    bool haveStat = false;
    entry->attributes = 0;
    entry->size = 0;
    entry->lastWrite = 0;
    if (type == DT_LNK || type == DT_UNKNOWN) {
      if (type == DT_UNKNOWN) {
        if (fstatat(dirFd, entry->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        if (!S_ISLNK(st.st_mode)) {
          haveStat = true;
          type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
        }
      }
      if (!haveStat) {
        entry->attributes |= kAttrReparsePoint;
        if (fstatat(dirFd, entry->name.c_str(), &st, 0) != 0) return false;  // dangling link
        haveStat = true;
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
      }
    }
    if (type == DT_DIR) {
      entry->attributes |= kAttrDirectory;
    } else if (type == DT_REG) {
      entry->attributes |= kAttrArchive;
    } else {
      return false;
    }
    if (wantDetails) {
      if (!haveStat && fstatat(dirFd, entry->name.c_str(), &st, 0) != 0) return false;
      if (!(entry->attributes & kAttrDirectory)) entry->size = static_cast<uint64_t>(st.st_size);
      entry->lastWrite = static_cast<int64_t>(st.st_mtime);
      // Read-only as Wine maps it: nobody may write (no extra system call per entry).
      if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) entry->attributes |= kAttrReadOnly;
    }
    return true;
  }
};

}  // namespace

const DirEnumerator& SystemDirEnumerator() {
  static const PosixDirEnumerator enumerator;
  return enumerator;
}

}  // namespace zelt::search
#endif
