/*
 * Builds the system-information report, the System lists, and the INI and favourites pages from
 * values read through a SystemSource, and never calls the system directly. ComposeSystemReport
 * runs the Add* helpers in a fixed order into one ReportBuilder, producing a flat list of
 * headings, items, flags and blanks. SystemReportPage then turns that list into styled runs that
 * end in "\r". Most helpers treat a missing registry value as empty text and skip or blank the
 * line rather than fail. The favourites code walks folders recursively first, and FavoritesPage
 * then lays the collected entries out with indents derived from folder depth.
 */
#include "sysinfo/SystemReport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "base/Utf.h"
#include "search/DirEnum.h"
#include "search/Walk.h"
#include "shell/Startup.h"
#include "shell/TextTables.h"
#include "sysinfo/KernelModules.h"

namespace zelt::sysinfo {
namespace {

const char kNtVersionKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const char k9xVersionKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
const char kShellFoldersKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kAcpiKey[] = "SYSTEM\\CurrentControlSet\\Enum\\ACPI";
const char kDotNetKey[] = "Software\\Microsoft\\.NETFramework\\Policy";

// Only A-Z change, so UTF-8 bytes of other letters compare exactly as stored; every
// case-insensitive comparison in this file relies on this.
std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

bool SameAscii(const std::string& a, const std::string& b) { return LowerAscii(a) == LowerAscii(b); }

// Empty text stays empty, so callers never turn a missing folder into a bare "\".
std::string WithBackslash(const std::string& path) {
  if (path.empty() || path.back() == '\\') return path;
  return path + "\\";
}

// Trailing backslashes are dropped first: "C:\Users\me\Desktop\" gives "Desktop", and "C:\" gives
// "C:".
std::string LastComponent(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An Unknown family gives nullptr, and every caller then skips its registry lookups.
const char* VersionKey(OsFamily family) {
  switch (family) {
    case OsFamily::WindowsNT: return kNtVersionKey;
    case OsFamily::Windows9x: return k9xVersionKey;
    default: return nullptr;
  }
}

// A decimal number that is the whole text ("2.0", "50727"); false otherwise.
bool WholeNumber(const std::string& text, double* value) {
  // Requiring a leading digit keeps strtod from accepting a sign, leading spaces or ".5"; the end
  // check rejects trailing text such as "2.0x".
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])))) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

// Collects items in call order; the order of calls is the order of lines on the page.
struct ReportBuilder {
  std::vector<ReportItem> items;
  void Heading(const std::string& text) { items.push_back({ItemKind::Heading, text, "", false}); }
  void Item(const std::string& label, const std::string& value) { items.push_back({ItemKind::Item, label, value, false}); }
  void Flag(const std::string& label, bool flag) { items.push_back({ItemKind::Flag, label, "", flag}); }
  void Blank() { items.push_back({ItemKind::Blank, "", "", false}); }
  // A labelled item followed by one empty-labelled item per entry.
  void List(const std::string& label, const std::vector<std::string>& entries) {
    Item(label, "");
    for (const std::string& e : entries) Item("", e);
  }
};

void AddCommandLine(ReportBuilder& r, const SystemSource& s) {
  const std::vector<std::string> line = s.CommandLine();
  // Entry [0] is the whole command line, so a size of 0 or 1 means there are no parameters.
  if (line.size() <= 1) {
    r.Item("Command line", "«None»");
  } else {
    r.Item("Command line", line[0]);
    r.Item("Parameter from command-line", line[1]);
    for (size_t i = 2; i < line.size(); ++i) r.Item("", line[i]);
  }
  r.Blank();
}

void AddOperatingSystem(ReportBuilder& r, const SystemSource& s) {
  static const char* const kValues[][2] = {
      {"Product name", "ProductName"}, {"Product Id", "ProductId"}, {"Product key", "ProductKey"},
      {"Product type", "ProductType"}, {"Software type", "SoftwareType"}, {"CSD version", "CSDVersion"},
      {"Type", "CurrentType"}, {"Version", "CurrentVersion"}, {"Build", "CurrentBuild"},
      {"Build number", "CurrentBuildNumber"}, {"Build Lab", "BuildLab"}, {"System Root", "SystemRoot"}};
  r.Heading("Operating system");
  for (const auto& v : kValues) {
    std::string value = RegistryOsValue(s, v[1]);
    if (value.empty()) continue;
    // Only the last five characters of the product key stay readable.
    if (std::string(v[1]) == "ProductKey") value = MaskProductKey(value);
    r.Item(std::string("\t") + v[0], value);
  }
  // The timestamp sample is converted to text without any check, so a sample of 0 shows "0.000000
  // MHz".
  r.Item("\tCPU speed", CpuSpeedText(s.TimeStampSample()));
  r.Blank();
}

void AddDos(ReportBuilder& r, const SystemSource& s) {
  r.Heading("Disk Operating System");
  const uint32_t v = s.PackedVersion();
  char text[32];
  // Prints bytes 3 and 2 of the packed value as major.minor with a two-digit minor: 0x05000000
  // gives "5.00" and 0x070A0000 gives "7.10".
  std::snprintf(text, sizeof text, "%u.%.2u", (v >> 24) & 0xFF, (v >> 16) & 0xFF);
  r.Item("\tVersion", text);
  if (const char* key = VersionKey(s.Family())) {
    const std::string boot = std::string(key) + "\\WOW\\boot.description";
    if (s.RegistryKeyExists(RegRoot::LocalMachine, boot))
      r.Item("\tSystem", s.RegistryString(RegRoot::LocalMachine, boot, "System.drv").value_or(""));
    std::string font = "Software\\Microsoft\\Windows\\CurrentVersion\\MS-DOS Emulation";
    // The NT family keeps the font value one key deeper than the 9x family.
    if (s.Family() == OsFamily::WindowsNT) font += "\\Font";
    if (s.RegistryKeyExists(RegRoot::CurrentUser, font))
      r.Item("\tFont name", s.RegistryString(RegRoot::CurrentUser, font, "Font").value_or(""));
  }
  r.Blank();
}

void AddCodePages(ReportBuilder& r, const SystemSource& s) {
  r.Heading("Code - Page");
  r.Item("\tANSI", AnsiCodePageName(s.AnsiCodePage()));
  r.Item("\tOEM", OemCodePageName(s.OemCodePage()));
  // These two items are always added, even with empty text when no ACPI device has a matching
  // class.
  r.Item("Keyboard", AcpiDeviceDescription(s, "Keyboard"));
  r.Item("Mouse", AcpiDeviceDescription(s, "Mouse"));
  const std::vector<std::string> adapters = s.DisplayAdapters();
  if (!adapters.empty()) r.List("Display", adapters);
  r.Blank();
  const PrinterFacts printers = s.Printers();
  if (printers.available) {
    r.Item("Printer", printers.current);
    // The installed list is shown in reverse of the system's order.
    r.List("Printers", std::vector<std::string>(printers.installed.rbegin(), printers.installed.rend()));
  } else {
    r.Flag("Printer is present", false);
  }
  r.Blank();
}

void AddInternet(ReportBuilder& r, const SystemSource& s) {
  const ConnectionFacts c = s.Connection();
  r.Flag("Internet is present", c.online);
  if (c.online) {
    std::string kind = "Unknown";
    if (c.stateKnown) {
      // Only one kind is shown, and the earlier test wins: with flags 2|4, "Proxy" is shown, not
      // "LAN". When the state is not known, the kind stays "Unknown" whatever the flags hold.
      if (c.flags & kConnModemBusy) kind = "Modem Busy";
      else if (c.flags & kConnProxy) kind = "Proxy";
      else if (c.flags & kConnLan) kind = "LAN";
      else if (c.flags & kConnModem) kind = "Modem";
    }
    r.Item("\tConnection type", kind);
  }
  r.Blank();
  const std::string dotNet = DotNetVersion(s);
  if (!dotNet.empty()) {
    r.Item("Net Framework Version", dotNet);
    r.Blank();
  }
  const BrowserInfo browser = DefaultBrowser(s);
  if (!browser.path.empty()) {
    r.Item("Default Browser", browser.path);
    r.Item("", browser.name);
  }
}

void AddLanguages(ReportBuilder& r, const SystemSource& s) {
  std::vector<std::string> layouts = s.KeyboardLayoutNames();
  // At most 40 layouts are listed; the rest are dropped silently.
  if (layouts.size() > 40) layouts.resize(40);
  r.List("Language", layouts);
  r.Item("Default language", s.DefaultLanguageName());
  r.Flag("Languages of Middle East", s.MiddleEastEnabled());
  r.Blank();
  const int dpi = s.FontDpi();
  // Only 96 and 120 get a size name; any other DPI value is shown as a bare number.
  r.Item("System Fonts Size", dpi == 96 ? "Small font   [96]" : dpi == 120 ? "Large font   [120]" : std::to_string(dpi));
  r.Blank();
  const std::string word = s.WordVersion();
  if (!word.empty()) {
    const OfficeEdition edition = OfficeEditionOf(word, InterfaceLanguage());
    r.Item("Microsoft", "Version: " + word);
    r.Item("", "Office:     " + edition.office);
    r.Item("", "Word:      " + edition.word);
    r.Blank();
  }
}

void AddDatabase(ReportBuilder& r, const SystemSource& s) {
  r.Heading("Database");
  r.Flag("\tBDE", s.RegistryKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Borland\\Database Engine"));
  const std::string windows = s.WindowsFolder();
  // The root is the drive part of the Windows folder ("C:\Windows" gives "C:\"), falling back to
  // "C:\" when the folder text is shorter than two characters.
  const std::string root = windows.size() >= 2 ? windows.substr(0, 2) + "\\" : "C:\\";
  std::string folder = s.IniValue(WithBackslash(windows) + "win.ini", "IDAPI", "DLLPath", 1024);
  // DLLPath may list several folders; only the first one, up to ';', is checked. When no ';' is
  // present, find returns npos and the whole text is kept.
  folder = folder.substr(0, folder.find(';'));
  if (folder.empty()) folder = root;
  r.Flag("\tIDAPI", s.FileExists(WithBackslash(folder) + "IDAPI01.DLL"));
  r.Blank();
  const std::string disk =
      s.RegistryString(RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\SETUP", "SourcePath").value_or("");
  if (!disk.empty()) {
    r.Item("Windows installation disk", disk);
    r.Blank();
  }
}

void AddPaths(ReportBuilder& r, const SystemSource& s) {
  const std::string windows = s.WindowsFolder();
  r.Heading("Windows system paths");
  r.Item("\tCurrent", WithBackslash(s.CurrentFolder()));
  r.Item("\tTemporary", WithBackslash(s.TempFolder()));
  // Built from the first two characters of the Windows folder, not read from the system.
  r.Item("\tProgram", windows.substr(0, 2) + "\\Program Files\\");
  r.Item("\tWindows", WithBackslash(windows));
  r.Item("\tSystem", WithBackslash(s.SystemFolder()));
  r.Blank();
  r.Heading("Windows paths");
  for (int i = 0; i < kShellFolderCount; ++i) {
    const std::string path = ShellFolderPath(s, i, true);
    // Labels come from the last component of the expanded path, not from the registry value name.
    if (!path.empty()) r.Item("\t" + LastComponent(path), path);
  }
}

}  // namespace

// ---- pieces -----------------------------------------------------------------------------

std::string MaskProductKey(const std::string& key) {
  // Example: "ABCDE-12345" gives "XXXXX-12345"; only letters and digits before the last five
  // characters are replaced, and dashes stay.
  std::string masked = key;
  for (size_t i = 0; i + 5 < masked.size(); ++i)
    if (std::isalnum(static_cast<unsigned char>(masked[i]))) masked[i] = 'X';
  return masked;
}

std::string AnsiCodePageName(uint32_t cp) {
  static const std::map<uint32_t, const char*> names = {
      {874, "Thai"}, {932, "Japan"}, {936, "Chinese (PRC, Singapore)"}, {949, "Korean"},
      {950, "Chinese (Taiwan, Hong Kong)"}, {1200, "Unicode (BMP of ISO 10646)"},
      {1250, "Windows 3.1 Eastern European"}, {1251, "Windows 3.1 Cyrillic"},
      {1252, "Windows 3.1 Latin 1 (US, Western Europe)"}, {1253, "Windows 3.1 Greek"},
      {1254, "Windows 3.1 Turkish"}, {1255, "Hebrew"}, {1256, "Arabic"}, {1257, "Baltic"}};
  const auto it = names.find(cp);
  // An unknown page gives empty text; OemCodePageName below does the same.
  return it == names.end() ? std::string() : it->second;
}

std::string OemCodePageName(uint32_t cp) {
  static const std::map<uint32_t, const char*> names = {
      {437, "MS-DOS United States"}, {708, "Arabic (ASMO 708)"}, {709, "Arabic (ASMO 449+, BCON V4)"},
      {710, "Arabic (Transparent Arabic)"}, {720, "Arabic (Transparent ASMO)"}, {737, "Greek (formerly 437G)"},
      {775, "Baltic"}, {850, "MS-DOS Multilingual (Latin I)"}, {852, "MS-DOS Slavic (Latin II)"},
      {855, "IBM Cyrillic (primarily Russian)"}, {857, "IBM Turkish"}, {860, "MS-DOS Portuguese"},
      {861, "MS-DOS Icelandic"}, {862, "Hebrew"}, {863, "MS-DOS Canadian-French"}, {864, "Arabic"},
      {865, "MS-DOS Nordic"}, {866, "MS-DOS Russian (former USSR)"}, {869, "IBM Modern Greek"}, {874, "Thai"},
      {932, "Japan"}, {936, "Chinese (PRC, Singapore)"}, {949, "Korean"}, {950, "Chinese (Taiwan, Hong Kong)"},
      {1361, "Korean (Johab)"}};
  const auto it = names.find(cp);
  return it == names.end() ? std::string() : it->second;
}

std::string RegistryOsValue(const SystemSource& s, const std::string& value) {
  const char* key = VersionKey(s.Family());
  // Empty both for an Unknown family and for a missing value.
  return key ? s.RegistryString(RegRoot::LocalMachine, key, value).value_or("") : std::string();
}

std::string AcpiDeviceDescription(const SystemSource& s, const std::string& deviceClass) {
  // Returns the first device key whose first instance has a Class equal to deviceClass, ignoring
  // ASCII case. Devices with no instances are skipped, and later instances are never looked at.
  for (const std::string& device : s.RegistrySubkeys(RegRoot::LocalMachine, kAcpiKey)) {
    const std::string deviceKey = std::string(kAcpiKey) + "\\" + device;
    const std::vector<std::string> instances = s.RegistrySubkeys(RegRoot::LocalMachine, deviceKey);
    if (instances.empty()) continue;
    const std::string key = deviceKey + "\\" + instances.front();
    if (!SameAscii(s.RegistryString(RegRoot::LocalMachine, key, "Class").value_or(""), deviceClass)) continue;
    const std::string desc = s.RegistryString(RegRoot::LocalMachine, key, "DeviceDesc").value_or("");
    const size_t semicolon = desc.find(';');
    // Only the text after the first ';' is kept ("a;b" gives "b"); text without ';' is returned
    // whole.
    return semicolon == std::string::npos ? desc : desc.substr(semicolon + 1);
  }
  return {};
}

const char* ShellFolderName(int index) {
  static const char* const names[kShellFolderCount] = {
      "AppData", "Cache", "Cookies", "Desktop", "Favorites", "Fonts", "History", "Local AppData",
      "Local Settings", "My Music", "My Pictures", "My Video", "NetHood", "Personal", "PrintHood",
      "Programs", "Recent", "SendTo", "Start Menu", "Startup", "Templates"};
  // An index out of range gives "", which ShellFolderPath still uses as a value name.
  return index >= 0 && index < kShellFolderCount ? names[index] : "";
}

std::string ShellFolderPath(const SystemSource& s, int index, bool withDelimiter) {
  const std::string raw = s.RegistryString(RegRoot::CurrentUser, kShellFoldersKey, ShellFolderName(index)).value_or("");
  if (raw.empty()) return raw;
  // Registry shell folders may hold environment variables, so they are expanded before the
  // optional backslash is added.
  const std::string path = s.ExpandEnvironment(raw);
  return withDelimiter ? WithBackslash(path) : path;
}

std::string DotNetVersion(const SystemSource& s) {
  std::string bestKey;
  double best = -1;
  // Picks the subkey with the largest number after a leading v or V ("v1.1" and "v2.0" give
  // "v2.0"). On equal numbers the first one found stays, because the test is strictly greater.
  for (const std::string& key : s.RegistrySubkeys(RegRoot::LocalMachine, kDotNetKey)) {
    double number = 0;
    if (key.size() < 2 || (key[0] != 'v' && key[0] != 'V') || !WholeNumber(key.substr(1), &number)) continue;
    if (number > best) {
      best = number;
      bestKey = key;
    }
  }
  if (bestKey.empty()) return {};
  double bestValue = -1;
  std::string bestName;
  for (const std::string& name : s.RegistryValueNames(RegRoot::LocalMachine, std::string(kDotNetKey) + "\\" + bestKey)) {
    double number = 0;
    // Only names made of digits alone count; the empty name fails WholeNumber.
    if (name.find_first_not_of("0123456789") != std::string::npos || !WholeNumber(name, &number)) continue;
    if (number > bestValue) {
      bestValue = number;
      bestName = name;
    }
  }
  // The subkey without its v, a dot, then the largest value name: "v2.0" and "50727" give
  // "2.0.50727". The result is empty when the chosen subkey has no numeric value name.
  return bestName.empty() ? std::string() : bestKey.substr(1) + "." + bestName;
}

std::string BrowserName(const std::string& programPath) {
  const size_t slash = programPath.find_last_of("\\/");
  std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
  // The last four characters are taken to be the extension and dropped; a file name of four
  // characters or fewer becomes empty.
  name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  static const char* const kNames[][2] = {{"IEXPLORE", "Internet Explorer"}, {"Chrome", "Chrome"},
                                          {"ramblerbrowser", "Rambler"}, {"Browser", "Yandex"},
                                          {"firefox", "Firefox"}};
  for (const auto& n : kNames)
    if (SameAscii(name, n[0])) return n[1];
  return name;
}

BrowserInfo DefaultBrowser(const SystemSource& s) {
  BrowserInfo info;
  info.path = s.HtmlProgram();
  if (!info.path.empty()) info.name = BrowserName(info.path);
  return info;
}

OfficeEdition OfficeEditionOf(const std::string& version, tZeltParam_Language language) {
  static const char* const kEditions[][3] = {
      {"7.0", "95", "95"},     {"8.0", "97", "97"},     {"8.5", "98", "97 (Word 98)"}, {"9.0", "2000", "2000"},
      {"10.0", "2002", "XP"},  {"11.0", "2003", "2003"}, {"12.0", "2007", "2007"},     {"14.0", "2010", "2010"},
      {"15.0", "2013", "2013"}};
  for (const auto& e : kEditions)
    if (version == e[0]) return {e[1], e[2]};
  // Office and Word both get the same text, chosen by the interface language.
  const std::string undefined = TextPair{"Undefined", "Неопределенно"}[language];
  return {undefined, undefined};
}

std::string CpuSpeedText(uint64_t ticks) {
  char text[64];
  // The sample covers 500 ms, so MHz is ticks / 500000: 1,000,000,000 ticks give "2000.000000
  // MHz". Only the low 32 bits of the sample are used.
  std::snprintf(text, sizeof text, "%f MHz", static_cast<double>(static_cast<uint32_t>(ticks)) / 500000.0);
  return text;
}

bool IsWebAddress(const std::string& url) {
  const std::string lower = LowerAscii(url);
  size_t rest = 0;
  if (lower.rfind("http://", 0) == 0) rest = 7;
  else if (lower.rfind("https://", 0) == 0) rest = 8;
  else return false;
  if (url.size() <= rest || url[rest] == '/') return false;
  // Any space, control character, DEL or double quote anywhere rejects the address.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7F || c == '"') return false;
  return true;
}

// ---- system information ---------------------------------------------------------------

std::vector<ReportItem> ComposeSystemReport(const SystemSource& s) {
  ReportBuilder r;
  AddCommandLine(r, s);
  r.Heading("Registered");
  // The computer name is cut to 15 characters.
  r.Item("\tComputer name", s.ComputerName().substr(0, 15));
  r.Item("\tUser name", s.UserName());
  r.Item("\tOrganization", RegistryOsValue(s, "RegisteredOrganization"));
  r.Item("\tOwner", RegistryOsValue(s, "RegisteredOwner"));
  r.Blank();
  r.Heading("Local Area Connection");
  const std::string address = s.HostAddress();
  r.Item("\tIP Address", address);
  // The reverse lookup is attempted only when an address was found.
  r.Item("\tDomain Name", address.empty() ? std::string() : s.HostNameOf(address));
  r.Blank();
  AddOperatingSystem(r, s);
  r.Heading("Date and Time Formats");
  const LocaleFormats f = s.Formats();
  r.Item("\tDate (Long)", f.dateLong);
  r.Item("\tDate (Short)", f.dateShort);
  r.Item("\tTime (Long)", f.timeLong);
  r.Item("\tTime (Short)", f.timeShort);
  r.Blank();
  AddDos(r, s);
  AddCodePages(r, s);
  AddInternet(r, s);
  AddLanguages(r, s);
  AddDatabase(r, s);
  AddPaths(r, s);
  return r.items;
}

RichPage SystemReportPage(const std::vector<ReportItem>& items) {
  RichPage page;
  // Labels end with a TAB, so values start at the next tab stop; a label that begins with a TAB
  // also moves one stop right.
  page.tabStops = {0, 13, 141};
  for (const ReportItem& item : items) {
    switch (item.kind) {
      // Runs given indent 2 begin a paragraph with that indent. Value runs keep the default of -1,
      // so they stay in the label's paragraph.
      case ItemKind::Heading: page.runs.push_back({rsHeading, item.label + "\r", 2}); break;
      case ItemKind::Item:
        page.runs.push_back({rsLabel, item.label + "\t", 2});
        page.runs.push_back({rsValue, item.value + "\r"});
        break;
      case ItemKind::Flag:
        page.runs.push_back({rsLabel, item.label + "\t", 2});
        page.runs.push_back({item.flag ? rsTrue : rsFalse, std::string(item.flag ? "True" : "False") + "\r"});
        break;
      case ItemKind::Blank: page.runs.push_back({rsValue, "\r", 2}); break;
    }
  }
  return page;
}

// ---- lists ------------------------------------------------------------------------------

std::vector<std::string> HotKeyLines(const SystemSource& s) {
  struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const { return LowerAscii(a) < LowerAscii(b); }
  };
  std::map<std::string, uint32_t, CaseLess> texts;
  // The counter is 32-bit so the loop can end after 0xFFFF; a 16-bit counter would wrap to 0 and
  // never stop.
  for (uint32_t code = 0x1C00; code <= 0xFFFF; ++code) {
    const std::string text = s.ShortcutText(static_cast<uint16_t>(code));
    // Skips empty texts and texts of a single UTF-16 unit.
    if (Utf8ToUtf16(text).size() <= 1) continue;
    // The comparator ignores ASCII case, so "Ctrl+A" and "CTRL+A" also count as one text.
    texts.emplace(text, code);  // the first (lowest) code of each text stays
  }
  std::vector<std::string> lines;
  // Starting at 'A', a first group beginning with 'A' gets no empty line before it.
  char previous = 'A';
  for (const auto& [text, code] : texts) {
    if (text[0] != previous) lines.emplace_back();
    previous = text[0];
    lines.push_back(" " + text + "\t" + std::to_string(code));
  }
  return lines;
}

std::string HotKeyCaption(size_t count) {
  return "[ " + std::to_string(count) + " ]   " + Tr({"List of hotkeys in Windows", "Список горячих клавиш в Windows"});
}

// Each kept entry becomes one row per non-empty ';' part, so "PATH=a;;b;" gives the rows "a" and
// "b".
std::vector<EnvironmentRow> EnvironmentRows(const std::vector<std::string>& block) {
  std::vector<EnvironmentRow> rows;
  std::string previousName;
  for (const std::string& entry : block) {
    const size_t eq = entry.find('=');
    // Skipped: entries with no '=', an empty name, an empty value, or a second '='.
    if (eq == std::string::npos || eq == 0 || eq + 1 == entry.size() || entry.find('=', eq + 1) != std::string::npos)
      continue;
    const std::string name = entry.substr(0, eq), value = entry.substr(eq + 1);
    std::vector<std::string> parts;
    if (value.find(';') == std::string::npos) {
      parts.push_back(value);
    } else {
      size_t start = 0;
      // The loop ends once end reaches value.size(), because start then becomes size + 1.
      for (size_t end; start <= value.size(); start = end + 1) {
        end = value.find(';', start);
        if (end == std::string::npos) end = value.size();
        if (end > start) parts.push_back(value.substr(start, end - start));
      }
    }
    for (const std::string& part : parts) {
      // The name and its description only on the first line of a run of equal names.
      const bool first = previousName != name;
      rows.push_back({first ? name : std::string(), part, first ? EnvironmentDescription(name) : std::string()});
      previousName = name;
    }
  }
  return rows;
}

std::string NormaliseDriverName(const std::string& name, const SystemSource& s) {
  static const char* const kVariables[] = {
      "SystemRoot", "BootCount", "RealNetStart", "MediaPath", "ConfigPath", "DevicePath", "SourcePath", "OldWinDir",
      "SetupFlags", "RegisteredOwner", "RegisteredOrganization", "LicensingInfo", "OldMSDOSVer",
      "FirstInstallDateTime", "InstallType", "Wrapper"};
  std::string result = name;
  // Only the first listed variable found is replaced, and the match is case-sensitive. For
  // example, "\SystemRoot\system32\drivers\x.sys" becomes "\%SystemRoot%\system32\drivers\x.sys".
  // With SystemRoot=C:\Windows this expands to "\C:\Windows\system32\drivers\x.sys", and the step
  // below then removes the leading backslash.
  for (const char* variable : kVariables) {
    const size_t at = result.find(variable);
    if (at == std::string::npos) continue;
    result = s.ExpandEnvironment(result.substr(0, at) + "%" + variable + "%" + result.substr(at + std::strlen(variable)));
    break;
  }
  if (!result.empty() && result[0] == '\\') result.erase(0, 1);
  return result;
}

std::vector<std::string> DriverNames(const SystemSource& s) {
  unsigned pointerSize = 0;
  // The pointer size is written by this call and is needed before the bytes are parsed.
  const std::string bytes = s.KernelModuleBytes(&pointerSize);
  std::vector<std::string> names;
  for (const std::string& name : ParseKernelModules(bytes, pointerSize)) names.push_back(NormaliseDriverName(name, s));
  return names;
}

std::string ListCaption(ListKind kind, size_t count) {
  std::string title;
  switch (kind) {
    case ListKind::Environment: title = Tr({"Windows environment", "Среда Windows"}); break;
    case ListKind::Privileges: title = Tr({"List of privileges", "Список привилегий"}); break;
    case ListKind::Drivers: title = Tr({"List of loaded drivers", "Список загруженных драйверов"}); break;
    case ListKind::Processes:
      title = Tr({"Running processes", "Запущенные процессы"}) + ": " + Tr({"by Name", "по Имени"});
      break;
    // The Windows list gets only the sort phrase, without a leading title.
    case ListKind::Windows: title = Tr({"by Title", "по Названию"}); break;
  }
  return "[" + std::to_string(count) + "]   " + title;
}

// ---- INI file and favourites ------------------------------------------------------------

RichPage IniPage(const SystemSource& s, const std::string& file) {
  RichPage page;
  page.tabStops = {31};
  // Indent 0 starts the page flush left; the second "\r" leaves an empty line under the file name.
  page.runs.push_back({rsIniFile, file + "\r\r", 0});
  const std::vector<std::string> sections = s.IniSections(file);
  if (sections.empty()) {
    // The fields after indent set bullet to false and centred to true, so this message is centred.
    page.runs.push_back({rsNoSections, "Sections not found\r", 0, false, true});
    return page;
  }
  for (const std::string& section : sections) {
    page.runs.push_back({rsIniSection, section + "\r"});
    for (const std::string& key : s.IniKeys(file, section)) {
      page.runs.push_back({rsIniKey, "\t" + key + "="});
      // Each value is read with a limit of 512 characters.
      page.runs.push_back({rsIniValue, s.IniValue(file, section, key, 512) + "\r"});
    }
    // Adds an empty paragraph after each section.
    page.runs.push_back({rsIniValue, "\r"});
  }
  return page;
}

namespace {

bool EndsWithUrl(const std::string& name) {
  // A file named just ".url" is not counted.
  return name.size() > 4 && LowerAscii(name.substr(name.size() - 4)) == ".url";
}

// `relative` names the folder the Windows way ("News\\Sport"); `folder` is its path here.
void CollectFavoritesIn(const SystemSource& s, const std::string& folder, const std::string& relative,
                        std::vector<FavoriteEntry>& entries) {
  const std::string base = search::WithPathDelimiter(folder);
  std::vector<std::string> files, folders;
  search::SystemDirEnumerator().ForEach(base, false, [&](const search::DirEntry& e) {
    if (search::IsDotEntry(e.name)) return true;
    if (e.attributes & search::kAttrDirectory) {
      // Folder links are never entered, which also keeps the recursion from following a link back
      // into a parent.
      if (!search::IsFolderLink(e)) folders.push_back(e.name);
    } else if (EndsWithUrl(e.name)) {
      files.push_back(e.name);
    }
    return true;
  });
  const auto byName = [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); };
  // Both lists are sorted ignoring ASCII case before use, so the output does not depend on the
  // enumeration order.
  std::sort(files.begin(), files.end(), byName);
  std::sort(folders.begin(), folders.end(), byName);
  // A folder's own links are added before its subfolders are walked, so entries come out
  // depth-first, parents before children. The URL is read from the "InternetShortcut" section,
  // "URL" key, with up to 1024 characters.
  for (const std::string& f : files) entries.push_back({relative, f, s.IniValue(base + f, "InternetShortcut", "URL", 1024)});
  for (const std::string& sub : folders)
    CollectFavoritesIn(s, base + sub, relative.empty() ? sub : relative + "\\" + sub, entries);
}

int Depth(const std::string& folder) {
  // "" gives 0, "News" gives 1 and "News\Sport" gives 2.
  return folder.empty() ? 0 : 1 + static_cast<int>(std::count(folder.begin(), folder.end(), '\\'));
}

}  // namespace

std::vector<FavoriteEntry> CollectFavorites(const SystemSource& s, const std::string& folder) {
  std::vector<FavoriteEntry> entries;
  std::string base = folder;
  while (base.size() > 1 && (base.back() == '\\' || base.back() == '/')) base.pop_back();
  if (!base.empty()) CollectFavoritesIn(s, base, "", entries);
  return entries;
}

RichPage FavoritesPage(const std::string& folder, const std::vector<FavoriteEntry>& entries) {
  RichPage page;
  page.runs.push_back({rsFavPath, folder + "\r\r", 0});
  std::vector<std::string> shown;
  std::string previous, lastTop;
  int indent = 3;
  for (const FavoriteEntry& e : entries) {
    // A heading is written only when the folder changes. Direct links (empty folder) come first
    // from the collector and get no heading.
    if (e.folder != previous && !e.folder.empty()) {
      const std::string top = e.folder.substr(0, e.folder.find('\\'));
      // An empty paragraph separates groups whose first component differs, but not before the
      // first heading.
      if (top != lastTop && !shown.empty()) page.runs.push_back({rsFavName, "\r", 0});
      lastTop = top;
      std::string heading = e.folder;
      size_t longest = 0;
      // Finds the longest folder already shown that is a whole-component prefix of this one, so
      // the heading shows only the new part.
      for (const std::string& f : shown)
        if (f.size() > longest && e.folder.size() > f.size() && e.folder.compare(0, f.size(), f) == 0 &&
            e.folder[f.size()] == '\\')
          longest = f.size();
      if (longest) heading = e.folder.substr(longest);
      // Each level adds 27 points: depth 1 gives 3 and depth 2 gives 30. Names use this indent and
      // URLs 14 more, so 44 at depth 2.
      indent = 27 * (Depth(e.folder) - 1) + 3;
      // For "News\Sport" after "News", the heading is "\Sport" and is drawn after an ellipsis run.
      // The heading is never empty here, because a prefix match is always shorter than the folder.
      if (heading[0] == '\\') {
        page.runs.push_back({rsFavEllipsis, "…", indent});
        page.runs.push_back({rsFavHeading, heading + "\r"});
      } else {
        page.runs.push_back({rsFavHeading, heading + "\r", indent});
      }
      shown.push_back(e.folder);
    } else if (e.folder.empty()) {
      // Links with an empty folder go back to the top-level indent.
      indent = 3;
    }
    previous = e.folder;
    // Names are bulleted; URL paragraphs are not.
    page.runs.push_back({rsFavName, e.name + "\r", indent, true});
    page.runs.push_back({rsFavUrl, e.url + "\r", indent + 14});
  }
  return page;
}

}  // namespace zelt::sysinfo
