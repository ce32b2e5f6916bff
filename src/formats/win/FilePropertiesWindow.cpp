/*
 * Builds and shows a modal properties window for one path. The constructor builds the properties
 * report up front, so OnCreate already knows whether a second page is needed. OnCreate adds the
 * tab control, the General page (filled from the shell, from ReadFileInformation and from the
 * file's times), and the Summary list view when there is a second page. ShowPage switches between
 * the pages by showing or hiding their controls. A subclass procedure on the tab control sends
 * every WM_PAINT to PaintTabs. The two icons taken from SHGetFileInfoW are owned by the form and
 * destroyed with it.
 */
#include "formats/win/FilePropertiesWindow.h"

#include <shellapi.h>
#include <commctrl.h>

#include <algorithm>

#include "base/Utf.h"
#include "formats/VersionInfo.h"
#include "formats/win/FileInformation.h"
#include "shell/SizeText.h"
#include "shell/win/Program.h"
#include "sysinfo/win/DriveRecords.h"
#include "winui/Automation.h"
#include "winui/Boundary.h"
#include "winui/ReportList.h"
#include "winui/UserNumbers.h"

namespace zelt::formats {
namespace {

// Indexed by tab position; OnCreate and PaintTabs both read captions from here, so both draw at
// most two tabs.
const TextPair kTabCaptions[2] = {{" General ", " Общие "}, {" Summary ", " Подробно "}};
// Indexed by GeneralRow, so the order must follow that enum.
const TextPair kRowCaptions[TfrmFileProperties::grCount] = {
    {"Type of file: ", "Тип файла: "}, {"Opens with: ", "Открывается: "},
    {"Location: ", "Расположение: "},  {"Size: ", "Размер: "},
    {"Size on disk: ", "На диске: "},  {"Created: ", "Создан: "},
    {"Modified: ", "Изменён: "},       {"Accessed: ", "Открыт: "}};
// Replaces the "Opens with" caption when the file is itself a program.
const TextPair kDescription{"Description: ", "Описание: "};
const TextPair kUndefined{"Undefined", "Неопределенно"};
const TextPair kBytes{"bytes", "байтов"};

// The ticks in their order on the page: indexes into kAttributeNames, with the attribute bit.
struct AttributeTick {
  int name;
  DWORD bit;
};
// Page order of the ticks: i / 4 picks the column and i % 4 the row. For example, i = 5 lands at x
// = 30 + 170 = 200 and y = 288 + 20 + 20 = 328. `name` indexes kAttributeNames, and `bit` is
// tested against the file's attributes.
const AttributeTick kTicks[8] = {{3, FILE_ATTRIBUTE_READONLY}, {2, FILE_ATTRIBUTE_HIDDEN},
                                 {4, FILE_ATTRIBUTE_ARCHIVE},  {1, FILE_ATTRIBUTE_SYSTEM},
                                 {6, FILE_ATTRIBUTE_TEMPORARY}, {7, FILE_ATTRIBUTE_COMPRESSED},
                                 {5, FILE_ATTRIBUTE_NORMAL},   {8, FILE_ATTRIBUTE_OFFLINE}};

// 96-DPI layout of the General page.
constexpr int kWidth = 420, kHeight = 460, kCaptionLeft = 18, kValueLeft = 122, kValueWidth = 284;
// Indexed by GeneralRow. The larger gaps (112 to 144, 184 to 216) leave room for the separators at
// kLines 136 and 208.
constexpr int kRowTop[TfrmFileProperties::grCount] = {92, 112, 144, 164, 184, 216, 236, 256};
constexpr int kLines[] = {82, 136, 208, 280};
constexpr int kAttributesTop = 288;

const winui::FontStyle kTabSelected{L"MS Sans Serif", 13, winui::fsBold, winui::clr::Purple};
const winui::FontStyle kTabOther{L"MS Sans Serif", 13, 0, winui::clr::Navy};

// Relies on the FilePropertyKind values from fpkPif to fpkExe being contiguous.
bool IsProgramKind(FilePropertyKind kind) { return kind >= fpkPif && kind <= fpkExe; }

int BinaryTypeOf(const std::wstring& path) {
  DWORD type = 0;
  // GetBinaryTypeW fails for files that are not executables. That case, and any type above 6,
  // becomes kNoBinaryType.
  return GetBinaryTypeW(path.c_str(), &type) && type <= 6 ? static_cast<int>(type) : kNoBinaryType;
}

// With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
// returned. For example, "a\\b.txt" gives "b.txt" and "b.txt" stays "b.txt".
std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

std::string FileDescriptionOf(const std::string& path) {
  tFileProperty property;
  // Returns strings[1] of the property record when GetFileProperty succeeds, or an empty string
  // otherwise; callers treat empty as "no description".
  return GetFileProperty(path, property, 2) ? property.strings[1] : "";
}

// SizeText of the size with the exact count of bytes after it.
std::string SizeWithBytes(uint64_t size) {
  // The scaled size text from SizeText, followed by the exact byte count, with the user's
  // separators, in parentheses.
  return SizeText(size, winui::UserNumberSeparators()) + " (" + WideToUtf8(winui::UserCount(size)) + " " +
         Tr(kBytes) + ")";
}

std::string TimeText(const FILETIME& time, bool withTime) {
  FILETIME local{};
  SYSTEMTIME t{};
  // Converts UTC to local time before splitting it into fields. If either conversion fails, the
  // result is empty and the row stays blank.
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &t)) return "";
  return FileDateTimeText({t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond}, withTime);
}

// The extension lower-cased, Cyrillic letters too.
std::string LowerExtension(const std::wstring& path) {
  const std::wstring name = FileNameOf(path);
  const size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return "";
  std::wstring extension = name.substr(dot);
  // Lowers in place with the system's Unicode rules, so Cyrillic extensions are lowered too. The
  // dot is kept: "Report.TXT" gives ".txt".
  CharLowerBuffW(extension.data(), static_cast<DWORD>(extension.size()));
  return WideToUtf8(extension);
}

// The report-list row kind. It is stored as each Summary item's lParam for drawing and is also
// written out by OnAutomation.
LPARAM RowKind(const SummaryRow& row) {
  if (row.heading) return winui::rrGroup;
  if (row.caption.empty() && row.value.empty()) return winui::rrEmpty;
  return row.number ? winui::rrNumber : winui::rrText;
}

}  // namespace

TfrmFileProperties::TfrmFileProperties(const std::wstring& path)
    : Form({"Properties", "Cвойства"}, kWidth, kHeight), path_(path) {
  className_ = L"TfrmFileProperties";
  titleEnglish_ = "Properties: " + WideToUtf8(FileNameOf(path_));
  titleRussian_ = "Cвойства: " + WideToUtf8(FileNameOf(path_));
  // Whether the Summary list is drawn banded; passed to DrawReportList.
  banded_ = Program().settings.line;
  // Code page 1251 selects the 1251 reading of MP3 tags; every other code page selects 1252.
  report_ = BuildPropertiesReport(WideToUtf8(path_), BinaryTypeOf(path_),
                                  GetACP() == 1251 ? Mp3CodePage::k1251 : Mp3CodePage::k1252);
}

// Both icons came from SHGetFileInfoW and belong to the form.
TfrmFileProperties::~TfrmFileProperties() {
  if (icon_) DestroyIcon(icon_);
  if (programIcon_) DestroyIcon(programIcon_);
}

void TfrmFileProperties::OnCreate() {
  SetTitle({titleEnglish_.c_str(), titleRussian_.c_str()});
  HWND tabs = AddControl(WC_TABCONTROLW, idTabs, {nullptr, nullptr},
                         WS_TABSTOP | WS_CLIPSIBLINGS | TCS_FIXEDWIDTH,
                         {6, 6, kWidth - 12, 414});
  TabCtrl_SetItemSize(tabs, Scale(86), Scale(20));
  // Subclass id 1 and `this` as reference data; TabsProc removes the subclass with the same id and
  // uses `this` to reach PaintTabs.
  SetWindowSubclass(tabs, TabsProc, 1, reinterpret_cast<DWORD_PTR>(this));
  // The Summary tab appears only when the report has executable, version or media data.
  const int pages = report_.executable || report_.version || report_.media ? 2 : 1;
  for (int i = 0; i < pages; ++i) {
    std::wstring caption = winui::W(kTabCaptions[i]);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    TabCtrl_InsertItem(tabs, i, &item);
  }
  AddGeneralPage();
  if (pages == 2) {
    AddListView(idSummary, {14, 36, kWidth - 28, 376}, akTopLeft,
                LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS);
    AddColumn(idSummary, {" Property", " Свойство"}, 120);
    AddColumn(idSummary, {" Value", " Значение"}, 200);
    FillSummaryPage();
  }
  // The pages lie on the tab control: it goes below them and leaves their area alone.
  SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The close button is wider for the Russian caption.
  AddCloseButton(idClose, InterfaceLanguage() == zplRussian ? 90 : 80);
  // Starts on the General page, which also hides the Summary list.
  ShowPage(0);
}

void TfrmFileProperties::AddGeneralPage() {
  AddControl(WC_STATICW, idIcon, {nullptr, nullptr}, SS_ICON, {20, 40, 32, 32});
  AddLabel(idName, {nullptr, nullptr}, {66, 42, kWidth - 86, 18}, akTopLeft, SS_ENDELLIPSIS);
  SetStyle(idName, {L"Tahoma", 14, winui::fsBold, winui::clr::Navy});
  AddLabel(idAlternate, {nullptr, nullptr}, {66, 62, kWidth - 86, 16}, akTopLeft, SS_ENDELLIPSIS);
  for (int i = 0; i < static_cast<int>(std::size(kLines)); ++i)
    AddControl(WC_STATICW, idLine0 + i, {nullptr, nullptr}, SS_ETCHEDHORZ, {kCaptionLeft, kLines[i], kWidth - 36, 2});
  const bool program = IsProgramKind(report_.kind);
  for (int row = 0; row < grCount; ++row) {
    // For program kinds, the second row is captioned "Description" and ShowOpensWith fills it with
    // the file's own description.
    AddLabel(idCaption0 + row, row == grOpensWith && program ? kDescription : kRowCaptions[row],
             {kCaptionLeft, kRowTop[row], kValueLeft - kCaptionLeft, 16});
    // The "Opens with" value starts 20 px further right to leave the 16 px program icon at
    // kValueLeft visible.
    const int left = row == grOpensWith ? kValueLeft + 20 : kValueLeft;
    AddLabel(idValue0 + row, {nullptr, nullptr}, {left, kRowTop[row], kValueLeft + kValueWidth - left, 16}, akTopLeft,
             row == grLocation ? SS_PATHELLIPSIS : SS_ENDELLIPSIS);
    SetStyle(idValue0 + row, {L"MS Sans Serif", 13, 0, winui::clr::Navy});
  }
  AddControl(WC_STATICW, idOpensIcon, {nullptr, nullptr}, SS_ICON | SS_REALSIZECONTROL,
             {kValueLeft, kRowTop[grOpensWith], 16, 16});
  AddLabel(idCaption0 + grCount, {"Attributes:", "Атрибуты:"}, {kCaptionLeft, kAttributesTop, 120, 16});
  for (int i = 0; i < 8; ++i) {
    const Box box{30 + (i / 4) * 170, kAttributesTop + 20 + (i % 4) * 20, 160, 18};
    // A plain (not automatic) check box: it shows the attribute and a click does not change it.
    AddControl(WC_BUTTONW, idAttribute0 + i, kAttributeNames[kTicks[i].name], BS_CHECKBOX, box);
  }
  FillGeneralPage();
}

void TfrmFileProperties::SetRowValue(GeneralRow row, const std::string& value) {
  SetWindowTextW(Item(idValue0 + row), Utf8ToWide(value).c_str());
}

void TfrmFileProperties::FillGeneralPage() {
  SHFILEINFOW shell{};
  // On failure, icon_ stays null and the icon control stays empty.
  if (SHGetFileInfoW(path_.c_str(), 0, &shell, sizeof shell, SHGFI_ICON | SHGFI_LARGEICON)) icon_ = shell.hIcon;
  if (icon_) SendMessageW(Item(idIcon), STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
  sysinfo::tFileInformation info;
  sysinfo::ReadFileInformation(WideToUtf8(path_), info);
  // Falls back to the bare file name when the shell gives no display name.
  SetWindowTextW(Item(idName), Utf8ToWide(info.displayName.empty() ? WideToUtf8(FileNameOf(path_)) : info.displayName).c_str());
  // The alternate (short) name is shown only when it differs from the file name, ignoring case.
  if (!info.alternateName.empty() && CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, Utf8ToWide(info.alternateName).c_str(), -1,
                                                    FileNameOf(path_).c_str(), -1) != CSTR_EQUAL)
    SetWindowTextW(Item(idAlternate),
                   Utf8ToWide(Tr({"Alternate file name: ", "Альтернативное имя файла: "}) + info.alternateName).c_str());
  const std::string extension = LowerExtension(path_);
  // The type name followed by the extension, e.g. "Text Document  (.txt)"; with no extension, only
  // the type name.
  SetRowValue(grType, info.typeName + (extension.empty() ? "" : "  (" + extension + ")"));
  ShowOpensWith();
  SetRowValue(grLocation, info.folder);
  SetRowValue(grSize, SizeWithBytes(info.size));
  // A non-empty file with a zero size on disk is treated as unknown and its row stays blank. An
  // empty file shows its zero size.
  if (info.size == 0 || info.sizeOnDisk != 0) SetRowValue(grOnDisk, SizeWithBytes(info.sizeOnDisk));
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // If the attribute query fails, all three time rows stay blank. "Accessed" shows the date only.
  if (GetFileAttributesExW(path_.c_str(), GetFileExInfoStandard, &data)) {
    SetRowValue(grCreated, TimeText(data.ftCreationTime, true));
    SetRowValue(grModified, TimeText(data.ftLastWriteTime, true));
    SetRowValue(grAccessed, TimeText(data.ftLastAccessTime, false));
  }
  for (int i = 0; i < 8; ++i)
    SendMessageW(Item(idAttribute0 + i), BM_SETCHECK, (info.attributes & kTicks[i].bit) ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Programs, PIF and command files show their own description; every other file the program
// that opens it, with its small icon, or "Undefined" when there is none.
void TfrmFileProperties::ShowOpensWith() {
  // The description comes from the file's own version data, falling back to its file name.
  if (IsProgramKind(report_.kind)) {
    const std::string description = FileDescriptionOf(WideToUtf8(path_));
    SetRowValue(grOpensWith, description.empty() ? WideToUtf8(FileNameOf(path_)) : description);
    return;
  }
  const std::wstring program = AssociatedProgram(path_);
  SHFILEINFOW shell{};
  // With no associated program, or no shell information for it, the row reads "Undefined" in
  // fuchsia.
  if (program.empty() || !SHGetFileInfoW(program.c_str(), 0, &shell, sizeof shell,
                                         SHGFI_ICON | SHGFI_SMALLICON | SHGFI_DISPLAYNAME)) {
    SetRowValue(grOpensWith, Tr(kUndefined));
    SetStyle(idValue0 + grOpensWith, {L"MS Sans Serif", 13, 0, winui::clr::Fuchsia});
    return;
  }
  // Kept so the destructor can free it.
  programIcon_ = shell.hIcon;
  if (programIcon_) SendMessageW(Item(idOpensIcon), STM_SETICON, reinterpret_cast<WPARAM>(programIcon_), 0);
  const std::string description = FileDescriptionOf(WideToUtf8(program));
  // Prefers the program's own file description to the shell's display name.
  SetRowValue(grOpensWith, description.empty() ? WideToUtf8(shell.szDisplayName) : description);
}

void TfrmFileProperties::FillSummaryPage() {
  HWND list = Item(idSummary);
  int widest = 0;
  // Each row is appended at the end in report order, with its RowKind in lParam for
  // DrawReportList.
  for (const SummaryRow& row : report_.rows) {
    const LPARAM kind = RowKind(row);
    std::wstring caption = Utf8ToWide(row.caption), value = Utf8ToWide(row.value);
    // Measured in the cell style of the row's kind, so group captions drawn in their own style are
    // sized correctly.
    widest = std::max<int>(widest, winui::TextExtent(winui::ReportCellStyle(kind, 0), caption).cx);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = ListView_GetItemCount(list);
    item.pszText = caption.data();
    item.lParam = kind;
    const int index = ListView_InsertItem(list, &item);
    ListView_SetItemText(list, index, 1, value.data());
  }
  // The caption column is as wide as the widest caption and 15 more; the value takes the rest.
  RECT client{};
  GetClientRect(list, &client);
  const int captionWidth = Scale(widest + 15);
  ListView_SetColumnWidth(list, 0, captionWidth);
  // The value column takes the client width minus the caption column and a scroll bar, but never
  // less than Scale(60). At 96 DPI, a widest caption of 100 gives a 115-pixel caption column; with
  // a 600-pixel client and a 17-pixel scroll bar, the value column is 468 pixels.
  ListView_SetColumnWidth(list, 1, std::max<int>(client.right - captionWidth - GetSystemMetrics(SM_CXVSCROLL), Scale(60)));
}

// Page 0 shows every General-page control; any other page hides them. The tabs, the close button
// and the Summary list are never touched by the loop.
void TfrmFileProperties::ShowPage(int page) {
  const int show = page == 0 ? SW_SHOW : SW_HIDE;
  for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child);
    if (id == idTabs || id == idClose || id == idSummary || GetParent(child) != Handle()) continue;
    ShowWindow(child, show);
  }
  // Item(idSummary) is null when there is only the General page.
  if (Item(idSummary)) ShowWindow(Item(idSummary), page == 1 ? SW_SHOW : SW_HIDE);
  TabCtrl_SetCurSel(Item(idTabs), page);
  InvalidateRect(Item(idTabs), nullptr, TRUE);  // the selected tab stands out of its item
}

// The tabs and the page frame on the face colour of the labels that lie on the page; the
// selected tab stands 2 pixels out, its caption purple bold, the others navy.
void TfrmFileProperties::PaintTabs(HWND tabs, HDC dc) {
  // The face is drawn in background_, the labels' face colour; the outlines use the button-shadow
  // colour.
  HBRUSH face = CreateSolidBrush(background_);
  HPEN line = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldPen = SelectObject(dc, line), oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  RECT client{}, item{};
  GetClientRect(tabs, &client);
  FillRect(dc, &client, face);
  TabCtrl_GetItemRect(tabs, 0, &item);
  // The page frame starts at the bottom of the first tab, so the tab strip area above it shows
  // only the face colour.
  Rectangle(dc, client.left, item.bottom, client.right, client.bottom);
  const int selected = TabCtrl_GetCurSel(tabs);
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < TabCtrl_GetItemCount(tabs) && i < 2; ++i) {
    TabCtrl_GetItemRect(tabs, i, &item);
    if (i == selected) {
      // The selected tab grows 2 scaled pixels on each side and rises 2 above the others.
      InflateRect(&item, Scale(2), 0);
      item.top -= Scale(2);
      item.bottom += 1;  // open into the page: the frame's top line goes under it
    }
    FillRect(dc, &item, face);
    // The left, top and right edges only: with no bottom edge, each tab opens into the page.
    const POINT edge[] = {{item.left, item.bottom - 1}, {item.left, item.top}, {item.right - 1, item.top},
                          {item.right - 1, item.bottom}};
    Polyline(dc, edge, 4);
    const winui::FontStyle& style = i == selected ? kTabSelected : kTabOther;
    const std::wstring caption = winui::W(kTabCaptions[i]);
    // The font comes from winui::GetFont for the style and the form's DPI; the previous font is
    // restored after each caption.
    HGDIOBJ oldFont = SelectObject(dc, winui::GetFont(style, Dpi()));
    SetTextColor(dc, style.color);
    TextOutW(dc, item.left + Scale(4), item.top + Scale(3), caption.c_str(), static_cast<int>(caption.size()));
    SelectObject(dc, oldFont);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  // Both objects are selected out above before they are deleted.
  DeleteObject(line);
  DeleteObject(face);
}

LRESULT CALLBACK TfrmFileProperties::TabsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR self) {
  // PaintTabs fills the whole client area itself, so skipping the erase avoids a flash of the
  // default background.
  if (msg == WM_ERASEBKGND) return 1;
  // Unhooks on the last message, then still lets DefSubclassProc handle it.
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &TfrmFileProperties::TabsProc, 1);
  if (msg != WM_PAINT) return DefSubclassProc(hwnd, msg, wParam, lParam);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  // Painting runs under winui::Guarded with this label, between BeginPaint and EndPaint.
  winui::Guarded("TfrmFileProperties tabs", 0, [&] {
    reinterpret_cast<TfrmFileProperties*>(self)->PaintTabs(hwnd, dc);
    return 0;
  });
  EndPaint(hwnd, &paint);
  return 0;
}

bool TfrmFileProperties::OnCommand(int id, int code, HWND control) {
  if (id == idClose) {
    Close(IDOK);
    return true;
  }
  return Form::OnCommand(id, code, control);
}

bool TfrmFileProperties::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->idFrom == idTabs && header->code == TCN_SELCHANGE) {
    // Shows the page whose tab is now selected.
    ShowPage(TabCtrl_GetCurSel(Item(idTabs)));
    return true;
  }
  // Any other notification is handled only for the Summary list's drawing.
  return header->idFrom == idSummary && winui::DrawReportList(header, banded_, result);
}

bool TfrmFileProperties::OnAutomation(WPARAM query, std::wstring& answer) {
  // Only kQueryLines is answered; the rows go out in report order.
  if (query != winui::kQueryLines) return false;
  for (const SummaryRow& row : report_.rows)
    answer += std::to_wstring(RowKind(row)) + L"\t" + Utf8ToWide(row.caption) + L"\t" + Utf8ToWide(row.value) + L"\n";
  return true;
}

void ShowFileProperties(HWND owner, const std::wstring& path) {
  // The form lives on the stack; ShowModal returns after it closes, and then its icons are freed.
  TfrmFileProperties form(path);
  form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::formats
