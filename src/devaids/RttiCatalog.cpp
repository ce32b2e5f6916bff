/*
 * Builds the rows of the catalog's tabs from the static data tables and answers lookups over them.
 * BuildTab picks one builder per tab. Routines are listed in case-insensitive name order, with a
 * separator and a letter mark at each new initial; types and constants keep table order, and forms
 * list their units. Every row keeps in source the index of the data row it came from. Names
 * starting with '*' are left out of the routine tabs but sort as if unmarked, and FamilyStem with
 * FamilyMembers reaches them as family members; searches fold ASCII and code page 1251 letters to
 * lower case before matching.
 */
#include "devaids/RttiCatalog.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "base/Numbers.h"
#include "base/Utf.h"
#include "text/CodePages.h"
#include "text/RussianText.h"

namespace zelt::devaids {
namespace {

// Drops one leading '*', the mark of a hidden routine, so that hidden and visible names compare
// alike.
std::string_view Unhidden(std::string_view name) { return !name.empty() && name[0] == '*' ? name.substr(1) : name; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A row named by a single blank with every other field left at its default; the builders place it
// between groups.
TabRow SeparatorRow() {
  TabRow row;
  row.name = " ";
  return row;
}

// rtProc reads the Delphi routines, and every other tab, rtUnitEx among them, reads the library
// routines; count is set to the table's size.
const RoutineRow* RoutineTable(RttiTab tab, size_t& count) {
  if (tab == rtProc) {
    count = data::kDelphiRoutinesCount;
    return data::kDelphiRoutines;
  }
  count = data::kLibraryRoutinesCount;
  return data::kLibraryRoutines;
}

// Because the sort ignores case, names with the same initial stay together: "abs" and "Append"
// both fall under "A". Each new initial gets a separator and then a letter mark on its first row.
// rtUnitEx leaves out the separator before its first letter, while rtProc does not. Hidden names
// are skipped.
std::vector<TabRow> RoutineTab(RttiTab tab) {
  const char* const* modules = tab == rtProc ? data::kDelphiUnits : data::kLibraryGroups;
  size_t count = 0;
  const RoutineRow* table = RoutineTable(tab, count);
  std::vector<TabRow> rows;
  char initial = 0;
  for (int index : SortedRoutines(tab)) {
    const RoutineRow& r = table[index];
    if (r.name[0] == '*') continue;
    const char first = AsciiUpper(r.name[0]);
    TabRow row;
    if (first != initial) {
      if (!(tab == rtUnitEx && rows.empty())) rows.push_back(SeparatorRow());
      row.letter = first;
      initial = first;
    }
    row.name = r.name;
    row.unit = modules[r.unit];
    row.source = index;
    rows.push_back(std::move(row));
  }
  return rows;
}

// Types keep their order; the letter mark goes to the first row of each initial.
std::vector<TabRow> TypeTab(const TypeRow* table, size_t count) {
  std::vector<TabRow> rows;
  // Initials already marked. Since types keep table order, an initial that comes back after other
  // letters is not marked a second time.
  std::string marked;
  for (size_t i = 0; i < count; ++i) {
    // An empty name in the table stands for a separator row.
    if (!*table[i].name) {
      rows.push_back(SeparatorRow());
      continue;
    }
    TabRow row;
    row.name = table[i].name;
    row.unit = table[i].unit;
    row.source = static_cast<int>(i);
    const char first = AsciiUpper(row.name[0]);
    if (marked.find(first) == std::string::npos) {
      marked += first;
      row.letter = first;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Number constants are formatted by ConstantNumberText with the locale's thousands separator,
// which is read once. Locale constants show the locale entry their value names, and the others
// show their value as written.
std::vector<TabRow> ConstantTab(const LocaleSource& locale) {
  std::vector<TabRow> rows;
  const std::string thousands = locale.Value("ThousandSeparator");
  for (size_t i = 0; i < data::kConstantsCount; ++i) {
    const ConstantRow& c = data::kConstants[i];
    if (!*c.name) {
      rows.push_back(SeparatorRow());
      continue;
    }
    TabRow row;
    row.name = c.name;
    row.unit = c.unit;
    row.kind = c.kind;
    row.source = static_cast<int>(i);
    row.value = c.kind == ckNumber ? ConstantNumberText(c.value, thousands)
                : c.kind == ckLocale ? locale.Value(c.value)
                                     : std::string(c.value);
    rows.push_back(std::move(row));
  }
  return rows;
}

// One row per form, labelled with the form's unit; source is the form's index.
std::vector<TabRow> FormTab() {
  std::vector<TabRow> rows;
  for (size_t i = 0; i < data::kFormsCount; ++i) {
    TabRow row;
    row.name = data::kForms[i].unit;
    row.source = static_cast<int>(i);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// Only ASCII letters are folded, and other bytes compare unsigned, so code page 1251 letters sort
// after ASCII. A prefix sorts first: "*Abs" equals "abs", and "Ab" comes before "abs".
int RoutineCompare(std::string_view a, std::string_view b) {
  a = Unhidden(a);
  b = Unhidden(b);
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(AsciiLower(a[i]));
    const unsigned char y = static_cast<unsigned char>(AsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

std::vector<int> SortedRoutines(RttiTab tab) {
  size_t count = 0;
  const RoutineRow* table = RoutineTable(tab, count);
  std::vector<int> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
  // The stable sort keeps table order for names that compare equal, such as a hidden "*X" and a
  // visible "X".
  std::stable_sort(order.begin(), order.end(),
                   [table](int a, int b) { return RoutineCompare(table[a].name, table[b].name) < 0; });
  return order;
}

// Any tab not named here gets the forms list.
std::vector<TabRow> BuildTab(RttiTab tab, const LocaleSource& locale) {
  switch (tab) {
    case rtConst: return ConstantTab(locale);
    case rtType: return TypeTab(data::kDelphiTypes, data::kDelphiTypesCount);
    case rtTypeEx: return TypeTab(data::kLibraryTypes, data::kLibraryTypesCount);
    case rtProc:
    case rtUnitEx: return RoutineTab(tab);
    default: return FormTab();
  }
}

// The input reads "<width><flag>:<value>", with 'n' as the flag for a grouped decimal. "4n:255"
// gives "$00FF", a gap, "---> " and 255 grouped by the separator; "8x:-1" gives "$FFFFFFFF", a
// gap, "---> -1". Text without a colon after at least two characters is returned unchanged. The
// width is a minimum, so a wider value keeps all its digits.
std::string ConstantNumberText(std::string_view encoded, const std::string& thousands) {
  const size_t colon = encoded.find(':');
  if (colon == std::string_view::npos || colon < 2) return std::string(encoded);
  const int digits = std::atoi(std::string(encoded.substr(0, colon - 1)).c_str());
  const bool grouped = encoded[colon - 1] == 'n';
  const long long value = std::strtoll(std::string(encoded.substr(colon + 1)).c_str(), nullptr, 10);
  // A negative number shows the two's complement of a 32-bit integer, as the format does.
  const unsigned long long bits =
      value < 0 && value >= INT32_MIN ? static_cast<uint32_t>(value) : static_cast<unsigned long long>(value);
  char hex[40];
  std::snprintf(hex, sizeof hex, "$%0*llX", digits, bits);
  static const char* const kGaps[] = {"                       ", "                    ", "             "};
  // The gap narrows as the hex field widens, in three steps: up to 2 digits, up to 4, and more.
  const char* gap = digits <= 2 ? kGaps[0] : digits <= 4 ? kGaps[1] : kGaps[2];
  const std::string decimal = grouped ? FormatCount(value, thousands) : std::to_string(value);
  return std::string(hex) + gap + "---> " + decimal;
}

// ASCII is lowered directly. Other characters that have a code page 1251 byte are lowered through
// the 1251 rules and mapped back, so Cyrillic capitals become small letters; characters outside
// 1251 stay as they are.
std::string FindLower(std::string_view text) {
  std::u16string wide = Utf8ToUtf16(std::string(text));
  for (char16_t& c : wide) {
    uint8_t byte = 0;
    if (c < 0x80) {
      c = static_cast<char16_t>(AsciiLower(static_cast<char>(c)));
    } else if (text::UnicodeToCp1251(c, &byte)) {
      c = text::Cp1251ToUnicode(static_cast<uint8_t>(text::AnsiLowerChar(static_cast<char>(byte))));
    }
  }
  return Utf16ToUtf8(wide);
}

// The length check counts UTF-16 units against kMinFindLength. With wholeWord a row matches only
// when its folded name starts with the text, and the search stops at the first such row; otherwise
// every row containing the text anywhere is listed. Hits are indices into rows, and separators are
// never among them.
FindOutcome FindInTab(const std::vector<TabRow>& rows, std::string_view text, bool wholeWord) {
  FindOutcome out;
  if (text.empty()) {
    out.error = FindError::kEmpty;
    return out;
  }
  if (Utf8ToUtf16(std::string(text)).size() < static_cast<size_t>(kMinFindLength)) {
    out.error = FindError::kTooShort;
    return out;
  }
  const std::string wanted = FindLower(text);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].Separator()) continue;
    const std::string name = FindLower(rows[i].name);
    const size_t at = name.find(wanted);
    if (wholeWord ? at == 0 : at != std::string::npos) {
      out.hits.push_back(static_cast<int>(i));
      if (wholeWord) break;
    }
  }
  if (out.hits.empty()) out.error = FindError::kNotFound;
  return out;
}

// Takes the text before "…" and drops trailing blanks, so "Str …" gives "Str". A name without the
// mark gives an empty stem, for which FamilyMembers answers nothing.
std::string FamilyStem(std::string_view listedName) {
  const size_t mark = listedName.find("\xE2\x80\xA6");  // "…"
  if (mark == std::string_view::npos) return {};
  std::string_view stem = listedName.substr(0, mark);
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  return std::string(stem);
}

// Only hidden Delphi routines are members, and they are compared case-sensitively after the '*'.
// The size test leaves room for the '*' plus the stem, so a hidden "*Str" matches the stem "Str"
// itself. Members come in sorted order and without the '*'.
std::vector<std::string> FamilyMembers(std::string_view stem) {
  std::vector<std::string> members;
  if (stem.empty()) return members;
  for (int index : SortedRoutines(rtProc)) {
    const std::string_view name = data::kDelphiRoutines[index].name;
    if (name.size() > stem.size() && name[0] == '*' && name.substr(1, stem.size()) == stem)
      members.emplace_back(name.substr(1));
  }
  return members;
}

// The text before the first blank, or the whole name when it has none.
std::string CopiedName(std::string_view name) { return std::string(name.substr(0, name.find(' '))); }

// Letters in groups split by '|'; any tab other than these four gets an empty string.
std::string_view LetterMenuLetters(RttiTab tab) {
  switch (tab) {
    case rtType: return "ABCDE|FGHIL|MNOPR|STUVW";
    case rtTypeEx: return "ABCDE|FGHIJ|KLMRS|TUWX";
    case rtProc: return "ABCDE|FGHIJ|KLMNO|PQRST|UVWYZ";
    case rtUnitEx: return "ABCDE|FGHIJ|KLMNO|PQRST|UVWX";
    default: return "";
  }
}

// "**" toggles bold and "__" toggles blue. A mark of the other kind switches straight to its own
// style rather than back to plain, so "**a__b__" gives bold "a", blue "b", then plain. CR ends a
// line, and LF is kept as text.
StyledText FormDescription(const FormRow& row) {
  StyledText out;
  std::string_view text = row.description;
  uint8_t style = kRttiPlain;
  std::string piece;
  auto flush = [&] {
    if (!piece.empty()) out.Append(style, piece);
    piece.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.substr(0, 2) == "**" || rest.substr(0, 2) == "__") {
      flush();
      const uint8_t marked = rest[0] == '*' ? kRttiBold : kRttiBlue;
      style = style == marked ? kRttiPlain : marked;
      ++i;
    } else if (text[i] == '\r') {
      flush();
      out.EndLine();
    } else {
      piece += text[i];
    }
  }
  flush();
  return out;
}

std::vector<SyntaxStyle> RttiStyles() {
  return {{false, false, 0x000000, "clBlack", 0}, {true, false, 0x000000, "clBlack", 0},
          {false, false, 0x0000FF, "clBlue", 0},  {false, false, 0x008080, "clTeal", 9},
          {true, false, 0x800080, "clPurple", 10}, {false, false, 0x0000FF, "clBlue", 0}};
}

// Fixed values for the settings listed; any other name answers an empty string. One instance lives
// for the whole program.
const LocaleSource& NeutralLocale() {
  class Neutral : public LocaleSource {
   public:
    std::string Value(std::string_view name) const override {
      static const std::pair<const char*, const char*> kValues[] = {
          {"ListSeparator", ","}, {"ThousandSeparator", ","}, {"DecimalSeparator", "."}, {"DateSeparator", "/"},
          {"TimeSeparator", ":"}, {"HexDisplayPrefix", "$"}, {"TimeAMString", "AM"}, {"TimePMString", "PM"},
          {"ShortTimeFormat", "h:mm AMPM"}, {"LongTimeFormat", "h:mm:ss AMPM"}, {"ShortDateFormat", "M/d/yyyy"},
          {"LongDateFormat", "dddd, MMMM d, yyyy"}};
      for (const auto& [key, value] : kValues)
        if (name == key) return value;
      return {};
    }
  };
  static const Neutral neutral;
  return neutral;
}

// Delphi types are searched before library types. The first non-separator row whose name equals
// the given one, ignoring ASCII case and a leading '*', is used. When nothing is found, out is
// left untouched; otherwise two lines are appended: the unit and the type name.
bool TypeDetails(std::string_view name, tZeltParam_Language language, StyledText& out) {
  const TypeRow* found = nullptr;
  using Table = std::pair<const TypeRow*, size_t>;
  for (const auto& [table, count] : {Table{data::kDelphiTypes, data::kDelphiTypesCount},
                                     Table{data::kLibraryTypes, data::kLibraryTypesCount}}) {
    for (size_t i = 0; i < count && !found; ++i)
      if (*table[i].name && RoutineCompare(table[i].name, name) == 0) found = &table[i];
  }
  if (!found) return false;
  const bool ru = language == zplRussian;
  out.Append(kRttiLabel, ru ? "Определен в  " : "Defined in  ");
  out.Append(kRttiUnit, found->unit);
  out.EndLine();
  out.Append(kRttiLabel, ru ? "Тип" : "Type");
  out.Append(kRttiPlain, "\t");
  out.Append(kRttiName, found->name);
  out.EndLine();
  return true;
}

// The first form with this id, or null when none has it.
const FormRow* FindForm(int id) {
  for (size_t i = 0; i < data::kFormsCount; ++i)
    if (data::kForms[i].id == id) return &data::kForms[i];
  return nullptr;
}

}  // namespace zelt::devaids
