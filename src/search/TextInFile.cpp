#include "search/TextInFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

#include "base/File.h"
#include "base/PatternScan.h"
#include "text/RussianText.h"

namespace zelt::search {
namespace {

// Reads the file once in blocks, keeping the last (pattern length - 1) bytes of each block in
// front of the next one, so a hit across a block border is seen exactly once. The pattern may
// be longer than a block: the buffer then grows to hold it. `fold` (or nullptr) is the byte map
// both sides are compared through; `minStep` is the distance from one reported hit to the
// first place the next may start.
void ScanFile(const std::string& path, const std::string& pattern, size_t blockSize, size_t minStep,
              const unsigned char* fold, const HitCallback& onHit) {
  ReadOnlyFile file(path);
  const size_t m = pattern.size();
  if (!file.IsOpen() || m == 0 || file.Size() < static_cast<int64_t>(m)) return;
  blockSize = std::max<size_t>(blockSize, 1);
  std::vector<uint8_t> buffer(m - 1 + blockSize);
  const PatternScanner scanner(pattern, fold);
  size_t kept = 0;         // bytes carried over from the previous block
  int64_t base = 0;        // file offset of buffer[0]
  int64_t nextAllowed = 0; // first offset where a hit may be reported
  for (;;) {
    const size_t n = file.ReadAt(base + static_cast<int64_t>(kept), buffer.data() + kept, blockSize);
    if (n == 0) break;
    const size_t filled = kept + n;
    size_t from = static_cast<size_t>(std::max<int64_t>(0, nextAllowed - base));
    while (from < filled) {
      const size_t hit = scanner.Find(buffer.data(), filled, from);
      if (hit == PatternScanner::npos) break;
      const int64_t offset = base + static_cast<int64_t>(hit);
      onHit(offset);
      nextAllowed = offset + static_cast<int64_t>(minStep);
      from = hit + minStep;
    }
    kept = std::min(m - 1, filled);
    std::memmove(buffer.data(), buffer.data() + filled - kept, kept);
    base += static_cast<int64_t>(filled - kept);
  }
}

}  // namespace

void ScanTextInFile(const std::string& path, const std::string& text, size_t blockSize, const HitCallback& onHit) {
  ScanFile(path, text, blockSize, 2, text::SystemLower1251Table(), onHit);
}

void ScanBytesInFile(const std::string& path, const std::string& pattern, size_t blockSize, const HitCallback& onHit) {
  if (pattern.size() <= kMaxBytePattern) ScanFile(path, pattern, blockSize, 1, nullptr, onHit);
}

std::vector<int64_t> FindTextInFile(const std::string& path, const std::string& text, size_t blockSize) {
  std::vector<int64_t> hits;
  ScanTextInFile(path, text, blockSize, [&](int64_t offset) { hits.push_back(offset); });
  return hits;
}

std::vector<int64_t> FindBytesInFile(const std::string& path, const std::string& pattern, size_t blockSize) {
  std::vector<int64_t> hits;
  ScanBytesInFile(path, pattern, blockSize, [&](int64_t offset) { hits.push_back(offset); });
  return hits;
}

LineReader::LineReader(const std::string& path) : file_(path), size_(file_.Size()) {}

bool LineReader::Around(int64_t offset, LineAround* line) {
  constexpr int64_t kReach = 127;
  constexpr size_t kChunk = 1 << 20;
  if (!file_.IsOpen() || offset < 0 || offset >= size_) return false;
  const int64_t start = std::max<int64_t>(0, offset - kReach);
  const int64_t stop = std::min(offset + kReach + 1, size_);
  // Hits come in ascending order: one large read serves many of them.
  if (start < chunkStart_ || stop > chunkStart_ + static_cast<int64_t>(chunk_.size())) {
    chunk_.resize(std::max<size_t>(kChunk, static_cast<size_t>(stop - start)));
    chunk_.resize(file_.ReadAt(start, chunk_.data(), chunk_.size()));
    chunkStart_ = start;
    if (stop > chunkStart_ + static_cast<int64_t>(chunk_.size())) return false;
  }
  const std::string_view window(chunk_.data() + (start - chunkStart_), static_cast<size_t>(stop - start));
  const size_t at = static_cast<size_t>(offset - start);
  // The line starts after the last line feed before the hit and ends at the first line break
  // from the hit on (a line feed too, so files with bare LF show one line).
  const size_t lf = at == 0 ? std::string_view::npos : window.rfind('\n', at - 1);
  const size_t lineStart = lf == std::string_view::npos ? 0 : lf + 1;
  size_t lineEnd = window.find_first_of("\r\n", at);
  if (lineEnd == std::string_view::npos) lineEnd = window.size();
  line->column = static_cast<int>(at - lineStart) + 1;
  line->text.assign(window.substr(lineStart, lineEnd - lineStart));
  return true;
}

bool LineAroundOffset(const std::string& path, int64_t offset, LineAround* line) {
  return LineReader(path).Around(offset, line);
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
  LineReader reader(path);
  for (size_t i = 0; i < offsets.size(); ++i) {
    HitRow row;
    row.number = static_cast<int>(i + 1);
    row.offset = offsets[i];
    row.hasLine = textFile && reader.Around(offsets[i], &row.line);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zelt::search
