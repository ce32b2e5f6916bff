/*
 * Turns an XML text into depth-tagged tokens in one pass of Scanner, then into styled runs through
 * Painter in RenderXml. The scanner stores each token with the current depth. It raises the depth
 * after storing a level-opening tag and lowers it before storing a closing tag, so a closing tag
 * gets its opening tag's depth. The renderer mostly puts one token per line. An element holding
 * only text is merged onto one line, and a prolog comment with line breaks is split into three
 * lines. Each pass reports to an optional SyntaxProgress, counting characters when scanning and
 * tokens when rendering, and a false Advance stops it.
 */
#include "devaids/XmlView.h"

#include <algorithm>
#include <tuple>

namespace zelt::devaids {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Runs of TAB, CR and LF become one blank, so words on two lines stay apart.
std::string OneLine(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\t' || s[i] == '\r' || s[i] == '\n') {
      while (i + 1 < s.size() && (s[i + 1] == '\t' || s[i + 1] == '\r' || s[i + 1] == '\n')) ++i;
      out.push_back(' ');
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Prolog tokens keep their line breaks as TABs; a comment is later shown line by line.
std::string CrLfAsTab(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      out.push_back('\t');
      ++i;
    } else if (s[i] == '\n') {
      out.push_back('\t');
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// The ">" that ends a tag, passing over quoted attribute values; at an unclosed quote, the
// first ">" after the quote.
size_t FindTagEnd(std::string_view s) {
  // In <a x=">"> the quoted ">" is passed over and the final ">" is returned. With an unclosed
  // quote the result may be npos, which fails the scan.
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '>') return i;
    if (s[i] != '"' && s[i] != '\'') continue;
    const size_t close = s.find(s[i], i + 1);
    if (close == std::string_view::npos) return s.find('>', i);
    i = close;
  }
  return std::string_view::npos;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The name runs from after "<" or "</" up to the first blank, "/" or ">", or to the token's end.
// So "<br/>" gives "br" and "</a>" gives "a".
std::string TagName(std::string_view token) {
  const size_t start = token.size() > 1 && token[1] == '/' ? 2 : 1;
  const size_t end = token.find_first_of(" />", start);
  return std::string(token.substr(start, end == std::string_view::npos ? end : end - start));
}

// Only the exact form "<name/>" is an empty tag. A blank, a "/name>" inside the token, or any "/>"
// makes it another kind of tag, so "<a x='1'>" and "<a />" are both xtkOtherTag.
uint8_t TagKind(const std::string& token) {
  const std::string name = TagName(token);
  const std::string_view trimmed = Trim(token);
  if (trimmed == "<" + name + "/>") return xtkEmptyTag;
  if (trimmed.find(' ') != std::string_view::npos || trimmed.find("/" + name + ">") != std::string_view::npos ||
      trimmed.find("/>") != std::string_view::npos)
    return xtkOtherTag;
  return xtkOpenTag;
}

// An element's opening tag with attributes opens a level; "<?", "<!" and "/>" tags do not.
bool OpensLevel(const std::string& token) {
  // For example "<a x='1'>" opens a level, while "<a x='1'/>" and "<?pi x?>" do not.
  return token.size() > 2 && token[1] != '?' && token[1] != '!' && token.compare(token.size() - 2, 2, "/>") != 0;
}

class Scanner {
 public:
  Scanner(std::string_view text, SyntaxProgress* progress) : text_(text), progress_(progress) {
    if (progress_) progress_->Start(text.size());
  }
  XmlTokens Run() {
    // A token a tag and some text between tags: the vector seldom has to grow.
    const auto tags = static_cast<size_t>(std::count(text_.begin(), text_.end(), '<'));
    // The reservation estimates one token per "<", plus a quarter more for text tokens, plus a
    // small constant.
    result_.tokens.reserve(tags + tags / 4 + 16);
    SkipSpace();
    // If the prolog fails, everything is discarded. If it is canceled, it returns true and the
    // first Step reports the cancel.
    if (!Prolog()) return Fail();
    // The comma expression skips white space before every end-of-text test, so trailing white
    // space is never a token.
    while (SkipSpace(), pos_ < text_.size()) {
      // A canceled scan returns its partial tokens with ok false. Any other failure returns an
      // empty result.
      if (!Step()) return result_.canceled ? std::move(result_) : Fail();
    }
    result_.ok = true;
    return std::move(result_);
  }

 private:
  std::string_view Rest() const { return text_.substr(pos_); }
  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }
  XmlTokens Fail() { return XmlTokens{}; }

  // The token is pushed before the cancel check, so the token that triggers a stop is still kept.
  // Progress counts the characters consumed.
  bool Store(std::string token, uint8_t kind, size_t consumed) {
    result_.tokens.push_back(XmlToken{std::move(token), kind, depth_});
    pos_ += consumed;
    if (progress_ && !progress_->Advance(consumed)) {
      result_.canceled = true;
      return false;
    }
    return true;
  }

  bool Prolog() {
    for (;;) {
      const std::string_view rest = Rest();
      // Only "<?xml " followed by a blank counts as a declaration here. Anything else falls
      // through to Step.
      if (StartsWith(rest, "<?xml ")) {
        const size_t end = rest.find("?>");
        // "?>" must start at index 8 or later: "<?xml ab?>" passes, and "<?xml a?>" fails the
        // whole text.
        if (end == std::string_view::npos || end < 8) return false;
        if (!Store(CrLfAsTab(rest.substr(0, end + 2)), xtkDeclaration, end + 2)) return true;
      } else if (StartsWith(rest, "<!--")) {
        const size_t end = rest.find("-->");
        // "-->" must start at index 7 or later: "<!--abc-->" passes, and "<!--ab-->" fails the
        // whole text.
        if (end == std::string_view::npos || end < 7) return false;
        if (!Store(CrLfAsTab(rest.substr(0, end + 3)), xtkComment, end + 3)) return true;
      } else {
        return true;
      }
      SkipSpace();
    }
  }

  bool Step() {
    // This check turns a cancel that happened inside Prolog into a stop of Run.
    if (result_.canceled) return false;
    const std::string_view rest = Rest();
    // Text runs up to the next "<" and is trimmed and flattened. Text with no "<" after it, such
    // as trailing text after the root, fails the whole scan.
    if (rest[0] != '<') {
      const size_t lt = rest.find('<');
      if (lt == std::string_view::npos) return false;
      return Store(OneLine(Trim(rest.substr(0, lt))), xtkText, lt);
    }
    // Comments and character data sections end at their own terminators, not at a ">" inside.
    for (const auto& [open, close, kind] : {std::tuple<std::string_view, std::string_view, uint8_t>{"<!--", "-->", xtkComment},
                                            {"<![CDATA[", "]]>", xtkText}}) {
      if (!StartsWith(rest, open)) continue;
      const size_t end = rest.find(close, open.size());
      if (end == std::string_view::npos) return false;
      return Store(OneLine(rest.substr(0, end + close.size())), kind, end + close.size());
    }
    const size_t gt = FindTagEnd(rest);
    if (gt == std::string_view::npos) return false;
    std::string token = OneLine(rest.substr(0, gt + 1));
    // The depth is lowered before storing, so the closing tag lines up with its opening tag. Depth
    // never goes below zero, so an extra closing tag stays at zero.
    if (rest.size() > 1 && rest[1] == '/') {
      if (depth_ > 0) --depth_;
      return Store(std::move(token), xtkCloseTag, gt + 1);
    }
    const uint8_t kind = TagKind(token);
    const bool opens = kind == xtkOpenTag || (kind == xtkOtherTag && OpensLevel(token));
    if (!Store(std::move(token), kind, gt + 1)) return false;
    // The depth is raised after storing, so the opening tag itself keeps the outer depth and only
    // its content is indented.
    if (opens) ++depth_;
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int depth_ = 0;
  SyntaxProgress* progress_;
  XmlTokens result_;
};

// Builds the runs of one line after another.
class Painter {
 public:
  Painter(StyledText& out, std::string unit) : out_(out), unit_(std::move(unit)) {}
  // Each unit is appended as its own _xmletXML run.
  void Indent(int depth) {
    for (int i = 0; i < depth; ++i) out_.Append(_xmletXML, unit_);
  }
  void Put(uint8_t style, std::string_view text) { out_.Append(style, text); }
  void Line() { out_.EndLine(); }

  // The tag after its "<", up to its ">" (the line is not ended).
  void Attributes(std::string_view rest) {
    for (;;) {
      const size_t eq = rest.find('=');
      const size_t quoteAt = eq == std::string_view::npos ? eq : rest.find_first_not_of(' ', eq + 1);
      if (quoteAt == std::string_view::npos || (rest[quoteAt] != '"' && rest[quoteAt] != '\'')) {
        TagEnd(rest);
        return;
      }
      const std::string_view name = rest.substr(0, eq);
      Put(_xmletParameters, name);
      const char quote = rest[quoteAt];
      const size_t close = rest.find(quote, quoteAt + 1);
      if (close == std::string_view::npos) {  // an unclosed quote: the rest is its value
        Put(_xmletXML, rest.substr(eq, quoteAt + 1 - eq));
        Put(_xmletString, rest.substr(quoteAt + 1));
        return;
      }
      const std::string_view value = rest.substr(quoteAt + 1, close - quoteAt - 1);
      // An empty single-quoted value is written as ="" and loses any blanks around "=". Other
      // values keep their own quote character.
      if (value.empty() && quote == '\'') {
        Put(_xmletXML, "=\"\"");
      } else {
        Put(_xmletXML, rest.substr(eq, quoteAt + 1 - eq));
        // Any attribute name containing "xmlns" paints its value in the link style.
        Put(name.find("xmlns") != std::string_view::npos ? _xmletLink : _xmletString, value);
        Put(_xmletXML, rest.substr(close, 1));
      }
      rest = rest.substr(close + 1);
      const std::string_view left = Trim(rest);
      // The loop stops once only ">", "/>" or "?>" remains; any blanks before it are not painted.
      // Otherwise the loop continues with the next attribute.
      if (left == ">" || left == "/>" || left == "?>") {
        Put(_xmletXML, left);
        return;
      }
    }
  }

 private:
  // For rest " checked/>" this paints " checked" as parameters and "/>" as markup. With no ">",
  // the whole rest is markup.
  void TagEnd(std::string_view rest) {
    const size_t gt = rest.rfind('>');
    if (gt == std::string_view::npos) {
      Put(_xmletXML, rest);
    } else {
      size_t markup = gt;
      if (markup > 0 && (rest[markup - 1] == '/' || rest[markup - 1] == '?')) --markup;
      Put(_xmletParameters, rest.substr(0, markup));
      Put(_xmletXML, rest.substr(markup));
    }
  }

  StyledText& out_;
  std::string unit_;
};

// "<name>", text, "</name>": an element that holds only text goes on one line.
bool IsTextElement(const std::vector<XmlToken>& tokens, size_t i) {
  if (i + 2 >= tokens.size()) return false;
  const XmlToken& open = tokens[i];
  if (open.kind != xtkOpenTag && !(open.kind == xtkOtherTag && OpensLevel(open.text))) return false;
  if (tokens[i + 1].kind != xtkText || StartsWith(tokens[i + 1].text, "<")) return false;
  return tokens[i + 2].kind == xtkCloseTag && TagName(tokens[i + 2].text) == TagName(open.text);
}

}  // namespace

const TextPair kXmlStyleClassNames[kXmlElementCount] = {
    {"XML text", "XML текст"}, {"Parameters", "Параметры"}, {"Link address", "Адрес ссылки"},
    {"Text", "Текст"},         {"String", "Строка"},        {"Comment", "Комментарий"},
};

// Choice 0 gives two blanks, 2 gives five, and 3 gives a TAB. Choice 1 and any other value give
// three blanks.
std::string XmlIndentUnit(int choice) {
  switch (choice) {
    case 0: return "  ";
    case 2: return "     ";
    case 3: return "\t";
    default: return "   ";
  }
}

XmlTokens TokenizeXml(std::string_view text, SyntaxProgress* progress) { return Scanner(text, progress).Run(); }

bool RenderXml(const std::vector<XmlToken>& tokens, int indentChoice, StyledText& out, SyntaxProgress* progress) {
  const std::string unit = XmlIndentUnit(indentChoice);
  size_t bytes = 0;
  // The reservation counts token text plus indentation plus four spare bytes per token.
  for (const XmlToken& token : tokens) bytes += token.text.size() + unit.size() * static_cast<size_t>(token.depth) + 4;
  out.Reserve(out.Text().size() + bytes, out.Runs().size() + tokens.size() * 6);  // tags with attributes make ~6 runs
  Painter paint(out, unit);
  if (progress) progress->Start(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    // A stop leaves the runs already appended in out.
    if (progress && !progress->Advance(1)) return false;
    const XmlToken& token = tokens[i];
    const std::string& t = token.text;
    switch (token.kind) {
      case xtkDeclaration:
        paint.Indent(token.depth);
        paint.Put(_xmletXML, t);
        paint.Line();
        break;
      case xtkOpenTag:
      case xtkOtherTag:
        paint.Indent(token.depth);
        // A plain opening tag is rebuilt from its name. For another kind of tag, Attributes paints
        // everything after "<", including the name.
        paint.Put(_xmletXML, "<");
        if (token.kind == xtkOpenTag) {
          paint.Put(_xmletParameters, TagName(t));
          paint.Put(_xmletXML, ">");
        }
        // The merge writes the text and the closing tag on this line. Then i skips both, so the
        // closing tag's own depth is not used.
        if (IsTextElement(tokens, i)) {
          if (token.kind == xtkOtherTag) paint.Attributes(std::string_view(t).substr(1));
          paint.Put(_xmletText, tokens[i + 1].text);
          paint.Put(_xmletXML, "</");
          paint.Put(_xmletParameters, TagName(t));
          paint.Put(_xmletXML, ">");
          paint.Line();
          i += 2;
        } else {
          if (token.kind == xtkOtherTag) paint.Attributes(std::string_view(t).substr(1));
          paint.Line();
        }
        break;
      case xtkEmptyTag:
        paint.Indent(token.depth);
        // An empty tag is followed by an extra line holding a single blank.
        paint.Put(_xmletParameters, "<" + TagName(t));
        paint.Put(_xmletXML, "/>");
        paint.Line();
        paint.Put(_xmletXML, " ");
        paint.Line();
        break;
      case xtkCloseTag:
        paint.Indent(token.depth);
        paint.Put(_xmletXML, "</");
        paint.Put(_xmletParameters, TagName(t));
        paint.Put(_xmletXML, ">");
        paint.Line();
        break;
      case xtkText:
        paint.Indent(token.depth);
        paint.Put(_xmletText, t);
        paint.Line();
        break;
      case xtkComment:
        paint.Indent(token.depth);
        // Body comments have passed through OneLine and hold no TAB. Only prolog comments that had
        // TABs or line breaks take the split path.
        if (t.find('\t') == std::string::npos) {
          paint.Put(_xmletComment, t);
          paint.Line();
        } else {
          // The four characters of "<!--" and the three of "-->" are cut off. Each TAB in the body
          // becomes CR LF, and only the "<!--" line is indented.
          std::string body = t.substr(4, t.size() >= 7 ? t.size() - 7 : 0);
          std::string lines;
          for (char c : body) c == '\t' ? lines += "\r\n" : lines += c;
          paint.Put(_xmletXML, "<!--");
          paint.Line();
          paint.Put(_xmletComment, "   " + lines);
          paint.Line();
          paint.Put(_xmletXML, "-->");
          paint.Line();
        }
        break;
      // A failure kind or unknown kind ends rendering with success, and the remaining tokens are
      // dropped.
      default: return true;
    }
  }
  return true;
}

uint32_t StdColorRgb(int index) {
  static constexpr uint32_t kRgb[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // Masking keeps any int in range 0..15, so index 17 reads entry 1.
  return kRgb[index & 15];
}

std::vector<SyntaxStyle> XmlStyleTable(const std::array<TextStyle, kXmlElementCount>& styles) {
  std::vector<SyntaxStyle> table;
  for (const TextStyle& s : styles)
    table.push_back(SyntaxStyle{(s.style & 2) != 0, (s.style & 1) != 0, StdColorRgb(s.color), "", 0});
  return table;
}

}  // namespace zelt::devaids
