/*
 * Tests folder monitoring: mapping event sets to platform filter masks, texts for each event,
 * parsing of comma-separated event names, log line layout, the filter table and sort keys. The
 * monitoring thread is then driven through FakeSource, which shares a Log with the test under one
 * mutex and condition variable, while Posts collects the events the thread reports. Off Windows,
 * the native platform source is also tested on a real temporary folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>

#include "search/Monitoring.h"
#include "TempFolder.h"

namespace zelt::search {
namespace {

TEST(Monitoring, FiltersMessagesAndNames) {
  EXPECT_EQ(PlatformFilter(kDefaultMonitoringEvents), 0x001u);
  EXPECT_EQ(PlatformFilter(static_cast<tZeltMonitoringEvents>(0xFF)), 0x17Fu);
  EXPECT_EQ(PlatformFilter(zmeFolderName), 0x002u);
  EXPECT_EQ(PlatformFilter(zmeSecurity), 0x100u);
  EXPECT_STREQ(MonitoringMessage(zmeFileName).en, "Changing the file name");
  EXPECT_STREQ(MonitoringLabel(zmeLastAccess).ru, "Дата доступа к файлу");
  tZeltMonitoringEvents e = 0;
  // Names are separated by commas; the parsed set replaces e only when every name is valid.
  ASSERT_TRUE(ParseMonitoringEvents("file,size,security", e));
  EXPECT_EQ(e, 0x86);
  EXPECT_FALSE(ParseMonitoringEvents("file,,size", e));
  EXPECT_FALSE(ParseMonitoringEvents("", e));
  // Failed parses for an empty item or an empty list leave e at its last value.
  EXPECT_EQ(e, 0x86);  // a refused list leaves the set alone
}

TEST(Monitoring, LogLineIsTwelveCharactersThenTheMessage) {
  // Time as hh:mm:ss, then the given separator and three-digit milliseconds: twelve characters
  // before the message.
  EXPECT_EQ(MonitoringLogLine(9, 5, 7, 42, ".", "A change"), "09:05:07.042A change");
  EXPECT_EQ(MonitoringLogLine(0, 0, 0, 0, ",", "x"), "00:00:00,000x");
  EXPECT_EQ(MonitoringLogLine(23, 59, 59, 999, ".", "").size(), 12u);
}

TEST(Monitoring, FilterTableAndSortKeys) {
  EXPECT_STREQ(kMonitorFilters[0].masks, "*.*");
  EXPECT_STREQ(kMonitorFilters[5].name.ru, "Видео файлы");
  // The flag puts the second field first; each field ends with the \1 separator.
  EXPECT_EQ(MonitorSortKey(false, "a.txt", "Text"), "a.txt\1Text\1");
  EXPECT_EQ(MonitorSortKey(true, "a.txt", "Text"), "Text\1a.txt\1");
  // The separator sorts before every printable character: "ab" before "ab c".
  EXPECT_LT(CompareSortKeys(MonitorSortKey(false, "ab", "z"), MonitorSortKey(false, "ab c", "a")), 0);
  // Sort keys are compared without regard to case.
  EXPECT_EQ(CompareSortKeys("ABC\1", "abc\1"), 0);
}

// A source driven by the test: signals are queued by Fire, Wait blocks until a signal or Stop.
class FakeSource : public ChangeSource {
 public:
  struct Log {
    // The mutex guards every field below. changed wakes the thread waiting in Wait, and it also
    // wakes the test waiting for new waits.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> fired;
    std::vector<uint32_t> waits;  // the time-out of every wait
    std::vector<uint32_t> filters;
    bool stopped = false;
    bool openFails = false;
  };
  explicit FakeSource(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  bool Open(const std::string&, const std::vector<uint32_t>& filters, bool) override {
    std::lock_guard<std::mutex> lock(log_->mutex);
    log_->filters = filters;
    return !log_->openFails;
  }
  // Records the time-out and wakes WaitForWaits, then blocks until a signal is queued or Stop is
  // called. Signals come out in the order they were fired.
  int Wait(uint32_t timeoutMs) override {
    std::unique_lock<std::mutex> lock(log_->mutex);
    log_->waits.push_back(timeoutMs);
    log_->changed.notify_all();
    log_->changed.wait(lock, [&] { return log_->stopped || !log_->fired.empty(); });
    if (log_->stopped) return kStopped;
    const int index = log_->fired.front();
    log_->fired.erase(log_->fired.begin());
    return index;
  }
  bool Rearm(int) override { return true; }
  void Stop() override {
    std::lock_guard<std::mutex> lock(log_->mutex);
    log_->stopped = true;
    log_->changed.notify_all();
  }

 private:
  std::shared_ptr<Log> log_;
};

struct Posts {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> events;
  // Returns false if n events have not arrived within ten seconds, so a hung thread fails the test
  // instead of blocking it.
  bool WaitFor(size_t n) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return events.size() >= n; });
  }
};

void WaitForWaits(FakeSource::Log& log, size_t n) {
  std::unique_lock<std::mutex> lock(log.mutex);
  log.changed.wait_for(lock, std::chrono::seconds(10), [&] { return log.waits.size() >= n; });
}

TEST(MonitoringThread, StopEndsAWaitingThreadInBothModesAndNoPostFollows) {
  for (bool extended : {false, true}) {
    auto log = std::make_shared<FakeSource::Log>();
    auto posts = std::make_shared<Posts>();
    bool postedAfterStop = false;
    std::atomic<bool> stopped{false};
    {
      // A fake source on "dir" with a 1000 ms time-out and event mask 0x03. The callback marks any
      // post that arrives after Stop has returned.
      tZeltMonitoring m(std::make_unique<FakeSource>(log), "dir", 1000, false, extended, 0x03, [&](int e) {
        if (stopped) postedAfterStop = true;
        std::lock_guard<std::mutex> lock(posts->mutex);
        posts->events.push_back(e);
        posts->changed.notify_all();
      });
      // Waits until the thread is blocked in its first Wait, so the fired signal is not missed.
      WaitForWaits(*log, 1);
      {
        std::lock_guard<std::mutex> lock(log->mutex);
        // In extended mode index 5 is fired and posted as 5; in the plain mode index 0 is fired
        // and posted as -1.
        log->fired = {extended ? 5 : 0};
        log->changed.notify_all();
      }
      ASSERT_TRUE(posts->WaitFor(1));
      // The second wait shows the thread went back to waiting after the post, so Stop must end a
      // thread that is blocked.
      WaitForWaits(*log, 2);  // waiting again, with no change coming
      m.Stop();               // returns only once the thread has ended
      stopped = true;
      EXPECT_TRUE(m.Ended());
    }
    EXPECT_FALSE(postedAfterStop);
    EXPECT_EQ(posts->events, std::vector<int>{extended ? 5 : -1}) << "extended " << extended;
    if (extended) {
      // Extended mode opens eight filters and waits with no time-out; the plain mode opens one
      // filter with the whole mask and waits 1000 ms.
      EXPECT_EQ(log->filters.size(), 8u);
      EXPECT_EQ(log->waits.front(), ChangeSource::kInfinite);
    } else {
      EXPECT_EQ(log->filters, std::vector<uint32_t>{0x003});
      EXPECT_EQ(log->waits.front(), 1000u);
    }
  }
}

TEST(MonitoringThread, ASourceThatCannotOpenEndsQuietly) {
  auto log = std::make_shared<FakeSource::Log>();
  log->openFails = true;
  bool posted = false;
  tZeltMonitoring m(std::make_unique<FakeSource>(log), "dir", 1000, false, false, 1, [&](int) { posted = true; });
  // Polls for up to five seconds until the thread ends by itself after the failed Open.
  for (int i = 0; i < 1000 && !m.Ended(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(m.Ended());
  EXPECT_FALSE(m.Opened());
  m.Stop();
  EXPECT_FALSE(posted);
}

#ifndef _WIN32
// The platform source natively: what a change at the folder and two levels down signals.
TEST(MonitoringThread, InotifySourceSignalsByFilter) {
  testing::TempFolder dir("monitor");
  dir.MakeFolder("a/b");
  auto source = MakePlatformChangeSource();
  // Filters are watched by index in the order given: 0, 1 and 2.
  ASSERT_TRUE(source->Open(dir.Path(), {0x001, 0x008, 0x002}, true));
  EXPECT_EQ(source->Wait(50), ChangeSource::kTimedOut);
  dir.Write("a/b/new.txt", "x");
  std::set<int> seen;
  // Reads signals until a wait times out, re-arming each one so it can signal again.
  for (int r; (r = source->Wait(200)) >= 0;) {
    seen.insert(r);
    source->Rearm(r);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));  // a created file: its name, and the write's size
  dir.MakeFolder("a/b/c");
  // Making a folder triggers only the third filter.
  EXPECT_EQ(source->Wait(2000), 2);
  source->Rearm(2);
  // A folder made after the start is watched too.
  dir.Write("a/b/c/deeper.txt", "");
  // A file written in the new folder signals index 0, so that folder was added to the watch.
  EXPECT_EQ(source->Wait(2000), 0);
  source->Stop();
  source->Rearm(0);
  // After Stop, even an endless wait returns kStopped.
  EXPECT_EQ(source->Wait(ChangeSource::kInfinite), ChangeSource::kStopped);
}

TEST(MonitoringThread, InotifySourceRefusesAMissingFolder) {
  auto source = MakePlatformChangeSource();
  EXPECT_FALSE(source->Open("/nonexistent/zelt-monitor", {0x001}, false));
}
#endif

}  // namespace
}  // namespace zelt::search
