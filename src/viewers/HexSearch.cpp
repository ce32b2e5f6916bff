/*
 * Searches files for byte patterns by reading fixed-size blocks that overlap, and parses
 * hexadecimal search text into bytes. FindInFile and FindAllInFile read a block plus m - 1 bytes,
 * build one PatternScanner, and pass each block to FindWith. FindWith applies the whole-word check
 * using the bytes just outside the block. Case folding and word characters both come from the code
 * page 1251 lower-case table, and the UTF-8 helpers convert search text to and from that page.
 */
#include "viewers/HexSearch.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/PatternScan.h"
#include "base/Utf.h"
#include "text/CodePages.h"
#include "text/RussianText.h"

namespace zelt::viewers {
namespace {

// Word characters for the whole-word option: the letters the fold table pairs, digits, "_".
struct WordChars {
  std::array<bool, 256> word{};
  WordChars() {
    const uint8_t* lower = FoldTable1251();
    for (int b = 0; b < 256; ++b) {
      // Any byte that folds to a different byte marks both itself and its lower form as word
      // characters. Letters that have no case pair in the table are not marked.
      if (lower[b] != b) word[b] = word[lower[b]] = true;
    }
    for (int b = '0'; b <= '9'; ++b) word[b] = true;
    word['_'] = true;
  }
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Finds the pattern from `start` on; with whole words, only a hit that touches no word
// character on either side (`before`/`after` stand for the bytes outside the block).
int64_t FindWith(const PatternScanner& scanner, const uint8_t* data, size_t size, size_t from,
                 bool wholeWord, int before, int after) {
  const size_t m = scanner.Length();
  for (size_t start = from;;) {
    const size_t p = scanner.Find(data, size, start);
    if (p == PatternScanner::npos) return -1;
    if (!wholeWord) return static_cast<int64_t>(p);
    // At the edge of the block, the neighbour is the byte passed in, and -1 there counts as no
    // word character.
    const int prev = p > 0 ? data[p - 1] : before;
    const int next = p + m < size ? data[p + m] : after;
    const bool touches = (prev >= 0 && IsWordChar1251(static_cast<uint8_t>(prev))) ||
                         (next >= 0 && IsWordChar1251(static_cast<uint8_t>(next)));
    if (!touches) return static_cast<int64_t>(p);
    // The scan restarts one byte past the rejected hit, so an overlapping candidate can still
    // match.
    start = p + 1;
  }
}

PatternScanner MakeScanner(const std::string& pattern, const SearchOptions& options) {
  // A null table makes the scanner compare exact bytes; otherwise both sides go through the fold
  // table.
  return PatternScanner(pattern, options.matchCase ? nullptr : FoldTable1251());
}

}  // namespace

HexPattern ParseHexText(const std::string& text) {
  HexPattern result;
  // The checks run in order, so "4a0" is OddLength before its digits are checked. "4G" is
  // NotHexadecimal, and "4a" becomes 4 * 16 + 10 = 0x4A.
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

// The one fold table of the code page, shared with the text tools' search.
const uint8_t* FoldTable1251() { return text::SystemLower1251Table(); }

bool IsWordChar1251(uint8_t c) {
  static const WordChars chars;
  return chars.word[c];
}

int64_t FindInBlock(const uint8_t* data, size_t size, size_t from, const std::string& pattern,
                    const SearchOptions& options, int before, int after) {
  return FindWith(MakeScanner(pattern, options), data, size, from, options.wholeWord, before, after);
}

uint64_t FindAllInFile(const ReadOnlyFile& file, int64_t from, const std::string& pattern,
                       const SearchOptions& options, size_t step,
                       const std::function<void(int64_t)>& hit, size_t blockSize) {
  const int64_t size = file.Size();
  const size_t m = pattern.size();
  // A pattern that cannot fit between from and the end of the file gives no hits without any
  // reading.
  if (m == 0 || from < 0 || size < 0 || from > size || static_cast<uint64_t>(size - from) < m)
    return 0;
  // With a step of 0, the next search would start at the same hit forever.
  if (step == 0) step = 1;
  blockSize = std::max(blockSize, m);
  // Each block overlaps the next by m - 1 bytes, so a hit across the seam is seen once.
  std::vector<uint8_t> buffer(blockSize + m - 1);
  const PatternScanner scanner = MakeScanner(pattern, options);
  uint64_t count = 0;
  int64_t pos = from;   // file offset of buffer[0]
  int64_t next = from;  // first offset where a hit may start
  while (pos + static_cast<int64_t>(m) <= size) {
    // Each read asks for blockSize + m - 1 bytes, so every hit that starts in the first blockSize
    // bytes lies wholly in the buffer.
    const size_t len = file.ReadAt(pos, buffer.data(), buffer.size());
    if (len < m) break;
    int before = -1, after = -1;
    uint8_t edge = 0;
    if (options.wholeWord && pos > 0 && file.ReadAt(pos - 1, &edge, 1) == 1) before = edge;
    // After the block, the edge read fails at end of file, which leaves after at -1.
    if (options.wholeWord && file.ReadAt(pos + static_cast<int64_t>(len), &edge, 1) == 1) after = edge;
    for (;;) {
      const int64_t h = FindWith(scanner, buffer.data(), len, static_cast<size_t>(next - pos),
                                 options.wholeWord, before, after);
      if (h < 0) break;
      ++count;
      if (hit) hit(pos + h);
      // next is a file offset, so it carries over into the next block.
      next = pos + h + static_cast<int64_t>(step);
      // Once next passes the data in this buffer, the following block handles it.
      if (next - pos > static_cast<int64_t>(len)) break;
    }
    if (len < buffer.size()) break;  // end of file
    // The new buffer starts m - 1 bytes before the end of the old one. With blockSize 8 and m 3,
    // pos moves from 0 to 8, and hits starting at 8 or 9 are found in the new block.
    pos += static_cast<int64_t>(len - (m - 1));
    // Raising next to pos keeps the search from going back into bytes already scanned.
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
  const PatternScanner scanner = MakeScanner(pattern, options);
  for (int64_t pos = from; pos + static_cast<int64_t>(m) <= size;) {
    const size_t len = file.ReadAt(pos, buffer.data(), buffer.size());
    if (len < m) break;
    int before = -1, after = -1;
    uint8_t edge = 0;
    if (options.wholeWord && pos > 0 && file.ReadAt(pos - 1, &edge, 1) == 1) before = edge;
    if (options.wholeWord && file.ReadAt(pos + static_cast<int64_t>(len), &edge, 1) == 1) after = edge;
    // FindWith scans each block from its start; the first hit found is the answer.
    const int64_t h = FindWith(scanner, buffer.data(), len, 0, options.wholeWord, before, after);
    if (h >= 0) return pos + h;
    if (len < buffer.size()) break;
    pos += static_cast<int64_t>(len - (m - 1));
    // progress gets the start of the next block and can stop the search, which then returns -1.
    if (progress && !progress(pos)) break;
  }
  return -1;
}

std::optional<std::string> Utf8ToCp1251(const std::string& utf8) {
  std::string out;
  // A single UTF-16 unit with no 1251 form makes the whole conversion fail.
  for (char16_t u : Utf8ToUtf16(utf8)) {
    uint8_t b = 0;
    if (!text::UnicodeToCp1251(u, &b)) return std::nullopt;
    out += static_cast<char>(b);
  }
  return out;
}

std::string Cp1251ToUtf8(const std::string& ansi) { return text::AnsiToUtf8(ansi); }

}  // namespace zelt::viewers
