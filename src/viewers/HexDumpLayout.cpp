/*
 * Turns pixel sizes and font metrics into a hex dump's line geometry, then uses that geometry to
 * scroll and to build one line of text. Compute fixes bytesPerLine, lineCount and visibleLines
 * from the client size and data size. TopFor, BytesOn and HexDumpLineText all read those fields,
 * so they must be given the same dataSize that Compute was given.
 */
#include "viewers/HexDumpLayout.h"

#include "viewers/HexFormat.h"

namespace zelt::viewers {

HexDumpLayout HexDumpLayout::Compute(int clientWidth, int clientHeight, int cellWidth, int lineHeight,
                                     uint64_t dataSize, bool showAddress, bool showCharacters) {
  HexDumpLayout l;
  // Zero or negative metrics are raised to 1, so the divisions below never divide by zero.
  if (cellWidth < 1) cellWidth = 1;
  if (lineHeight < 1) lineHeight = 1;
  // The extra row counts a partly shown row at the bottom; a height of 100 with lineHeight 16
  // gives 6 + 1 = 7.
  l.visibleLines = (clientHeight > 0 ? clientHeight : 0) / lineHeight + 1;
  int cells = (clientWidth > 0 ? clientWidth : 0) / cellWidth;
  if (showAddress) cells -= kAddressCells;
  // Each byte takes three hex cells, plus one more cell when the character column is shown.
  // Example: 800 px / 8 = 100 cells, minus 10 for the address is 90, and 90 / 4 = 22, which is
  // clamped to 16.
  int bytes = cells / (showCharacters ? 4 : 3);
  l.bytesPerLine = bytes < 1 ? 1 : bytes > 16 ? 16 : bytes;
  // This is a ceiling division: 33 bytes at 16 per line give 2 + 1 = 3 lines.
  l.lineCount = static_cast<int64_t>(dataSize / l.bytesPerLine + (dataSize % l.bytesPerLine != 0));
  return l;
}

int64_t HexDumpLayout::TopFor(int64_t current, int64_t top) const {
  // The possibly cut last row does not count as visible. With visibleLines 7, top 0 and current 6,
  // 6 >= 0 + 6, so the new top is 1.
  const int64_t fullRows = visibleLines > 1 ? visibleLines - 1 : 1;
  if (current < top) return current;
  if (current >= top + fullRows) return current - fullRows + 1;
  return top;
}

int HexDumpLayout::BytesOn(int64_t line, uint64_t dataSize) const {
  // Rejecting lines outside [0, lineCount) keeps start below dataSize, so the subtraction below
  // cannot wrap.
  if (line < 0 || line >= lineCount) return 0;
  const uint64_t start = static_cast<uint64_t>(line) * bytesPerLine;
  const uint64_t rest = dataSize - start;
  return rest < static_cast<uint64_t>(bytesPerLine) ? static_cast<int>(rest) : bytesPerLine;
}

std::string HexDumpLineText(const uint8_t* data, uint64_t dataSize, int64_t line,
                            const HexDumpLayout& layout, uint64_t addressOffset, bool showAddress,
                            bool showCharacters) {
  const int n = layout.BytesOn(line, dataSize);
  if (n == 0) return {};
  static const char* digits = "0123456789ABCDEF";
  const uint64_t start = static_cast<uint64_t>(line) * layout.bytesPerLine;
  std::string text;
  if (showAddress) {
    AppendOffset(text, addressOffset + start);
    text += ": ";
  }
  for (int i = 0; i < layout.bytesPerLine; ++i) {
    if (i < n) {
      text += digits[data[start + i] >> 4];
      text += digits[data[start + i] & 15];
    } else {
      // A missing byte keeps its three-cell slot, so the character column starts at the same place
      // on a short last line.
      text += "  ";
    }
    text += ' ';
  }
  if (showCharacters) text.append(reinterpret_cast<const char*>(data + start), static_cast<size_t>(n));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace zelt::viewers
