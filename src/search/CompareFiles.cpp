/*
 * Compares two files byte for byte. The FileComparer constructor opens both files. Each Step reads
 * one block at the same offset from each file and stops at the first mismatch, at an uneven length
 * or when both end together, and then Finish records the outcome and releases the buffers and
 * files. CompareFilesDetailed runs Step until it returns false. CompareFiles first compares the
 * sizes with FileSize64 and reads the files only when the sizes are equal and above zero.
 */
#include "search/CompareFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#ifdef _WIN32
#include "base/Utf.h"
#endif

namespace zelt::search {

int64_t FileSize64(const std::string& path) {
#ifdef _WIN32
  struct _stati64 st {};
  if (_wstati64(Utf8ToWide(path).c_str(), &st) != 0) return -1;
#else
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
#endif
  // A folder reports 0, so the size check in CompareFiles turns it away like an empty file.
  if ((st.st_mode & S_IFMT) == S_IFDIR) return 0;
  return static_cast<int64_t>(st.st_size);
}

FileComparer::FileComparer(const std::string& first, const std::string& second, size_t blockSize)
    : blockSize_(std::max<size_t>(blockSize, 1)) {
  if (!a_.Open(first) || !b_.Open(second)) {
    // The second file is opened only when the first one opened, so whichever file is not open is
    // the one named.
    result_.error = "cannot open " + (a_.IsOpen() ? second : first);
    done_ = true;
    return;
  }
  sizeA_ = a_.Size();
  sizeB_ = b_.Size();
  // Rounds up: 150000 bytes in blocks of 65535 give (150000 + 65534) / 65535 = 3.
  blockCount_ = (sizeA_ + static_cast<int64_t>(blockSize_) - 1) / static_cast<int64_t>(blockSize_);
  bufA_.resize(blockSize_);
  bufB_.resize(blockSize_);
  if (sizeA_ == 0 && sizeB_ == 0) {
    result_.bothEmpty = true;
    Finish(CompareOutcome::Identical);
  }
}

void FileComparer::Finish(CompareOutcome outcome, int64_t difference) {
  result_.outcome = outcome;
  result_.firstDifference = difference;
  done_ = true;
  bufA_ = {};
  bufB_ = {};
  a_.Close();
  b_.Close();
}

bool FileComparer::Step() {
  if (done_) return false;
  const size_t na = a_.ReadAt(offset_, bufA_.data(), blockSize_);
  const size_t nb = b_.ReadAt(offset_, bufB_.data(), blockSize_);
  const size_t common = std::min(na, nb);
  if (std::memcmp(bufA_.data(), bufB_.data(), common) != 0) {
    // Finds the first differing byte within the block: a block at offset 65535 that differs at its
    // tenth byte gives 65545.
    const auto pos = std::mismatch(bufA_.begin(), bufA_.begin() + static_cast<long>(common), bufB_.begin()).first;
    Finish(CompareOutcome::Different, offset_ + (pos - bufA_.begin()));
    return false;
  }
  offset_ += static_cast<int64_t>(common);
  if (na != nb) {
    // One file ended (or was cut after the size check) where the other goes on.
    Finish(CompareOutcome::Different, offset_);
    return false;
  }
  // Neither file gave any bytes, so both ended at the same offset.
  if (na == 0) {
    // Both ended together; a size change since opening still makes them different.
    if (offset_ != sizeA_ || offset_ != sizeB_) Finish(CompareOutcome::Different, offset_);
    else Finish(CompareOutcome::Identical);
    return false;
  }
  return true;
}

CompareResult CompareFilesDetailed(const std::string& first, const std::string& second, size_t blockSize) {
  FileComparer comparer(first, second, blockSize);
  while (comparer.Step()) {
  }
  return comparer.Result();
}

bool CompareFiles(const std::string& first, const std::string& second, size_t blockSize) {
  const int64_t size = FileSize64(first);
  if (size <= 0 || size != FileSize64(second)) return false;
  const CompareResult r = CompareFilesDetailed(first, second, blockSize);
  // A comparison can report Identical for two empty files, and this line turns that case into
  // false.
  return r.outcome == CompareOutcome::Identical && !r.bothEmpty;
}

}  // namespace zelt::search
