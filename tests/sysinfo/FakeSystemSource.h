// A system source filled by the test like a real Windows machine (registry keys and values,
// environment, processes, windows); the system's profile functions are served from INI text.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "sysinfo/SystemSource.h"

namespace zelt::sysinfo::testing {

// Each override returns the field of the same topic, as filled in by the test. Registry,
// environment and file lookups, and INI section and key lookups, compare names without regard to
// ASCII case.
class FakeSystemSource : public SystemSource {
 public:
  // Values keep their insertion order and may repeat a name; lookups return the first match.
  struct Key {
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> subkeys;
  };
  // Keys by "HKLM\\path" or "HKCU\\path", lower case, no leading backslash.
  std::map<std::string, Key> registry;
  // Appends rather than replaces, so RegistryString never returns a second value of the same name.
  void SetValue(RegRoot root, const std::string& key, const std::string& name, const std::string& value) {
    MakeKey(root, key).values.emplace_back(name, value);
  }
  // Creates every ancestor on the way and lists each child once in its parent's subkeys, under the
  // first spelling seen. For example, Software\\A\\B under LocalMachine makes hklm\\software,
  // hklm\\software\\a and hklm\\software\\a\\b, with A listed under software and B under A. A
  // top-level key is listed nowhere.
  Key& MakeKey(RegRoot root, const std::string& key) {
    const size_t slash = key.rfind('\\');
    if (slash != std::string::npos) {
      Key& parent = MakeKey(root, key.substr(0, slash));
      const std::string name = key.substr(slash + 1);
      bool known = false;
      for (const auto& s : parent.subkeys) known = known || Lower(s) == Lower(name);
      if (!known) parent.subkeys.push_back(name);
    }
    return registry[Path(root, key)];
  }

  // Arguments as the program receives them, with the executable path first.
  std::vector<std::string> commandLine{"C:\\Zelt\\ZeltUnitType.exe"};
  std::vector<std::string> environment;
  std::string computerName, userName;
  OsFamily family = OsFamily::Unknown;
  uint32_t packedVersion = 0;
  std::string hostAddress, hostName;
  ConnectionFacts connection;
  LocaleFormats formats;
  uint32_t ansiCodePage = 0, oemCodePage = 0;
  std::vector<std::string> layouts, adapters;
  std::string defaultLanguage;
  bool middleEast = false;
  PrinterFacts printers;
  // 96 is the unscaled Windows DPI.
  int fontDpi = 96;
  uint64_t timeStamp = 0;
  std::map<uint16_t, std::string> shortcuts;
  std::vector<Privilege> privileges;
  std::string kernelModules;
  // Handed out by KernelModuleBytes alongside kernelModules.
  unsigned pointerSize = 4;
  std::vector<ProcessEntry> processes;
  std::map<uint32_t, std::vector<std::string>> modules;
  std::vector<TopWindow> windows;
  std::vector<std::string> existingFiles;
  std::string currentFolder, tempFolder, windowsFolder, systemFolder;
  // INI files by name: sections in order, each with its keys and values in order.
  using IniText = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;
  // Files are looked up by exact name, unlike the case-blind section and key names.
  std::map<std::string, IniText> iniFiles;
  std::string htmlProgram, wordVersion;

  std::optional<std::string> RegistryString(RegRoot root, const std::string& key, const std::string& value) const override {
    const auto k = registry.find(Path(root, key));
    if (k == registry.end()) return std::nullopt;
    for (const auto& v : k->second.values)
      if (Lower(v.first) == Lower(value)) return v.second;
    return std::nullopt;
  }
  // A key exists only once MakeKey or SetValue has made it, or once a test has put it into
  // registry directly.
  bool RegistryKeyExists(RegRoot root, const std::string& key) const override { return registry.count(Path(root, key)) != 0; }
  std::vector<std::string> RegistrySubkeys(RegRoot root, const std::string& key) const override {
    const auto k = registry.find(Path(root, key));
    return k == registry.end() ? std::vector<std::string>() : k->second.subkeys;
  }
  std::vector<std::string> RegistryValueNames(RegRoot root, const std::string& key) const override {
    std::vector<std::string> names;
    const auto k = registry.find(Path(root, key));
    if (k != registry.end())
      for (const auto& v : k->second.values) names.push_back(v.first);
    return names;
  }
  std::vector<std::string> CommandLine() const override { return commandLine; }
  std::vector<std::string> EnvironmentBlock() const override { return environment; }
  // %NAME% from the fake environment, as the system expands them.
  std::string ExpandEnvironment(const std::string& text) const override {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      // At each '%', the next '%' closes the name. A known name is replaced and scanning resumes
      // after the closing sign. Otherwise only this '%' is copied, and the closing one may open
      // the next reference. With TEMP=C:\\T, "%TEMP%\\x" gives C:\\T\\x, and an unknown %X% stays
      // as written.
      const size_t close = text[i] == '%' ? text.find('%', i + 1) : std::string::npos;
      const std::string* value = close == std::string::npos ? nullptr : Variable(text.substr(i + 1, close - i - 1));
      if (value) {
        out += *value;
        i = close;
      } else {
        out += text[i];
      }
    }
    return out;
  }
  std::string ComputerName() const override { return computerName; }
  std::string UserName() const override { return userName; }
  OsFamily Family() const override { return family; }
  uint32_t PackedVersion() const override { return packedVersion; }
  std::string HostAddress() const override { return hostAddress; }
  // The address argument is ignored, so every lookup gives hostName.
  std::string HostNameOf(const std::string&) const override { return hostName; }
  ConnectionFacts Connection() const override { return connection; }
  LocaleFormats Formats() const override { return formats; }
  uint32_t AnsiCodePage() const override { return ansiCodePage; }
  uint32_t OemCodePage() const override { return oemCodePage; }
  std::vector<std::string> KeyboardLayoutNames() const override { return layouts; }
  std::string DefaultLanguageName() const override { return defaultLanguage; }
  bool MiddleEastEnabled() const override { return middleEast; }
  std::vector<std::string> DisplayAdapters() const override { return adapters; }
  PrinterFacts Printers() const override { return printers; }
  int FontDpi() const override { return fontDpi; }
  uint64_t TimeStampSample() const override { return timeStamp; }
  std::string ShortcutText(uint16_t code) const override {
    const auto s = shortcuts.find(code);
    return s == shortcuts.end() ? std::string() : s->second;
  }
  std::vector<Privilege> Privileges() const override { return privileges; }
  // size must point to writable memory, and it always receives pointerSize.
  std::string KernelModuleBytes(unsigned* size) const override {
    *size = pointerSize;
    return kernelModules;
  }
  std::vector<ProcessEntry> ProcessSnapshot() const override { return processes; }
  std::vector<std::string> ModulePaths(uint32_t id) const override {
    const auto m = modules.find(id);
    return m == modules.end() ? std::vector<std::string>() : m->second;
  }
  std::vector<TopWindow> TopWindows() const override { return windows; }
  // Always empty, whatever the point.
  std::string ClassNameAt(int, int) const override { return {}; }
  // Compares whole paths without regard to ASCII case; there is no folder or wildcard matching.
  bool FileExists(const std::string& path) const override {
    for (const auto& f : existingFiles)
      if (Lower(f) == Lower(path)) return true;
    return false;
  }
  std::string CurrentFolder() const override { return currentFolder; }
  std::string TempFolder() const override { return tempFolder; }
  std::string WindowsFolder() const override { return windowsFolder; }
  std::string SystemFolder() const override { return systemFolder; }
  std::vector<std::string> IniSections(const std::string& file) const override {
    std::vector<std::string> names;
    if (const auto* f = Ini(file))
      for (const auto& s : *f) names.push_back(s.first);
    return names;
  }
  // Sections that repeat a name contribute all their keys, in order.
  std::vector<std::string> IniKeys(const std::string& file, const std::string& section) const override {
    std::vector<std::string> keys;
    if (const auto* f = Ini(file))
      for (const auto& s : *f)
        if (Lower(s.first) == Lower(section))
          for (const auto& kv : s.second) keys.push_back(kv.first);
    return keys;
  }
  // The first matching section and key win, and the value is cut to maxChars. A missing value
  // gives the same empty text as an empty one.
  std::string IniValue(const std::string& file, const std::string& section, const std::string& key,
                       size_t maxChars) const override {
    if (const auto* f = Ini(file))
      for (const auto& s : *f)
        if (Lower(s.first) == Lower(section))
          for (const auto& kv : s.second)
            if (Lower(kv.first) == Lower(key)) return kv.second.substr(0, maxChars);
    return {};
  }
  std::string HtmlProgram() const override { return htmlProgram; }
  std::string WordVersion() const override { return wordVersion; }

 private:
  // Only ASCII letters fold; the bytes of UTF-8 letters such as Cyrillic stay as they are.
  static std::string Lower(std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
  }
  // Leading backslashes are dropped and the whole path is lower-cased, so keys match in any case.
  // Any root other than LocalMachine lands under HKCU.
  static std::string Path(RegRoot root, std::string key) {
    while (!key.empty() && key[0] == '\\') key.erase(0, 1);
    return Lower((root == RegRoot::LocalMachine ? "HKLM\\" : "HKCU\\") + key);
  }
  // Matches an entry of the form NAME=value by its name, without regard to case. The value is
  // copied into scratch_, and the returned pointer holds only until the next call;
  // ExpandEnvironment uses it at once.
  const std::string* Variable(const std::string& name) const {
    for (const auto& e : environment)
      if (e.size() > name.size() && e[name.size()] == '=' && Lower(e.substr(0, name.size())) == Lower(name)) {
        scratch_ = e.substr(name.size() + 1);
        return &scratch_;
      }
    return nullptr;
  }
  const IniText* Ini(const std::string& file) const {
    const auto f = iniFiles.find(file);
    return f == iniFiles.end() ? nullptr : &f->second;
  }
  // Declared mutable so that the const lookups can fill it.
  mutable std::string scratch_;
};

}  // namespace zelt::sysinfo::testing
