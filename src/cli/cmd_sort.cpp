// zelt sort: sorts the lines of a code page 1251 text file in Russian order.
#include "base/File.h"
#include "cli/Command.h"
#include "text/RussianText.h"
#include "text/TextEncoding.h"

namespace zelt::cli {
namespace {

// Reads IN, splits it into lines, sorts them with SortRussian and writes them to OUT joined with
// CR LF. Exactly two paths are required. They must name different files, which is checked both as
// text and with SameFile before anything is read. Input that yields no lines fails with "List is
// empty!!!" and writes nothing.
int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  if (!args.UnknownOption().empty()) return Fail(io, "sort", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 2) return Fail(io, "sort", "expected IN and OUT", 2);
  const std::string& in = args.Rest()[0];
  const std::string& out = args.Rest()[1];
  if (in == out || text::SameFile(in, out)) return Fail(io, "sort", "the target is the source file itself");
  const auto bytes = ReadFileBytes(in);
  if (!bytes) return Fail(io, "sort", "cannot read " + in);
  auto lines = text::SplitLines(*bytes);
  if (lines.empty()) return Fail(io, "sort", "List is empty!!!");
  text::SortRussian(lines);
  if (!WriteFileBytes(out, text::JoinLinesCrLf(lines))) return Fail(io, "sort", "cannot write " + out);
  return 0;
}

}  // namespace

ZELT_COMMAND(sort, "sort IN OUT", "sorts the lines of a code page 1251 text in Russian order (CR LF lines)", Run);

}  // namespace zelt::cli
