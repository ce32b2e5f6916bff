// Arithmetic of the hex dump control THexDump: bytes per line from the control's width,
// line count, scrolling and the current line. Kept apart from the window so it is tested
// natively.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zelt::viewers {

constexpr int kAddressCells = 10;  // "OOOOOOOO:" and a blank

struct HexDumpLayout {
  int bytesPerLine = 1;
  int64_t lineCount = 0;
  int visibleLines = 1;  // rows that fit, the last one possibly cut

  // width and height in pixels, cellWidth/lineHeight from the font.
  static HexDumpLayout Compute(int clientWidth, int clientHeight, int cellWidth, int lineHeight,
                               uint64_t dataSize, bool showAddress, bool showCharacters);

  int64_t LastLine() const { return lineCount > 0 ? lineCount - 1 : 0; }
  int64_t ClampLine(int64_t line) const { return line < 0 ? 0 : line > LastLine() ? LastLine() : line; }
  // Top line that brings `current` into view from `top`: above it, it becomes the top line;
  // past the last fully visible row the view scrolls so that it is the last one.
  int64_t TopFor(int64_t current, int64_t top) const;
  // Bytes on `line` (0 past the data).
  int BytesOn(int64_t line, uint64_t dataSize) const;
};

// The text of one line as the control draws it: address and ":" (when shown), the bytes as
// pairs of digits three cells apart, then the characters (raw bytes) when shown.
std::string HexDumpLineText(const uint8_t* data, uint64_t dataSize, int64_t line,
                            const HexDumpLayout& layout, uint64_t addressOffset, bool showAddress,
                            bool showCharacters);

}  // namespace zelt::viewers
