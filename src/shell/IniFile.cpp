/*
 * Parses INI text line by line without building a tree, so every change is a splice into the
 * original bytes. ForEachLine splits the text at LF, drops a trailing CR, parses each line and
 * tracks whether the current section matches. The lookup, the section listing and the assignment
 * are callbacks over ForEachLine. IniFileStore rereads the whole file on every call and writes the
 * spliced result back.
 */
#include "shell/IniFile.h"

#include "base/File.h"

namespace zelt {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only A to Z fold, so bytes above 127 (other code pages, UTF-8) must match exactly.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// Strips only spaces and tabs; other whitespace stays part of a name or value.
std::string Trim(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// One line of the file: [begin, contentEnd) is the text, [contentEnd, end) its terminator.
struct Line {
  size_t begin, contentEnd, end;
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string name;   // section or key name
  std::string value;  // key value, trimmed
};

// A blank line is Other. Any other line that does not start with '[' is a Key, so comment lines
// are Keys too, and a line without '=' is a key with an empty value. A '[' with no ']' takes the
// rest of the line as the section name.
ParsedLine Parse(const std::string& content) {
  ParsedLine p;
  const std::string t = Trim(content);
  if (t.empty()) return p;
  if (t[0] == '[') {
    const size_t close = t.find(']');
    p.kind = LineKind::Section;
    p.name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return p;
  }
  p.kind = LineKind::Key;
  const size_t eq = t.find('=');
  p.name = Trim(t.substr(0, eq));
  if (eq != std::string::npos) p.value = Trim(t.substr(eq + 1));
  return p;
}

// Calls visit(line, parsed, inWantedSection) for each line; stops when visit returns false.
template <class Visit>
void ForEachLine(const std::string& text, const std::string& section, Visit&& visit) {
  size_t pos = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;  // a UTF-8 mark is not part of a name
  bool inSection = false;
  while (pos < text.size()) {
    const size_t nl = text.find('\n', pos);
    Line line{pos, nl == std::string::npos ? text.size() : nl,
              nl == std::string::npos ? text.size() : nl + 1};
    // Files with CR LF and files with bare LF both work: the CR stays with the terminator, so
    // replacing a line keeps its ending.
    if (line.contentEnd > line.begin && text[line.contentEnd - 1] == '\r') --line.contentEnd;
    const ParsedLine parsed = Parse(text.substr(line.begin, line.contentEnd - line.begin));
    // Each header resets inSection, so key lines before the first header, or in later sections,
    // are visited with false.
    if (parsed.kind == LineKind::Section) inSection = SameName(parsed.name, section);
    if (!visit(line, parsed, inSection)) return;
    pos = line.end;
  }
}

// Both ends must carry the same quote: 'a' gives a, but 'a" and a lone quote stay as they are.
std::string Unquote(const std::string& v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
    return v.substr(1, v.size() - 2);
  return v;
}

// A line break inside a value would start a new line of the file.
std::string OneLine(const std::string& v) { return v.substr(0, v.find_first_of("\r\n")); }

}  // namespace

std::vector<IniSection> IniSectionsInOrder(const std::string& text) {
  std::vector<IniSection> sections;
  ForEachLine(text, std::string(), [&](const Line& line, const ParsedLine& parsed, bool) {
    if (parsed.kind == LineKind::Section) {
      sections.push_back(IniSection{parsed.name, {}});
    } else if (parsed.kind == LineKind::Key && !sections.empty()) {
      const std::string content = Trim(text.substr(line.begin, line.contentEnd - line.begin));
      // content is never empty, because Parse makes blank lines Other, so content[0] is in range.
      if (content[0] != ';') sections.back().entries.push_back(IniEntry{parsed.name, Unquote(parsed.value)});
    }
    return true;
  });
  return sections;
}

std::optional<std::string> IniLookup(const std::string& text, const std::string& section,
                                     const std::string& key) {
  std::optional<std::string> found;
  ForEachLine(text, section, [&](const Line&, const ParsedLine& p, bool inSection) {
    if (inSection && p.kind == LineKind::Key && SameName(p.name, key)) {
      found = Unquote(p.value);
      return false;
    }
    return true;
  });
  return found;
}

std::string IniAssign(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value) {
  const std::string entry = key + "=" + OneLine(value);
  bool sectionSeen = false;
  std::optional<Line> keyLine, lastInSection;
  ForEachLine(text, section, [&](const Line& line, const ParsedLine& p, bool inSection) {
    if (!inSection) return !sectionSeen;  // the first matching section is the one used
    sectionSeen = true;
    if (p.kind == LineKind::Key && SameName(p.name, key)) {
      keyLine = line;
      return false;
    }
    if (p.kind != LineKind::Other) lastInSection = line;  // header or key line
    return true;
  });

  // Only the text up to contentEnd is swapped, so the old line ending stays. For example,
  // "[a]\r\nk=1\r\n" with k set to 2 gives "[a]\r\nk=2\r\n".
  if (keyLine)
    return text.substr(0, keyLine->begin) + entry + text.substr(keyLine->contentEnd);
  if (lastInSection) {
    // The new entry goes after the section's last non-blank line, so blank lines that end the
    // section stay after it. A last line without a terminator first gets CR LF.
    const bool terminated = lastInSection->end > lastInSection->contentEnd;
    return text.substr(0, lastInSection->end) + (terminated ? "" : "\r\n") + entry + "\r\n" +
           text.substr(lastInSection->end);
  }
  std::string out = text;
  // Non-empty text is closed with CR LF if needed and then followed by one blank line; empty text
  // starts directly with the header.
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  if (!out.empty()) out += "\r\n";
  return out + "[" + section + "]\r\n" + entry + "\r\n";
}

std::optional<std::string> IniFileStore::Read(const std::string& section, const std::string& key) {
  const auto text = ReadFileBytes(path_, kMaxFileSize);
  if (!text) return std::nullopt;
  return IniLookup(*text, section, key);
}

bool IniFileStore::Write(const std::string& section, const std::string& key,
                         const std::string& value) {
  std::string text;
  // A missing file counts as empty text, so the first write creates it with one section.
  if (FileExists(path_)) {
    auto existing = ReadFileBytes(path_, kMaxFileSize);
    if (!existing) return false;  // never replace a file that could not be read
    text = std::move(*existing);
  }
  return WriteFileBytes(path_, IniAssign(text, section, key, value));
}

std::string ReplaceExtension(const std::string& path, const std::string& extension) {
  // A dot before the last separator belongs to a folder: C:\a.b\prog with ".ini" gives
  // C:\a.b\prog.ini, while prog.exe gives prog.ini.
  const size_t nameStart = path.find_last_of("/\\:");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart))
    return path + extension;
  return path.substr(0, dot) + extension;
}

}  // namespace zelt
