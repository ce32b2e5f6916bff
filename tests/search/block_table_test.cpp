/*
 * Checks BuildBlockTable and SortBlockRows. BuildBlockTable takes a block of `kb` kilobytes and a
 * range of record sizes, and fills one row per size with how many records fit, the bytes they take
 * and the bytes left, written in a number style. SortBlockRows orders those rows by a column.
 */
#include <gtest/gtest.h>

#include "search/BlockTable.h"

namespace zelt::search {
namespace {

TEST(BlockTable, OneRecordSizeOf1000InFourKilobytes) {
  std::vector<BlockRow> rows;
  // 4 KiB is 4096 bytes: four records of 1000 take 4000, shown grouped as "4,000", which leaves
  // 96.
  ASSERT_TRUE(BuildBlockTable(4, "1000", "1000", kPlainNumbers, rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].size, "1000");
  EXPECT_EQ(rows[0].number, "4");
  EXPECT_EQ(rows[0].block, "4,000");
  EXPECT_EQ(rows[0].residue, "96");
  // The grouping separator here is a UTF-8 no-break space; one 65536-byte record fills the 64 KiB
  // block exactly and leaves 0.
  formats::NumberStyle ru{"\xC2\xA0", ",", ".", ":"};
  ASSERT_TRUE(BuildBlockTable(64, "65536", "65536", ru, rows));
  EXPECT_EQ(rows[0].block, "65\xC2\xA0" "536");
  EXPECT_EQ(rows[0].residue, "0");
}

TEST(BlockTable, RefusesBadRangesAndKeepsRows) {
  std::vector<BlockRow> rows;
  // Three valid rows come first, so each refusal below can be seen to leave the earlier rows
  // untouched.
  ASSERT_TRUE(BuildBlockTable(1, "1", "3", kPlainNumbers, rows));
  const struct {
    int kb;
    const char *min, *max;
  } bad[] = {
      {4, "0", "10"},   {4, "", "10"},   {4, "10", ""},   {4, "10", "9"}, {4, "1", "5000"},
      {4, "4097", "4097"}, {4, "x", "10"}, {4, "1", "1a"}, {0, "1", "1"},  {65, "1", "1"},
  };
  // Refused cases: a zero, empty or non-numeric size, max below min, a size past the block, and kb
  // of 0 or 65.
  for (const auto& b : bad) {
    EXPECT_FALSE(BuildBlockTable(b.kb, b.min, b.max, kPlainNumbers, rows)) << b.kb << " " << b.min << " " << b.max;
    EXPECT_EQ(rows.size(), 3u);
  }
  EXPECT_TRUE(BuildBlockTable(4, "4096", "4096", kPlainNumbers, rows));  // the block itself fits
  // Leading zeros are read through and a minus sign is accepted.
  EXPECT_EQ(RecordFieldValue("00012"), 12);
  EXPECT_EQ(RecordFieldValue("-1"), -1);
}

TEST(BlockTable, LargestTableHas65536Rows) {
  std::vector<BlockRow> rows;
  ASSERT_TRUE(BuildBlockTable(64, "1", "65536", kPlainNumbers, rows));
  EXPECT_EQ(rows.size(), 65536u);
  // The last size, 65536, fits the 64 KiB block once.
  EXPECT_EQ(rows.back().number, "1");
}

TEST(BlockTable, SevenCharacterOrder) {
  std::vector<BlockRow> rows;
  ASSERT_TRUE(BuildBlockTable(4, "95", "105", kPlainNumbers, rows));
  // With sizes 95 to 105 in 4096 bytes, 95 gives 43 records, 4085 bytes and residue 11; 100 gives
  // residue 96; 105 gives residue 1.
  SortBlockRows(rows, 4);  // residues: numerically, ties in natural order
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(std::stoi(rows[i - 1].residue), std::stoi(rows[i].residue));
  SortBlockRows(rows, 1);
  EXPECT_EQ(rows.front().size, "95");
  EXPECT_EQ(rows.back().size, "105");
  // Grouped texts compare as right-aligned texts: "4,000" after "999" (longer), before "10,000".
  std::vector<BlockRow> texts(3);
  texts[0].block = "10,000";
  texts[1].block = "4,000";
  texts[2].block = "999";
  SortBlockRows(texts, 3);
  EXPECT_EQ(texts[0].block, "999");
  EXPECT_EQ(texts[1].block, "4,000");
  EXPECT_EQ(texts[2].block, "10,000");
  SortBlockRows(texts, 0);  // the empty captions: nothing moves
  EXPECT_EQ(texts[0].block, "999");
}

}  // namespace
}  // namespace zelt::search
