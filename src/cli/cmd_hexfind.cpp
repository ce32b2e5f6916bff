// zelt hexfind: offsets of a byte string or an ANSI (code page 1251) text in a file, found
// as the hex view finds them: each search continues after the previous hit.
#include <optional>
#include <string>
#include <vector>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "viewers/HexSearch.h"

namespace zelt::cli {
namespace {

// Command name passed to each Fail call, so every error line names this command.
constexpr const char* kName = "hexfind";

// Turns a failed ParseHexText status into the message shown to the user. Ok maps to an empty
// string, but the caller only reaches this for statuses other than Ok.
const char* HexTextMessage(viewers::HexTextStatus status) {
  switch (status) {
    case viewers::HexTextStatus::OddLength: return "Number of characters is odd";
    case viewers::HexTextStatus::TooLong: return "In text more 512 bytes";
    case viewers::HexTextStatus::NotHexadecimal: return "Is not hexadecimal value";
    case viewers::HexTextStatus::Ok: break;
  }
  return "";
}

int HexFind(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  const bool matchCase = args.Flag("--case");
  bool hasHex = false, hasText = false;
  const std::string hex = args.Option("--hex", &hasHex);
  const std::string text = args.Option("--text", &hasText);
  // Unknown options are rejected before the positional check, so the message names the bad option.
  // Exit code 2 marks a usage error.
  if (!args.UnknownOption().empty()) return Fail(io, kName, "unknown option " + args.UnknownOption(), 2);
  // hasHex == hasText holds both when neither option is given and when both are, so exactly one of
  // --hex and --text must be present.
  if (args.Rest().size() != 1 || hasHex == hasText)
    return Fail(io, kName, "expected FILE and one of --hex HEX or --text TEXT", 2);

  std::string pattern;
  viewers::SearchOptions options;
  if (hasHex) {
    const auto parsed = viewers::ParseHexText(hex);
    if (parsed.status != viewers::HexTextStatus::Ok) return Fail(io, kName, HexTextMessage(parsed.status), 2);
    pattern = parsed.bytes;
  } else {
    // An empty text, or one made only of spaces, has no non-space character and is refused as an
    // empty search.
    if (text.find_first_not_of(' ') == std::string::npos)
      return Fail(io, kName, "The search string cannot be empty", 2);
    const auto ansi = viewers::Utf8ToCp1251(text);
    if (!ansi) return Fail(io, kName, "the text has characters outside code page 1251", 2);
    pattern = *ansi;
    // --case only affects text searches. A hex pattern keeps the default options and is matched
    // byte for byte.
    options.matchCase = matchCase;
  }

  const std::string& path = args.Rest()[0];
  ReadOnlyFile file(path);
  // A negative Size is treated like a failure to open.
  if (!file.IsOpen() || file.Size() < 0) return Fail(io, kName, "cannot open " + path);

  // The optional leaves the JsonWriter unconstructed in plain mode. The object and its "hits"
  // array are opened before the scan, so hits stream straight into the array.
  std::optional<JsonWriter> writer;
  if (json) writer.emplace(io.out);
  if (writer) writer->BeginObject().Field("file", path).Key("hits").BeginArray();
  LineWriter out(io.out);
  constexpr size_t kBlock = 262144;  // stays in the processor's cache between the copy and the scan
  // Each hit offset arrives through the callback as it is found. It is written as a JSON array
  // element or as one decimal line, and the returned total later closes the JSON object.
  const uint64_t count = viewers::FindAllInFile(file, 0, pattern, options, pattern.size(), [&](int64_t hit) {
    if (json) {
      writer->Value(hit);
      return;
    }
    out.Line(std::to_string(hit));
  }, kBlock);
  if (writer) writer->EndArray().Field("count", count).EndObject();
  out.Flush();
  // A stream error found after the flush turns the run into a failure, even when hits were
  // printed.
  if (!io.out) return Fail(io, kName, "cannot write the output");
  // Exit 0 when there is at least one hit and 1 when there is none, so a script can test whether
  // the pattern is present.
  return count > 0 ? 0 : 1;
}

}  // namespace

ZELT_COMMAND(hexfind, "hexfind FILE (--hex HEX | --text TEXT [--case]) [--json]",
             "offsets of a byte string or a code page 1251 text (any case unless --case)", HexFind);

}  // namespace zelt::cli
