/*
 * Turns a file into viewer text and back. LoadViewerText checks the size, reads the bytes, decides
 * whether the file is text by its mark or the text test, and decodes it. It records the encoding
 * and UTF-8 mark, which PlainTextBytes reuses to write the same encoding.
 */
#include "viewers/TextFileView.h"

#include "base/File.h"
#include "base/Utf.h"
#include "text/CodePages.h"

namespace zelt::viewers {

ViewerText LoadViewerText(const std::string& path) {
  ViewerText result;
  const std::optional<int64_t> size = FileSizeOf(path);
  // An unknown size, a failed read, a failed text test or a failed decode all leave status
  // NotText. Only a size over the limit reports TooLarge.
  if (!size) return result;
  if (*size > kMaxViewedTextBytes) {
    result.status = ViewerText::TooLarge;
    return result;
  }
  const std::optional<std::string> bytes = ReadFileBytes(path, kMaxViewedTextBytes);
  if (!bytes) return result;
  size_t markLength = 0;
  const text::tBomTypeOfFile mark = text::DetectBom(bytes->substr(0, 4), &markLength);
  const bool marked = markLength > 0 && (mark == text::btofUTF8 || mark == text::btofUTF16LE);
  if (!marked && !text::IsTextFile(path)) return result;
  text::AnyEncodingText decoded = text::DecodeTextAnyEncoding(*bytes);
  if (!decoded.Ok()) return result;
  result.status = ViewerText::Text;
  result.kind = decoded.kind;
  result.utf8Mark = markLength > 0 && mark == text::btofUTF8;
  result.text = std::move(decoded.text);
  return result;
}

bool SavesAsRichText(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  // Lowers only ASCII letters in the last four characters: "NOTES.RTF" matches, while "rtf" is too
  // short.
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext == ".rtf";
}

std::string PlainTextBytes(const std::u16string& text, text::tBomTypeOfFile kind, bool utf8Mark) {
  if (kind == text::btofUTF16LE) {
    // Writes each UTF-16 unit low byte first after the FF FE mark; U+042F becomes 2F 04.
    std::string out = "\xFF\xFE";
    for (char16_t c : text) {
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>(c >> 8);
    }
    return out;
  }
  const std::string utf8 = Utf16ToUtf8(text);
  if (kind == text::btofUTF8) return (utf8Mark ? std::string("\xEF\xBB\xBF") : std::string()) + utf8;
  return text::Utf8ToAnsi(utf8);
}

}  // namespace zelt::viewers
