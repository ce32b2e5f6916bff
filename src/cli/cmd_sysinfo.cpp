// zelt sysinfo, syslist, ini, modules, windows: the system reports and the running
// applications, read through the platform's system source.
#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "sysinfo/KernelModules.h"
#include "sysinfo/Processes.h"
#include "sysinfo/SystemReport.h"

namespace zelt::cli {
namespace {

using namespace zelt::sysinfo;

// Control characters read from the system or a file never reach the terminal.
std::string Shown(std::string text) {
  // Prints five kinds of system report, as text or JSON: the system-information items, one of the
  // System lists, the contents of an INI file, the modules of a process and the top-level windows.
  // Each reads through the object PlatformSystemSource returns. Every runner rejects unknown
  // options and wrong argument counts with code 2. Reports that need Windows call NeedsWindows
  // when PlatformHasWindows is false; env, ini and favorites with --folder run anywhere. Table
  // holds the keys and rows of the flat lists. In text output, Shown turns bytes 0 to 31 and 127
  // into '?' and leaves bytes above 127 unchanged.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

int NeedsWindows(Io io, const std::string& command) {
  // Uses Fail's default exit code rather than the usage code 2.
  return Fail(io, command, "this report reads Windows and is not available on this system");
}

// Only leading TABs are removed, so "\t\tCPU" becomes "CPU". An empty or all-TAB label becomes
// empty, because find_first_not_of gives npos and substr then starts at the end.
std::string Trim(const std::string& label) { return label.substr(label.find_first_not_of('\t') == std::string::npos ? label.size() : label.find_first_not_of('\t')); }

int RunSysinfo(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "sysinfo", "unknown option " + args.UnknownOption(), 2);
  if (!args.Rest().empty()) return Fail(io, "sysinfo", "usage: zelt sysinfo [--json]", 2);
  if (!PlatformHasWindows()) return NeedsWindows(io, "sysinfo");
  const std::vector<ReportItem> items = ComposeSystemReport(PlatformSystemSource());
  // JSON kind names are looked up by the integer value of item.kind, so this array's order must
  // follow ItemKind's values.
  static const char* const kKinds[] = {"heading", "item", "flag", "blank"};
  if (json) {
    JsonWriter w(io.out);
    w.BeginArray();
    for (const ReportItem& item : items) {
      w.BeginObject().Field("kind", kKinds[static_cast<int>(item.kind)]).Field("label", Trim(item.label));
      // Flags go out as JSON booleans; every other kind writes its value string.
      if (item.kind == ItemKind::Flag) w.Field("value", item.flag);
      else w.Field("value", item.value);
      w.EndObject();
    }
    w.EndArray();
    return 0;
  }
  for (const ReportItem& item : items) {
    // A label that starts with a TAB is nested: it prints indented by two spaces with its TABs
    // removed.
    const std::string indent = item.label.rfind('\t', 0) == 0 ? "  " : "";
    switch (item.kind) {
      case ItemKind::Heading: io.out << Shown(item.label) << '\n'; break;
      case ItemKind::Item: io.out << indent << Shown(Trim(item.label)) << '\t' << Shown(item.value) << '\n'; break;
      case ItemKind::Flag: io.out << indent << Shown(Trim(item.label)) << '\t' << (item.flag ? "True" : "False") << '\n'; break;
      case ItemKind::Blank: io.out << '\n'; break;
    }
  }
  return 0;
}

// Rows of two or three columns, printed TAB-separated or as JSON objects.
struct Table {
  // JSON field names, one per column. Each row must have at least keys.size() cells.
  std::vector<std::string> keys;
  std::vector<std::vector<std::string>> rows;
  int Print(Io io, bool json) const {
    if (json) {
      JsonWriter w(io.out);
      w.BeginArray();
      for (const auto& row : rows) {
        w.BeginObject();
        for (size_t i = 0; i < keys.size(); ++i) w.Field(keys[i], row[i]);
        w.EndObject();
      }
      w.EndArray();
      return 0;
    }
    // The whole text is built in one string and written once at the end.
    std::string out;
    for (const auto& row : rows) {
      // Cells are joined with single TABs and no TAB follows the last one.
      for (size_t i = 0; i < row.size(); ++i) out += (i ? "\t" : "") + Shown(row[i]);
      out += '\n';
    }
    io.out << out;
    return 0;
  }
};

int RunSyslist(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  bool hasFolder = false;
  const std::string folder = args.Option("--folder", &hasFolder);
  const char* usage = "usage: zelt syslist hotkeys|env|privileges|drivers|processes|windows|favorites [--folder DIR] [--json]";
  if (!args.UnknownOption().empty()) return Fail(io, "syslist", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, "syslist", usage, 2);
  const std::string kind = args.Rest()[0];
  const SystemSource& source = PlatformSystemSource();
  Table table;
  // env and favorites are handled before the platform check, so they can run on any system.
  if (kind == "env") {
    table.keys = {"name", "value", "comment"};
    for (const EnvironmentRow& r : EnvironmentRows(source.EnvironmentBlock())) table.rows.push_back({r.name, r.value, r.comment});
    return table.Print(io, json);
  }
  if (kind == "favorites") {
    std::string base = folder;
    if (!hasFolder) {
      if (!PlatformHasWindows()) return Fail(io, "syslist", "favorites needs --folder DIR on this system");
      // Without --folder, the base folder comes from the system through ShellFolderPath, which
      // needs Windows.
      base = ShellFolderPath(source, 4, false);
    }
    // The folder is checked whether it came from --folder or from the system.
    if (!IsDirectory(base)) return Fail(io, "syslist", "not a folder: " + base);
    table.keys = {"folder", "name", "url"};
    for (const FavoriteEntry& e : CollectFavorites(source, base)) table.rows.push_back({e.folder, e.name, e.url});
    return table.Print(io, json);
  }
  // An unknown kind is a usage error even on systems without Windows, since this check comes
  // first.
  if (kind != "hotkeys" && kind != "privileges" && kind != "drivers" && kind != "processes" && kind != "windows")
    return Fail(io, "syslist", usage, 2);
  if (!PlatformHasWindows()) return NeedsWindows(io, "syslist");
  if (kind == "hotkeys") {
    table.keys = {"text", "code"};
    for (const std::string& line : HotKeyLines(source)) {
      // Empty lines are skipped. For the rest, the text runs from the second character up to the
      // first TAB and the code is everything after it.
      if (line.empty()) continue;
      const size_t tab = line.find('\t');
      table.rows.push_back({line.substr(1, tab - 1), line.substr(tab + 1)});
    }
  } else if (kind == "privileges") {
    table.keys = {"name", "display"};
    for (const Privilege& p : source.Privileges()) table.rows.push_back({p.name, p.displayName});
  } else if (kind == "drivers") {
    table.keys = {"name"};
    for (const std::string& name : DriverNames(source)) table.rows.push_back({name});
  } else if (kind == "processes") {
    table.keys = {"name", "pid"};
    // The pid is stored as decimal text because every Table cell is a string.
    for (const ProcessEntry& p : ListProcesses(source)) table.rows.push_back({p.name, std::to_string(p.id)});
  } else {
    table.keys = {"title", "class"};
    // Rows keep the order in which WindowsByTitle returns the windows.
    for (const WindowEntry& w : WindowsByTitle(source.TopWindows())) table.rows.push_back({w.title, w.className});
  }
  return table.Print(io, json);
}

int RunIni(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "ini", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, "ini", "usage: zelt ini FILE [--json]", 2);
  const std::string& file = args.Rest()[0];
  if (!FileExists(file)) return Fail(io, "ini", "cannot open " + file);
  const SystemSource& source = PlatformSystemSource();
  const std::vector<std::string> sections = source.IniSections(file);
  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("file", file).Key("sections").BeginArray();
    for (const std::string& s : sections) {
      w.BeginObject().Field("name", s).Key("keys").BeginArray();
      for (const std::string& k : source.IniKeys(file, s))
        w.BeginObject().Field("key", k).Field("value", source.IniValue(file, s, k, 512)).EndObject();
      w.EndArray().EndObject();
    }
    w.EndArray().EndObject();
    return 0;
  }
  // The text form reports an INI file without sections; JSON gives an empty sections array
  // instead.
  if (sections.empty()) io.out << "Sections not found\n";
  for (const std::string& s : sections) {
    io.out << '[' << Shown(s) << "]\n";
    for (const std::string& k : source.IniKeys(file, s))
      io.out << Shown(k) << '=' << Shown(source.IniValue(file, s, k, 512)) << '\n';
  }
  return 0;
}

int RunModules(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "modules", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, "modules", "usage: zelt modules NAME [--json]", 2);
  if (!PlatformHasWindows()) return NeedsWindows(io, "modules");
  const std::string& name = args.Rest()[0];
  const SystemSource& source = PlatformSystemSource();
  bool running = false;
  // Process names are compared ignoring case. This loop only decides whether some process has the
  // name; ModulesOfFirstNamed chooses which one is listed.
  for (const ProcessEntry& p : source.ProcessSnapshot()) running = running || SameNameIgnoringCase(p.name, name);
  if (!running) return Fail(io, "modules", "no running process " + name);
  // A single path column.
  Table table{{"path"}, {}};
  for (const std::string& m : ModulesOfFirstNamed(source, name)) table.rows.push_back({m});
  return table.Print(io, json);
}

int RunWindows(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  WindowFilter filter;
  filter.invisible = args.Flag("--invisible");
  const bool noName = args.Flag("--no-name");
  const bool withClass = args.Flag("--class");
  filter.noName = noName && withClass;  // "No name" is available only while "Class" is on
  if (!args.UnknownOption().empty()) return Fail(io, "windows", "unknown option " + args.UnknownOption(), 2);
  if (!args.Rest().empty()) return Fail(io, "windows", "usage: zelt windows [--invisible] [--no-name] [--class] [--json]", 2);
  if (!PlatformHasWindows()) return NeedsWindows(io, "windows");
  Table table;
  // The columns follow --class: title alone, or title and class.
  table.keys = withClass ? std::vector<std::string>{"title", "class"} : std::vector<std::string>{"title"};
  // The filter carries --invisible and the combined no-name setting; 0 is passed as the third
  // argument.
  for (const WindowEntry& w : ListTopWindows(PlatformSystemSource().TopWindows(), filter, 0)) {
    if (withClass) table.rows.push_back({w.title, w.className});
    else table.rows.push_back({w.title});
  }
  return table.Print(io, json);
}

}  // namespace

ZELT_COMMAND(sysinfo, "sysinfo [--json]", "the system-information report: its items as label and value", RunSysinfo);
ZELT_COMMAND(syslist, "syslist hotkeys|env|privileges|drivers|processes|windows|favorites [--folder DIR] [--json]",
             "one of the System lists (hot keys, environment, privileges, drivers, processes, windows, favourites)",
             RunSyslist);
ZELT_COMMAND(ini, "ini FILE [--json]", "the sections, keys and values of an INI file", RunIni);
ZELT_COMMAND(modules, "modules NAME [--json]", "the modules of the first running process of that name", RunModules);
ZELT_COMMAND(windows, "windows [--invisible] [--no-name] [--class] [--json]",
             "the top-level windows as the running-applications window lists them", RunWindows);

}  // namespace zelt::cli
