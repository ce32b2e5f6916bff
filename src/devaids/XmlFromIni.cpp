/*
 * Checks an initialization text line by line against an XML name rule and builds an XML document
 * from parsed sections. The document uses made-safe element names and escaped values. It is then
 * encoded as file bytes in UTF-8 or UTF-16LE. CheckIniNames works on the raw text, BuildXmlFromIni
 * on IniSection lists, and XmlFileBytes on the text BuildXmlFromIni returns. Bytes of 0x80 and
 * above are never name characters, so any non-ASCII byte makes a name fail the check.
 */
#include "devaids/XmlFromIni.h"

#include "base/Utf.h"

namespace zelt::devaids {
namespace {

bool IsLatin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameStart(char c) { return IsLatin(c) || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

std::string Trim(const std::string& s) {
  const size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::string();
  // Because begin was found, find_last_not_of also succeeds, and the length is at least one.
  return s.substr(begin, s.find_last_not_of(" \t") + 1 - begin);
}

std::string WithoutControls(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '\t' && c != '\r' && c != '\n') out.push_back(c);
  return out;
}

// The line must be non-empty, which the caller ensures by skipping blank lines. A section line
// loses its first and last characters whatever they are, so "[ab" gives "a". An entry line without
// "=" is taken whole.
std::string NameToCheck(const std::string& line, bool blanksAsUnderscores) {
  std::string name = line[0] == '[' ? line.substr(1, line.size() >= 2 ? line.size() - 2 : 0)
                                    : WithoutControls(line.substr(0, line.find('=')));
  if (blanksAsUnderscores)
    for (char& c : name)
      if (c == ' ') c = '_';
  return name;
}

}  // namespace

bool IsIniXmlName(const std::string& name) {
  if (name.empty()) return false;
  if (name[0] == ';') return true;
  if (!IsNameStart(name[0])) return false;
  for (size_t i = 1; i < name.size(); ++i)
    if (!IsNameChar(name[i])) return false;
  return true;
}

IniCheck CheckIniNames(const std::string& text, bool blanksAsUnderscores) {
  IniCheck check;
  // A leading UTF-8 byte-order mark is skipped so it does not become part of the first name.
  size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    IniCheckLine line{text.substr(pos, end - pos), false};
    // CR LF counts as one break, and a lone CR or LF counts as one. For "a\r\n\r\nb" the lines are
    // "a", "", "b". At the text's end, pos passes size and the loop stops, so a final line break
    // adds no empty line.
    pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    // Blank lines are kept in lines but are never invalid. Names are not trimmed, so "key =v"
    // yields "key " and fails unless blanks count as "_".
    if (!Trim(line.text).empty() && !IsIniXmlName(NameToCheck(line.text, blanksAsUnderscores))) {
      line.invalid = true;
      if (check.firstInvalid < 0) check.firstInvalid = static_cast<int>(check.lines.size());
    }
    check.lines.push_back(std::move(line));
  }
  return check;
}

std::string XmlNameOf(const std::string& text) {
  std::string name;
  for (char c : text) {
    // The lead byte of a multi-byte character is not a name character and becomes "_". Its
    // continuation bytes are dropped, so "é" (two bytes) gives a single "_".
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // one "_" for a whole UTF-8 character
    name.push_back(IsNameChar(c) ? c : '_');
  }
  // For example "1st" becomes "_1st", and an empty text becomes "_".
  if (name.empty() || !IsNameStart(name[0])) name.insert(0, "_");
  return name;
}

// The apostrophe is never escaped. The attributes written below are always double-quoted.
std::string XmlEscape(const std::string& text, bool inAttribute) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (inAttribute) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default: out.push_back(c);
    }
  }
  return out;
}

std::string BuildXmlFromIni(const std::vector<IniSection>& sections, const std::string& rootFileName,
                            const XmlFromIniOptions& options) {
  const bool indent = !options.packed;
  // When packed, every break and indentation string is empty, so the whole document is one line.
  // Sections gain one extra TAB only when the credit element is written and indentation is on.
  const std::string br = indent ? "\r\n" : "", br2 = br + br, ind1 = indent ? "\t" : "";
  const std::string ind2 = options.credit && indent ? "\t" : "";
  const std::string root = XmlNameOf(rootFileName);
  // The declared encoding may say UTF-16 while this text is still UTF-8; XmlFileBytes does the
  // conversion.
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"") + (options.utf16 ? "UTF-16" : "UTF-8") + "\"?>" + br2;
  xml += "<" + root + ">" + br2;
  if (options.credit) {
    const XmlCredit& c = options.creditInfo;
    xml += "<zelt author=\"" + XmlEscape(c.author, true) + "\"";
    if (!c.home.empty()) xml += " xmlns:home=\"" + XmlEscape(c.home, true) + "\"";
    if (!c.mail.empty()) xml += " xmlns:mail=\"" + XmlEscape(c.mail, true) + "\"";
    xml += "/>" + br2;
  }
  for (const IniSection& section : sections) {
    // Section names are trimmed of blanks and TABs. Entry names only lose TAB, CR and LF, so their
    // blanks become "_" in XmlNameOf. Duplicate names are written as repeated elements.
    const std::string name = XmlNameOf(Trim(section.name));
    xml += ind2 + "<" + name + ">" + br;
    for (const IniEntry& entry : section.entries) {
      const std::string key = XmlNameOf(WithoutControls(entry.name));
      xml += ind1 + ind2 + "<" + key + ">" + XmlEscape(entry.value, false) + "</" + key + ">" + br;
    }
    xml += ind2 + "</" + name + ">" + br2;
  }
  xml += "</" + root + ">" + br;
  return xml;
}

std::string XmlFileBytes(const std::string& utf8Document, bool utf16) {
  if (!utf16) {
    for (unsigned char c : utf8Document)
      if (c >= 0x80) return "\xEF\xBB\xBF" + utf8Document;
    return utf8Document;
  }
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : Utf8ToUtf16(utf8Document)) {
    // Little-endian order puts the low byte of each unit first, after the FF FE mark.
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

}  // namespace zelt::devaids
