/*
 * Groups archive entries by folder and orders them for display. FolderSet keeps normalised,
 * upper-cased folder keys in a sorted map that is seeded with " " for entries without a folder.
 * Arrange ranks each entry's folder by its position in that map, then sorts stably by rank and by
 * case-blind name.
 */
#include "formats/ArchiveFolders.h"

#include <algorithm>

namespace zelt::formats {

namespace {

unsigned char Upper1251(unsigned char c) {
  // Lowercase ASCII and bytes 0xE0 and above move down by 0x20, and 0xB8 becomes 0xA8.
  if ((c >= 'a' && c <= 'z') || c >= 0xE0) return static_cast<unsigned char>(c - 0x20);
  return c == 0xB8 ? 0xA8 : c;
}

bool LessNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = Upper1251(static_cast<unsigned char>(a[i]));
    const unsigned char y = Upper1251(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  // When one name is a prefix of the other, the shorter one sorts first.
  return a.size() < b.size();
}

}  // namespace

std::string UpperCase1251(const std::string& bytes) {
  std::string out = bytes;
  for (char& ch : out) ch = static_cast<char>(Upper1251(static_cast<unsigned char>(ch)));
  return out;
}

std::string FolderPart(const std::string& name) {
  size_t cut = name.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : name.substr(0, cut);
}

FolderSet::FolderSet() { keys_[" "] = 0; }

std::string FolderSet::Key(const std::string& folder) {
  std::string key = UpperCase1251(folder);
  std::replace(key.begin(), key.end(), '/', '\\');
  while (!key.empty() && key.back() == '\\') key.pop_back();
  // "docs/Sub\\" gives "DOCS\SUB". "" and "\\" both give the no-folder key " ".
  return key.empty() ? std::string(" ") : key;
}

void FolderSet::Add(const std::string& folder) { keys_.emplace(Key(folder), 0); }

uint32_t FolderSet::Arrange(std::vector<ArchiveEntry>& entries) const {
  std::map<std::string, uint32_t> position;
  uint32_t index = 0;
  for (const auto& k : keys_) position[k.first] = index++;
  // Files of one folder usually follow one another: look their folder up once.
  const std::string* lastKey = nullptr;
  uint32_t lastIndex = 0;
  for (auto& e : entries) {
    if (!lastKey || *lastKey != e.folderKey) {
      auto it = position.find(Key(e.folderKey));
      // Folders missing from the set get the largest rank, so their files sort after every known
      // folder.
      lastIndex = it == position.end() ? 0xFFFFFFFFu : it->second;
      lastKey = &e.folderKey;
    }
    e.folderIndex = lastIndex;
  }
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (entries[a].folderIndex != entries[b].folderIndex) return entries[a].folderIndex < entries[b].folderIndex;
    return LessNoCase(entries[a].name, entries[b].name);
  });
  // Put the entries in that order in place, following the permutation's cycles.
  std::vector<bool> placed(entries.size(), false);
  // order[i] is the index of the entry that belongs in slot i. For order {2,0,1} the walk moves e2
  // into slot 0 and e1 into slot 2, then puts the held e0 into slot 1, giving [e2,e0,e1].
  for (size_t start = 0; start < entries.size(); ++start) {
    if (placed[start]) continue;
    size_t at = start;
    ArchiveEntry held = std::move(entries[start]);
    while (order[at] != start) {
      entries[at] = std::move(entries[order[at]]);
      placed[at] = true;
      at = order[at];
    }
    entries[at] = std::move(held);
    placed[at] = true;
  }
  // The no-folder key " " is not counted.
  return static_cast<uint32_t>(keys_.size() - 1);
}

}  // namespace zelt::formats
