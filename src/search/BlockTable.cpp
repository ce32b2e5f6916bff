/*
 * Builds a table of how records of each size in a range fit into a block of blockKb kilobytes, one
 * row per record size, with each cell held as ready text. BuildBlockTable fills the rows,
 * BlockColumnText reads a cell by column number 1 to 4, and SortBlockRows orders the rows by that
 * column's text.
 */
#include "search/BlockTable.h"

#include <algorithm>
#include <cctype>

namespace zelt::search {
namespace {

// Left-pads to 7 characters and lowercases, so that string comparison follows numeric order up to
// 7 digits: "99" becomes "     99", which sorts before "    100".
std::string Aligned7(const std::string& text) {
  std::string s = text.size() < 7 ? std::string(7 - text.size(), ' ') + text : text;
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

const formats::NumberStyle kPlainNumbers{};

// Accepts only 1 to 9 decimal digits, with no sign or spaces, so the value stays below 10^9.
// Anything else gives -1.
int64_t RecordFieldValue(const std::string& text) {
  if (text.empty() || text.size() > 9) return -1;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool BuildBlockTable(int blockKb, const std::string& minText, const std::string& maxText,
                     const formats::NumberStyle& style, std::vector<BlockRow>& rows) {
  if (blockKb < 1 || blockKb > kMaxBlockKb) return false;
  const int64_t block = int64_t{blockKb} * 1024;
  const int64_t min = RecordFieldValue(minText), max = RecordFieldValue(maxText);
  // A positive min rules out division by zero below, and both bounds must lie within the block.
  // For block 4096 and size 100 the row is number 40, block 4000, residue 96.
  if (min <= 0 || max < 0 || max < min || min > block || max > block) return false;
  std::vector<BlockRow> out;
  out.reserve(static_cast<size_t>(max - min + 1));
  for (int64_t n = min; n <= max; ++n) {
    BlockRow r;
    r.recordSize = static_cast<uint32_t>(n);
    r.size = std::to_string(n);
    r.number = std::to_string(block / n);
    r.block = formats::CountText(static_cast<uint64_t>(n * (block / n)), style);
    r.residue = std::to_string(block % n);
    out.push_back(std::move(r));
  }
  // rows changes only on success; when false is returned it keeps its old contents.
  rows = std::move(out);
  return true;
}

const std::string& BlockColumnText(const BlockRow& row, int column) {
  static const std::string empty;
  switch (column) {
    case 1: return row.size;
    case 2: return row.number;
    case 3: return row.block;
    case 4: return row.residue;
    // A static empty string, so the returned reference stays valid.
    default: return empty;
  }
}

void SortBlockRows(std::vector<BlockRow>& rows, int column) {
  if (column < 1 || column > 4) return;  // the captions are all empty: nothing moves
  // The stable sort keeps the ascending record-size order among equal keys.
  std::stable_sort(rows.begin(), rows.end(), [column](const BlockRow& a, const BlockRow& b) {
    return Aligned7(BlockColumnText(a, column)) < Aligned7(BlockColumnText(b, column));
  });
}

}  // namespace zelt::search
