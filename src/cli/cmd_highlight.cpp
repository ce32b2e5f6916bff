// zelt highlight: the syntax colouring engine on one Delphi/Pascal source or form file.
#include <cstdio>
#include <string>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "base/TerminalText.h"
#include "devaids/SyntaxView.h"

namespace zelt::cli {
namespace {

using namespace zelt::devaids;

// Name of a file kind, both as printed and as accepted by --kind. Any other kind, kNone included,
// prints as "none".
const char* KindName(SyntaxFileKind kind) {
  switch (kind) {
    case SyntaxFileKind::kProject: return "project";
    case SyntaxFileKind::kUnit: return "unit";
    case SyntaxFileKind::kForm: return "form";
    default: return "none";
  }
}

// Only the three names KindName gives for project, unit and form are accepted, so "none" cannot be
// chosen. *kind is left unchanged when the text matches none of them.
bool ParseKind(const std::string& text, SyntaxFileKind* kind) {
  for (SyntaxFileKind k : {SyntaxFileKind::kProject, SyntaxFileKind::kUnit, SyntaxFileKind::kForm}) {
    if (text == KindName(k)) {
      *kind = k;
      return true;
    }
  }
  return false;
}

// Colour as "#" followed by six upper-case hex digits. For example, 0xFF8000 gives "#FF8000". The
// 8-byte buffer holds the hash, the six digits and the terminator.
std::string ColorText(uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb));
  return buf;
}

// Text with control characters visible, for the human listing.
std::string Visible(const std::string& s) {
  // Quote and backslash are escaped as well as CR, LF and tab, so the quoted run stays
  // unambiguous. For example, the run a"b followed by a line feed prints as "a\"b\n".
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '"' || c == '\\') (out += '\\') += static_cast<char>(c);
    else out += static_cast<char>(c);
  }
  // The closing quote is added after TerminalText, so only the run's own content goes through it.
  return TerminalText(out) + "\"";
}

// pretty is true only when a single file is listed. Several files get compact objects that the
// caller separates by newlines.
void PrintJson(const std::string& path, const SyntaxView& view, std::ostream& out, bool pretty) {
  JsonWriter json(out, pretty);
  json.BeginObject();
  json.Field("file", path).Field("kind", KindName(view.kind)).Field("encoding", EncodingName(view.encoding));
  json.Field("converted", view.converted).Field("canceled", view.canceled);
  json.Field("bytes", static_cast<uint64_t>(view.text.Text().size()));
  json.Field("lines", static_cast<uint64_t>(view.text.LineCount()));
  json.Key("styles").BeginArray();
  // The whole style table is written, ids 0 to kSyntaxStyleCount-1, so each run's "style" number
  // can be looked up in "styles".
  for (int id = 0; id < kSyntaxStyleCount; ++id) {
    const SyntaxStyle& style = StyleOf(static_cast<uint8_t>(id));
    json.BeginObject().Field("id", id).Field("name", StyleName(static_cast<uint8_t>(id)));
    json.Field("color", ColorText(style.rgb)).Field("bold", style.bold).Field("italic", style.italic);
    json.EndObject();
  }
  json.EndArray();
  json.Key("runs").BeginArray();
  for (const StyledRun& run : view.text.Runs()) {
    json.BeginObject().Field("style", static_cast<int>(run.style));
    // Run text is converted from the file's detected encoding to UTF-8 before it goes into JSON.
    json.Field("text", Utf8FromText(view.text.RunText(run), view.encoding)).EndObject();
  }
  json.EndArray();
  // Only form files carry an object tree; other kinds have no "objects" key.
  if (view.kind == SyntaxFileKind::kForm) {
    json.Key("objects").BeginArray();
    for (const FormObject& object : view.objects) {
      json.BeginObject().Field("label", Utf8FromText(object.label, view.encoding)).Field("depth", object.depth);
      json.Field("line", static_cast<uint64_t>(object.line)).Field("lastLine", static_cast<uint64_t>(object.lastLine));
      json.EndObject();
    }
    json.EndArray();
  }
  json.EndObject();
}

void PrintHuman(const SyntaxView& view, std::ostream& out) {
  out << "kind: " << KindName(view.kind) << (view.converted ? " (binary form)" : "")
      << "  encoding: " << EncodingName(view.encoding) << "  lines: " << view.text.LineCount()
      << "  runs: " << view.text.Runs().size() << "\n";
  for (const StyledRun& run : view.text.Runs()) {
    char name[24];
    // The style number is right-aligned in two columns and the name left-aligned in thirteen, so
    // the quoted texts line up.
    std::snprintf(name, sizeof name, "%2d %-13s ", run.style, StyleName(run.style));
    out << name << Visible(Utf8FromText(view.text.RunText(run), view.encoding)) << "\n";
  }
  if (view.kind != SyntaxFileKind::kForm) return;
  out << "objects: " << view.objects.size() << "\n";
  for (const FormObject& object : view.objects)
    out << std::string(static_cast<size_t>(object.depth) * 2 + 2, ' ') << TerminalText(Utf8FromText(object.label, view.encoding))
        << "  (line " << object.line + 1 << ")\n";
}

// The text form of a form file: binary forms converted, text forms as they are.
int PrintFormText(const std::string& path, Io io) {
  // A nullopt from ReadFileBytes, read with the syntax engine's size limit, is reported as a file
  // that cannot be opened.
  const std::optional<std::string> bytes = ReadFileBytes(path, kMaxSyntaxFileSize);
  if (!bytes) return Fail(io, "highlight", "Cannot open the file: " + path);
  // Text forms are printed as they are; only binary forms go through FormBinaryToText.
  if (!IsBinaryForm(*bytes)) {
    io.out << TerminalText(*bytes, TextKind::kFileText);
    return 0;
  }
  const FormConversion conversion = FormBinaryToText(*bytes);
  // The conversion's error code and byte offset are turned into an English message, followed by
  // the path.
  if (!conversion.ok) return Fail(io, "highlight", FormErrorText(conversion.error, conversion.offset, zplEnglish) + ": " + path);
  io.out << TerminalText(conversion.text, TextKind::kFileText);
  return 0;
}

int Highlight(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool html = args.Flag("--html");
  const bool json = args.Flag("--json");
  const bool formText = args.Flag("--form-text");
  bool kindGiven = false, tabGiven = false;
  const std::string kindText = args.Option("--kind", &kindGiven);
  const std::string tabText = args.Option("--tab", &tabGiven);
  if (!args.UnknownOption().empty()) return Fail(io, "highlight", "unknown option " + args.UnknownOption(), 2);
  const std::vector<std::string>& files = args.Rest();
  // The usage rules are checked together. There must be at least one file, and at most one of
  // --html, --json and --form-text (their bools are summed). --html and --form-text also need
  // exactly one file, so two files with --html fail here.
  if (files.empty() || html + json + formText > 1 || ((html || formText) && files.size() != 1))
    return Fail(io, "highlight", "usage: zelt highlight FILE... [--json] | FILE [--html | --form-text]", 2);
  SyntaxFileKind kind = SyntaxFileKind::kNone;
  // Without --kind the kind stays kNone and is passed to HighlightFile as it is. A kUnknownKind
  // result then adds the "(use --kind)" hint.
  if (kindGiven && !ParseKind(kindText, &kind)) return Fail(io, "highlight", "--kind is project, unit or form", 2);
  HighlightOptions options;
  if (tabGiven) {
    unsigned long long tab = 0;
    // --tab accepts 0 to 64. Per the usage text, 0 keeps tabs as they are.
    if (!ParseNumber(tabText, &tab) || tab > 64) return Fail(io, "highlight", "--tab takes 0 to 64", 2);
    options.tabWidth = static_cast<int>(tab);
  }
  // --form-text takes its own path and ends the command here.
  if (formText) return PrintFormText(files[0], io);
  // Several files: each one's result in turn (one JSON object per line with --json); a file
  // that cannot be coloured is reported and the others still are.
  int status = 0;
  for (const std::string& path : files) {
    const HighlightResult result = HighlightFile(path, kind, options);
    if (result.status != HighlightStatus::kOk) {
      const char* hint = result.status == HighlightStatus::kUnknownKind ? " (use --kind)" : "";
      // status keeps the failure code and later successful files do not reset it, so one failed
      // file makes the whole run fail.
      status = Fail(io, "highlight", HighlightErrorText(result, zplEnglish) + ": " + path + hint);
      continue;
    }
    if (json) {
      const bool oneFile = files.size() == 1;
      PrintJson(path, result.view, io.out, oneFile);
      // The newline is added only for several files, giving one compact JSON object per line.
      if (!oneFile) io.out << "\n";
    } else if (html) {
      io.out << SyntaxViewToHtml(result.view, path);
    } else {
      PrintHuman(result.view, io.out);
    }
  }
  return status;
}

ZELT_COMMAND(highlight, "highlight FILE... [--json] | FILE [--html | --form-text]  [--kind project|unit|form] [--tab N]",
             "Pascal source or form files (.dpr .pas .dfm .xfm, text or binary) as coloured runs, one JSON "
             "object per line for several files; --form-text prints a form file's text form; --tab 0 keeps tabs",
             Highlight);

}  // namespace
}  // namespace zelt::cli
