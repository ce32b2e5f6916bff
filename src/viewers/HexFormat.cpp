/*
 * Formats hexadecimal listings in three layouts: the memory dump, which also feeds RTF export; the
 * list-box view; and the whole-file hex view. All three share one table of "XX  " pairs and the
 * offset writer. List-box lines are written by one fixed-width writer, with an SSSE3 path for runs
 * of full lines. That path is used only when the CPU supports it and the offsets fit in 8 digits.
 * DumpLineRuns and HexViewLineRuns recover the colour spans of a formatted line by finding the end
 * of its offset, so they depend on the exact column widths the formatters produce.
 */
#include "viewers/HexFormat.h"

#include <algorithm>
#include <array>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
// Only GCC-compatible x86 builds compile the vector path, and HasSsse3 still has to approve it at
// run time.
#define ZELT_HEX_SSSE3 1
#include <immintrin.h>
#endif

namespace zelt::viewers {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// "XX " for every byte value, padded to 4 so a line is built with fixed 4-byte copies.
struct HexTables {
  // Each entry holds 4 bytes so a slot can be written with one fixed 4-byte copy that advances 3.
  // The spare space is overwritten by the next slot or by the separator that follows.
  std::array<std::array<char, 4>, 256> pair{};
  HexTables() {
    for (int b = 0; b < 256; ++b) pair[b] = {kDigits[b >> 4], kDigits[b & 15], ' ', ' '};
  }
};
const HexTables& Tables() {
  // A function-local static is built on its first call and then reused.
  static const HexTables tables;
  return tables;
}

// Writes the offset digits (at least 8) at `p`; returns the number written.
size_t WriteOffset(char* p, uint64_t value) {
  // Values of 32 bits or less always give exactly 8 digits, one table pair per byte from high to
  // low.
  if (value <= 0xFFFFFFFFu) {  // the common case: four pairs from the table
    const auto& pair = Tables().pair;
    std::memcpy(p, pair[(value >> 24) & 0xFF].data(), 2);
    std::memcpy(p + 2, pair[(value >> 16) & 0xFF].data(), 2);
    std::memcpy(p + 4, pair[(value >> 8) & 0xFF].data(), 2);
    std::memcpy(p + 6, pair[value & 0xFF].data(), 2);
    return 8;
  }
  size_t digits = 8;
  while (digits < 16 && (value >> (4 * digits)) != 0) ++digits;
  // The digit count grows until the remaining high bits are zero. For 0x123456789, value >> 32 is
  // 1 and value >> 36 is 0, so 9 digits are written.
  for (size_t i = 0; i < digits; ++i) p[i] = kDigits[(value >> (4 * (digits - 1 - i))) & 15];
  return digits;
}

void AppendHexPair(std::string& out, uint8_t b) {
  out += kDigits[b >> 4];
  out += kDigits[b & 15];
}

// Eight byte slots "XX " (three spaces for a missing byte).
void AppendHalf(std::string& out, const uint8_t* bytes, size_t count, size_t first) {
  // first is 0 or 8. With count 10, the second half writes bytes 8 and 9, then six blank slots.
  for (size_t i = first; i < first + 8; ++i) {
    if (i < count) {
      AppendHexPair(out, bytes[i]);
      out += ' ';
    } else {
      out += "   ";
    }
  }
}

inline bool IsControl(uint8_t b) { return b < 0x20 || b == 0x7F; }

}  // namespace

void AppendOffset(std::string& out, uint64_t value) {
  // WriteOffset writes at most 16 digits, so 16 bytes are enough.
  char buf[16];
  out.append(buf, WriteOffset(buf, value));
}

std::string FormatDumpLine(const uint8_t* bytes, size_t count, uint64_t offset, char substitute) {
  if (count > kBytesPerLine) count = kBytesPerLine;
  std::string line;
  line.reserve(80);
  AppendOffset(line, offset);
  line += " | ";
  AppendHalf(line, bytes, count, 0);
  line += "| ";
  AppendHalf(line, bytes, count, 8);
  line += "| ";
  // Only bytes below 0x20 are replaced; 0x7F and high bytes are appended raw.
  for (size_t i = 0; i < count; ++i) line += bytes[i] >= 0x20 ? static_cast<char>(bytes[i]) : substitute;
  return line;
}

std::vector<DumpRun> DumpLineRuns(const std::string& line) {
  const size_t d = line.find(' ');
  // d is the first space, which ends the offset. The fixed widths are " | " (3), 8 slots of 3
  // (24), "| " (2), 24, and "| " (2). A line with no characters still reaches d + 55, so it still
  // gets runs.
  if (d == std::string::npos || line.size() < d + 55) return {};
  return {{DumpSegment::Offset, 0, d},          {DumpSegment::Separator, d, 3},
          {DumpSegment::Hex, d + 3, 24},        {DumpSegment::Separator, d + 27, 2},
          {DumpSegment::Hex, d + 29, 24},       {DumpSegment::Separator, d + 53, 2},
          {DumpSegment::Chars, d + 55, line.size() - (d + 55)}};
}

std::vector<std::string> DumpListing(const uint8_t* data, size_t length, uint64_t baseOffset,
                                     char substitute) {
  std::vector<std::string> lines;
  const size_t full = length / kBytesPerLine;
  lines.reserve(full + 1);
  for (size_t i = 0; i < full; ++i)
    lines.push_back(FormatDumpLine(data + i * kBytesPerLine, kBytesPerLine,
                                   baseOffset + uint64_t{i} * kBytesPerLine, substitute));
  // This last line is added even when length is a multiple of 16 or zero. For 32 bytes it is a
  // blank third line at baseOffset + 32.
  lines.push_back(FormatDumpLine(data + full * kBytesPerLine, length % kBytesPerLine,
                                 baseOffset + uint64_t{full} * kBytesPerLine, substitute));
  return lines;
}

namespace {

// Character of each byte in the list-box view's character column.
std::array<char, 256> ListBoxChars(char controlSubstitute) {
  std::array<char, 256> t{};
  for (int b = 0; b < 256; ++b) {
    // A zero substitute leaves the table as the identity, so every byte is shown raw.
    t[b] = controlSubstitute != 0 && (b < 0x20 || b >= 0x7F) ? controlSubstitute
                                                                         : static_cast<char>(b);
  }
  return t;
}

// Writes one list-box line of n (0 to 16) bytes and a "\n" at p; returns the end. The
// caller leaves room for 96 bytes (17 offset digits at most, 61 + 16 columns, "\n").
char* WriteListBoxLine(char* p, const uint8_t* b, size_t n, uint64_t offset, const char* chars) {
  const auto& pair = Tables().pair;
  char* const lineStart = p;
  *p++ = ' ';
  p += WriteOffset(p, offset);
  // The leading blank plus 8 offset digits puts p at 9, giving shift 0. A 9-digit offset gives
  // shift 1, moving the half separator one column right.
  const size_t shift = static_cast<size_t>(p - lineStart) - 9;  // wider offsets move the columns
  *p++ = ':';
  *p++ = ' ';
  if (n == kBytesPerLine) {
    // Each copy writes 4 bytes and advances 3. After the 16th slot the spare byte sits where '|'
    // is written next.
    for (size_t i = 0; i < kBytesPerLine; ++i, p += 3) std::memcpy(p, pair[b[i]].data(), 4);
  } else {
    for (size_t i = 0; i < kBytesPerLine; ++i, p += 3)
      std::memcpy(p, i < n ? pair[b[i]].data() : "    ", 4);
  }
  // The blank after slot 7 (11 + 7 * 3 + 2 = 34) becomes '|', which joins the two halves. A full
  // 8-digit line then has '|' at 59, characters at 61 to 76 and '\n' at 77, which is 78 bytes.
  lineStart[34 + shift] = '|';
  *p++ = '|';
  *p++ = ' ';
  for (size_t i = 0; i < n; ++i) p[i] = chars[b[i]];
  // The character column is padded to 16 so every line has the same width.
  for (size_t i = n; i < kBytesPerLine; ++i) p[i] = ' ';
  p += kBytesPerLine;
  *p++ = '\n';
  return p;
}

#ifdef ZELT_HEX_SSSE3
// Full lines with 8-digit offsets and the console's substitute, sixteen bytes per step: the
// digits come from a table shuffle and are spread over "XX " slots by three more shuffles.
// Same bytes as WriteListBoxLine.
__attribute__((target("sse2,ssse3"))) char* WriteFullLinesSsse3(char* p, const uint8_t* b, size_t lines,
                                                                  uint64_t offset, char substitute) {
  // The first 16 bytes of kDigits are loaded, so a shuffle by a nibble value 0 to 15 picks that
  // nibble's digit.
  const __m128i digits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kDigits));
  const __m128i nibble = _mm_set1_epi8(0x0F);
  constexpr char Z = static_cast<char>(0x80);  // shuffle index that gives a zero byte
  const __m128i first = _mm_setr_epi8(0, 1, Z, 2, 3, Z, 4, 5, Z, 6, 7, Z, 8, 9, Z, 10);
  const __m128i midLow = _mm_setr_epi8(11, Z, 12, 13, Z, 14, 15, Z, Z, Z, Z, Z, Z, Z, Z, Z);
  const __m128i midHigh = _mm_setr_epi8(Z, Z, Z, Z, Z, Z, Z, Z, 0, 1, Z, 2, 3, Z, 4, 5);
  const __m128i last = _mm_setr_epi8(Z, 6, 7, Z, 8, 9, Z, 10, 11, Z, 12, 13, Z, 14, 15, Z);
  const __m128i gaps0 = _mm_setr_epi8(0, 0, ' ', 0, 0, ' ', 0, 0, ' ', 0, 0, ' ', 0, 0, ' ', 0);
  const __m128i gaps1 = _mm_setr_epi8(0, ' ', 0, 0, ' ', 0, 0, '|', 0, 0, ' ', 0, 0, ' ', 0, 0);
  const __m128i gaps2 = _mm_setr_epi8(' ', 0, 0, ' ', 0, 0, ' ', 0, 0, ' ', 0, 0, ' ', 0, 0, ' ');
  const __m128i space = _mm_set1_epi8(0x1F), del = _mm_set1_epi8(0x7F), sub = _mm_set1_epi8(substitute);
  const auto& pair = Tables().pair;
  for (size_t line = 0; line < lines; ++line, b += 16, offset += 16, p += 78) {
    p[0] = ' ';
    std::memcpy(p + 1, pair[(offset >> 24) & 0xFF].data(), 2);
    std::memcpy(p + 3, pair[(offset >> 16) & 0xFF].data(), 2);
    std::memcpy(p + 5, pair[(offset >> 8) & 0xFF].data(), 2);
    std::memcpy(p + 7, pair[offset & 0xFF].data(), 2);
    p[9] = ':';
    p[10] = ' ';
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    // The 16-bit shift lets bits from the neighbouring byte into each byte; the mask with 0x0F
    // removes them and leaves the high nibble.
    const __m128i high = _mm_shuffle_epi8(digits, _mm_and_si128(_mm_srli_epi16(v, 4), nibble));
    const __m128i low = _mm_shuffle_epi8(digits, _mm_and_si128(v, nibble));
    // u0 interleaves the high and low digits of bytes 0 to 7, and u1 does the same for bytes 8 to
    // 15, giving "HLHL..." sequences of 16 characters.
    const __m128i u0 = _mm_unpacklo_epi8(high, low), u1 = _mm_unpackhi_epi8(high, low);
    auto* out = reinterpret_cast<__m128i*>(p + 11);
    // The shuffle leaves zero bytes where the blanks go, and OR with a gaps vector fills them in.
    // The first store covers slots 0 to 4 and the high digit of byte 5.
    _mm_storeu_si128(out, _mm_or_si128(_mm_shuffle_epi8(u0, first), gaps0));
    // This store combines the end of u0 (byte 5's low digit through byte 7) with the start of u1.
    // gaps1 puts '|' at index 7, which is p + 34, the same column WriteListBoxLine uses.
    _mm_storeu_si128(out + 1, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(u0, midLow), _mm_shuffle_epi8(u1, midHigh)), gaps1));
    _mm_storeu_si128(out + 2, _mm_or_si128(_mm_shuffle_epi8(u1, last), gaps2));
    p[59] = '|';
    p[60] = ' ';
    // Printable ASCII stays; below 0x20, 0x7F and (as signed bytes, negative) 0x80 up do not.
    const __m128i keep = _mm_andnot_si128(_mm_cmpeq_epi8(v, del), _mm_cmpgt_epi8(v, space));
    // Kept bytes pass through and all others take the substitute, giving the same table as
    // ListBoxChars for a nonzero substitute.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 61), _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, sub)));
    p[77] = '\n';
  }
  return p;
}

bool HasSsse3() {
  static const bool has = [] {
    // __builtin_cpu_init is called before __builtin_cpu_supports, which needs the CPU data to be
    // initialised; the lambda runs once per process.
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
  }();
  return has;
}
#endif

}  // namespace

std::string FormatListBoxLine(const uint8_t* bytes, size_t count, uint64_t offset,
                              char controlSubstitute) {
  char buf[96];
  const auto chars = ListBoxChars(controlSubstitute);
  char* end = WriteListBoxLine(buf, bytes, count > kBytesPerLine ? kBytesPerLine : count,
                                     offset, chars.data());
  // end - 1 drops the "\n" that WriteListBoxLine always appends.
  return std::string(buf, static_cast<size_t>(end - 1 - buf));
}

size_t FormatListBoxLines(char* out, const uint8_t* data, size_t length, uint64_t offset,
                          char controlSubstitute) {
  const auto chars = ListBoxChars(controlSubstitute);
  const size_t lines = static_cast<size_t>(ListBoxLineCount(length));
  char* p = out;
  size_t line = 0;
#ifdef ZELT_HEX_SSSE3
  const size_t full = length / kBytesPerLine;
  // The vector path writes only full lines with a fixed 78-byte layout and 8-digit offsets, and it
  // only does substitution. So it requires a nonzero substitute and offsets that stay within 32
  // bits. The scalar loop then continues from line full, which leaves at most the partial last
  // line.
  if (controlSubstitute != 0 && full > 0 && offset + length <= 0xFFFFFFFFu && HasSsse3()) {
    p = WriteFullLinesSsse3(p, data, full, offset, controlSubstitute);
    line = full;
  }
#endif
  for (; line < lines; ++line) {
    const size_t at = line * kBytesPerLine;
    p = WriteListBoxLine(p, data + at, std::min(kBytesPerLine, length - at), offset + at,
                         chars.data());
  }
  return static_cast<size_t>(p - out);
}

size_t AppendListBoxLines(std::string& out, const uint8_t* data, size_t length, uint64_t offset,
                          char controlSubstitute) {
  const size_t before = out.size();
  // The string grows by the 96-bytes-per-line upper bound first, then shrinks to what was actually
  // written.
  out.resize(before + ListBoxLinesCapacity(length));
  const size_t written = FormatListBoxLines(&out[before], data, length, offset, controlSubstitute);
  out.resize(before + written);
  return written;
}

std::string FormatHexViewLine(const uint8_t* bytes, size_t count, uint64_t offset, char separator,
                              bool withChars) {
  if (count > kBytesPerLine) count = kBytesPerLine;
  std::string hex;
  hex.reserve(47);
  for (size_t i = 0; i < kBytesPerLine; ++i) {
    // The separator takes the place of the blank before slot 8, so the hex part is 16 * 2 + 15 =
    // 47 characters.
    if (i == 8) hex += separator;
    else if (i > 0) hex += ' ';
    if (i < count) AppendHexPair(hex, bytes[i]);
    else hex += "  ";
  }
  if (!withChars) return hex;
  std::string line;
  line.reserve(80);
  AppendOffset(line, offset);
  line += ": ";
  line += hex;
  line += ' ';
  line += separator;
  line += ' ';
  for (size_t i = 0; i < kBytesPerLine; ++i)
    line += i >= count ? ' ' : IsControl(bytes[i]) ? '.' : static_cast<char>(bytes[i]);
  return line;
}

std::vector<HexViewSpan> HexViewLineRuns(const std::string& line) {
  const size_t d = line.find(':');
  // d is the ':'. The offset run includes ": ", each half is 8 * 2 + 7 = 23 long, the half
  // separator is 1 long, and " ¦ " is 3 long, so the characters start at d + 52.
  if (d == std::string::npos || line.size() < d + 52) return {};
  return {{HexViewRun::Offset, 0, d + 2},      {HexViewRun::Hex, d + 2, 23},
          {HexViewRun::Separator, d + 25, 1},  {HexViewRun::Hex, d + 26, 23},
          {HexViewRun::Separator, d + 49, 3},  {HexViewRun::Chars, d + 52, line.size() - (d + 52)}};
}

}  // namespace zelt::viewers

namespace zelt::viewers {
namespace {

void AppendRtfText(std::string& out, const std::string& text) {
  static const char* digits = "0123456789abcdef";
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    // These three characters are RTF syntax and are escaped with a backslash.
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += ch;
    } else if (c >= 0x80 || c < 0x20) {
      // Control and high bytes are written as \'hh escapes; high bytes are read through the code
      // page that \ansicpg declares.
      out += "\\'";
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += ch;
    }
  }
}

}  // namespace

std::string DumpListingRtf(const uint8_t* data, size_t length, uint64_t baseOffset, char substitute,
                           int fontSize) {
  // \fs takes half-points, hence fontSize * 2. The colour table begins with an empty entry, so
  // \cf1 refers to the first listed colour.
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset204 Courier New;}}"
      "{\\colortbl ;\\red0\\green0\\blue128;\\red192\\green192\\blue192;\\red0\\green0\\blue0;"
      "\\red0\\green0\\blue255;}\\pard\\fi40\\li40\\ri40\\f0\\fs" +
      std::to_string(fontSize * 2) + " ";
  // The size is only a guess for reserve, about 140 RTF bytes per 16-byte line.
  rtf.reserve(rtf.size() + (length / 16 + 1) * 140);
  for (const std::string& line : DumpListing(data, length, baseOffset, substitute)) {
    for (const DumpRun& run : DumpLineRuns(line)) {
      switch (run.kind) {
        case DumpSegment::Offset: rtf += "{\\b\\cf1 "; break;
        case DumpSegment::Separator: rtf += "{\\b\\cf2 "; break;
        case DumpSegment::Hex: rtf += "{\\cf3 "; break;
        case DumpSegment::Chars: rtf += "{\\cf4 "; break;
      }
      AppendRtfText(rtf, line.substr(run.start, run.length));
      rtf += '}';
    }
    // Each dump line becomes one RTF paragraph.
    rtf += "\\par\r\n";
  }
  rtf += '}';
  return rtf;
}

}  // namespace zelt::viewers
