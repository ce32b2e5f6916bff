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
  kQueryMenuBar = 1,  // one line per top-level item: caption TAB flags ("R" = right-justified)
  kQueryMenuTree = 2, // one line per item: depth TAB name TAB caption TAB flags TAB command id
};

UINT AutomationMessage();
bool SendAutomationReply(HWND from, HWND to, WPARAM query, const std::wstring& text);
// Describes a menu bar for kQueryMenuBar.
std::wstring DescribeMenuBar(HMENU menu);

}  // namespace zelt::winui
