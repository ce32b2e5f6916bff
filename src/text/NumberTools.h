// Identity-number check, line numbering and the parts of string-width measuring that do not
// need the system.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zelt::text {

// Checks the check digit of an Israeli identity-card number. The text is read as a 64-bit
// number (a text that is not a number counts as -1) and written right-aligned in an
// 11-character field; positions 1-10 are the body, position 11 the check digit.
// `expected` (optional) receives the check digit the body calls for, '0' to '9', or 0 when the
// number does not fit the field.
bool TeudatZeutNumberIsReal(const std::string& text, char* expected = nullptr);

// Numbers the lines of a text: the count starts at 0 and is padded with zeros to `digits`
// (wider counts are written in full); blank lines are kept and not counted.
// Without `commentMode` the text before the first ':' (or nothing, when the line has none)
// becomes the number and a blank. With it, lines starting with '{' lose everything up to their
// first '}' and start with "{ NNN }"; other lines stay and are not counted.
std::vector<std::string> NumberLines(const std::vector<std::string>& lines, int digits, bool commentMode);

// Tabs replaced by eight blanks, as the line lists show them.
std::string ExpandTabs(const std::string& line);

// Character sets offered by the string-width tool, in their list order.
struct CharsetEntry {
  const char* name;
  int value;
};
const std::vector<CharsetEntry>& CharsetTable();
// " NAME_CHARSET" as the list shows it.
std::string CharsetListText(const CharsetEntry& entry);

// A font style as a set: "[fsBold, fsItalic]", "[]".
std::string FontStyleText(bool bold, bool italic, bool underline, bool strikeOut);

// Measures the width of a text in pixels in some font; the Windows side draws with a device
// context, tests use a fake.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual int WidthOf(const std::u16string& text) = 0;
};
// The width shown by the tool: 0 for an empty text, otherwise the measurer's answer.
int MeasureStringWidth(TextMeasurer& measurer, const std::u16string& text);

}  // namespace zelt::text
