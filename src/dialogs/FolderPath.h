// Paths the drive and folder browsers accept and walk: validation of a typed folder, splitting a
// path into the levels of a folder tree, and what changed between two drive tables.
#pragma once
#include <string>
#include <vector>

#include "sysinfo/FileRecords.h"

namespace zelt::dialogs {

// A folder the browsers may return or create: a drive ("C:\"), then folder names separated by
// "\" (a trailing "\" allowed), each without the characters <>:"/\|?* or control characters, not
// "." or "..", not ending in a blank or dot, not a reserved device name (CON, PRN, AUX, NUL,
// COM1-9, LPT1-9, with or without an extension); the last name has no extension (no dot).
// The whole path stays below 248 characters. The drive root alone is valid.
bool IsValidFolderPath(const std::string& path);
// Blanks trimmed at both ends.
std::string TrimBlanks(const std::string& text);
// The folder with exactly one trailing "\".
std::string WithTrailingBackslash(const std::string& folder);

// "C:\Work\Sub\" -> {"C:\", "Work", "Sub"}; empty when the path does not start with a drive.
std::vector<std::string> SplitFolderPath(const std::string& path);
// The drive letter (upper case) of "X:..." or 0.
char DriveLetterOf(const std::string& path);

// Letters that appeared and disappeared between two drive tables.
struct DriveTableChange {
  std::string added, removed;
  bool changed = false;  // any slot differs (also a changed name or icon)
};
DriveTableChange CompareDriveTables(const sysinfo::tDriveTable& before, const sysinfo::tDriveTable& after);

}  // namespace zelt::dialogs
