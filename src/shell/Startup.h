// Start-up rules that need no window system: the settings read at start (a minimal reader
// until the full settings file lands), the temporary folder name and the executable size text.
#pragma once
#include <cstdint>
#include <string>

#include "shell/Language.h"

namespace zelt {

// Values of section "Parameters" read before any window exists.
struct StartSettings {
  tZeltParam_Language language = zplEnglish;  // "Language": true = Russian
  bool runOne = true;                         // "RunOne": single instance
  bool beep = true;                           // "Beep": start sound
  bool line = true;                           // "Line": banded report rows
};
// Reads the keys from the text of an INI file; missing file, section or key keeps the default.
// Booleans are numbers (non-zero = true) or "true"/"false".
StartSettings ParseStartSettings(const std::string& iniText);

// "Zelt" + year (3 hex digits) + month (1) + day (2) + hour, minute, second (2 each) +
// milliseconds (4), upper-case hex, no separators.
std::string TempFolderName(int year, int month, int day, int hour, int minute, int second, int millisecond);

// The first tab-separated field of a line, trimmed (what a double click on the line list copies).
std::string FirstField(const std::string& line);

// Thousands separators, no decimals ("%.0n"), with the given separator.
std::string FormatCount(int64_t value, const std::string& separator = ",");

}  // namespace zelt

#include <atomic>

namespace zelt {

// Set while a long operation runs inside the main window; the main window refuses to close
// while it is set. Worker threads read it, hence atomic.
std::atomic<bool>& BusyFlag();

}  // namespace zelt
