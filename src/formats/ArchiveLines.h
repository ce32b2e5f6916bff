// The lines of the archive information list: the archive's details, then each file's
// name and details, each line with the kind that selects how it is drawn.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/Archive.h"
#include "formats/ArchiveTables.h"

namespace zelt::formats {

enum ArchiveLineKind : uint8_t {
  alkFileName = 0,
  alkFileDetail = 1,
  alkArchiveDetail = 2,
  alkNotice = 254,
  alkError = 255,
};

struct ArchiveLine {
  ArchiveLineKind kind;
  std::string text;  // UTF-8
};

struct LineStyle {
  NumberStyle numbers;
  // How many spaces are as wide as `text` in the list's font (aligns comment lines).
  std::function<size_t(const std::string& text)> spacesFor;
};
LineStyle PlainLineStyle();  // console: one space per character

constexpr size_t kDetailIndent = 25;

// Lines for a listing that failed or stopped on an unknown LZH level.
std::vector<ArchiveLine> ArchiveFailureLines(const ArchiveListing& listing, tZeltParam_Language lang);
// The archive's details, the folder and file counts and an empty line.
std::vector<ArchiveLine> ArchiveHeadLines(const ArchiveListing& listing, tZeltParam_Language lang, const LineStyle& style);
// One file: its name and its details (detail lines without their indent).
std::vector<ArchiveLine> ArchiveEntryLines(const ArchiveListing& listing, const ArchiveEntry& entry,
                                           tZeltParam_Language lang, const LineStyle& style);
// A notice for a walk that stopped early (empty when it did not).
std::vector<ArchiveLine> ArchiveTailLines(const ArchiveListing& listing, tZeltParam_Language lang);
// All of the above, detail lines indented.
std::vector<ArchiveLine> ArchiveLines(const ArchiveListing& listing, tZeltParam_Language lang, const LineStyle& style);

// The two texts the window shows when reading goes wrong.
std::string ArchiveErrorText(tZeltParam_Language lang);
std::string LzhLevelText(uint32_t level, tZeltParam_Language lang);

}  // namespace zelt::formats

namespace zelt::formats {

// The open dialog's filter, parts separated by "|": "All Supported Files" with every
// pattern, then one filter per kind whose name ("ARJ-file" ...) is padded with spaces
// until it is as wide as "ARJ-file" and eight spaces in the dialog's font (`width`).
std::string ArchiveOpenFilter(tZeltParam_Language lang, const std::function<int(const std::string&)>& width);

}  // namespace zelt::formats
