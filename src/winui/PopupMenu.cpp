/*
 * Shows a list of PopupItem values as an owner-drawn menu. TrackPopupItems builds the menu so that
 * each item's data is its index plus one, and it makes a hidden PopupPainter window the menu's
 * owner. That window then receives WM_MEASUREITEM and WM_DRAWITEM and maps the data back to the
 * item it must size or paint. The painter keeps a reference to the caller's vector, which is safe
 * only because it lives no longer than the call. CopyTextToClipboard stands apart and puts a
 * string on the clipboard as CF_UNICODETEXT.
 */
#include "winui/PopupMenu.h"

#include "winui/Style.h"
#include "winui/Window.h"

namespace zelt::winui {
namespace {

// These are pixels and are not scaled to the screen's DPI.
constexpr int kItemHeight = 22, kSeparatorHeight = 3, kImageLeft = 3;
constexpr int kWarningTag = 65535;

// A single "&" is dropped and "&&" becomes one "&", so "&File" gives "File" and "A&&B" gives
// "A&B".
std::wstring WithoutAmpersands(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size() && text[i + 1] != L'&') continue;
    if (text[i] == L'&') ++i;
    out += text[i];
  }
  return out;
}

// The hidden owner of a tracked menu: it receives the menu's measure and draw messages.
class PopupPainter : public Window {
 public:
  PopupPainter(const std::vector<PopupItem>& items, const PopupLayout& layout) : items_(items), layout_(layout) {
    RegisterClass(L"TZeltPopupPainter");
    // The window is zero-sized and never shown; it exists only to be the owner of the tracked
    // menu.
    Create(L"TZeltPopupPainter", L"", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0);
  }
  ~PopupPainter() override {
    if (Handle()) DestroyWindow(Handle());
  }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_MEASUREITEM) {
      auto& m = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // Data that is not one of this menu's indices gives no item, and FALSE leaves the message
      // unanswered.
      const PopupItem* item = ItemOf(m.itemData);
      if (!item) return FALSE;
      m.itemHeight = item->id ? kItemHeight : kSeparatorHeight;
      const SIZE text = TextExtent(FontOf(*item), WithoutAmpersands(item->text));
      // With the default captionX of 35 and a caption 60 pixels wide, the item is 35 + 60 + 16 =
      // 111 pixels wide.
      m.itemWidth = static_cast<UINT>(layout_.captionX + text.cx + 16);
      return TRUE;
    }
    if (msg == WM_DRAWITEM) {
      const auto& d = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const PopupItem* item = ItemOf(d.itemData);
      // Only menu items are painted here; a message for any other owner-drawn control is declined.
      if (!item || d.CtlType != ODT_MENU) return FALSE;
      Draw(d, *item);
      return TRUE;
    }
    return Window::OnMessage(msg, wParam, lParam);
  }

 private:
  const PopupItem* ItemOf(ULONG_PTR data) const {
    // Data starts at 1, so a zero value can never be mistaken for the first item.
    return data >= 1 && data <= items_.size() ? &items_[data - 1] : nullptr;
  }
  static FontStyle FontOf(const PopupItem& item) {
    FontStyle font = DefaultFont();
    if (item.isDefault || item.tag == kWarningTag) font.flags |= fsBold;
    return font;
  }
  void Draw(const DRAWITEMSTRUCT& d, const PopupItem& item) const {
    HDC dc = d.hDC;
    RECT r = d.rcItem;
    FillRect(dc, &r, GetSysColorBrush(COLOR_MENU));
    // The separator is a one-pixel line at the row's second pixel, running from separatorFrom to
    // the right edge.
    if (!item.id) {  // separator: a line in the middle of its 3 pixels
      RECT line{r.left + layout_.separatorFrom, r.top + 1, r.right, r.top + 2};
      FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      return;
    }
    const bool selected = (d.itemState & ODS_SELECTED) != 0;
    // An item counts as disabled when it is flagged as such or when the menu itself greys it.
    const bool disabled = item.disabled || (d.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
    COLORREF color = clr::Navy;
    if (selected) {
      // These brushes are made and freed on every paint of a highlighted item.
      HBRUSH fill = CreateSolidBrush(clr::Aqua), frame = CreateSolidBrush(clr::Blue);
      FillRect(dc, &r, fill);
      FrameRect(dc, &r, frame);
      DeleteObject(fill);
      DeleteObject(frame);
      color = clr::Teal;
    } else {
      // The strip is painted only when the item is not highlighted, because the highlight fill
      // covers the whole row.
      RECT strip{r.left, r.top, r.left + layout_.strip, r.bottom};
      FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (item.tag == kWarningTag) color = selected ? clr::Fuchsia : clr::Red;
    // The order decides which colour wins: disabled silver over the warning red, and red over navy
    // or teal.
    if (disabled) color = clr::Silver;
    // The image is drawn 3 pixels from the left and 3 from the top; in a 22-pixel row that centres
    // a 16-pixel image.
    if (layout_.images && item.image >= 0)
      ImageList_Draw(layout_.images, item.image, dc, r.left + kImageLeft, r.top + 3, ILD_TRANSPARENT);
    const FontStyle font = FontOf(item);
    HGDIOBJ old = SelectObject(dc, GetFont(font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT text{r.left + layout_.captionX, r.top, r.right - 4, r.bottom};
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
    // A captionTop of 0 or more places the caption at a fixed offset instead of centring it
    // vertically.
    if (layout_.captionTop >= 0) {
      text.top += layout_.captionTop;
      format &= ~static_cast<UINT>(DT_VCENTER);
    }
    const std::wstring caption = WithoutAmpersands(item.text);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
    SelectObject(dc, old);
  }

  const std::vector<PopupItem>& items_;
  PopupLayout layout_;
};

}  // namespace

UINT TrackPopupItems(HWND owner, const std::vector<PopupItem>& items, POINT screen, const PopupLayout& layout) {
  // An empty list shows nothing and returns the same 0 as a dismissed menu.
  if (items.empty()) return 0;
  PopupPainter painter(items, layout);
  HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < items.size(); ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | MIIM_STATE | MIIM_STRING;
    // Separators are owner-drawn too, so the painter also draws their lines.
    info.fType = MFT_OWNERDRAW | (items[i].id ? 0 : MFT_SEPARATOR);
    info.wID = items[i].id;
    info.dwItemData = i + 1;
    info.fState = (items[i].disabled ? MFS_DISABLED : 0) | (items[i].isDefault ? MFS_DEFAULT : 0);
    info.dwTypeData = const_cast<wchar_t*>(items[i].text.c_str());
    InsertMenuItemW(menu, static_cast<UINT>(i), TRUE, &info);
  }
  // The painter owns the menu so that it gets the drawing messages; the caller's window
  // stays the foreground window.
  SetForegroundWindow(owner);
  // With TPM_RETURNCMD the chosen id comes back as the return value instead of a posted
  // WM_COMMAND, and it is 0 when the menu is dismissed.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                     painter.Handle(), nullptr));
  // The menu is destroyed here and the painter window in the painter's destructor, so each call
  // leaves nothing behind.
  DestroyMenu(menu);
  return chosen;
}

bool CopyTextToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  bool done = false;
  // The terminating null is copied as well: "abc" needs 4 × 2 = 8 bytes.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* p = GlobalLock(memory)) {
      memcpy(p, text.c_str(), bytes);
      GlobalUnlock(memory);
      done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    // Once SetClipboardData succeeds the clipboard owns the memory; otherwise it is freed here.
    if (!done) GlobalFree(memory);
  }
  CloseClipboard();
  return done;
}

}  // namespace zelt::winui
