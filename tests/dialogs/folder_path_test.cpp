/*
 * Tests the folder-path helpers: IsValidFolderPath accepts only absolute paths under a drive
 * letter with backslash separators and legal folder names, SplitFolderPath gives an upper-cased
 * drive root and the folder names, and CompareDriveTables tells which drive letters appeared or
 * went away.
 */
#include <gtest/gtest.h>

#include "dialogs/FolderPath.h"

namespace zelt::dialogs {
namespace {

TEST(FolderPath, Validation) {
  const struct {
    const char* path;
    bool valid;
  } cases[] = {
      {"C:\\", true},           {"C:\\Work", true},          {"c:\\Work\\Sub\\", true},
      {"C:\\Program Files\\New folder", true},               {"C:\\x.txt", false},
      {"C:\\Work\\x.txt\\", false}, {"C:\\a.b\\Sub", true},   {"C:", false},
      {"Work\\Sub", false},     {"\\\\server\\share", false}, {"C:Work", false},
      {"C:\\Work\\\\Sub", false}, {"C:\\Wo|rk", false},       {"C:\\Wo?rk", false},
      {"C:\\Work\\CON", false}, {"C:\\lpt1.txt\\a", false},  {"C:\\COM0", true},
      {"C:\\Work\\..", false},  {"C:\\Work.", false},        {"C:\\Work \\a", false},
      {"C:\\Tab\tName", false}, {"1:\\Work", false},         {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidFolderPath(c.path), c.valid) << c.path;
  // "C:\" plus 250 characters is 253 long, past the length limit.
  EXPECT_FALSE(IsValidFolderPath("C:\\" + std::string(250, 'a')));
}

TEST(FolderPath, SplitTrimAndBackslash) {
  EXPECT_EQ(SplitFolderPath("c:\\Work\\Sub\\"), (std::vector<std::string>{"C:\\", "Work", "Sub"}));
  EXPECT_EQ(SplitFolderPath("C:\\"), (std::vector<std::string>{"C:\\"}));
  EXPECT_TRUE(SplitFolderPath("Work").empty());
  EXPECT_EQ(TrimBlanks("  C:\\a  "), "C:\\a");
  EXPECT_EQ(WithTrailingBackslash("C:\\a"), "C:\\a\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\a\\\\"), "C:\\a\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\"), "C:\\");
  EXPECT_EQ(DriveLetterOf("d:\\x"), 'D');
  EXPECT_EQ(DriveLetterOf("\\x"), 0);
}

TEST(FolderPath, DriveTableChanges) {
  // Tables are indexed by drive number, 2 for C; a cleared slot means no drive, and a changed
  // label alone counts as a change with nothing added.
  sysinfo::tDriveTable a, b;
  a[2] = {"[C]  Disk", 3, 2, sysinfo::dtFixed};
  a[3] = {"[D]  USB", 7, 3, sysinfo::dtRemovable};
  b = a;
  EXPECT_FALSE(CompareDriveTables(a, b).changed);
  b[3] = {};
  b[4] = {"[E]  CD", 9, 4, sysinfo::dtCdRom};
  const DriveTableChange c = CompareDriveTables(a, b);
  EXPECT_TRUE(c.changed);
  EXPECT_EQ(c.added, "E");
  EXPECT_EQ(c.removed, "D");
  b = a;
  b[2].text = "[C]  System";
  EXPECT_TRUE(CompareDriveTables(a, b).changed);
  EXPECT_TRUE(CompareDriveTables(a, b).added.empty());
}

}  // namespace
}  // namespace zelt::dialogs
