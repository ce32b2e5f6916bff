// Searching files for byte strings and ANSI (code page 1251) texts, and turning the hex
// view's hexadecimal search text into bytes. The file is read in blocks, never whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/File.h"

namespace zelt::viewers {

// --- Hexadecimal search text ------------------------------------------------------------
enum class HexTextStatus { Ok, OddLength, TooLong, NotHexadecimal };

struct HexPattern {
  HexTextStatus status = HexTextStatus::Ok;
  std::string bytes;  // one byte per pair of digits
};

// Limits of the pattern buffer: 256 bytes, so a text of at most 512 digits.
constexpr size_t kPatternCapacity = 256;
constexpr size_t kMaxHexTextLength = 2 * kPatternCapacity;

// The checks run in this order: fewer than 2 characters or an odd count, more than 512
// characters, then any character other than 0-9, A-F, a-f.
HexPattern ParseHexText(const std::string& text);

// --- Code page 1251 case folding ----------------------------------------------------------
// Maps every byte to its lower-case form in code page 1251 (Latin, Cyrillic, Ё, and the
// Serbian, Macedonian, Ukrainian and Belarusian letters of the page).
const uint8_t* FoldTable1251();
// Word characters for the whole-word option: letters and digits of the page and "_".
bool IsWordChar1251(uint8_t c);

// --- Searching ----------------------------------------------------------------------------
struct SearchOptions {
  bool matchCase = true;   // false: compare through the fold table
  bool wholeWord = false;  // the hit must not touch a word character on either side
};

// Finds `pattern` in `data[0, size)` starting at `from`. Returns the offset or -1.
// `before`/`after` are the bytes just outside the block (-1 when none), for whole words.
int64_t FindInBlock(const uint8_t* data, size_t size, size_t from, const std::string& pattern,
                    const SearchOptions& options, int before = -1, int after = -1);

// Searches an open file from `from` in blocks of `blockSize` bytes (memory stays bounded).
// Returns the offset of the first hit, or -1. An empty pattern or one longer than the rest
// of the file finds nothing. `progress` (optional) gets the offset reached after each block
// and may return false to stop the search.
int64_t FindInFile(const ReadOnlyFile& file, int64_t from, const std::string& pattern,
                   const SearchOptions& options, size_t blockSize = 1 << 20,
                   const std::function<bool(int64_t)>& progress = nullptr);

// Calls `hit` for every occurrence from `from`, each search continuing at hit + `step`
// (the pattern length for non-overlapping hits, 1 for overlapping ones). Returns the count.
uint64_t FindAllInFile(const ReadOnlyFile& file, int64_t from, const std::string& pattern,
                       const SearchOptions& options, size_t step,
                       const std::function<void(int64_t)>& hit, size_t blockSize = 1 << 20);

// --- Code page 1251 text ----------------------------------------------------------------
// Converts UTF-8 to code page 1251; nullopt when a character has no 1251 form.
std::optional<std::string> Utf8ToCp1251(const std::string& utf8);
std::string Cp1251ToUtf8(const std::string& ansi);

}  // namespace zelt::viewers
