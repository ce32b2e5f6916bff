#include "search/Crc.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/File.h"
#include "search/Crc16.h"

namespace zelt::search {
namespace {

// A block size from a caller is trusted only within sane bounds: at least one byte, and never
// an allocation larger than 64 MiB.
size_t ClampBlock(size_t blockSize) { return std::clamp<size_t>(blockSize, 1, size_t{64} << 20); }

// Reads the whole file block by block; false when it cannot be opened or a read fails midway.
template <class Fold>
bool ForEachBlock(const std::string& path, std::vector<unsigned char>& buffer, Fold fold) {
  ReadOnlyFile file;
  if (!file.Open(path)) return false;
  const int64_t size = file.Size();
  if (buffer.empty()) buffer.resize(kCrcBlockFolder);
  int64_t done = 0;
  while (true) {
    const size_t got = file.Read(buffer.data(), buffer.size());
    if (got == 0) break;
    fold(buffer.data(), got);
    done += static_cast<int64_t>(got);
    if (got < buffer.size() && size >= 0 && done >= size) break;  // saves a read at the end
  }
  return size < 0 || done >= size;
}

}  // namespace

uint32_t Crc32Update(uint32_t crc, const void* data, size_t count) {
  // libdeflate folds with carry-less multiplication where the processor has it and falls back
  // to slice-by-8 tables elsewhere; same value as the byte-wise table.
  return libdeflate_crc32(crc, data, count);
}

uint16_t Crc16Update(uint16_t crc, const void* data, size_t count) {
  return Crc16Fast(crc, static_cast<const unsigned char*>(data), count);
}

std::optional<uint32_t> TryFileCrc32(const std::string& path, std::vector<unsigned char>& buffer) {
  uint32_t crc = 0;
  if (!ForEachBlock(path, buffer, [&](const unsigned char* p, size_t n) { crc = Crc32Update(crc, p, n); }))
    return std::nullopt;
  return crc;
}

std::optional<uint16_t> TryFileCrc16(const std::string& path, std::vector<unsigned char>& buffer) {
  uint16_t crc = 0;
  if (!ForEachBlock(path, buffer, [&](const unsigned char* p, size_t n) { crc = Crc16Update(crc, p, n); }))
    return std::nullopt;
  return crc;
}

std::optional<FileCrcs> TryFileCrcs(const std::string& path, std::vector<unsigned char>& buffer) {
  FileCrcs sums;
  if (!ForEachBlock(path, buffer, [&](const unsigned char* p, size_t n) {
        // Both sums over each piece while it is still in the processor's cache.
        constexpr size_t kPiece = 32768;
        for (size_t at = 0; at < n; at += kPiece) {
          const size_t len = std::min(kPiece, n - at);
          sums.crc32 = Crc32Update(sums.crc32, p + at, len);
          sums.crc16 = Crc16Update(sums.crc16, p + at, len);
        }
      }))
    return std::nullopt;
  return sums;
}

uint32_t FileCrc32(const std::string& path, size_t blockSize) {
  std::vector<unsigned char> buffer(ClampBlock(blockSize));
  return TryFileCrc32(path, buffer).value_or(0);
}

uint16_t FileCrc16(const std::string& path, size_t blockSize) {
  std::vector<unsigned char> buffer(ClampBlock(blockSize));
  return TryFileCrc16(path, buffer).value_or(0);
}

std::string Crc32Text(uint32_t crc) {
  char text[12];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(crc));
  return text;
}

std::string Crc16Text(uint16_t crc) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(crc));
  return text;
}

}  // namespace zelt::search
