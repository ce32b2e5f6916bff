// zelt findtext: every occurrence of a text (any case) or of bytes given in hexadecimal.
#include <chrono>
#include <cstdio>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "base/TerminalText.h"
#include "search/TextInFile.h"
#include "search/TextSearchReport.h"
#include "text/CodePages.h"

namespace zelt::cli {
namespace {

// The command name used in every error message.
constexpr const char* kName = "findtext";

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  const bool countOnly = args.Flag("--count");
  bool hasText = false, hasHex = false;
  const std::string textArg = args.Option("--text", &hasText);
  const std::string hexArg = args.Option("--hex", &hasHex);
  bool hasHtml = false;
  const std::string htmlPath = args.Option("--html", &hasHtml);
  if (!args.UnknownOption().empty()) return Fail(io, kName, "unknown option " + args.UnknownOption(), 2);
  // hasText == hasHex is true both when neither option was given and when both were, and both
  // cases are refused.
  if (args.Rest().size() != 1 || hasText == hasHex) return Fail(io, kName, "expected FILE and one of --text or --hex", 2);
  // --count skips the listing, so it cannot be combined with outputs that need the hits
  // themselves.
  if (countOnly && (json || hasHtml)) return Fail(io, kName, "--count prints only the number of hits", 2);
  const std::string& path = args.Rest()[0];
  std::string pattern;
  if (hasHex && !search::ParseHexPattern(hexArg, &pattern))
    return Fail(io, kName, "Text is not a hexadecimal value (pairs of hex digits, at most 256 bytes)", 2);
  if (hasText) {
    pattern = text::Utf8ToAnsi(textArg);   // the console speaks UTF-8, the files code page 1251
    // An empty pattern after the conversion leaves nothing to search for, so it is refused.
    if (pattern.empty()) return Fail(io, kName, "empty search text", 2);
  }
  // FileTextKind returns 2 for a file that cannot be opened and 1 for a text file; it is called
  // again below for the text flag.
  if (search::FileTextKind(path) == 2) return Fail(io, kName, "cannot open " + path);

  const bool textFile = search::FileTextKind(path) == 1;
  // Timing starts before the scan, so the elapsed line covers the search and, in the streamed
  // listing, the formatting too.
  const auto start = std::chrono::steady_clock::now();
  auto scan = [&](const search::HitCallback& onHit) {
    if (hasText) search::ScanTextInFile(path, pattern, search::kSearchBlockConsole, onHit);
    else search::ScanBytesInFile(path, pattern, search::kSearchBlockConsole, onHit);
  };
  auto elapsed = [&] {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return search::DurationInWords(ms.count(), false);
  };

  if (countOnly) {
    uint64_t hits = 0;
    scan([&](int64_t) { ++hits; });
    io.out << hits << "\n";
    // The exit status is 1 when nothing was found, as in the other modes.
    return hits == 0 ? 1 : 0;
  }

  if (!json && !hasHtml) {
    // The plain listing is written as the hits are found: a file with millions of hits needs
    // no list in memory.
    search::LineReader reader(path);
    search::HitRow row;
    std::string buffer;
    auto flush = [&] {
      io.out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
    };
    scan([&](int64_t offset) {
      ++row.number;
      row.offset = offset;
      // Line context is looked up only for text files; for other files a row carries only its
      // number and offset.
      row.hasLine = textFile && reader.Around(offset, &row.line);
      buffer += TerminalText(text::AnsiToUtf8(search::FormatHitRow(row)));
      buffer.push_back('\n');
      // Output is written in chunks of about 64 KiB.
      if (buffer.size() >= (1 << 16)) flush();
    });
    // With no hits the buffer is still empty, and the not-found message becomes the whole output.
    if (row.number == 0) buffer = "Not found source data\n";
    else buffer += " \n" + search::ElapsedLine(false, elapsed()) + "\n";
    flush();
    return row.number == 0 ? 1 : 0;
  }

  std::vector<int64_t> offsets;
  scan([&](int64_t offset) { offsets.push_back(offset); });
  const auto rows = search::BuildHitRows(path, offsets, textFile);
  const std::string took = elapsed();
  // The HTML report is written before any other output; with --html but no --json, the plain
  // listing below is still printed.
  if (hasHtml) {
    search::TextSearchReport report;
    report.author = "zelt";
    report.searchText = hasText ? textArg : hexArg;
    report.hexMode = hasHex;
    report.fileName = path;
    report.textFile = textFile;
    report.rows = rows;
    report.elapsed = took;
    // A write failure stops the command before any JSON or plain output.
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
    for (const auto& row : rows) io.out << TerminalText(text::AnsiToUtf8(search::FormatHitRow(row))) << "\n";
    io.out << " \n" << search::ElapsedLine(false, took) << "\n";
  }
  // Status 1 means no hits, whatever the output mode.
  return rows.empty() ? 1 : 0;
}

}  // namespace

ZELT_COMMAND(findtext, "findtext FILE (--text T | --hex H) [--json] [--html REPORT] [--count]",
             "lists every occurrence of a text (any case, code page 1251) or of bytes in a file; --count prints "
             "only their number",
             Run);

}  // namespace zelt::cli
