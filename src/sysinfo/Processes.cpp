/*
 * Filters process snapshots taken from a SystemSource and window lists passed in as vectors. Names
 * are compared through Folded, which lowercases Latin and Cyrillic capitals in UTF-16, so
 * ModulesOfFirstNamed finds a process whatever the case of its name.
 */
#include "sysinfo/Processes.h"

#include "base/Utf.h"

namespace zelt::sysinfo {
namespace {

std::u16string Folded(const std::string& utf8) {
  std::u16string text = Utf8ToUtf16(utf8);
  for (char16_t& c : text) {
    // Only A-Z and U+0400-U+042F are folded; other characters, accented Latin capitals included,
    // must match exactly. For example, U+0416 becomes U+0436 and U+0401 becomes U+0451.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    else if (c >= 0x410 && c <= 0x42F) c = static_cast<char16_t>(c + 0x20);  // А..Я
    else if (c >= 0x400 && c <= 0x40F) c = static_cast<char16_t>(c + 0x50);  // Ѐ..Џ, Ё
  }
  return text;
}

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b) { return Folded(a) == Folded(b); }

std::vector<ProcessEntry> ListProcesses(const SystemSource& source) {
  std::vector<ProcessEntry> all = source.ProcessSnapshot();
  if (all.empty()) return all;
  // The first entry is dropped; an empty snapshot returns empty.
  all.erase(all.begin());
  return all;
}

std::vector<std::string> ModulesOfFirstNamed(const SystemSource& source, const std::string& name) {
  for (const ProcessEntry& p : source.ProcessSnapshot()) {
    if (!SameNameIgnoringCase(p.name, name)) continue;
    std::vector<std::string> modules = source.ModulePaths(p.id);
    // The first module is dropped too. The search ends at the first matching name even when that
    // process gives no modules.
    if (!modules.empty()) modules.erase(modules.begin());
    return modules;
  }
  return {};
}

std::vector<WindowEntry> ListTopWindows(const std::vector<TopWindow>& windows, const WindowFilter& filter,
                                        uint64_t ownWindow) {
  std::vector<WindowEntry> list;
  for (const TopWindow& w : windows) {
    if (w.handle == ownWindow || w.owned) continue;
    if (!w.visible && !filter.invisible) continue;
    if (w.title.empty() && !filter.noName) continue;
    // An untitled window passes only when noName is set and its class name is not empty.
    if ((w.title.empty() && w.className.empty()) || (!w.title.empty() && w.title[0] == ' ')) continue;
    list.push_back({w.title, w.className});
  }
  return list;
}

std::vector<WindowEntry> WindowsByTitle(const std::vector<TopWindow>& windows) {
  std::vector<WindowEntry> list;
  for (const TopWindow& w : windows)
    if (!w.title.empty()) list.push_back({w.title, w.className});
  return list;
}

}  // namespace zelt::sysinfo
