// Pop-up menus drawn by the program's 22-pixel item painter: items 22 pixels high (separators
// 3), navy text beside a 27-pixel image strip, the highlighted item filled aqua with a blue
// frame and teal text, items of tag 65535 red and bold (fuchsia when highlighted), disabled
// items silver, the default item bold; "&" is not shown. Also the clipboard copy the pop-up
// menus of the tool windows offer.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace zelt::winui {

struct PopupItem {
  UINT id = 0;  // 0: a separator
  std::wstring text;
  bool disabled = false;
  bool isDefault = false;
  int tag = 0;  // 65535: the warning look
  int image = -1;  // index in the layout's image list; -1 none
};

// Where the painter puts things. The default is the copy menus' look; kImageListLayout is the
// rich-text pop-ups' (main window, text viewer): a 25-pixel strip with the item's image at
// x = 3, separators from 26 pixels in, the caption at x = 27, 3 pixels below the item's top.
struct PopupLayout {
  int strip = 27;
  int separatorFrom = 27;
  int captionX = 35;
  int captionTop = -1;  // -1: centred in the item
  HIMAGELIST images = nullptr;
};
inline PopupLayout ImageListLayout(HIMAGELIST images) { return {25, 26, 27, 3, images}; }

// Shows the items at a screen point and waits; the chosen item's id, or 0 when none was.
UINT TrackPopupItems(HWND owner, const std::vector<PopupItem>& items, POINT screen,
                     const PopupLayout& layout = PopupLayout());

// Puts `text` on the clipboard as Unicode text; false when the clipboard was not available.
bool CopyTextToClipboard(HWND owner, const std::wstring& text);

}  // namespace zelt::winui
