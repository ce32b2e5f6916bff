// The Pascal scanner: which style each piece of source gets.
#include <gtest/gtest.h>

#include <string>

#include "devaids/DelphiSyntax.h"
#include "devaids/SyntaxView.h"

using namespace zelt::devaids;

namespace {

// "style:text|style:text..." for compact expectations.
std::string Describe(const StyledText& text) {
  std::string out;
  for (const StyledRun& run : text.Runs()) {
    // The '|' goes only between runs, so empty text describes as "".
    if (!out.empty()) out += '|';
    // The style number comes first, then the run's bytes, for example "1:begin".
    out += std::to_string(run.style) + ":" + std::string(text.RunText(run));
  }
  return out;
}

// Tab width defaults to 8, matching most cases below.
std::string Scan(const std::string& source, int tabWidth = 8) {
  StyledText out;
  ScanOptions options;
  options.tabWidth = tabWidth;
  // No progress object is passed, so the scan cannot be stopped.
  EXPECT_TRUE(ScanPascalSource(source, options, nullptr, out));
  // The runs must cover the text end to end: the last run's end equals the text size, and no runs
  // means empty text.
  EXPECT_EQ(out.Text().size(), out.Runs().empty() ? 0 : out.Runs().back().start + out.Runs().back().length);
  return Describe(out);
}

struct ScanCase {
  const char* name;
  std::string source;
  std::string expected;
};

}  // namespace

TEST(PascalScanner, StylesOfTokens) {
  // In the expectations, style 0 is plain, 1 reserved word, 3 unit or program name, 4 class name,
  // 8 number or dot, 10 string or character code, 11 asm body and 13 comment. For example,
  // "1.5e-3" splits into "1." as a number, "5e" as plain and "-3" as a number.
  const ScanCase cases[] = {
      {"reserved words in any case", "begin Begin BEGIN absolute", "1:begin|0: |1:Begin|0: |1:BEGIN|0: |1:absolute"},
      {"words after a reserved word are classified too", "begin end", "1:begin|0: |1:end"},
      {"number after of", "of 12", "1:of|0: |8:12"},
      {"end; end", "end; end", "1:end|0:; |1:end"},
      {"unit name", "unit Unit1;", "1:unit|0: |3:Unit1|0:;"},
      {"program name", "program Project1;", "1:program|0: |3:Project1|0:;"},
      {"comment between unit and its name", "unit {x} Foo;", "1:unit|0: |13:{x} |3:Foo|0:;"},
      {"class before a method dot", "procedure TForm1.Button1Click;", "1:procedure|0: |4:TForm1|8:.|0:Button1Click;"},
      {"function without a class", "function Foo: Integer", "1:function|0: Foo: Integer"},
      {"hexadecimal number", "x := $1F;", "0:x := |8:$1F|0:;"},
      {"$FF alone", "$FF", "8:$FF"},
      {"decimal number, not 1E5", "12 1E5", "8:12|0: 1E5"},
      {"1.5e-3: the letter part is not a number", "1.5e-3", "8:1.|0:5e|8:-3"},
      {"dot between identifiers", "Form1.Caption", "0:Form1|8:.|0:Caption"},
      {"character codes", "#13#10", "10:#13#10"},
      {"character code before a hex number", "#$0D", "10:#|8:$0D"},
      {"doubled quote inside a string", "s := 'it''s';", "0:s := |10:'it''s'|0:;"},
      {"unterminated string", "'abc", "10:'abc"},
      {"braces do not nest", "{ a { b } c }", "13:{ a { b } |0:c }"},
      {"(* *) does not nest", "(* x (* y *) z *)", "13:(* x (* y *) |0:z *)"},
      {"(*) is a whole comment", "(*)x", "13:(*)|0:x"},
      {"brace comment inside (* *)", "(* { *) }", "13:(* { *) |0:}"},
      {"unterminated brace colours the rest", "{ open\r\nbegin end;", "13:{ open\r\nbegin end;"},
      {"unterminated (* colours the rest", "(* open", "13:(* open"},
      {"line comment up to the line end", "// note\r\nx", "13:// note\r\n|0:x"},
      {"slash alone", "a / b", "0:a / b"},
      {"asm body up to END;", "asm mov eax, 1 END;", "1:asm|11: mov eax, 1 |1:END|0:;"},
      {"asm body without END; runs to the end", "asm nop", "1:asm|11: nop"},
      {"asm body case-insensitive end", "asm\r\n  nop\r\nend;\r\n", "1:asm|11:\r\n  nop\r\n|1:end|0:;\r\n"},
      {"tab outside literals is eight blanks", "\tx", "0:        x"},
      {"tab inside a string stays", "'\t'", "10:'\t'"},
      {"Cyrillic letters are separators", "\xCF\xF0\xE8\xE2\xE5\xF2 x", "0:\xCF\xF0\xE8\xE2\xE5\xF2 x"},
      {"zero byte is an ordinary separator", std::string("a\0b", 3), std::string("0:a\0b", 5)},
      {"reserved word inside an identifier is not", "beginning endless", "0:beginning endless"},
      {"empty text", "", ""},
  };
  for (const ScanCase& c : cases) EXPECT_EQ(Scan(c.source), c.expected) << c.name;
}

TEST(PascalScanner, TabWidthZeroKeepsTabs) {
  // Width 0 keeps the tab byte, while width 2 turns it into two blanks.
  EXPECT_EQ(Scan("\tx", 0), "0:\tx");
  EXPECT_EQ(Scan("\tx", 2), "0:  x");
}

TEST(PascalScanner, ReservedWordList) {
  const auto& words = DelphiReservedWords();
  // is_sorted uses byte order, while lookups below ignore case.
  EXPECT_EQ(words.size(), 102u);
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
  EXPECT_EQ(IsDelphiWordReserved("XOR"), _dwrtReserve);
  EXPECT_EQ(IsDelphiWordReserved("Asm"), _dwrtAsm);
  EXPECT_EQ(IsDelphiWordReserved("PROGRAM"), _dwrtUnit);
  EXPECT_EQ(IsDelphiWordReserved("unit"), _dwrtUnit);
  EXPECT_EQ(IsDelphiWordReserved("Procedure"), _dwrtProc);
  EXPECT_EQ(IsDelphiWordReserved("function"), _dwrtProc);
  EXPECT_EQ(IsDelphiWordReserved("integer"), _dwrtNone);
  // A longer word that merely starts with a reserved word is not reserved.
  EXPECT_EQ(IsDelphiWordReserved("resourcestringx"), _dwrtNone);
  EXPECT_EQ(IsDelphiWordReserved(""), _dwrtNone);
}

TEST(PascalScanner, FileKindsFromExtension) {
  // The extension is matched without regard to case, and the directory part of a Windows path is
  // ignored.
  EXPECT_EQ(SyntaxFileKindOf("C:\\src\\Project1.DPR"), SyntaxFileKind::kProject);
  EXPECT_EQ(SyntaxFileKindOf("unit1.pas"), SyntaxFileKind::kUnit);
  EXPECT_EQ(SyntaxFileKindOf("/x/Form1.dfm"), SyntaxFileKind::kForm);
  EXPECT_EQ(SyntaxFileKindOf("Form1.Xfm"), SyntaxFileKind::kForm);
  EXPECT_EQ(SyntaxFileKindOf("notes.txt"), SyntaxFileKind::kNone);
  // Only the last path component's extension counts, so a directory named ".pas" gives nothing.
  EXPECT_EQ(SyntaxFileKindOf("dir.pas/README"), SyntaxFileKind::kNone);
  // A bare "pas" without a dot is no extension at all.
  EXPECT_EQ(SyntaxFileKindOf("pas"), SyntaxFileKind::kNone);
}

TEST(PascalScanner, LinesJoinedWithCrLf) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"a", "a\r\n"},
      {"a\r\n", "a\r\n"},
      {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
      {"a\n\rb", "a\r\n\r\nb\r\n"},  // LF then CR: two line ends
      {"\n\n", "\r\n\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinSourceLines(c.in), c.out) << c.in;
}

namespace {

// Stops after a given number of steps, as the Stop button would.
class StopAfter : public SyntaxProgress {
 public:
  explicit StopAfter(uint64_t steps) : left_(steps) {}
  void Start(uint64_t total) override { total_ = total; }
  bool Advance(uint64_t count) override {
    done_ += count;
    // Returns true while more than one step remains before the decrement. With 10 steps, calls 1
    // to 9 continue and the 10th stops; done_ still adds the count of the stopping call.
    return left_-- > 1;
  }
  uint64_t total_ = 0, done_ = 0;

 private:
  uint64_t left_;
};

}  // namespace

TEST(PascalScanner, ProgressCoversTheWholeText) {
  const std::string source = "unit U; { comment } asm nop end; 'str' x";
  // ~0ull steps never run down during the scan, so it runs to the end.
  StopAfter never(~0ull);
  StyledText out;
  ASSERT_TRUE(ScanPascalSource(source, ScanOptions{}, &never, out));
  // Progress is measured in source bytes: both the announced total and the sum of Advance counts
  // equal the source size.
  EXPECT_EQ(never.total_, source.size());
  EXPECT_EQ(never.done_, source.size());
}

TEST(PascalScanner, CancelKeepsTextAndAddsTheNote) {
  const std::string source(5000, 'x');
  // Stops on the tenth Advance call.
  StopAfter stop(10);
  HighlightOptions options;
  options.language = zelt::zplRussian;
  const HighlightResult result = HighlightBytes(source, SyntaxFileKind::kUnit, options, &stop);
  // A canceled scan still reports kOk; cancellation shows only through view.canceled.
  ASSERT_EQ(result.status, HighlightStatus::kOk);
  const SyntaxView& view = result.view;
  EXPECT_TRUE(view.canceled);
  const auto& runs = view.text.Runs();
  ASSERT_GE(runs.size(), 3u);
  // The text scanned before stopping is kept, followed by two line breaks.
  EXPECT_EQ(view.text.RunText(runs[0]), "xxxxxxxxxx\r\n\r\n");
  // The cancel note is the second-to-last run, in Russian because of options.language.
  const StyledRun& note = runs[runs.size() - 2];
  EXPECT_EQ(note.style, kStyleCancelNote);
  EXPECT_EQ(view.text.RunText(note), "« Операция была отменена пользователем »");
  EXPECT_EQ(view.text.RunText(runs.back()), "\r\n");
}

TEST(PascalScanner, UnknownKindGivesTheMessage) {
  HighlightResult result = HighlightFile("readme.txt", SyntaxFileKind::kNone, HighlightOptions{});
  // A kNone kind with a .txt path yields kUnknownKind and empty text.
  EXPECT_EQ(result.status, HighlightStatus::kUnknownKind);
  EXPECT_TRUE(result.view.text.Text().empty());
  EXPECT_EQ(HighlightErrorText(result, zelt::zplEnglish), "File type not defined");
  EXPECT_EQ(HighlightErrorText(result, zelt::zplRussian), "Тип файла не определенен");
  // A path that cannot be opened yields kCannotOpen rather than kUnknownKind, even though kNone is
  // passed again.
  result = HighlightFile("/no/such/file.pas", SyntaxFileKind::kNone, HighlightOptions{});
  EXPECT_EQ(result.status, HighlightStatus::kCannotOpen);
}

TEST(PascalScanner, StyleTable) {
  EXPECT_FALSE(StyleOf(kStylePlain).bold);
  EXPECT_TRUE(StyleOf(kStyleReserved).bold);
  EXPECT_EQ(StyleOf(kStyleUnitName).rgb, 0xFF0000u);
  EXPECT_EQ(StyleOf(kStyleClassName).rgb, 0x0000FFu);
  EXPECT_EQ(StyleOf(kStyleNumber).rgb, 0x800000u);
  EXPECT_EQ(StyleOf(kStyleString).rgb, 0xFF00FFu);
  EXPECT_EQ(StyleOf(kStyleAsm).rgb, 0x008000u);
  EXPECT_TRUE(StyleOf(kStyleComment).italic && !StyleOf(kStyleComment).bold);
  EXPECT_EQ(StyleOf(kStyleComment).rgb, 0x008080u);
  EXPECT_TRUE(StyleOf(kStyleClosedObject).italic && StyleOf(kStyleClosedObject).bold);
  EXPECT_EQ(StyleOf(kStyleCancelNote).pointSize, 22);
}

// Rich text in pieces: each piece is a whole stream cut at a line break; later pieces start
// with the run's format and the break, and together they hold the breaks of the one stream
// except its final one, which a whole-text stream drops.
TEST(SyntaxRtf, PiecesAreCutAtLineBreaksAndKeepTheRunFormat) {
  // The comment spans three lines, so a piece cut inside it must repeat the italic format.
  std::string unit = "unit U;\r\n{ a comment that runs\r\nover three\r\nlines }\r\n";
  // Forty procedure lines make the stream long enough to need several pieces at each size below.
  for (int i = 0; i < 40; ++i) unit += "procedure P" + std::to_string(i) + "; begin X := $1F; end;\r\n";
  const HighlightResult result = HighlightBytes(unit, SyntaxFileKind::kUnit, HighlightOptions{});
  ASSERT_EQ(result.status, HighlightStatus::kOk);
  const std::string whole = SyntaxViewToRtf(result.view, "Courier New", 10);
  // The header is everything through "\ql\n", whose four characters end the shared prefix that
  // every piece repeats.
  const std::string header = whole.substr(0, whole.find("\\ql\n") + 4);
  auto breaks = [](const std::string& s) {
    size_t n = 0;
    // Each "\par\n" is one line break in the stream.
    for (size_t at = s.find("\\par\n"); at != std::string::npos; at = s.find("\\par\n", at + 1)) ++n;
    return n;
  };
  // A limit of 1 byte forces a cut at every line break; 200 and 1000 bytes put several lines in
  // each piece.
  for (const size_t pieceBytes : {size_t{1}, size_t{200}, size_t{1000}}) {
    const std::vector<std::string> pieces = SyntaxViewToRtfPieces(result.view, "Courier New", 10, pieceBytes);
    ASSERT_GT(pieces.size(), 1u) << pieceBytes;
    size_t total = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const std::string& piece = pieces[i];
      ASSERT_EQ(piece.rfind(header, 0), 0u) << "piece " << i;
      EXPECT_EQ(piece.back(), '}');
      EXPECT_EQ(piece.compare(header.size(), 6, "\\plain"), 0) << "piece " << i;
      if (i > 0) {
        // After the run format, whose control words end at the first blank after the header, a
        // later piece begins with the line break it was cut at.
        EXPECT_EQ(piece.compare(piece.find(' ', header.size()) + 1, 5, "\\par\n"), 0) << piece;
      }
      if (pieceBytes == 1) {
        // With one line per piece, the first piece holds no break and every later piece exactly
        // one.
        EXPECT_EQ(breaks(piece), i == 0 ? 0u : 1u) << "piece " << i;
      }
      total += breaks(piece);
    }
    // Together the pieces hold one break fewer than the whole stream.
    EXPECT_EQ(total + 1, breaks(whole)) << pieceBytes;
  }
  // A limit of npos never cuts, so the only piece equals the whole stream.
  EXPECT_EQ(SyntaxViewToRtfPieces(result.view, "Courier New", 10, std::string::npos),
            std::vector<std::string>{whole});
  // The second line of the comment starts a piece of its own when every line is one: it
  // carries the comment's italic format.
  const std::vector<std::string> lines = SyntaxViewToRtfPieces(result.view, "Courier New", 10, 1);
  ASSERT_GT(lines.size(), 2u);
  // lines[0] is "unit U;", lines[1] the first comment line and lines[2] the second, which reopens
  // with "\i " before its break.
  EXPECT_NE(lines[2].find("\\i \\par\nover three}"), std::string::npos) << lines[2];
}
