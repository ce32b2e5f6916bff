/*
 * Detects how a text file is encoded and turns it into code page 1251, UTF-16 or UTF-8, and also
 * splits lines and names output files. Detection runs in a fixed order: byte-order mark first,
 * then a NUL in the first 1024 bytes marks binary, then a lenient UTF-8 scan chooses between
 * unmarked UTF-8 and 1251. The UTF-8 reader returns the input bytes themselves, less any mark,
 * when they are ASCII or strictly well-formed UTF-8, and otherwise goes through UTF-16. Encodings
 * that are detected but not decoded leave the text empty, and AnyEncodingErrorText explains them.
 */
#include "text/TextEncoding.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/File.h"
#include "base/Utf.h"
#include "text/CodePages.h"

namespace zelt::text {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Trailing bytes of a lead byte; -1 for bytes that cannot start a UTF-8 character
// (C0 and C1 only start overlong forms, F5 and above lie beyond U+10FFFF).
int TrailingBytes(unsigned char c) {
  if (c < 0x80) return 0;
  if (c < 0xC2) return -1;
  if (c < 0xE0) return 1;
  if (c < 0xF0) return 2;
  if (c < 0xF5) return 3;
  return -1;
}

// The second byte's range after leads that have overlong, surrogate or too-large forms.
bool SecondByteAllowed(unsigned char lead, unsigned char second) {
  // E0 below A0 would be an overlong three-byte form, ED above 9F would encode surrogates
  // D800-DFFF, F0 below 90 an overlong four-byte form, and F4 above 8F a value past U+10FFFF.
  switch (lead) {
    case 0xE0: return second >= 0xA0;
    case 0xED: return second <= 0x9F;
    case 0xF0: return second >= 0x90;
    case 0xF4: return second <= 0x8F;
    default: return true;
  }
}

// Splits "dir/name.ext" into "dir/name" and ".ext" (the extension of the last component only).
void SplitExtension(const std::string& path, std::string* stem, std::string* ext) {
  // ':' counts as a separator so a drive prefix is not taken for a name; a dot before the last
  // separator, as in "v1.2/readme", leaves the extension empty.
  const size_t slash = path.find_last_of("/\\:");
  const size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    *stem = path.substr(0, dot);
    *ext = path.substr(dot);
  } else {
    *stem = path;
    ext->clear();
  }
}

}  // namespace

const char* BomTypeName(tBomTypeOfFile kind) {
  static const char* const names[] = {"ANSI", "UTF-8", "UTF-16LE", "UTF-16BE",
                                      "UTF-32LE", "UTF-32BE", "binary", "unknown"};
  // Indexes by enum value, so the names must stay in the enum's order; out-of-range values read as
  // "unknown".
  return names[kind >= btofANSI && kind <= btofUnknown ? kind : btofUnknown];
}

tBomTypeOfFile DetectBom(const std::string& head, size_t* markLength) {
  auto starts = [&](const char* mark, size_t n) { return head.size() >= n && head.compare(0, n, mark, n) == 0; };
  tBomTypeOfFile kind = btofANSI;
  size_t length = 0;
  if (starts("\xEF\xBB\xBF", 3)) {
    kind = btofUTF8, length = 3;
  } else if (starts("\xFF\xFE\x00\x00", 4)) {
    kind = btofUTF32LE, length = 4;
  } else if (starts("\x00\x00\xFE\xFF", 4)) {
    kind = btofUTF32BE, length = 4;
  } else if (starts("\xFE\xFF", 2)) {
    kind = btofUTF16BE, length = 2;
  } else if (starts("\xFF\xFE", 2)) {
    kind = btofUTF16LE, length = 2;
  }
  if (markLength) *markLength = length;
  return kind;
}

bool IsWellFormedUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) extra = 1, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3, cp = c & 0x07;
    else return false;
    // Needs `extra` bytes after the lead: "\xE2\x82" at the end leaves 2 bytes for extra 2 and
    // fails, whereas the lenient IsBufferUtf8 accepts such a cut end.
    if (s.size() - i <= extra) return false;
    // E0 80 80 assembles cp 0, below 0x800, and is rejected as overlong; two-byte overlongs never
    // get here because C0 and C1 fail the lead test.
    for (size_t k = 1; k <= extra; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

bool IsBufferUtf8(const std::string& text, bool cutEndAllowed) {
  int expected = 0;      // continuation bytes still to come
  bool sawSequence = false;
  unsigned char lead = 0;
  bool secondByte = false;
  for (unsigned char c : text) {
    // Scanning stops at the first NUL, so bytes after it are not checked.
    if (c == 0) break;
    if (expected > 0) {
      if (!IsContinuation(c)) return false;
      if (secondByte && !SecondByteAllowed(lead, c)) return false;
      secondByte = false;
      --expected;
      sawSequence = true;
    } else if (IsContinuation(c)) {
      return false;
    } else {
      expected = TrailingBytes(c);
      if (expected < 0) return false;
      lead = c;
      secondByte = expected > 0;
    }
  }
  // Pure ASCII gives false, so such text stays ANSI. With cutEndAllowed, "\xD0\x90\xD0" passes
  // because one full sequence was seen and only the last is cut; "\xD0" alone fails.
  return sawSequence && (cutEndAllowed || expected == 0);
}

bool IsUtf8File(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  return bytes && IsBufferUtf8(*bytes, true);
}

bool IsTextFile(const std::string& path) {
  ReadOnlyFile file(path);
  if (!file.IsOpen()) return false;
  char buffer[1024];
  // Only the first 1024 bytes are tested, and an empty file passes; tab, LF, FF and CR are the
  // only control bytes allowed.
  const size_t n = file.ReadAt(0, buffer, sizeof buffer);
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(buffer[i]);
    if (c < 32 && c != 9 && c != 10 && c != 12 && c != 13) return false;
  }
  return true;
}

tBomTypeOfFile ReadTextAsAnsi(const std::string& path, std::string* text, bool* hadUtf8Mark) {
  text->clear();
  if (hadUtf8Mark) *hadUtf8Mark = false;
  auto bytes = ReadFileBytes(path);
  if (!bytes) return btofUnknown;
  size_t mark = 0;
  tBomTypeOfFile kind = DetectBom(bytes->substr(0, 4), &mark);
  // UTF-16 and UTF-32 are reported without text; only ANSI and UTF-8 are converted.
  if (kind != btofANSI && kind != btofUTF8) return kind;
  if (hadUtf8Mark) *hadUtf8Mark = kind == btofUTF8;
  bytes->erase(0, mark);
  // Unmarked UTF-8 is found by the lenient scan and converted like marked UTF-8, with characters
  // 1251 lacks becoming kDefaultAnsiChar.
  if (kind == btofANSI && IsBufferUtf8(*bytes, true)) kind = btofUTF8;
  *text = kind == btofUTF8 ? Utf8ToAnsi(*bytes) : std::move(*bytes);
  return kind;
}

AnyEncodingText DecodeTextAnyEncoding(const std::string& bytes) {
  AnyEncodingText result;
  size_t mark = 0;
  result.kind = DetectBom(bytes.substr(0, 4), &mark);
  // find gives npos when there is no NUL, and npos is never below 1024; a NUL in the first 1024
  // bytes makes even valid text binary, with an empty text.
  if (result.kind == btofANSI && bytes.find('\0', 0) < 1024) result.kind = btofBinary;
  const std::string body = bytes.substr(mark);
  switch (result.kind) {
    case btofUTF8: result.text = Utf8ToUtf16(body); break;
    case btofANSI:
      if (IsBufferUtf8(body, true)) {
        result.text = Utf8ToUtf16(body);
        result.kind = btofUTF8;
      } else {
        result.text.reserve(body.size());
        for (unsigned char c : body) result.text.push_back(Cp1251ToUnicode(c));
      }
      break;
    case btofUTF16LE:
      result.text.reserve(body.size() / 2);
      // Little-endian pairs: 41 00 gives U+0041; an odd final byte is dropped.
      for (size_t i = 0; i + 1 < body.size(); i += 2)
        result.text.push_back(static_cast<char16_t>(static_cast<uint8_t>(body[i]) | static_cast<uint8_t>(body[i + 1]) << 8));
      break;
    // UTF-16BE, UTF-32 and binary keep an empty text; the kind tells the caller why.
    default: break;
  }
  return result;
}

AnyEncodingText ReadTextAnyEncoding(const std::string& path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return AnyEncodingText{};
  return DecodeTextAnyEncoding(*bytes);
}

AnyEncodingUtf8 DecodeTextAnyEncodingUtf8(std::string bytes) {
  size_t mark = 0;
  tBomTypeOfFile kind = DetectBom(bytes.substr(0, 4), &mark);
  // Negates the NUL rule of DecodeTextAnyEncoding; an empty input counts as ASCII and comes back
  // as ANSI.
  if (kind == btofANSI && bytes.find('\0', 0) >= 1024) {
    // ASCII reads the same in code page 1251; UTF-8 without a mark as DecodeTextAnyEncoding finds it.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && IsBufferUtf8(bytes, true)) kind = btofUTF8;
    // Only strictly well-formed UTF-8 is returned as it is; bytes that only the lenient scan
    // accepts, such as a cut final sequence, go through the UTF-16 path below.
    if (ascii || (kind == btofUTF8 && IsWellFormedUtf8(bytes))) return {kind, std::move(bytes)};
  } else if (kind == btofUTF8 && IsWellFormedUtf8(std::string_view(bytes).substr(mark))) {
    bytes.erase(0, mark);
    return {kind, std::move(bytes)};
  }
  const AnyEncodingText unicode = DecodeTextAnyEncoding(bytes);
  return {unicode.kind, Utf16ToUtf8(unicode.text)};
}

AnyEncodingUtf8 ReadTextAnyEncodingUtf8(const std::string& path) {
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return AnyEncodingUtf8{};
  return DecodeTextAnyEncodingUtf8(std::move(*bytes));
}

std::string AnyEncodingErrorText(tBomTypeOfFile kind, uint8_t language) {
  const bool ru = language == 1;
  switch (kind) {
    case btofUTF16BE:
    case btofUTF32LE:
    case btofUTF32BE: {
      const char* name = kind == btofUTF16BE ? "UTF-16 BE" : kind == btofUTF32LE ? "UTF-32 LE" : "UTF-32 BE";
      return std::string(ru ? "Файл в кодировке: “" : "File encoding: “") + name + "”";
    }
    case btofBinary: return ru ? "Исходный файл не текстовый" : "The source file is not text";
    case btofUnknown: return ru ? "Формат файла не определен" : "File format is not defined";
    // ANSI, UTF-8 and UTF-16LE are readable, so they get an empty message.
    default: return std::string();
  }
}

std::string JSON_ConvertLanguage(const std::string& line, const tJsonEscapeRule& rule) {
  const std::string needle = std::string("\\u") + rule.prefix;
  if (line.find(needle) == std::string::npos) return line;
  auto hexValue = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < line.size()) {
    // Only a complete escape (needle and two characters) is converted.
    if (line.compare(i, needle.size(), needle) == 0 && i + needle.size() + 2 <= line.size()) {
      const int hi = hexValue(line[i + needle.size()]);
      const int lo = hexValue(line[i + needle.size() + 1]);
      // Each complete escape becomes one byte: with an offset of 200 and digits "3A" (58), (200 +
      // 58) % 256 gives byte 2, and a non-hex digit makes the number 255.
      const int number = hi >= 0 && lo >= 0 ? hi * 16 + lo : 255;
      out.push_back(static_cast<char>((rule.offset + number) % 256));
      i += needle.size() + 2;
    } else {
      out.push_back(line[i++]);
    }
  }
  return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    ++i;
    // CR, LF and CRLF each end one line: "a\r\nb\n" gives {"a","b"} and "a\n\nb" gives
    // {"a","","b"}; a final terminator adds no empty line, and empty text gives no lines.
    if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
    start = i;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  // Every line, the last included, ends in CRLF, so SplitLines returns the same lines when none
  // holds a CR or LF.
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

std::string OemAnsiTargetName(const std::string& source) {
  std::string stem, ext;
  SplitExtension(source, &stem, &ext);
  // The extension is replaced, not kept: "a/b.oem" gives "a/b_ANSI.txt".
  return stem + "_ANSI.txt";
}

std::string ConvertTargetName(const std::string& source) {
  std::string stem, ext;
  SplitExtension(source, &stem, &ext);
  return stem + "_CNVRT" + ext;
}

std::string UniqueTargetName(const std::string& source, const std::string& suffix,
                             bool (*exists)(const std::string&)) {
  std::string stem, ext;
  SplitExtension(source, &stem, &ext);
  std::string name = stem + suffix + ext;
  // Tries the plain name first, then " (Copy 1)", " (Copy 2)" and so on before the extension,
  // until `exists` says no.
  for (unsigned n = 1; exists(name); ++n) name = stem + suffix + " (Copy " + std::to_string(n) + ")" + ext;
  return name;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // Paths are read as UTF-8; a missing file or any error gives false.
  return std::filesystem::equivalent(std::filesystem::u8path(a), std::filesystem::u8path(b), ec) && !ec;
}

}  // namespace zelt::text
