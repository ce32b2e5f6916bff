// Finding text or bytes in a file, and what the result list shows around each hit.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/File.h"

namespace zelt::search {

constexpr size_t kSearchBlock = 65536;
// The console tool's reads: large enough to cost few system calls, small enough to stay in the
// processor's cache between the copy and the scan.
constexpr size_t kSearchBlockConsole = 262144;
constexpr size_t kMaxBytePattern = 256;

// Hits as the scan finds them, in ascending order.
using HitCallback = std::function<void(int64_t offset)>;
void ScanTextInFile(const std::string& path, const std::string& text, size_t blockSize, const HitCallback& onHit);
void ScanBytesInFile(const std::string& path, const std::string& pattern, size_t blockSize, const HitCallback& onHit);

// Offsets of the text in the file, ignoring case (code page 1251 folding), ascending. After a
// hit at p the search goes on at p + 2, so a hit starting one byte after another is not
// reported ("aa" in "aaa" once). The file is read once, in overlapping blocks of `blockSize`.
std::vector<int64_t> FindTextInFile(const std::string& path, const std::string& text,
                                    size_t blockSize = kSearchBlock);
// Offsets of every occurrence of the bytes, overlapping ones included, each once.
std::vector<int64_t> FindBytesInFile(const std::string& path, const std::string& pattern,
                                     size_t blockSize = kSearchBlock);

// The line a hit lies in, from a window of 127 bytes either side of it: the column (1 for the
// line's first byte) and the line's bytes without the line break.
struct LineAround {
  int column = 0;
  std::string text;
};
bool LineAroundOffset(const std::string& path, int64_t offset, LineAround* line);
// The same for many hits of one file, read through one handle in large pieces.
class LineReader {
 public:
  explicit LineReader(const std::string& path);
  bool Around(int64_t offset, LineAround* line);

 private:
  ReadOnlyFile file_;
  int64_t size_;
  std::string chunk_;
  int64_t chunkStart_ = 0;
};

// 1 text (no zero byte among the first `sampleSize` bytes, the last one excepted),
// 0 binary, 2 cannot be opened.
int FileTextKind(const std::string& path, size_t sampleSize = 1024);

// Pairs of hexadecimal digits (either case) to bytes. False for any other character, an odd
// count, no pair at all, or more than kMaxBytePattern bytes.
bool ParseHexPattern(const std::string& hex, std::string* bytes);

// "1 hour 2 min 3.4 sec": non-zero parts only; "0" for no time. `russian` picks the units.
// UTF-8. Milliseconds are written with three digits, so 1005 ms reads 1.005 sec.
std::string DurationInWords(int64_t milliseconds, bool russian);

// One row of the result list.
struct HitRow {
  int number = 0;
  int64_t offset = 0;
  bool hasLine = false;   // text files: column and line text
  LineAround line;
};
// "%5d %08X %4d   |line" for text files, "%5d %08X" for binary ones.
std::string FormatHitRow(const HitRow& row);
// The rows of a search: every hit, with its line when the file is text.
std::vector<HitRow> BuildHitRows(const std::string& path, const std::vector<int64_t>& offsets, bool textFile);

}  // namespace zelt::search
