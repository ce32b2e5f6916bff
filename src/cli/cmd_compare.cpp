// zelt compare: byte-for-byte comparison of two files.
#include <cstdio>

#include "base/Json.h"
#include "cli/Command.h"
#include "search/CompareFiles.h"

namespace zelt::cli {
namespace {

// Exit status is 0 for identical files, 1 for different files, and 2 for usage or read errors, in
// which case r.error is printed.
int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "compare", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 2) return Fail(io, "compare", "expected two files", 2);
  // Large blocks: fewer system calls; the result does not depend on the block size.
  const search::CompareResult r = search::CompareFilesDetailed(args.Rest()[0], args.Rest()[1], 1 << 20);
  if (r.outcome == search::CompareOutcome::Error) return Fail(io, "compare", r.error, 2);
  // bothEmpty separates two empty files from files with equal content.
  const bool same = r.outcome == search::CompareOutcome::Identical;
  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("identical", same).Field("both_empty", r.bothEmpty);
    // first_difference is null when the files are identical, and otherwise the byte offset.
    if (same) w.Key("first_difference").Null();
    else w.Field("first_difference", r.firstDifference);
    w.EndObject();
  } else if (same) {
    io.out << (r.bothEmpty ? "Files are identical (both empty)\n" : "Files are identical!\n");
  } else {
    char offset[32];
    // The offset is printed as at least eight uppercase hex digits and then in decimal, so 4096
    // shows as 00001000 (4096).
    std::snprintf(offset, sizeof offset, "%08llX", static_cast<unsigned long long>(r.firstDifference));
    io.out << "Files are NOT identical! First difference at offset " << offset << " (" << r.firstDifference << ")\n";
  }
  return same ? 0 : 1;
}

}  // namespace

ZELT_COMMAND(compare, "compare A B [--json]",
             "compares two files byte for byte (exit 0 identical, 1 different, 2 error)", Run);

}  // namespace zelt::cli
