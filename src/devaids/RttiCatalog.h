// The reference browser's catalogs: constants, Delphi and library types, Delphi and library
// routines, the library's dialog windows and the C/Pascal type table, as the six tabs show them
// (sorted routines with letter marks and separator rows, constants with their values), with
// the find rules, routine families and the dialog descriptions as styled text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devaids/DelphiSyntax.h"

namespace zelt::devaids {

// --- the constant tables (RttiCatalogData.cpp, generated from src/devaids/catalog/*.txt) ---
struct RoutineRow {
  const char* name;  // a hidden family member starts with "*"
  int unit;          // index into kDelphiUnits or kLibraryGroups
};
struct TypeRow {
  const char* name;  // empty: separator row
  const char* unit;
};
// Value kinds of a constant.
enum ConstantKind : int { ckNumber = 0, ckCharacter = 1, ckLocale = 2, ckDeclaration = 4 };
struct ConstantRow {
  const char* name;   // empty: separator row
  const char* value;  // ckNumber: "<digits><d|n>:<value>"; ckLocale: the locale item's name
  const char* unit;
  int kind;
};
struct FormRow {
  int id;
  const char* unit;
  const char* description;  // "**bold**", "__blue__"; "\r" breaks lines
};
struct CTypeRow {
  const char* cType;
  const char* pascalType;
  const char* description;
};

namespace data {
extern const char* const kDelphiUnits[];  // the last is the empty name
extern const size_t kDelphiUnitsCount;
extern const char* const kLibraryGroups[];  // the last is the empty name
extern const size_t kLibraryGroupsCount;
extern const RoutineRow kDelphiRoutines[];
extern const size_t kDelphiRoutinesCount;
extern const RoutineRow kLibraryRoutines[];
extern const size_t kLibraryRoutinesCount;
extern const TypeRow kDelphiTypes[];
extern const size_t kDelphiTypesCount;
extern const TypeRow kLibraryTypes[];
extern const size_t kLibraryTypesCount;
extern const ConstantRow kConstants[];
extern const size_t kConstantsCount;
extern const FormRow kForms[];
extern const size_t kFormsCount;
extern const CTypeRow kCTypes[];
extern const size_t kCTypesCount;
}  // namespace data

enum RttiTab : int { rtConst = 0, rtType, rtTypeEx, rtProc, rtUnitEx, rtForms, kRttiTabCount };

// Values the constants tab reads from the running system (UTF-8): "ListSeparator",
// "ThousandSeparator", "DecimalSeparator", "DateSeparator", "TimeSeparator", "HexDisplayPrefix",
// "TimeAMString", "TimePMString", "ShortTimeFormat", "LongTimeFormat", "ShortDateFormat",
// "LongDateFormat".
class LocaleSource {
 public:
  virtual ~LocaleSource() = default;
  virtual std::string Value(std::string_view name) const = 0;
};

// The values of the United States English locale, for the console and the tests.
const LocaleSource& NeutralLocale();

// One row of a tab's list. A separator row has the name " " and nothing else.
struct TabRow {
  std::string name;
  std::string value;   // tab 0: the value
  std::string unit;    // tab 0 and 1-2: unit; tabs 3-4: module or group
  int kind = 0;        // tab 0: the value kind
  char letter = 0;     // the letter mark (upper-case initial) of the first row of an initial
  int source = -1;     // index into the tab's table; -1 for a separator row
  bool Separator() const { return source < 0; }
};

// The rows of a tab in display order. Routine tabs: sorted case-insensitively (a hidden "*"
// row by the name after its "*"), hidden rows left out, a separator row before every row that
// opens a new initial (not at the very top of the library routines).
std::vector<TabRow> BuildTab(RttiTab tab, const LocaleSource& locale);

// The whole routine catalogs sorted, hidden rows included (indexes into the tables).
std::vector<int> SortedRoutines(RttiTab tab);
int RoutineCompare(std::string_view a, std::string_view b);  // <0, 0, >0; "*" ignored

// A number constant as shown: "$7F                       ---> 127" and the like; hexadecimal
// upper case (negative numbers in two's complement of their width), "n" with thousands
// separators and no decimals.
std::string ConstantNumberText(std::string_view encoded, const std::string& thousands);

// --- find ---
enum class FindError { kNone, kEmpty, kTooShort, kNotFound };
inline constexpr int kMinFindLength = 2;
struct FindOutcome {
  FindError error = FindError::kNone;
  std::vector<int> hits;  // row indexes
};
// Lower case for the search: Latin and Cyrillic letters, "Ё" to "ё" (UTF-8 in and out).
std::string FindLower(std::string_view text);
// Searches the names of a tab's rows. Whole word: the first name that starts with the text;
// otherwise every name that contains it. Separator rows never match.
FindOutcome FindInTab(const std::vector<TabRow>& rows, std::string_view text, bool wholeWord);

// --- routine families ---
// The stem of a listed family row ("ListView_ … … …" -> "ListView_"); empty for other names.
std::string FamilyStem(std::string_view listedName);
// The hidden Delphi routines of a family, without their "*", in catalog order.
std::vector<std::string> FamilyMembers(std::string_view stem);
// What a double click copies: the name up to its first blank.
std::string CopiedName(std::string_view name);

// --- tab texts ---
// Letters of the letter menus of tabs 1-4 ("|" marks a column break); empty for 0 and 5.
std::string_view LetterMenuLetters(RttiTab tab);

// A dialog row's description as styled text: plain, bold (kRttiBold) and blue (kRttiBlue).
inline constexpr uint8_t kRttiPlain = 0, kRttiBold = 1, kRttiBlue = 2;
StyledText FormDescription(const FormRow& row);
// The style table of those runs for the rich-text writer.
std::vector<SyntaxStyle> RttiStyles();

const FormRow* FindForm(int id);

// A type's details as the detail text shows them (styles kRtti*; a tab follows every label):
// "Defined in  " and the unit, then "Type" and the name. Types without run-time information
// show their name only. False when neither type catalog has `name` (case-insensitive).
inline constexpr uint8_t kRttiLabel = 3, kRttiUnit = 4, kRttiName = 5;
bool TypeDetails(std::string_view name, tZeltParam_Language language, StyledText& out);

}  // namespace zelt::devaids
