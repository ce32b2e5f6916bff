// An initialization file turned into an XML document: the check of its section and entry
// names, the document text and its bytes in UTF-8 or UTF-16. Texts are UTF-8 from reading to
// writing, so no character of the source is lost.
#pragma once
#include <string>
#include <vector>

#include "shell/IniFile.h"

namespace zelt::devaids {

// A name may start with a Latin letter, "_" or ";" (a comment line, accepted at once) and go
// on with Latin letters, digits, "_", "-" and ".".
bool IsIniXmlName(const std::string& name);

// One line of the source as the check sees it.
struct IniCheckLine {
  std::string text;  // the line without its line break
  bool invalid = false;
};
struct IniCheck {
  std::vector<IniCheckLine> lines;
  int firstInvalid = -1;  // index into lines
  bool Valid() const { return firstInvalid < 0; }
};
// Checks every non-blank line: a section line's name is the line without its first and last
// characters, an entry's the text before its first "=" with TAB, CR and LF taken out. With
// `blanksAsUnderscores`, blanks count as "_".
IniCheck CheckIniNames(const std::string& text, bool blanksAsUnderscores);

// Any text as a well-formed XML name: blanks and other characters outside the name set become
// "_", and a "_" goes before a first character that cannot start a name.
std::string XmlNameOf(const std::string& text);
// "&", "<", ">" (and with `inAttribute` the double quote) as character references.
std::string XmlEscape(const std::string& text, bool inAttribute);

// The credit element's attributes; empty ones are left out (an empty namespace name is not
// allowed).
struct XmlCredit {
  std::string author;
  std::string home;  // a web address
  std::string mail;  // an e-mail address
};

struct XmlFromIniOptions {
  bool packed = true;   // no line breaks, no indentation
  bool utf16 = false;   // the declared encoding
  bool credit = false;  // write the credit element
  XmlCredit creditInfo;
};

// The document (UTF-8 text) for the sections; the root element is named after `rootFileName`.
std::string BuildXmlFromIni(const std::vector<IniSection>& sections, const std::string& rootFileName,
                            const XmlFromIniOptions& options);
// The bytes of the file: UTF-8 with the mark EF BB BF when the text holds anything beyond
// ASCII (plain ASCII goes without a mark), or FF FE and UTF-16 little-endian.
std::string XmlFileBytes(const std::string& utf8Document, bool utf16);

}  // namespace zelt::devaids
