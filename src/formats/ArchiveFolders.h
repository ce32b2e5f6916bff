// The folder set and display order shared by the archive readers: files are grouped by
// folder (files without one first, then folders in sorted order, then files whose folder
// is not in the set) and sorted by full name within a group, without regard to case.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "formats/Archive.h"

namespace zelt::formats {

// Upper-cases ASCII and code-page-1251 letters (0xE0-0xFF, 0xB8), as folder names are compared.
std::string UpperCase1251(const std::string& bytes);
// The part of a name before its last "\" or "/" (empty when there is none).
std::string FolderPart(const std::string& name);

class FolderSet {
 public:
  FolderSet();
  // Adds a folder (trailing separators and the separator style do not matter).
  void Add(const std::string& folder);
  // Fills every entry's folderIndex from its folderKey, sorts the entries into
  // display order and returns the number of folders (the no-folder group not counted).
  uint32_t Arrange(std::vector<ArchiveEntry>& entries) const;

 private:
  static std::string Key(const std::string& folder);
  std::map<std::string, int> keys_;
};

}  // namespace zelt::formats
