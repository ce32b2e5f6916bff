/*
 * Runs a modal form where a typed URL is split by SplitUrl and appended to a report list as one
 * row per element. Each row's item data is a RowMark, and the list's drawing asks UrlCellStyle for
 * a font per column and mark. Icons come from the shell's small system image list, indexed through
 * a cache shared by every window. Go clears the edit line after each split, and Result empties the
 * list; UpdateButtons keeps both buttons in step with the edit and list contents.
 */
#include "dialogs/win/UrlElementWindow.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <map>
#include <string>

#include "base/Utf.h"
#include "dialogs/UrlElements.h"
#include "winui/Automation.h"
#include "winui/Form.h"
#include "winui/ReportList.h"

namespace zelt::dialogs {
namespace {

// Row markers (item data): how the row is drawn.
enum RowMark : LPARAM { rmPlain = 0, rmProtocol = 1, rmEmphasised = 2, rmError = 13 };

const winui::FontStyle kCaption{L"Tahoma", 11, 0, winui::clr::Maroon};
const winui::FontStyle kCaptionEmphasised{L"Tahoma", 11, winui::fsBold | winui::fsItalic, winui::clr::Maroon};
const winui::FontStyle kNumber{L"Tahoma", 13, 0, winui::clr::Navy};
const winui::FontStyle kProtocolNumber{L"Times New Roman", 15, winui::fsBold, winui::clr::Fuchsia};
const winui::FontStyle kText{L"Times New Roman", 15, 0, winui::clr::Blue};
const winui::FontStyle kErrorText{L"Times New Roman", 16, winui::fsBold, winui::clr::Red};

// Column 0 is the caption, 1 the number, 2 the text; e.g. an rmError row draws red only in the
// text column, and its caption stays in plain kCaption.
const winui::FontStyle& UrlCellStyle(LPARAM mark, int column) {
  if (column == 0) return mark == rmEmphasised ? kCaptionEmphasised : kCaption;
  if (column == 1) return mark == rmProtocol ? kProtocolNumber : kNumber;
  return mark == rmError ? kErrorText : kText;
}

// Small system icons by file extension (lower case), shared by every window of the run. The
// shell answers from the extension alone: no file is made, so a typed extension never reaches
// the file system.
int IconOfExtension(const std::string& extension) {
  // Misses are cached too (-1), so an extension without an icon is asked of the shell only once.
  static std::map<std::wstring, int> cache;
  if (extension.empty()) return -1;
  std::wstring key = Utf8ToWide(extension);
  // Lower-cased so "JPG" and "jpg" share one entry.
  std::transform(key.begin(), key.end(), key.begin(), [](wchar_t c) { return static_cast<wchar_t>(towlower(c)); });
  const auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  SHFILEINFOW info{};
  const std::wstring name = L"UrlIcon." + key;
  const bool ok = SHGetFileInfoW(name.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                                 SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON) != 0;
  return cache[key] = ok ? info.iIcon : -1;
}

HIMAGELIST SmallSystemIcons() {
  SHFILEINFOW info{};
  // With the system-index flag, the call returns the system image list handle; the indices cached
  // by IconOfExtension point into this same list.
  return reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L".txt", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                                                     SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

class TfrmUrlElement : public winui::Form {
 public:
  TfrmUrlElement() : Form({"Splitting a URL into elements", "Разделение URL-адреса на элементы"}, 600, 420) {
    className_ = L"TfrmUrlElement";
    resizable_ = true;
  }

 protected:
  enum { idEdit = 100, idGo, idResult, idList, idClose };

  void OnCreate() override {
    AddEdit(idEdit, {8, 10, 404, 22}, akTopWide);
    AddButton(idGo, {"Go", "Вперёд"}, {420, 9, 80, 24}, akTopRight);
    AddButton(idResult, {"Result", "Результат"}, {508, 9, 84, 24}, akTopRight);
    SetHint(idResult, {"clear the list", "очистить список"});
    // The shared-image-lists style stops the list view from destroying the system image list when
    // the window closes.
    AddListView(idList, {8, 42, 584, 336}, akAll,
                LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | LVS_SHAREIMAGELISTS);
    AddColumn(idList, {"Element", "Элемент"}, 130);
    AddColumn(idList, {"Number", "Число"}, 70, LVCFMT_RIGHT);
    AddColumn(idList, {"Text", "Текст"}, 360);
    // Sub-item images are enabled alongside full-row selection.
    ListView_SetExtendedListViewStyle(Item(idList), LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
    ListView_SetImageList(Item(idList), SmallSystemIcons(), LVSIL_SMALL);
    // Fills the cache for common web file types before the first split.
    for (const char* ext : {"bmp", "gif", "jpe", "jpeg", "jpg", "htm", "html"}) IconOfExtension(ext);
    AddCloseButton(idClose);
    KeepCreatedSizeAsMinimum();
    // Starts with Go and Result disabled, since the edit and list are empty.
    UpdateButtons();
  }

  bool OnCommand(int id, int code, HWND) override {
    switch (id) {
      case idEdit:
        if (code == EN_CHANGE) {
          UpdateButtons();
          UpdateEditHint();
        }
        // Only EN_CHANGE is claimed; other edit notifications go on to default handling.
        return code == EN_CHANGE;
      case idGo: Go(); return true;
      case idResult:
        ListView_DeleteAllItems(Item(idList));
        UpdateButtons();
        return true;
      case idClose: Close(IDCANCEL); return true;
      default: return false;
    }
  }

  bool OnKey(WPARAM key) override {
    // Enter in the edit line runs Go only when Go is enabled, but is consumed either way.
    if (key == VK_RETURN && GetFocus() == Item(idEdit)) {
      if (IsWindowEnabled(Item(idGo))) Go();
      return true;
    }
    return Form::OnKey(key);
  }

  bool OnNotify(NMHDR* header, LRESULT& result) override {
    // List notifications go to DrawReportList with UrlCellStyle as the font chooser; anything it
    // does not handle falls back to the form.
    if (header->idFrom == idList && winui::DrawReportList(header, true, result, &UrlCellStyle)) return true;
    return Form::OnNotify(header, result);
  }

  // Each row becomes one line: mark, image index, then the three cell texts, all tab-separated,
  // e.g. "2\t-1\t   File Ext\t\thtml"; cell text beyond 1024 characters is cut.
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryLines) return false;
    HWND list = Item(idList);
    for (int row = 0, n = ListView_GetItemCount(list); row < n; ++row) {
      LVITEMW item{};
      item.mask = LVIF_PARAM | LVIF_IMAGE;
      item.iItem = row;
      ListView_GetItem(list, &item);
      answer += std::to_wstring(item.lParam) + L"\t" + std::to_wstring(item.iImage);
      for (int column = 0; column < 3; ++column) {
        wchar_t text[1024] = {};
        ListView_GetItemText(list, row, column, text, 1024);
        answer += L"\t" + std::wstring(text);
      }
      answer += L"\n";
    }
    return true;
  }

 private:
  void UpdateButtons() {
    EnableWindow(Item(idGo), GetWindowTextLengthW(Item(idEdit)) > 0);
    EnableWindow(Item(idResult), ListView_GetItemCount(Item(idList)) > 0);
  }

  // A text wider than the edit line shows whole in its hint.
  void UpdateEditHint() {
    // The text is measured in the edit's own font and compared with its client width; 7 pixels
    // allow for the margins.
    const std::wstring text = ItemText(idEdit);
    HDC dc = GetDC(Item(idEdit));
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Item(idEdit), WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(Item(idEdit), dc);
    RECT r{};
    GetClientRect(Item(idEdit), &r);
    // Kept in a member because the hint holds pointers into this string.
    hint_ = WideToUtf8(text);
    if (size.cx + 7 > r.right) SetHint(idEdit, {hint_.c_str(), hint_.c_str()});
    else SetHint(idEdit, {"", ""});
  }

  // Rows are always appended; a zero number shows an empty cell, and icon -1 shows no image.
  void AddRow(const std::string& caption, long number, const std::string& text, LPARAM mark, int icon = -1) {
    HWND list = Item(idList);
    const std::wstring wideCaption = Utf8ToWide(caption);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    item.iItem = ListView_GetItemCount(list);
    item.pszText = const_cast<wchar_t*>(wideCaption.c_str());
    item.lParam = mark;
    item.iImage = icon;
    const int row = ListView_InsertItem(list, &item);
    std::wstring numberText = number ? std::to_wstring(number) : L"";
    std::wstring wideText = Utf8ToWide(text);
    ListView_SetItemText(list, row, 1, numberText.data());
    ListView_SetItemText(list, row, 2, wideText.data());
  }

  void Go() {
    const std::string input = WideToUtf8(ItemText(idEdit));
    // Clearing the edit fires EN_CHANGE, which disables Go until something new is typed.
    SetWindowTextW(Item(idEdit), L"");
    const auto url = SplitUrl(input);
    if (!url) {
      // A failed split shows the input and then "Error" in the red error style.
      AddRow("", 0, input, rmPlain);
      AddRow("", 0, "Error", rmError);
    } else {
      // An empty separator row goes between the results of successive splits.
      if (ListView_GetItemCount(Item(idList)) > 0) AddRow("", 0, "", rmPlain);
      AddRow("Scheme name", url->SchemeLength, url->Scheme, rmPlain, IconOfExtension(url->FileExt));
      // The protocol name is indexed by ProtocolIndex of the raw input, not by the parsed scheme.
      AddRow("Scheme type", url->SchemeType, std::string("Protocol type: ") + kProtocolNames[ProtocolIndex(input)],
             rmProtocol);
      AddRow("Host name", url->HostNameLength, url->HostName, rmPlain);
      AddRow("Port number", url->Port, "", rmPlain);
      AddRow("Pad", url->Pad, "", rmPlain);
      AddRow("User name", url->UserNameLength, url->UserName, rmPlain);
      AddRow("Password", url->PasswordLength, url->Password, rmPlain);
      AddRow("Url name", url->UrlPathLength, url->UrlPath, rmPlain);
      // Shown only when the path has an extension, indented and drawn bold italic.
      if (!url->FileExt.empty()) AddRow("   File Ext", 0, url->FileExt, rmEmphasised);
      AddRow("Extra Info", url->ExtraInfoLength, url->ExtraInfo, rmPlain);
    }
    SizeColumns();
    // Scrolls so the newest row is visible.
    ListView_EnsureVisible(Item(idList), ListView_GetItemCount(Item(idList)) - 1, FALSE);
    UpdateButtons();
  }

  // Each column as wide as its widest cell or its caption, whichever is wider.
  void SizeColumns() {
    HWND list = Item(idList);
    for (int column = 0; column < 3; ++column) {
      wchar_t caption[64] = {};
      LVCOLUMNW info{};
      info.mask = LVCF_TEXT;
      info.pszText = caption;
      info.cchTextMax = 64;
      ListView_GetColumn(list, column, &info);
      ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE);
      // Auto-size fits the cell contents only, so each column is widened to at least its caption
      // width plus Scale(16) of padding.
      const int captionWidth = ListView_GetStringWidth(list, caption) + Scale(16);
      if (ListView_GetColumnWidth(list, column) < captionWidth) ListView_SetColumnWidth(list, column, captionWidth);
    }
  }

  std::string hint_;
};

}  // namespace

// Runs modally and returns when the form is closed; nothing is reported back.
void ShowUrlElements(HWND owner) {
  TfrmUrlElement form;
  form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::dialogs
