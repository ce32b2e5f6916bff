/*
 * Checks and takes apart drive-letter folder paths for the drive and folder browsers, and compares
 * two drive tables slot by slot. IsValidFolderPath first checks the length and drive prefix. It
 * then runs each backslash-separated name through IsValidName, which in turn rejects device names
 * through IsReservedName.
 */
#include "dialogs/FolderPath.h"

#include <algorithm>
#include <cctype>

namespace zelt::dialogs {
namespace {

constexpr size_t kMaxFolderPath = 248;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool IsReservedName(const std::string& name) {
  // Only the part before the first dot, upper-cased and without trailing blanks, is compared, so
  // "com1.txt" and "Aux .log" are reserved while "COM0" and "COM10" are not.
  std::string base = Upper(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static const char* const kNames[] = {"CON", "PRN", "AUX", "NUL"};
  for (const char* n : kNames)
    if (base == n) return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

bool IsValidName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.back() == ' ' || name.back() == '.') return false;
  for (unsigned char c : name)
    if (c < 32 || std::string("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string::npos) return false;
  return !IsReservedName(name);
}

}  // namespace

std::string TrimBlanks(const std::string& text) {
  const size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(" \t") - b + 1);
}

std::string WithTrailingBackslash(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 3 && f.back() == '\\') f.pop_back();
  if (f.empty() || f.back() != '\\') f += '\\';
  return f;
}

char DriveLetterOf(const std::string& path) {
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
}

std::vector<std::string> SplitFolderPath(const std::string& path) {
  if (!DriveLetterOf(path) || path.size() < 3 || path[2] != '\\') return {};
  std::vector<std::string> parts{std::string(1, DriveLetterOf(path)) + ":\\"};
  size_t start = 3;
  while (start < path.size()) {
    const size_t end = std::min(path.find('\\', start), path.size());
    // Empty names from doubled or trailing backslashes are skipped, so "C:\Work\\Sub\" gives the
    // same three parts as "C:\Work\Sub".
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool IsValidFolderPath(const std::string& path) {
  if (path.size() >= kMaxFolderPath || !DriveLetterOf(path) || path.size() < 3 || path[2] != '\\') return false;
  std::string rest = path.substr(3);
  // Only one trailing backslash is dropped; a doubled one leaves an empty last name, which
  // IsValidName rejects, as it does any empty name between two backslashes.
  if (!rest.empty() && rest.back() == '\\') rest.pop_back();
  if (rest.empty()) return true;
  size_t start = 0;
  std::string last;
  while (true) {
    const size_t end = rest.find('\\', start);
    last = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!IsValidName(last)) return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Only the last name must lack a dot: "C:\a.b\Sub" passes, "C:\Work\a.b" fails.
  return last.find('.') == std::string::npos;
}

DriveTableChange CompareDriveTables(const sysinfo::tDriveTable& before, const sysinfo::tDriveTable& after) {
  DriveTableChange change;
  for (int i = 0; i < 26; ++i) {
    // A slot counts as present when its driveIndex is not negative. Letters are appended in A..Z
    // order. `changed` compares whole slots, so it can be true with both strings empty.
    const bool was = before[i].driveIndex >= 0, is = after[i].driveIndex >= 0;
    if (!was && is) change.added += static_cast<char>('A' + i);
    if (was && !is) change.removed += static_cast<char>('A' + i);
    if (!(before[i] == after[i])) change.changed = true;
  }
  return change;
}

}  // namespace zelt::dialogs
