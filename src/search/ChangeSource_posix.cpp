// inotify change source for the native build. Every notification is a filter over one inotify
// descriptor: an event that matches a filter marks it signalled until it is re-armed. With
// subfolders every folder below gets a watch, and folders made later get one as they appear.
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "search/Monitoring.h"

namespace zelt::search {
namespace {

constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB |
                                IN_ACCESS | IN_DELETE_SELF | IN_ONLYDIR;

// Does an inotify event answer a FILE_NOTIFY_CHANGE_* filter?
bool Matches(uint32_t filter, const inotify_event& e) {
  const bool folder = (e.mask & IN_ISDIR) != 0;
  const bool named = (e.mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) != 0;
  if ((filter & 0x002) && named && folder) return true;                     // folder name
  if ((filter & 0x001) && named && !folder) return true;                    // file name
  if ((filter & (0x008 | 0x010)) && (e.mask & IN_MODIFY) && !folder) return true;  // size, last write
  if ((filter & (0x004 | 0x040 | 0x100)) && (e.mask & IN_ATTRIB)) return true;    // attributes, times, security
  if ((filter & 0x020) && (e.mask & IN_ACCESS) && !folder) return true;     // last access
  return false;
}

class InotifySource : public ChangeSource {
 public:
  ~InotifySource() override {
    if (fd_ >= 0) close(fd_);
    if (wake_[0] >= 0) close(wake_[0]);
    if (wake_[1] >= 0) close(wake_[1]);
  }
  bool Open(const std::string& folder, const std::vector<uint32_t>& filters, bool subfolders) override {
    filters_ = filters;
    subfolders_ = subfolders;
    signalled_.assign(filters.size(), false);
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd_ < 0 || filters.empty()) return false;
    for (uint32_t f : filters)
      if (f == 0) return false;  // the platform refuses an empty filter too
    return Watch(folder, 0);
  }
  int Wait(uint32_t timeoutMs) override {
    for (;;) {
      for (size_t i = 0; i < signalled_.size(); ++i)
        if (signalled_[i]) return static_cast<int>(i);
      pollfd fds[2] = {{wake_[0], POLLIN, 0}, {fd_, POLLIN, 0}};
      const int n = poll(fds, 2, timeoutMs == kInfinite ? -1 : static_cast<int>(timeoutMs));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return kFailed;
      if (fds[0].revents) return kStopped;
      if (n == 0) return kTimedOut;
      if (!ReadEvents()) return kFailed;
    }
  }
  bool Rearm(int index) override {
    if (index < 0 || static_cast<size_t>(index) >= signalled_.size()) return false;
    signalled_[index] = false;
    return true;
  }
  void Stop() override {
    if (wake_[1] >= 0) {
      const char c = 1;
      (void)!write(wake_[1], &c, 1);
    }
  }

 private:
  bool Watch(const std::string& folder, int depth) {
    const int wd = inotify_add_watch(fd_, folder.c_str(), kWatchMask);
    if (wd < 0) return depth > 0;  // a subfolder that vanished meanwhile is no failure
    folders_[wd] = folder;
    if (!subfolders_) return true;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return true;
    while (dirent* entry = readdir(dir)) {
      if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, "..")) continue;
      const std::string path = folder + "/" + entry->d_name;
      struct stat st {};
      if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) Watch(path, depth + 1);  // links not followed
    }
    closedir(dir);
    return true;
  }
  bool ReadEvents() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n < 0) return errno == EAGAIN || errno == EINTR;
      if (n == 0) return true;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (e->mask & IN_IGNORED) {
          folders_.erase(e->wd);
          continue;
        }
        // A watched folder's own change (IN_DELETE_SELF aside) is reported by its parent.
        if (e->len == 0) continue;
        for (size_t i = 0; i < filters_.size(); ++i)
          if (Matches(filters_[i], *e)) signalled_[i] = true;
        if (subfolders_ && (e->mask & (IN_CREATE | IN_MOVED_TO)) && (e->mask & IN_ISDIR)) {
          auto it = folders_.find(e->wd);
          if (it != folders_.end()) Watch(it->second + "/" + e->name, 1);
        }
      }
    }
  }

  int fd_ = -1;
  int wake_[2] = {-1, -1};
  bool subfolders_ = false;
  std::vector<uint32_t> filters_;
  std::vector<bool> signalled_;
  std::map<int, std::string> folders_;
};

}  // namespace

std::unique_ptr<ChangeSource> MakePlatformChangeSource() { return std::make_unique<InotifySource>(); }

}  // namespace zelt::search
#endif
