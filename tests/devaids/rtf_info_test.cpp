// RTF information: the item table, dates, escapes, the reading of the information group and of
// user properties, and the search of a string across read windows.
#include <gtest/gtest.h>

#include <string>

#include "../search/TempFolder.h"
#include "devaids/RtfInfo.h"

using namespace zelt::devaids;
using zelt::search::testing::TempFolder;

namespace {

// Builds read options with only the month style and date order set; every other field keeps its
// default.
RtfReadOptions Options(RtfMonthStyle month = rmsShortName, DateOrder order = DateOrder::kDayMonthYear) {
  RtfReadOptions o;
  o.monthStyle = month;
  o.order = order;
  return o;
}

TEST(RtfInfo, DatesInEveryOrderAndMonthStyle) {
  struct Case {
    const char* body;
    RtfMonthStyle month;
    DateOrder order;
    const char* expected;
  };
  const Case cases[] = {
      {"\\yr2005\\mo3\\dy7\\hr9\\min5", rmsShortName, DateOrder::kDayMonthYear, "07 Mar 2005, 09:05"},
      {"\\yr2005\\mo3\\dy7\\hr9\\min5\\sec30", rmsNumber, DateOrder::kDayMonthYear, "07/03/2005, 09:05:30"},
      {"\\yr2005\\mo3\\dy17\\hr19\\min45", rmsNumber, DateOrder::kMonthDayYear, "03 17, 2005, 19:45"},
      {"\\yr2005\\mo12\\dy1\\hr0\\min0", rmsShortName, DateOrder::kYearMonthDay, "2005, Dec 01, 00:00"},
      // A month outside 1..12 shows as its number; fields that are not numbers read as far as they are.
      {"\\yr2005\\mo13\\dy1\\hr1\\min2", rmsShortName, DateOrder::kDayMonthYear, "01 13 2005, 01:02"},
      {"\\yrabc\\mo2x\\dy\\hr\\min", rmsShortName, DateOrder::kDayMonthYear, "00 Feb 0, 00:00"},
      {"", rmsName, DateOrder::kDayMonthYear, "00 0 0, 00:00"},
  };
  // Day, hour and minute are padded to two digits (7 becomes 07), while the year is not (an unread
  // year prints as 0).
  for (const Case& c : cases) EXPECT_EQ(RE_RtfTime2Standard(c.body, Options(c.month, c.order)), c.expected) << c.body;
}

TEST(RtfInfo, HexEscapesAndBrokenOnes) {
  // Each \' followed by two hex digits becomes that single byte (\'e9 gives 0xE9); other control
  // words such as \b pass through unchanged.
  EXPECT_EQ(RE_RtfChar2Standard("Caf\\'e9 \\'d0\\'f3\\b"), "Caf\xE9 \xD0\xF3\\b");
  EXPECT_EQ(RE_RtfChar2Standard("no escapes \\par"), "no escapes \\par");
  // Without two hexadecimal digits the escape stays as it is, also at the very end.
  EXPECT_EQ(RE_RtfChar2Standard("a\\'zz b\\'4"), "a\\'zz b\\'4");
  EXPECT_EQ(RE_RtfChar2Standard("end\\'"), "end\\'");
}

TEST(RtfInfo, GroupNames) {
  // Names are looked up by index and interface language; indices 0 and 23 both give an empty
  // string.
  EXPECT_EQ(RE_RtfInfoGroupName(12, zelt::zplEnglish), "Characters (with spaces)");
  EXPECT_EQ(RE_RtfInfoGroupName(14, zelt::zplRussian), "Количество страниц");
  EXPECT_EQ(RE_RtfInfoGroupName(0, zelt::zplEnglish), "");
  EXPECT_EQ(RE_RtfInfoGroupName(23, zelt::zplEnglish), "");
}

TEST(RtfInfo, ReadsTheInformationGroup) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\info{\\title Caf\\'e9}\r\n{\\author Ann}{\\*\\company ACME}"
      "{\\creatim\\yr2005\\mo3\\dy7\\hr9\\min5}{\\nofcharsws120}{\\nofchars100}{\\nofpages3}"
      "{\\edmins125}{\\operator Bob}{\\unknown x}}\\pard text}";
  // The unknown group is skipped, leaving nine entries and nine bits set in items, one bit per
  // stored entry.
  const RtfInformation info = RtfInformationFromBytes(rtf, Options());
  ASSERT_TRUE(info.found);
  EXPECT_EQ(*info.First(kRtfTitle), "Caf\xE9");
  EXPECT_EQ(*info.First(kRtfAuthor), "Ann");
  EXPECT_EQ(*info.First(kRtfCompany), "ACME");
  EXPECT_EQ(*info.First(kRtfCreated), "07 Mar 2005, 09:05");
  EXPECT_EQ(*info.First(kRtfCharsWithSpaces), "120");  // not taken as "{\nofchars"
  EXPECT_EQ(*info.First(kRtfChars), "100");
  EXPECT_EQ(*info.First(kRtfEditMinutes), "125");
  EXPECT_EQ(info.First(kRtfSubject), nullptr);
  EXPECT_FALSE(info.HasUserProperties());
  EXPECT_EQ(info.list.size(), 9u);
  EXPECT_EQ(info.items, (1u << 20) | (1u << 1) | (1u << 4) | (1u << 5) | (1u << 12) | (1u << 13) | (1u << 14) |
                            (1u << 7) | (1u << 16));
}

TEST(RtfInfo, UnicodePairGroupIsSkippedWhole) {
  const std::string rtf = "{\\info{\\upr{\\title T1}{\\*\\ud{\\title T2}}}{\\author Ann}}";
  const RtfInformation info = RtfInformationFromBytes(rtf, Options());
  ASSERT_EQ(info.list.size(), 1u);
  EXPECT_EQ(info.list[0].index, kRtfAuthor);
  // Without "}}}" the reading ends there, whatever follows.
  EXPECT_FALSE(RtfInformationFromBytes("{\\info{\\upr{\\title T1}{\\author Ann}", Options()).found);
}

TEST(RtfInfo, UserProperties) {
  // Boolean property text follows the global interface language, so the language is set first and
  // restored at the end for the tests that follow.
  zelt::SetInterfaceLanguage(zelt::zplEnglish);
  const std::string rtf =
      "{\\info{\\title T}}{\\*\\userprops {\\propname Checked}\\proptype11{\\staticval 1}"
      "{\\propname Off }\\proptype11{\\staticval 0}{\\propname Count}\\proptype3{\\staticval 42}"
      "{\\propname Note}\\proptype30{\\staticval caf\\'e9}}";
  // Each property is a \propname group, a \proptype word and a \staticval group. Type 11 values
  // print as Yes or No, the trailing blank in "Off " is dropped, and escapes in values are turned
  // into bytes.
  const RtfInformation info = RtfInformationFromBytes(rtf, Options());
  ASSERT_TRUE(info.HasUserProperties());
  std::vector<std::string> props;
  for (const RtfInfoEntry& e : info.list)
    if (e.index == kRtfUserProperty) props.push_back(e.text);
  EXPECT_EQ(props, (std::vector<std::string>{"Checked\tYes", "Off\tNo", "Count\t42", "Note\tcaf\xE9"}));
  zelt::SetInterfaceLanguage(zelt::zplRussian);
  const RtfInformation ru = RtfInformationFromBytes(rtf, Options());
  // list[0] is the title entry, so list[1] is the first user property.
  EXPECT_EQ(ru.list[1].text, "Checked\t\xC4\xE0");  // "Да" in code page 1251
  zelt::SetInterfaceLanguage(zelt::zplEnglish);
}

TEST(RtfInfo, CutOrDamagedGroupsEndTheReading) {
  struct Case {
    const char* rtf;
    size_t entries;
  };
  // Reading stops at the first cut or damaged group and keeps what was read before it; found is
  // true exactly when something was stored.
  const Case cases[] = {
      {"no information group", 0},
      {"{\\info", 0},
      {"{\\info{\\title T}{\\author cut", 1},     // cut by the read size
      {"{\\info}", 0},                             // nothing stored
      {"{\\info{\\title T}}{\\*\\userprops {\\propname X", 1},  // a property without terminator
      {"{\\info{\\title T}}{\\*\\userprops {\\propname X}\\protype3{\\staticval 1}}", 1},  // wrong control word
      {"{\\info{\\title T}}{\\*\\userprops {\\propname X}\\proptype3}}", 2},  // a value without blank
      {"{\\info{\\title \\'}}", 1},
  };
  for (const Case& c : cases) {
    const RtfInformation info = RtfInformationFromBytes(c.rtf, Options());
    EXPECT_EQ(info.list.size(), c.entries) << c.rtf;
    EXPECT_EQ(info.found, c.entries > 0) << c.rtf;
  }
}

TEST(RtfInfo, FindStringAcrossWindowsAndReadFromOffset) {
  TempFolder folder("rtfinfo");
  // The info group starts at offset 65533, so every window size here, including 65536, must find a
  // match that straddles a window edge.
  folder.Write("big.rtf", std::string(65533, 'x') + "{\\info{\\title Far}}");
  const std::string path = folder.Path("big.rtf");
  for (size_t window : {size_t(4), size_t(7), size_t(1024), size_t(65536)})
    EXPECT_EQ(FindStringInFile(path, "{\\info", window), 65533) << window;
  EXPECT_EQ(FindStringInFile(path, "{\\nothere", 65536), -1);
  EXPECT_EQ(FindStringInFile(path, "{\\info", 1), 65533);  // a window shorter than the string
  folder.Write("tiny.rtf", "{\\in");
  // A file shorter than the searched string and a missing file both give -1.
  EXPECT_EQ(FindStringInFile(folder.Path("tiny.rtf"), "{\\info", 65536), -1);
  EXPECT_EQ(FindStringInFile(folder.Path("missing.rtf"), "{\\info", 65536), -1);

  // Reading starts at the offset FindStringInFile reports and covers the given read size; a
  // negative offset gives found false.
  const RtfInformation info = RE_GetRtfInformation(path, 65533, Options(), 32768);
  ASSERT_TRUE(info.found);
  EXPECT_EQ(*info.First(kRtfTitle), "Far");
  EXPECT_FALSE(RE_GetRtfInformation(path, -1, Options(), 32768).found);
  EXPECT_FALSE(RE_GetRtfInformation(path, 0, Options(), 32768).found);  // the group lies beyond the read
}

}  // namespace
