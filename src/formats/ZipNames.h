// Which names stored in a ZIP archive may be unpacked: only relative paths that stay inside
// the target folder on every system this program runs on.
#pragma once
#include <string>

namespace zelt::formats {

struct SafeZipName {
  std::string path;     // relative, components joined by '/', "" when refused
  std::string problem;  // why it was refused (English), "" when accepted
  bool ok() const { return problem.empty(); }
};

// Refuses "..", absolute, drive and UNC paths, ":" (streams), device names (CON, NUL, COM1 ...),
// characters Windows does not allow in names, and components ending in a dot or blank.
// Backslashes count as separators; "." and empty components are dropped.
SafeZipName CheckZipName(const std::string& name);

}  // namespace zelt::formats
