// zelt xml: the XML viewer's tokens (depth and kind) or its coloured rich text.
#include <string>

#include "base/File.h"
#include "base/Json.h"
#include "base/Utf.h"
#include "cli/Command.h"
#include "devaids/SyntaxView.h"
#include "devaids/XmlView.h"
#include "ui/Language.h"
#include "text/TextEncoding.h"

namespace zelt::cli {
namespace {

using namespace zelt::devaids;

// Writes the token list as one JSON object, each kind as its enum number, then a newline.
void PrintJson(const std::string& path, const XmlTokens& result, std::ostream& out) {
  JsonWriter json(out, false);
  json.BeginObject().Field("file", path).Key("tokens").BeginArray();
  for (const XmlToken& token : result.tokens) {
    json.BeginObject().Field("kind", static_cast<int>(token.kind)).Field("depth", token.depth);
    json.Field("text", token.text).EndObject();
  }
  json.EndArray().EndObject();
  out << "\n";
}

int Run(const std::vector<std::string>& raw, Io io) {
  Args args(raw);
  const bool json = args.Flag("--json");
  const bool rtf = args.Flag("--rtf");
  bool hasIndent = false;
  const std::string indent = args.Option("--indent", &hasIndent);
  // One check covers every usage error with status 2: exactly one file, --json and --rtf not
  // together, and --indent, when given, a single digit 0 to 3, so "--indent 12" fails on its
  // length.
  if (!args.UnknownOption().empty() || args.Rest().size() != 1 || (json && rtf) ||
      (hasIndent && (indent.size() != 1 || indent[0] < '0' || indent[0] > '3')))
    return Fail(io, "xml", "usage: zelt xml FILE [--json | --rtf] [--indent 0..3]", 2);
  const std::string& path = args.Rest()[0];
  const std::optional<std::string> source = ReadAnyEncodingText(io, "xml", path);
  // ReadAnyEncodingText is handed io and the command name for its own report, so only the status
  // is returned here.
  if (!source) return 1;
  const XmlTokens result = TokenizeXml(*source);
  if (!result.ok) return Fail(io, "xml", "Can not display XML page: " + path);
  if (json) {
    PrintJson(path, result, io.out);
    return 0;
  }
  StyledText text;
  // The digit becomes the indent width, e.g. '2' - '0' gives 2; without --indent it is 1.
  RenderXml(result.tokens, hasIndent ? indent[0] - '0' : 1, text);
  if (rtf) {
    // Default-constructed viewer settings supply the styles, font and size of the RTF.
    const XmlViewerSettings settings;
    WriteStyledTextRtf(text, TextEncoding::kUtf8, XmlStyleTable(settings.styles), settings.font, settings.fontSize,
                       io.out);
  } else {
    std::string out;
    out.reserve(text.Text().size());
    for (char c : text.Text()) {
      if (c == '\r') continue;
      // CR is dropped and other bytes below 0x20, except LF and tab, become '?'; bytes from 0x80
      // up pass unchanged, so UTF-8 sequences stay whole.
      out.push_back(static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' ? '?' : c);
    }
    io.out << out;
  }
  return 0;
}

}  // namespace

ZELT_COMMAND(xml, "xml FILE [--json | --rtf] [--indent 0..3]",
             "an XML file re-indented by element depth as the XML viewer shows it", Run);

}  // namespace zelt::cli
