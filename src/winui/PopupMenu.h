// Pop-up menus drawn by the program's 22-pixel item painter: items 22 pixels high (separators
// 3), navy text beside a 27-pixel image strip, the highlighted item filled aqua with a blue
// frame and teal text, items of tag 65535 red and bold (fuchsia when highlighted), disabled
// items silver, the default item bold; "&" is not shown. Also the clipboard copy the pop-up
// menus of the tool windows offer.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace zelt::winui {

struct PopupItem {
  UINT id = 0;  // 0: a separator
  std::wstring text;
  bool disabled = false;
  bool isDefault = false;
  int tag = 0;  // 65535: the warning look
};

// Shows the items at a screen point and waits; the chosen item's id, or 0 when none was.
UINT TrackPopupItems(HWND owner, const std::vector<PopupItem>& items, POINT screen);

// Puts `text` on the clipboard as Unicode text; false when the clipboard was not available.
bool CopyTextToClipboard(HWND owner, const std::wstring& text);

}  // namespace zelt::winui
