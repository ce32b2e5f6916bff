// What the main window's own commands put into its display area: the content kinds, the
// first-aid texts, the shortcut report's rows and the stored help text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Language.h"

namespace zelt {

// What the display area shows; it decides the first-aid text, how the line list draws and
// which headings a language switch re-translates.
enum tContentKind : uint8_t {
  ckNone = 0,
  ckRichText = 1,    // a rich-text report: text can be selected and copied
  ckReportList = 2,  // a report list whose rows have more behind a right click
  ckHotKeys = 3,     // the hot-key list
  ckShortcut = 8,    // the shortcut report
};

// The first-aid message for a content kind; nullptr when the kind has none.
const TextPair* FirstAidText(uint8_t contentKind);

// A shell hot-key word (virtual key in the low byte; Shift 1, Ctrl 2, Alt 4 in the high byte)
// as shortcut text such as "Ctrl+Alt+K"; empty for no key.
std::string HotKeyText(uint16_t hotKey);

struct ShortcutFacts {
  std::string file, target, workingFolder, description, arguments, iconFile;
  int32_t iconIndex = 0;
  uint16_t hotKey = 0;
  int runKind = 0;  // 0 normal, 1 minimised, 2 maximised
};
struct ReportRow {
  std::string caption, value;
};
// The shortcut report's rows, captions in the interface language.
std::vector<ReportRow> ShortcutReportRows(const ShortcutFacts& facts);
extern const TextPair kShortcutReportHeading, kShortcutParameterColumn, kShortcutValueColumn;
extern const TextPair kShortcutFileFilter;  // the open dialog's one filter

// The help text "Closing application" as an RTF document.
const std::string& ClosingApplicationHelpRtf();

}  // namespace zelt
