#include "formats/ArchiveFolders.h"

#include <algorithm>

namespace zelt::formats {

std::string UpperCase1251(const std::string& bytes) {
  std::string out = bytes;
  for (char& ch : out) {
    auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || c >= 0xE0) c = static_cast<unsigned char>(c - 0x20);
    else if (c == 0xB8) c = 0xA8;
    ch = static_cast<char>(c);
  }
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
  return key.empty() ? std::string(" ") : key;
}

void FolderSet::Add(const std::string& folder) { keys_.emplace(Key(folder), 0); }

uint32_t FolderSet::Arrange(std::vector<ArchiveEntry>& entries) const {
  std::map<std::string, uint32_t> position;
  uint32_t index = 0;
  for (const auto& k : keys_) position[k.first] = index++;
  for (auto& e : entries) {
    auto it = position.find(Key(e.folderKey));
    e.folderIndex = it == position.end() ? 0xFFFFFFFFu : it->second;
  }
  std::vector<std::string> sortNames(entries.size());
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    order[i] = i;
    sortNames[i] = UpperCase1251(entries[i].name);
  }
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (entries[a].folderIndex != entries[b].folderIndex) return entries[a].folderIndex < entries[b].folderIndex;
    return sortNames[a] < sortNames[b];
  });
  std::vector<ArchiveEntry> sorted;
  sorted.reserve(entries.size());
  for (size_t i : order) sorted.push_back(std::move(entries[i]));
  entries = std::move(sorted);
  return static_cast<uint32_t>(keys_.size() - 1);
}

}  // namespace zelt::formats
