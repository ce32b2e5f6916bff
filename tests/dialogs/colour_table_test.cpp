/*
 * Checks the round trip from a colour value to a tag and from the tag to a toolkit name, where any
 * unlisted or negative value falls back to tag 0.
 */
#include <gtest/gtest.h>

#include "dialogs/ColourTable.h"

namespace zelt::dialogs {
namespace {

TEST(ColourTable, TagsNamesAndUnknownColours) {
  // Red sits in the low byte, so 0x0000FF tags as red (9) and 0xFF0000 as blue (12).
  const struct { int32_t colour; int tag; const char* name; } cases[] = {
      {0x000000, 0, "clBlack"}, {0x0000FF, 9, "clRed"},     {0xFF0000, 12, "clBlue"},
      {0xFFFFFF, 15, "clWhite"}, {0xC0C0C0, 8, "clSilver"}, {0xFF00FF, 13, "clFuchsia"},
      {0x123456, 0, "clBlack"}, {-2, 0, "clBlack"},         {-1, 0, "clBlack"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColourTag(c.colour), c.tag) << std::hex << c.colour;
    EXPECT_EQ(ToolkitColourName(ColourTag(c.colour)), c.name);
  }
  // Names exist only for tags 0 to 15, and any other tag gives an empty string.
  EXPECT_EQ(ToolkitColourName(16), "");
  EXPECT_EQ(ToolkitColourName(-1), "");
  // The Russian names of Fuchsia and Aqua repeat those of Purple and Teal.
  EXPECT_STREQ(kColourNames[13].ru, kColourNames[5].ru);
  EXPECT_STREQ(kColourNames[14].ru, kColourNames[6].ru);
}

}  // namespace
}  // namespace zelt::dialogs
