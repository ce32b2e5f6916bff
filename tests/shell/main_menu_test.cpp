/*
 * Checks the seven-item top-level menu table: every item has English and Russian captions, and
 * right justification starts at mnTools and holds for every item after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/MainMenu.h"

namespace zelt {
namespace {

TEST(MainMenu, SevenTopLevelItemsRightJustifiedFromTools) {
  ASSERT_EQ(kTopMenuItemCount, 7u);
  bool right = false;
  for (size_t i = 0; i < kTopMenuItemCount; ++i) {
    const auto& item = kTopMenuItems[i];
    if (std::string(item.name) == "mnTools") right = true;
    EXPECT_EQ(item.rightJustified, right) << item.name;
    EXPECT_NE(std::string(item.caption.en), "") << item.name;
    EXPECT_NE(std::string(item.caption.ru), "") << item.name;
  }
}

}  // namespace
}  // namespace zelt
