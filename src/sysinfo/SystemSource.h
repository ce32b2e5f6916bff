// Everything the system reports and the application windows read from the running system,
// behind one interface: the Win32 source reads the real system, tests fill a fake one. The
// report composers never call the system themselves.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelt::sysinfo {

enum class RegRoot : uint8_t { LocalMachine, CurrentUser };
enum class OsFamily : uint8_t { Unknown, Windows9x, WindowsNT };

struct ProcessEntry {
  std::string name;  // executable file name
  uint32_t id = 0;
};

struct TopWindow {
  uint64_t handle = 0;
  std::string title, className;
  bool visible = false;
  bool owned = false;  // has an owner window
};

struct Privilege {
  std::string name, displayName;
};

struct PrinterFacts {
  bool available = false;  // the printer's font list could be obtained
  std::string current;
  std::vector<std::string> installed;  // in the system's order
};

// Connection flags as the system reports them.
enum : uint32_t { kConnModem = 1, kConnLan = 2, kConnProxy = 4, kConnModemBusy = 8 };
struct ConnectionFacts {
  bool online = false;
  bool stateKnown = false;
  uint32_t flags = 0;
};

struct LocaleFormats {
  std::string dateLong, dateShort, timeLong, timeShort;
};

class SystemSource {
 public:
  virtual ~SystemSource() = default;

  // --- registry ---
  virtual std::optional<std::string> RegistryString(RegRoot root, const std::string& key,
                                                    const std::string& value) const = 0;
  virtual bool RegistryKeyExists(RegRoot root, const std::string& key) const = 0;
  virtual std::vector<std::string> RegistrySubkeys(RegRoot root, const std::string& key) const = 0;
  virtual std::vector<std::string> RegistryValueNames(RegRoot root, const std::string& key) const = 0;

  // --- program and user ---
  virtual std::vector<std::string> CommandLine() const = 0;  // [0] the whole line, then parameters
  virtual std::vector<std::string> EnvironmentBlock() const = 0;  // "NAME=value" entries
  virtual std::string ExpandEnvironment(const std::string& text) const = 0;
  virtual std::string ComputerName() const = 0;
  virtual std::string UserName() const = 0;
  virtual OsFamily Family() const = 0;
  virtual uint32_t PackedVersion() const = 0;  // the platform's packed version number

  // --- network ---
  virtual std::string HostAddress() const = 0;  // first IPv4 address of the local host name
  virtual std::string HostNameOf(const std::string& address) const = 0;
  virtual ConnectionFacts Connection() const = 0;

  // --- locale, keyboard, display ---
  virtual LocaleFormats Formats() const = 0;
  virtual uint32_t AnsiCodePage() const = 0;
  virtual uint32_t OemCodePage() const = 0;
  virtual std::vector<std::string> KeyboardLayoutNames() const = 0;
  virtual std::string DefaultLanguageName() const = 0;
  virtual bool MiddleEastEnabled() const = 0;
  virtual std::vector<std::string> DisplayAdapters() const = 0;
  virtual PrinterFacts Printers() const = 0;
  virtual int FontDpi() const = 0;
  // Time-stamp counter ticks over 500 ms at the highest priorities; 0 when it cannot be read.
  virtual uint64_t TimeStampSample() const = 0;
  // The platform's shortcut naming of a shortcut code ("Ctrl+Alt+K"); empty for none.
  virtual std::string ShortcutText(uint16_t code) const = 0;

  // --- security and kernel ---
  virtual std::vector<Privilege> Privileges() const = 0;
  // The native module-list answer (class 11) as bytes, and the pointer size it was made with.
  virtual std::string KernelModuleBytes(unsigned* pointerSize) const = 0;

  // --- processes and windows ---
  virtual std::vector<ProcessEntry> ProcessSnapshot() const = 0;  // every entry, in order
  virtual std::vector<std::string> ModulePaths(uint32_t processId) const = 0;  // every module
  virtual std::vector<TopWindow> TopWindows() const = 0;  // z-order, first to last
  virtual std::string ClassNameAt(int x, int y) const = 0;

  // --- files and folders ---
  virtual bool FileExists(const std::string& path) const = 0;
  virtual std::string CurrentFolder() const = 0;
  virtual std::string TempFolder() const = 0;
  virtual std::string WindowsFolder() const = 0;
  virtual std::string SystemFolder() const = 0;
  virtual std::vector<std::string> IniSections(const std::string& file) const = 0;
  virtual std::vector<std::string> IniKeys(const std::string& file, const std::string& section) const = 0;
  virtual std::string IniValue(const std::string& file, const std::string& section, const std::string& key,
                               size_t maxChars) const = 0;
  // The program registered for ".html" (full path); empty when none.
  virtual std::string HtmlProgram() const = 0;
  // Microsoft Word's version text through its automation interface; empty when not started.
  virtual std::string WordVersion() const = 0;
};

// The source of this platform: the Win32 one on Windows, on other systems one that serves the
// environment, INI files and folders and answers empty for the rest.
const SystemSource& PlatformSystemSource();
// False on platforms where only the environment, INI files and folders can be read.
bool PlatformHasWindows();

}  // namespace zelt::sysinfo
