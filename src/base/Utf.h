// UTF-8 / UTF-16 conversions used at the edges (paths, console, JSON output).
#pragma once
#include <string>

namespace zelt {

// Invalid sequences become U+FFFD; never reads past the end of the input.
std::u16string Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& utf16);
std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);
// Appends the UTF-8 bytes of any value below 2^21, surrogates included (their byte order
// follows the order of the values).
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace zelt
