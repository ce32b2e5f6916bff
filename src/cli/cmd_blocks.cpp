// zelt blocks: the block-size calculator's table for one block size and a range of record sizes.
#include <iomanip>
#include <sstream>

#include "base/Json.h"
#include "cli/Command.h"
#include "search/BlockTable.h"

namespace zelt::cli {
namespace {

using namespace zelt::search;

// Indexes match ColumnOf's result. caption is 0, and size, the default sort, is 1.
const char* const kColumns[] = {"caption", "size", "number", "block", "residue"};

// Accepts either a name or its index, so "--sort 2" is the same as "--sort number". caption and 0
// are accepted too. Anything else gives -1.
int ColumnOf(const std::string& name) {
  for (int i = 0; i < 5; ++i)
    if (name == kColumns[i] || name == std::to_string(i)) return i;
  return -1;
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  bool sorted = false;
  const std::string sortName = args.Option("--sort", &sorted);
  if (!args.UnknownOption().empty()) return Fail(io, "blocks", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 3) return Fail(io, "blocks", "usage: zelt blocks BLOCK_KB MIN MAX [--sort COLUMN]", 2);
  unsigned long long kb = 0;
  if (!ParseNumber(args.Rest()[0], &kb) || kb < 1 || kb > kMaxBlockKb)
    return Fail(io, "blocks", "block size must be 1 to 64 (kB): " + TerminalText(args.Rest()[0]));
  // Rows are sorted only when --sort is given. Otherwise they keep the order BuildBlockTable
  // produced.
  const int column = sorted ? ColumnOf(sortName) : 1;
  if (column < 0) return Fail(io, "blocks", "unknown column " + TerminalText(sortName) + " (size, number, block, residue)");
  std::vector<BlockRow> rows;
  // MIN and MAX are passed as text, and BuildBlockTable parses them. Failure gives exit 1.
  if (!BuildBlockTable(static_cast<int>(kb), args.Rest()[1], args.Rest()[2], kPlainNumbers, rows))
    return Fail(io, "blocks", "Incorrect record size (min. and/or max.)");
  if (sorted) SortBlockRows(rows, column);
  if (json) {
    JsonWriter w(io.out);
    // JSON gives the block size in bytes, so 4 becomes 4096.
    w.BeginObject().Field("block", static_cast<uint64_t>(kb * 1024)).Key("rows").BeginArray();
    for (const auto& r : rows)
      w.BeginObject().Field("size", r.recordSize).Field("number", r.number).Field("block", r.block)
          .Field("residue", r.residue).EndObject();
    w.EndArray().EndObject();
    return 0;
  }
  // Rows are right-aligned in widths 7, 8, 10 and 9 to sit under this header. They are collected
  // in one string and written once.
  std::string out = "   Size  Number     Block  Residue\n";
  std::ostringstream line;
  for (const auto& r : rows) {
    line.str("");
    line << std::right << std::setw(7) << r.size << std::setw(8) << r.number << std::setw(10) << r.block
         << std::setw(9) << r.residue << "\n";
    out += line.str();
  }
  io.out << out;
  return 0;
}

}  // namespace

ZELT_COMMAND(blocks, "blocks BLOCK_KB MIN MAX [--sort size|number|block|residue] [--json]",
             "records of MIN to MAX bytes per block of BLOCK_KB kilobytes: count, bytes used, bytes left", Run);

}  // namespace zelt::cli
