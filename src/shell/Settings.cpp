/*
 * Reads and writes typed settings through a SettingsStore, turning missing or malformed text into
 * defaults instead of errors. Numbers are parsed as whole signed 32-bit decimals. Binary values
 * travel as upper-case hex, and each TextStyle packs into one byte. The XML value holds its six
 * style bytes followed by a font-size byte and an indent byte. Every write funnels through
 * WriteString, which latches failed_ so that TakeWriteFailure can report the first failure of the
 * run just once.
 */
#include "shell/Settings.h"

#include <algorithm>

namespace zelt {
namespace {

// Indexed by a nibble 0..15 in HexEncode, so stored hex is always upper case.
constexpr const char* kHexDigits = "0123456789ABCDEF";

// Accepts both cases on reading, so hand-edited lower-case hex still decodes; -1 marks any other
// character and makes HexDecode fail.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A whole decimal integer with an optional sign, as the settings store it.
std::optional<int32_t> ParseInt32(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  // A lone sign leaves nothing to parse and is rejected on the next line, as is the empty string.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
    // Capping at 2147483648 keeps the int64 far from overflow and still admits the magnitude of
    // INT32_MIN. The later check rejects it when positive: "-2147483648" parses, "2147483648" and
    // "+2147483648" give nullopt.
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

// Reads only the first N bytes, so callers must pass at least N (ReadXml passes 8 for N = 6); one
// byte with a style nibble above 3 rejects the whole array.
template <size_t N>
std::optional<std::array<TextStyle, N>> DecodeStyles(const std::vector<uint8_t>& bytes) {
  std::array<TextStyle, N> out{};
  for (size_t i = 0; i < N; ++i) {
    const auto s = TextStyle::FromByte(bytes[i]);
    if (!s) return std::nullopt;
    out[i] = *s;
  }
  return out;
}

}  // namespace

// Position i names element i of FontParameters and of DefaultFontParameters, so all three must
// keep the same order.
const TextPair kFontElementNames[kFontElementCount] = {
    {"Parameters", "Параметры"},
    {"Object, Class", "Объект, Класс"},
    {"Object name", "Имя объекта"},
    {"Event", "Событие"},
    {"Number", "Число"},
    {"String", "Строка"},
    {"Type", "Тип"},
    {"Hexdecimal data", "16-ричные данные"},
    {"Comment", "Комментарий"},
};

const TextPair kFontStyleNames[4] = {
    {"Regular", "Обычный"},
    {"Italic", "Курсив"},
    {"Bold", "Полужирный"},
    {"Bold Italic", "Полужирный курсив"},
};

// The only font sizes ReadXml accepts from the stored parameters.
const uint8_t kXmlFontSizes[16] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

std::optional<TextStyle> TextStyle::FromByte(uint8_t b) {
  // The colour nibble is always 0..15, so only the style can be out of range; for example 0x2C
  // gives style 2 (_fsBold) with colour 12 (_wscBlue), while 0x4C is rejected.
  if (b >> 4 > _fsBoldItalic) return std::nullopt;
  return TextStyle{static_cast<uint8_t>(b >> 4), static_cast<uint8_t>(b & 15)};
}

// Used whenever the stored FontParameters value fails to decode; entry 0 is "Parameters" in
// regular black.
FontParameters DefaultFontParameters() {
  return {{{_fsRegular, _wscBlack},
           {_fsBold, _wscBlack},
           {_fsBold, _wscRed},
           {_fsBold, _wscBlue},
           {_fsBold, _wscNavy},
           {_fsBold, _wscFuchsia},
           {_fsBold, _wscMaroon},
           {_fsBoldItalic, _wscOlive},
           {_fsBoldItalic, _wscSilver}}};
}

std::array<TextStyle, kXmlElementCount> XmlViewerSettings::DefaultStyles() {
  return {{{_fsRegular, _wscBlue},
           {_fsRegular, _wscMaroon},
           {_fsRegular, _wscRed},
           {_fsRegular, _wscBlack},
           {_fsRegular, _wscFuchsia},
           {_fsBoldItalic, _wscOlive}}};
}

// Example: bytes {0x2C, 0x05} become "2C05"; an empty vector gives an empty string.
std::string HexEncode(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 15];
  }
  return out;
}

std::optional<std::vector<uint8_t>> HexDecode(const std::string& text, size_t expectedBytes) {
  // The length is checked first, so the indices 2i and 2i+1 stay inside the text; "2c" decodes
  // like "2C".
  if (text.size() != expectedBytes * 2) return std::nullopt;
  std::vector<uint8_t> out(expectedBytes);
  for (size_t i = 0; i < expectedBytes; ++i) {
    const int hi = HexValue(text[2 * i]), lo = HexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return out;
}

std::string Settings::ReadString(const char* section, const char* key, const std::string& fallback) {
  // Only a missing key gives the fallback; a key present with an empty value returns the empty
  // string.
  return store_.Read(section, key).value_or(fallback);
}

bool Settings::ReadBool(const char* section, const char* key, bool fallback) {
  const auto text = store_.Read(section, key);
  // Non-numeric text counts like a missing key; any non-zero number, such as "2" or "-1", reads as
  // true.
  const auto v = text ? ParseInt32(*text) : std::nullopt;
  return v ? *v != 0 : fallback;
}

std::optional<uint32_t> Settings::ReadUnsigned(const char* section, const char* key) {
  const auto text = store_.Read(section, key);
  const auto v = text ? ParseInt32(*text) : std::nullopt;
  if (!v) return std::nullopt;
  return static_cast<uint32_t>(*v);  // negative numbers become huge and fail range checks
}

std::optional<std::vector<uint8_t>> Settings::ReadBinary(const char* section, const char* key,
                                                         size_t length) {
  const auto text = store_.Read(section, key);
  if (!text) return std::nullopt;
  // nullopt both for a missing key and for text of the wrong length or with a non-hex character.
  return HexDecode(*text, length);
}

void Settings::WriteString(const char* section, const char* key, const std::string& value) {
  // A failure only sets the flag; later writes are still attempted, and the caller's in-memory
  // values are left unchanged.
  if (!store_.Write(section, key, value)) failed_ = true;
}

void Settings::WriteBinary(const char* section, const char* key,
                           const std::vector<uint8_t>& bytes) {
  WriteString(section, key, HexEncode(bytes));
}

bool Settings::TakeWriteFailure() {
  // reported_ is never cleared, so each Settings object returns true at most once, however many
  // writes fail.
  if (!failed_ || reported_) return false;
  reported_ = true;
  return true;
}

GeneralSettings Settings::ReadGeneral() {
  GeneralSettings s;
  // The fallback false makes a missing or unreadable Language key mean English.
  s.language = ReadBool(ini::kParameters, "Language", false) ? zplRussian : zplEnglish;
  // The struct's own defaults serve as fallbacks, so a missing key keeps the default true.
  s.runOne = ReadBool(ini::kParameters, "RunOne", s.runOne);
  s.beep = ReadBool(ini::kParameters, "Beep", s.beep);
  s.line = ReadBool(ini::kParameters, "Line", s.line);
  return s;
}

void Settings::WriteLanguage(tZeltParam_Language language) {
  WriteString(ini::kParameters, "Language", language == zplRussian ? "1" : "0");
}

void Settings::WriteSwitches(const GeneralSettings& s) {
  WriteString(ini::kParameters, "RunOne", s.runOne ? "1" : "0");
  WriteString(ini::kParameters, "Beep", s.beep ? "1" : "0");
  WriteString(ini::kParameters, "Line", s.line ? "1" : "0");
}

FontParameters Settings::ReadFontParameters() {
  // Expects exactly 9 bytes (18 hex digits); any decode failure gives the whole default set, never
  // a partial mix.
  const auto bytes = ReadBinary(ini::kParameters, "FontParameters", kFontElementCount);
  const auto styles = bytes ? DecodeStyles<kFontElementCount>(*bytes) : std::nullopt;
  return styles ? *styles : DefaultFontParameters();
}

void Settings::WriteFontParameters(const FontParameters& p) {
  std::vector<uint8_t> bytes;
  // Bytes follow array order, mirroring the index order DecodeStyles uses on reading.
  for (const auto& s : p) bytes.push_back(s.Byte());
  WriteBinary(ini::kParameters, "FontParameters", bytes);
}

ImageSettings Settings::ReadImage() {
  ImageSettings s;
  s.gifColor = ReadBool(ini::kImageParams, "GIF_Color", s.gifColor);
  const auto quality = ReadUnsigned(ini::kImageParams, "JPG_Quality");
  // Values out of range keep the default. For example, 101 keeps 100, and "-1", read as
  // 4294967295, does too.
  if (quality && *quality <= 100) s.jpgQuality = *quality;
  const auto level = ReadUnsigned(ini::kImageParams, "PNG_Level");
  if (level && *level <= 9) s.pngLevel = *level;
  s.pngColor = ReadBool(ini::kImageParams, "PNG_Color", s.pngColor);
  return s;
}

void Settings::WriteImage(const ImageSettings& s) {
  WriteString(ini::kImageParams, "GIF_Color", s.gifColor ? "1" : "0");
  // Clamping on write keeps the stored values inside the ranges ReadImage accepts.
  WriteString(ini::kImageParams, "JPG_Quality", std::to_string(std::min<uint32_t>(s.jpgQuality, 100)));
  WriteString(ini::kImageParams, "PNG_Level", std::to_string(std::min<uint32_t>(s.pngLevel, 9)));
  WriteString(ini::kImageParams, "PNG_Color", s.pngColor ? "1" : "0");
}

XmlViewerSettings Settings::ReadXml() {
  XmlViewerSettings s;
  // An empty Font value keeps the default "Courier New".
  if (auto font = store_.Read(ini::kXml, "Font"); font && !font->empty()) s.font = *font;
  // Layout: six style bytes, then the font size, then the indent, which is 8 bytes or 16 hex
  // digits.
  const auto bytes = ReadBinary(ini::kXml, "Parameters", kXmlElementCount + 2);
  const auto styles = bytes ? DecodeStyles<kXmlElementCount>(*bytes) : std::nullopt;
  // If the styles fail, font size and indent stay at their defaults too, even when their bytes are
  // valid.
  if (!styles) return s;
  s.styles = *styles;
  // Size and indent are checked separately: for example, a stored size of 13 keeps 10 while the
  // styles and indent still apply.
  const uint8_t size = (*bytes)[kXmlElementCount];
  if (std::find(std::begin(kXmlFontSizes), std::end(kXmlFontSizes), size) != std::end(kXmlFontSizes))
    s.fontSize = size;
  const uint8_t indent = (*bytes)[kXmlElementCount + 1];
  if (indent <= 3) s.indent = indent;
  return s;
}

void Settings::WriteXml(const XmlViewerSettings& s) {
  // Written even when empty; ReadXml then falls back to the default font.
  WriteString(ini::kXml, "Font", s.font);
  std::vector<uint8_t> bytes;
  for (const auto& e : s.styles) bytes.push_back(e.Byte());
  bytes.push_back(s.fontSize);
  bytes.push_back(s.indent);
  // Byte order must match what ReadXml expects: styles at 0..5, size at 6, indent at 7.
  WriteBinary(ini::kXml, "Parameters", bytes);
}

}  // namespace zelt
