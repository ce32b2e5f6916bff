// The text form of a form file as coloured lines with the list of its objects: hexadecimal
// data blocks collapsed into one line, each line coloured, every object line recorded with
// the text line it is shown on, so that the viewer's tree and text can follow each other.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "devaids/DelphiSyntax.h"
#include "devaids/TextEncoding.h"

namespace zelt::devaids {

struct FormObject {
  std::string label;  // as the tree shows it, in the text's encoding
  int depth = 0;      // indent of the object line / 2
  uint32_t line = 0;  // 0-based line of the coloured text with the object line
  uint32_t lastLine = 0;  // line of its "end" (the last line when the end is missing)
};

// Replaces each block of hexadecimal lines (a value "{" and the lines of hex digits up to the one
// closing with "}") by the "{" line and a note of the data size; `separator` (UTF-8) groups
// thousands. Each removed line advances the progress; returns false when it asked to stop.
bool CollapseHexBlocks(std::vector<std::string>& lines, TextEncoding encoding, const std::string& separator,
                       SyntaxProgress* progress);

// Colours the lines, one text line each, and lists the objects. Returns false when the progress
// asked to stop; what was produced so far stays.
bool ColourFormLines(const std::vector<std::string>& lines, TextEncoding encoding, SyntaxProgress* progress,
                     StyledText& out, std::vector<FormObject>& objects);

// The object whose lines hold `line` (the innermost one), or -1 before the first object.
int ObjectAtLine(const std::vector<FormObject>& objects, uint32_t line);

// "%.0n": a count with thousands separators and no decimals.
std::string FormatCount(uint64_t value, const std::string& separator);

}  // namespace zelt::devaids
