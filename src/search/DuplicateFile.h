// The parts of the duplicate-file dialog that need no window: responses, the information line
// and the "open with" parameters.
#pragma once
#include <cstdint>
#include <string>

namespace zelt::search {

// The operator's response of the duplicate-file dialog (the tag of the button pressed).
enum tDuplicateResponse : int {
  drStop = 0, drReplace = 1, drAdd = 2, drSkip = 3, drReplaceAll = 4, drAddAll = 5, drSkipAll = 6
};

// How the test window names a response: "Cancel", "Replace", ..., "Add all", "Skip all". UTF-8.
std::string ResponseName(int response, bool russian);

// A count with thousands separators and no decimals ("%.0n").
std::string FormatCount(int64_t value, const std::string& separator);

// "05 March 2024, 09:07:03   (1,234 byte)": day and time with leading zeros. UTF-8.
std::string DuplicateInfoLine(int day, int month, int year, int hour, int minute, int second, int64_t size,
                              bool russian, const std::string& thousandsSeparator);

// Month names of the interface languages, 1-12. UTF-8.
const char* MonthName(int month, bool russian);

// Parameters of "rundll32.exe" for the shell's "open with" chooser: the path is the whole
// remainder of the command line, so it cannot add arguments. Empty for a path that is not a
// plain file name (control characters or quotes).
std::wstring OpenWithParameters(const std::wstring& path);

}  // namespace zelt::search
