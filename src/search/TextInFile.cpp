#include "search/TextInFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "base/File.h"
#include "text/RussianText.h"

namespace zelt::search {
namespace {

// Reads the file once in blocks, keeping the last (pattern length - 1) bytes of each block in
// front of the next one, so a hit across a block border is seen exactly once. The pattern may
// be longer than a block: the buffer then grows to hold it. `prepare` may transform each block
// (case folding) before the search; `minStep` is the distance from one reported hit to the
// first place the next may start.
std::vector<int64_t> ScanFile(const std::string& path, const std::string& pattern, size_t blockSize,
                              size_t minStep, void (*prepare)(char*, size_t)) {
  std::vector<int64_t> hits;
  ReadOnlyFile file(path);
  const size_t m = pattern.size();
  if (!file.IsOpen() || m == 0 || file.Size() < static_cast<int64_t>(m)) return hits;
  blockSize = std::max<size_t>(blockSize, 1);
  std::vector<char> buffer(m - 1 + blockSize);
  const std::boyer_moore_horspool_searcher searcher(pattern.begin(), pattern.end());
  size_t kept = 0;         // bytes carried over from the previous block
  int64_t base = 0;        // file offset of buffer[0]
  int64_t nextAllowed = 0; // first offset where a hit may be reported
  for (;;) {
    const size_t n = file.ReadAt(base + static_cast<int64_t>(kept), buffer.data() + kept, blockSize);
    if (n == 0) break;
    if (prepare) prepare(buffer.data() + kept, n);
    const size_t filled = kept + n;
    auto from = buffer.begin() + static_cast<long>(std::max<int64_t>(0, nextAllowed - base));
    const auto end = buffer.begin() + static_cast<long>(filled);
    while (from < end) {
      const auto hit = std::search(from, end, searcher);
      if (hit == end) break;
      const int64_t offset = base + (hit - buffer.begin());
      hits.push_back(offset);
      nextAllowed = offset + static_cast<int64_t>(minStep);
      from = hit + static_cast<long>(std::min<size_t>(minStep, static_cast<size_t>(end - hit)));
    }
    kept = std::min(m - 1, filled);
    std::memmove(buffer.data(), buffer.data() + filled - kept, kept);
    base += static_cast<int64_t>(filled - kept);
  }
  return hits;
}

void FoldBlock(char* data, size_t n) {
  const unsigned char* table = text::SystemLower1251Table();
  for (size_t i = 0; i < n; ++i) data[i] = static_cast<char>(table[static_cast<unsigned char>(data[i])]);
}

}  // namespace

std::vector<int64_t> FindTextInFile(const std::string& path, const std::string& text, size_t blockSize) {
  std::string folded = text;
  FoldBlock(folded.data(), folded.size());
  return ScanFile(path, folded, blockSize, 2, FoldBlock);
}

std::vector<int64_t> FindBytesInFile(const std::string& path, const std::string& pattern, size_t blockSize) {
  if (pattern.size() > kMaxBytePattern) return {};
  return ScanFile(path, pattern, blockSize, 1, nullptr);
}

bool LineAroundOffset(const std::string& path, int64_t offset, LineAround* line) {
  constexpr int64_t kReach = 127;
  ReadOnlyFile file(path);
  const int64_t size = file.Size();
  if (!file.IsOpen() || offset < 0 || offset >= size) return false;
  const int64_t start = std::max<int64_t>(0, offset - kReach);
  const int64_t stop = std::min(offset + kReach + 1, size);
  std::string window(static_cast<size_t>(stop - start), '\0');
  window.resize(file.ReadAt(start, window.data(), window.size()));
  const size_t at = static_cast<size_t>(offset - start);
  if (at >= window.size()) return false;
  // The line starts after the last line feed before the hit and ends at the first line break
  // from the hit on (a line feed too, so files with bare LF show one line).
  const size_t lf = at == 0 ? std::string::npos : window.rfind('\n', at - 1);
  const size_t lineStart = lf == std::string::npos ? 0 : lf + 1;
  size_t lineEnd = window.find_first_of("\r\n", at);
  if (lineEnd == std::string::npos) lineEnd = window.size();
  line->column = static_cast<int>(at - lineStart) + 1;
  line->text = window.substr(lineStart, lineEnd - lineStart);
  return true;
}

int FileTextKind(const std::string& path, size_t sampleSize) {
  ReadOnlyFile file(path);
  if (!file.IsOpen()) return 2;
  std::string sample(sampleSize, '\0');
  const size_t n = file.ReadAt(0, sample.data(), sample.size());
  if (n == 0) return 1;
  return std::memchr(sample.data(), 0, n - 1) ? 0 : 1;
}

bool ParseHexPattern(const std::string& hex, std::string* bytes) {
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.empty() || hex.size() % 2 != 0 || hex.size() / 2 > kMaxBytePattern) return false;
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  *bytes = out;
  return true;
}

std::string DurationInWords(int64_t milliseconds, bool russian) {
  if (milliseconds <= 0) return "0";
  const int64_t ms = milliseconds % 1000, totalSeconds = milliseconds / 1000;
  const int64_t seconds = totalSeconds % 60, minutes = totalSeconds / 60 % 60;
  const int64_t hours = totalSeconds / 3600 % 24, days = totalSeconds / 86400;
  std::string out;
  char part[64];
  auto add = [&](int64_t value, const char* en, const char* ru) {
    if (value == 0) return;
    std::snprintf(part, sizeof part, "%lld %s", static_cast<long long>(value), russian ? ru : en);
    out += (out.empty() ? "" : " ") + std::string(part);
  };
  add(days, "days", "дн");
  add(hours, "hour", "час");
  add(minutes, "min", "мин");
  if (seconds != 0 || ms != 0) {
    std::snprintf(part, sizeof part, "%lld.%03lld %s", static_cast<long long>(seconds), static_cast<long long>(ms),
                  russian ? "сек" : "sec");
    out += (out.empty() ? "" : " ") + std::string(part);
  }
  return out;
}

std::string FormatHitRow(const HitRow& row) {
  char head[48];
  std::snprintf(head, sizeof head, "%5d %08llX", row.number, static_cast<unsigned long long>(row.offset));
  if (!row.hasLine) return head;
  char column[24];
  std::snprintf(column, sizeof column, " %4d   |", row.line.column);
  return std::string(head) + column + row.line.text;
}

std::vector<HitRow> BuildHitRows(const std::string& path, const std::vector<int64_t>& offsets, bool textFile) {
  std::vector<HitRow> rows;
  rows.reserve(offsets.size());
  for (size_t i = 0; i < offsets.size(); ++i) {
    HitRow row;
    row.number = static_cast<int>(i + 1);
    row.offset = offsets[i];
    row.hasLine = textFile && LineAroundOffset(path, offsets[i], &row.line);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zelt::search
