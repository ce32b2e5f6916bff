// zelt catalog / zelt rtti: the reference browser's catalogs and a type's detail lines.
#include <string>

#include "base/Json.h"
#include "cli/Command.h"
#include "cli/Printable.h"
#include "devaids/RttiCatalog.h"

namespace zelt::cli {
namespace {

using devaids::RttiTab;

// The position in kNames is cast to RttiTab, so the names must stay in the enum's order and
// kRttiTabCount must not exceed the six entries.
bool TabOf(const std::string& name, RttiTab* tab) {
  static const char* const kNames[] = {"const", "types", "libtypes", "routines", "library", "forms"};
  for (int i = 0; i < devaids::kRttiTabCount; ++i)
    if (name == kNames[i]) return *tab = static_cast<RttiTab>(i), true;
  return false;
}

// The C/Pascal table comes from a fixed array, not from BuildTab. JSON gives objects with c,
// pascal and description, and text gives one tab-separated line per type.
int PrintCTypes(bool json, Io io) {
  using devaids::data::kCTypes;
  if (json) {
    JsonWriter w(io.out);
    w.BeginArray();
    for (size_t i = 0; i < devaids::data::kCTypesCount; ++i)
      w.BeginObject().Field("c", kCTypes[i].cType).Field("pascal", kCTypes[i].pascalType)
          .Field("description", kCTypes[i].description).EndObject();
    w.EndArray();
    io.out << "\n";
    return 0;
  }
  LineWriter out(io.out);
  for (size_t i = 0; i < devaids::data::kCTypesCount; ++i)
    out.Line(std::string(kCTypes[i].cType) + "\t" + kCTypes[i].pascalType + "\t" + kCTypes[i].description);
  return 0;
}

int RunCatalog(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "catalog", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, "catalog", "one catalog name expected", 2);
  const std::string& which = args.Rest()[0];
  // ctypes is checked before the tab names because it has no RttiTab.
  if (which == "ctypes") return PrintCTypes(json, io);
  RttiTab tab;
  if (!TabOf(which, &tab)) return Fail(io, "catalog", "unknown catalog " + which);
  // Rows are built with NeutralLocale.
  const auto rows = devaids::BuildTab(tab, devaids::NeutralLocale());
  if (json) {
    JsonWriter w(io.out);
    w.BeginArray();
    for (const auto& r : rows) {
      // In JSON a separator row keeps its place with an empty name. In text it becomes an empty
      // line.
      w.BeginObject().Field("name", r.Separator() ? "" : r.name).Field("unit", r.unit);
      if (tab == devaids::rtConst) w.Field("value", r.value).Field("kind", r.kind);
      if (tab == devaids::rtForms) {
        // For form rows, source is an index into kForms, which gives the id and the description
        // text.
        const auto& form = devaids::data::kForms[r.source];
        w.Field("id", form.id).Field("description", devaids::FormDescription(form).Text());
      }
      // letter becomes a one-character string, or an empty one when the row's letter is 0.
      w.Field("letter", std::string(r.letter ? 1 : 0, r.letter)).EndObject();
    }
    w.EndArray();
    io.out << "\n";
    return 0;
  }
  LineWriter out(io.out);
  for (const auto& r : rows) {
    if (r.Separator()) {
      out.Line("");
      continue;
    }
    // Each line starts with the letter and a blank, or with two blanks, so the names line up.
    std::string line = r.letter ? std::string(1, r.letter) + " " : "  ";
    line += r.name;
    // Only constant values pass through Printable, which turns control characters into '?'.
    if (tab == devaids::rtConst) line += "\t" + Printable(r.value);
    if (!r.unit.empty()) line += "\t" + r.unit;
    out.Line(line);
  }
  return 0;
}

// The type's detail text is split into lines. JSON gives an array of strings, and text gives one
// line each.
int RunRtti(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "rtti", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, "rtti", "one type name expected", 2);
  devaids::StyledText text;
  // An unknown type name gives exit 1.
  if (!devaids::TypeDetails(args.Rest()[0], zplEnglish, text))
    return Fail(io, "rtti", "unknown type " + args.Rest()[0]);
  const auto lines = devaids::SplitTextLines(text.Text());
  if (json) {
    JsonWriter w(io.out);
    w.BeginArray();
    for (auto line : lines) w.Value(std::string(line));
    w.EndArray();
    io.out << "\n";
    return 0;
  }
  LineWriter out(io.out);
  for (auto line : lines) out.Line(std::string(line));  // tabs separate label and value
  return 0;
}

}  // namespace

ZELT_COMMAND(catalog, "catalog const|types|libtypes|routines|library|forms|ctypes [--json]",
             "print one catalog of the reference browser or the C/Pascal type table", RunCatalog);
ZELT_COMMAND(rtti, "rtti TYPE [--json]", "print the detail lines of a type of the reference browser", RunRtti);

}  // namespace zelt::cli
