/*
 * Fills an owner-drawn combo box with the drives from GetLogicalDrives and keeps a Drive vector
 * whose index matches the combo item index. Attach sets the look, FillDrives rebuilds both lists
 * and selects the Windows drive, and Draw paints each item from the vector's icon and the combo's
 * stored text.
 */
#include "winui/DriveBox.h"

#include <shellapi.h>

#include "winui/Style.h"

namespace zelt::winui {
namespace {

// Answers every WM_SETCURSOR over the combo with the system hand; all other messages go on to the
// next handler.
LRESULT CALLBACK HandCursor(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (msg == WM_SETCURSOR) {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

char WindowsDriveLetter() {
  wchar_t folder[MAX_PATH] = {};
  GetWindowsDirectoryW(folder, MAX_PATH);
  // If the call fails the buffer stays zeroed, the letter is 0, IndexOfDrive gives -1 and
  // FillDrives leaves no item selected.
  return static_cast<char>(towupper(folder[0]));
}

}  // namespace

std::wstring DriveBoxEntryText(char letter, const std::wstring& shellName) {
  const size_t paren = shellName.find(L'(');
  // For 'C' and "Local Disk (C:)" this gives "(C:)  Local Disk " with the space before the
  // parenthesis kept; a name without "(" is used whole.
  return std::wstring(L"(") + static_cast<wchar_t>(letter) + L":)  " +
         (paren == std::wstring::npos ? shellName : shellName.substr(0, paren));
}

void TZeltDrives::Attach(HWND combo) {
  combo_ = combo;
  SetWindowLongPtrW(combo, GWL_STYLE, GetWindowLongPtrW(combo, GWL_STYLE) & ~WS_TABSTOP);
  // Index -1 sets the height of the selection field, 0 that of the list items.
  SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 18);
  SendMessageW(combo, CB_SETITEMHEIGHT, 0, 18);
  SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont({L"Tahoma", 13, fsBold, clr::Navy})), TRUE);
  SetWindowSubclass(combo, &HandCursor, 7, 0);
}

void TZeltDrives::FillDrives(uint32_t excludedLetters, uint32_t excludedTypes, bool largeIcons) {
  SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
  drives_.clear();
  SHFILEINFOW info{};
  const UINT size = largeIcons ? SHGFI_LARGEICON : SHGFI_SMALLICON;
  // The returned handle is the system image list, whose indices SHGetFileInfoW hands out as iIcon
  // below.
  images_ = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | size));
  // Drives without a medium must answer with an error rather than the system's "insert a disk" box
  // while they are queried.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(mask & (1u << i)) || (excludedLetters & (1u << i))) continue;
    const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', 0};
    const UINT type = GetDriveTypeW(root);
    // The type bit is tested only for types below 32 so the shift stays in range; excludedTypes 1
    // << DRIVE_CDROM, for example, drops optical drives.
    if (type < 32 && (excludedTypes & (1u << type))) continue;
    SHFILEINFOW shell{};
    SHGetFileInfoW(root, 0, &shell, sizeof shell, SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | size);
    const char letter = static_cast<char>('A' + i);
    const std::wstring text = entryText_ ? entryText_(letter, shell.szDisplayName)
                                         : DriveBoxEntryText(letter, shell.szDisplayName);
    // Appended in the same order as the combo strings, so combo index i describes drives_[i] as
    // long as the box does not sort.
    drives_.push_back({shell.iIcon, letter, i + 1, type});
    SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SetErrorMode(oldMode);
  SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(IndexOfDrive(WindowsDriveLetter())), 0);
}

int TZeltDrives::IndexOfDrive(char letter) const {
  letter = static_cast<char>(toupper(static_cast<unsigned char>(letter)));
  for (size_t i = 0; i < drives_.size(); ++i)
    if (drives_[i].letter == letter) return static_cast<int>(i);
  return -1;
}

char TZeltDrives::SelectedLetter() const {
  const LRESULT index = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
  return index >= 0 && index < static_cast<LRESULT>(drives_.size()) ? drives_[static_cast<size_t>(index)].letter : 0;
}

void TZeltDrives::Draw(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  const bool selected = item.itemState & ODS_SELECTED;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (item.itemID == static_cast<UINT>(-1) || item.itemID >= drives_.size()) return;
  const Drive& d = drives_[item.itemID];
  int iconWidth = 16, iconHeight = 16;
  if (images_) ImageList_GetIconSize(images_, &iconWidth, &iconHeight);
  if (images_ && d.iconIndex >= 0)
    ImageList_Draw(images_, d.iconIndex, dc, item.rcItem.left + 2,
                   item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - iconHeight) / 2, ILD_TRANSPARENT);
  wchar_t text[300] = {};
  SendMessageW(combo_, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
  RECT r = item.rcItem;
  r.left += iconWidth + 8;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : clr::Navy);
  const HFONT font = GetFont({L"Tahoma", 13, fsBold, clr::Navy});
  const HGDIOBJ old = SelectObject(dc, font);
  const std::wstring all(text);
  const size_t bracket = all.find(L'[');
  // A "[" that is the last character leaves nothing to set apart, so the text is then drawn whole.
  if (!hasLetterFont_ || bracket == std::wstring::npos || bracket + 1 >= all.size()) {
    DrawTextW(dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  } else {
    // Three runs: up to the "[", the letter in its own font, the rest.
    const std::wstring runs[3] = {all.substr(0, bracket + 1), all.substr(bracket + 1, 1), all.substr(bracket + 2)};
    for (int i = 0; i < 3; ++i) {
      SelectObject(dc, i == 1 ? GetFont(letterFont_) : font);
      DrawTextW(dc, runs[i].c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      SIZE extent{};
      GetTextExtentPoint32W(dc, runs[i].c_str(), static_cast<int>(runs[i].size()), &extent);
      r.left += extent.cx;
    }
  }
  SelectObject(dc, old);
}

}  // namespace zelt::winui
