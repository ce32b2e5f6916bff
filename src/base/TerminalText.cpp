/*
 * Makes text safe to print on a console: printable ASCII is copied in runs, C0 controls and DEL
 * become \xHH, and multibyte UTF-8 is checked by SequenceAt. Valid sequences pass through unless
 * they encode a C1 control; bytes that are not UTF-8 are escaped for kName and copied for
 * kFileText. TerminalText simply runs AppendTerminalText into a fresh string.
 */
#include "base/TerminalText.h"

namespace zelt {
namespace {

void AppendEscape(std::string& out, unsigned value) {
  static const char digits[] = "0123456789ABCDEF";
  out += "\\x";
  // Two upper-case hex digits: 0x1B gives "\x1B".
  out += digits[(value >> 4) & 15];
  out += digits[value & 15];
}

// Length of the well-formed UTF-8 sequence at s[i] (and its code point), or 0.
size_t SequenceAt(std::string_view s, size_t i, unsigned* code) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  unsigned min = 0;
  // Lead bytes C0, C1 and those above F4 are refused, because they only start overlong or
  // out-of-range sequences.
  if (c >= 0xC2 && c <= 0xDF) n = 2, min = 0x80, *code = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, min = 0x800, *code = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, min = 0x10000, *code = c & 0x07;
  else return 0;
  // A sequence cut off at the end of the text counts as bytes that are not UTF-8.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    *code = (*code << 6) | (t & 0x3F);
  }
  // min refuses overlong forms; UTF-16 surrogate halves are refused as well.
  if (*code < min || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string TerminalText(std::string_view utf8, TextKind kind) {
  std::string out;
  out.reserve(utf8.size());
  AppendTerminalText(out, utf8, kind);
  return out;
}

void AppendTerminalText(std::string& out, std::string_view utf8, TextKind kind) {
  const bool fileText = kind == TextKind::kFileText;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c < 0x7F) {
      size_t end = i + 1;  // a run of printable ASCII goes in one piece
      while (end < utf8.size() && utf8[end] >= 0x20 && utf8[end] < 0x7F) ++end;
      out.append(utf8.substr(i, end - i));
      i = end;
    } else if (c < 0x80) {
      // For file text, line feeds, carriage returns and tabs are kept as they are.
      if (fileText && (c == '\n' || c == '\r' || c == '\t')) out += static_cast<char>(c);
      else AppendEscape(out, c);
      ++i;
    } else {
      unsigned code = 0;
      const size_t n = SequenceAt(utf8, i, &code);
      if (n == 0) {
        if (fileText) out += static_cast<char>(c);
        else AppendEscape(out, c);  // a byte that is not part of UTF-8
        ++i;
      } else {
        // A multibyte sequence is at least U+0080, so 0x9F and below means a C1 control: C2 9B
        // gives "\x9B".
        if (code <= 0x9F) AppendEscape(out, code);
        else out.append(utf8.substr(i, n));
        i += n;
      }
    }
  }
}

}  // namespace zelt
