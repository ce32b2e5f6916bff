// Running processes and top-level windows: the process list, the modules of a process chosen
// by name, and the filters of the window lists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sysinfo/SystemSource.h"

namespace zelt::sysinfo {

// The entries of a process snapshot after the first one (the system's idle entry on Windows;
// services.exe under Wine), in snapshot order.
std::vector<ProcessEntry> ListProcesses(const SystemSource& source);

// The modules of the first process of that name in a fresh snapshot (names compared without
// regard to case), every module after the first; empty when no such process runs.
std::vector<std::string> ModulesOfFirstNamed(const SystemSource& source, const std::string& name);

// Filter switches of the running-applications window.
struct WindowFilter {
  bool invisible = false;  // list invisible windows too
  bool noName = false;     // list windows without a title too
};
struct WindowEntry {
  std::string title, className;
};
// Unowned top-level windows in z-order that pass the filter, except `ownWindow`; entries whose
// title and class are both empty or whose title begins with a blank are skipped.
std::vector<WindowEntry> ListTopWindows(const std::vector<TopWindow>& windows, const WindowFilter& filter,
                                        uint64_t ownWindow);
// The "by Title" report: every window with a non-empty title, in z-order.
std::vector<WindowEntry> WindowsByTitle(const std::vector<TopWindow>& windows);

// Case-insensitive comparison of UTF-8 names (Latin and Cyrillic letters).
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

}  // namespace zelt::sysinfo
