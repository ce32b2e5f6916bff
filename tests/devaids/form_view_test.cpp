// Form files: binary-to-text conversion, collapsed binary data, line colours and the object list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devaids/FormBinary.h"
#include "devaids/FormView.h"
#include "devaids/SyntaxView.h"

using namespace zelt::devaids;

namespace {

// Builds a component stream the way the platform's writer lays it out.
class Stream {
 public:
  // Appends the bytes unchanged; the comma expression appends first and then yields *this, so
  // calls chain.
  Stream& Raw(const std::string& s) { return b_ += s, *this; }
  Stream& Byte(uint8_t v) { return b_ += static_cast<char>(v), *this; }
  // Writes little-endian, low byte first: U16(0x1030) gives the bytes 0x30 then 0x10. U32 and U64
  // are built from two halves in the same way.
  Stream& U16(uint16_t v) { return Byte(v & 255).Byte(v >> 8); }
  Stream& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Stream& U64(uint64_t v) { return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32)); }
  // Writes a one-byte length followed by the bytes. The cast keeps only the low eight bits of the
  // size, so strings written this way must stay under 256 bytes.
  Stream& Short(const std::string& s) { return Byte(static_cast<uint8_t>(s.size())).Raw(s); }
  // An object header is its class name followed by its object name, each with a length prefix. An
  // empty name gives a zero length byte, which the converter prints as a nameless object.
  Stream& Object(const std::string& cls, const std::string& name) { return Short(cls).Short(name); }
  // A zero byte closes a property list, a list, a collection item or an object, depending on where
  // it falls.
  Stream& End() { return Byte(0); }
  // Each value starts with a type byte and is followed by its payload, so Int8(-5) writes 2 and
  // then 0xFB.
  Stream& Int8(int8_t v) { return Byte(2).Byte(static_cast<uint8_t>(v)); }
  Stream& Str(const std::string& s) { return Byte(6).Short(s); }
  Stream& Ident(const std::string& s) { return Byte(7).Short(s); }
  const std::string& Bytes() const { return b_; }

 private:
  std::string b_;
};

// Wraps a stream in the resource header the converter accepts: 0xFF, resource type 10 as a 16-bit
// word, the zero-terminated name, another 16-bit word, then the stream length as a 32-bit word,
// then the stream itself. The damaged-input cases cut this header at each of these points.
std::string WithResourceHeader(const std::string& stream, const std::string& name = "TFORM1") {
  Stream s;
  s.Byte(0xFF).U16(10).Raw(name).Byte(0).U16(0x1030).U32(static_cast<uint32_t>(stream.size())).Raw(stream);
  return s.Bytes();
}

// Fails the current test when conversion is refused, reporting the English error text and the
// offset. The text is still returned, so the caller's comparison reports as well.
std::string Convert(const std::string& bytes) {
  const FormConversion c = FormBinaryToText(bytes);
  EXPECT_TRUE(c.ok) << FormErrorText(c.error, c.offset, zelt::zplEnglish);
  return c.text;
}

// The runs of one text line, "style:text|...", without its line end.
std::string LineRuns(const StyledText& text, size_t line) {
  // A run can span several lines and a line can hold several runs, so each run's text is split at
  // every CRLF while a line counter follows along. Parts on the wanted line are collected and
  // empty parts are dropped, so a run that ends exactly at a line end adds nothing to the next
  // line.
  std::string out;
  size_t current = 0;
  for (const StyledRun& run : text.Runs()) {
    std::string_view piece = text.RunText(run);
    while (!piece.empty()) {
      const size_t end = piece.find("\r\n");
      const std::string_view part = piece.substr(0, end);
      if (current == line && !part.empty()) {
        if (!out.empty()) out += '|';
        out += std::to_string(run.style) + ":" + std::string(part);
      }
      if (end == std::string_view::npos) break;
      ++current;
      piece.remove_prefix(end + 2);
    }
  }
  return out;
}

// Highlights the bytes as a form file with the given thousands separator and fails the test unless
// the status is kOk; the view is then moved out of the result.
SyntaxView ViewOf(const std::string& form, const std::string& separator = ",") {
  HighlightOptions options;
  options.thousandsSeparator = separator;
  HighlightResult result = HighlightBytes(form, SyntaxFileKind::kForm, options);
  EXPECT_EQ(result.status, HighlightStatus::kOk);
  return std::move(result.view);
}

}  // namespace

// Objects nest by position: after an object's properties and their closing zero, further objects
// are its children until a second zero closes the object.
TEST(FormBinary, NestedObjectsAndFlags) {
  Stream s;
  s.Raw("TPF0").Object("TForm1", "Form1");
  s.Short("Left").Int8(10).Short("Caption").Str("Hello").End();
  s.Object("TButton", "Button1").Short("Tag").Int8(-5).End().End();
  // A flag byte before the object header marks the object as inherited or inline. With 0xF3 an
  // integer follows the flag, and the converter prints it in brackets after the class.
  s.Byte(0xF3).Int8(2).Object("TFrame1", "Frame").End().End();  // inherited, with a child position
  s.Byte(0xF4).Object("TFrame2", "Frame2").End().End();          // inline
  s.Object("TPage", "").End().End();                            // nameless
  s.End();
  EXPECT_EQ(Convert(WithResourceHeader(s.Bytes())),
            "object Form1: TForm1\r\n"
            "  Left = 10\r\n"
            "  Caption = 'Hello'\r\n"
            "  object Button1: TButton\r\n"
            "    Tag = -5\r\n"
            "  end\r\n"
            "  inherited Frame: TFrame1 [2]\r\n"
            "  end\r\n"
            "  inline Frame2: TFrame2\r\n"
            "  end\r\n"
            "  object TPage\r\n"
            "  end\r\n"
            "end\r\n");
  // A bare component stream without the resource header reads the same.
  EXPECT_EQ(Convert(s.Bytes()), Convert(WithResourceHeader(s.Bytes())));
}

// Each property below is a name followed by a typed value; the expected text shows how each type
// is printed.
TEST(FormBinary, EveryValueType) {
  Stream s;
  s.Raw("TPF0").Object("TThing", "Thing1");
  s.Short("I16").Byte(3).U16(static_cast<uint16_t>(-1000));
  s.Short("I32").Byte(4).U32(100000);
  s.Short("I64").Byte(19).U64(1ull << 40);
  // An 80-bit extended value: a 64-bit mantissa that includes its integer bit, then a word holding
  // the sign and exponent. 0xC000000000000000 is 1.5 times 2^63, and exponent 0x3FFF scales by
  // 2^0, which gives 1.5.
  s.Short("Ext").Byte(5).U64(0xC000000000000000ull).U16(0x3FFF);     // 1.5
  // Here the sign bit is set and the exponent is one lower: a mantissa of 1.0 times 2^-1, negated,
  // gives -0.5.
  s.Short("ExtNeg").Byte(5).U64(0x8000000000000000ull).U16(0xBFFE);  // -0.5
  s.Short("Sgl").Byte(15).U32(0x3E800000);                           // 0.25
  // A currency value is a 64-bit integer scaled by 10000, so 15000 prints as 1.5 with a c suffix.
  // Single and date values get s and d suffixes.
  s.Short("Cur").Byte(16).U64(15000);                                // 1.5
  s.Short("Dat").Byte(17).U64(0x4000000000000000ull);                // 2.0
  s.Short("Color").Ident("clRed");
  s.Short("F").Byte(8).Short("T").Byte(9).Short("N").Byte(13);
  // A set is a run of length-prefixed names ended by an empty name; an empty name on its own gives
  // [].
  s.Short("Style").Byte(11).Short("fsBold").Short("fsItalic").Short("");
  s.Short("NoStyle").Byte(11).Short("");
  s.Short("Quote").Str("it's");
  s.Short("Lines").Str("a\r\nb");
  s.Short("Ansi").Str("\xC4\xE0");  // code page 1251 bytes stay as they are
  s.Short("Long").Byte(12).U32(3).Raw("abc");
  // A wide string is a 32-bit count of UTF-16 units followed by the units. Non-ASCII units print
  // as #decimal (0x0414 is 1044), while ASCII characters stay quoted.
  s.Short("Wide").Byte(18).U32(3).U16(0x0414).U16(0x0430).U16('!');
  // A UTF-8 string is a 32-bit byte count followed by the bytes. Its two-byte sequence comes out
  // as a single #233, not as two bytes.
  s.Short("Utf8").Byte(20).U32(3).Raw("x\xC3\xA9");
  s.Short("Empty").Str("");
  // A list opens with type 1 and holds values until a zero byte.
  s.Short("Items").Byte(1).Str("a").Str("b").End();
  s.Short("None").Byte(1).End();
  // A collection holds items. Each item may be preceded by an integer index, opens with a 1 and
  // holds properties until a zero; a final zero ends the collection.
  s.Short("Panels").Byte(14);
  s.Int8(3).Byte(1).Short("Width").Int8(50).End();  // an item with its index
  s.Byte(1).End();                                  // an empty item
  s.End();
  // Binary data is a 32-bit length followed by the raw bytes. The 40 bytes of i*7 modulo 256 print
  // as 32 bytes (64 hex digits) on the first line and the remaining 8 on the second, which also
  // carries the closing brace.
  s.Short("Data").Byte(10).U32(40);
  for (int i = 0; i < 40; ++i) s.Byte(static_cast<uint8_t>(i * 7));
  s.End().End();
  EXPECT_EQ(Convert(s.Bytes()),
            "object Thing1: TThing\r\n"
            "  I16 = -1000\r\n"
            "  I32 = 100000\r\n"
            "  I64 = 1099511627776\r\n"
            "  Ext = 1.5\r\n"
            "  ExtNeg = -0.5\r\n"
            "  Sgl = 0.25s\r\n"
            "  Cur = 1.5c\r\n"
            "  Dat = 2.0d\r\n"
            "  Color = clRed\r\n"
            "  F = False\r\n"
            "  T = True\r\n"
            "  N = nil\r\n"
            "  Style = [fsBold, fsItalic]\r\n"
            "  NoStyle = []\r\n"
            "  Quote = 'it'#39's'\r\n"
            "  Lines = 'a'#13#10'b'\r\n"
            "  Ansi = '\xC4\xE0'\r\n"
            "  Long = 'abc'\r\n"
            "  Wide = #1044#1072'!'\r\n"
            "  Utf8 = 'x'#233\r\n"
            "  Empty = ''\r\n"
            "  Items = (\r\n"
            "    'a'\r\n"
            "    'b')\r\n"
            "  None = ()\r\n"
            "  Panels = <\r\n"
            "    item [3]\r\n"
            "      Width = 50\r\n"
            "    end\r\n"
            "    item\r\n"
            "    end>\r\n"
            "  Data = {\r\n"
            "    00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\r\n"
            "    E0E7EEF5FC030A11}\r\n"
            "end\r\n");
}

// A 100-character string is printed as a 64-character piece and a 36-character piece joined by +.
// The pieces start on the line after the property name.
TEST(FormBinary, LongStringsAreSplitIntoPieces) {
  Stream s;
  s.Raw("TPF0").Object("TForm", "F").Short("Hint").Str(std::string(100, 'a')).End().End();
  EXPECT_EQ(Convert(s.Bytes()), "object F: TForm\r\n"
                                "  Hint = \r\n"
                                "    '" + std::string(64, 'a') + "' +\r\n"
                                "    '" + std::string(36, 'a') + "'\r\n"
                                "end\r\n");
}

TEST(FormBinary, DamagedInputGivesAnError) {
  Stream good;
  good.Raw("TPF0").Object("TForm1", "Form1").Short("Caption").Str("Hello");
  good.Short("Data").Byte(10).U32(3).Raw("abc").End().End();
  const std::string resource = WithResourceHeader(good.Bytes());
  ASSERT_TRUE(FormBinaryToText(resource).ok);
  // Every cut-off copy is refused, wherever the cut falls.
  for (size_t n = 2; n < resource.size(); ++n) {
    // n runs from 2 to one short of the whole resource, so every cut in the header, the name, the
    // length field and the stream is tried. Each must give empty text and an offset no further
    // than the cut.
    const FormConversion c = FormBinaryToText(resource.substr(0, n));
    EXPECT_FALSE(c.ok) << n;
    EXPECT_TRUE(c.text.empty());
    EXPECT_LE(c.offset, n);
  }
  // Each case hits one check: the signature after the header, the resource type, an ordinal name
  // with too few bytes, and a name without its zero. The rest are a type byte with no meaning,
  // string and binary lengths far past the remaining bytes (which must give kTruncated), a
  // collection item not opened by a list, and a non-integer after a flag byte.
  const struct {
    const char* name;
    std::string bytes;
    FormError error;
  } cases[] = {
      {"no signature", WithResourceHeader("TPF1\x06" "TForm1"), FormError::kBadSignature},
      {"resource type not 10", "\xFF\x0A\x01TFORM1", FormError::kBadResourceHeader},
      {"ordinal resource name cut short", std::string("\xFF\x0A\x00\xFFT", 5), FormError::kBadResourceHeader},
      {"unterminated resource name", std::string("\xFF\x0A\x00TFORM1", 9), FormError::kBadResourceHeader},
      {"unknown value type", Stream().Raw("TPF0").Object("T", "N").Short("P").Byte(0x7F).Bytes(), FormError::kBadValueType},
      {"string longer than the data", Stream().Raw("TPF0").Object("T", "N").Short("P").Byte(12).U32(0xFFFFFFFF).Raw("ab").Bytes(),
       FormError::kTruncated},
      {"wide string longer than the data", Stream().Raw("TPF0").Object("T", "N").Short("P").Byte(18).U32(0x80000000).Bytes(),
       FormError::kTruncated},
      {"binary longer than the data", Stream().Raw("TPF0").Object("T", "N").Short("P").Byte(10).U32(0xFFFFFFF0).Bytes(),
       FormError::kTruncated},
      {"collection item that is not a list", Stream().Raw("TPF0").Object("T", "N").Short("P").Byte(14).Byte(5).Bytes(),
       FormError::kBadValueType},
      {"child position that is not an integer", Stream().Raw("TPF0").Byte(0xF2).Byte(6).Bytes(), FormError::kBadValueType},
  };
  for (const auto& c : cases) {
    const FormConversion result = FormBinaryToText(c.bytes);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_LE(result.offset, c.bytes.size()) << c.name;
  }
  // cases[4] is the unknown value type; its offset must point at the type byte, which is the last
  // byte of that input.
  const FormConversion bad = FormBinaryToText(cases[4].bytes);
  EXPECT_EQ(bad.offset, cases[4].bytes.size() - 1);  // the unknown type byte itself
}

// The first input opens 100000 nested lists. The second writes 100000 objects, each closing only
// its property list, so every object is a child of the one before. Both must stop with kTooDeep.
TEST(FormBinary, DeepNestingIsRefusedNotOverflowed) {
  Stream lists;
  lists.Raw("TPF0").Object("T", "N").Short("P");
  for (int i = 0; i < 100000; ++i) lists.Byte(1);
  EXPECT_EQ(FormBinaryToText(lists.Bytes()).error, FormError::kTooDeep);
  Stream objects;
  objects.Raw("TPF0");
  for (int i = 0; i < 100000; ++i) objects.Object("T", "N").End();
  EXPECT_EQ(FormBinaryToText(objects.Bytes()).error, FormError::kTooDeep);
}

// The error text carries the offset in either language. HighlightBytes reports a damaged form
// through its status and passes on the converter's error code.
TEST(FormBinary, ErrorTextsInBothLanguages) {
  EXPECT_EQ(FormErrorText(FormError::kTruncated, 12, zelt::zplEnglish),
            "The form file is damaged: the data ends too early (at offset 12)");
  EXPECT_EQ(FormErrorText(FormError::kTruncated, 12, zelt::zplRussian),
            "Файл формы повреждён: данные обрываются (по смещению 12)");
  HighlightResult result = HighlightBytes("\xFF\x0A\x00", SyntaxFileKind::kForm, HighlightOptions{});
  EXPECT_EQ(result.status, HighlightStatus::kDamagedForm);
  EXPECT_EQ(result.formError, FormError::kBadResourceHeader);
}

namespace {

// The numbers in the comments are the line indices that LineRuns and the object list use.
const char kForm[] =
    "object Form1: TForm1\r\n"             // 0
    "  Left = 10\r\n"                      // 1
    "  Caption = 'Hello'\r\n"              // 2
    "  OnClick = FormClick\r\n"            // 3
    "  Font.Charset = DEFAULT_CHARSET\r\n" // 4
    "  Visible = False\r\n"                // 5
    "  Style = [fsBold]\r\n"               // 6
    "  Menu = MainMenu1\r\n"               // 7
    "  Hint = SomeIdent\r\n"               // 8
    "  Top = -8\r\n"                       // 9
    "  object Panel1: TPanel\r\n"          // 10
    "    object Button1: TButton\r\n"      // 11
    "      Caption = 'Edit object'\r\n"    // 12
    "    end\r\n"                          // 13
    "  end\r\n"                            // 14
    "  Width = 5\r\n"                      // 15
    "  object TTabPage\r\n"                // 16
    "  end\r\n"                            // 17
    "  object TPage\r\n"                   // 18
    "    Left = 0\r\n"                     // 19
    "    Top = 0\r\n"                      // 20
    "    Caption = 'English'\r\n"          // 21
    "  end\r\n"                            // 22
    "  inherited Frame1: TFrame1\r\n"      // 23
    "  end\r\n"                            // 24
    "end\r\n"                              // 25
    "end\r\n";                             // 26: an extra end closes nothing

}  // namespace

// Each expected string lists a line's runs as style:text. An object line splits into keyword, name
// and class, and an end line gets a note naming the object it closes. A value's style depends on
// the kind of value.
TEST(FormView, LineColours) {
  const SyntaxView view = ViewOf(kForm);
  const StyledText& t = view.text;
  const struct {
    size_t line;
    const char* runs;
  } cases[] = {
      {0, "1:object|3: Form1|1: : TForm1"},
      {1, "0:  Left = |7:10"},
      {2, "0:  Caption = |10:'Hello'"},
      {3, "0:  OnClick = |4:FormClick"},
      {4, "0:  Font.Charset = |1:DEFAULT_CHARSET"},
      {5, "0:  Visible = |12:False"},
      {6, "0:  Style = |6:[fsBold]"},
      {7, "0:  Menu = |5:MainMenu1"},
      {8, "0:  Hint = |6:SomeIdent"},
      {9, "0:  Top = |7:-8"},
      {10, "1:  object|3: Panel1|1: : TPanel"},
      {12, "0:      Caption = |10:'Edit object'"},  // a value mentioning object is no object line
      {13, "1:    end|2:   Button1"},
      {14, "1:  end|2:   Panel1"},
      {16, "1:  object|3: TTabPage (Undefined)|1: :"},
      {17, "1:  end|2:   TTabPage (Undefined)"},
      {18, "1:  object|3: tPage|14: : (\xE2\x80\x9C" "English\xE2\x80\x9D)"},
      {23, "1:  inherited|3: Frame1|1: : TFrame1"},
      {24, "1:  end|2:   Frame1"},
      {25, "1:end|2:   Form1"},
      {26, "1:end"},
  };
  for (const auto& c : cases) EXPECT_EQ(LineRuns(t, c.line), c.runs) << c.line;
  // 27 CRLFs give 27 lines, so a final CRLF adds no empty line.
  EXPECT_EQ(t.LineCount(), 27u);
  // The view is not marked converted for text input; in BinaryFormShowsLikeItsTextForm it is set
  // for binary input.
  EXPECT_FALSE(view.converted);
}

// Objects are listed in the order they open, each with its depth, first line and the line of its
// closing end. The nameless TPage entry takes its label from the Caption line inside it.
TEST(FormView, ObjectListAndCaretLink) {
  const SyntaxView view = ViewOf(kForm);
  const struct {
    const char* label;
    int depth;
    uint32_t line, lastLine;
  } expected[] = {
      {"Form1", 0, 0, 25},
      {"Panel1", 1, 10, 14},
      {"Button1", 2, 11, 13},
      {"TTabPage (Undefined)", 1, 16, 17},
      {"tPage: \xE2\x80\x9C" "English\xE2\x80\x9D", 1, 18, 22},
      {"Frame1", 1, 23, 24},
  };
  ASSERT_EQ(view.objects.size(), std::size(expected));
  for (size_t i = 0; i < view.objects.size(); ++i) {
    EXPECT_EQ(view.objects[i].label, expected[i].label) << i;
    EXPECT_EQ(view.objects[i].depth, expected[i].depth) << i;
    EXPECT_EQ(view.objects[i].line, expected[i].line) << i;
    EXPECT_EQ(view.objects[i].lastLine, expected[i].lastLine) << i;
  }
  // maxDepth is the deepest depth listed, which is Button1 at 2.
  EXPECT_EQ(view.maxDepth, 2);
  // A click on a line selects the innermost object holding it.
  const struct {
    uint32_t line;
    int object;
  } clicks[] = {{0, 0}, {9, 0}, {10, 1}, {12, 2}, {13, 2}, {14, 1}, {15, 0}, {16, 3}, {20, 4}, {25, 0}, {26, -1}};
  for (const auto& c : clicks) EXPECT_EQ(ObjectAtLine(view.objects, c.line), c.object) << c.line;
}

// Inside a collection between < and >, item and end lines get the keyword style but close no
// object, and end as a property value stays a value. Only the last end closes StatusBar1, so its
// lastLine is 9.
TEST(FormView, CollectionItemsDoNotCloseObjects) {
  const SyntaxView view = ViewOf(
      "object StatusBar1: TStatusBar\r\n"
      "  Panels = <\r\n"
      "    item\r\n"
      "      Width = 50\r\n"
      "    end\r\n"
      "    item\r\n"
      "      Width = 60\r\n"
      "    end>\r\n"
      "  Kind = end\r\n"
      "end\r\n");
  EXPECT_EQ(LineRuns(view.text, 4), "1:    end");
  EXPECT_EQ(LineRuns(view.text, 7), "1:    end>");
  EXPECT_EQ(LineRuns(view.text, 8), "0:  Kind = |6:end");
  EXPECT_EQ(LineRuns(view.text, 9), "1:end|2:   StatusBar1");
  ASSERT_EQ(view.objects.size(), 1u);
  EXPECT_EQ(view.objects[0].lastLine, 9u);
}

TEST(FormView, HexBlocksCollapse) {
  std::string form = "object Image1: TImage\r\n  Picture.Data = {\r\n";
  for (int i = 0; i < 100; ++i) form += "    " + std::string(64, i % 2 ? 'A' : '0') + "\r\n";
  form += "    00}\r\n  Left = 1\r\nend\r\n";
  SyntaxView view = ViewOf(form);
  EXPECT_EQ(LineRuns(view.text, 1), "0:  Picture.Data = |9:{ \xC2\xAB\xC2\xAB\xC2\xAB Hexadecimal data: 3,201 bytes \xC2\xBB\xC2\xBB\xC2\xBB }");
  EXPECT_EQ(LineRuns(view.text, 2), "0:  Left = |7:1");
  EXPECT_EQ(view.text.LineCount(), 4u);
  EXPECT_EQ(view.objects[0].lastLine, 3u);

  // A code page 1251 text gets the note and the separator in its own encoding.
  form.insert(form.find("Left"), "Hint = '\xCF\xF0\xE8\xE2\xE5\xF2'\r\n  ");
  // The separator is passed in UTF-8. In the single-byte view, both the separator and the note's
  // marks appear as single bytes, as the searched string shows.
  view = ViewOf(form, "\xC2\xA0");
  EXPECT_EQ(view.encoding, TextEncoding::kAnsi1251);
  EXPECT_NE(view.text.Text().find("{ \xAB\xAB\xAB Hexadecimal data: 3\xA0" "201 bytes \xBB\xBB\xBB }"), std::string::npos);
}

// Counts are lines of the view. A brace inside a string, or one followed by non-hex text, leaves
// the lines alone. An open block with no closing brace still collapses to the end of the file
// (three lines to one), and a bare brace item in a list merges with its hex line (four lines to
// three).
TEST(FormView, OnlyHexadecimalLinesCollapse) {
  const struct {
    const char* name;
    std::string form;
    size_t lines;  // lines of the view
  } cases[] = {
      {"brace inside a string list", "  Lines.Strings = (\r\n    '{ not data'\r\n    'x }')\r\n", 3},
      {"text lines after a brace", "  Data = {\r\n    not hex\r\n    00}\r\n", 3},
      {"empty data on one line", "  Data = {}\r\n  Left = 1\r\n", 2},
      {"data to the end of the file", "  Data = {\r\n    0011\r\n    2233\r\n", 1},
      {"data item in a list", "  Items = (\r\n    {\r\n    0011}\r\n    'a')\r\n", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(ViewOf(c.form).text.LineCount(), c.lines) << c.name;
}

// A TPage with no Caption inside it gets an empty caption instead of reading past the text.
TEST(FormView, PageCaptionNeverReadsPastTheEnd) {
  const SyntaxView view = ViewOf("object TPage\r\nend\r\n");
  ASSERT_EQ(view.objects.size(), 1u);
  EXPECT_EQ(view.objects[0].label, "tPage: \xE2\x80\x9C\xE2\x80\x9D");
}

// The binary stream must convert to the same text as the hand-written form, with the same number
// of runs and the same styles, and its view is marked converted.
TEST(FormView, BinaryFormShowsLikeItsTextForm) {
  Stream s;
  s.Raw("TPF0").Object("TForm1", "Form1").Short("Caption").Str("Hello").Short("Visible").Byte(8).End();
  s.Object("TButton", "Button1").Short("OnClick").Ident("Button1Click").End().End();
  s.End();
  const std::string text =
      "object Form1: TForm1\r\n  Caption = 'Hello'\r\n  Visible = False\r\n"
      "  object Button1: TButton\r\n    OnClick = Button1Click\r\n  end\r\nend\r\n";
  const SyntaxView fromBinary = ViewOf(WithResourceHeader(s.Bytes()));
  const SyntaxView fromText = ViewOf(text);
  EXPECT_TRUE(fromBinary.converted);
  EXPECT_EQ(fromBinary.text.Text(), fromText.text.Text());
  ASSERT_EQ(fromBinary.text.Runs().size(), fromText.text.Runs().size());
  for (size_t i = 0; i < fromText.text.Runs().size(); ++i)
    EXPECT_EQ(fromBinary.text.Runs()[i].style, fromText.text.Runs()[i].style) << i;
  EXPECT_EQ(fromBinary.objects.size(), 2u);
}

// Digits are grouped in threes from the right with the given separator; numbers under 1000 get no
// separator.
TEST(FormView, CountsWithThousandsSeparators) {
  EXPECT_EQ(FormatCount(0, ","), "0");
  EXPECT_EQ(FormatCount(999, ","), "999");
  EXPECT_EQ(FormatCount(1000, ","), "1,000");
  EXPECT_EQ(FormatCount(1234567, " "), "1 234 567");
}
