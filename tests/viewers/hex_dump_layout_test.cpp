// THexDump's layout arithmetic: bytes per line, line counts and keeping the current line in view.
#include <gtest/gtest.h>

#include <vector>

#include "viewers/HexDumpLayout.h"

namespace zelt::viewers {
namespace {

TEST(HexDumpLayout, BytesPerLineFromWidth) {
  struct Case {
    int width;
    bool address, chars;
    int bytes;
  };
  // Cells of 8 pixels: 10 address cells, 4 cells a byte with characters, 3 without.
  const Case cases[] = {
      {300, true, true, 6},    // 37 cells - 10 = 27, div 4
      {300, false, true, 9},   // 37 div 4
      {300, true, false, 9},   // 27 div 3
      {1000, true, true, 16},  // capped at 16
      {40, true, true, 1},     // too narrow: still 1
      {0, true, true, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexDumpLayout::Compute(c.width, 100, 8, 10, 100, c.address, c.chars).bytesPerLine, c.bytes)
        << c.width << c.address << c.chars;
  }
  EXPECT_EQ(HexDumpLayout::Compute(300, 100, 8, 10, 0, true, true).visibleLines, 11);
}

TEST(HexDumpLayout, TwentyBytesAtSixteenALine) {
  std::vector<uint8_t> data(20);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0x41 + i);
  const auto l = HexDumpLayout::Compute(1000, 200, 8, 10, data.size(), true, true);
  ASSERT_EQ(l.lineCount, 2);
  EXPECT_EQ(l.BytesOn(1, 20), 4);
  EXPECT_EQ(HexDumpLineText(data.data(), 20, 0, l, 0x1000, true, true),
            "00001000: 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 ABCDEFGHIJKLMNOP");
  EXPECT_EQ(HexDumpLineText(data.data(), 20, 1, l, 0x1000, true, true),
            "00001010: 51 52 53 54" + std::string(37, ' ') + "QRST");
  EXPECT_EQ(HexDumpLineText(data.data(), 20, 1, l, 0, false, false), "51 52 53 54");
  EXPECT_EQ(HexDumpLineText(data.data(), 20, 2, l, 0, true, true), "");
  EXPECT_EQ(HexDumpLayout::Compute(1000, 200, 8, 10, 0, true, true).lineCount, 0);
}

TEST(HexDumpLayout, CurrentLineIsBroughtIntoView) {
  auto l = HexDumpLayout::Compute(1000, 100, 8, 10, 16 * 100, true, true);  // 11 rows, 10 full
  EXPECT_EQ(l.lineCount, 100);
  EXPECT_EQ(l.TopFor(5, 20), 5);    // above: becomes the top line
  EXPECT_EQ(l.TopFor(25, 20), 20);  // visible: stays
  EXPECT_EQ(l.TopFor(30, 20), 21);  // past the last full row: it becomes the last one
  EXPECT_EQ(l.ClampLine(-3), 0);
  EXPECT_EQ(l.ClampLine(500), 99);
}

}  // namespace
}  // namespace zelt::viewers
