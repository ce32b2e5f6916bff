// The block-size calculator's table: how many records of each size from a minimum to a maximum
// fit in a block, the bytes used and the bytes left over, and its column order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ArchiveTables.h"

namespace zelt::search {

constexpr int kMaxBlockKb = 64;
constexpr size_t kMaxRecordDigits = 5;

struct BlockRow {
  uint32_t recordSize = 0;
  std::string size, number, block, residue;  // the four value columns as shown
};

// A record field's value: the integer, or -1 when the text is not a number.
int64_t RecordFieldValue(const std::string& text);

// The rows for a block of `blockKb` kilobytes (1 ... 64) and record sizes `minText` ...
// `maxText`. False (rows untouched) when the minimum is not above 0, the maximum is not a number,
// the maximum is below the minimum or either exceeds the block.
bool BuildBlockTable(int blockKb, const std::string& minText, const std::string& maxText,
                     const formats::NumberStyle& style, std::vector<BlockRow>& rows);

// Columns: 0 the caption (always empty), 1 size, 2 number, 3 block, 4 residue.
const std::string& BlockColumnText(const BlockRow& row, int column);
// The column order: the texts right-aligned in 7 characters ("%7s"), compared without regard
// to case, so plain numbers of up to 7 characters order numerically. Stable.
void SortBlockRows(std::vector<BlockRow>& rows, int column);

extern const formats::NumberStyle kPlainNumbers;  // "," thousands, "." decimals

}  // namespace zelt::search
