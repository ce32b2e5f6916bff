/*
 * Converts text between code page 866, code page 1251 and Unicode (UTF-16 and UTF-8) using fixed
 * tables for the upper 128 bytes of each page. Decoding looks a byte up directly. Encoding to 1251
 * uses a reverse table built once, on first use, from the 1251 table, and the 866-to-1251 table is
 * built from both directions. UTF-8 input is widened to UTF-16 and walked as code points, so every
 * writer of 1251 shares one lookup and one fallback.
 */
#include "text/CodePages.h"

#include <array>
#include <vector>

#include "base/Utf.h"

namespace zelt::text {
namespace {

// Bytes 80 to FF of each code page.
constexpr char16_t kCp866[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// The reverse tables are derived from this array, so a change here changes encoding and decoding
// alike.
constexpr char16_t kCp1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Unicode (BMP) to code page 1251; 0 marks a missing character.
std::vector<uint8_t> MakeUnicodeToAnsi() {
  // Indexed by a UTF-16 code unit, hence 65536 entries; 0 can mark "missing" because every stored
  // byte is 80 or above, and ASCII is never stored since UnicodeToCp1251 handles it before the
  // lookup.
  std::vector<uint8_t> table(0x10000, 0);
  for (int i = 0; i < 128; ++i) table[kCp1251[i]] = static_cast<uint8_t>(0x80 + i);
  return table;
}

// Code page 866 straight to 1251: every byte once through Unicode.
std::array<char, 256> MakeOemToAnsi() {
  std::array<char, 256> table{};
  // Bytes below 80 pass unchanged through UnicodeToCp1251's ASCII branch; an upper 866 byte whose
  // character 1251 lacks becomes kDefaultAnsiChar.
  for (int b = 0; b < 256; ++b) {
    uint8_t out = 0;
    table[b] = UnicodeToCp1251(Cp866ToUnicode(static_cast<uint8_t>(b)), &out)
                   ? static_cast<char>(out)
                   : kDefaultAnsiChar;
  }
  return table;
}

template <class ToUnicode>
std::string SingleByteToUtf8(const std::string& bytes, ToUnicode toUnicode) {
  std::u16string wide;
  // Each byte yields exactly one UTF-16 unit, so the reserve is exact; reading bytes as unsigned
  // char keeps values above 7F from going negative before toUnicode.
  wide.reserve(bytes.size());
  for (unsigned char c : bytes) wide.push_back(toUnicode(c));
  return Utf16ToUtf8(wide);
}

// Decodes UTF-8 one character at a time; `onChar` gets each code point (U+FFFD for bad bytes).
template <class OnChar>
void ForEachUtf8Char(const std::string& utf8, OnChar onChar) {
  const std::u16string wide = Utf8ToUtf16(utf8);
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t ch = wide[i];
    if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      // Joins a high and a low surrogate into one code point: D83D DE00 gives 0x10000 + (0x3D <<
      // 10) + 0x200 = 0x1F600. A surrogate without its partner is passed on unchanged.
      ch = 0x10000 + ((ch - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    }
    onChar(ch);
  }
}

}  // namespace

// Bytes below 80 are their own code point; the rest index the table at byte - 80.
char16_t Cp866ToUnicode(uint8_t byte) { return byte < 0x80 ? byte : kCp866[byte - 0x80]; }
char16_t Cp1251ToUnicode(uint8_t byte) { return byte < 0x80 ? byte : kCp1251[byte - 0x80]; }

char16_t Cp1252ToUnicode(uint8_t byte) {
  static const char16_t k80to9F[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Only 80 to 9F differ from Latin-1; every other byte equals its code point.
  return byte >= 0x80 && byte < 0xA0 ? k80to9F[byte - 0x80] : byte;
}

bool UnicodeToCp1251(char32_t ch, uint8_t* byte) {
  static const std::vector<uint8_t> reverse = MakeUnicodeToAnsi();
  if (ch < 0x80) {
    *byte = static_cast<uint8_t>(ch);
    return true;
  }
  // Code points from U+10000 up fall outside the table and are reported missing.
  if (ch >= reverse.size() || reverse[ch] == 0) return false;
  *byte = reverse[ch];
  return true;
}

std::string OemToAnsiText(const std::string& oem) {
  static const std::array<char, 256> table = MakeOemToAnsi();
  // The output has the input's length; the unsigned cast keeps upper bytes in 128..255 as table
  // indexes.
  std::string out(oem.size(), '\0');
  for (size_t i = 0; i < oem.size(); ++i) out[i] = table[static_cast<unsigned char>(oem[i])];
  return out;
}

std::string AnsiToUtf8(const std::string& ansi) { return SingleByteToUtf8(ansi, Cp1251ToUnicode); }
std::string OemToUtf8(const std::string& oem) { return SingleByteToUtf8(oem, Cp866ToUnicode); }

void AppendAnsiAsUtf8(std::string& out, const char* ansi, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    const char16_t ch = Cp1251ToUnicode(static_cast<uint8_t>(ansi[i]));
    // Encodes UTF-8 inline, with at most three bytes because Cp1251ToUnicode yields only BMP
    // values; U+00A0, for example, gives 0xA0 >> 6 = 2 → C2, then 0xA0 & 0x3F = 0x20 → A0.
    if (ch < 0x80) {
      out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
      out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
      out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
  }
}

std::string Utf8ToAnsi(const std::string& utf8) {
  std::string out;
  // Each character takes at least one UTF-8 byte and exactly one output byte, so the input size
  // bounds the output.
  out.reserve(utf8.size());
  ForEachUtf8Char(utf8, [&](char32_t ch) {
    uint8_t b = 0;
    out.push_back(UnicodeToCp1251(ch, &b) ? static_cast<char>(b) : kDefaultAnsiChar);
  });
  return out;
}

std::string Utf8ToAnsiHtml(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  ForEachUtf8Char(utf8, [&](char32_t ch) {
    uint8_t b = 0;
    if (UnicodeToCp1251(ch, &b))
      out.push_back(static_cast<char>(b));
    else
      out += "&#" + std::to_string(static_cast<unsigned long>(ch)) + ";";
  });
  return out;
}

}  // namespace zelt::text
