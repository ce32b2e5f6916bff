// zelt monitor: watches a folder with the monitoring thread and prints one log line per signal.
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <sstream>

#include "base/Json.h"
#include "base/Utf.h"
#include "cli/Command.h"
#include "search/Monitoring.h"

namespace zelt::cli {
namespace {

using namespace zelt::search;
using Clock = std::chrono::steady_clock;

// One change signal and the wall-clock time it was queued. A negative event stands for the
// standard change message, as Line shows.
struct Signal {
  int event;
  std::chrono::system_clock::time_point at;
};

// What the thread posts: kept in a queue, read by the main thread (the thread never blocks on it).
class SignalQueue {
 public:
  // Called from the monitoring thread. The time stamp is taken under the lock, so stamps follow
  // queue order.
  void Push(int event) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back({event, std::chrono::system_clock::now()});
    ready_.notify_one();
  }
  // Waits until a signal is queued or the deadline passes; the predicate absorbs spurious wakeups.
  // It returns false only when the deadline passes with the queue empty.
  bool Pop(Signal& s, Clock::time_point until) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!ready_.wait_until(lock, until, [&] { return !queue_.empty(); })) return false;
    s = queue_.front();
    queue_.pop_front();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Signal> queue_;
};

// Checks with stat, using a wide path on Windows so that UTF-8 names reach the file system intact.
bool IsFolder(const std::string& path) {
#ifdef _WIN32
  struct _stat64 st {};
  return _wstat64(Utf8ToWide(path).c_str(), &st) == 0 && (st.st_mode & _S_IFDIR);
#else
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

std::string Line(const Signal& s) {
  const std::time_t t = std::chrono::system_clock::to_time_t(s.at);
  // localtime may return null. Hour, minute and second then fall back to 0.
  const std::tm* local = std::localtime(&t);
  // Milliseconds within the current second. For example, a signal at 12:00:03.457 gives 457.
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(s.at.time_since_epoch()).count() % 1000);
  const TextPair& message =
      s.event < 0 ? kStandardChangeMessage : MonitoringMessage(static_cast<tZeltMonitoringEvent>(s.event));
  return MonitoringLogLine(local ? local->tm_hour : 0, local ? local->tm_min : 0, local ? local->tm_sec : 0, ms, ".",
                           message.en);
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json"), subfolders = args.Flag("--subfolders"), extended = args.Flag("--extended");
  bool hasEvents = false, hasCount = false, hasSeconds = false;
  const std::string eventList = args.Option("--events", &hasEvents);
  const std::string countText = args.Option("--count", &hasCount);
  const std::string secondsText = args.Option("--seconds", &hasSeconds);
  if (!args.UnknownOption().empty()) return Fail(io, "monitor", "unknown option " + TerminalText(args.UnknownOption()), 2);
  if (args.Rest().size() != 1) return Fail(io, "monitor", "usage: zelt monitor DIR [--subfolders] [--extended] ...", 2);
  const std::string folder = args.Rest()[0];
  tZeltMonitoringEvents events = kDefaultMonitoringEvents;
  if (hasEvents && !ParseMonitoringEvents(eventList, events))
    return Fail(io, "monitor", "unknown event in " + TerminalText(eventList) +
                                   " (folder, file, size, attributes, creation, write, access, security)");
  unsigned long long count = 0, seconds = 0;
  // --count must be positive, and --seconds must be 1 to 86400, which is one day.
  if (hasCount && (!ParseNumber(countText, &count) || count == 0))
    return Fail(io, "monitor", "count must be a positive number: " + TerminalText(countText));
  if (hasSeconds && (!ParseNumber(secondsText, &seconds) || seconds == 0 || seconds > 86400))
    return Fail(io, "monitor", "seconds must be 1 to 86400: " + TerminalText(secondsText));
  // At least one limit is required so the reading loop below has a stop condition.
  if (!hasCount && !hasSeconds) return Fail(io, "monitor", "give --count N or --seconds S (or both)");
  if (!IsFolder(folder)) return Fail(io, "monitor", "not a folder: " + TerminalText(folder));

  SignalQueue queue;
  // The callback pushes into the queue, which is declared before the monitor and so is destroyed
  // after it, staying alive while the monitor can still post.
  tZeltMonitoring monitor(MakePlatformChangeSource(), folder, 1000, subfolders, extended, events,
                          [&queue](int event) { queue.Push(event); });
  while (!monitor.Opened() && !monitor.Ended()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (!monitor.Opened()) return Fail(io, "monitor", "cannot watch " + TerminalText(folder));

  // Without --seconds the deadline is set a year ahead, so in practice only --count ends the loop.
  const Clock::time_point end = hasSeconds ? Clock::now() + std::chrono::seconds(seconds) : Clock::now() + std::chrono::hours(24 * 365);
  unsigned long long seen = 0;
  Signal s{};
  // The loop stops after count signals, or when Pop reaches the deadline with an empty queue.
  // Signals already queued at the deadline are still read until the queue is empty.
  while ((!hasCount || seen < count) && queue.Pop(s, end)) {
    ++seen;
    if (json) {
      std::ostringstream line;
      {
        JsonWriter w(line, false);
        w.BeginObject().Field("line", Line(s))
            .Field("event", s.event < 0 ? std::string("change") : MonitoringEventName(static_cast<tZeltMonitoringEvent>(s.event)))
            .EndObject();
      }
      // Each line is flushed so a reader of the output sees the signal as it happens.
      io.out << line.str() << "\n" << std::flush;
    } else {
      io.out << Line(s) << "\n" << std::flush;
    }
  }
  // The command ends with 0 even when no signal arrived.
  return 0;
}

}  // namespace

ZELT_COMMAND(monitor,
             "monitor DIR [--subfolders] [--extended] [--events LIST] [--count N] [--seconds S] [--json]",
             "watches a folder and prints one log line per change signal (LIST: folder,file,size,attributes,"
             "creation,write,access,security)", Run);

}  // namespace zelt::cli
