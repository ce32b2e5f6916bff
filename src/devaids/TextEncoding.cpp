/*
 * Detects whether bytes are UTF-8 or code page 1251, and converts between either encoding and
 * UTF-16 or UTF-8. A text is taken as UTF-8 only when it is well formed. Code page 1251 is handled
 * in three byte ranges. Bytes below 0x80 pass through unchanged, and 0xC0..0xFF form one
 * contiguous block of code points. Bytes 0x80..0xBF are looked up in the table, and the reverse
 * direction searches that same table linearly.
 */
#include "devaids/TextEncoding.h"

#include <cstdint>

#include "base/Utf.h"
#include "text/TextEncoding.h"

namespace zelt::devaids {

namespace {

// Code page 1251, bytes 80..BF; C0..FF are U+0410..U+044F. 98 is unassigned and kept as U+0098.
constexpr char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char16_t Cp1251ToUnicode(unsigned char b) {
  if (b < 0x80) return b;
  // The upper block is pure arithmetic: byte 0xC5 gives 0x0410 + 5 = 0x0415.
  if (b >= 0xC0) return static_cast<char16_t>(0x0410 + (b - 0xC0));
  return kCp1251High[b - 0x80];
}

char UnicodeToCp1251(char16_t u) {
  if (u < 0x80) return static_cast<char>(u);
  if (u >= 0x0410 && u <= 0x044F) return static_cast<char>(0xC0 + (u - 0x0410));
  for (int i = 0; i < 64; ++i)
    if (kCp1251High[i] == u) return static_cast<char>(0x80 + i);
  // Characters outside all three ranges become '?'. When a code point appears more than once in
  // the table, the first match wins.
  return '?';
}

}  // namespace

bool IsValidUtf8(std::string_view s) { return text::IsWellFormedUtf8(s); }

TextEncoding DetectTextEncoding(std::string_view bytes) {
  // Any text that happens to be well-formed UTF-8 is taken as UTF-8. This includes pure ASCII and
  // code page 1251 bytes that form valid sequences.
  return IsValidUtf8(bytes) ? TextEncoding::kUtf8 : TextEncoding::kAnsi1251;
}

const char* EncodingName(TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? "utf-8" : "windows-1251";
}

std::u16string DecodeText(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) return Utf8ToUtf16(std::string(bytes));
  std::u16string wide;
  // Each byte yields exactly one UTF-16 unit, so this reservation is exact.
  wide.reserve(bytes.size());
  for (char c : bytes) wide.push_back(Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return wide;
}

std::string Utf8FromText(std::string_view bytes, TextEncoding encoding) {
  return Utf16ToUtf8(DecodeText(bytes, encoding));
}

std::string TextFromUtf8(std::string_view utf8, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) return std::string(utf8);
  std::string out;
  // Each UTF-16 unit yields exactly one output byte, so the result has as many bytes as the UTF-16
  // text has units.
  for (char16_t u : Utf8ToUtf16(std::string(utf8))) out.push_back(UnicodeToCp1251(u));
  return out;
}

}  // namespace zelt::devaids
