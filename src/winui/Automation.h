// A small query channel so that tests and scripts outside the process can read what a
// window shows where Win32 gives no cross-process access (Wine cannot read another
// process's menu). The caller sends the registered message with a query code in wParam and
// its own window in lParam; the answer arrives there as WM_COPYDATA (dwData = query code,
// UTF-16 text).
#pragma once
#include <windows.h>

#include <string>

namespace zelt::winui {

enum AutomationQuery : WPARAM {
  kQueryMenuBar = 1,     // one line per top-level item: caption TAB flags ("R" = right-justified)
  kQueryStatusBar = 2,   // visible status-bar page ("Hint" or "Info") and its label texts, one a line
  kQueryDisplay = 3,     // current view number, a line break, then the rich text (view 2) or, for the
                         // report list (view 3), kind, heading, two column captions and the rows
  kQuerySetBusy = 4,     // marks a long operation running ("1") / not running ("0") by the answer
  kQueryClearBusy = 5,
  kQueryMessageResult = 6,  // "confirmed choseNo" of the last message shown through kQueryShowMessage
  kQueryTempFolder = 7,  // the program's temporary folder
  kQueryMenuTree = 8,    // one line per menu item: depth TAB name TAB caption TAB flags TAB command id
  // The window's rich text as runs of one character format, one line each:
  // RRGGBB TAB flags ("B" bold, "I" italic) TAB size in points TAB text ("\r", "\t", "\\" escaped).
  kQueryRichText = 9,
  // The window's tree, one line per node in display order: depth TAB text TAB flags
  // ("S" selected, "B" bold, "E" expanded).
  kQueryTree = 10,
  // The lines a viewer window shows, one a line: the hex views and dumps their visible lines
  // (a first line "top TAB offset TAB selection start TAB selection length" where the view has
  // them), the archive information window every line as kind TAB text, the file properties
  // window its Summary rows as item data TAB caption TAB value.
  kQueryLines = 11,
  // Every control of a form that has a hint: its id TAB the hint as its tooltip shows it, one a line.
  kQueryHints = 12,
  kQueryShowGradient = 40,  // the main window shows its gradient view (answer: the view number)
  // The main window's line list: content kind, heading, then its lines, one a line.
  kQueryLineList = 41,
  // The cursor kinds 1 to 8, one a line: kind TAB "system", "still" or "animated".
  kQueryCursors = 42,
  kQueryShowMessage = 100,  // + kind (0..10): shows a message of that kind (answered at once)
};

// WM_COPYDATA to the main window with dwData = kCopyDataShowLines + content kind and UTF-16
// text "heading\nline\nline...": shows those lines in the line list (so tests can look at
// each content kind's drawing).
constexpr ULONG_PTR kCopyDataShowLines = 0x5A4C0000;
// The same for the report list: each line is item data TAB caption TAB value (item data 1 a
// group row, 2 caption and value, 3 caption and number, 0 an empty row).
constexpr ULONG_PTR kCopyDataShowReport = 0x5A520000;

UINT AutomationMessage();
bool SendAutomationReply(HWND from, HWND to, WPARAM query, const std::wstring& text);
// Describes a menu bar for kQueryMenuBar.
std::wstring DescribeMenuBar(HMENU menu);
// Describes a rich-edit control for kQueryRichText (its first `maxChars` characters) without
// changing its selection or sending selection notifications.
std::wstring DescribeRichEdit(HWND richEdit, int maxChars = 50000);
// Describes a tree view for kQueryTree.
std::wstring DescribeTreeView(HWND tree);

}  // namespace zelt::winui
