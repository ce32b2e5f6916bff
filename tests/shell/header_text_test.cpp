#include <gtest/gtest.h>

#include <string>

#include "shell/HeaderText.h"

namespace zelt {
namespace {

TEST(HeaderText, GrowsToExactly79Characters) {
  for (size_t n = 1; n <= 64; ++n) {
    const std::string h = HeaderText(std::string(n, 'x'));
    EXPECT_EQ(h.size(), 79u) << n;
    EXPECT_EQ(h.rfind("{***** ", 0), 0u);
    EXPECT_EQ(h.substr(h.size() - 7), " *****}");
    // the text stays in the middle: blanks differ by at most one between the two sides
    const size_t left = h.find('x') - 6, right = h.size() - 6 - (h.rfind('x') + 1);
    EXPECT_LE(left - right + 1, 2u) << n;
  }
}

TEST(HeaderText, LongTextGetsOneExtraBlank) {
  for (size_t n : {65u, 66u, 200u}) {
    const std::string h = HeaderText(std::string(n, 'y'));
    EXPECT_EQ(h.size(), n + 15);
    EXPECT_EQ(h, "{*****  " + std::string(n, 'y') + " *****}");
  }
  EXPECT_EQ(HeaderText("Ab"), "{*****" + std::string(33, ' ') + "Ab" + std::string(32, ' ') + "*****}");
}

}  // namespace
}  // namespace zelt
