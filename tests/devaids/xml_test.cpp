// XML from INI files (name check, document layout, output bytes) and the XML viewer's
// tokenizer and renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devaids/XmlFromIni.h"
#include "devaids/XmlView.h"
#include "shell/IniFile.h"

using namespace zelt::devaids;
using zelt::IniSection;
using zelt::IniSectionsInOrder;

namespace {

TEST(XmlFromIni, NameCheck) {
  // A name starts with a letter or underscore and may go on with letters, digits, '-', '.' and
  // '_'. A leading ';' is always accepted, while blanks, ':', ']' and non-ASCII letters are
  // rejected.
  const std::pair<const char*, bool> cases[] = {
      {"Name", true}, {"_a1-b.c", true}, {";anything goes", true}, {"", false}, {"1abc", false},
      {"-a", false},  {"My Section", false}, {"a:b", false}, {"Имя", false}, {"Section]", false},
  };
  for (const auto& [name, ok] : cases) EXPECT_EQ(IsIniXmlName(name), ok) << name;
}

TEST(XmlFromIni, CheckMarksLinesAndBlanksMayCountAsUnderscores) {
  const std::string text = "; comment\r\n[My Section]\r\nkey=1\r\n\r\n  \r\nbad key=2\n[Ok] \n";
  const IniCheck strict = CheckIniNames(text, false);
  // The seven lines mix CRLF and LF endings, and the empty and blanks-only lines are counted too.
  ASSERT_EQ(strict.lines.size(), 7u);
  // Index 1 is "[My Section]", whose blank makes the name invalid.
  EXPECT_EQ(strict.firstInvalid, 1);
  std::vector<bool> marks;
  for (const IniCheckLine& line : strict.lines) marks.push_back(line.invalid);
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false, false, false, true, true}));
  // With blanks allowed, "My Section" and "bad key" pass, leaving only the last line.
  const IniCheck relaxed = CheckIniNames(text, true);
  EXPECT_EQ(relaxed.firstInvalid, 6);  // "[Ok] " keeps its "]" in the name
}

TEST(XmlFromIni, ReaderKeepsFileOrderAndSkipsComments) {
  const std::vector<IniSection> sections =
      IniSectionsInOrder("top=ignored\r\n[Zeta]\r\n b = 2 \r\n;c=3\r\n a=\"quoted\"\r\nflag\r\n[Alpha]\r\nx=1=2\r\n");
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].name, "Zeta");
  ASSERT_EQ(sections[0].entries.size(), 3u);
  EXPECT_EQ(sections[0].entries[0].name, "b");
  EXPECT_EQ(sections[0].entries[0].value, "2");
  EXPECT_EQ(sections[0].entries[1].value, "quoted");
  EXPECT_EQ(sections[0].entries[2].name, "flag");
  EXPECT_EQ(sections[1].entries[0].value, "1=2");
}

TEST(XmlFromIni, DocumentLayoutPackedAndIndented) {
  const std::vector<IniSection> sections = IniSectionsInOrder("[My Section]\na=x & <y>\n[B]\nc=«№»\n");
  XmlFromIniOptions packed;
  // The root tag comes from the file name: blanks and parentheses become '_', and a '_' is put in
  // front of the leading digit, so "2 (copy).ini" becomes "_2__copy_.ini". '&', '<' and '>' are
  // escaped, while non-ASCII text is kept as is.
  EXPECT_EQ(BuildXmlFromIni(sections, "2 (copy).ini", packed),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><_2__copy_.ini><My_Section><a>x &amp; &lt;y&gt;</a>"
            "</My_Section><B><c>«№»</c></B></_2__copy_.ini>");
  XmlFromIniOptions open;
  open.packed = false;
  open.credit = true;
  open.utf16 = true;
  open.creditInfo = {"A \"B\"", "", "mailto:a@b"};
  // The open layout uses CRLF, blank lines between blocks and one tab per level. The credit
  // element escapes quotes, leaves out the empty middle field and writes the mail link as
  // xmlns:mail. The declaration names UTF-16, but the bytes come from XmlFileBytes.
  EXPECT_EQ(BuildXmlFromIni(sections, "x.ini", open),
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n\r\n<x.ini>\r\n\r\n"
            "<zelt author=\"A &quot;B&quot;\" xmlns:mail=\"mailto:a@b\"/>\r\n\r\n"
            "\t<My_Section>\r\n\t\t<a>x &amp; &lt;y&gt;</a>\r\n\t</My_Section>\r\n\r\n"
            "\t<B>\r\n\t\t<c>«№»</c>\r\n\t</B>\r\n\r\n</x.ini>\r\n");
}

TEST(XmlFromIni, OutputBytes) {
  // Without non-ASCII text and without UTF-16 no byte-order mark is written. Non-ASCII text gets
  // the UTF-8 mark.
  EXPECT_EQ(XmlFileBytes("<a/>", false), "<a/>");  // ASCII only: no mark
  EXPECT_EQ(XmlFileBytes("<a>«</a>", false), "\xEF\xBB\xBF<a>«</a>");
  // UTF-16 output is little-endian after an FF FE mark: 2 bytes of mark plus 8 characters of 2
  // bytes each gives 18.
  EXPECT_EQ(XmlFileBytes("<a>Ж</a>", true), std::string("\xFF\xFE<\0a\0>\0\x16\x04<\0/\0a\0>\0", 18));
}

// Kinds and depths of the tokens, as "kind:depth:text".
std::vector<std::string> Tokens(const std::string& xml) {
  std::vector<std::string> out;
  const XmlTokens result = TokenizeXml(xml);
  // Any failure collapses to the single entry "failure", whatever was tokenized before it.
  if (!result.ok) return {"failure"};
  for (const XmlToken& t : result.tokens) out.push_back(std::to_string(t.kind) + ":" + std::to_string(t.depth) + ":" + t.text);
  return out;
}

TEST(XmlView, TokenKindsAndDepths) {
  const std::string xml =
      "\r\n <?xml version=\"1.0\"?>\r\n<!-- a\r\nb -->\r\n<root a='1'>\r\n <x>text\r\nmore</x>\r\n"
      " <e/>\r\n <f k=\"v\"/>\r\n<g\r\nattr=\"1>2\"><!-- c > d --></g></root></extra>";
  // Kind 1 is the declaration, 8 a comment, 7 a start tag with attributes, 2 a start tag without
  // them, 6 text, 5 an end tag and 4 an empty element without attributes. An end tag sits at its
  // parent's depth. Line breaks become a tab inside a comment and a blank in text or a tag, and
  // '>' inside quotes or a comment does not close it.
  EXPECT_EQ(Tokens(xml), (std::vector<std::string>{
                             "1:0:<?xml version=\"1.0\"?>", "8:0:<!-- a\tb -->", "7:0:<root a='1'>", "2:1:<x>",
                             "6:2:text more", "5:1:</x>", "4:1:<e/>", "7:1:<f k=\"v\"/>", "7:1:<g attr=\"1>2\">",
                             "8:2:<!-- c > d -->", "5:1:</g>", "5:0:</root>", "5:0:</extra>"}));
}

TEST(XmlView, FailuresNeverHang) {
  // The cases are an incomplete declaration, text after a comment at the top level, an unclosed
  // tag or element, an open comment and text without markup.
  for (const char* bad : {"<?xml ?>", "<?xml version", "<!-- -->x", "<a", "<a>text", "<!-- open", "plain text"})
    EXPECT_EQ(Tokens(bad), std::vector<std::string>{"failure"}) << bad;
}

// The rendered lines with the style of each run: "style|text" pieces joined by spaces.
std::string Rendered(const std::string& xml, int indent = 1) {
  StyledText text;
  // The tokens are rendered even when tokenizing failed.
  RenderXml(TokenizeXml(xml).tokens, indent, text);
  std::string out;
  for (const StyledRun& run : text.Runs()) out += std::to_string(run.style) + "|" + std::string(text.RunText(run)) + " ";
  return out;
}

TEST(XmlView, RenderClasses) {
  // Style 0 is markup, 1 a tag name and 3 text. A child line starts with three blanks, and the
  // closing tag returns to column 0.
  EXPECT_EQ(Rendered("<a><b>t</b></a>"), "0|< 1|a 0|>\r\n   < 1|b 0|> 3|t 0|</ 1|b 0|>\r\n</ 1|a 0|>\r\n ");
  // Style 2 is a namespace value and 4 an attribute value. Each attribute name run keeps its
  // leading blank, and single quotes are shown as double quotes.
  EXPECT_EQ(Rendered("<r xmlns:h=\"http://x\" v=\"s\" e=''/>"),
            "0|< 1|r xmlns:h 0|=\" 2|http://x 0|\" 1| v 0|=\" 4|s 0|\" 1| e 0|=\"\"/>\r\n ");
  EXPECT_EQ(Rendered("<e/>"), "1|<e 0|/>\r\n \r\n ");  // a line holding one blank follows
  // A prolog comment on two lines is shown line by line.
  EXPECT_EQ(Rendered("<!-- one\r\ntwo --><a/>", 3), "0|<!--\r\n 5|    one\r\ntwo  0|\r\n-->\r\n 1|<a 0|/>\r\n \r\n ");
}

TEST(XmlView, StyleTableFollowsSettings) {
  const std::vector<zelt::devaids::SyntaxStyle> table = XmlStyleTable(zelt::XmlViewerSettings::DefaultStyles());
  // The settings' default styles map to six table entries, one per style number.
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[0].rgb, 0x0000FFu);
  EXPECT_TRUE(table[5].bold && table[5].italic);
  EXPECT_EQ(table[5].rgb, 0x808000u);
}

}  // namespace
