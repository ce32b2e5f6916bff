// zelt pages: writes the program's reference pages of unit prefixes into a folder, replacing
// them as the main window does, or only the missing ones as the web browser window does.
#include <string>

#include "base/File.h"
#include "base/Json.h"
#include "base/Utf.h"
#include "cli/Command.h"
#include "viewers/PageSet.h"

namespace zelt::cli {
namespace {

void PrintJson(const std::string& folder, const viewers::PageWriteResult& r, std::ostream& out) {
  JsonWriter json(out);
  json.BeginObject().Field("folder", folder).Key("written").BeginArray();
  for (const std::string& name : r.written) json.Value(name);
  json.EndArray().Key("kept").BeginArray();
  for (const std::string& name : r.kept) json.Value(name);
  json.EndArray().EndObject();
}

int Run(const std::vector<std::string>& raw, Io io) {
  Args args(raw);
  const bool missingOnly = args.Flag("--missing-only");
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty() || args.Rest().size() != 1)
    return Fail(io, "pages", "usage: zelt pages DIR [--missing-only] [--json]", 2);
  const std::string& folder = args.Rest()[0];
  if (!IsDirectory(folder)) return Fail(io, "pages", "No such folder: " + folder);
  const viewers::PageWriteResult r =
      viewers::WritePageSet(folder, missingOnly ? viewers::PageWriter::Browser : viewers::PageWriter::MainWindow);
  if (!r.ok()) return Fail(io, "pages", "Cannot write this file: " + r.failed + " in " + folder);
  if (json) {
    PrintJson(folder, r, io.out);
    return 0;
  }
  for (const std::string& name : r.written) io.out << "written " << name << "\n";
  for (const std::string& name : r.kept) io.out << "kept " << name << "\n";
  return 0;
}

}  // namespace

ZELT_COMMAND(pages, "pages DIR [--missing-only] [--json]",
             "writes the reference pages of unit prefixes (code page 1251); --missing-only keeps existing files",
             Run);

}  // namespace zelt::cli
