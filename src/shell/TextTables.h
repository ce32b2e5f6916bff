// The shared text tables other windows call by number. Every lookup answers in the interface
// language at the moment of the call; a code outside a table gives the empty text.
#pragma once
#include <string>

#include "ui/Language.h"

namespace zelt {

std::string ShellErrorProgram(int code);    // ShellExecute results 0..32 for programs
std::string ShellErrorDocument(int code);   // the same numbers for documents and folders
std::string DayNameSundayFirst(int index);  // 0 "Today", 1 Sunday .. 7 Saturday
std::string DayNameMondayFirst(int index);  // 0 "Today", 1 Monday .. 7 Sunday
std::string ShortDayName(int index);        // 1 Monday .. 7 Sunday
std::string MonthName(int month);           // 1..12
std::string MonthNameGenitive(int month);   // 1..12
std::string ShortMonthName(int month);      // 1..12
std::string ColorName(int index);           // tWinStdColors 0..15, -1 custom
std::string SizeUnit(int magnitude, bool shortForm);  // 0 bytes .. 8 yotta
std::string ArchiveCaption(int code, bool withColon);  // 0..38; ":  " appended on request
std::string ArchiveCaptionIn(int code, tZeltParam_Language language);  // the same in a given language
constexpr int kArchiveCaptionCount = 39;
std::string Saying(int number, bool russian);          // 1..6, language by argument
std::string DisplayFilterHelp(int language, bool withHeading);
std::string SearchFilterHelp(int language, bool withHeading);
std::string EnvironmentDescription(const std::string& name);  // case-insensitive; 41 names

// For tests: the sizes of the tables.
constexpr int kEnvironmentEntryCount = 41;
const char* EnvironmentName(int index);

}  // namespace zelt
