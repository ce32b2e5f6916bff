#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "devaids/RichEditEngine.h"
#include "ui/Language.h"

namespace zelt::devaids {
namespace {

TEST(EditorSearch, StartsOnTheSelectionAndContinuesAfterEachMatch) {
  StringDocument doc(u"one Two one two ONE");
  SearchSession s;
  EXPECT_EQ(s.Find(doc, u"  ", 0), SearchOutcome::EmptyFind);
  EXPECT_FALSE(s.CanSearchAgain());

  // No selection: the whole text, forward, each match selected; the range start follows.
  long a = 0, b = 0;
  EXPECT_EQ(s.Find(doc, u"one", 0), SearchOutcome::Found);
  doc.Selection(a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 3);
  EXPECT_TRUE(s.CanSearchAgain());
  EXPECT_EQ(s.Find(doc, u"ONE", 0), SearchOutcome::Found);  // same text ignoring case: goes on
  doc.Selection(a, b);
  EXPECT_EQ(a, 8);
  EXPECT_EQ(s.Again(doc), SearchOutcome::Found);
  doc.Selection(a, b);
  EXPECT_EQ(a, 16);
  EXPECT_EQ(s.Again(doc), SearchOutcome::NotFound);  // the range is the whole text again
  EXPECT_EQ(s.RangeStart(), 0);
  EXPECT_EQ(s.RangeEnd(), -1);
  EXPECT_EQ(s.Again(doc), SearchOutcome::Found);     // "Continue search?" Yes: from the start
  doc.Selection(a, b);
  EXPECT_EQ(a, 0);

  // Changed options start a new search over the selection.
  doc.Select(4, 15);
  EXPECT_EQ(s.Find(doc, u"one", soMatchCase), SearchOutcome::Found);
  doc.Selection(a, b);
  EXPECT_EQ(a, 8);
  EXPECT_EQ(s.Again(doc), SearchOutcome::NotFound);  // "one" at 16 lies outside the selection

  // Whole words only.
  StringDocument words(u"bone one_x one");
  SearchSession w;
  EXPECT_EQ(w.Find(words, u"one", soWholeWord), SearchOutcome::Found);
  words.Selection(a, b);
  EXPECT_EQ(a, 11);
  // Cyrillic case folding.
  StringDocument russian(u"Привет ПРИВЕТ");
  SearchSession r;
  EXPECT_EQ(r.Find(russian, u"привет", 0), SearchOutcome::Found);
  EXPECT_EQ(r.Again(russian), SearchOutcome::Found);
  russian.Selection(a, b);
  EXPECT_EQ(a, 7);
}

TEST(EditorSearch, ReplaceAllMakesOnePassEvenWhenTheReplacementHoldsTheFindText) {
  const struct {
    const char16_t* text;
    const char16_t* find;
    const char16_t* replacement;
    long selStart, selEnd;
    int count;
    const char16_t* result;
  } cases[] = {
      {u"a a a", u"a", u"aa", 0, 0, 3, u"aa aa aa"},
      {u"xAx", u"a", u"[a]", 0, 0, 1, u"x[a]x"},
      {u"ab ab ab ab", u"ab", u"abab", 3, 8, 2, u"ab abab abab ab"},  // only inside the selection
      {u"cat cat", u"cat", u"", 0, 0, 2, u" "},
      {u"none here", u"cat", u"dog", 0, 0, 0, u"none here"},
  };
  for (const auto& c : cases) {
    StringDocument doc(c.text);
    doc.Select(c.selStart, c.selEnd);
    SearchSession s;
    EXPECT_EQ(s.Replace(doc, c.find, c.replacement, 0, true), c.count);
    EXPECT_EQ(doc.Text(), c.result);
  }
  // Replace one at a time: each goes on after the inserted text.
  StringDocument doc(u"a a");
  SearchSession s;
  EXPECT_EQ(s.Replace(doc, u"a", u"aa", 0, false), 1);
  EXPECT_EQ(s.Replace(doc, u"a", u"aa", 0, false), 1);
  EXPECT_EQ(doc.Text(), u"aa aa");
  EXPECT_EQ(s.Again(doc), SearchOutcome::NotFound);
}

#ifndef _WIN32
// iconv runs where the tests run natively; the Windows builds of the test check the rest.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    if (pclose(p) != 0) out = "<failed>";
  }
  return out;
}
#endif

TEST(EditorText, DosTestAndRecodingAgreeWithIconv) {
#ifndef _WIN32
  // Every letter and sign both code pages have: 866 bytes recoded as iconv does.
  std::string oem;
  for (int b = 0x80; b <= 0xAF; ++b) oem += static_cast<char>(b);
  for (int b = 0xE0; b <= 0xF7; ++b) oem += static_cast<char>(b);
  oem += "\xFC\xFF Hello 123\r\n";
  const std::string file = ::testing::TempDir() + "editor_oem.txt";
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(oem.data(), 1, oem.size(), f);
    std::fclose(f);
  }
  const std::string iconv = RunCommand("iconv -f cp866 -t cp1251 '" + file + "'");
  std::remove(file.c_str());
  ASSERT_NE(iconv, "<failed>") << "iconv is missing or failed";
  EXPECT_EQ(DosToAnsi(oem), iconv);
#endif

  const struct { std::string text; bool dos; } cases[] = {
      {"\x8F\xE0\xA8\xA2\xA5\xE2 \xAC\xA8\xE0", true},          // "Привет мир" in 866
      {"\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0", false},         // the same in 1251
      {"plain ASCII text", false},                              // no Windows letters at all
      {"\x8F\xA0\xA0\xE0", true},                               // three DOS letters, one Windows letter
      {"\xCF\x8F", false},                                      // as many Windows letters as DOS ones
      {"\x8F\xE0\xA8\xA2\xA5\xE2\x01", false},                  // a control byte
      {"\x8F\xE0\xA8\xA2\xA5\xE2\t\r\n\x0C", true},             // tab, line ends and form feed are fine
      {std::string(1024, 'a') + "\x01", false},                 // beyond 1024 bytes: not looked at...
  };
  for (const auto& c : cases) EXPECT_EQ(IsDosText(c.text), c.dos) << c.text;
  EXPECT_FALSE(IsDosText(std::string(1024, '\x80') + "\xC0"));  // ...nor are letters there
  EXPECT_TRUE(IsDosText(std::string(1000, '\x80') + "\xC0"));
}

TEST(EditorText, GapsAndStatistics) {
  EXPECT_EQ(CompressBlanks(u"  a   b\t  c "), u" a b\t c ");
  const struct { std::string text; TextStatistics want; } cases[] = {
      {"", {1, 0, 0, 0, 0}},
      {"Hello, world's 42 end", {1, 21, 3, 0, 1}},
      {"one\r\ntwo\rthree\nfour", {4, 19, 4, 0, 0}},
      {"\xCF\xF0\xE8\xE2\xE5\xF2 mir\xB8 2024abc", {1, 19, 2, 2, 1}},  // a class change starts a word
  };
  for (const auto& c : cases) {
    const TextStatistics s = CountText(c.text);
    EXPECT_EQ(s.lines, c.want.lines) << c.text;
    EXPECT_EQ(s.characters, c.want.characters) << c.text;
    EXPECT_EQ(s.english, c.want.english) << c.text;
    EXPECT_EQ(s.russian, c.want.russian) << c.text;
    EXPECT_EQ(s.numerals, c.want.numerals) << c.text;
  }
  EXPECT_EQ(StatisticsText({2, 12345, 3, 4, 5}, 1048576),
            "File size\t\t1,048,576\rTotal\tLines\t\t2\r\tCharacters\t12,345\r\tWords\t\t7\r"
            "\t       English\t3\r\t       Russian\t4\r\tNumerals\t5");
  SetInterfaceLanguage(zplRussian);
  EXPECT_EQ(StatisticsText({1, 1, 0, 0, 0}, -1).substr(0, 11), "Итого\t");
  SetInterfaceLanguage(zplEnglish);
}

TEST(EditorText, MergeJoinsPiecesWithThreeParagraphBreaks) {
  EXPECT_EQ(MergeRtf({"{\\rtf1 A}\r\n", "{\\rtf1 B}", "{\\rtf1 C}\r\n"}),
            "{\\rtf1 A\\par \\par \\par \\rtf1 B\\par \\par \\par \\rtf1 C}\r\n");
  EXPECT_EQ(MergeRtf({"{\\rtf1 only}"}), "{\\rtf1 only}");
  // A piece without a closing (or opening) brace is taken whole.
  EXPECT_EQ(MergeRtf({"{\\rtf1 cut", "no braces"}), "{\\rtf1 cut\\par \\par \\par no braces");
  EXPECT_EQ(MergeRtf({}), "");
}

TEST(EditorRuler, MarkersAndIndentsRoundTrip) {
  const RulerMarkers m = MarkersForIndents(18, 36, 9, 600);
  EXPECT_EQ(m.first, 26);   // 18 * 4/3 + 2
  EXPECT_EQ(m.left, 74);    // (36 + 18) * 4/3 + 2
  EXPECT_EQ(m.right, 574);  // 600 - (9 + 6) * 4/3 - 6
  const ParagraphIndents p = IndentsForMarkers(m, 10, 600);
  EXPECT_EQ(p.first, 19);   // (26 + 5 - 6) / (4/3) = 18.75
  EXPECT_EQ(p.left, 36);    // (74 + 5 - 6) / (4/3) = 54.75, less the first indent
  EXPECT_EQ(p.right, 10);   // (600 + 5 - 574 - 2) / (4/3) - 12 = 9.75
}

TEST(EditorTables, UnderlineByteAndKeyboardLanguages) {
  EXPECT_EQ(UnderlineByte(1, 0), 1);
  EXPECT_EQ(UnderlineByte(8, 9), 8 + 16 * 9);
  EXPECT_EQ(UnderlineByte(9, 15), 0xF9);
  EXPECT_EQ(KeyboardLanguages().size(), 123u);
  const struct { uint16_t id; const char* code; } cases[] = {{1049, "RU"}, {1037, "HE"}, {1033, "EN"}, {20490, "ES"}, {1, "AR"}};
  for (const auto& c : cases) {
    const KeyboardLanguage* row = FindKeyboardLanguage(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_STREQ(row->code, c.code);
  }
  EXPECT_STREQ(FindKeyboardLanguage(1025)->ru, "Арабский (Саудовская Аравия)");
  EXPECT_STREQ(FindKeyboardLanguage(1033)->en, "English");
  EXPECT_STREQ(FindKeyboardLanguage(1049)->ru, "Русский (Российская Федерация)");
  for (const KeyboardLanguage& row : KeyboardLanguages()) {  // every row has both names
    EXPECT_NE(row.en, nullptr) << row.id;
    EXPECT_NE(row.ru, nullptr) << row.id;
  }
  EXPECT_EQ(FindKeyboardLanguage(1064), nullptr);
}

}  // namespace
}  // namespace zelt::devaids
