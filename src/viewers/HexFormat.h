// Line formats of the hexadecimal listings: the rich-text memory dump, the list-box view
// and the whole-file hex view. Offsets are 64-bit; they print as at least 8 upper-case digits,
// so files under 4 GiB keep the classic column layout and larger ones widen the offset column.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelt::viewers {

constexpr size_t kBytesPerLine = 16;

// Appends `value` as at least 8 upper-case hexadecimal digits.
void AppendOffset(std::string& out, uint64_t value);

// --- Rich-text memory dump ------------------------------------------------------------
// One line is "OOOOOOOO | XX XX XX XX XX XX XX XX | XX ... XX | chars" (79 characters for a
// full line). `count` bytes (at most 16) are listed; missing byte slots are three spaces and
// the character column holds only the bytes present. Bytes below 0x20 show as `substitute`.
std::string FormatDumpLine(const uint8_t* bytes, size_t count, uint64_t offset, char substitute);

// The segments of a dump line in the order they are written, each with its own style.
enum class DumpSegment { Offset, Separator, Hex, Chars };
struct DumpRun {
  DumpSegment kind;
  size_t start;   // index in the line text
  size_t length;
};
std::vector<DumpRun> DumpLineRuns(const std::string& line);

// The whole listing: one line per full 16 bytes plus one last line that always follows
// (with the remainder bytes, or blank halves marking the end offset).
std::vector<std::string> DumpListing(const uint8_t* data, size_t length, uint64_t baseOffset,
                                     char substitute);

// --- List-box view ----------------------------------------------------------------------
// " OOOOOOOO: XX XX XX XX XX XX XX XX|XX XX XX XX XX XX XX XX | 0123456789ABCDEF" (77
// characters). Characters are the raw bytes; when `controlSubstitute` is not 0, every byte
// outside printable ASCII (below 0x20, 0x7F and up) shows as it instead: consoles get plain
// ASCII, since raw control bytes break lines and code page 1251 bytes can pair up into UTF-8
// control sequences.
std::string FormatListBoxLine(const uint8_t* bytes, size_t count, uint64_t offset,
                              char controlSubstitute = 0);
// Number of list-box lines for a file of `size` bytes: (size + 15) div 16.
inline uint64_t ListBoxLineCount(uint64_t size) { return size / 16 + (size % 16 != 0); }

// Fast form for whole files: appends the list-box lines of `length` bytes (any length) that
// start at file offset `offset`, each followed by "\n". Returns the number of bytes appended.
size_t AppendListBoxLines(std::string& out, const uint8_t* data, size_t length, uint64_t offset,
                          char controlSubstitute);
// The same into a caller's buffer of at least ListBoxLinesCapacity(length) bytes (no zero
// fill: the console tool reuses one buffer for the whole file). Returns the bytes written.
inline size_t ListBoxLinesCapacity(size_t length) { return static_cast<size_t>(ListBoxLineCount(length)) * 96; }
size_t FormatListBoxLines(char* out, const uint8_t* data, size_t length, uint64_t offset,
                          char controlSubstitute);

// --- Whole-file hex view ----------------------------------------------------------------
// "OOOOOOOO: XX XX XX XX XX XX XX XX¦XX XX XX XX XX XX XX XX ¦ chars" (76 characters with
// the separator 0xA6 of code page 1251). Bytes below 0x20 and 0x7F show as ".". Without the
// character column the line is only the 47-character hexadecimal part, with no offset.
std::string FormatHexViewLine(const uint8_t* bytes, size_t count, uint64_t offset,
                              char separator = '\xA6', bool withChars = true);

// Colour runs of a hex view line: offset, first half, separator, second half, separator,
// characters. Lengths follow the offset width, so wide offsets shift every run.
enum class HexViewRun { Offset, Hex, Separator, Chars };
struct HexViewSpan {
  HexViewRun kind;
  size_t start;
  size_t length;
};
std::vector<HexViewSpan> HexViewLineRuns(const std::string& line);

}  // namespace zelt::viewers

namespace zelt::viewers {

// The memory dump listing as rich text (RTF, code page 1251): each segment bold or regular in
// its colour (offset navy, separators silver, hexadecimal black, characters blue), "Courier
// New" at `fontSize` points, paragraph indents of 2 points, one paragraph per line.
std::string DumpListingRtf(const uint8_t* data, size_t length, uint64_t baseOffset, char substitute,
                           int fontSize);

}  // namespace zelt::viewers
