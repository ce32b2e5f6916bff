/*
 * Provides the Delphi reference windows over the RTTI catalog. TfrmRTTI shows six tabs whose rows
 * BuildTab makes once; the lists are owner-data views filled on demand through LVN_GETDISPINFOW,
 * and the type, extra-type and forms tabs add a rich-edit pane describing the selected row. Find
 * goes through the system find dialog and, with several hits, through one shared topmost hit list;
 * a double click either opens a modal list of a routine family or copies a name. TfrmCompliance
 * lists a fixed table of C and Pascal types. Automation queries drive tabs, selection, double
 * clicks, finds and web addresses.
 */
#include "devaids/win/RttiWindows.h"

#include <commctrl.h>
#include <richedit.h>
#include <wininet.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "devaids/RttiCatalog.h"
#include "devaids/SyntaxView.h"
#include "shell/win/AppSettings.h"
#include "shell/win/WebAddress.h"
#include "winui/Automation.h"
#include "winui/Boundary.h"
#include "winui/Form.h"
#include "winui/PopupMenu.h"
#include "winui/ReportList.h"
#include "winui/RichText.h"
#include "winui/SystemFind.h"
#include "winui/ZeltMsg.h"

namespace zelt::devaids {
namespace {

using winui::Form;
namespace clr = winui::clr;

// The pair's text for the current language as a wide string.
std::wstring W(const TextPair& pair) { return Utf8ToWide(Tr(pair)); }

const TextPair kDefinedIn{" defined in", ", определенные в"};
const TextPair kZelt{" “ZELT”", " “ZELT”"};
// Indexed by RttiTab; the spaces inside the captions pad the drawn tab text.
const TextPair kTabCaptions[kRttiTabCount] = {{" Const ", " Const "}, {" Type ", " Type "}, {"TypeEx", "TypeEx"},
                                              {" Proc. ", " Proc. "}, {" UnitEx ", " UnitEx "}, {" Forms ", " Forms "}};
// Column 0 captions per tab, also used by SizeColumns and ShowInfo.
const TextPair kNameColumn[kRttiTabCount] = {
    {"Name of constant", "Имя константы"},
    {"Name of type", "Наименование типа"},
    {"Name of type", "Наименование типа"},
    {"Name of procedure or function", "Наименование процедуры или функции"},
    {"Name of procedure or function", "Наименование процедуры или функции"},
    {"Name of form", "Наименование формы"}};
const TextPair kSearchResults{"Search results", "Результаты поиска"};
const TextPair kFamilyCaption{"function", "функции"};

// The settings keys of the two web addresses the reference windows open.
constexpr const char* kDelphiAddressKey = "DelphiReferenceAddress";
constexpr const char* kTypesAddressKey = "TypeCorrespondenceAddress";

// Reads the key from the Parameters section, with fallback as the default.
std::string Setting(const char* key, const char* fallback) {
  return AppSettings().ReadString("Parameters", key, fallback);
}

// The extra-type, extra-unit and forms tabs add ' defined in “ZELT”' to their titles; any tab not
// listed gets the forms title.
std::wstring TabTitle(int tab) {
  switch (tab) {
    case rtConst: return W({"Constants", "Константы"});
    case rtType: return W({"Run-Time Type Information", "Информация о типе времени выполнения"});
    case rtTypeEx: return W({"Run-Time Type Information", "Информация о типе времени выполнения"}) + W(kDefinedIn) + W(kZelt);
    case rtProc: return W({"Procedures and functions", "Процедуры и функции"});
    case rtUnitEx: return W({"Procedures and functions", "Процедуры и функции"}) + W(kDefinedIn) + W(kZelt);
    default: return W({"Forms,", "Формы"}) + W(kDefinedIn) + W(kZelt);
  }
}

// The running system's locale for the constants tab.
class Win32Locale : public LocaleSource {
 public:
  // Answers the Delphi-style format names the constants tab asks for; HexDisplayPrefix is fixed
  // and an unknown name gives an empty string.
  std::string Value(std::string_view name) const override {
    static const std::pair<const char*, LCTYPE> kItems[] = {
        {"ListSeparator", LOCALE_SLIST},       {"ThousandSeparator", LOCALE_STHOUSAND},
        {"DecimalSeparator", LOCALE_SDECIMAL}, {"DateSeparator", LOCALE_SDATE},
        {"TimeSeparator", LOCALE_STIME},       {"TimeAMString", LOCALE_S1159},
        {"TimePMString", LOCALE_S2359},        {"ShortTimeFormat", LOCALE_SSHORTTIME},
        {"LongTimeFormat", LOCALE_STIMEFORMAT}, {"ShortDateFormat", LOCALE_SSHORTDATE},
        {"LongDateFormat", LOCALE_SLONGDATE}};
    if (name == "HexDisplayPrefix") return "$";
    for (const auto& [key, item] : kItems) {
      if (name != key) continue;
      wchar_t text[128] = L"";
      // A failed lookup leaves the buffer empty, so the value comes out empty.
      GetLocaleInfoW(LOCALE_USER_DEFAULT, item, text, 128);
      return WideToUtf8(text);
    }
    return {};
  }
};

// Whether `url` can be reached. The check runs on its own thread so that a network that never
// answers cannot hold the window: after a few seconds without an answer the computer counts
// as not connected.
struct ConnectionCheck {
  std::wstring url;
  // 0 while running, 1 reachable, 2 not; written with InterlockedExchange because the waiting
  // thread reads it.
  LONG result = 0;
};

DWORD WINAPI RunConnectionCheck(void* p) {
  return winui::Guarded("RttiConnectionCheck", DWORD{0}, [p] {
    auto* c = static_cast<ConnectionCheck*>(p);
    // FLAG_ICC_FORCE_CONNECTION makes the check try to reach the address itself.
    InterlockedExchange(&c->result, InternetCheckConnectionW(c->url.c_str(), FLAG_ICC_FORCE_CONNECTION, 0) ? 1 : 2);
    return DWORD{0};
  });
}

bool Connected(const std::string& url) {
  auto* check = new ConnectionCheck{Utf8ToWide(url)};
  HANDLE thread = CreateThread(nullptr, 0, RunConnectionCheck, check, 0, nullptr);
  if (!thread) {
    delete check;
    return false;
  }
  // Waits at most 3000 ms; a check still running after that counts as not connected.
  const bool finished = WaitForSingleObject(thread, 3000) == WAIT_OBJECT_0;
  CloseHandle(thread);
  const bool connected = finished && check->result == 1;
  if (finished) delete check;  // otherwise the check still uses it: left to the process's end
  return connected;
}

// ------------------------------------------------------------------- name lists

// A list of names in blue, a double click on one calls OnChosen; the base of the hit list and
// the family list.
class NameListForm : public Form {
 public:
  NameListForm() : Form({"", ""}, 300, 380) {}

 protected:
  // Ids shared by both subclasses; only the hit list adds the Help button.
  enum { idList = 100, idHelp, idClose };
  virtual void OnChosen(int index) = 0;

  // Replaces all names and selects the first.
  void SetNames(const std::vector<std::wstring>& names) {
    HWND list = Item(idList);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const auto& name : names) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageW(list, LB_SETCURSEL, 0, 0);
  }
  void OnCreate() override {
    // akAll lets the list grow and shrink with the form.
    AddListBox(idList, {6, 6, 288, 330}, akAll, WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    SetStyle(idList, {L"Tahoma", 13, 0, clr::Blue});
    AddCloseButton(idClose);
  }
  bool OnCommand(int id, int code, HWND control) override {
    if (id == idList && code == LBN_DBLCLK) {
      const int at = static_cast<int>(SendMessageW(Item(idList), LB_GETCURSEL, 0, 0));
      // With no selection LB_GETCURSEL gives -1 and nothing is chosen.
      if (at >= 0) OnChosen(at);
      return true;
    }
    if (id == idClose) {
      Close(IDCANCEL);
      return true;
    }
    return Form::OnCommand(id, code, control);
  }
  // kQueryLines: the names, one a line; kRttiQueryDoubleClick + index: a double click there.
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query == winui::kQueryLines) {
      const int n = static_cast<int>(SendMessageW(Item(idList), LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        wchar_t text[256] = L"";
        SendMessageW(Item(idList), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        // Each name is read into a 256-character buffer.
        answer += std::wstring(i ? L"\n" : L"") + text;
      }
      return true;
    }
    // For example kRttiQueryDoubleClick + 3 selects the fourth name and runs the double click as
    // the mouse would.
    if (query >= kRttiQueryDoubleClick && query < kRttiQueryDoubleClick + 10000) {
      SendMessageW(Item(idList), LB_SETCURSEL, query - kRttiQueryDoubleClick, 0);
      OnCommand(idList, LBN_DBLCLK, Item(idList));
      return true;
    }
    return false;
  }
};

// TfrmRttiFind: the hits of one search; long-lived, hidden when closed, never freed.
class TfrmRttiFind : public NameListForm {
 public:
  TfrmRttiFind() {
    className_ = L"TfrmRttiFind";
    ownerless_ = true;  // outlives the browser that shows it
    // Topmost tool window: it stays above the browser and has no taskbar button.
    exStyle_ |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  }

  // Creates the window hidden on first use, then fills it and places it against the right edge of
  // `beside`, top-aligned, shown and with focus on the list. The callback replaces any earlier
  // one.
  void Show(HWND beside, const std::vector<std::wstring>& names, std::function<void(int)> chosen) {
    chosen_ = std::move(chosen);
    if (!Handle()) ShowModeless(SW_HIDE);
    title_ = "Delphi:  " + Tr(kSearchResults);
    SetTitle({title_.c_str(), title_.c_str()});
    SetNames(names);
    RECT own{};
    GetWindowRect(beside, &own);
    // SWP_NOSIZE keeps the form's size; only the position and visibility change.
    SetWindowPos(Handle(), HWND_TOPMOST, own.right, own.top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetFocus(Item(idList));
  }
  void Hide() {
    if (Handle()) ShowWindow(Handle(), SW_HIDE);
  }

 protected:
  void OnCreate() override {
    NameListForm::OnCreate();
    AddButton(idHelp, {"Help", "Помощь"}, {6, 346, 90, 26}, akBottomLeft);
  }
  void OnChosen(int index) override {
    // With no callback set, a double click does nothing.
    if (chosen_) chosen_(index);
  }
  bool OnCommand(int id, int code, HWND control) override {
    if (id == idHelp) {
      winui::ZeltMessage(zmInfo, Tr({"Double-click an item to go to it", "Дважды щелкните элемент, чтобы перейти к нему"}),
                         Handle());
      return true;
    }
    if (id == idClose) {
      Hide();
      return true;
    }
    return NameListForm::OnCommand(id, code, control);
  }
  bool CanClose() override {
    Hide();  // long-lived: hidden, never freed
    return false;
  }

 private:
  std::string title_;
  std::function<void(int)> chosen_;
};

TfrmRttiFind& FindHits() {
  // Created on first call; every browser shares this one window.
  static TfrmRttiFind* form = new TfrmRttiFind();  // lives for the whole run
  return *form;
}

// TfrmRttiList: the hidden members of a routine family; a double click copies one.
class TfrmRttiList : public NameListForm {
 public:
  // Holds the family's member names; the title and the list are set in OnCreate.
  explicit TfrmRttiList(std::vector<std::string> members) : members_(std::move(members)) {
    className_ = L"TfrmRttiList";
  }

 protected:
  void OnCreate() override {
    NameListForm::OnCreate();
    title_ = "CommCtrl: " + Tr(kFamilyCaption);
    SetTitle({title_.c_str(), title_.c_str()});
    std::vector<std::wstring> names;
    for (const auto& m : members_) names.push_back(Utf8ToWide(m));
    SetNames(names);
  }
  void OnChosen(int index) override {
    // An out-of-range index is ignored; the chosen member is copied as wide text.
    if (index < static_cast<int>(members_.size())) winui::CopyTextToClipboard(Handle(), Utf8ToWide(members_[index]));
  }

 private:
  std::vector<std::string> members_;
  std::string title_;
};

// ------------------------------------------------------------------- TfrmRTTI

constexpr UINT kDoubleClickMessage = WM_APP + 23;

class TfrmRTTI : public Form {
 public:
  TfrmRTTI() : Form({"", ""}, 800, 560) { className_ = L"TfrmRTTI"; }

 protected:
  // Tab t has its tab at idTab + t and its list at idList + t; letter-menu commands are cmLetter
  // plus the character code.
  enum {
    idTab = 100,  // six tabs
    idList = 110,  // six lists
    idMessage = 120, idDetail, idFind, idGoto, idHelp, idClose,
    cmDelphi = 200, cmInfo, cmCopySelected, cmSelectAll,
    cmLetter = 300,  // + letter
  };

  void OnCreate() override {
    int x = 6;
    for (int t = 0; t < kRttiTabCount; ++t) {
      // Tabs are measured in bold and spaced 2 pixels apart.
      const int width = winui::TextExtent({L"Tahoma", 13, winui::fsBold, 0}, W(kTabCaptions[t])).cx + 16;
      AddControl(WC_STATICW, idTab + t, kTabCaptions[t], SS_OWNERDRAW | SS_NOTIFY, {x, 6, width, 24});
      x += width + 2;
    }
    // Buttons are right-aligned at 96-pixel steps: Find at 506, Go to at 602 and Help at 698.
    AddButton(idFind, {"Find", "Найти"}, {800 - 3 * 96 - 6, 4, 90, 26}, akTopRight);
    SetHint(idFind, {" click here to find the specified text |", " нажмите здесь, чтобы найти указанный текст |"});
    AddButton(idGoto, {"Go to …", "Перейти к …"}, {800 - 2 * 96 - 6, 4, 90, 26}, akTopRight);
    AddButton(idHelp, {"Help", "Помощь"}, {800 - 96 - 6, 4, 90, 26}, akTopRight);
    AddCloseButton(idClose);
    SetHint(idClose, {" click here to close application |", " нажмите здесь, чтобы закрыть приложение |"});

    // Columns per tab; a null English text ends a row, so constants get three columns, procedures
    // and extra units two, the rest one.
    static const TextPair kColumns[kRttiTabCount][3] = {
        {kNameColumn[0], {"Value", "Значение"}, {"Unit", "Модуль"}},
        {kNameColumn[1], {nullptr, nullptr}, {nullptr, nullptr}},
        {kNameColumn[2], {nullptr, nullptr}, {nullptr, nullptr}},
        {kNameColumn[3], {"Module", "Модуль"}, {nullptr, nullptr}},
        {kNameColumn[4], {"Group", "Группа"}, {nullptr, nullptr}},
        {kNameColumn[5], {nullptr, nullptr}, {nullptr, nullptr}}};
    for (int t = 0; t < kRttiTabCount; ++t) {
      // LVS_OWNERDATA: the lists hold no text, and FillCell supplies each cell on request.
      AddListView(idList + t, ListBox(t), akAll,
                  LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER);
      ListView_SetExtendedListViewStyle(Item(idList + t), LVS_EX_FULLROWSELECT);
      for (int c = 0; c < 3 && kColumns[t][c].en; ++c) AddColumn(idList + t, kColumns[t][c], 120);
      ShowWindow(Item(idList + t), SW_HIDE);
    }
    // The detail pane sits right of the narrow lists that ListBox gives the type, extra-type and
    // forms tabs.
    AddRichEdit(idDetail, {272, 36, 522, 480}, akAll, true, WS_VSCROLL | WS_HSCROLL | ES_MULTILINE);
    ShowWindow(Item(idDetail), SW_HIDE);
    AddLabel(idMessage, {"Formation\r\rPlease wait", "Формирование\r\rПожалуйста, подождите"}, {10, 120, 780, 300},
             akTopLeft, SS_CENTER);
    SetStyle(idMessage, {L"Times New Roman", 48, winui::fsItalic | winui::fsBold, clr::Silver});
    SetWindowTextW(Handle(), (L"Delphi:  " + TabTitle(rtConst)).c_str());
  }

  void OnFirstActivate() override {
    const Win32Locale locale;
    // Builds every tab at once with the system locale, then gives each virtual list only its row
    // count.
    for (int t = 0; t < kRttiTabCount; ++t) {
      rows_[t] = BuildTab(static_cast<RttiTab>(t), locale);
      HWND list = Item(idList + t);
      // LVSICF_NOINVALIDATEALL spares the lists a full repaint while the count is set.
      ListView_SetItemCountEx(list, static_cast<int>(rows_[t].size()), LVSICF_NOINVALIDATEALL);
      SizeColumns(t);
    }
    ShowWindow(Item(idMessage), SW_HIDE);
    ShowTab(rtConst);
    // The constants tab opens with row 0 selected.
    SelectRow(0);
  }

  void OnLanguage() override {
    // Keeps the title in the new language; without a window there is nothing to update.
    if (Handle()) SetWindowTextW(Handle(), (L"Delphi:  " + TabTitle(tab_)).c_str());
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_DRAWITEM && wParam >= idTab && wParam < idTab + kRttiTabCount) {
      DrawTab(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam), static_cast<int>(wParam - idTab));
      return TRUE;
    }
    // The find dialog's messages reach Search with only the whole-word flag, since OpenFind hides
    // direction and match case.
    if (find_.HandleMessage(msg, lParam, [this](const std::wstring& text, DWORD flags) {
          Search(text, (flags & FR_WHOLEWORD) != 0);
        }))
      return 0;
    if (msg == kDoubleClickMessage) {
      // Posted by automation: selecting first makes DoubleClick act on that row of the current
      // tab.
      SelectRow(static_cast<int>(wParam));
      DoubleClick(static_cast<int>(wParam));
      return 0;
    }
    // Only the detail pane has a context menu; signed coordinates keep the keyboard's (-1, -1)
    // recognisable.
    if (msg == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == Item(idDetail)) {
      DetailMenu({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

  bool OnKey(WPARAM key) override {
    // GetKeyState is negative while Ctrl is held, so Ctrl+F opens the find dialog.
    if (key == 'F' && GetKeyState(VK_CONTROL) < 0) {
      OpenFind();
      return true;
    }
    return Form::OnKey(key);
  }

  bool OnNotify(NMHDR* header, LRESULT& result) override {
    // Notifications from other controls give t outside the tab range and go to Form.
    const int t = static_cast<int>(header->idFrom) - idList;
    if (t < 0 || t >= kRttiTabCount) return Form::OnNotify(header, result);
    if (header->code == LVN_GETDISPINFOW) {
      FillCell(t, reinterpret_cast<NMLVDISPINFOW*>(header)->item);
      return true;
    }
    if (header->code == LVN_ITEMCHANGED) {
      const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
      // Acts only when a row becomes selected, not when one loses selection, so each change fills
      // the pane once.
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) ShowDetails(t, change->iItem);
      return true;
    }
    if (header->code == NM_DBLCLK) {
      DoubleClick(ListView_GetNextItem(header->hwndFrom, -1, LVNI_SELECTED));
      return true;
    }
    // Everything else is custom drawing, with colours from CellStyle.
    return winui::DrawOwnerDataList(header, CurrentGeneralSettings().line, result,
                                    [this, t](int row, int column) { return CellStyle(t, row, column); });
  }

  bool OnCommand(int id, int code, HWND control) override {
    if (id >= idTab && id < idTab + kRttiTabCount && code == STN_CLICKED) {
      ShowTab(id - idTab);
      return true;
    }
    switch (id) {
      case idFind: OpenFind(); return true;
      case idGoto: LetterMenu(); return true;
      case idHelp: HelpMenu(); return true;
      case idClose: Close(IDCANCEL); return true;
      case cmInfo: ShowInfo(); return true;
      case cmDelphi: OpenDelphiReference(false); return true;
      default: return Form::OnCommand(id, code, control);
    }
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query == winui::kQueryRichText) {
      answer = winui::DescribeRichEdit(Item(idDetail));
      return true;
    }
    // For example '1\t4\t120', then the selected row's name, value and unit.
    if (query == winui::kQueryLines) {  // tab TAB selected row TAB rows, then the selected row's cells
      const int row = Selected();
      answer = std::to_wstring(tab_) + L"\t" + std::to_wstring(row) + L"\t" + std::to_wstring(rows_[tab_].size());
      if (row >= 0) {
        const TabRow& r = rows_[tab_][row];
        answer += L"\n" + Utf8ToWide(r.name) + L"\t" + Utf8ToWide(r.value) + L"\t" + Utf8ToWide(r.unit);
      }
      return true;
    }
    if (query >= kRttiQueryTab && query < kRttiQueryTab + kRttiTabCount) {
      // Switches tab and answers with the new window title.
      ShowTab(static_cast<int>(query - kRttiQueryTab));
      wchar_t caption[256] = L"";
      GetWindowTextW(Handle(), caption, 256);
      answer = caption;
      return true;
    }
    if (query >= kRttiQuerySelect && query < kRttiQuerySelect + 10000) {
      SelectRow(static_cast<int>(query - kRttiQuerySelect));
      return true;
    }
    if (query >= kRttiQueryDoubleClick && query < kRttiQueryDoubleClick + 10000) {
      // Answered at once: the family list is modal.
      PostMessageW(Handle(), kDoubleClickMessage, query - kRttiQueryDoubleClick, 0);
      return true;
    }
    if (query == kRttiQueryFind) {
      OpenFind();
      return true;
    }
    if (query >= kRttiQueryLetter && query < kRttiQueryLetter + 128) {
      ChooseLetter(static_cast<char>(query - kRttiQueryLetter));
      return true;
    }
    if (query == kRttiQueryDelphiOffline) {  // answered at once: the message is modal
      PostMessageW(Handle(), WM_COMMAND, cmDelphi, 0);
      return true;
    }
    if (query == kRttiQueryDelphiOnline) {
      // The recorder catches the address instead of opening it, and assumeOnline skips the
      // connection check; the recorder is cleared before answering.
      std::string recorded;
      SetWebAddressRecorder([&recorded](const std::string& url) { recorded = url; });
      OpenDelphiReference(true);
      SetWebAddressRecorder(nullptr);
      answer = Utf8ToWide(recorded);
      return true;
    }
    if (query == kRttiQueryInfo) {
      // Posted, so the modal message box does not hold up the answer.
      PostMessageW(Handle(), WM_COMMAND, cmInfo, 0);
      return true;
    }
    return false;
  }

  void OnClosed() override {
    // Closing also closes the find dialog and hides the shared hit list, which would otherwise
    // stay on screen.
    find_.Close();
    FindHits().Hide();
  }

 private:
  static Box ListBox(int tab) {
    // Tabs with a detail pane get a 260-pixel list; the others take the full 788.
    return tab == rtType || tab == rtTypeEx || tab == rtForms ? Box{6, 36, 260, 480} : Box{6, 36, 788, 480};
  }

  void SizeColumns(int t) {
    HWND list = Item(idList + t);
    // Row -1 gives the tab's base font, without any per-row colour.
    const winui::FontStyle font = CellStyle(t, -1, 0);
    // The header caption plus 12 is the least name width; the other columns start at 60.
    int name = winui::TextExtent(winui::DefaultFont(), W(kNameColumn[t])).cx + 12, second = 60, third = 60;
    for (const TabRow& r : rows_[t]) {
      name = std::max<int>(name, winui::TextExtent(font, Utf8ToWide(r.name)).cx);
      if (t == rtConst) {
        second = std::max<int>(second, winui::TextExtent(font, Utf8ToWide(r.value)).cx);
        third = std::max<int>(third, winui::TextExtent(font, Utf8ToWide(r.unit)).cx);
      } else {
        second = std::max<int>(second, winui::TextExtent(font, Utf8ToWide(r.unit)).cx);
      }
    }
    RECT client{};
    GetClientRect(list, &client);
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    if (t == rtConst) {
      ListView_SetColumnWidth(list, 0, name + 13);
      ListView_SetColumnWidth(list, 2, third + 13);
      // For example a client width of 780, name 200, third 100 and a 17-pixel scroll bar give a
      // value column of the larger of second + 13 and 437.
      ListView_SetColumnWidth(list, 1, std::max<int>(second + 13, client.right - name - third - 26 - scroll));
    } else if (t == rtProc || t == rtUnitEx) {
      ListView_SetColumnWidth(list, 1, second + 13);
      // Procedure tabs: column 1 holds the unit, column 0 takes the rest but never less than the
      // widest name.
      ListView_SetColumnWidth(list, 0, std::max<int>(name + 13, client.right - second - 13 - scroll));
    } else {
      // Single-column tabs fill the width less the scroll bar, but never narrower than the widest
      // name.
      ListView_SetColumnWidth(list, 0, std::max<int>(name + scroll + 13, client.right - scroll));
    }
  }

  winui::FontStyle CellStyle(int t, int row, int column) const {
    winui::FontStyle font{L"Tahoma", 13, 0, clr::Blue};
    if (t == rtConst) {
      font.color = clr::Maroon;
      // Value cells take their colour from the constant's kind: character fuchsia, locale blue,
      // any other black.
      if (column == 1 && row >= 0 && row < static_cast<int>(rows_[t].size())) {
        const int kind = rows_[t][row].kind;
        font.color = kind == ckCharacter ? clr::Fuchsia : kind == ckLocale ? clr::Blue : clr::Black;
      }
    } else if (t == rtType || t == rtTypeEx) {
      font.color = clr::Navy;
    }
    return font;
  }

  void FillCell(int t, LVITEMW& item) {
    // Requests without text, or for rows out of range, are left unanswered.
    if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || item.iItem >= static_cast<int>(rows_[t].size())) return;
    const TabRow& r = rows_[t][item.iItem];
    // Column 1 is the value only on the constants tab; elsewhere, and in column 2, it is the unit.
    const std::string& text = item.iSubItem == 0 ? r.name : t == rtConst && item.iSubItem == 1 ? r.value : r.unit;
    cell_ = Utf8ToWide(text);
    // lstrcpynW cuts the text to cchTextMax characters, the terminator included.
    lstrcpynW(item.pszText, cell_.c_str(), item.cchTextMax);
  }

  void DrawTab(const DRAWITEMSTRUCT& d, int t) {
    RECT r = d.rcItem;
    const bool active = t == tab_;
    // System colour brushes are shared and are not deleted.
    FillRect(d.hDC, &r, GetSysColorBrush(active ? COLOR_WINDOW : COLOR_BTNFACE));
    DrawEdge(d.hDC, &r, active ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const winui::FontStyle font = active ? winui::FontStyle{L"Tahoma", 13, winui::fsBold, clr::Purple}
                                         : winui::FontStyle{L"Times New Roman", 14, 0, clr::Navy};
    HGDIOBJ old = SelectObject(d.hDC, winui::GetFont(font, Dpi()));
    SetBkMode(d.hDC, TRANSPARENT);
    SetTextColor(d.hDC, font.color);
    const std::wstring text = W(kTabCaptions[t]);
    // The sunken active tab moves its text one scaled pixel right and down.
    const int inset = Scale(active ? 4 : 3);
    TextOutW(d.hDC, r.left + inset + Scale(4), r.top + inset, text.c_str(), static_cast<int>(text.size()));
    SelectObject(d.hDC, old);
  }

  void ShowTab(int t) {
    tab_ = t;
    for (int i = 0; i < kRttiTabCount; ++i) {
      ShowWindow(Item(idList + i), i == t ? SW_SHOW : SW_HIDE);
      InvalidateRect(Item(idTab + i), nullptr, TRUE);
    }
    // Go to shows only for tabs rtType through rtUnitEx.
    ShowWindow(Item(idGoto), t >= rtType && t <= rtUnitEx ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(idDetail), t == rtType || t == rtTypeEx || t == rtForms ? SW_SHOW : SW_HIDE);
    // The three detail tabs share one pane: a first visit selects row 0, which fills it through
    // LVN_ITEMCHANGED, and later visits refill it from the kept selection.
    if ((t == rtType || t == rtTypeEx || t == rtForms) && !visited_[t]) SelectRow(0);
    else if (t == rtType || t == rtTypeEx || t == rtForms) ShowDetails(t, Selected());
    visited_[t] = true;
    SetFocus(Item(idList + t));
    SetWindowTextW(Handle(), (L"Delphi:  " + TabTitle(t)).c_str());
  }

  // -1 when nothing is selected.
  int Selected() const { return ListView_GetNextItem(Item(idList + tab_), -1, LVNI_SELECTED); }

  // Scrolls to the end first, so that the row comes into view near the top.
  void SelectRow(int row) {
    HWND list = Item(idList + tab_);
    const int count = static_cast<int>(rows_[tab_].size());
    // Out-of-range rows, including -1 from RowOfLetter, change nothing.
    if (row < 0 || row >= count) return;
    ListView_EnsureVisible(list, count - 1, FALSE);
    // Item -1 clears selection and focus on every row before the new row gets both.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
    SetFocus(list);
  }

  void ShowDetails(int t, int row) {
    // Only the current tab fills the pane, and only when it is a detail tab; a change on a hidden
    // list is ignored.
    if (t != tab_ || !(t == rtType || t == rtTypeEx || t == rtForms)) return;
    HWND rich = Item(idDetail);
    SetWindowTextW(rich, L"");
    // The pane stays empty for out-of-range rows and separator rows.
    if (row < 0 || row >= static_cast<int>(rows_[t].size()) || rows_[t][row].Separator()) return;
    StyledText text;
    // Forms are described from data::kForms by the row's source index; types by name, in the
    // interface language.
    if (t == rtForms) text = FormDescription(data::kForms[rows_[t][row].source]);
    else TypeDetails(rows_[t][row].name, InterfaceLanguage(), text);
    const auto pieces = StyledTextToRtfPieces(text, TextEncoding::kUtf8, RttiStyles(), "Times New Roman", 10, 1 << 20);
    // The RTF comes in pieces, streamed in order, with the flag set on every piece after the
    // first.
    for (size_t i = 0; i < pieces.size(); ++i) winui::StreamRtfIn(rich, pieces[i], i > 0);
    // Starts the view at the top after filling.
    SendMessageW(rich, WM_VSCROLL, SB_TOP, 0);
  }

  void DoubleClick(int row) {
    if (row < 0 || row >= static_cast<int>(rows_[tab_].size()) || rows_[tab_][row].Separator()) return;
    const std::string& name = rows_[tab_][row].name;
    // A name with a family stem opens the modal family list; any other copies the text CopiedName
    // gives.
    const std::string stem = FamilyStem(name);
    if (!stem.empty()) {
      TfrmRttiList family(FamilyMembers(stem));
      family.SetOwnerPlacement(winui::PlacementOf(Handle()));
      family.ShowModal();
      return;
    }
    winui::CopyTextToClipboard(Handle(), Utf8ToWide(CopiedName(name)));
  }

  void OpenFind() { find_.Open(Handle(), FR_DOWN | FR_HIDEUPDOWN | FR_HIDEMATCHCASE); }

  void Search(const std::wstring& text, bool wholeWord) {
    const FindOutcome found = FindInTab(rows_[tab_], WideToUtf8(text), wholeWord);
    switch (found.error) {
      case FindError::kEmpty:
        winui::ZeltMessage(zmError, Tr({"The search string cannot be empty", "Строка поиска не может быть пустой"}), Handle());
        return;
      case FindError::kTooShort: {
        char message[128];
        std::snprintf(message, sizeof message, Tr({"Minimum search string size is %d", "Минимальный размер строки поиска %d"}).c_str(),
                      kMinFindLength);
        winui::ZeltMessage(zmError, message, Handle());
        return;
      }
      case FindError::kNotFound:
        winui::ZeltMessage(zmError, Tr({"Can not find the search string", "Не удается найти строку поиска"}), Handle());
        return;
      case FindError::kNone: break;
    }
    // A whole-word search, or one with a single hit, jumps to the first hit; a whole-word search
    // also closes the find dialog.
    if (wholeWord || found.hits.size() == 1) {
      if (wholeWord) find_.Close();
      SelectRow(found.hits.front());
      return;
    }
    // hits_ maps a position in the hit list back to a row; each search that opens the list
    // replaces it.
    hits_ = found.hits;
    std::vector<std::wstring> names;
    for (int hit : hits_) names.push_back(Utf8ToWide(rows_[tab_][hit].name));
    FindHits().Show(Handle(), names, [this](int index) {
      if (index >= 0 && index < static_cast<int>(hits_.size())) SelectRow(hits_[index]);
    });
  }

  void LetterMenu() {
    const std::string_view letters = LetterMenuLetters(static_cast<RttiTab>(tab_));
    if (letters.empty()) return;
    HMENU menu = CreatePopupMenu();
    bool breakNext = false;
    for (char c : letters) {
      // '|' starts a new menu column at the next letter.
      if (c == '|') {
        breakNext = true;
        continue;
      }
      const bool present = RowOfLetter(c) >= 0;
      // For example 'B' becomes 'B...' when some row has that letter, and stays a grayed 'B'
      // otherwise.
      const std::wstring caption = std::wstring(1, static_cast<wchar_t>(c)) + (present ? L"..." : L"");
      AppendMenuW(menu, MF_STRING | (present ? 0 : MF_GRAYED) | (breakNext ? MF_MENUBARBREAK : 0),
                  static_cast<UINT_PTR>(cmLetter + c), caption.c_str());
      breakNext = false;
    }
    RECT r{};
    GetWindowRect(Item(idGoto), &r);
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, r.left, r.bottom, 0, Handle(), nullptr);
    DestroyMenu(menu);
    // A cancelled menu returns 0, which is below cmLetter, so nothing happens.
    if (chosen >= static_cast<UINT>(cmLetter)) ChooseLetter(static_cast<char>(chosen - cmLetter));
  }

  int RowOfLetter(char letter) const {
    // The first row with that letter, or -1.
    for (size_t i = 0; i < rows_[tab_].size(); ++i)
      if (rows_[tab_][i].letter == letter) return static_cast<int>(i);
    return -1;
  }

  void ChooseLetter(char letter) { SelectRow(RowOfLetter(letter)); }

  void HelpMenu() {
    RECT r{};
    GetWindowRect(Item(idHelp), &r);
    // Keeps the menu's left edge at least 124 scaled pixels from the screen's right edge.
    const int x = std::min<int>(r.left, GetSystemMetrics(SM_CXSCREEN) - Scale(124));
    const UINT chosen = winui::TrackPopupItems(
        Handle(), {{cmDelphi, W({"Basics of “Delphi”", "Основы “Delphi”"})}, {cmInfo, W({"Information", "Информация"})}},
        {x, r.bottom});
    if (chosen == cmDelphi) OpenDelphiReference(false);
    if (chosen == cmInfo) ShowInfo();
  }

  void OpenDelphiReference(bool assumeOnline) {
    const std::string url = Setting(kDelphiAddressKey, "https://www.freepascal.org/docs.html");
    // The connection check can wait up to 3 seconds before the error shows.
    if (!assumeOnline && !Connected(url)) {
      winui::ZeltMessage(zmError, Tr({"Computer is not connected to Internet", "Компьютер не подключен к Интернету"}), Handle());
      return;
    }
    OpenWebAddress(Handle(), url);
  }

  void ShowInfo() {
    // On all but the constants tab the quoted caption is indented by two spaces.
    const std::string gap = tab_ == rtConst ? "" : "  ";
    char text[512];
    std::snprintf(text, sizeof text,
                  Tr({"Double click to copy\r%s“%s” to the clipboard", "Двойной щелчок, чтобы скопировать\r%s“%s” в буфер обмена"}).c_str(),
                  gap.c_str(), Tr(kNameColumn[tab_]).c_str());
    std::string message = text;
    // Detail tabs add a second bullet about copying from the pane.
    if (tab_ == rtType || tab_ == rtTypeEx || tab_ == rtForms)
      message = "• " + message + ".\r\r• " +
                Tr({"To copy the info text, right-click in this area", "Чтобы скопировать текст, щелкните правой кнопкой мыши в этой области"});
    winui::ZeltMessage(zmInfo, message, Handle());
  }

  void DetailMenu(POINT screen) {
    HWND rich = Item(idDetail);
    CHARRANGE range{};
    SendMessageW(rich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    if (screen.x == -1 && screen.y == -1) GetCursorPos(&screen);
    HMENU menu = CreatePopupMenu();
    // Copy is grayed when nothing is selected.
    AppendMenuW(menu, MF_STRING | (range.cpMax > range.cpMin ? 0 : MF_GRAYED), cmCopySelected,
                W({"copy selected", "копировать выбранное"}).c_str());
    AppendMenuW(menu, MF_STRING, cmSelectAll, W({"Select All", "Выделить все"}).c_str());
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
    if (chosen == cmCopySelected) SendMessageW(rich, WM_COPY, 0, 0);
    if (chosen == cmSelectAll) {
      // {0, -1} selects all the text.
      CHARRANGE all{0, -1};
      SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
    }
  }

  // One row list per tab, indexed by RttiTab.
  std::vector<TabRow> rows_[kRttiTabCount];
  // Which tabs have been shown, so that only the first visit to a detail tab selects row 0.
  bool visited_[kRttiTabCount] = {};
  int tab_ = rtConst;
  // Text of the last cell handed to a list, kept in the form while it is copied.
  std::wstring cell_;
  std::vector<int> hits_;
  winui::SystemFindDialog find_;
};

// ------------------------------------------------------------------- TfrmCompliance

class TfrmCompliance : public Form {
 public:
  TfrmCompliance()
      : Form({"Correspondence of types “С” and “Pascal”", "Соответствие типов “С” и “Pascal”"}, 640, 520) {
    className_ = L"TfrmCompliance";
  }

 protected:
  enum { idTitle = 100, idList, idClose };
  void OnCreate() override {
    AddLabel(idTitle, {"Windows data types and their Free Pascal equivalents", "Типы данных Windows и их аналоги во Free Pascal"},
             {6, 6, 628, 20}, akTopWide, SS_CENTER);
    SetStyle(idTitle, {L"Tahoma", 14, winui::fsBold | winui::fsUnderline, clr::Blue});
    // Hovering turns the title red, the mark of the link that opens the table's source.
    SetHover(idTitle, clr::Red, winui::fsBold | winui::fsUnderline);
    SetHint(idTitle, {" click here to open the source of the table |", " нажмите здесь, чтобы открыть источник таблицы |"});
    AddListView(idList, {6, 30, 628, 446}, akAll, LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER);
    ListView_SetExtendedListViewStyle(Item(idList), LVS_EX_FULLROWSELECT);
    AddColumn(idList, {"       “С”", "       “С”"}, 100);
    AddColumn(idList, {"  “Pascal”", "  “Pascal”"}, 100);
    AddColumn(idList, {"Описание", "Описание"}, 300);
    AddCloseButton(idClose);
  }

  // Rows are inserted once, on first activation; each cell gets a leading space.
  void OnFirstActivate() override {
    HWND list = Item(idList);
    int first = 0, second = 0;
    for (size_t i = 0; i < data::kCTypesCount; ++i) {
      const CTypeRow& row = data::kCTypes[i];
      const std::wstring cells[3] = {L" " + Utf8ToWide(row.cType), L" " + Utf8ToWide(row.pascalType),
                                     L" " + Utf8ToWide(row.description)};
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(i);
      item.pszText = const_cast<wchar_t*>(cells[0].c_str());
      const int at = ListView_InsertItem(list, &item);
      ListView_SetItemText(list, at, 1, const_cast<wchar_t*>(cells[1].c_str()));
      ListView_SetItemText(list, at, 2, const_cast<wchar_t*>(cells[2].c_str()));
      // The first two columns follow their widest cells, measured in each column's drawing font.
      first = std::max<int>(first, winui::TextExtent(CellStyle(0, 0), cells[0]).cx);
      second = std::max<int>(second, winui::TextExtent(CellStyle(0, 1), cells[1]).cx);
    }
    RECT client{};
    GetClientRect(list, &client);
    ListView_SetColumnWidth(list, 0, first + Scale(7));
    ListView_SetColumnWidth(list, 1, second + Scale(13));
    // For example a client width of 620, first 90, second 110, a 17-pixel scroll bar and Scale(20)
    // of 20 leave 383 for the description.
    ListView_SetColumnWidth(list, 2, client.right - first - second - Scale(20) - GetSystemMetrics(SM_CXVSCROLL));
  }

  bool OnNotify(NMHDR* header, LRESULT& result) override {
    // Draws each column in CellStyle's font and colour, with lines on.
    if (header->idFrom == idList &&
        winui::DrawOwnerDataList(header, true, result, [](int, int column) { return CellStyle(0, column); }))
      return true;
    return Form::OnNotify(header, result);
  }

  bool OnCommand(int id, int code, HWND control) override {
    if (id == idTitle && code == STN_CLICKED) {
      OpenWebAddress(Handle(), Setting(kTypesAddressKey, "https://wiki.freepascal.org/Windows_Programming_Tips"));
      return true;
    }
    if (id == idClose) {
      Close(IDCANCEL);
      return true;
    }
    return Form::OnCommand(id, code, control);
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query == kRttiQueryDelphiOnline) {  // clicks the title with the recorder set
      std::string recorded;
      SetWebAddressRecorder([&recorded](const std::string& url) { recorded = url; });
      OnCommand(idTitle, STN_CLICKED, Item(idTitle));
      SetWebAddressRecorder(nullptr);
      answer = Utf8ToWide(recorded);
      return true;
    }
    if (query != winui::kQueryLines) return false;
    HWND list = Item(idList);
    const int rows = ListView_GetItemCount(list);
    for (int r = 0; r < rows; ++r) {
      wchar_t cells[3][256] = {};
      // Each cell is read into a 256-character buffer.
      for (int c = 0; c < 3; ++c) ListView_GetItemText(list, r, c, cells[c], 256);
      answer += std::wstring(r ? L"\n" : L"") + cells[0] + L"\t" + cells[1] + L"\t" + cells[2];
    }
    return true;
  }

 private:
  // Column 1 (Pascal) is maroon Tahoma, column 2 (description) blue Times New Roman, column 0
  // black Tahoma; the row is not used.
  static winui::FontStyle CellStyle(int, int column) {
    if (column == 1) return {L"Tahoma", 13, 0, clr::Maroon};
    if (column == 2) return {L"Times New Roman", 13, 0, clr::Blue};
    return {L"Tahoma", 13, 0, clr::Black};
  }
};

}  // namespace

void ShowRttiBrowser(HWND owner) {
  // Modal on the stack; the tabs are built when it first activates.
  TfrmRTTI form;
  form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.ShowModal();
}

void ShowCompliance(HWND owner) {
  // Modal on the stack, placed over the owner.
  TfrmCompliance form;
  form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::devaids
