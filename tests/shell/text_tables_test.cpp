/*
 * Checks the text tables behind the interface. Each lookup must give non-empty text for its valid
 * codes in both English and Russian, and empty text for the codes outside; selected entries are
 * pinned word for word. The interface language is a global switch, so each test sets it before
 * looking up and sets English again at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "shell/TextTables.h"

namespace zelt {
namespace {

// Every entry of every table exists in both languages; codes outside give the empty text.
struct Table {
  const char* name;
  std::function<std::string(int)> lookup;
  std::vector<int> codes;   // valid codes
  std::vector<int> outside; // codes that must give ""
};

// Both ends are included, so Range(0, 7) has eight codes.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// Built once on first use; the lambdas adapt functions that take a second argument by fixing it at
// false.
const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = {
      {"shell program", ShellErrorProgram, {0, 2, 3, 5, 8, 11, 26, 27, 28, 29, 30, 31, 32}, {1, 4, 33, -1}},
      {"shell document", ShellErrorDocument, {0, 2, 3, 5, 8, 11, 26, 27, 28, 30, 31, 32}, {29, 1, 33}},
      {"day sunday first", DayNameSundayFirst, Range(0, 7), {-1, 8}},
      {"day monday first", DayNameMondayFirst, Range(0, 7), {-1, 8}},
      {"short day", ShortDayName, Range(1, 7), {0, 8}},
      {"month", MonthName, Range(1, 12), {0, 13}},
      {"month genitive", MonthNameGenitive, Range(1, 12), {0, 13}},
      {"short month", ShortMonthName, Range(1, 12), {0, 13}},
      {"colour", ColorName, Range(-1, 15), {-2, 16}},
      {"size unit short", [](int m) { return SizeUnit(m, true); }, Range(0, 8), {9, -1}},
      {"size unit long", [](int m) { return SizeUnit(m, false); }, Range(0, 8), {9, -1}},
      {"archive caption", [](int c) { return ArchiveCaption(c, false); }, Range(0, 38), {39, -1}},
      {"display filter", [](int l) { return DisplayFilterHelp(l, false); }, {0, 1}, {2}},
      {"search filter", [](int l) { return SearchFilterHelp(l, false); }, {0, 1}, {2}},
      {"environment", [](int i) { return EnvironmentDescription(EnvironmentName(i)); }, Range(0, 40), {41}},
  };
  return tables;
}

TEST(TextTables, EveryEntryInBothLanguagesAndOutsideIsEmpty) {
  for (const auto& table : Tables()) {
    for (int code : table.codes) {
      SetInterfaceLanguage(zplEnglish);
      const std::string en = table.lookup(code);
      SetInterfaceLanguage(zplRussian);
      const std::string ru = table.lookup(code);
      EXPECT_FALSE(en.empty()) << table.name << " " << code;
      EXPECT_FALSE(ru.empty()) << table.name << " " << code;
    }
    // Outside codes are checked in whatever language the last valid code left set, which is
    // Russian when the table has valid codes.
    for (int code : table.outside) EXPECT_EQ(table.lookup(code), "") << table.name << " " << code;
  }
  SetInterfaceLanguage(zplEnglish);
}

TEST(TextTables, SelectedEntries) {
  SetInterfaceLanguage(zplEnglish);
  EXPECT_EQ(DayNameMondayFirst(7), "Sunday");
  EXPECT_EQ(DayNameMondayFirst(1), "Monday");
  EXPECT_EQ(DayNameSundayFirst(1), "Sunday");
  EXPECT_EQ(ArchiveCaption(14, true), "Comment:  ");
  // With true, a colon and two blanks follow the caption, even for 39, whose caption is empty.
  EXPECT_EQ(ArchiveCaption(39, true), ":  ");
  EXPECT_EQ(ColorName(-1), "Custom…");
  EXPECT_EQ(SizeUnit(1, false), "Kilobyte");
  // \r marks a line break inside the message.
  EXPECT_EQ(ShellErrorProgram(11), "The .EXE file is invalid\r(non-Win32 .EXE or error in .EXE image.");
  EXPECT_EQ(EnvironmentDescription("computername"), "Computer name");
  // Variable names match without regard to case, and Tmp shares the description of TEMP.
  EXPECT_EQ(EnvironmentDescription("Tmp"), EnvironmentDescription("TEMP"));
  EXPECT_EQ(EnvironmentDescription("NO_SUCH_VARIABLE"), "");
  EXPECT_EQ(Saying(6, true), "Так зачем учиться?");  // language by argument
  EXPECT_EQ(DisplayFilterHelp(7, true), "Enter the name of the file or\r");
  SetInterfaceLanguage(zplRussian);
  EXPECT_EQ(Saying(6, false), "So why study?");
  EXPECT_EQ(MonthNameGenitive(5), "Мая");
  EXPECT_EQ(SizeUnit(1, true), "K\xD0\x91");  // Latin K, Cyrillic Б
  EXPECT_EQ(ShellErrorDocument(32), "The process cannot access the file because\rit is being used by another process");
  const std::string heading = "Введите имя файла или\r";
  const std::string help = SearchFilterHelp(0, true);  // heading in the interface language, body by argument
  EXPECT_EQ(help.substr(0, heading.size()), heading);
  // The body stays English while the interface is Russian.
  EXPECT_EQ(help.substr(heading.size(), 10), "Enter wild");
  SetInterfaceLanguage(zplEnglish);
}

}  // namespace
}  // namespace zelt
