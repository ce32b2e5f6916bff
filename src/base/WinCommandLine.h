// Command lines for Windows programs: each argument quoted so that CommandLineToArgvW (and
// the C run-time's argument parser) reads it back unchanged, and the reverse, by the same
// rules, for checking lines and showing what a program will receive.
#pragma once
#include <string>
#include <vector>

namespace zelt {

// The argument in double quotes: backslashes before a quote and at the end are doubled,
// quotes are escaped. Always quoted, so blanks, an empty text and a trailing backslash
// ("C:\target\") survive, and a quote inside a password cannot start another option.
std::string QuoteWindowsArgument(const std::string& arg);

// Splits a command line as CommandLineToArgvW does: the first argument (the program) ends
// at the next quote when it starts with one, else at the first blank, without escapes;
// the others follow the backslash and quote rules. UTF-8 in and out.
std::vector<std::string> SplitWindowsCommandLine(const std::string& line);

}  // namespace zelt
