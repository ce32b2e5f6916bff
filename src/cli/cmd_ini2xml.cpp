// zelt ini2xml: an initialization file as an XML document, after the check of its names.
#include <string>

#include "base/File.h"
#include "base/Json.h"
#include "base/Utf.h"
#include "cli/Command.h"
#include "devaids/XmlFromIni.h"
#include "ui/Language.h"
#include "text/TextEncoding.h"

namespace zelt::cli {
namespace {

using namespace zelt::devaids;

// Last path component after either a slash or a backslash, so "C:\dir\a.ini" gives "a.ini". A path
// with no separator is returned whole. The result names the file in the built XML.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Invalid lines are listed with 1-based numbers and their text. Each section and entry is given
// with its INI name and the element name XmlNameOf derives from it.
void PrintJson(const std::string& path, const IniCheck& check, const std::vector<IniSection>& sections,
               std::ostream& out) {
  JsonWriter json(out);
  json.BeginObject().Field("file", path).Field("valid", check.Valid());
  json.Key("invalidLines").BeginArray();
  for (size_t i = 0; i < check.lines.size(); ++i)
    if (check.lines[i].invalid)
      json.BeginObject().Field("line", static_cast<uint64_t>(i + 1)).Field("text", check.lines[i].text).EndObject();
  json.EndArray().Key("sections").BeginArray();
  for (const IniSection& section : sections) {
    json.BeginObject().Field("name", section.name).Field("element", XmlNameOf(section.name));
    json.Key("entries").BeginArray();
    for (const IniEntry& entry : section.entries)
      json.BeginObject().Field("name", entry.name).Field("element", XmlNameOf(entry.name)).Field("value", entry.value).EndObject();
    json.EndArray().EndObject();
  }
  json.EndArray().EndObject();
}

int Run(const std::vector<std::string>& raw, Io io) {
  Args args(raw);
  XmlFromIniOptions options;
  options.utf16 = args.Flag("--utf16");
  // Packed output is the default; --unpacked turns it off.
  options.packed = !args.Flag("--unpacked");
  options.credit = args.Flag("--credit");
  const bool blanks = args.Flag("--blanks");
  const bool json = args.Flag("--json");
  bool hasOut = false;
  const std::string target = args.Option("-o", &hasOut);
  // It is also a usage error when -o is given with an empty name, when an option is unknown, or
  // when there is not exactly one input file.
  if (!args.UnknownOption().empty() || args.Rest().size() != 1 || (hasOut && target.empty()))
    return Fail(io, "ini2xml", "usage: zelt ini2xml IN.ini [-o OUT.xml] [--utf16] [--unpacked] [--credit] [--blanks] [--json]", 2);
  const std::string& path = args.Rest()[0];
  // ReadAnyEncodingText reports its own failure, so only the exit code is returned here.
  const std::optional<std::string> text = ReadAnyEncodingText(io, "ini2xml", path);
  if (!text) return 1;
  const std::string& utf8 = *text;
  const std::vector<IniSection> sections = IniSectionsInOrder(utf8);
  const IniCheck check = CheckIniNames(utf8, blanks);
  // The JSON report is written before the checks, so a file that fails still gets its report,
  // followed by the failure message.
  if (json) PrintJson(path, check, sections, io.out);
  // A text with no sections is not accepted as an initialization file.
  if (sections.empty()) return Fail(io, "ini2xml", "This file is not an \"Initialization file\": " + path);
  if (!check.Valid()) {
    // In plain mode each invalid line is printed with its 1-based number before the command fails.
    if (!json)
      for (size_t i = 0; i < check.lines.size(); ++i)
        if (check.lines[i].invalid) io.out << i + 1 << ": " << TerminalText(check.lines[i].text) << "\n";
    return Fail(io, "ini2xml", "Invalid identifier value syntax: " + path);
  }
  const std::string bytes = XmlFileBytes(BuildXmlFromIni(sections, FileNameOf(path), options), options.utf16);
  // Without -o the document goes to standard output. In JSON mode only the report is printed.
  if (!hasOut) {
    if (!json) io.out << bytes;
    return 0;
  }
  // Writing over the source is refused. The check uses SameFile, not a string comparison.
  if (text::SameFile(path, target)) return Fail(io, "ini2xml", "The target is the source file: " + target);
  if (!WriteFileBytes(target, bytes)) return Fail(io, "ini2xml", "Cannot write this file: " + target);
  return 0;
}

}  // namespace

ZELT_COMMAND(ini2xml, "ini2xml IN.ini [-o OUT.xml] [--utf16] [--unpacked] [--credit] [--blanks] [--json]",
             "an initialization file as a well-formed XML document in UTF-8 or UTF-16", Run);

}  // namespace zelt::cli
