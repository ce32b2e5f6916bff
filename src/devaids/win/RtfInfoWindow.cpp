/*
 * Builds a modal properties window for an RTF or Word file with three owner-drawn tabs: General
 * (document fields and comments), Statistics (file facts, dates and counts) and Custom (user
 * properties). The controls of every page are created up front, and ShowPage only switches their
 * visibility; page 0 is a waiting message. The file is read on first activation into info_, and
 * the Fill methods copy its entries, decoded through code page 1251, into fields and lists.
 * Right-clicks copy a field, a custom row or comment text to the clipboard, and automation queries
 * report tab visibility and list rows.
 */
#include "devaids/win/RtfInfoWindow.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "base/Numbers.h"
#include "base/Utf.h"
#include "ui/Messages.h"
#include "shell/Startup.h"
#include "formats/win/FileInformation.h"
#include "shell/win/AppSettings.h"
#include "text/CodePages.h"
#include "winui/Automation.h"
#include "winui/Form.h"
#include "winui/PopupMenu.h"
#include "winui/ReportList.h"
#include "winui/ZeltMsg.h"

#include <richedit.h>

namespace zelt::devaids {
namespace {

using winui::Form;
namespace clr = winui::clr;

const TextPair kCopyItem{"Copy to the clipboard", "Копировать в буфер обмена"};
const TextPair kCopySelected{"copy selected", "копировать выбранное"};
const TextPair kCopyNote{"• To copy the value to the clipboard: \r  click mouse right button",
                         "• Чтобы скопировать значение в буфер обмена: \r  нажмите правую кнопку мыши"};
const TextPair kCommentsNote{
    "• Comments:\r     If the text is selected, then when you right-click, \r     is copied to the clipboard, otherwise "
    "copied the \r     word above the cursor",
    "• Комментарии:\r     Если текст выделен, то при нажатии правой \r     кнопки мыши, он копируется в буфер обмена, "
    "\r     иначе копируется слово над курсором"};
const TextPair kPropertyNote{"• To copy a property:select item \r  and ckick mouse right button",
                             "• Чтобы скопировать свойство: выберите \r  элемент и нажмите правую кнопку мыши"};
const TextPair kTabs[3] = {{"General", "Общие"}, {"Statistics", "Статистика"}, {"Custom", "Прочие"}};

const winui::FontStyle kLabelFont{L"Times New Roman", 12, 0, clr::Maroon};
const winui::FontStyle kValueFont{L"Tahoma", 13, 0, clr::Black};
const winui::FontStyle kCaptionFont{L"Times New Roman", 13, 0, clr::Blue};
const winui::FontStyle kCellFont{L"Tahoma", 13, 0, clr::Navy};

// The lists: captions blue, values navy, whatever the row.
const winui::FontStyle& ListCellStyle(LPARAM, int column) { return column == 0 ? kCaptionFont : kCellFont; }

// The pair's text for the current language, from UTF-8 to a wide string for the Windows calls.
std::wstring Wide(const TextPair& pair) { return Utf8ToWide(Tr(pair)); }

// List texts are the file's bytes, shown through code page 1251.
std::wstring FromAnsi(const std::string& bytes) {
  std::wstring out;
  // Each byte maps on its own, so the output has exactly as many characters as the input has
  // bytes.
  for (unsigned char c : bytes) out.push_back(static_cast<wchar_t>(text::Cp1251ToUnicode(c)));
  return out;
}

std::wstring Thousands(uint64_t value) {
  // The comma stays when the locale lookup fails; eight characters leave room for the separator
  // and its terminator.
  wchar_t separator[8] = L",";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
  return Utf8ToWide(FormatCount(static_cast<int64_t>(value), WideToUtf8(separator)));
}

DateOrder UserDateOrder() {
  wchar_t order[4] = L"1";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDATE, order, 4);
  // LOCALE_IDATE gives '0' for month-day-year, '2' for year-month-day and '1' for day-month-year;
  // anything else, including the '1' left by a failed lookup, counts as day-month-year.
  return order[0] == L'0' ? DateOrder::kMonthDayYear : order[0] == L'2' ? DateOrder::kYearMonthDay : DateOrder::kDayMonthYear;
}

// "125 min   (2:05)" from the edited minutes.
std::wstring EditingTime(const std::string& minutes) {
  std::wstring text = FromAnsi(minutes) + L" " + Wide({"min", "мин"});
  // strtol stops at the first non-digit and gives 0 when there is none, so only 60 or more adds
  // the hours: 60 gives '(1:00)', while 59 stays '59 min'.
  const long value = std::strtol(minutes.c_str(), nullptr, 10);
  if (value > 59) {
    wchar_t hours[32];
    swprintf(hours, 32, L"   (%ld:%02ld)", value / 60, value % 60);
    text += hours;
  }
  return text;
}

class TfrmRtfInfo : public Form {
 public:
  // The title starts empty and is set in OnCreate from the file's extension; the background is the
  // info-tip colour.
  TfrmRtfInfo(std::wstring file, RtfMonthStyle monthStyle, size_t readSize)
      : Form({"", ""}, 520, 436), file_(std::move(file)), monthStyle_(monthStyle), readSize_(readSize) {
    className_ = L"TfrmRtfInfo";
    background_ = GetSysColor(COLOR_INFOBK);
  }

 protected:
  // Control ids: field f has its label at idLabel + f and its value at idValue + f, and idLabel +
  // kFieldCount is the comments label.
  enum {
    idTab = 100,  // three tabs
    idMessage = 110, idHelp, idClose, idStatList, idCustomList, idComments, idIcon, idCustomHeading, idStatHeading,
    idLabel = 200,  // labels and values of the fields
    idValue = 300,
  };
  // The fields: label, page, item index (-1 for file facts).
  enum Field {
    // fTitle to fHyperlink belong to the General page and fName to fEditTime to the Statistics
    // page, the split ShowPage makes.
    fTitle, fSubject, fAuthor, fManager, fCompany, fCategory, fKeywords, fHyperlink,
    fName, fShortName, fType, fLocation, fSize, fCreated, fModified, fPrinted, fLastSaveBy, fRevision, fEditTime,
    kFieldCount
  };

  void OnCreate() override {
    SetTitle(Caption());
    static const TextPair kLabels[kFieldCount] = {
        {"Title:", "Название:"}, {"Subject:", "Тема:"}, {"Author:", "Автор:"}, {"Manager:", "Руководитель:"},
        {"Company:", "Организация:"}, {"Category:", "Группа:"}, {"Keywords:", "Ключевые слова:"},
        {"Hyperlink\rbase:", "База\rгиперссылки:"}, {"", ""}, {"", ""}, {"Type:", "Тип:"},
        {"Location:", "Папка:"}, {"Size:", "Размер:"}, {"Created:", "Создан:"}, {"Modified:", "Изменён:"},
        {"Printed:", "Напечатан:"}, {"Last save by:", "Автор изменений:"}, {"Revision number:", "Редакция:"},
        {"Total editing time:", "Общее время правки:"}};
    // Tabs go left to right, each as wide as its caption in the bold font the active tab uses,
    // plus 24 pixels.
    int x = 6;
    for (int i = 0; i < 3; ++i) {
      const int width = winui::TextExtent(WithFlags(kValueFont, winui::fsBold), Wide(kTabs[i])).cx + 24;
      AddControl(WC_STATICW, idTab + i, kTabs[i], SS_OWNERDRAW | SS_NOTIFY, {x, 6, width, 24});
      x += width;
    }
    AddLabel(idMessage, {"", ""}, {10, 60, 500, 300}, akTopLeft, SS_CENTER);
    SetStyle(idMessage, {L"Times New Roman", 64, winui::fsItalic, clr::Silver});
    // This waiting text is the only visible control until OnFirstActivate has read the file.
    SetWindowTextW(Item(idMessage), Wide({"Formation\r\rPlease wait", "Формирование\r\rПожалуйста, подождите"}).c_str());

    const int labelWidth = LabelWidth(kLabels, fTitle, fHyperlink);
    int y = 40;
    for (int f = fTitle; f <= fHyperlink; ++f) {
      // Seven fields at 24-pixel steps put Title at 40 and Keywords at 184; the comments box at
      // 208 is 90 high, so Hyperlink base lands at 304 with a 30-pixel label for its two lines.
      if (f == fHyperlink) y += 96;  // the comments box stands before it
      AddField(f, kLabels[f], labelWidth, y, f == fHyperlink ? 30 : 18);
      y += 24;
    }
    // 40 + 7 * 24 = 208, the row right after Keywords.
    AddLabel(idLabel + kFieldCount, {"Comments:", "Комментарии:"}, {10, 40 + 7 * 24, labelWidth, 18});
    SetStyle(idLabel + kFieldCount, kLabelFont);
    AddRichEdit(idComments, {labelWidth + 14, 40 + 7 * 24, 496 - labelWidth, 90}, akTopLeft, true,
                WS_VSCROLL | WS_HSCROLL | ES_MULTILINE);

    // The Statistics page has its own label column, sized on Type through Total editing time; Name
    // and Short name have empty labels and sit beside the icon, which is centred over that column.
    const int statWidth = LabelWidth(kLabels, fType, fEditTime);
    AddControl(WC_STATICW, idIcon, {nullptr, nullptr}, SS_ICON, {10 + (statWidth - 32) / 2, 40, 32, 32});
    AddField(fName, kLabels[fName], statWidth, 40, 18);
    AddField(fShortName, kLabels[fShortName], statWidth, 60, 18);
    y = 84;
    for (int f = fType; f <= fEditTime; ++f) {
      AddField(f, kLabels[f], statWidth, y, 18);
      // Rows step by 21, with 30 after Size: Type at 84, Size at 126, Created at 156 and Total
      // editing time at 261, leaving y at 282, so the list starts at 306 and is 78 high.
      y += f == fSize ? 30 : 21;
    }
    AddLabel(idStatHeading, {"Statistics", "Статистика"}, {10, y + 4, 200, 18});
    SetStyle(idStatHeading, kLabelFont);
    AddListView(idStatList, {10, y + 24, 500, 360 - y}, akTopLeft, LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER);
    AddColumn(idStatList, {"Statistics name", "Характеристика"}, 300);
    AddColumn(idStatList, {"Value", "Значение"}, 150, LVCFMT_CENTER);

    AddLabel(idCustomHeading, {"Properties", "Свойства"}, {10, 40, 200, 18});
    SetStyle(idCustomHeading, kLabelFont);
    AddListView(idCustomList, {10, 62, 500, 320}, akTopLeft, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    AddColumn(idCustomList, {"Name", "Название"}, 150);
    AddColumn(idCustomList, {"Value", "Значение"}, 330);

    const int closeWidth = winui::TextExtent(winui::DefaultFont(), Wide({"Close", "Закрыть"})).cx + 32 + 14;
    AddCloseButton(idClose, closeWidth);
    SetHint(idClose, {" click here to close the current window |", " нажмите здесь, чтобы закрыть текущее окно |"});
    // Help sits 8 pixels left of Close, whose width is its caption plus 46.
    AddButton(idHelp, {"Help", "Справка"}, {520 - closeWidth - 8 - 90, 436 - 33, 82, 25});
    SetHint(idHelp, {" click here to view more information |",
                     " нажмите здесь, чтобы просмотреть \rдополнительную информацию |"});
    ShowPage(0);
    // Page 0 with every tab hidden: only the waiting message shows while the file is read.
    for (int i = 0; i < 3; ++i) ShowWindow(Item(idTab + i), SW_HIDE);
  }

  void OnFirstActivate() override {
    RtfReadOptions options;
    options.monthStyle = monthStyle_;
    options.order = UserDateOrder();
    const std::string path = WideToUtf8(file_);
    // Reading waits for first activation, so the waiting message is what the window shows during
    // the read.
    info_ = RE_GetRtfInformation(path, FindStringInFile(path, "{\\info", 65536), options, readSize_);
    // Without an info group the tabs stay hidden, the message turns into the red not-found text,
    // and Help is hidden because no page is left to explain.
    if (!info_.found) {
      ShowWindow(Item(idHelp), SW_HIDE);
      SetStyle(idMessage, {L"Times New Roman", 32, winui::fsItalic | winui::fsBold, clr::Red});
      SetWindowTextW(Item(idMessage), Wide(kNotFoundSourceData).c_str());
      return;
    }
    FillGeneral();
    FillStatistics();
    FillCustom();
    // General and Statistics always get their tabs; Custom only when the file has user properties.
    for (int i = 0; i < 3; ++i) ShowWindow(Item(idTab + i), i < 2 || info_.HasUserProperties() ? SW_SHOW : SW_HIDE);
    ShowPage(1);
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_DRAWITEM && wParam >= idTab && wParam < idTab + 3) {
      // Tab control i draws page i + 1, since page 0 is the waiting message.
      DrawTab(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam), static_cast<int>(wParam - idTab + 1));
      return TRUE;
    }
    if (msg == WM_CONTEXTMENU) {
      // A menu opened from the keyboard gives (-1, -1), which ContextMenu replaces with the cursor
      // position.
      ContextMenu(reinterpret_cast<HWND>(wParam), {GET_X_LPARAM_(lParam), GET_Y_LPARAM_(lParam)});
      return 0;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

  bool OnNotify(NMHDR* header, LRESULT& result) override {
    // Both lists are custom-drawn with ListCellStyle and the line setting; any other notification
    // goes to Form.
    if ((header->idFrom == idStatList || header->idFrom == idCustomList) &&
        winui::DrawReportList(header, CurrentGeneralSettings().line, result, &ListCellStyle))
      return true;
    return Form::OnNotify(header, result);
  }

  bool OnCommand(int id, int code, HWND control) override {
    if (id >= idTab && id < idTab + 3 && code == STN_CLICKED) {
      ShowPage(id - idTab + 1);
      return true;
    }
    if (id == idHelp) {
      // Indexed by page; page 1 is handled on its own with the comments note added, and page 0
      // shows no message.
      const TextPair* notes[] = {nullptr, &kCopyNote, &kCopyNote, &kPropertyNote};
      if (page_ == 1) winui::ZeltMessage(zmInfo, Tr(kCopyNote) + "\r\r" + Tr(kCommentsNote), Handle());
      else if (page_ > 1) winui::ZeltMessage(zmInfo, Tr(*notes[page_]), Handle());
      return true;
    }
    if (id == idClose) {
      Close(IDCANCEL);
      return true;
    }
    return Form::OnCommand(id, code, control);
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    // The visible tabs ("1" or "0" each), then the rows of the statistics and custom lists.
    if (query != winui::kQueryLines) return false;
    // For example '110' while Custom is hidden, then each list's rows as name TAB value, each list
    // closed by '--'.
    for (int i = 0; i < 3; ++i) answer += IsWindowVisible(Item(idTab + i)) ? L'1' : L'0';
    for (int list : {idStatList, idCustomList}) {
      const int rows = ListView_GetItemCount(Item(list));
      for (int r = 0; r < rows; ++r) answer += L"\n" + Cell(list, r, 0) + L"\t" + Cell(list, r, 1);
      answer += L"\n--";
    }
    return true;
  }

 private:
  // The cast to short keeps negative coordinates on monitors left of or above the primary, and
  // keeps the -1 of the keyboard case.
  static int GET_X_LPARAM_(LPARAM l) { return static_cast<short>(LOWORD(l)); }
  static int GET_Y_LPARAM_(LPARAM l) { return static_cast<short>(HIWORD(l)); }

  TextPair Caption() const {
    // For example 'report.DOC' gives '.doc' after lowering and so the Word caption; no dot, or any
    // other extension, gives the RTF caption.
    const size_t dot = file_.find_last_of(L'.');
    std::wstring ext = dot == std::wstring::npos ? L"" : file_.substr(dot);
    CharLowerW(ext.data());
    return ext == L".doc" ? TextPair{"«Microsoft Word» file properties", "Свойства файла «Microsoft Word»"}
                          : TextPair{"«Rich Text Format» file properties", "Свойства файла «Rich Text Format»"};
  }

  int LabelWidth(const TextPair* labels, int first, int last) const {
    int widest = 0;
    for (int f = first; f <= last; ++f) {
      std::wstring text = Wide(labels[f]);
      size_t start = 0;
      while (start <= text.size()) {  // two-line labels: the wider line
        // For 'Hyperlink\rbase:' it measures 'Hyperlink' and then 'base:'; once no \r is left, end
        // is npos and substr takes the rest.
        const size_t end = text.find(L'\r', start);
        widest = std::max<int>(widest, winui::TextExtent(kLabelFont, text.substr(start, end - start)).cx);
        if (end == std::wstring::npos) break;
        start = end + 1;
      }
    }
    // The 13 pixels are the gap between the label text and the value column.
    return widest + 13;
  }

  void AddField(int field, const TextPair& label, int labelWidth, int y, int height) {
    // A label with empty English text gets no control, so Name and Short name show only their
    // values.
    if (label.en && *label.en) {
      AddLabel(idLabel + field, label, {10, y, labelWidth, height});
      SetStyle(idLabel + field, kLabelFont);
    }
    // Values start 14 pixels past the label column and end at x = 510; SS_ENDELLIPSIS cuts text
    // too long for the field.
    AddLabel(idValue + field, {nullptr, nullptr}, {labelWidth + 14, y, 496 - labelWidth, 18}, akTopLeft,
             SS_ENDELLIPSIS);
    SetStyle(idValue + field, kValueFont);
  }

  void SetField(int field, const std::wstring& text) {
    SetWindowTextW(Item(idValue + field), text.c_str());
    RECT r;
    GetClientRect(Item(idValue + field), &r);
    // A text wider than its field shows whole as the field's hint.
    if (winui::TextExtent(kValueFont, text).cx + 7 > r.right) {
      // hints_ is a deque, so earlier strings keep their addresses when a new one is pushed.
      hints_.push_back(" " + WideToUtf8(text) + " |");
      SetHint(idValue + field, {hints_.back().c_str(), hints_.back().c_str()});
    }
  }

  std::wstring Entry(int index) const {
    // Only the first entry of an index is shown; a missing entry leaves the field empty.
    const std::string* text = info_.First(index);
    return text ? FromAnsi(*text) : std::wstring();
  }

  void FillGeneral() {
    // Indexed by Field, so the order must follow fTitle through fHyperlink.
    static const int kIndex[] = {kRtfTitle, kRtfSubject, kRtfAuthor, kRtfManager, kRtfCompany, kRtfCategory,
                                 kRtfKeywords, kRtfHyperlinkBase};
    for (int f = fTitle; f <= fHyperlink; ++f) SetField(f, Entry(kIndex[f]));
    // The comments go in as UTF-16 (code page 1200), replacing the control's text.
    SETTEXTEX set{ST_DEFAULT, 1200};
    const std::wstring comments = Entry(kRtfComments);
    SendMessageW(Item(idComments), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>(comments.c_str()));
  }

  void FillStatistics() {
    formats::tUnitInformation unit;
    if (formats::GetUnitInformation(file_, unit)) {
      // The file icon is kept in icon_ until OnClosed destroys it; the program icon is not shown
      // and is freed at once.
      if (unit.icon) {
        SendMessageW(Item(idIcon), STM_SETICON, reinterpret_cast<WPARAM>(unit.icon), 0);
        icon_ = unit.icon;
      }
      if (unit.programIcon) DestroyIcon(unit.programIcon);
      SetField(fName, unit.displayName);
      SetField(fShortName, unit.shortName);
      SetField(fType, unit.typeName);
      // Keeps the path up to and including its last slash; with none, npos + 1 wraps to 0 and the
      // location is empty.
      SetField(fLocation, file_.substr(0, file_.find_last_of(L"\\/") + 1));
      SetField(fSize, Thousands(unit.size) + L" " + Wide({"byte", "байт"}));
    }
    // Dates, author and revision come from the info group whether or not the file-system query
    // worked.
    SetField(fCreated, Entry(kRtfCreated));
    SetField(fModified, Entry(kRtfRevised));
    SetField(fPrinted, Entry(kRtfPrinted));
    SetField(fLastSaveBy, Entry(kRtfOperator));
    SetField(fRevision, Entry(kRtfVersion));
    // The editing time stays blank when the file has no minutes entry.
    if (const std::string* minutes = info_.First(kRtfEditMinutes)) SetField(fEditTime, EditingTime(*minutes));
    HWND list = Item(idStatList);
    for (int index : {kRtfPages, kRtfWords, kRtfChars, kRtfCharsWithSpaces}) {
      const std::string* value = info_.First(index);
      // Counts that are absent or exactly '0' get no row.
      if (value && *value != "0") AddRow(list, Utf8ToWide(RE_RtfInfoGroupName(index, InterfaceLanguage())), FromAnsi(*value));
    }
    // The value column gets its header width plus 15, and the name column takes the rest of the
    // client width.
    const int valueWidth = winui::TextExtent(winui::DefaultFont(), Wide({"Value", "Значение"})).cx + 15;
    RECT r;
    GetClientRect(list, &r);
    ListView_SetColumnWidth(list, 1, valueWidth);
    ListView_SetColumnWidth(list, 0, r.right - valueWidth);
  }

  void FillCustom() {
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    for (const RtfInfoEntry& entry : info_.list) {
      if (entry.index != kRtfUserProperty) continue;
      // User properties hold 'name TAB value'; an entry without a tab is skipped, and everything
      // after the first tab is the value.
      const size_t tab = entry.text.find('\t');
      if (tab != std::string::npos) rows.emplace_back(FromAnsi(entry.text.substr(0, tab)), FromAnsi(entry.text.substr(tab + 1)));
    }
    // Sorted by name without regard to case.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return lstrcmpiW(a.first.c_str(), b.first.c_str()) < 0; });
    HWND list = Item(idCustomList);
    // The header draws its caption between margins of about 6 pixels a side.
    int nameWidth = winui::TextExtent(winui::DefaultFont(), Wide({"Name", "Название"})).cx + 12;
    for (const auto& [name, value] : rows) {
      AddRow(list, name, value);
      nameWidth = std::max<int>(nameWidth, winui::TextExtent(kCaptionFont, name).cx);
    }
    RECT r;
    GetClientRect(list, &r);
    // For example, a header of 50 pixels and a widest name of 120 give a name column of 127, with
    // the rest going to the value.
    ListView_SetColumnWidth(list, 0, nameWidth + 7);
    ListView_SetColumnWidth(list, 1, r.right - nameWidth - 7);
  }

  static void AddRow(HWND list, const std::wstring& name, const std::wstring& value) {
    LVITEMW row{};
    row.mask = LVIF_TEXT;
    // Each row is appended after the last one.
    row.iItem = ListView_GetItemCount(list);
    row.pszText = const_cast<wchar_t*>(name.c_str());
    const int index = ListView_InsertItem(list, &row);
    ListView_SetItemText(list, index, 1, const_cast<wchar_t*>(value.c_str()));
  }

  std::wstring Cell(int list, int row, int column) const {
    // Cells longer than 1023 characters come back cut.
    wchar_t text[1024] = L"";
    ListView_GetItemText(Item(list), row, column, text, 1024);
    return text;
  }

  void DrawTab(const DRAWITEMSTRUCT& d, int page) {
    RECT r = d.rcItem;
    const bool active = page == page_;
    // The active tab takes the info-tip background, the others the button face; the brush is made
    // and deleted on each paint.
    HBRUSH fill = CreateSolidBrush(active ? GetSysColor(COLOR_INFOBK) : GetSysColor(COLOR_BTNFACE));
    FillRect(d.hDC, &r, fill);
    DeleteObject(fill);
    DrawEdge(d.hDC, &r, active ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    winui::FontStyle font = kValueFont;
    // The active tab's caption is bold and blue.
    if (active) font = {L"Tahoma", 13, winui::fsBold, clr::Blue};
    HGDIOBJ old = SelectObject(d.hDC, winui::GetFont(font));
    SetBkMode(d.hDC, TRANSPARENT);
    SetTextColor(d.hDC, font.color);
    const std::wstring text = Wide(kTabs[page - 1]);
    DrawTextW(d.hDC, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(d.hDC, old);
  }

  void ShowPage(int page) {
    page_ = page;
    auto show = [&](int id, bool on) { ShowWindow(Item(id), on ? SW_SHOW : SW_HIDE); };
    show(idMessage, page == 0);
    // Runs one past the last field to include the comments label, which belongs to the General
    // page.
    for (int f = 0; f <= kFieldCount; ++f) {
      const bool general = f <= fHyperlink || f == kFieldCount;
      show(idLabel + f, general ? page == 1 : page == 2);
      show(idValue + f, general ? page == 1 : page == 2);
    }
    show(idComments, page == 1);
    show(idIcon, page == 2);
    show(idStatHeading, page == 2);
    show(idStatList, page == 2);
    show(idCustomHeading, page == 3);
    show(idCustomList, page == 3);
    // Repaints the tabs so that the active one changes look.
    for (int i = 0; i < 3; ++i) InvalidateRect(Item(idTab + i), nullptr, TRUE);
  }

  void ContextMenu(HWND control, POINT screen) {
    const int id = GetDlgCtrlID(control);
    std::wstring text, caption = Wide(kCopyItem);
    // Value fields copy their text, up to 2047 characters.
    if (id >= idValue && id < idValue + kFieldCount) {
      wchar_t value[2048] = L"";
      GetWindowTextW(control, value, 2048);
      text = value;
    } else if (id == idCustomList) {
      const int row = ListView_GetNextItem(control, -1, LVNI_SELECTED);
      if (row >= 0) text = Cell(idCustomList, row, 0) + L"\r" + Cell(idCustomList, row, 1);
    } else if (id == idComments) {
      text = CommentsText(control, screen, &caption);
    }
    // Nothing to copy, or a caption of spaces only, shows no menu.
    if (text.empty() || caption.find_first_not_of(L' ') == std::wstring::npos) return;
    if (screen.x == -1 && screen.y == -1) GetCursorPos(&screen);
    // A one-item menu; the text is copied only when that item is chosen.
    if (winui::TrackPopupItems(Handle(), {{1, caption}}, screen) == 1) winui::CopyTextToClipboard(Handle(), text);
  }

  // The selection, or without one the word under the mouse (which is then also the caption).
  static std::wstring CommentsText(HWND rich, POINT screen, std::wstring* caption) {
    CHARRANGE range{};
    SendMessageW(rich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    if (range.cpMax > range.cpMin) {
      // A selection from 5 to 9 is 4 characters and gets a 5-slot buffer for the terminator; the
      // resize drops whatever wcslen finds after it.
      std::wstring selected(static_cast<size_t>(range.cpMax - range.cpMin) + 1, L'\0');
      SendMessageW(rich, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(selected.data()));
      selected.resize(wcslen(selected.c_str()));
      *caption = Wide(kCopySelected);
      return selected;
    }
    POINT client = screen;
    ScreenToClient(rich, &client);
    POINTL at{client.x, client.y};
    const LONG position = static_cast<LONG>(SendMessageW(rich, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&at)));
    // The word's start is found by moving left from one past the hit character, its end by the
    // next right break from that character; an empty span gives no text.
    const LONG start = static_cast<LONG>(SendMessageW(rich, EM_FINDWORDBREAK, WB_MOVEWORDLEFT, position + 1));
    const LONG end = static_cast<LONG>(SendMessageW(rich, EM_FINDWORDBREAK, WB_RIGHTBREAK, position));
    if (end <= start) return std::wstring();
    std::wstring word(static_cast<size_t>(end - start) + 1, L'\0');
    TEXTRANGEW tr{{start, end}, word.data()};
    SendMessageW(rich, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr));
    word.resize(wcslen(word.c_str()));
    *caption = word;
    return word;
  }

  void OnClosed() override {
    // Frees the file icon kept by FillStatistics.
    if (icon_) DestroyIcon(icon_);
    icon_ = nullptr;
  }

  std::wstring file_;
  RtfMonthStyle monthStyle_;
  size_t readSize_;
  // Filled in OnFirstActivate and empty until then.
  RtfInformation info_;
  // 0 is the waiting message, 1 General, 2 Statistics, 3 Custom.
  int page_ = 0;
  HICON icon_ = nullptr;
  std::deque<std::string> hints_;  // the hints point into these
};

}  // namespace

// The form lives on the stack for the modal run and takes its placement from the owner.
void ShowRtfInformation(HWND owner, const std::wstring& file, RtfMonthStyle monthStyle, size_t readSize) {
  TfrmRtfInfo form(file, monthStyle, readSize);
  form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::devaids
