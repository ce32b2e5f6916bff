/*
 * Checks FindOptionsMessage, which writes the search text, the set option flags and the direction
 * as tab-separated fields on lines joined by carriage returns.
 */
#include "viewers/FindParams.h"

#include <gtest/gtest.h>

namespace zelt::viewers {
namespace {

TEST(FindOptionsMessage, ListsTextOptionsAndDirection) {
  struct Case {
    uint8_t options, direction;
    const char* want;
  };
  const Case cases[] = {
      {0, fdDown, "Searh text:\tЖук\rOptions\rDirection:\tDown"},
      {foWholeWord | foMatchCase | foHexString, fdUp, "Searh text:\tЖук\rOptions\tWord\tCase\tHex\rDirection:\tUp"},
      {foMatchCase, fdFromBeginning, "Searh text:\tЖук\rOptions\tCase\rDirection:\tBegin"},
      {foHexString, fdInSelection, "Searh text:\tЖук\rOptions\tHex\rDirection:\tSelect"},
  };
  for (const auto& c : cases) {
    FindParams p;
    p.SetText(L"Жук");
    p.options = c.options;
    p.direction = c.direction;
    EXPECT_EQ(FindOptionsMessage(p), c.want);
  }
}

TEST(FindOptionsMessage, OutOfRangeDirectionReadsAsDown) {
  FindParams p;
  // A direction outside the known codes is reported as Down; with no text set the text field stays
  // empty.
  p.direction = 9;
  EXPECT_EQ(FindOptionsMessage(p), "Searh text:\t\rOptions\rDirection:\tDown");
}

}  // namespace
}  // namespace zelt::viewers
