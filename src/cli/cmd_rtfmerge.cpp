// zelt rtfmerge: joins RTF files into one document as the editor's "Open multiple" does.
#include "base/File.h"
#include "cli/Command.h"
#include "devaids/RichEditEngine.h"
#include "text/TextEncoding.h"

namespace zelt::cli {
namespace {

// Reads each input RTF file whole, checks that it starts with "{\rtf", and writes the result of
// MergeRtf over all of them to the -o target. Inputs are handled in order, and the first bad one
// stops the run before anything is written. kMaxRtf, which is 2^30 bytes, is passed as the size
// limit of each read.
constexpr int64_t kMaxRtf = int64_t(1) << 30;

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  bool hasOut = false;
  const std::string target = args.Option("-o", &hasOut);
  if (!args.UnknownOption().empty() || args.Rest().empty() || !hasOut || target.empty())
    return Fail(io, "rtfmerge", "usage: zelt rtfmerge A.rtf B.rtf... -o OUT.rtf", 2);
  std::vector<std::string> pieces;
  for (const std::string& path : args.Rest()) {
    // Each input is compared with the target both as text and with SameFile, so a different path
    // to the output file is also refused. The check runs before that input is read.
    if (path == target || text::SameFile(path, target))
      return Fail(io, "rtfmerge", "the output would write over an input: " + TerminalText(path));
    auto bytes = ReadFileBytes(path, kMaxRtf);
    if (!bytes) return Fail(io, "rtfmerge", "cannot read " + TerminalText(path));
    // A file shorter than five bytes compares unequal and is refused as not RTF.
    if (bytes->compare(0, 5, "{\\rtf") != 0) return Fail(io, "rtfmerge", "not an RTF file: " + TerminalText(path));
    pieces.push_back(std::move(*bytes));
  }
  if (!WriteFileBytes(target, devaids::MergeRtf(pieces)))
    return Fail(io, "rtfmerge", "cannot write " + TerminalText(target));
  return 0;
}

}  // namespace

ZELT_COMMAND(rtfmerge, "rtfmerge A.rtf B.rtf... -o OUT.rtf",
             "join RTF files into one document, three paragraph breaks between them", Run);

}  // namespace zelt::cli
