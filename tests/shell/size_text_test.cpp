/*
 * Checks SizeText, which shows a byte count in the largest power of 1024 it reaches with two
 * decimals, or as whole bytes below 1024. It uses the given separators and the unit names of the
 * interface language, which is set globally.
 */
#include "shell/SizeText.h"

#include <gtest/gtest.h>

#include "ui/Language.h"

namespace zelt {
namespace {

struct SizeCase {
  uint64_t bytes;
  const char* english;
};

TEST(SizeText, PicksTheLargestPowerAndRoundsToHundredths) {
  SetInterfaceLanguage(zplEnglish);
  const SizeCase cases[] = {
      {0, "0 B"},
      {1023, "1,023 B"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {1048575, "1,024.00 KB"},  // rounds up but stays in its magnitude, as "%.2n" does
      {1048576, "1.00 MB"},
      {5368709120ull, "5.00 GB"},
      {1099511627776ull * 3 / 2, "1.50 TB"},
      {UINT64_MAX, "16.00 EB"},
  };
  for (const SizeCase& c : cases) EXPECT_EQ(SizeText(c.bytes), c.english) << c.bytes;
}

TEST(SizeText, UsesTheGivenSeparatorsAndTheInterfaceLanguage) {
  // The separator pair gives the thousands separator first and the decimal separator second; 2000
  // bytes are 1.953 KB, shown as 1,95.
  SetInterfaceLanguage(zplRussian);
  EXPECT_EQ(SizeText(1536, {"\xC2\xA0", ","}), "1,50 K\xD0\x91");
  EXPECT_EQ(SizeText(2000, {" ", ","}), "1,95 K\xD0\x91");
  EXPECT_EQ(SizeText(999, {" ", ","}), "999 \xD0\x91");
  // The language is global, so it is set back for the tests that follow.
  SetInterfaceLanguage(zplEnglish);
}

}  // namespace
}  // namespace zelt
