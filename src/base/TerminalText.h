// What the console shows of text that came from files: control characters (C0, DEL and the
// C1 controls U+0080-U+009F) and bytes that are not UTF-8 become visible "\x1B" escapes, so
// a name inside an archive cannot retitle, recolour or otherwise drive the terminal.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

enum class TextKind {
  kName,      // names, lines and values: every control and every byte that is not UTF-8 escaped
  kFileText,  // a whole text file shown as it is: line feeds, carriage returns and tabs kept,
              // and bytes that are not UTF-8 too (the file's own code page)
};
std::string TerminalText(std::string_view utf8, TextKind kind = TextKind::kName);
// The same appended to `out` (long listings build their output without a string per line).
void AppendTerminalText(std::string& out, std::string_view utf8, TextKind kind = TextKind::kName);

}  // namespace zelt
