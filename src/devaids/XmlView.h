// The XML viewer's engine: the tokenizer that breaks a text into declarations, tags, text and
// comments and indents them by element depth, and the renderer that turns the tokens into runs
// of the six style classes. Texts are UTF-8.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devaids/DelphiSyntax.h"
#include "shell/Settings.h"

namespace zelt::devaids {

// Kinds of tXML_ElementType; 3 is not used.
enum XmlTokenKind : uint8_t {
  xtkFailure = 0, xtkDeclaration = 1, xtkOpenTag = 2, xtkEmptyTag = 4, xtkCloseTag = 5,
  xtkText = 6, xtkOtherTag = 7, xtkComment = 8,
};
// The style classes (tXML_ElementParam rows).
enum XmlStyleClass : uint8_t {
  _xmletXML = 0, _xmletParameters = 1, _xmletLink = 2, _xmletText = 3, _xmletString = 4, _xmletComment = 5,
};

struct XmlToken {
  std::string text;  // without indentation
  uint8_t kind;
  int depth;  // the indentation in units
};

struct XmlTokens {
  bool ok = false;
  bool canceled = false;
  std::vector<XmlToken> tokens;
};

// The blanks (or TAB) of one indentation unit for the choice 0..3.
std::string XmlIndentUnit(int choice);

// Failure (ok false, no tokens) when the text is not XML as the viewer reads it: a declaration
// or leading comment without its end, a "<" without ">", text without a following "<".
// `progress` counts characters; a stop gives canceled and the tokens so far.
XmlTokens TokenizeXml(std::string_view text, SyntaxProgress* progress = nullptr);

// The runs of the tokens (style ids are the classes 0..5), lines indented by `indentChoice`.
// `progress` counts tokens; a stop ends the runs where they are (returns false).
bool RenderXml(const std::vector<XmlToken>& tokens, int indentChoice, StyledText& out,
               SyntaxProgress* progress = nullptr);

// The style table of the rich-text writer for the viewer's six classes.
std::vector<SyntaxStyle> XmlStyleTable(const std::array<TextStyle, kXmlElementCount>& styles);
uint32_t StdColorRgb(int index);  // tWinStdColors as 0xRRGGBB
extern const TextPair kXmlStyleClassNames[kXmlElementCount];

}  // namespace zelt::devaids
