// The system-information report and the System lists, composed from a SystemSource into
// lines and styled runs that one renderer puts into the main window's pages (and `zelt`
// prints as text or JSON).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Language.h"
#include "sysinfo/SystemSource.h"

namespace zelt::sysinfo {

// ---- Styled runs of the rich-text page ------------------------------------------------

enum RunStyle : uint8_t {
  rsHeading,      // Tahoma 11 pt bold #800080
  rsLabel,        // MS Sans Serif 10 pt maroon
  rsValue,        // MS Sans Serif 10 pt blue
  rsTrue,         // Tahoma 10 pt bold green
  rsFalse,        // Tahoma 10 pt bold red
  rsIniFile,      // Times New Roman 10 pt blue
  rsIniSection,   // Tahoma 14 pt bold #800080
  rsIniKey,       // Tahoma 10 pt maroon
  rsIniValue,     // Times New Roman 11 pt blue
  rsNoSections,   // Tahoma 36 pt bold red
  rsFavPath,      // Times New Roman 12 pt #800080
  rsFavEllipsis,  // Tahoma 10 pt maroon
  rsFavHeading,   // Tahoma 14 pt bold maroon
  rsFavName,      // Times New Roman 11 pt bold black
  rsFavUrl,       // Tahoma 8 pt underlined blue
};

struct RichRun {
  RunStyle style;
  std::string text;
  // Paragraph format for the paragraph this run starts; indent < 0 keeps the current one.
  int indent = -1;  // points
  bool bullet = false;
  bool centred = false;
};

struct RichPage {
  std::vector<int> tabStops;  // points
  std::vector<RichRun> runs;
};

// ---- System information ---------------------------------------------------------------

enum class ItemKind : uint8_t { Heading, Item, Flag, Blank };
struct ReportItem {
  ItemKind kind;
  std::string label, value;  // a label that begins with TAB is indented one tab stop
  bool flag = false;
};

std::vector<ReportItem> ComposeSystemReport(const SystemSource& source);
RichPage SystemReportPage(const std::vector<ReportItem>& items);

// Pieces of the report, for tests and other reports.
std::string MaskProductKey(const std::string& key);  // only the last five characters in clear
std::string AnsiCodePageName(uint32_t codePage);     // empty for an unknown page
std::string OemCodePageName(uint32_t codePage);
// "2.0.50727" from the subkeys of the .NET policy key; empty when none qualifies.
std::string DotNetVersion(const SystemSource& source);
std::string RegistryOsValue(const SystemSource& source, const std::string& value);
std::string AcpiDeviceDescription(const SystemSource& source, const std::string& deviceClass);
constexpr int kShellFolderCount = 21;
const char* ShellFolderName(int index);
std::string ShellFolderPath(const SystemSource& source, int index, bool withDelimiter);
// The browser's display name from its program path ("IEXPLORE.EXE" -> "Internet Explorer").
std::string BrowserName(const std::string& programPath);
struct OfficeEdition {
  std::string office, word;
};
OfficeEdition OfficeEditionOf(const std::string& version, tZeltParam_Language language);
// "%f MHz" of a time-stamp sample over 500 ms.
std::string CpuSpeedText(uint64_t ticks);

// The program for ".html" and its display name; both empty when none is registered.
struct BrowserInfo {
  std::string path, name;
};
BrowserInfo DefaultBrowser(const SystemSource& source);

// True for an address the program may hand to the shell: http:// or https:// and a host.
bool IsWebAddress(const std::string& url);

// ---- System lists ---------------------------------------------------------------------

// Key combinations: " " + text + TAB + code, an empty line before each new first letter.
std::vector<std::string> HotKeyLines(const SystemSource& source);
std::string HotKeyCaption(size_t count);  // in the interface language

struct EnvironmentRow {
  std::string name, value, comment;  // name and comment only on the first line of a name
};
std::vector<EnvironmentRow> EnvironmentRows(const std::vector<std::string>& block);

// Loaded kernel modules, each name normalised.
std::vector<std::string> DriverNames(const SystemSource& source);
std::string NormaliseDriverName(const std::string& name, const SystemSource& source);

// List captions: "[" + count + "]   " + title, in the interface language.
enum class ListKind : uint8_t { Environment, Privileges, Drivers, Processes, Windows };
std::string ListCaption(ListKind kind, size_t count);

// ---- INI file and favourites (rich text) ----------------------------------------------

// Sections and keys of an INI file; "Sections not found" when it has none (or is missing).
RichPage IniPage(const SystemSource& source, const std::string& file);

struct FavoriteEntry {
  std::string folder;  // relative to the favourites folder, "" for direct links
  std::string name, url;
};
// Every "*.url" file of the folder and its subfolders (files before subfolders; no dot names;
// folder links are never entered).
std::vector<FavoriteEntry> CollectFavorites(const SystemSource& source, const std::string& folder);
RichPage FavoritesPage(const std::string& folder, const std::vector<FavoriteEntry>& entries);

}  // namespace zelt::sysinfo
