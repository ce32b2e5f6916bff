// The source of systems other than Windows: the environment, INI files and folders are read;
// everything else answers empty, and `zelt` refuses the reports that need Windows.
#ifndef _WIN32
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "base/File.h"
#include "sysinfo/SystemSource.h"

// The process environment as a null-terminated array of "NAME=value" strings; EnvironmentBlock
// walks it directly.
extern char** environ;

namespace zelt::sysinfo {
namespace {

// Strips spaces, tabs and carriage returns from both ends, so CRLF lines split on '\n' lose their
// '\r'; an all-blank line gives an empty string. Example: "  shell = a \r" becomes "shell = a".
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Compares byte by byte through std::tolower, with the unsigned char cast keeping negative chars
// valid for tolower; strings of different length are unequal at once.
bool SameAscii(std::string a, std::string b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Sections with their "key=value" lines, as the system's profile functions see them.
struct IniSection {
  std::string name;
  // Pairs in file order with duplicates kept, so lookups that stop at the first match see the
  // earliest line.
  std::vector<std::pair<std::string, std::string>> keys;
};
// Reads the whole file, splits it on '\n' and trims each line. A trimmed line of two or more
// characters starting with '[' opens a section. A later line adds a pair, split at its first '=',
// only once a section exists, when it is not empty, does not start with ';' and contains '='.
// Example: "[Boot]" then "shell = a=b" gives section "Boot" with key "shell" and value "a=b". A
// repeated section name gives a second entry.
std::vector<IniSection> ParseIni(const std::string& file) {
  std::vector<IniSection> sections;
  const auto bytes = ReadFileBytes(file, int64_t{256} << 20);
  // A file that ReadFileBytes does not return (given the 256 << 20 argument) yields no sections.
  if (!bytes) return sections;
  size_t start = 0;
  while (start < bytes->size()) {
    size_t end = bytes->find('\n', start);
    if (end == std::string::npos) end = bytes->size();
    const std::string line = Trimmed(bytes->substr(start, end - start));
    // Moving past the '\n' is also what ends the loop: for a last line without '\n', end equals
    // the size and start goes beyond it.
    start = end + 1;
    if (line.size() >= 2 && line[0] == '[') {
      const size_t close = line.find(']');
      // The name runs from after '[' up to the first ']', or to the end of the line when there is
      // none. Example: "[Boot]" has close = 5, so substr(1, 4) gives "Boot"; "[]" gives an empty
      // name.
      sections.push_back({Trimmed(line.substr(1, (close == std::string::npos ? line.size() : close) - 1)), {}});
    } else if (!sections.empty() && !line.empty() && line[0] != ';') {
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      sections.back().keys.emplace_back(Trimmed(line.substr(0, eq)), Trimmed(line.substr(eq + 1)));
    }
  }
  return sections;
}

// Registry, process, window, locale, network and printer queries answer empty, zero or false.
// Environment variables, %NAME% expansion, file existence, the current and temporary folders, and
// INI files give real results.
class PosixSystemSource final : public SystemSource {
 public:
  std::optional<std::string> RegistryString(RegRoot, const std::string&, const std::string&) const override { return {}; }
  bool RegistryKeyExists(RegRoot, const std::string&) const override { return false; }
  std::vector<std::string> RegistrySubkeys(RegRoot, const std::string&) const override { return {}; }
  std::vector<std::string> RegistryValueNames(RegRoot, const std::string&) const override { return {}; }
  std::vector<std::string> CommandLine() const override { return {}; }
  // Copies every environ entry in order; a null environ yields an empty list.
  std::vector<std::string> EnvironmentBlock() const override {
    std::vector<std::string> block;
    for (char** e = environ; e && *e; ++e) block.emplace_back(*e);
    return block;
  }
  // Each %NAME% whose NAME getenv finds is replaced, and the scan resumes after the closing '%'.
  // Otherwise only the '%' is copied and the scan goes on at the next character. Example: with
  // HOME=/home/u, "%HOME%/x" becomes "/home/u/x", and "%NOPE%x" with NOPE unset stays "%NOPE%x".
  std::string ExpandEnvironment(const std::string& text) const override {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      const size_t close = text[i] == '%' ? text.find('%', i + 1) : std::string::npos;
      const char* value = close == std::string::npos ? nullptr : std::getenv(text.substr(i + 1, close - i - 1).c_str());
      if (value) {
        out += value;
        i = close;
      } else {
        out += text[i];
      }
    }
    return out;
  }
  std::string ComputerName() const override { return {}; }
  std::string UserName() const override { return {}; }
  OsFamily Family() const override { return OsFamily::Unknown; }
  uint32_t PackedVersion() const override { return 0; }
  std::string HostAddress() const override { return {}; }
  std::string HostNameOf(const std::string&) const override { return {}; }
  ConnectionFacts Connection() const override { return {}; }
  LocaleFormats Formats() const override { return {}; }
  uint32_t AnsiCodePage() const override { return 0; }
  uint32_t OemCodePage() const override { return 0; }
  std::vector<std::string> KeyboardLayoutNames() const override { return {}; }
  std::string DefaultLanguageName() const override { return {}; }
  bool MiddleEastEnabled() const override { return false; }
  std::vector<std::string> DisplayAdapters() const override { return {}; }
  PrinterFacts Printers() const override { return {}; }
  int FontDpi() const override { return 96; }
  uint64_t TimeStampSample() const override { return 0; }
  std::string ShortcutText(uint16_t) const override { return {}; }
  std::vector<Privilege> Privileges() const override { return {}; }
  // pointerSize must not be null, because it is written before anything else; it receives this
  // build's pointer width, and no bytes are returned.
  std::string KernelModuleBytes(unsigned* pointerSize) const override {
    *pointerSize = sizeof(void*);
    return {};
  }
  std::vector<ProcessEntry> ProcessSnapshot() const override { return {}; }
  std::vector<std::string> ModulePaths(uint32_t) const override { return {}; }
  std::vector<TopWindow> TopWindows() const override { return {}; }
  std::string ClassNameAt(int, int) const override { return {}; }
  // Qualified, because an unqualified FileExists here would name this member and call itself.
  bool FileExists(const std::string& path) const override { return zelt::FileExists(path); }
  std::string CurrentFolder() const override {
    char buffer[4096];
    // getcwd fails for a path that does not fit in 4096 bytes, and then the result is "".
    return getcwd(buffer, sizeof buffer) ? buffer : "";
  }
  // TMPDIR when it is set, otherwise "/tmp".
  std::string TempFolder() const override {
    const char* t = std::getenv("TMPDIR");
    return t ? t : "/tmp";
  }
  std::string WindowsFolder() const override { return {}; }
  std::string SystemFolder() const override { return {}; }
  // Every call re-reads and re-parses the file; duplicate section names come back once per
  // occurrence.
  std::vector<std::string> IniSections(const std::string& file) const override {
    std::vector<std::string> names;
    for (const IniSection& s : ParseIni(file)) names.push_back(s.name);
    return names;
  }
  // The section name is matched case-insensitively, and the keys of every section with that name
  // are joined in file order.
  std::vector<std::string> IniKeys(const std::string& file, const std::string& section) const override {
    std::vector<std::string> keys;
    for (const IniSection& s : ParseIni(file))
      if (SameAscii(s.name, section))
        for (const auto& kv : s.keys) keys.push_back(kv.first);
    return keys;
  }
  // The first case-insensitive key match in the first matching section wins, cut to maxChars
  // bytes. A missing file, section or key gives "", which looks the same as an empty value.
  std::string IniValue(const std::string& file, const std::string& section, const std::string& key,
                       size_t maxChars) const override {
    for (const IniSection& s : ParseIni(file))
      if (SameAscii(s.name, section))
        for (const auto& kv : s.keys)
          if (SameAscii(kv.first, key)) return kv.second.substr(0, maxChars);
    return {};
  }
  std::string HtmlProgram() const override { return {}; }
  std::string WordVersion() const override { return {}; }
};

}  // namespace

// A function-local static, built on the first call under C++11's thread-safe initialisation; each
// call returns that one object.
const SystemSource& PlatformSystemSource() {
  static const PosixSystemSource source;
  return source;
}

bool PlatformHasWindows() { return false; }

}  // namespace zelt::sysinfo
#endif
