#include "shell/Startup.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace zelt {
namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool ParseBool(const std::string& value, bool fallback) {
  const std::string v = Lower(Trim(value));
  if (v == "true") return true;
  if (v == "false") return false;
  if (v.empty()) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  if (end == v.c_str()) return fallback;
  return n != 0;
}

}  // namespace

StartSettings ParseStartSettings(const std::string& iniText) {
  StartSettings s;
  bool inParameters = false;
  size_t pos = 0;
  while (pos < iniText.size()) {
    size_t end = iniText.find('\n', pos);
    if (end == std::string::npos) end = iniText.size();
    const std::string line = Trim(iniText.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[') {
      inParameters = Lower(line) == "[parameters]";
      continue;
    }
    if (!inParameters) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Lower(Trim(line.substr(0, eq)));
    const std::string value = line.substr(eq + 1);
    if (key == "language") s.language = ParseBool(value, false) ? zplRussian : zplEnglish;
    else if (key == "runone") s.runOne = ParseBool(value, true);
    else if (key == "beep") s.beep = ParseBool(value, true);
    else if (key == "line") s.line = ParseBool(value, true);
  }
  return s;
}

std::string TempFolderName(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "Zelt%03X%01X%02X%02X%02X%02X%04X", year & 0xFFF, month & 0xF, day & 0xFF,
                hour & 0xFF, minute & 0xFF, second & 0xFF, millisecond & 0xFFFF);
  return buffer;
}

std::string FirstField(const std::string& line) { return Trim(line.substr(0, line.find('\t'))); }

std::string FormatCount(int64_t value, const std::string& separator) {
  const bool negative = value < 0;
  uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(v);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace zelt

namespace zelt {

std::atomic<bool>& BusyFlag() {
  static std::atomic<bool> busy{false};
  return busy;
}

}  // namespace zelt
