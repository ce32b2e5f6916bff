// Byte-for-byte comparison and FileSize64.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/File.h"
#include "search/CompareFiles.h"

using namespace zelt::search;

namespace {

// Every Pair writes to the same two names in the build folder, so Pairs must not overlap in time;
// both files are removed when the Pair goes out of scope.
std::string Scratch(const std::string& name) { return std::string(ZELT_BINARY_DIR) + "/cmp_" + name; }

struct Pair {
  std::string a = Scratch("a"), b = Scratch("b");
  Pair(const std::string& first, const std::string& second) {
    EXPECT_TRUE(zelt::WriteFileBytes(a, first));
    EXPECT_TRUE(zelt::WriteFileBytes(b, second));
  }
  ~Pair() {
    std::remove(a.c_str());
    std::remove(b.c_str());
  }
};

// The i / 251 term shifts the sequence so that bytes 256 apart differ, which stops a block read
// from the wrong offset from matching by chance.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
  return s;
}

}  // namespace

TEST(CompareFiles, Outcomes) {
  // Three full blocks and a partial fourth, so the last byte and the first byte of the second
  // block test both block edges.
  const std::string big = Pattern(3 * kCompareBlock + 17);
  std::string lastDiffers = big;
  lastDiffers.back() ^= 1;
  std::string borderDiffers = big;
  borderDiffers[kCompareBlock] ^= 1;
  struct Case {
    const char* name;
    std::string a, b;
    bool identical;              // CompareFiles
    CompareOutcome outcome;      // CompareFilesDetailed
    int64_t difference;
  } cases[] = {
      {"equal", big, big, true, CompareOutcome::Identical, -1},
      {"last byte", big, lastDiffers, false, CompareOutcome::Different, static_cast<int64_t>(big.size() - 1)},
      {"block border", big, borderDiffers, false, CompareOutcome::Different, static_cast<int64_t>(kCompareBlock)},
      {"first byte", "abc", "xbc", false, CompareOutcome::Different, 0},
      {"prefix", "abc", "abcd", false, CompareOutcome::Different, 3},
      {"sizes differ early", "abc", "aXcd", false, CompareOutcome::Different, 1},
      {"both empty", "", "", false, CompareOutcome::Identical, -1},
      {"one empty", "", "a", false, CompareOutcome::Different, 0},
  };
  // For two empty files CompareFiles returns false, while the detailed result calls them Identical
  // and sets bothEmpty. When the sizes differ, firstDifference is the first differing byte, or the
  // shorter length when one file is a prefix of the other.
  for (const auto& c : cases) {
    Pair files(c.a, c.b);
    EXPECT_EQ(CompareFiles(files.a, files.b), c.identical) << c.name;
    const CompareResult r = CompareFilesDetailed(files.a, files.b);
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.firstDifference, c.difference) << c.name;
    EXPECT_EQ(r.bothEmpty, c.a.empty() && c.b.empty()) << c.name;
  }
}

TEST(CompareFiles, MissingFilesAreErrors) {
  Pair files("x", "x");
  EXPECT_FALSE(CompareFiles(files.a, Scratch("missing")));
  EXPECT_FALSE(CompareFiles(Scratch("missing"), files.b));
  const CompareResult r = CompareFilesDetailed(files.a, Scratch("missing"));
  EXPECT_EQ(r.outcome, CompareOutcome::Error);
  // The error text contains the path that could not be opened.
  EXPECT_NE(r.error.find("missing"), std::string::npos);
  // A folder compared with itself is not reported as equal files.
  EXPECT_FALSE(CompareFiles(ZELT_BINARY_DIR, ZELT_BINARY_DIR));   // folders
}

TEST(CompareFiles, FileCutAfterTheSizeCheckIsDifferent) {
  const std::string data = Pattern(2 * kCompareBlock + 5);
  Pair files(data, data);
  FileComparer comparer(files.a, files.b);
  ASSERT_EQ(comparer.BlockCount(), 3);
  // The block count was fixed when the comparer was made; the first block is compared before the
  // cut.
  ASSERT_TRUE(comparer.Step());
  // The second file loses its tail while the comparison runs.
  std::filesystem::resize_file(files.b, kCompareBlock + 10);
  while (comparer.Step()) {
  }
  EXPECT_EQ(comparer.Result().outcome, CompareOutcome::Different);
  // The difference is reported at the new end of the second file, where its read came up short.
  EXPECT_EQ(comparer.Result().firstDifference, static_cast<int64_t>(kCompareBlock + 10));
}

TEST(CompareFiles, GaugeMaximum) {
  // 65535 bytes count as one block and 65536 as two; one byte is one block and an empty file none.
  for (const auto& [size, blocks] : {std::pair<size_t, int64_t>{65535, 1}, {65536, 2}, {1, 1}, {0, 0}}) {
    Pair files(std::string(size, 'z'), std::string(size, 'z'));
    EXPECT_EQ(FileComparer(files.a, files.b).BlockCount(), blocks) << size;
  }
}

TEST(CompareFiles, FileSize64) {
  Pair files("12345", "");
  EXPECT_EQ(FileSize64(files.a), 5);
  EXPECT_EQ(FileSize64(files.b), 0);
  EXPECT_EQ(FileSize64(Scratch("missing")), -1);
  // A missing path gives -1, while a folder reads as size 0.
  EXPECT_EQ(FileSize64(ZELT_BINARY_DIR), 0);
}
