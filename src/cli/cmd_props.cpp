// zelt props: the file kind, the report flags and the Summary rows of the file properties
// report. The executable section needs the system's binary-type query, so only zelt.exe has it.
#include <optional>
#include <ostream>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/File.h"
#include "base/Json.h"
#include "base/Utf.h"
#include "cli/Command.h"
#include "formats/FileProperties.h"

namespace zelt::cli {
namespace {

using namespace zelt::formats;

// Builds a file's properties report and prints it either as aligned text or as JSON. Run checks
// the arguments and sets the interface language from --lang. It then passes the path, the binary
// type from BinaryTypeOf and a code page chosen by the same language to BuildPropertiesReport.
// Both printers only read the finished report: its kind, its executable, version and media flags,
// and its Summary rows. On systems without the Windows API, BinaryTypeOf always gives
// kNoBinaryType.
int BinaryTypeOf(const std::string& path) {
#ifdef _WIN32
  DWORD type = 0;
  // The type counts only when GetBinaryTypeW succeeds and reports a value of 6 or less, so callers
  // see either 0 to 6 or kNoBinaryType.
  if (GetBinaryTypeW(Utf8ToWide(path).c_str(), &type) && type <= 6) return static_cast<int>(type);
#else
  (void)path;
#endif
  // Reached when the query fails, when it reports a type above 6, and always on systems without
  // the Windows API.
  return kNoBinaryType;
}

void PrintHuman(std::ostream& out, const PropertiesReport& report) {
  out << "Kind: " << report.kind << "\nExecutable: " << (report.executable ? "yes" : "no")
      << "\nVersion: " << (report.version ? "yes" : "no")
      << "\nMedia: " << (report.media ? "yes" : "no") << "\n";
  // The caption column is as wide as the longest caption counted in UTF-16 code units rather than
  // UTF-8 bytes, so Cyrillic captions, two bytes per letter, line up with Latin ones.
  size_t width = 0;
  for (const SummaryRow& row : report.rows) width = std::max(width, Utf8ToUtf16(row.caption).size());
  for (const SummaryRow& row : report.rows) {
    const std::string caption = TerminalText(row.caption);
    // Heading rows print in square brackets and carry no value.
    out << (row.heading ? "[" + caption + "]" : caption);
    // The value starts two columns past the widest caption: with width 9, a five-unit caption gets
    // 9 + 2 - 5 = 6 spaces.
    if (!row.heading)
      out << std::string(width + 2 - Utf8ToUtf16(row.caption).size(), ' ') << TerminalText(row.value);
    out << "\n";
  }
}

void PrintJson(std::ostream& out, const std::string& file, const PropertiesReport& report) {
  JsonWriter json(out);
  // The kind goes out as its integer value, while the text form streams it directly.
  json.BeginObject().Field("file", file).Field("kind", static_cast<int>(report.kind))
      .Field("executable", report.executable).Field("version", report.version)
      .Field("media", report.media).Key("rows").BeginArray();
  for (const SummaryRow& row : report.rows)
    json.BeginObject().Field("caption", row.caption).Field("value", row.value)
        .Field("heading", row.heading).Field("number", row.number).EndObject();
  json.EndArray().EndObject();
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  bool hasLang = false;
  const std::string lang = args.Option("--lang", &hasLang);
  if (!args.UnknownOption().empty()) return Fail(io, "props", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, "props", "one file wanted", 2);
  // When --lang is absent, English is used; when it is given, only en and ru are accepted.
  if (hasLang && lang != "en" && lang != "ru") return Fail(io, "props", "--lang wants en or ru", 2);
  const std::string& file = args.Rest()[0];
  // Directories are refused along with missing paths.
  if (!FileExists(file) || IsDirectory(file)) return Fail(io, "props", "no file " + TerminalText(file));
  // ru selects both the Russian interface and code page 1251 for MP3 text; otherwise English and
  // 1252 are used. The language is set before the report is built.
  const bool russian = lang == "ru";
  SetInterfaceLanguage(russian ? zplRussian : zplEnglish);
  const PropertiesReport report = BuildPropertiesReport(
      file, BinaryTypeOf(file), russian ? Mp3CodePage::k1251 : Mp3CodePage::k1252);
  if (json) PrintJson(io.out, file, report);
  else PrintHuman(io.out, report);
  return 0;
}

}  // namespace

ZELT_COMMAND(props, "props FILE [--json] [--lang en|ru]",
             "kind and Summary rows of the file properties report", Run);

}  // namespace zelt::cli
