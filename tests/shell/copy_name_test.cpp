/*
 * Checks `UniqueCopyName` against a set of existing paths, passed in as the `exists` callback. A
 * free path comes back unchanged. Otherwise " (Copy N)" goes before the last extension, or at the
 * end when there is none, using the smallest N not taken, so that with 1 and 3 taken, 2 is chosen.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/CopyName.h"

namespace zelt {
namespace {

TEST(CopyName, FirstNumberNotTaken) {
  const std::set<std::string> files = {"C:\\d\\a.txt", "C:\\d\\a (Copy 1).txt", "C:\\d\\a (Copy 3).txt",
                                       "C:\\d.x\\noext", "C:\\d\\b.tar.gz"};
  auto exists = [&](const std::string& p) { return files.count(p) != 0; };
  EXPECT_EQ(UniqueCopyName("C:\\d\\a.txt", "Copy", exists), "C:\\d\\a (Copy 2).txt");
  EXPECT_EQ(UniqueCopyName("C:\\d\\new.txt", "Copy", exists), "C:\\d\\new.txt");  // unchanged
  EXPECT_EQ(UniqueCopyName("C:\\d.x\\noext", "Copy", exists), "C:\\d.x\\noext (Copy 1)");
  EXPECT_EQ(UniqueCopyName("C:\\d\\b.tar.gz", "Copy", exists), "C:\\d\\b.tar (Copy 1).gz");
}

}  // namespace
}  // namespace zelt
