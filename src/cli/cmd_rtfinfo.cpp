// zelt rtfinfo: the document properties of a Rich Text file (information group and user
// properties), as the RTF information window shows them.
#include <string>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "devaids/RtfInfo.h"
#include "devaids/TextEncoding.h"

namespace zelt::cli {
namespace {

using namespace zelt::devaids;

// Prints the entries of an RTF information group and its user properties, as text or JSON. Run
// searches the file for "{\info" using a window of kFindWindow bytes, then passes that offset, the
// read options and kReadSize to RE_GetRtfInformation. Each returned entry has an index. The index
// kRtfUserProperty marks a user property whose text is its name, a TAB and its value. All entry
// text is converted from code page 1251 to UTF-8 before it is printed.
constexpr size_t kReadSize = 32768;
constexpr size_t kFindWindow = 65536;

// Entry text arrives in code page 1251 and is converted here before it reaches JSON or the
// terminal.
std::string Utf8(const std::string& ansi) { return Utf8FromText(ansi, TextEncoding::kAnsi1251); }

void PrintJson(const std::string& path, const RtfInformation& info, std::ostream& out) {
  JsonWriter json(out);
  json.BeginObject().Field("file", path).Field("items", static_cast<uint64_t>(info.items));
  json.Key("properties").BeginArray();
  for (const RtfInfoEntry& entry : info.list) {
    // The first loop skips user properties and the second keeps only them, so the JSON separates
    // properties from custom.
    if (entry.index == kRtfUserProperty) continue;
    json.BeginObject().Field("index", entry.index).Field("keyword", RtfInfoKeyword(entry.index));
    json.Field("name", RE_RtfInfoGroupName(entry.index, zplEnglish)).Field("value", Utf8(entry.text)).EndObject();
  }
  json.EndArray().Key("custom").BeginArray();
  for (const RtfInfoEntry& entry : info.list) {
    if (entry.index != kRtfUserProperty) continue;
    // "Project\tAlpha" gives the name Project and the value Alpha. Without a TAB, substr(0, npos)
    // keeps the whole text as the name and the value is empty.
    const size_t tab = entry.text.find('\t');
    json.BeginObject().Field("name", Utf8(entry.text.substr(0, tab)));
    json.Field("value", Utf8(tab == std::string::npos ? std::string() : entry.text.substr(tab + 1))).EndObject();
  }
  json.EndArray().EndObject();
}

void PrintHuman(const RtfInformation& info, std::ostream& out) {
  for (const RtfInfoEntry& entry : info.list) {
    if (entry.index == kRtfUserProperty) {
      const size_t tab = entry.text.find('\t');
      out << "custom: " << TerminalText(Utf8(entry.text.substr(0, tab))) << " = "
          << TerminalText(Utf8(tab == std::string::npos ? std::string() : entry.text.substr(tab + 1))) << "\n";
    } else {
      out << RE_RtfInfoGroupName(entry.index, zplEnglish) << ": " << TerminalText(Utf8(entry.text)) << "\n";
    }
  }
}

int Run(const std::vector<std::string>& raw, Io io) {
  Args args(raw);
  const bool json = args.Flag("--json");
  bool hasMonth = false;
  const std::string month = args.Option("--month", &hasMonth);
  // --month accepts only the single digits 0, 1 or 2.
  if (!args.UnknownOption().empty() || args.Rest().size() != 1 || (hasMonth && month != "0" && month != "1" && month != "2"))
    return Fail(io, "rtfinfo", "usage: zelt rtfinfo FILE [--month 0|1|2] [--json]", 2);
  const std::string& path = args.Rest()[0];
  RtfReadOptions options;
  // month[0] - '0' turns "2" into 2; the check above guarantees exactly one digit.
  if (hasMonth) options.monthStyle = static_cast<RtfMonthStyle>(month[0] - '0');
  // A path whose size cannot be read, or a directory, is refused before any search.
  if (!FileSizeOf(path) || IsDirectory(path)) return Fail(io, "rtfinfo", "Cannot open the file: " + path);
  const int64_t offset = FindStringInFile(path, "{\\info", kFindWindow);
  const RtfInformation info = RE_GetRtfInformation(path, offset, options, kReadSize);
  // If no information group is found, the command fails with the path.
  if (!info.found) return Fail(io, "rtfinfo", "Not found source data: " + path);
  if (json) PrintJson(path, info, io.out);
  else PrintHuman(info, io.out);
  return 0;
}

}  // namespace

ZELT_COMMAND(rtfinfo, "rtfinfo FILE [--month 0|1|2] [--json]",
             "document properties of a Rich Text file (information group, user properties)", Run);

}  // namespace zelt::cli
