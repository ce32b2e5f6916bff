// Recognising text files and their encodings, reading them as ANSI (code page 1251), and the
// JSON escape conversion. Files are only read here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelt::text {

enum tBomTypeOfFile {
  btofANSI = 0,
  btofUTF8 = 1,
  btofUTF16LE = 2,
  btofUTF16BE = 3,
  btofUTF32LE = 4,
  btofUTF32BE = 5,
  btofBinary = 6,
  btofUnknown = 7,
};

const char* BomTypeName(tBomTypeOfFile kind);

// The encoding named by a byte-order mark at the start of `data`, and the mark's length.
tBomTypeOfFile DetectBom(const std::string& head, size_t* markLength);

// The UTF-8 mark written in front of converted text.
constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

// UTF-8 test up to the first zero byte: true only when at least one well-formed multi-byte
// sequence was seen and nothing else is wrong. Overlong forms, surrogates and code points above
// U+10FFFF are not UTF-8. With `cutEndAllowed`, the last sequence may lack its final bytes.
bool IsBufferUtf8(const std::string& text, bool cutEndAllowed);
// True when the bytes convert to Unicode without U+FFFD standing in for anything (and so back
// unchanged): no overlong forms, surrogates, code points past U+10FFFF or cut sequences.
bool IsWellFormedUtf8(std::string_view bytes);
// The whole file through IsBufferUtf8 with a cut end allowed; false when it cannot be read.
bool IsUtf8File(const std::string& path);
// True when the file opens and its first 1024 bytes hold no control byte other than
// tab, line feed, form feed and carriage return. An empty file is text.
bool IsTextFile(const std::string& path);

// Reads a text file as code page 1251. UTF-8 text (with a mark, or without one when it passes
// IsBufferUtf8) is converted; ANSI text is returned as it is, without its mark. UTF-16 and UTF-32
// files give their kind and no text. `hadUtf8Mark` (optional) tells whether a UTF-8 mark was
// present. A file that cannot be read gives btofUnknown.
tBomTypeOfFile ReadTextAsAnsi(const std::string& path, std::string* text, bool* hadUtf8Mark = nullptr);

// A text file of any supported encoding as Unicode: UTF-8 (with a mark, or without one when it
// passes IsBufferUtf8 with a cut end allowed), UTF-16 LE with its mark, and ANSI (code page
// 1251). Other marks give their kind, a zero byte in the first 1024 bytes btofBinary, a file
// that cannot be read btofUnknown; then the text is empty.
struct AnyEncodingText {
  tBomTypeOfFile kind = btofUnknown;
  std::u16string text;
  bool Ok() const { return kind == btofANSI || kind == btofUTF8 || kind == btofUTF16LE; }
};
AnyEncodingText ReadTextAnyEncoding(const std::string& path);
// The same on bytes already read.
AnyEncodingText DecodeTextAnyEncoding(const std::string& bytes);
// The same text as UTF-8: what Utf16ToUtf8 of the Unicode text gives, without the way through
// UTF-16 for ASCII and well-formed UTF-8 files.
struct AnyEncodingUtf8 {
  tBomTypeOfFile kind = btofUnknown;
  std::string text;
  bool Ok() const { return AnyEncodingText{kind, {}}.Ok(); }
};
AnyEncodingUtf8 ReadTextAnyEncodingUtf8(const std::string& path);
AnyEncodingUtf8 DecodeTextAnyEncodingUtf8(std::string bytes);
// Why the text could not be taken, in the given language (UTF-8); empty for a usable kind.
std::string AnyEncodingErrorText(tBomTypeOfFile kind, uint8_t language);

// One rule of the JSON escape conversion: "\u" + prefix + two hex digits becomes the single
// byte (offset + number) modulo 256.
struct tJsonEscapeRule {
  uint8_t offset;
  char prefix[3];
};
// The Cyrillic block \u04XX onto the upper half of code page 1251.
constexpr tJsonEscapeRule kJsonCyrillicRule{176, "04"};
// Escapes the end of the line cuts short are copied unchanged.
std::string JSON_ConvertLanguage(const std::string& line, const tJsonEscapeRule& rule);

// Lines as a list box loads them: they end at CR, LF or CR LF; a final line break adds no line.
std::vector<std::string> SplitLines(const std::string& text);
// Each line followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Names of converted files, all in the source's folder.
// notes.doc -> notes_ANSI.txt
std::string OemAnsiTargetName(const std::string& source);
// notes.txt -> notes_CNVRT.txt
std::string ConvertTargetName(const std::string& source);
// notes.txt -> notes<suffix>.txt, or notes<suffix> (Copy N).txt with the first free N, as
// `exists` says.
std::string UniqueTargetName(const std::string& source, const std::string& suffix,
                             bool (*exists)(const std::string&));

// True when both names lead to the same existing file (a conversion must not overwrite its
// source).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace zelt::text
