// The reference catalogs: row counts, order, letter marks, constants, find and families.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "devaids/RttiCatalog.h"

namespace zelt::devaids {
namespace {

class FakeLocale : public LocaleSource {
 public:
  // Takes the map by value and moves it into the member, so the literal tables below are copied
  // once.
  explicit FakeLocale(std::map<std::string, std::string, std::less<>> values) : values_(std::move(values)) {}
  // The std::less<> comparator on the map lets find take the string_view directly, without
  // building a std::string key.
  std::string Value(std::string_view name) const override {
    auto it = values_.find(name);
    // Any name not in the map yields "?" instead of an empty string.
    return it == values_.end() ? "?" : it->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// English settings: "," groups thousands, "." marks decimals and "," separates list items.
const FakeLocale kEnglish({{"ThousandSeparator", ","}, {"DecimalSeparator", "."}, {"ListSeparator", ","}});
// Russian settings: a two-byte sequence groups thousands, "," marks decimals and ";" separates
// list items. ConstantValuesByKind expects those same two bytes between digit groups.
const FakeLocale kRussian({{"ThousandSeparator", "\xC2\xA0"}, {"DecimalSeparator", ","}, {"ListSeparator", ";"}});

// Counts rows that are not separators. BuildTab interleaves separator rows with named ones, so
// every row count in these tests goes through this.
int Named(const std::vector<TabRow>& rows) {
  int n = 0;
  // The bool converts to 0 or 1, so each named row adds one.
  for (const auto& r : rows) n += !r.Separator();
  return n;
}

// Rows the Delphi routine catalog cannot fill: 105 rows of the eight units with no Debian source
// (RxCtrls 2, RxGrdCpt 1, RxMenus 2, RXShell 4, SpeedBar 4, VCLUtils 90, ClipView 1, DirOutln 1)
// and 79 rows of units whose Free Pascal or Lazarus source declares fewer public routines than
// the Delphi unit (Classes 3, ComObj 24, Controls 6, ConvUtils 19, FileCtrl 2, FileUtil 3,
// Math 14, Menus 4, Printers 4).
constexpr int kDelphiShortfall = 184;

TEST(RttiCatalog, RowCountsOfEveryCatalog) {
  int hidden = 0;
  // A leading '*' marks a hidden catalog row. The 261 hidden rows match the 261 family members
  // counted in FamiliesExpandToTheirHiddenMembersOnly.
  for (size_t i = 0; i < data::kDelphiRoutinesCount; ++i) hidden += data::kDelphiRoutines[i].name[0] == '*';
  EXPECT_EQ(hidden, 261);
  // Visible rows are the declared 2746 minus the 184 that cannot be filled: 2746 - 184 = 2562.
  EXPECT_EQ(static_cast<int>(data::kDelphiRoutinesCount) - hidden, 2746 - kDelphiShortfall);
  EXPECT_EQ(data::kDelphiUnitsCount, 45u);
  EXPECT_EQ(data::kLibraryRoutinesCount, 1287u);
  EXPECT_EQ(data::kLibraryGroupsCount, 74u);  // 73 groups and the empty name
  EXPECT_EQ(Named(BuildTab(rtType, kEnglish)), 258);
  EXPECT_EQ(Named(BuildTab(rtTypeEx, kEnglish)), 155);
  EXPECT_EQ(Named(BuildTab(rtConst, kEnglish)), 127);
  EXPECT_EQ(data::kFormsCount, 57u);
  EXPECT_EQ(data::kCTypesCount, 52u);
  // Every listed library routine is on tab 4, KBD_CharacterSet twice.
  const auto library = BuildTab(rtUnitEx, kEnglish);
  // Tab 4 shows as many named rows as kLibraryRoutinesCount holds.
  EXPECT_EQ(Named(library), 1287);
  int kbd = 0;
  // Exact name matches only, so rows that merely start with this name are not counted.
  for (const auto& r : library) kbd += r.name == "KBD_CharacterSet";
  EXPECT_EQ(kbd, 2);
  // The Delphi tab shows exactly the visible rows of kDelphiRoutines, so hidden rows are left off
  // it.
  EXPECT_EQ(Named(BuildTab(rtProc, kEnglish)), 2746 - kDelphiShortfall);
}

TEST(RttiCatalog, RowsPerDelphiUnitNeverExceedTheirCount) {
  // Declared routine counts per Delphi unit. The seen map below counts every row, hidden ones too,
  // and CommCtrl's bound is written as 35 + 261 to allow for that.
  const std::map<std::string, int> counts = {
      {"ActiveX", 6}, {"Buttons", 1}, {"Classes", 63}, {"Clipbrd", 2}, {"ComCtrls", 4}, {"CommCtrl", 35 + 261},
      {"CommDlg", 10}, {"ComObj", 24}, {"Controls", 37}, {"ConvUtils", 30}, {"DateUtils", 150}, {"Dialogs", 10},
      {"ExtCtrls", 2}, {"FileCtrl", 4}, {"FileUtil", 29}, {"Forms", 19}, {"Graphics", 25}, {"Masks", 1},
      {"Math", 103}, {"Menus", 13}, {"Printers", 4}, {"ShellAPI", 19}, {"ShlObj", 13}, {"StdConvs", 2},
      {"System", 82}, {"SysUtils", 247}, {"Types", 5}, {"TypInfo", 39}, {"UrlMon", 57}, {"Variants", 43},
      {"Windows", 1414}, {"WinInet", 88}, {"WinSpool", 60}};
  std::map<std::string, int> seen;
  // A row's unit field is an index into kDelphiUnits, so rows are grouped here by unit name.
  for (size_t i = 0; i < data::kDelphiRoutinesCount; ++i) ++seen[data::kDelphiUnits[data::kDelphiRoutines[i].unit]];
  int shortfall = 0;
  for (const auto& [unit, n] : seen) {
    // ASSERT stops the test before counts.at is reached for an unknown unit, since at would throw.
    ASSERT_TRUE(counts.count(unit)) << unit;
    EXPECT_LE(n, counts.at(unit)) << unit;
    // For example, Classes declares 63 routines; 60 rows are present, so it adds 3.
    shortfall += counts.at(unit) - n;
  }
  // A unit with no rows at all contributes its whole declared count.
  for (const auto& [unit, n] : counts) if (!seen.count(unit)) shortfall += n;
  // The eight units with no source are absent from the counts table, so their 105 rows are added
  // as a constant.
  EXPECT_EQ(shortfall + 105, kDelphiShortfall);
  // Units with a full source give every row; the big ones are complete.
  for (const char* full : {"Windows", "SysUtils", "DateUtils", "System", "WinInet", "UrlMon", "WinSpool"})
    EXPECT_EQ(seen[full], counts.at(full)) << full;
}

TEST(RttiCatalog, DelphiRoutinesStartAndEndAsListed) {
  const auto rows = BuildTab(rtProc, kEnglish);
  std::vector<std::string> named;
  for (const auto& r : rows) if (!r.Separator()) named.push_back(r.name);
  // Names led by an underscore sort before every letter, so they open the tab ahead of Abort.
  const std::vector<std::string> first = {"_hread", "_hwrite", "_lclose", "_lcreat", "_llseek",
                                          "_lopen", "_lread",  "_lwrite",  "Abort",   "AbortDoc"};
  // Guards the ten-element slice below against a short list.
  ASSERT_GE(named.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(named.begin(), named.begin() + 10), first);
  EXPECT_EQ(named.back(), "ZeroMemory");
  EXPECT_EQ(rows.back().unit, "Windows");
  // Abort opens A with its letter mark and a separator before it; SysUtils is its unit.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].name != "Abort") continue;
    EXPECT_EQ(rows[i].letter, 'A');
    EXPECT_EQ(rows[i].unit, "SysUtils");
    // Taking index i - 1 is in range only because the underscore names come before Abort.
    EXPECT_TRUE(rows[i - 1].Separator());
    // Only the first row of a letter carries its mark; the row after it has 0.
    EXPECT_EQ(rows[i + 1].letter, 0);
  }
}

TEST(RttiCatalog, RoutineTabsAreSortedWithOneLetterMarkPerInitial) {
  for (RttiTab tab : {rtProc, rtUnitEx}) {
    const auto rows = BuildTab(tab, kEnglish);
    std::set<char> letters;
    const TabRow* previous = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
      const TabRow& r = rows[i];
      if (r.Separator()) {
        // Each separator must be followed directly by a marked row. This also rules out a
        // separator as the last row.
        EXPECT_TRUE(i + 1 < rows.size() && rows[i + 1].letter) << "a separator only opens a letter";
        continue;
      }
      // Hidden catalog rows never reach a routine tab.
      EXPECT_NE(r.name[0], '*');
      if (previous) {
        // RoutineCompare must never decrease from one named row to the next; separators are
        // skipped through previous.
        EXPECT_LE(RoutineCompare(previous->name, r.name), 0) << previous->name << " " << r.name;
      }
      // The cast to unsigned char keeps toupper defined for bytes above 127.
      const char initial = static_cast<char>(toupper(static_cast<unsigned char>(r.name[0])));
      if (r.letter) {
        EXPECT_EQ(r.letter, initial);
        // insert returns false in second for a letter already seen, which catches a second mark
        // for the same initial.
        EXPECT_TRUE(letters.insert(r.letter).second) << r.letter;
        // On rtProc this check also holds at index 0, so that tab must begin with a separator.
        // rtUnitEx instead starts directly with its first marked row.
        if (!(tab == rtUnitEx && i == 0)) {
          EXPECT_TRUE(i > 0 && rows[i - 1].Separator()) << r.name;
        }
      } else {
        // An unmarked row's initial must already have been opened by an earlier mark.
        EXPECT_TRUE(letters.count(initial)) << r.name;
      }
      previous = &r;
    }
    // Restates the rtUnitEx rule: its first row is never a separator.
    EXPECT_FALSE(rows.front().Separator() && tab == rtUnitEx);
    // The letter menu offers only letters that open a group.
    for (char c : LetterMenuLetters(tab)) {
      // '|' entries in the menu are skipped; every other letter must open a group in the tab.
      if (c != '|') {
        EXPECT_TRUE(letters.count(c)) << tab << c;
      }
    }
  }
}

TEST(RttiCatalog, HiddenRowsSortByTheNameAfterTheirStar) {
  // The indices index kDelphiRoutines directly and include the hidden rows, unlike BuildTab.
  const auto order = SortedRoutines(rtProc);
  for (size_t i = 1; i < order.size(); ++i)
    ASSERT_LE(RoutineCompare(data::kDelphiRoutines[order[i - 1]].name, data::kDelphiRoutines[order[i]].name), 0);
  // With the '*' skipped, '_' must sort before 'X' for this to hold.
  EXPECT_LT(RoutineCompare("*ListView_GetItem", "ListViewX"), 0);
  // Without skipping the star this would fail, because '*' sorts before 'A' as a byte.
  EXPECT_GT(RoutineCompare("*TreeView_Expand", "Abort"), 0);
  // Case is ignored, so differently cased spellings compare equal.
  EXPECT_EQ(RoutineCompare("abort", "ABORT"), 0);
}

TEST(RttiCatalog, TypesAndConstantsKeepTheirOrderWithSeparators) {
  const auto types = BuildTab(rtType, kEnglish);
  EXPECT_EQ(types[0].name, "Char");
  EXPECT_EQ(types[0].letter, 'C');
  EXPECT_EQ(types[0].unit, "System");
  EXPECT_EQ(types[1].name, "AnsiChar");
  EXPECT_EQ(types[1].letter, 'A');
  EXPECT_EQ(types[2].letter, 'W');  // WChar
  EXPECT_EQ(types[3].letter, 0);    // WideChar: W is taken
  // Index 6 is the first separator; rows 0 to 5 form the first group.
  EXPECT_TRUE(types[6].Separator());
  EXPECT_EQ(types.back().name, "UNDONAMEID");
  const auto library = BuildTab(rtTypeEx, kEnglish);
  EXPECT_EQ(library.front().name, "tCharDelimiter");
  EXPECT_EQ(library.back().name, "tXML_ElementType");
  for (const auto& r : library) {
    if (!r.Separator()) {
      // Every named library type carries the ZeltTypeEx unit.
      EXPECT_EQ(r.unit, "ZeltTypeEx");
    }
  }
  const auto constants = BuildTab(rtConst, kEnglish);
  EXPECT_EQ(constants.front().name, "PathDelim");
  // PathDelim's value is a single backslash character.
  EXPECT_EQ(constants.front().value, "\\");
  EXPECT_EQ(constants.back().name, "DynArrayTypes");
  // Two separators never sit next to each other.
  for (size_t i = 1; i < constants.size(); ++i) EXPECT_FALSE(constants[i].Separator() && constants[i - 1].Separator());
}

TEST(RttiCatalog, ConstantValuesByKind) {
  struct Case {
    const char* name;
    const char* english;
    // Null means the Russian value is not checked.
    const char* russian;
  };
  // Numeric values show hex, an arrow, then the decimal value. Digit grouping follows the locale
  // for MaxWord and MinInt but is absent for MaxShort, MinShort and MaxLong.
  const Case cases[] = {
      {"DecimalSeparator", ".", ","},
      {"ListSeparator", ",", ";"},
      {"MaxShort", "$7F                       ---> 127", "$7F                       ---> 127"},
      {"MinShort", "$FFFFFF80                       ---> -128", "$FFFFFF80                       ---> -128"},
      {"MaxWord", "$FFFF                    ---> 65,535", "$FFFF                    ---> 65\xC2\xA0" "535"},
      {"MaxLong", "$7FFFFFFF             ---> 2147483647", "$7FFFFFFF             ---> 2147483647"},
      {"MinInt", "$80000000             ---> -2,147,483,648", "$80000000             ---> -2\xC2\xA0" "147\xC2\xA0" "483\xC2\xA0" "648"},
      {"MaxInt64", "$7FFFFFFFFFFFFFFF             ---> 9,223,372,036,854,775,807", nullptr},
      {"CrLf", "#$D#$A", "#$D#$A"},
      {"PointerIgnoredWrd", "dWord  = $FFFFFFFE", "dWord  = $FFFFFFFE"},
      {"faAnyFile", "$0000009F", "$0000009F"},
  };
  const auto english = BuildTab(rtConst, kEnglish);
  // Both tabs come from the same catalog, so index i names the same constant in each; the
  // russian[i] lookup below depends on that.
  const auto russian = BuildTab(rtConst, kRussian);
  for (const Case& c : cases) {
    bool found = false;
    for (size_t i = 0; i < english.size(); ++i) {
      // Rows are matched by exact name; a Case that matches no row fails through found.
      if (english[i].name != c.name) continue;
      found = true;
      EXPECT_EQ(english[i].value, c.english) << c.name;
      if (c.russian) {
        EXPECT_EQ(russian[i].value, c.russian) << c.name;
      }
    }
    EXPECT_TRUE(found) << c.name;
  }
}

TEST(RttiCatalog, FindRules) {
  const auto delphi = BuildTab(rtProc, kEnglish);
  EXPECT_EQ(FindInTab(delphi, "", false).error, FindError::kEmpty);
  // A single character is rejected before any search is made.
  EXPECT_EQ(FindInTab(delphi, "a", false).error, FindError::kTooShort);
  // Length is counted in UTF-8 characters, not bytes.
  EXPECT_EQ(FindInTab(delphi, "Ж", true).error, FindError::kTooShort);  // one character, two bytes
  EXPECT_EQ(FindInTab(delphi, "qqzz", false).error, FindError::kNotFound);

  // Whole word: the first name starting with the text, whatever its case.
  const auto ab = FindInTab(delphi, "aB", true);
  // Whole-word mode yields a single hit. "aB" picks Abort even though AbortDoc also starts with
  // the same letters.
  ASSERT_EQ(ab.hits.size(), 1u);
  EXPECT_EQ(delphi[ab.hits[0]].name, "Abort");
  // The leading underscore is part of the match, and case is still ignored.
  const auto lw = FindInTab(delphi, "_LW", true);
  ASSERT_EQ(lw.hits.size(), 1u);
  EXPECT_EQ(delphi[lw.hits[0]].name, "_lwrite");

  const auto library = BuildTab(rtUnitEx, kEnglish);
  // Without whole word every matching row is returned; this text matches only one.
  const auto one = FindInTab(library, "teudatzeut", false);
  ASSERT_EQ(one.hits.size(), 1u);
  EXPECT_EQ(library[one.hits[0]].name, "TeudatZeutNumberIsReal");
  const auto several = FindInTab(library, "clipboard_", false);
  // The match ignores case, so the lowercase "clipboard_" finds all 13 rows.
  EXPECT_EQ(several.hits.size(), 13u);
  for (int hit : several.hits) EXPECT_EQ(library[hit].unit, "Clipboard");
  // Hidden family members are not on the list and so are never found.
  EXPECT_EQ(FindInTab(delphi, "ListView_GetItemRect", false).error, FindError::kNotFound);
}

TEST(RttiCatalog, FindFoldsCyrillicWithYo) {
  EXPECT_EQ(FindLower("ЁЛКА Abc"), "ёлка abc");
  EXPECT_EQ(FindLower("ПРИВЕТ"), "привет");
  // Two default rows.
  std::vector<TabRow> rows(2);
  rows[0].name = "Ёлка";
  // Setting source makes row 0 a named row; row 1 keeps its default and counts as a separator.
  rows[0].source = 0;
  rows[1].name = " ";
  // After folding, the two-character text matches the start of the first row, which also passes
  // the length check.
  const auto hit = FindInTab(rows, "ЁЛ", true);
  ASSERT_EQ(hit.hits.size(), 1u);
  // The blank text could only match the separator's blank name, yet nothing is found.
  EXPECT_EQ(FindInTab(rows, "  ", false).error, FindError::kNotFound);  // separators never match
}

TEST(RttiCatalog, FamiliesExpandToTheirHiddenMembersOnly) {
  const auto rows = BuildTab(rtProc, kEnglish);
  int families = 0, total = 0;
  for (const auto& r : rows) {
    // FamilyStem returns an empty string for a row that is not a family, and those rows are
    // skipped.
    const std::string stem = FamilyStem(r.name);
    if (stem.empty()) continue;
    ++families;
    const auto members = FamilyMembers(stem);
    EXPECT_FALSE(members.empty()) << stem;
    total += static_cast<int>(members.size());
    for (const auto& m : members) {
      // rfind with position 0 tests only for a match at offset 0, so this is a starts-with check.
      EXPECT_EQ(m.rfind(stem, 0), 0u) << m;
      EXPECT_NE(m[0], '*');
      // A member is never a listed row.
      for (const auto& listed : rows) EXPECT_NE(listed.name, m);
    }
  }
  EXPECT_EQ(families, 9);
  // Nine family rows expand to 261 members, the same as the hidden-row count in
  // RowCountsOfEveryCatalog.
  EXPECT_EQ(total, 261);
  // The stem stops at the first blank, dropping the escaped marks that follow it.
  EXPECT_EQ(FamilyStem("ListView_ \xE2\x80\xA6 \xE2\x80\xA6"), "ListView_");
  EXPECT_EQ(FamilyStem("Abort"), "");
  EXPECT_TRUE(FamilyMembers("").empty());
  EXPECT_EQ(CopiedName("GetWindowTextW"), "GetWindowTextW");
  // CopiedName keeps a plain routine name whole but cuts a family row down to its stem.
  EXPECT_EQ(CopiedName("Pager_ \xE2\x80\xA6"), "Pager_");
}

TEST(RttiCatalog, FormDescriptionsStyleTheirMarkedWords) {
  // Forms are looked up by number; null means no form has that number.
  const FormRow* browse = FindForm(4);
  ASSERT_NE(browse, nullptr);
  const StyledText text = FormDescription(*browse);
  EXPECT_EQ(text.Text(), "Диалоговое окно для “Обзор дисков”");
  // The words inside the quotes are styled bold; the text before them stays plain.
  EXPECT_EQ(text.StyleAt(text.Text().find("Обзор")), kRttiBold);
  EXPECT_EQ(text.StyleAt(0), kRttiPlain);
  const StyledText messages = FormDescription(*FindForm(33));
  size_t breaks = 0;  // the heading, then one line per message kind
  // Each search starts one byte past the previous hit, so each "\r\n• " is counted once.
  for (size_t at = messages.Text().find("\r\n• "); at != std::string::npos; at = messages.Text().find("\r\n• ", at + 1)) ++breaks;
  EXPECT_EQ(breaks, 10u);
  // A tab separates each message kind's name from its description.
  EXPECT_NE(messages.Text().find("• zmInfo\tинформационного\r\n"), std::string::npos);
  const StyledText folder = FormDescription(*FindForm(5));
  EXPECT_NE(folder.Text().find("\r\n\t• ShowZeltBrowseFolder_Out;"), std::string::npos);
  EXPECT_EQ(FindForm(56), nullptr);
  // Form 37 exists but has an empty description.
  EXPECT_STREQ(FindForm(37)->description, "");
  // "QR" in form 2's description gets the blue style.
  EXPECT_EQ(FormDescription(*FindForm(2)).StyleAt(FormDescription(*FindForm(2)).Text().find("QR")), kRttiBlue);
}

TEST(RttiCatalog, CTypeTable) {
  EXPECT_STREQ(data::kCTypes[0].cType, "LPSTR");
  // Index 51 is the last entry, since kCTypesCount is 52.
  EXPECT_STREQ(data::kCTypes[51].cType, "COLORREF");
  EXPECT_STREQ(data::kCTypes[51].pascalType, "DWORD");
  std::set<std::string> names;
  // insert fails in second for a repeated C type name, so every C type name is unique.
  for (size_t i = 0; i < data::kCTypesCount; ++i) EXPECT_TRUE(names.insert(data::kCTypes[i].cType).second);
}

}  // namespace
}  // namespace zelt::devaids
