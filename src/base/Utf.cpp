/*
 * Converts between UTF-8 and UTF-16 or wchar_t strings. DecodeUtf8 reads one code point and gives
 * U+FFFD for malformed input; ToUtf16Like and FromUtf16Like are shared by std::u16string and, on
 * Windows, std::wstring, and AppendUtf8 does the encoding. On other systems wchar_t holds whole
 * code points, so no surrogate pairs are built there.
 */
#include "base/Utf.h"

namespace zelt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at s[i]; advances i past what was used.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; cp = lead & 0x1F; }
  else if (lead >= 0xE0 && lead <= 0xEF) { extra = 2; cp = lead & 0x0F; }
  else if (lead >= 0xF0 && lead <= 0xF4) { extra = 3; cp = lead & 0x07; }
  else return kReplacement;
  for (int k = 0; k < extra; ++k) {
    // On a bad or missing continuation byte, i stays on it, so decoding resumes there: E2 41 gives
    // U+FFFD then "A".
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  // Two-byte overlong forms are already excluded by the C2 lower bound on the lead byte.
  const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

template <class Str>
Str ToUtf16Like(const std::string& utf8) {
  Str out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = DecodeUtf8(utf8, i);
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
      cp -= 0x10000;
      out += static_cast<typename Str::value_type>(0xD800 + (cp >> 10));
      out += static_cast<typename Str::value_type>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<typename Str::value_type>(cp);
    }
  }
  return out;
}

template <class Str>
std::string FromUtf16Like(const Str& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // The cast reads both char16_t and a Windows wchar_t as unsigned 16-bit units.
    char32_t cp = static_cast<char16_t>(s[i]);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() &&
        static_cast<char16_t>(s[i + 1]) >= 0xDC00 && static_cast<char16_t>(s[i + 1]) <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char16_t>(s[i + 1]) - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  // The byte count follows the code point's range: 1 below 0x80, 2 below 0x800, 3 below 0x10000,
  // otherwise 4.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string Utf8ToUtf16(const std::string& utf8) { return ToUtf16Like<std::u16string>(utf8); }
std::string Utf16ToUtf8(const std::u16string& utf16) { return FromUtf16Like(utf16); }

std::wstring Utf8ToWide(const std::string& utf8) {
#ifdef _WIN32
  return ToUtf16Like<std::wstring>(utf8);
#else
  std::wstring out;
  // Each decoded code point, U+FFFD for malformed input, becomes one wchar_t.
  for (size_t i = 0; i < utf8.size();) out += static_cast<wchar_t>(DecodeUtf8(utf8, i));
  return out;
#endif
}

std::string WideToUtf8(const std::wstring& wide) {
#ifdef _WIN32
  return FromUtf16Like(wide);
#else
  std::string out;
  // Each wchar_t is encoded directly as one code point.
  for (wchar_t c : wide) AppendUtf8(out, static_cast<char32_t>(c));
  return out;
#endif
}

}  // namespace zelt
