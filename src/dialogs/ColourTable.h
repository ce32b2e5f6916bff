// The sixteen basic colours of the library's colour choice dialog: values (0x00BBGGRR), names
// in both languages and the toolkit's colour names ("clRed").
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ui/Language.h"

namespace zelt::dialogs {

constexpr int kBasicColourCount = 16;
// Entry 0 holds -2 and is never shown; the swatch with tag t shows entry t + 1.
extern const std::array<int32_t, kBasicColourCount + 1> kColourTable;
extern const std::array<TextPair, kBasicColourCount> kColourNames;

// The tag (0..15) of a colour among the sixteen; 0 (black) for any other colour.
int ColourTag(int32_t colour);
// "clBlack" ... "clWhite" for tags 0..15; empty for others.
std::string ToolkitColourName(int tag);

}  // namespace zelt::dialogs
