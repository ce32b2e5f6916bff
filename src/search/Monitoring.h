// Folder monitoring: the event set and its platform filters, the log line, the test window's
// filter table and sort keys, and the monitoring thread over a change source (Win32 change
// notifications in the Windows build, inotify natively), so the thread is the same code in both.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/Language.h"

namespace zelt::search {

enum tZeltMonitoringEvent : uint8_t {
  zmeFolderName = 0, zmeFileName, zmeSize, zmeAttributes, zmeCreation, zmeLastWrite, zmeLastAccess, zmeSecurity
};
constexpr int kMonitoringEventCount = 8;
using tZeltMonitoringEvents = uint8_t;  // bit n for event n
constexpr tZeltMonitoringEvents kDefaultMonitoringEvents = 1u << zmeFileName;

// The change-notification filter flag of an event (FILE_NOTIFY_CHANGE_*), and of a set.
uint32_t PlatformFilter(tZeltMonitoringEvent event);
uint32_t PlatformFilter(tZeltMonitoringEvents events);
// The log message and the check-box label of an event; the standard mode's one message.
const TextPair& MonitoringMessage(tZeltMonitoringEvent event);
const TextPair& MonitoringLabel(tZeltMonitoringEvent event);
extern const TextPair kStandardChangeMessage;
// "A,B" lists of event names ("folder", "file", "size", "attributes", "creation", "write",
// "access", "security"); false on an unknown name or an empty list.
bool ParseMonitoringEvents(const std::string& list, tZeltMonitoringEvents& events);
const char* MonitoringEventName(tZeltMonitoringEvent event);

// One log line: "%2d:%2d:%2d" + decimal separator + "%3d" with every blank turned into "0"
// (12 characters with a one-character separator), then the message.
std::string MonitoringLogLine(int hour, int minute, int second, int millisecond, const std::string& decimalSeparator,
                              const std::string& message);

// The test window's filter box.
struct tComboBoxFilter {
  TextPair name;
  const char* masks;
};
extern const tComboBoxFilter kMonitorFilters[6];
// Sort keys of the test window: by name caption \1 type \1, by type type \1 caption \1.
std::string MonitorSortKey(bool byType, const std::string& caption, const std::string& type);
// ASCII case-insensitive comparison of two keys (<0, 0, >0).
int CompareSortKeys(const std::string& a, const std::string& b);

// Where a change comes from. Open one notification per filter on a folder; Wait answers the
// index of a signalled notification, kStopped after Stop, kTimedOut or kFailed; Rearm readies a
// notification for its next change. Stop may be called from any thread and wakes a Wait.
class ChangeSource {
 public:
  static constexpr int kStopped = -1, kTimedOut = -2, kFailed = -3;
  static constexpr uint32_t kInfinite = 0xFFFFFFFFu;
  virtual ~ChangeSource() = default;
  virtual bool Open(const std::string& folder, const std::vector<uint32_t>& filters, bool subfolders) = 0;
  virtual int Wait(uint32_t timeoutMs) = 0;
  virtual bool Rearm(int index) = 0;
  virtual void Stop() = 0;
};
// The platform's source (FindFirstChangeNotificationW or inotify).
std::unique_ptr<ChangeSource> MakePlatformChangeSource();

// tZeltMonitoring: watches one folder on a worker thread. In the standard mode one
// notification for `events`, waited on with the time-out; in the extended mode eight, one per
// event. Every signal is handed to `post` (from the worker thread: the caller must not block
// in it; a window posts a message) with the event, or -1 in the standard mode. A source that
// cannot be opened or a failed wait ends the thread quietly.
class tZeltMonitoring {
 public:
  using Post = std::function<void(int event)>;
  tZeltMonitoring(std::unique_ptr<ChangeSource> source, std::string folder, uint32_t timeoutMs, bool subfolders,
                  bool extended, tZeltMonitoringEvents events, Post post);
  // Stops the thread and waits for it to end: after this no `post` runs.
  ~tZeltMonitoring();
  void Stop();
  // The thread has ended (stopped, or the source failed).
  bool Ended() const { return ended_; }
  // The source was opened.
  bool Opened() const { return opened_; }

 private:
  void Run();
  std::unique_ptr<ChangeSource> source_;
  std::string folder_;
  uint32_t timeout_;
  bool subfolders_, extended_;
  tZeltMonitoringEvents events_;
  Post post_;
  std::atomic<bool> stop_{false}, ended_{false}, opened_{false};
  std::thread thread_;
};

}  // namespace zelt::search
