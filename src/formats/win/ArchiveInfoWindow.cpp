/*
 * A resizable modal window lists an archive's contents. Open picks a file through the common open
 * dialog, and ShowArchive reads it with the formats library and turns the listing into typed lines
 * (head, per-entry and tail lines, or failure lines) kept in lines_. The owner-drawn list box
 * holds no data of its own and asks DrawLine for each visible index, which picks a font and colour
 * by line kind. Texts come in English and Russian pairs, and a shown listing is rebuilt when the
 * language changes. Automation queries read the same lines_.
 */
#include "formats/win/ArchiveInfoWindow.h"

#include <commdlg.h>

#include "base/Utf.h"
#include "formats/Archive.h"
#include "winui/Automation.h"
#include "winui/ProgressWindow.h"
#include "winui/UserPrompt.h"

namespace zelt {
namespace {

using namespace formats;

constexpr int kLineHeight = 18;
constexpr int kErrorLineHeight = 34;  // the 22-point error line would be cut in 18 pixels
// Archives with at least this many entries show a progress window while their lines are built.
constexpr size_t kProgressThreshold = 67;

const TextPair kTitle{"View information from backup file", "Просмотр информации из архивного файла"};
const TextPair kOpenText{"Open", "Открыть"};
const TextPair kOpenHint{" click here to open an archive |", " нажмите здесь, чтобы открыть архив |"};
const TextPair kDialogTitle{"Please select source archive file", "Пожалуйста, выберите исходный файл архива"};
const TextPair kNameColumn{"File name", "Имя файла"};
const TextPair kInfoColumn{"Parameter Information", "Информация о параметрах"};

winui::FontStyle LineFont(ArchiveLineKind kind) {
  switch (kind) {
    case alkFileName: return {L"Tahoma", 13, winui::fsBold, winui::clr::Purple};
    case alkFileDetail: return {L"MS Sans Serif", 13, 0, winui::clr::Blue};
    case alkArchiveDetail: return {L"MS Sans Serif", 13, 0, winui::clr::Navy};
    case alkError: return {L"Tahoma", 29, winui::fsBold, winui::clr::Red};  // 22 points
    default: return winui::DefaultFont();
  }
}

// Asks for at most 15 characters into a 16-character buffer. A failed or empty answer gives the
// fallback text.
std::string LocaleText(LCTYPE type, const char* fallback) {
  wchar_t buffer[16] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 15) <= 0) return fallback;
  return WideToUtf8(buffer);
}

// Measures in pixels on the screen DC with the given font selected, and restores the old font
// before releasing the DC.
int TextWidth(HFONT font, const std::string& utf8) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  const std::wstring text = Utf8ToWide(utf8);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

}  // namespace

TfrmArcInf::TfrmArcInf(std::wstring file) : Form(kTitle, 640, 480), path_(std::move(file)) {
  resizable_ = true;
  minWidth_ = 400;
  minHeight_ = 300;
}

void TfrmArcInf::OnCreate() {
  AddButton(idOpen, kOpenText, {8, 8, 90, 25});
  SetHint(idOpen, kOpenHint);
  AddControl(WC_HEADERW, idHeader, {"", ""}, HDS_HORZ, {8, 40, 624, 20}, akTopWide);
  AddControl(L"LISTBOX", idList, {"", ""},
             WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_NOINTEGRALHEIGHT |
                 LBS_NOTIFY,
             {8, 60, 624, 376}, akAll, WS_EX_CLIENTEDGE);
  AddLabel(idStatus, {"", ""}, {8, 450, 520, 18}, akBottomWide, SS_PATHELLIPSIS);
  AddCloseButton(idClose);
}

// The header columns are removed and inserted again so their texts follow the language. The name
// column is 75 scaled pixels wide, and the info column takes the rest of the header's width but no
// less than 100.
void TfrmArcInf::OnLanguage() {
  HWND header = Item(idHeader);
  while (Header_GetItemCount(header) > 0) Header_DeleteItem(header, 0);
  RECT r{};
  GetClientRect(header, &r);
  const std::wstring name = winui::W(kNameColumn), info = winui::W(kInfoColumn);
  HDITEMW item{};
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  item.fmt = HDF_LEFT | HDF_STRING;
  item.cxy = Scale(75);
  item.pszText = const_cast<wchar_t*>(name.c_str());
  SendMessageW(header, HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  item.cxy = std::max<int>(Scale(100), r.right - Scale(75));
  item.pszText = const_cast<wchar_t*>(info.c_str());
  SendMessageW(header, HDM_INSERTITEMW, 1, reinterpret_cast<LPARAM>(&item));
  // Only a listing already shown is redrawn, so a language change before the first open reads
  // nothing.
  if (!path_.empty() && !lines_.empty()) ShowArchive(path_);  // the listing's texts follow the language
}

// Without a file given at creation, the window opens the file dialog on its first activation.
void TfrmArcInf::OnFirstActivate() {
  if (path_.empty()) Open();
  else ShowArchive(path_);
}

bool TfrmArcInf::OnCommand(int id, int, HWND) {
  if (id == idOpen) {
    Open();
    return true;
  }
  if (id == idClose) {
    Close(IDCANCEL);
    return true;
  }
  return false;
}

void TfrmArcInf::Open() {
  const tZeltParam_Language lang = InterfaceLanguage();
  HFONT dialogFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // The filter arrives with '|' between descriptions and patterns and is turned into the
  // NUL-separated form the common dialog reads. The width callback measures texts in the dialog's
  // font.
  std::wstring filter = Utf8ToWide(ArchiveOpenFilter(lang, [&](const std::string& s) { return TextWidth(dialogFont, s); }));
  for (auto& ch : filter)
    if (ch == L'|') ch = L'\0';
  wchar_t file[MAX_PATH * 4] = {};
  const std::wstring title = winui::W(kDialogTitle);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = Handle();
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = static_cast<DWORD>(std::size(file));
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  if (!GetOpenFileNameW(&ofn)) return;  // cancelling is not an error
  ShowArchive(file);
}

// Number, date and time separators come from the user's locale, with fallbacks. spacesFor turns a
// text's pixel width in the archive-detail font into a count of blanks, rounded up: 25 pixels with
// 4-pixel blanks gives 7.
LineStyle TfrmArcInf::LocaleStyle() const {
  LineStyle style;
  style.numbers.thousands = LocaleText(LOCALE_STHOUSAND, ",");
  style.numbers.decimal = LocaleText(LOCALE_SDECIMAL, ".");
  style.numbers.dateSeparator = LocaleText(LOCALE_SDATE, "/");
  style.numbers.timeSeparator = LocaleText(LOCALE_STIME, ":");
  HFONT font = winui::GetFont(LineFont(alkArchiveDetail));
  style.spacesFor = [font](const std::string& text) {
    const int target = TextWidth(font, text), space = std::max(1, TextWidth(font, " "));
    return static_cast<size_t>((target + space - 1) / space);
  };
  return style;
}

void TfrmArcInf::ClearList() {
  SendMessageW(Item(idList), LB_RESETCONTENT, 0, 0);
  lines_.clear();
}

// The list holds no strings: it draws lines_ (tens of thousands of lines list at once).
void TfrmArcInf::AddLine(ArchiveLineKind kind, const std::string& text) { lines_.push_back({kind, text}); }

void TfrmArcInf::ShowLines() {
  HWND list = Item(idList);
  // A failed walk shows its one error line, 22 points high; listings use 18-pixel lines.
  const bool error = !lines_.empty() && lines_.front().kind == alkError;
  SendMessageW(list, LB_SETITEMHEIGHT, 0, Scale(error ? kErrorLineHeight : kLineHeight));
  // With LBS_NODATA, setting the count is all the list needs; every item then has the one fixed
  // height set above.
  SendMessageW(list, LB_SETCOUNT, lines_.size(), 0);
  InvalidateRect(list, nullptr, TRUE);
}

// An unknown file kind leaves the list empty. A bad signature shows a message box and adds no
// lines. A listing that failed after a good signature shows its failure lines instead.
void TfrmArcInf::ShowArchive(const std::wstring& file) {
  path_ = file;
  SetWindowTextW(Item(idStatus), file.c_str());
  ClearList();
  const std::string path = WideToUtf8(file);
  const ArchiveKind kind = ArchiveKindFromName(path);
  if (kind == ArchiveKind::None) return;
  const tZeltParam_Language lang = InterfaceLanguage();
  bool signatureOk = false;
  const ArchiveListing listing = ReadArchiveFile(path, kind, &signatureOk);
  if (!signatureOk) {
    winui::PromptText(Handle(), zmError, file + L"\r\r" + Utf8ToWide(ArchiveErrorText(lang)));
    return;
  }
  if (!listing.ok()) {
    for (const auto& line : ArchiveFailureLines(listing, lang)) AddLine(line.kind, line.text);
  } else {
    const LineStyle style = LocaleStyle();
    for (const auto& line : ArchiveHeadLines(listing, lang, style)) AddLine(line.kind, line.text);
    // Long archives count their files down in the library's progress window, which keeps
    // the screen alive and offers Stop.
    winui::ProgressWindow progress;
    // Step and StopRequested are called for every entry whether or not the window is shown.
    // Stopping cuts the entry lines short, but the tail lines are still added.
    if (listing.entries.size() >= kProgressThreshold) progress.Show(Handle(), kTitle, listing.entries.size());
    // Detail lines are indented by kDetailIndent blanks; other kinds keep their text as is.
    const std::string indent(kDetailIndent, ' ');
    for (const ArchiveEntry& entry : listing.entries) {
      for (const auto& line : ArchiveEntryLines(listing, entry, lang, style))
        AddLine(line.kind, line.kind == alkFileDetail ? indent + line.text : line.text);
      progress.Step();
      if (progress.StopRequested()) break;
    }
    progress.Close();
    for (const auto& line : ArchiveTailLines(listing, lang)) AddLine(line.kind, line.text);
  }
  ShowLines();
}

void TfrmArcInf::DrawLine(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  // The background is filled even for index -1, which an empty list sends to draw its focus.
  FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_INFOBK));
  if (item.itemID == static_cast<UINT>(-1) || item.itemID >= lines_.size()) return;
  const ArchiveLine& line = lines_[item.itemID];
  if (line.text.find_first_not_of(' ') == std::string::npos) return;  // empty lines are not drawn
  const winui::FontStyle font = LineFont(line.kind);
  HGDIOBJ old = SelectObject(dc, winui::GetFont(font));
  SetBkMode(dc, TRANSPARENT);
  // Notice lines take the system info-text colour; every other kind uses its font's colour.
  SetTextColor(dc, line.kind == alkNotice ? GetSysColor(COLOR_INFOTEXT) : font.color);
  RECT r = item.rcItem;
  r.left += 2;
  const std::wstring text = Utf8ToWide(line.text);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

LRESULT TfrmArcInf::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // For WM_DRAWITEM, wParam carries the control id of the list.
  if (msg == WM_DRAWITEM && wParam == idList) {
    DrawLine(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return Form::OnMessage(msg, wParam, lParam);
}

// Every line as kind TAB text.
bool TfrmArcInf::OnAutomation(WPARAM query, std::wstring& answer) {
  if (query != winui::kQueryLines) return false;
  // The kind is written as its integer value, one line per entry of lines_.
  for (const ArchiveLine& line : lines_) answer += std::to_wstring(line.kind) + L"\t" + Utf8ToWide(line.text) + L"\n";
  return true;
}

void ShowArchiveInfo(HWND owner, const std::wstring& file) {
  TfrmArcInf form(file);
  if (!owner) owner = winui::MainWindowHandle();
  if (owner) form.SetOwnerPlacement(winui::PlacementOf(owner));
  // The guard stays alive until ShowModal returns, and is given true only when the owner is the
  // main window.
  winui::MainWindowOffScreen offScreen(owner != nullptr && owner == winui::MainWindowHandle());
  form.ShowModal();
}

}  // namespace zelt
