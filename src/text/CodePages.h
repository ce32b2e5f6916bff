// Our own tables of code pages 866 (Russian OEM) and 1251 (Russian ANSI), so the program and
// the console tool convert the same way on every system.
#pragma once
#include <cstdint>
#include <string>

namespace zelt::text {

// Unicode of one byte; bytes below 80 are ASCII. Byte 98 of code page 1251 has no character
// and maps to U+0098, as Windows does.
char16_t Cp866ToUnicode(uint8_t byte);
char16_t Cp1251ToUnicode(uint8_t byte);
// Western ANSI (1252); its five unused bytes map to themselves, as Windows does.
char16_t Cp1252ToUnicode(uint8_t byte);
// The code page 1251 byte of a character, or false when the code page lacks it.
bool UnicodeToCp1251(char32_t ch, uint8_t* byte);

// The replacement byte for characters code page 1251 lacks.
constexpr char kDefaultAnsiChar = '?';

// Code page 866 to 1251, byte for byte (the same number of bytes).
std::string OemToAnsiText(const std::string& oem);
// Code page 1251 or 866 bytes as UTF-8.
std::string AnsiToUtf8(const std::string& ansi);
std::string OemToUtf8(const std::string& oem);
// Appends code page 1251 bytes to `out` as UTF-8 (no temporary strings: for long listings).
void AppendAnsiAsUtf8(std::string& out, const char* ansi, size_t size);
// UTF-8 to code page 1251; invalid sequences and missing characters become kDefaultAnsiChar.
// A sequence the end cuts short is one invalid character; nothing past the end is read.
std::string Utf8ToAnsi(const std::string& utf8);
// UTF-8 to code page 1251 for HTML: characters the code page lacks become "&#N;".
std::string Utf8ToAnsiHtml(const std::string& utf8);

}  // namespace zelt::text
