/*
 * Maps each monitoring event, by its index, to a change-notification filter flag, a log message, a
 * check-box label and a list name, and parses and formats the texts built from them.
 * tZeltMonitoring ties these to a ChangeSource. The constructor starts a worker thread running
 * Run. Run opens the source, then loops: wait, hand the signal to `post`, rearm. Stop sets
 * `stop_`, wakes the source and joins the thread. The atomic flags `stop_`, `ended_` and `opened_`
 * are the only state the worker and the owning thread share.
 */
#include "search/Monitoring.h"

#include <cctype>
#include <cstdio>

namespace zelt::search {
namespace {

// FILE_NOTIFY_CHANGE_* in the order of the events.
const uint32_t kFilters[kMonitoringEventCount] = {0x002, 0x001, 0x008, 0x004, 0x040, 0x010, 0x020, 0x100};

// Indexed by event number, like kFilters, kLabels and kNames: all four tables must keep the order
// of tZeltMonitoringEvent.
const TextPair kMessages[kMonitoringEventCount] = {
    {"Changing the name of a subdirectory", "Изменение имени подкаталога"},
    {"Changing the file name", "Изменение имени файла"},
    {"Changing the file size", "Изменение размера файла"},
    {"Changing the file attribute", "Изменение атрибутов файла"},
    {"Changed the time of the created file", "Изменение времени созданного файла"},
    {"Changed the time of the last write to file", "Изменение времени последней записи в файл"},
    {"Changed the time of the last accessed to file", "Изменение времени последнего доступа к файлу"},
    {"Change the security for file", "Изменение безопасности для файла"}};
const TextPair kLabels[kMonitoringEventCount] = {
    {"Folder name", "Имя папки"},          {"File name", "Имя файла"},
    {"File size", "Размер файла"},         {"Attributes", "Атрибуты"},
    {"File creation date", "Дата создания файла"}, {"File modification date", "Дата модификации файла"},
    {"Date of access to file", "Дата доступа к файлу"}, {"File security", "Безопасность файла"}};
// ParseMonitoringEvents compares list items with these names exactly, so "File" or " file" is
// rejected.
const char* const kNames[kMonitoringEventCount] = {"folder", "file", "size", "attributes",
                                                   "creation", "write", "access", "security"};

}  // namespace

const TextPair kStandardChangeMessage{"A change in the data in the current folder",
                                      "Обнаружено изменение данных в текущей папке"};

const tComboBoxFilter kMonitorFilters[6] = {
    {{"Any file", "Любой файл"}, "*.*"},
    {{"Executable files", "Исполняемые файлы"}, "*.COM;*.EXE;*.DLL;*.DRV;*.SCR;*.bat"},
    {{"Document files", "Файлы документов"}, "*.doc;*.rtf;*.txt;*.lst;*.docm;*.docx;*.docxml;*.ascii"},
    {{"Graphics files", "Графические файлы"}, "*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.ico;*.emf;*.wmf"},
    {{"Audio files", "Аудио файлы"},
     "*.mp3;*.wav;*.midi;*.mid;*.mp2;*.mpa;*.mpe;*.ogg;*.snd;*.au;*.aif;*.wma;*.asf;*.wm;*.wmv;*.wmd;*.flac"},
    {{"Video files", "Видео файлы"},
     "*.avi;*.mpeg;*.mp4;*.wmv;*.asf;*.wm;*.wmv;*.wmd;*.mov;*.qt;*.flv;*.mkv;*.mpg;*.m1v"}};

// An index past the table gives no filter bits, e.g. 8 gives 0.
uint32_t PlatformFilter(tZeltMonitoringEvent event) { return event < kMonitoringEventCount ? kFilters[event] : 0; }

// Bit n of the set adds the flag of event n, e.g. 0b11 (folder and file name) gives 0x002 | 0x001
// = 0x003.
uint32_t PlatformFilter(tZeltMonitoringEvents events) {
  uint32_t filter = 0;
  for (int i = 0; i < kMonitoringEventCount; ++i)
    if (events & (1u << i)) filter |= kFilters[i];
  return filter;
}

// The modulo keeps any index inside the tables, so event 9 gets the texts of event 1.
const TextPair& MonitoringMessage(tZeltMonitoringEvent event) { return kMessages[event % kMonitoringEventCount]; }
const TextPair& MonitoringLabel(tZeltMonitoringEvent event) { return kLabels[event % kMonitoringEventCount]; }
const char* MonitoringEventName(tZeltMonitoringEvent event) { return kNames[event % kMonitoringEventCount]; }

bool ParseMonitoringEvents(const std::string& list, tZeltMonitoringEvents& events) {
  tZeltMonitoringEvents result = 0;
  size_t start = 0;
  // `<=` lets an empty item be read after a trailing comma, and also for an empty list; an empty
  // name matches nothing, so both cases return false. A repeated name just sets the same bit
  // again.
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    const std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int found = -1;
    for (int i = 0; i < kMonitoringEventCount; ++i)
      if (name == kNames[i]) found = i;
    // An unknown name returns at once and leaves `events` unchanged.
    if (found < 0) return false;
    result |= static_cast<tZeltMonitoringEvents>(1u << found);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  events = result;
  return true;
}

std::string MonitoringLogLine(int hour, int minute, int second, int millisecond, const std::string& decimalSeparator,
                              const std::string& message) {
  char clock[16], fraction[8];
  // The modulo keeps each field within its width. Blanks are replaced before the message is added,
  // so the message keeps its own blanks. A blank in the separator also becomes "0". Example: 7, 8,
  // 9, 5 with "." gives " 7: 8: 9.  5", which becomes "07:08:09.005".
  std::snprintf(clock, sizeof clock, "%2d:%2d:%2d", hour % 100, minute % 100, second % 100);
  std::snprintf(fraction, sizeof fraction, "%3d", millisecond % 1000);
  std::string line = std::string(clock) + decimalSeparator + fraction;
  for (char& c : line)
    if (c == ' ') c = '0';
  return line + message;
}

std::string MonitorSortKey(bool byType, const std::string& caption, const std::string& type) {
  // "\1" sorts below every printable character, so a shorter field sorts first: caption "ab"
  // ("ab\1") comes before "abc" ("abc\1").
  return byType ? type + '\1' + caption + '\1' : caption + '\1' + type + '\1';
}

int CompareSortKeys(const std::string& a, const std::string& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i])), y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one key is a prefix of the other, the shorter key sorts first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

tZeltMonitoring::tZeltMonitoring(std::unique_ptr<ChangeSource> source, std::string folder, uint32_t timeoutMs,
                                 bool subfolders, bool extended, tZeltMonitoringEvents events, Post post)
    : source_(std::move(source)), folder_(std::move(folder)), timeout_(timeoutMs), subfolders_(subfolders),
      extended_(extended), events_(events), post_(std::move(post)) {
  // The thread starts in the body, after every member is initialized, because Run reads them.
  thread_ = std::thread([this] { Run(); });
}

tZeltMonitoring::~tZeltMonitoring() { Stop(); }

// The flag is set before the source is woken so that Run sees it after Wait returns. The joinable
// test lets the destructor call Stop again after an explicit Stop.
void tZeltMonitoring::Stop() {
  stop_ = true;
  source_->Stop();
  if (thread_.joinable()) thread_.join();
}

void tZeltMonitoring::Run() {
  try {
    std::vector<uint32_t> filters;
    // In the extended mode there is one filter per event, in table order, so an index answered by
    // Wait is the event number. In the standard mode one combined filter has index 0.
    if (extended_)
      for (int i = 0; i < kMonitoringEventCount; ++i) filters.push_back(kFilters[i]);
    else
      filters.push_back(PlatformFilter(events_));
    if (!source_->Open(folder_, filters, subfolders_)) {
      // Ending without setting `opened_` lets the caller tell a failed open from a later stop.
      ended_ = true;
      return;
    }
    opened_ = true;
    while (!stop_) {
      // The extended mode waits without a time-out, so only a change, Stop or a failure wakes it.
      // In the standard mode a time-out just lets the loop check `stop_` again.
      const int index = source_->Wait(extended_ ? ChangeSource::kInfinite : timeout_);
      if (index == ChangeSource::kStopped || index == ChangeSource::kFailed) break;
      if (index == ChangeSource::kTimedOut) continue;
      // A change reported after Stop has set the flag is not posted.
      if (stop_) break;
      post_(extended_ ? index : -1);
      if (!source_->Rearm(index)) break;
    }
  } catch (...) {
    // A source that fails ends the thread quietly; the window keeps its state.
  }
  // Reached on every exit after the source was opened, including a thrown exception, so Ended
  // turns true whenever the thread finishes.
  ended_ = true;
}

}  // namespace zelt::search
