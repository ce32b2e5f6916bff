// The rich-text editor's two small dialogs: the symbol picker (bytes 80 to BF of code page
// 1251) and the underline options (line type and colour).
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace zelt::devaids {

// The chosen character, or nothing when cancelled. The cells show the characters in `fontFace`.
std::optional<wchar_t> InsertCharacter(HWND owner, const std::wstring& fontFace);

// Underline type code (one of the offered ones) and colour index (0..15). True when the user set
// a choice that differs from the given one, which then holds it.
bool ChooseUnderline(HWND owner, uint8_t& typeCode, int& colourIndex);

}  // namespace zelt::devaids
