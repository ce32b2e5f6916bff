// zelt convert: converts a text file between OEM (866), ANSI (1251), UTF-8 and JSON escapes.
#include "base/File.h"
#include "cli/Command.h"
#include "base/TerminalText.h"
#include "text/CodePages.h"
#include "text/TextEncoding.h"

namespace zelt::cli {
namespace {

using namespace zelt::text;

constexpr const char* kName = "convert";

// Source bytes turned into the target encoding; an empty optional after a message on failure.
bool Convert(const std::string& from, const std::string& to, const std::string& in, bool bom,
             std::string* out, Io io, int* status) {
  // fail stores Fail's status (1) for Run to return and makes Convert return false.
  auto fail = [&](const std::string& message) {
    *status = Fail(io, kName, message);
    return false;
  };
  // UTF-8 to ANSI goes through ReadTextAsAnsi, which reports the encoding it found. ANSI input is
  // copied unchanged with a warning, and any other detected kind fails.
  if (from == "utf8" && to == "ansi") {
    std::string text;
    const tBomTypeOfFile kind = ReadTextAsAnsi(in, &text);
    if (kind == btofUnknown) return fail("cannot read " + in);
    if (kind != btofANSI && kind != btofUTF8)
      return fail(in + " is " + BomTypeName(kind) + " text, not UTF-8");
    if (kind == btofANSI) io.err << "zelt convert: " << TerminalText(in) << " is not UTF-8; copied unchanged\n";
    *out = text;
    return true;
  }
  const auto bytes = ReadFileBytes(in);
  if (!bytes) return fail("cannot read " + in);
  size_t mark = 0;
  // Only the first four bytes are checked for a byte order mark. The oem, ansi and json routes
  // require plain bytes (btofANSI), so, for example, a UTF-16 file given with --from oem fails.
  const tBomTypeOfFile kind = DetectBom(bytes->substr(0, 4), &mark);
  if (kind != btofANSI) return fail(in + " is " + BomTypeName(kind) + " text, not " + from);
  std::string ansi;
  // OEM to ANSI is the only conversion between the two code pages. The other oem and ansi routes
  // produce UTF-8.
  if (from == "oem" && to == "ansi") {
    *out = OemToAnsiText(*bytes);
    return true;
  }
  if (from == "oem") {
    *out = OemToUtf8(*bytes);
  } else if (from == "ansi") {
    *out = AnsiToUtf8(*bytes);
  } else {  // json
    std::string converted;
    // Escapes are converted line by line and rejoined with CRLF. The resulting ANSI text is then
    // converted to UTF-8 unless --to ansi was given.
    for (const auto& line : SplitLines(*bytes)) converted += JSON_ConvertLanguage(line, kJsonCyrillicRule) + "\r\n";
    *out = to == "ansi" ? converted : AnsiToUtf8(converted);
  }
  // The mark is added only for UTF-8 output. Run has already refused --bom with any other target.
  if (to == "utf8" && bom) *out = kUtf8Bom + *out;
  return true;
}

// All option checks come before any file is read, so a bad combination exits with 2 without
// touching IN or OUT.
int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool bom = args.Flag("--bom");
  const std::string from = args.Option("--from");
  const std::string to = args.Option("--to");
  if (!args.UnknownOption().empty()) return Fail(io, kName, "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 2) return Fail(io, kName, "expected IN and OUT", 2);
  if (from != "oem" && from != "ansi" && from != "utf8" && from != "json")
    return Fail(io, kName, "--from must be oem, ansi, utf8 or json", 2);
  if (to != "ansi" && to != "utf8") return Fail(io, kName, "--to must be ansi or utf8", 2);
  if (from == to) return Fail(io, kName, "--from and --to are the same encoding", 2);
  if (bom && to != "utf8") return Fail(io, kName, "--bom needs --to utf8", 2);
  const std::string& in = args.Rest()[0];
  const std::string& outPath = args.Rest()[1];
  // The spelled path and SameFile are both checked, so another path naming the same file is
  // refused too, with exit 1.
  if (in == outPath || SameFile(in, outPath)) return Fail(io, kName, "the target is the source file itself");
  std::string out;
  int status = 0;
  if (!Convert(from, to, in, bom, &out, io, &status)) return status;
  if (!WriteFileBytes(outPath, out)) return Fail(io, kName, "cannot write " + outPath);
  return 0;
}

}  // namespace

ZELT_COMMAND(convert, "convert --from oem|ansi|utf8|json --to ansi|utf8 [--bom] IN OUT",
             "converts a text file between code pages 866 and 1251, UTF-8 and JSON escapes", Run);

}  // namespace zelt::cli
