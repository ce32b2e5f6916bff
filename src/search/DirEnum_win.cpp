// FindFirstFileExW-based enumeration. Compiled into the engine on Windows only, so the console
// tool and the program walk folders with the same code; <windows.h> stays inside this file.
#ifdef _WIN32
#include <windows.h>

#include "base/Utf.h"
#include "search/DirEnum.h"

namespace zelt::search {
namespace {

int64_t UnixSeconds(const FILETIME& time) {
  const uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<int64_t>(ticks / 10000000ULL) - 11644473600LL;
}

class WinDirEnumerator final : public DirEnumerator {
 public:
  bool ForEach(const std::string& folder, bool /*wantDetails*/,
               const std::function<bool(const DirEntry&)>& visit) const override {
    // FindNextFile returns size and last write at no extra cost.
    return Enumerate(folder, false, visit);
  }
  bool ForEachWithTimes(const std::string& folder,
                        const std::function<bool(const DirEntry&)>& visit) const override {
    return Enumerate(folder, true, visit);
  }

 private:
  static bool Enumerate(const std::string& folder, bool allTimes,
                        const std::function<bool(const DirEntry&)>& visit) {
    const std::wstring pattern = Utf8ToWide(WithPathDelimiter(folder)) + L"*.*";
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                         nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return false;
    DirEntry entry;
    do {
      entry.name = WideToUtf8(data.cFileName);
      entry.attributes = data.dwFileAttributes;
      entry.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
      entry.lastWrite = UnixSeconds(data.ftLastWriteTime);
      if (allTimes) {
        entry.created = UnixSeconds(data.ftCreationTime);
        entry.lastAccess = UnixSeconds(data.ftLastAccessTime);
      }
      if (!visit(entry)) break;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return true;
  }
};

}  // namespace

const DirEnumerator& SystemDirEnumerator() {
  static const WinDirEnumerator enumerator;
  return enumerator;
}

}  // namespace zelt::search
#endif
