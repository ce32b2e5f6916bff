// Win32 change source: one FindFirstChangeNotificationW per filter and a stop event, waited on
// together. Compiled into the engine on Windows only; <windows.h> stays inside this file.
#ifdef _WIN32
#include <windows.h>

#include "base/Utf.h"
#include "search/Monitoring.h"

namespace zelt::search {
namespace {

class Win32Source : public ChangeSource {
 public:
  // The event is manual-reset and starts unsignalled, so once Stop sets it every later Wait
  // returns kStopped.
  Win32Source() : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Win32Source() override {
    for (HANDLE h : handles_) FindCloseChangeNotification(h);
    if (stop_) CloseHandle(stop_);
  }
  bool Open(const std::string& folder, const std::vector<uint32_t>& filters, bool subfolders) override {
    // The stop event takes the first wait slot, so the filters must leave room for it below
    // MAXIMUM_WAIT_OBJECTS.
    if (!stop_ || filters.empty() || filters.size() >= MAXIMUM_WAIT_OBJECTS) return false;
    const std::wstring path = Utf8ToWide(folder);
    for (uint32_t f : filters) {
      HANDLE h = FindFirstChangeNotificationW(path.c_str(), subfolders ? TRUE : FALSE, f);
      // Handles opened before a failure stay in handles_, and the destructor closes them.
      if (h == INVALID_HANDLE_VALUE) return false;
      handles_.push_back(h);
    }
    return true;
  }
  int Wait(uint32_t timeoutMs) override {
    // The stop event goes first, so it wins whenever it is signalled together with a filter.
    std::vector<HANDLE> all{stop_};
    all.insert(all.end(), handles_.begin(), handles_.end());
    const DWORD r = WaitForMultipleObjects(static_cast<DWORD>(all.size()), all.data(), FALSE,
                                           timeoutMs == kInfinite ? INFINITE : timeoutMs);
    if (r == WAIT_OBJECT_0) return kStopped;
    if (r == WAIT_TIMEOUT) return kTimedOut;
    // Subtracts the stop slot: the handle in slot 2 is filter index 1.
    if (r > WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + all.size()) return static_cast<int>(r - WAIT_OBJECT_0 - 1);
    return kFailed;
  }
  // Until it is re-armed, a handle that fired stays signalled, and Wait keeps reporting that same
  // index.
  bool Rearm(int index) override {
    return index >= 0 && static_cast<size_t>(index) < handles_.size() && FindNextChangeNotification(handles_[index]);
  }
  void Stop() override {
    if (stop_) SetEvent(stop_);
  }

 private:
  HANDLE stop_;
  std::vector<HANDLE> handles_;
};

}  // namespace

std::unique_ptr<ChangeSource> MakePlatformChangeSource() { return std::make_unique<Win32Source>(); }

}  // namespace zelt::search
#endif
