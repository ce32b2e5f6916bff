#include "viewers/HexSearch.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/Utf.h"

namespace zelt::viewers {
namespace {

// Unicode of the upper half of code page 1251 (0x98 is unassigned and maps to U+0098).
constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0-0xFF: А-я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F};

char16_t ToUnicode(uint8_t b) { return b < 0x80 ? b : kCp1251High[b - 0x80]; }

int FromUnicode(char16_t u) {
  if (u < 0x80) return u;
  for (int i = 0; i < 128; ++i)
    if (kCp1251High[i] == u) return 0x80 + i;
  return -1;
}

char16_t UnicodeLower(char16_t u) {
  if (u >= 'A' && u <= 'Z') return u + 32;
  if (u >= 0x0410 && u <= 0x042F) return u + 0x20;
  if (u >= 0x0400 && u <= 0x040F) return u + 0x50;
  if (u == 0x0490) return 0x0491;
  return u;
}

struct Fold {
  std::array<uint8_t, 256> lower{};
  std::array<bool, 256> word{};
  Fold() {
    for (int b = 0; b < 256; ++b) {
      const int l = FromUnicode(UnicodeLower(ToUnicode(static_cast<uint8_t>(b))));
      lower[b] = static_cast<uint8_t>(l < 0 ? b : l);
    }
    for (int b = 0; b < 256; ++b) {
      if (lower[b] != b) word[b] = word[lower[b]] = true;
    }
    for (int b = '0'; b <= '9'; ++b) word[b] = true;
    word['_'] = true;
  }
};
const Fold& FoldData() {
  static const Fold fold;
  return fold;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Horspool search through a byte map (identity or the fold table).
int64_t MappedSearch(const uint8_t* data, size_t size, size_t from, const std::string& pattern,
                     const uint8_t* map) {
  const size_t m = pattern.size();
  if (m == 0 || from > size || size - from < m) return -1;
  uint8_t p[kPatternCapacity * 4];
  std::vector<uint8_t> big;
  uint8_t* pat = p;
  if (m > sizeof p) {
    big.resize(m);
    pat = big.data();
  }
  for (size_t i = 0; i < m; ++i) pat[i] = map[static_cast<uint8_t>(pattern[i])];
  size_t skip[256];
  for (size_t& s : skip) s = m;
  for (size_t i = 0; i + 1 < m; ++i) skip[pat[i]] = m - 1 - i;
  for (int c = 0; c < 256; ++c) skip[c] = skip[map[c]];
  const uint8_t last = pat[m - 1];
  for (size_t i = from; i + m <= size;) {
    const uint8_t c = data[i + m - 1];
    if (map[c] == last) {
      size_t k = 0;
      while (k + 1 < m && map[data[i + k]] == pat[k]) ++k;
      if (k + 1 >= m) return static_cast<int64_t>(i);
    }
    i += skip[c];
  }
  return -1;
}

#ifndef __GLIBC__
const uint8_t* Identity() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<uint8_t>(b);
    return t;
  }();
  return table.data();
}
#endif

int64_t RawSearch(const uint8_t* data, size_t size, size_t from, const std::string& pattern,
                  bool matchCase) {
  if (pattern.empty() || from > size || size - from < pattern.size()) return -1;
  if (matchCase) {
#ifdef __GLIBC__
    const void* hit = memmem(data + from, size - from, pattern.data(), pattern.size());
    return hit ? static_cast<const uint8_t*>(hit) - data : -1;
#else
    if (pattern.size() == 1) {
      const void* hit = std::memchr(data + from, static_cast<uint8_t>(pattern[0]), size - from);
      return hit ? static_cast<const uint8_t*>(hit) - data : -1;
    }
    return MappedSearch(data, size, from, pattern, Identity());
#endif
  }
  return MappedSearch(data, size, from, pattern, FoldTable1251());
}

}  // namespace

HexPattern ParseHexText(const std::string& text) {
  HexPattern result;
  if (text.size() < 2 || text.size() % 2 != 0) {
    result.status = HexTextStatus::OddLength;
  } else if (text.size() > kMaxHexTextLength) {
    result.status = HexTextStatus::TooLong;
  } else if (std::any_of(text.begin(), text.end(), [](char c) { return HexValue(c) < 0; })) {
    result.status = HexTextStatus::NotHexadecimal;
  } else {
    for (size_t i = 0; i < text.size(); i += 2)
      result.bytes += static_cast<char>(HexValue(text[i]) * 16 + HexValue(text[i + 1]));
  }
  return result;
}

const uint8_t* FoldTable1251() { return FoldData().lower.data(); }

bool IsWordChar1251(uint8_t c) { return FoldData().word[c]; }

int64_t FindInBlock(const uint8_t* data, size_t size, size_t from, const std::string& pattern,
                    const SearchOptions& options, int before, int after) {
  for (size_t start = from;;) {
    const int64_t hit = RawSearch(data, size, start, pattern, options.matchCase);
    if (hit < 0 || !options.wholeWord) return hit;
    const size_t p = static_cast<size_t>(hit);
    const int prev = p > 0 ? data[p - 1] : before;
    const int next = p + pattern.size() < size ? data[p + pattern.size()] : after;
    const bool touches = (prev >= 0 && IsWordChar1251(static_cast<uint8_t>(prev))) ||
                         (next >= 0 && IsWordChar1251(static_cast<uint8_t>(next)));
    if (!touches) return hit;
    start = p + 1;
  }
}

uint64_t FindAllInFile(const ReadOnlyFile& file, int64_t from, const std::string& pattern,
                       const SearchOptions& options, size_t step,
                       const std::function<void(int64_t)>& hit, size_t blockSize) {
  const int64_t size = file.Size();
  const size_t m = pattern.size();
  if (m == 0 || from < 0 || size < 0 || from > size || static_cast<uint64_t>(size - from) < m)
    return 0;
  if (step == 0) step = 1;
  blockSize = std::max(blockSize, m);
  // Each block overlaps the next by m - 1 bytes, so a hit across the seam is seen once.
  std::vector<uint8_t> buffer(blockSize + m - 1);
  uint64_t count = 0;
  int64_t pos = from;   // file offset of buffer[0]
  int64_t next = from;  // first offset where a hit may start
  while (pos + static_cast<int64_t>(m) <= size) {
    const size_t len = file.ReadAt(pos, buffer.data(), buffer.size());
    if (len < m) break;
    int before = -1, after = -1;
    uint8_t edge = 0;
    if (options.wholeWord && pos > 0 && file.ReadAt(pos - 1, &edge, 1) == 1) before = edge;
    if (options.wholeWord && file.ReadAt(pos + static_cast<int64_t>(len), &edge, 1) == 1) after = edge;
    for (;;) {
      const int64_t h = FindInBlock(buffer.data(), len, static_cast<size_t>(next - pos), pattern,
                                    options, before, after);
      if (h < 0) break;
      ++count;
      if (hit) hit(pos + h);
      next = pos + h + static_cast<int64_t>(step);
      if (next - pos > static_cast<int64_t>(len)) break;
    }
    if (len < buffer.size()) break;  // end of file
    pos += static_cast<int64_t>(len - (m - 1));
    if (next < pos) next = pos;
    pos = std::min(pos, next);
  }
  return count;
}

int64_t FindInFile(const ReadOnlyFile& file, int64_t from, const std::string& pattern,
                   const SearchOptions& options, size_t blockSize,
                   const std::function<bool(int64_t)>& progress) {
  const int64_t size = file.Size();
  const size_t m = pattern.size();
  if (m == 0 || from < 0 || size < 0 || from > size || static_cast<uint64_t>(size - from) < m)
    return -1;
  blockSize = std::max(blockSize, m);
  std::vector<uint8_t> buffer(blockSize + m - 1);
  for (int64_t pos = from; pos + static_cast<int64_t>(m) <= size;) {
    const size_t len = file.ReadAt(pos, buffer.data(), buffer.size());
    if (len < m) break;
    int before = -1, after = -1;
    uint8_t edge = 0;
    if (options.wholeWord && pos > 0 && file.ReadAt(pos - 1, &edge, 1) == 1) before = edge;
    if (options.wholeWord && file.ReadAt(pos + static_cast<int64_t>(len), &edge, 1) == 1) after = edge;
    const int64_t h = FindInBlock(buffer.data(), len, 0, pattern, options, before, after);
    if (h >= 0) return pos + h;
    if (len < buffer.size()) break;
    pos += static_cast<int64_t>(len - (m - 1));
    if (progress && !progress(pos)) break;
  }
  return -1;
}

std::optional<std::string> Utf8ToCp1251(const std::string& utf8) {
  std::string out;
  for (char16_t u : Utf8ToUtf16(utf8)) {
    const int b = FromUnicode(u);
    if (b < 0) return std::nullopt;
    out += static_cast<char>(b);
  }
  return out;
}

std::string Cp1251ToUtf8(const std::string& ansi) {
  std::u16string wide;
  for (char c : ansi) wide += ToUnicode(static_cast<uint8_t>(c));
  return Utf16ToUtf8(wide);
}

}  // namespace zelt::viewers
