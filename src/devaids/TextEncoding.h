// The byte encoding of a source or form text. Delphi files are code page 1251; Free Pascal
// and Lazarus files are UTF-8. The viewer decodes a whole text one way, so texts the viewer
// adds (notes, quotes, separators) are written in the text's own encoding.
#pragma once
#include <string>
#include <string_view>

namespace zelt::devaids {

enum class TextEncoding { kUtf8, kAnsi1251 };

bool IsValidUtf8(std::string_view bytes);
// UTF-8 when the bytes are valid UTF-8 (plain ASCII included), otherwise code page 1251.
TextEncoding DetectTextEncoding(std::string_view bytes);
const char* EncodingName(TextEncoding encoding);  // "utf-8" or "windows-1251"

std::u16string DecodeText(std::string_view bytes, TextEncoding encoding);
std::string Utf8FromText(std::string_view bytes, TextEncoding encoding);
// Characters code page 1251 lacks become "?".
std::string TextFromUtf8(std::string_view utf8, TextEncoding encoding);

}  // namespace zelt::devaids
