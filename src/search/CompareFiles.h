// Byte-for-byte comparison of two files, silently or step by step for a progress window.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/File.h"

namespace zelt::search {

// The size of a file from its directory entry; -1 when there is none, 0 for a folder.
int64_t FileSize64(const std::string& path);

// The block size the comparisons of the program use.
constexpr size_t kCompareBlock = 65535;

enum class CompareOutcome { Identical, Different, Error };

struct CompareResult {
  CompareOutcome outcome = CompareOutcome::Error;
  int64_t firstDifference = -1;   // offset of the first differing byte (Different only)
  bool bothEmpty = false;
  std::string error;              // Error only
};

// Compares two files block by block. Unlike CompareFiles it reads files of different sizes up
// to the first difference, so it can name the offset; a file that ends early (changed after
// the size check) differs at its end.
class FileComparer {
 public:
  FileComparer(const std::string& first, const std::string& second, size_t blockSize = kCompareBlock);
  // Blocks in the first file: its size divided by the block size, rounded up (the gauge maximum).
  int64_t BlockCount() const { return blockCount_; }
  // Compares the next block; false once the outcome is known.
  bool Step();
  const CompareResult& Result() const { return result_; }

 private:
  void Finish(CompareOutcome outcome, int64_t difference = -1);
  ReadOnlyFile a_, b_;
  size_t blockSize_;
  int64_t sizeA_ = -1, sizeB_ = -1, offset_ = 0, blockCount_ = 0;
  std::vector<char> bufA_, bufB_;
  bool done_ = false;
  CompareResult result_;
};

// Runs a FileComparer to the end.
CompareResult CompareFilesDetailed(const std::string& first, const std::string& second,
                                   size_t blockSize = kCompareBlock);

// True only when both files can be read, have the same size, are not empty and every byte
// matches. Files of different sizes are not read. Two empty files count as not identical,
// as the duplicate-file tools expect.
bool CompareFiles(const std::string& first, const std::string& second, size_t blockSize = kCompareBlock);

}  // namespace zelt::search
