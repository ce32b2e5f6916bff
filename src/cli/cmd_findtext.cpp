// zelt findtext: every occurrence of a text (any case) or of bytes given in hexadecimal.
#include <chrono>
#include <cstdio>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "search/TextInFile.h"
#include "search/TextSearchReport.h"
#include "text/CodePages.h"

namespace zelt::cli {
namespace {

constexpr const char* kName = "findtext";

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  bool hasText = false, hasHex = false;
  const std::string textArg = args.Option("--text", &hasText);
  const std::string hexArg = args.Option("--hex", &hasHex);
  bool hasHtml = false;
  const std::string htmlPath = args.Option("--html", &hasHtml);
  if (!args.UnknownOption().empty()) return Fail(io, kName, "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1 || hasText == hasHex) return Fail(io, kName, "expected FILE and one of --text or --hex", 2);
  const std::string& path = args.Rest()[0];
  std::string pattern;
  if (hasHex && !search::ParseHexPattern(hexArg, &pattern))
    return Fail(io, kName, "Text is not a hexadecimal value (pairs of hex digits, at most 256 bytes)", 2);
  if (hasText) {
    pattern = text::Utf8ToAnsi(textArg);   // the console speaks UTF-8, the files code page 1251
    if (pattern.empty()) return Fail(io, kName, "empty search text", 2);
  }
  if (search::FileTextKind(path) == 2) return Fail(io, kName, "cannot open " + path);

  const auto start = std::chrono::steady_clock::now();
  const auto offsets = hasText ? search::FindTextInFile(path, pattern) : search::FindBytesInFile(path, pattern);
  const bool textFile = search::FileTextKind(path) == 1;
  const auto rows = search::BuildHitRows(path, offsets, textFile);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);

  if (hasHtml) {
    search::TextSearchReport report;
    report.author = "zelt";
    report.searchText = hasText ? textArg : hexArg;
    report.hexMode = hasHex;
    report.fileName = path;
    report.textFile = textFile;
    report.rows = rows;
    report.elapsed = search::DurationInWords(ms.count(), false);
    if (!WriteFileBytes(htmlPath, search::BuildTextSearchHtml(report))) return Fail(io, kName, "cannot write " + htmlPath);
  }
  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("file", path).Field("mode", hasText ? "text" : "hex").Field("text_file", textFile);
    w.Key("hits").BeginArray();
    for (const auto& row : rows) {
      w.BeginObject().Field("number", row.number).Field("offset", row.offset);
      if (row.hasLine) w.Field("column", row.line.column).Field("line", text::AnsiToUtf8(row.line.text));
      w.EndObject();
    }
    w.EndArray().EndObject();
  } else if (rows.empty()) {
    io.out << "Not found source data\n";
  } else {
    for (const auto& row : rows) io.out << text::AnsiToUtf8(search::FormatHitRow(row)) << "\n";
    io.out << " \n" << search::ElapsedLine(false, search::DurationInWords(ms.count(), false)) << "\n";
  }
  return rows.empty() ? 1 : 0;
}

}  // namespace

ZELT_COMMAND(findtext, "findtext FILE (--text T | --hex H) [--json] [--html REPORT]",
             "lists every occurrence of a text (any case, code page 1251) or of bytes in a file", Run);

}  // namespace zelt::cli
