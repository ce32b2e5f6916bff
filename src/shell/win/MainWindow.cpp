/*
 * Defines TfrmZ_U_T, the main window. It has one display area with four stacked views (gradient,
 * rich text, report list and line list), and ShowView shows one of them. Under the display is a
 * status strip with a hint page and an info page. Report code writes through the Write*, Add* and
 * Show* methods; Instance returns the single window set by the constructor. A registered message
 * lets another process query menus, status, display and busy state. WM_COPYDATA fills the line or
 * report list. The window also paints an extra caption button, polls activity and keyboard layout
 * on a timer, and flashes while minimised.
 */
#include "shell/win/MainWindow.h"

#include <richedit.h>
#include <shellapi.h>
#include <windowsx.h>

#include <cstdlib>
#include <cstring>

#include "base/Numbers.h"
#include "base/Utf.h"
#include "shell/DisplayReports.h"
#include "shell/win/MainMenuHost.h"
#include "shell/win/MenuTableWin.h"
#include "shell/win/Program.h"
#include "sysinfo/win/SystemReports.h"
#include "winui/Automation.h"
#include "winui/Cursors.h"
#include "winui/ReportList.h"
#include "winui/ZeltMenu.h"
#include "winui/ZeltMsg.h"

namespace zelt {
namespace {

using winui::FontStyle;
namespace clr = winui::clr;

// Ids 200–205 are the stacked views; ids from 300 up are the status strip.
enum {
  idGradient = 200, idRichEdit, idListHeading, idListView, idLineHeading, idLineList,
  idHint = 300, idActive, idFocus, idSizeTitle, idSizeLimit, idSize, idSizeBytes, idLangChange
};
enum { kTimerActive = 1, kTimerFlash = 2 };
// Posted to self by the automation handler, so a message box opens only after the asking process
// has its answer.
const UINT kShowMessage = WM_APP + 10;

// Report styles (the fonts of the hidden style labels).
const FontStyle& kGroup = winui::kReportGroup;
const FontStyle& kCaption = winui::kReportCaption;
const FontStyle& kText = winui::kReportText;
const FontStyle kTrue{L"Tahoma", 13, winui::fsBold, clr::Green};
const FontStyle kMsg{L"Tahoma", 19, winui::fsBold, clr::Purple};
// Line list, content kind 3 (hot keys): the key text and its code.
const FontStyle kHotKeyText{L"Tahoma", 13, winui::fsBold, clr::Maroon};
const FontStyle kHotKeyCode{L"MS Sans Serif", 13, 0, clr::Navy};
// Column widths of a hot-key line in design pixels, scaled when drawn.
const int kHotKeyTextWidth = 181, kHotKeyCodeWidth = 88;
const int kLineHeight = 18;

// Set by the constructor and cleared by the destructor only if it still points at that window.
TfrmZ_U_T* g_instance = nullptr;

const TextPair kProgramTitle{"Checking all “Zelt Unit Type” functions and units",
                             "Проверка всех “Zelt Unit Type” функций и модулей"};
const TextPair kActiveText{" Active ", " Активно "};
const TextPair kFocusText{" Focus ", " Фокус "};
const TextPair kSizeTitle{"Size of the executable file", "Размер исполняемого файла"};
const TextPair kSizeBytes{" bytes", " байтов"};
const TextPair kHeaderButtonText{"Additional button in the form header", "Дополнительная кнопка в заголовке формы"};

const int kStatusHeight = 18;

}  // namespace

// 800 × 560 is the design size; OnCreate places the real window.
TfrmZ_U_T::TfrmZ_U_T() : Form(kProgramTitle, 800, 560) {
  className_ = kClassName;
  style_ = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  exStyle_ = 0;
  resizable_ = true;
  keepFullSystemMenu_ = true;
  escCloses_ = false;
  // Ownerless, because this is the top window; the other forms use it as owner.
  ownerless_ = true;
  g_instance = this;
}

TfrmZ_U_T::~TfrmZ_U_T() {
  if (g_instance == this) g_instance = nullptr;
}

TfrmZ_U_T* TfrmZ_U_T::Instance() { return g_instance; }

bool TfrmZ_U_T::Open(int showCommand) {
  // The window is created hidden. The main handle and the menu are in place before it is first
  // shown, so nothing looks up the main window too early. False means creation failed.
  if (!ShowModeless(SW_HIDE)) return false;
  winui::SetMainWindowHandle(Handle());
  InstallMenu();
  ShowWindow(Handle(), showCommand);
  UpdateWindow(Handle());
  return true;
}


void TfrmZ_U_T::OnCreate() {
  const ProgramState& program = Program();
  bandedRows = program.settings.line;
  // Size: scaled by the screen factor plus the border allowance, centred on the work area.
  const int width = Scale(800) + program.borderAllowance;
  // For example, at scale 1 and allowance 0 the client is 800 × 560. AdjustWindowRectEx with a
  // menu turns it into the outer frame, which is then limited to the work area and centred.
  const int height = Scale(560) + program.borderAllowance;
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, style_, TRUE, exStyle_);
  const Box work = winui::WorkArea();
  const int w = std::min<int>(frame.right - frame.left, work.width);
  const int h = std::min<int>(frame.bottom - frame.top, work.height);
  const Point p = PlaceOnWorkArea(w, h, fpCenter, fpCenter, work);
  SetWindowPos(Handle(), nullptr, p.x, p.y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);

  // Every view covers the same rectangle, 0 to 542, above the 18-unit status strip.
  const int top = 0, bottom = 560 - kStatusHeight;
  AddControl(WC_STATICW, idGradient, {}, SS_OWNERDRAW, {0, top, 800, bottom}, akAll);
  AddRichEdit(idRichEdit, {0, top, 800, bottom}, akAll);
  HWND rich = Item(idRichEdit);
  SendMessageW(rich, EM_SETBKGNDCOLOR, 0, GetSysColor(COLOR_INFOBK));
  // Raises the rich edit's text limit far above its small default, so long reports are not cut
  // off.
  SendMessageW(rich, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
  AddLabel(idListHeading, {}, {0, top, 800, 20}, akTopWide);
  AddListView(idListView, {0, top + 20, 800, bottom - 20}, akAll, LVS_REPORT | LVS_SHOWSELALWAYS);
  AddColumn(idListView, {"Caption", "Заголовок"}, 200);
  AddColumn(idListView, {"Value", "Значение"}, 300);
  AddColumn(idListView, {"Text", "Текст"}, 280);
  ListView_SetBkColor(Item(idListView), GetSysColor(COLOR_INFOBK));
  // Row text gets no background of its own, so the row colouring drawn by DrawReportList shows
  // through.
  ListView_SetTextBkColor(Item(idListView), CLR_NONE);
  AddLabel(idLineHeading, {}, {0, top, 800, 20}, akTopWide);
  AddListBox(idLineList, {0, top + 20, 800, bottom - 20}, akAll,
             LBS_NOINTEGRALHEIGHT | WS_HSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  // LB_SETITEMHEIGHT and WM_MEASUREITEM both give the scaled line height.
  SendMessageW(Item(idLineList), LB_SETITEMHEIGHT, 0, Scale(kLineHeight));

  // Status bar: the "Hint" page and the "Info" page.
  const int y = 560 - kStatusHeight + 1;
  // The hint page covers the whole strip; ShowStatusPage hides either it or all the info labels.
  AddLabel(idHint, {}, {0, y, 800, kStatusHeight - 1}, akBottomWide, SS_CENTER);
  SetStyle(idHint, {L"Times New Roman", 15, winui::fsItalic, clr::Blue});
  AddLabel(idActive, kActiveText, {4, y, 60, 16}, akBottomLeft);
  AddLabel(idFocus, kFocusText, {66, y, 60, 16}, akBottomLeft);
  AddLabel(idSizeTitle, kSizeTitle, {140, y, 200, 16}, akBottomLeft, SS_RIGHT);
  AddLabel(idSizeLimit, {": ", ": "}, {340, y, 10, 16}, akBottomLeft);
  AddLabel(idSize, {}, {350, y, 90, 16}, akBottomLeft, SS_RIGHT);
  AddLabel(idSizeBytes, kSizeBytes, {442, y, 60, 16}, akBottomLeft);
  AddLabel(idLangChange, {}, {760, y, 24, 16}, akBottomRight, SS_CENTER);
  SetStyle(idSize, {L"Tahoma", 13, winui::fsBold, clr::Navy});
  SetStyle(idLangChange, {L"Tahoma", 13, winui::fsBold, clr::Maroon});
  SetWindowTextW(Item(idSize), Utf8ToWide(FormatCount(program.exeSize)).c_str());
  // The info page is shown first; the hint page appears only while a hint is set.
  ShowStatusPage(false);

  // A non-empty hint switches to the hint page, and an empty one switches back. OnClosed removes
  // the handler so it cannot reach a closed window.
  winui::SetHintHandler([this](const std::wstring& hint) {
    SetWindowTextW(Item(idHint), hint.c_str());
    ShowStatusPage(!hint.empty());
  });
  // The start report is written before the rich text view is made visible.
  PrintStartReport();
  ShowView(vwRichText);
}

// The start-up report is the system-information report.
void TfrmZ_U_T::PrintStartReport() { sysinfo::ShowSystemInformation(); }

void TfrmZ_U_T::OnFirstActivate() {
  // Border icons present: system menu, minimise, maximise, help.
  const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
  // Counts the border icons, 0 to 4. CaptionButton places the extra button from this count, and a
  // count of 0 means no button is drawn or hit.
  borderIcons_ = ((style & WS_SYSMENU) ? 1 : 0) + ((style & WS_MINIMIZEBOX) ? 1 : 0) +
                 ((style & WS_MAXIMIZEBOX) ? 1 : 0) + ((GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP) ? 1 : 0);
  // Repaints the frame so the caption button appears right away.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  // Runs once; it is cleared so a later activation does not call it again.
  if (onFirstShown) onFirstShown();
  onFirstShown = nullptr;
  // A 100 ms timer polls activity and keyboard layout.
  SetTimer(Handle(), kTimerActive, 100, nullptr);
}

void TfrmZ_U_T::OnLanguage() {
  // Language switches can arrive before the window exists; nothing is updated then.
  if (!Handle()) return;
  InstallMenu();
  if (view_ == vwLineList && lineHeading_) SetWindowTextW(Item(idLineHeading), Utf8ToWide(lineHeading_()).c_str());
  // Report list headings come from the stored callback when one exists, otherwise from the
  // translated stored heading pair.
  if (view_ == vwReportList)
    SetWindowTextW(Item(idListHeading), Utf8ToWide(listHeading_ ? listHeading_() : Tr(reportHeading_)).c_str());
}

void TfrmZ_U_T::InstallMenu() {
  // The new bar is built and set before the old one is destroyed, so the window is never left with
  // no menu or a freed one.
  HMENU old = GetMenu(Handle());
  HMENU bar = BuildMainMenu(InterfaceLanguage(), MenuItemShownOnThisSystem);
  winui::ApplyZeltMenus(bar);
  SetMenu(Handle(), bar);
  if (old) DestroyMenu(old);
  DrawMenuBar(Handle());
}

void TfrmZ_U_T::ShowStatusPage(bool hint) {
  ShowWindow(Item(idHint), hint ? SW_SHOW : SW_HIDE);
  for (int id : {idActive, idFocus, idSizeTitle, idSizeLimit, idSize, idSizeBytes, idLangChange})
    ShowWindow(Item(id), hint ? SW_HIDE : SW_SHOW);
}

void TfrmZ_U_T::RefreshActive() {
  // A disabled "Active" label signals an inactive window. It changes only on a transition, while
  // the layout check runs on every tick while active.
  const bool active = GetActiveWindow() == Handle();
  if (active != active_) {
    active_ = active;
    EnableWindow(Item(idActive), active);
  }
  if (active) RefreshKeyboardLabel();
}

void TfrmZ_U_T::RefreshKeyboardLabel() {
  HWND foreground = GetForegroundWindow();
  const HKL layout = GetKeyboardLayout(GetWindowThreadProcessId(foreground, nullptr));
  // Keeps the high 16 bits of the foreground thread's layout handle. The label is rewritten only
  // when that value changes.
  const int id = static_cast<int>((reinterpret_cast<UINT_PTR>(layout) >> 16) & 0xFFFF);
  if (id == lastLayout_) return;
  lastLayout_ = id;
  SetWindowTextW(Item(idLangChange), Utf8ToWide(LayoutLabel(static_cast<uint16_t>(id))).c_str());
}

// --- display area ---

// The switch is painted at once, but no other message runs here: a command queued meanwhile
// (a menu click, a posted command) waits until the page being written is complete, so it can
// never be written over by the rest of the page it interrupted.
void TfrmZ_U_T::ShowView(int view) {
  // Each view is visible only for its own id or ids. Switching to the report list always empties
  // it, resets the measured widths, drops the heading callback and turns column headers back on,
  // so callers fill the report after this call.
  view_ = view;
  const int shown[] = {idGradient, idRichEdit, idListHeading, idListView, idLineHeading, idLineList};
  for (int id : shown) {
    const bool visible = (view == vwGradient && id == idGradient) || (view == vwRichText && id == idRichEdit) ||
                         (view == vwReportList && (id == idListHeading || id == idListView)) ||
                         (view == vwLineList && (id == idLineHeading || id == idLineList));
    ShowWindow(Item(id), visible ? SW_SHOW : SW_HIDE);
  }
  if (view == vwRichText) SendMessageW(Item(idRichEdit), EM_SETTARGETDEVICE, 0, 1);  // no word wrap
  if (view == vwReportList) {
    ListView_DeleteAllItems(Item(idListView));
    widest_ = {};
    listHeading_ = nullptr;
    HWND list = Item(idListView);
    SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) & ~LVS_NOCOLUMNHEADER);
  }
  // Paints the switch now, not after the report is written.
  UpdateWindow(Handle());
}

void TfrmZ_U_T::ClearRichText() {
  HWND rich = Item(idRichEdit);
  SetWindowTextW(rich, L"");
  // Clearing the text resets the limit and the paragraph alignment, so every new page starts from
  // the same state.
  SendMessageW(rich, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
  PARAFORMAT pf{};
  pf.cbSize = sizeof pf;
  pf.dwMask = PFM_ALIGNMENT;
  pf.wAlignment = PFA_LEFT;
  SendMessageW(rich, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
}

void TfrmZ_U_T::AppendRich(const std::string& text, const FontStyle& style) {
  HWND rich = Item(idRichEdit);
  // An empty selection at the end of the text. Setting its format and then replacing it makes the
  // new text take that format.
  CHARRANGE end{-1, -1};
  SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
  CHARFORMAT2W cf{};
  cf.cbSize = sizeof cf;
  cf.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_CHARSET;
  // For example, 13 pixels become 195 twips.
  cf.yHeight = style.height * 15;  // pixels at 96 dpi to twips
  cf.crTextColor = style.color;
  // Fixed to the Russian character set so Cyrillic faces are chosen.
  cf.bCharSet = RUSSIAN_CHARSET;
  cf.dwEffects = ((style.flags & winui::fsBold) ? CFE_BOLD : 0) | ((style.flags & winui::fsItalic) ? CFE_ITALIC : 0);
  lstrcpynW(cf.szFaceName, style.face, LF_FACESIZE);
  SendMessageW(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  SendMessageW(rich, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Utf8ToWide(text).c_str()));
}

void TfrmZ_U_T::NewLine() { AppendRich("\r", kText); }
void TfrmZ_U_T::WriteGroupLine(const std::string& text) { AppendRich(text + "\r", kGroup); }
void TfrmZ_U_T::WriteTextLine(const std::string& text) { AppendRich(text + "\r", kText); }

void TfrmZ_U_T::WriteCaptionText(const std::string& caption, const std::string& text) {
  AppendRich(caption + "\t", kCaption);
  AppendRich(text + "\r", kText);
}

void TfrmZ_U_T::WriteCaptionFlag(const std::string& caption, bool flag) {
  AppendRich(caption + "\t", kCaption);
  FontStyle style = kTrue;
  // True is shown in green and False in red, both in bold Tahoma 13.
  style.color = flag ? clr::Green : clr::Red;
  AppendRich(std::string(flag ? "True" : "False") + "\r", style);
}

void TfrmZ_U_T::WriteReportHeading(const std::string& heading) {
  // A heading starts a new page: the old text is cleared and the wait cursor goes back to the
  // arrow.
  ClearRichText();
  SetCursor(winui::ZeltCursor(winui::zcArrow));
  AppendRich(heading + "\r\r", kMsg);
}

// Tracks the widest text per column, in pixels in the font the row is drawn with. FitReportColumns
// and the Show* methods set column widths from these values.
void TfrmZ_U_T::Measure(int column, const std::string& text, const FontStyle& style) {
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, winui::GetFont(style));
  const std::wstring w = Utf8ToWide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  widest_[column] = std::max<int>(widest_[column], size.cx);
}

// Appends at the end. `data` marks the row kind for custom drawing, and image -1 means no icon.
// Both cells are measured in the style that kind gets, so widths match what is drawn.
int TfrmZ_U_T::AddRow(const std::string& caption, const std::string& value, LPARAM data, int image) {
  HWND list = Item(idListView);
  std::wstring text = Utf8ToWide(caption);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  item.iItem = ListView_GetItemCount(list);
  item.pszText = text.data();
  item.lParam = data;
  item.iImage = image >= 0 ? image : I_IMAGENONE;
  const int index = ListView_InsertItem(list, &item);
  std::wstring v = Utf8ToWide(value);
  ListView_SetItemText(list, index, 1, v.data());
  Measure(0, caption, winui::ReportCellStyle(data, 0));
  Measure(1, value, winui::ReportCellStyle(data, 1));
  return index;
}

void TfrmZ_U_T::AddGroupRow(const std::string& text, int image) { AddRow(text, "", winui::rrGroup, image); }
void TfrmZ_U_T::AddCaptionValueRow(const std::string& caption, const std::string& value) {
  AddRow(caption, value, winui::rrText, -1);
}
void TfrmZ_U_T::AddCaptionNumberRow(const std::string& caption, int64_t number) {
  AddRow(caption, FormatCount(number), winui::rrNumber, -1);
}
void TfrmZ_U_T::AddEmptyRow() { AddRow("", "", winui::rrEmpty, -1); }

// Only columns that received text are resized; each gets 16 scaled pixels of padding.
void TfrmZ_U_T::FitReportColumns() {
  for (int c = 0; c < 3; ++c)
    if (widest_[c]) ListView_SetColumnWidth(Item(idListView), c, widest_[c] + Scale(16));
}

void TfrmZ_U_T::AddLine(const std::string& line) {
  SendMessageW(Item(idLineList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(line).c_str()));
}

void TfrmZ_U_T::ShowRichTextDocument(const std::string& rtf, uint8_t contentKind, bool wordWrap) {
  ShowView(vwRichText);
  contentKind_ = contentKind;
  ClearRichText();
  SETTEXTEX how{ST_DEFAULT, CP_ACP};
  // The RTF travels as bytes in the ANSI code page; EM_SETTEXTEX reads the RTF markup from it.
  SendMessageW(Item(idRichEdit), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(rtf.c_str()));
  // A target width of 0 wraps to the window, and 1 turns wrapping off.
  SendMessageW(Item(idRichEdit), EM_SETTARGETDEVICE, 0, wordWrap ? 0 : 1);
}

void TfrmZ_U_T::ShowCaptionValueReport(uint8_t contentKind, const ReportTexts& texts,
                                       const std::vector<std::pair<std::string, std::string>>& rows) {
  ShowView(vwReportList);
  ListView_SetImageList(Item(idListView), nullptr, LVSIL_SMALL);  // only reports with icons set one
  contentKind_ = contentKind;
  reportHeading_ = texts.heading;
  // Column captions are given as language pairs.
  SetColumnCaption(idListView, 0, texts.firstColumn);
  SetColumnCaption(idListView, 1, texts.secondColumn);
  SetWindowTextW(Item(idListHeading), Utf8ToWide(Tr(texts.heading)).c_str());
  for (const auto& row : rows) AddCaptionValueRow(row.first, row.second);
  FitReportColumns();
  const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
  // Overrides the widths FitReportColumns just set, using a scroll bar's width as padding. Column
  // 2 is hidden by width 0, which DescribeReportList uses to detect two-column reports.
  for (int c = 0; c < 2; ++c) ListView_SetColumnWidth(Item(idListView), c, widest_[c] + scrollBar);
  ListView_SetColumnWidth(Item(idListView), 2, 0);
}

void TfrmZ_U_T::UseSystemSmallIcons() {
  HWND list = Item(idListView);
  // The system's small icons; the list must never destroy that shared list.
  SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) | LVS_SHAREIMAGELISTS);
  SHFILEINFOW info{};
  // With SHGFI_SYSICONINDEX, SHGetFileInfo returns the system's image list. The drive root is only
  // a path that always exists.
  ListView_SetImageList(list, reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"C:\\", 0, &info, sizeof info,
                                                                          SHGFI_SYSICONINDEX | SHGFI_SMALLICON)),
                        LVSIL_SMALL);
}

void TfrmZ_U_T::ShowReportList(uint8_t contentKind, const ReportTexts& texts, const std::vector<ReportListRow>& rows) {
  // Reuses the two-column setup with no rows; the icon rows follow.
  ShowCaptionValueReport(contentKind, texts, {});
  UseSystemSmallIcons();
  for (const auto& row : rows) {
    // Kind 0 is a group row with an icon, 1 a text row, 2 a number row, and any other value an
    // empty row.
    switch (row.kind) {
      case 0: AddRow(row.caption, "", winui::rrGroup, row.image); break;
      case 1: AddRow(row.caption, row.value, winui::rrText, -1); break;
      case 2: AddRow(row.caption, row.value, winui::rrNumber, -1); break;
      default: AddEmptyRow(); break;
    }
  }
  FitReportColumns();
  HWND list = Item(idListView);
  // The padding includes a small icon's width, because the first column holds icons.
  const int scrollBar = GetSystemMetrics(SM_CXVSCROLL) + GetSystemMetrics(SM_CXSMICON);
  for (int c = 0; c < 2; ++c) ListView_SetColumnWidth(list, c, widest_[c] + scrollBar);
  ListView_SetColumnWidth(list, 2, 0);
}

void TfrmZ_U_T::ShowTableReport(uint8_t contentKind, std::function<std::string()> heading,
                                const std::vector<TextPair>& columns, const std::vector<std::vector<std::string>>& rows,
                                bool headers, const std::vector<int>& images) {
  ShowView(vwReportList);
  contentKind_ = contentKind;
  listHeading_ = std::move(heading);
  HWND list = Item(idListView);
  // Headers stay hidden until the next switch to the report list turns them back on.
  if (!headers) SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) | LVS_NOCOLUMNHEADER);
  // Columns beyond the supplied captions get empty captions here and width 0 below.
  for (int c = 0; c < 3; ++c) SetColumnCaption(idListView, c, c < static_cast<int>(columns.size()) ? columns[c] : TextPair{"", ""});
  SetWindowTextW(Item(idListHeading), Utf8ToWide(listHeading_()).c_str());
  // Redraw is off while filling, so the list is painted once at the end.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  if (!images.empty()) UseSystemSmallIcons();
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    const int image = i < images.size() ? images[i] : -1;
    // Missing cells become empty strings. A third cell is added and measured only when the row has
    // one.
    const int index = AddRow(row.empty() ? "" : row[0], row.size() > 1 ? row[1] : "", winui::rrText, image);
    if (row.size() < 3) continue;
    std::wstring third = Utf8ToWide(row[2]);
    ListView_SetItemText(list, index, 2, third.data());
    Measure(2, row[2], kText);
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // The same padding for every visible column: a scroll bar's width, plus a small icon's width
  // when rows carry icons.
  const int margin = GetSystemMetrics(SM_CXVSCROLL) + (images.empty() ? 0 : GetSystemMetrics(SM_CXSMICON));
  for (int c = 0; c < 3; ++c)
    ListView_SetColumnWidth(list, c, c < static_cast<int>(columns.size()) ? widest_[c] + margin : 0);
}

void TfrmZ_U_T::BeginRichPage(uint8_t contentKind) {
  ShowView(vwRichText);
  contentKind_ = contentKind;
  ClearRichText();
}

HWND TfrmZ_U_T::RichEditControl() const { return Item(idRichEdit); }

void TfrmZ_U_T::ShowLines(uint8_t contentKind, std::function<std::string()> heading,
                          const std::vector<std::string>& lines) {
  // The list is filled before ShowView, so it appears complete.
  contentKind_ = contentKind;
  lineHeading_ = std::move(heading);
  HWND list = Item(idLineList);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  // The horizontal range: the widest line (as drawn) plus 13 pixels.
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, winui::GetFont(kText));
  // Hot-key lines have a fixed two-column width of 181 + 88 scaled pixels. Other lines are
  // measured with tabs expanded, because that is how DrawLine draws them.
  int widest = contentKind == ckHotKeys ? Scale(kHotKeyTextWidth + kHotKeyCodeWidth) : 0;
  for (const std::string& line : lines) {
    const std::wstring w = Utf8ToWide(line);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    if (contentKind == ckHotKeys) continue;
    const DWORD extent = GetTabbedTextExtentW(dc, w.c_str(), static_cast<int>(w.size()), 0, nullptr);
    // The low word of the result is the width in pixels.
    widest = std::max<int>(widest, LOWORD(extent));
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  // Sets the horizontal scroll range to the widest line; for example, a 600-pixel line gives a
  // range of 600 + 13 scaled.
  SendMessageW(list, LB_SETHORIZONTALEXTENT, widest + Scale(13), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  SetWindowTextW(Item(idLineHeading), Utf8ToWide(lineHeading_ ? lineHeading_() : std::string()).c_str());
  ShowView(vwLineList);
  InvalidateRect(list, nullptr, TRUE);
}

void TfrmZ_U_T::DrawLine(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  // The background is filled even for item -1, so an empty list still paints its focus row.
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (item.itemID == static_cast<UINT>(-1)) return;
  HWND list = item.hwndItem;
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, item.itemID, 0);
  if (length == LB_ERR) return;
  std::wstring line(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(line.data()));
  line.resize(static_cast<size_t>(length));
  SetBkMode(dc, TRANSPARENT);
  const auto draw = [&](const std::wstring& text, const FontStyle& style, RECT box, UINT align) {
    SelectObject(dc, winui::GetFont(style));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : style.color);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_EXPANDTABS);
  };
  HGDIOBJ old = SelectObject(dc, winui::GetFont(kText));
  RECT box = item.rcItem;
  box.left += Scale(2);
  // Hot-key lines are split at the first tab. Without a tab, the whole line goes into the key
  // column and no code is drawn.
  if (contentKind_ == ckHotKeys) {
    // The key text fitted to 181 pixels, the code right-aligned in the next 88.
    const size_t tab = line.find(L'\t');
    RECT text{box.left, box.top, box.left + Scale(kHotKeyTextWidth), box.bottom};
    RECT code{text.right, box.top, text.right + Scale(kHotKeyCodeWidth), box.bottom};
    draw(line.substr(0, tab), kHotKeyText, text, DT_LEFT);
    if (tab != std::wstring::npos) draw(line.substr(tab + 1), kHotKeyCode, code, DT_RIGHT);
  } else {
    draw(line, kText, box, DT_LEFT);
  }
  // Restores the font that was selected before drawing, so the list's own font is left in the DC.
  SelectObject(dc, old);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

// --- gradient view ---

void TfrmZ_U_T::SetGradientColors(COLORREF top, COLORREF bottom) {
  // Only the gradient control is repainted; no background erase is asked for.
  gradientTop_ = top;
  gradientBottom_ = bottom;
  InvalidateRect(Item(idGradient), nullptr, FALSE);
}

void TfrmZ_U_T::PaintGradient(HDC dc, const RECT& rect) {
  const int height = rect.bottom - rect.top;
  const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  // The number of bands depends on the height and the colour depth. Bands run from 0 to steps
  // inclusive, and a band that rounds to no rows is skipped.
  const int steps = GradientSteps(height, bits);
  for (int band = 0; band <= steps; ++band) {
    const RowSpan rows = GradientBandRows(height, band, steps);
    if (rows.last <= rows.first) continue;
    const RECT r{rect.left, rect.top + rows.first, rect.right, rect.top + rows.last};
    HBRUSH brush = CreateSolidBrush(GradientBandColor(gradientTop_, gradientBottom_, band, steps));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
}

// Lines or report rows sent by a test: "heading\nline\nline..." (see winui/Automation.h).
void TfrmZ_U_T::ShowLinesFromAutomation(const COPYDATASTRUCT& data) {
  // The payload must be a whole number of wide characters. The low byte of dwData is the content
  // kind, and the rest selects lines or report.
  if (!data.lpData || data.cbData % sizeof(wchar_t)) return;
  const std::wstring text(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
    lines.push_back(WideToUtf8(text.substr(start, end - start)));
  lines.push_back(WideToUtf8(text.substr(start)));
  // The first line is the heading; empty data gives an empty heading and no lines.
  const std::string heading = lines.front();
  lines.erase(lines.begin());
  const auto kind = static_cast<uint8_t>(data.dwData & 0xFF);
  if ((data.dwData & ~ULONG_PTR{0xFF}) == winui::kCopyDataShowLines) {
    ShowLines(kind, [heading] { return heading; }, lines);
    return;
  }
  ShowView(vwReportList);
  contentKind_ = kind;
  SetWindowTextW(Item(idListHeading), Utf8ToWide(heading).c_str());
  for (const std::string& line : lines) {
    // A report line is "kind\tcaption\tvalue". For example, "3\tSize\t1024" becomes a number row
    // with caption Size and value 1024. With no tab the caption is empty, and with one tab there
    // is no value.
    const size_t tab1 = line.find('\t'), tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    const std::string caption = tab1 == std::string::npos ? "" : line.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string value = tab2 == std::string::npos ? "" : line.substr(tab2 + 1);
    switch (line.empty() ? '0' : line[0]) {
      case '1': AddGroupRow(caption, -1); break;
      case '2': AddCaptionValueRow(caption, value); break;
      case '3': AddCaptionNumberRow(caption, std::strtoll(value.c_str(), nullptr, 10)); break;
      default: AddEmptyRow(); break;
    }
  }
  FitReportColumns();
}

// Content kind, heading, the first two column captions and the rows, for the automation channel.
std::wstring TfrmZ_U_T::DescribeReportList() {
  // Answer layout: the content kind, the heading, the first two column captions separated by a
  // tab, then one tab-separated row per line. Cells longer than 1023 characters are cut.
  HWND list = Item(idListView);
  const auto cell = [&](int row, int column) {
    wchar_t text[1024] = L"";
    ListView_GetItemText(list, row, column, text, 1023);
    return std::wstring(text);
  };
  std::wstring answer = std::to_wstring(contentKind_) + L"\n" + ItemText(idListHeading) + L"\n";
  for (int c = 0; c < 2; ++c) {
    wchar_t caption[256] = L"";
    LVCOLUMNW lc{};
    lc.mask = LVCF_TEXT;
    lc.pszText = caption;
    lc.cchTextMax = 255;
    ListView_GetColumn(list, c, &lc);
    answer += std::wstring(caption) + (c == 0 ? L"\t" : L"\n");
  }
  const int count = ListView_GetItemCount(list);
  // Column 2 shows only in table reports, the only ones that give it a width.
  const bool third = ListView_GetColumnWidth(list, 2) > 0;  // a three-column report shows its comments
  for (int i = 0; i < count; ++i) answer += cell(i, 0) + L"\t" + cell(i, 1) + (third ? L"\t" + cell(i, 2) : L"") + L"\n";
  return answer;
}

std::wstring TfrmZ_U_T::DescribeLineList() {
  HWND list = Item(idLineList);
  std::wstring answer = std::to_wstring(contentKind_) + L"\n" + ItemText(idLineHeading) + L"\n";
  // Items whose length cannot be read are left out of the answer.
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, i, 0);
    if (length == LB_ERR) continue;
    std::wstring line(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<size_t>(length));
    answer += line + L"\n";
  }
  return answer;
}

// --- behaviour ---

void TfrmZ_U_T::CopyToClipboard(const std::wstring& text) {
  // On any failure the memory is freed here; after a successful hand-over the clipboard owns it.
  if (!OpenClipboard(Handle())) return;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* p = GlobalLock(memory)) {
      memcpy(p, text.c_str(), bytes);
      GlobalUnlock(memory);
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

void TfrmZ_U_T::CopyLineField() {
  HWND list = Item(idLineList);
  // A double-click copies only the first field of the selected line, as FirstField splits it.
  // Nothing happens with no selection.
  const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return;
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR) return;
  std::wstring line(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line.data()));
  line.resize(static_cast<size_t>(length));
  CopyToClipboard(Utf8ToWide(FirstField(WideToUtf8(line))));
}

void TfrmZ_U_T::ShowRichTextMenu(int x, int y) {
  static const TextPair kCopy{"&Copy\tCtrl+C", "&Копировать\tCtrl+C"};
  HWND rich = Item(idRichEdit);
  CHARRANGE selection{};
  SendMessageW(rich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  if (selection.cpMax <= selection.cpMin) return;  // pmCopy is shown only with a selection
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, winui::W(kCopy).c_str());
  // TPM_RETURNCMD returns the choice directly, so the command never reaches OnCommand or the main
  // menu handler.
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, Handle(), nullptr);
  DestroyMenu(menu);
  if (chosen == 1) SendMessageW(rich, WM_COPY, 0, 0);
}

bool TfrmZ_U_T::OnCommand(int id, int code, HWND) {
  if (id == idLineList && code == LBN_DBLCLK) {
    CopyLineField();
    return true;
  }
  // Every other command id goes to the main menu's handler.
  return HandleMainMenuCommand(Handle(), static_cast<UINT>(id));
}

bool TfrmZ_U_T::OnNotify(NMHDR* header, LRESULT& result) {
  // Only report-list notifications are drawn here; the banded-rows setting chooses the row
  // colouring.
  return header->idFrom == idListView && winui::DrawReportList(header, bandedRows, result);
}

bool TfrmZ_U_T::OnKey(WPARAM key) {
  if (key == VK_ESCAPE) {
    // Esc asks first. The close is posted, so it runs after this key has been handled.
    if (winui::ConfirmClose(Handle())) PostMessageW(Handle(), WM_CLOSE, 0, 0);
    return true;
  }
  return Form::OnKey(key);
}

bool TfrmZ_U_T::CanClose() {
  // While the busy flag is set the window refuses to close. Timers stop only once closing is
  // allowed.
  if (BusyFlag()) {
    winui::AbortIgnored(Handle());
    return false;
  }
  KillTimer(Handle(), kTimerActive);
  KillTimer(Handle(), kTimerFlash);
  return true;
}

void TfrmZ_U_T::OnClosed() {
  winui::SetHintHandler(nullptr);
  // Fades the window out over 500 ms.
  AnimateWindow(Handle(), 500, AW_BLEND | AW_HIDE);
}

LRESULT TfrmZ_U_T::Automation(WPARAM query, HWND reply) {
  // Every query gets an answer, and an unknown query gets an empty one. The handler always returns
  // 1.
  std::wstring answer;
  switch (query) {
    case winui::kQueryMenuBar:
      answer = winui::DescribeMenuBar(GetMenu(Handle()));
      break;
    case winui::kQueryMenuTree:
      answer = DescribeMainMenu(Handle());
      break;
    case winui::kQueryStatusBar: {
      const bool hint = IsWindowVisible(Item(idHint));
      answer = hint ? L"Hint\n" : L"Info\n";
      // The ": " separator label is not part of the status answer.
      const int ids[] = {idHint, idActive, idFocus, idSizeTitle, idSize, idSizeBytes, idLangChange};
      for (int id : ids) answer += ItemText(id) + L"\n";
      break;
    }
    case winui::kQueryDisplay:
      // The answer starts with the view id. After it comes the report description in the report
      // view, and the rich edit text in every other view.
      answer = std::to_wstring(view_) + L"\n" + (view_ == vwReportList ? DescribeReportList() : ItemText(idRichEdit));
      break;
    case winui::kQuerySetBusy:
    case winui::kQueryClearBusy:
      BusyFlag() = query == winui::kQuerySetBusy;
      answer = BusyFlag() ? L"1" : L"0";
      break;
    case winui::kQueryMessageResult:
      // Both flags come from the last message shown through kShowMessage.
      answer = std::wstring(lastConfirmed_ ? L"1" : L"0") + L" " + (lastChoseNo_ ? L"1" : L"0");
      break;
    case winui::kQueryTempFolder:
      answer = Program().tempFolder;
      break;
    case winui::kQueryShowGradient:
      ShowView(vwGradient);
      answer = std::to_wstring(view_);
      break;
    case winui::kQueryLineList:
      answer = DescribeLineList();
      break;
    case winui::kQueryCursors:
      for (int kind = winui::zcArrow; kind <= winui::zcImgMove; ++kind) {
        // Indexed by the origin value returned for each cursor kind.
        static const wchar_t* const kOrigins[] = {L"system", L"still", L"animated"};
        const auto origin = winui::ZeltCursorOrigin(static_cast<winui::tZeltCursorType>(kind));
        answer += std::to_wstring(kind) + L"\t" + kOrigins[static_cast<int>(origin)] + L"\n";
      }
      break;
    default:
      // Each message kind from 0 to zmWarNote has its own query number, offset from
      // kQueryShowMessage.
      if (query >= winui::kQueryShowMessage && query <= winui::kQueryShowMessage + zmWarNote) {
        // Shown after this answer, so the asking process is not kept waiting.
        PostMessageW(Handle(), kShowMessage, query - winui::kQueryShowMessage, 0);
        answer = L"shown";
      }
  }
  winui::SendAutomationReply(Handle(), reply, query, answer);
  return 1;
}

Box TfrmZ_U_T::CaptionButton() const {
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  RECT window{};
  GetWindowRect(Handle(), &window);
  CaptionButtonMetrics m;
  m.windowWidth = window.right - window.left;
  m.borderIcons = borderIcons_;
  m.captionButtonWidth = ncm.iCaptionWidth;
  m.captionHeight = ncm.iCaptionHeight;
  m.smallCaptionWidth = ncm.iSmCaptionWidth;
  m.smallCaptionHeight = ncm.iSmCaptionHeight;
  // CaptionButtonFrame places the button from the window width, the border icon count and the
  // caption sizes. The result is in window coordinates.
  return CaptionButtonFrame(m);
}

void TfrmZ_U_T::DrawCaptionButton() {
  // Not drawn when there are no border icons or the window is minimised.
  if (!borderIcons_ || IsIconic(Handle())) return;
  const Box b = CaptionButton();
  HDC dc = GetWindowDC(Handle());
  if (!dc) return;
  RECT frame{b.left, b.top, b.left + b.width, b.top + b.height};
  DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (captionButtonPressed_ ? DFCS_PUSHED : 0));
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  // The icon is at most 16 scaled pixels and at least 2 smaller than the box; for example, an 18 ×
  // 18 box gets a 16-pixel icon.
  const int size = std::min(Scale(16), std::min(b.width, b.height) - 2);
  if (size > 0)
    DrawIconEx(dc, b.left + (b.width - size) / 2, b.top + (b.height - size) / 2, icon, size, size, 0, nullptr, DI_NORMAL);
  ReleaseDC(Handle(), dc);
}

bool TfrmZ_U_T::OnCaptionButton(LPARAM screenPoint) {
  RECT window{};
  GetWindowRect(Handle(), &window);
  // Screen coordinates become window-relative, to match the box from CaptionButton.
  const int x = GET_X_LPARAM(screenPoint) - window.left, y = GET_Y_LPARAM(screenPoint) - window.top;
  const Box b = CaptionButton();
  return borderIcons_ && x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height;
}

LRESULT TfrmZ_U_T::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == winui::AutomationMessage()) return Automation(wParam, reinterpret_cast<HWND>(lParam));
  switch (msg) {
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT: {
      // Default frame painting draws over the extra button, so it is drawn again after each frame
      // update.
      const LRESULT result = Form::OnMessage(msg, wParam, lParam);
      DrawCaptionButton();
      return result;
    }
    case WM_NCLBUTTONDOWN:
      if (OnCaptionButton(lParam)) {
        captionButtonPressed_ = true;
        // The capture keeps mouse messages coming while the button is held.
        SetCapture(Handle());
        DrawCaptionButton();
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      if (GetCapture() == Handle() && captionButtonPressed_) {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Captured moves arrive in client coordinates; they are turned into screen coordinates to
        // reuse the hit test.
        ClientToScreen(Handle(), &pt);
        if (!OnCaptionButton(MAKELPARAM(pt.x, pt.y))) {  // moving out releases it
          captionButtonPressed_ = false;
          ReleaseCapture();
          DrawCaptionButton();
        }
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      // Reaching here means the pointer never left the button, since leaving it clears the pressed
      // state.
      if (GetCapture() == Handle() && captionButtonPressed_) {
        captionButtonPressed_ = false;
        ReleaseCapture();
        DrawCaptionButton();
        winui::ZeltMessage(zmInfo, Tr(kHeaderButtonText), Handle());
        return 0;
      }
      break;
    case kShowMessage: {
      const auto kind = static_cast<tZeltMessage>(wParam);
      lastConfirmed_ = winui::ZeltMessage(kind, Tr({"Message of kind ", "Сообщение вида "}) + std::to_string(wParam) +
                                                    "\r" + Tr(kProgramTitle), Handle());
      // Saved for the kQueryMessageResult automation query.
      lastChoseNo_ = winui::ZeltMessageChoseNo();
      return 0;
    }
    case WM_TIMER:
      if (wParam == kTimerActive) RefreshActive();
      if (wParam == kTimerFlash) FlashWindow(Handle(), TRUE);
      return 0;
    case WM_ACTIVATEAPP:
      // The Focus label is enabled only while the application is the active one.
      EnableWindow(Item(idFocus), wParam != FALSE);
      break;
    case WM_SIZE:
      // Minimising starts a 500 ms flash timer once. Restoring stops it and clears the flash.
      if (wParam == SIZE_MINIMIZED && !flashing_) {
        flashing_ = true;
        SetTimer(Handle(), kTimerFlash, 500, nullptr);
      } else if (wParam != SIZE_MINIMIZED && flashing_) {
        flashing_ = false;
        KillTimer(Handle(), kTimerFlash);
        FlashWindow(Handle(), FALSE);
      }
      break;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) == Item(idRichEdit)) {
        ShowRichTextMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
      }
      break;
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const ULONG_PTR code = data->dwData & ~ULONG_PTR{0xFF};
      // Only the lines and report codes are accepted, with the low byte ignored. Other copy data
      // goes to the default handling.
      if (code != winui::kCopyDataShowLines && code != winui::kCopyDataShowReport) break;
      ShowLinesFromAutomation(*data);
      return TRUE;
    }
    case WM_MEASUREITEM:
      // Only the line list's items get the fixed line height; other measurements are offered to
      // the owner-drawn menu.
      if (wParam == idLineList) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = Scale(kLineHeight);
        return TRUE;
      }
      if (winui::MeasureZeltMenuItem(Handle(), *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_DRAWITEM:
      // Owner-drawn menu items are tried first; the two owner-drawn controls follow by id.
      if (winui::DrawZeltMenuItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return TRUE;
      if (wParam == idGradient) {
        const auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        PaintGradient(item->hDC, item->rcItem);
        return TRUE;
      }
      if (wParam == idLineList) {
        DrawLine(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_DESTROY:
      // Clears the stored main handle, then ends the message loop.
      winui::SetMainWindowHandle(nullptr);
      PostQuitMessage(0);
      break;
  }
  return Form::OnMessage(msg, wParam, lParam);
}

}  // namespace zelt
