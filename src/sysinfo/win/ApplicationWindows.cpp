/*
 * Three tool windows on winui::Form, each opened by one of the Show functions at the end.
 * TfrmAppClass polls the cursor every 250 ms and shows the window class under it, through
 * PlatformSystemSource().ClassNameAt. TfrmAppInfo lists the top-level windows that pass
 * ListTopWindows under a filter set by three check boxes on a draggable bar; a 500 ms timer
 * refills the list when the count of windows changes. TfrmAppProc fills a process list once, and
 * on each selection lists the modules of the first process with that name, in two panes divided by
 * a winui::Splitter. TfrmAppInfo and TfrmAppProc answer kQueryLines automation queries with their
 * visible state as text.
 */
#include "sysinfo/win/ApplicationWindows.h"

#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "base/Utf.h"
#include "shell/win/Program.h"
#include "sysinfo/Processes.h"
#include "winui/Automation.h"
#include "winui/Form.h"
#include "winui/Splitter.h"

namespace zelt::sysinfo {
namespace {


using winui::FontStyle;
namespace clr = winui::clr;

// Timer id shared by the two polling forms; their WM_TIMER handlers check wParam against it and
// pass every other message on to Form.
enum { kTimer = 1 };

// Turns a left/top/right/bottom RECT into MoveWindow's x, y, width and height, and asks for a
// repaint.
void MoveTo(HWND control, const RECT& r) { MoveWindow(control, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE); }

// ---- TfrmAppClass --------------------------------------------------------------------------

class TfrmAppClass : public winui::Form {
 public:
  TfrmAppClass() : Form({"The names of the classes used in the application", "Имена классов используемых в приложениях"}, 330, 44) {
    className_ = L"TfrmAppClass";
  }

 protected:
  enum { idPanel = 100, idClass };
  // The sunken panel sits behind the centred class label; both backgrounds are painted black in
  // OnMessage. The 250 ms timer drives Probe until OnClosed kills it.
  void OnCreate() override {
    AddLabel(idPanel, {}, {4, 4, 322, 36}, akAll, SS_SUNKEN);
    AddLabel(idClass, {}, {8, 12, 314, 20}, akAll, SS_CENTER);
    SetStyle(idClass, {L"Tahoma", 16, winui::fsBold, clr::Yellow});
    SetTimer(Handle(), kTimer, 250, nullptr);
  }
  void OnFirstActivate() override {
    // The bottom-left corner of the work area.
    RECT r;
    GetWindowRect(Handle(), &r);
    const Box work = winui::WorkArea();
    const Point p = PlaceOnWorkArea(r.right - r.left, r.bottom - r.top, fpLeft, fpBottom, work);
    // SWP_NOSIZE keeps the size, and SWP_NOACTIVATE moves the window without taking activation.
    SetWindowPos(Handle(), nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void OnClosed() override { KillTimer(Handle(), kTimer); }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_TIMER && wParam == kTimer) {
      Probe();
      return 0;
    }
    // A stock brush, so nothing has to delete it.
    if (msg == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == Item(idPanel)) return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
    if (msg == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == Item(idClass)) {
      // Form's own handling runs first and its result is dropped, so the black background and
      // yellow text set next are what stay in the DC.
      Form::OnMessage(msg, wParam, lParam);
      SetBkColor(reinterpret_cast<HDC>(wParam), clr::Black);
      SetTextColor(reinterpret_cast<HDC>(wParam), clr::Yellow);
      return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  // Asks for the class under the cursor only while the cursor is outside this form. When the
  // cursor is inside, or GetCursorPos fails, shown stays empty and the label clears. The text is
  // set only when it differs, so an unchanged name causes no update on each 250 ms tick.
  void Probe() {
    POINT p;
    std::wstring shown;
    RECT self;
    GetWindowRect(Handle(), &self);
    if (GetCursorPos(&p) && !PtInRect(&self, p)) shown = Utf8ToWide(PlatformSystemSource().ClassNameAt(p.x, p.y));
    if (ItemText(idClass) != shown) SetWindowTextW(Item(idClass), shown.c_str());
  }
};

// ---- TfrmAppInfo ---------------------------------------------------------------------------

class TfrmAppInfo : public winui::Form {
 public:
  TfrmAppInfo() : Form({"Information about running applications", "Информация о запущенных приложениях"}, 460, 320) {
    className_ = L"TfrmAppInfo";
    // Resizable, with a floor of 171 by 171.
    resizable_ = true;
    minWidth_ = 171;
    minHeight_ = 171;
  }

 protected:
  enum { idList = 100, idBar, btnVisible, btnClass, btnTitle };
  // Unscaled sizes; MoveBar, KeepBarInside and BarProc pass them through Scale before use.
  static constexpr int kBarWidth = 300, kBarHeight = 30, kMargin = 4;

  // The check boxes are created at 0,0, and MoveBar places them over the bar on first activation.
  // "No name" stays disabled until "Class" is checked. The bar is subclassed with this form as its
  // data, so BarProc can reach the form's state. The list is filled once before the 500 ms timer
  // starts.
  void OnCreate() override {
    AddListView(idList, {kMargin, kMargin, 460 - 2 * kMargin, 320 - 2 * kMargin}, akAll,
                LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_CLIPSIBLINGS);
    AddColumn(idList, {"Application name", "Имя приложения"}, 400);
    // The class column starts at width 0, hidden until "Class" is checked.
    AddColumn(idList, {"Class name", "Имя класса"}, 0);
    AddLabel(idBar, {}, {0, 0, kBarWidth, kBarHeight}, akTopLeft, WS_CLIPSIBLINGS);
    AddCheckBox(btnVisible, {"Invisible", "Невидимые"}, {0, 0, 100, 18});
    AddCheckBox(btnClass, {"Class", "Класс"}, {0, 0, 70, 18});
    AddCheckBox(btnTitle, {"No name", "Без имени"}, {0, 0, 104, 18});
    EnableWindow(Item(btnTitle), FALSE);
    SetWindowSubclass(Item(idBar), BarProc, 1, reinterpret_cast<DWORD_PTR>(this));
    Refill();
    SetTimer(Handle(), kTimer, 500, nullptr);
  }
  void OnFirstActivate() override {
    RECT list;
    GetClientRect(Item(idList), &list);
    // Centres the bar over the list's client area. Example at scale 1 with a 452-pixel-wide
    // client: x = 4 + (452 − 300) / 2 = 80.
    MoveBar(Scale(kMargin) + (list.right - Scale(kBarWidth)) / 2, Scale(kMargin) + (list.bottom - Scale(kBarHeight)) / 2);
  }
  void OnClosed() override { KillTimer(Handle(), kTimer); }
  // Any of the three boxes re-reads all of them. Unchecking "Class" also clears and disables "No
  // name", so filter_.noName can only be true while "Class" is checked. Column 1 shows at 222
  // pixels or hides at 0, then the list is rebuilt.
  bool OnCommand(int id, int, HWND) override {
    if (id != btnVisible && id != btnClass && id != btnTitle) return false;
    filter_.invisible = Checked(btnVisible);
    const bool withClass = Checked(btnClass);
    EnableWindow(Item(btnTitle), withClass);
    if (!withClass) Button_SetCheck(Item(btnTitle), BST_UNCHECKED);
    filter_.noName = Checked(btnTitle);
    ListView_SetColumnWidth(Item(idList), 1, withClass ? 222 : 0);
    Refill();
    return true;
  }
  // Asks for per-item and then per-subitem notifications. Each cell gets the blue title font in
  // column 0 and the maroon class font elsewhere. When Program().settings.line is on, odd rows (1,
  // 3, 5 …) take the COLOR_3DLIGHT background. Other stages return false and get default drawing.
  bool OnNotify(NMHDR* header, LRESULT& result) override {
    if (header->idFrom != idList || header->code != NM_CUSTOMDRAW) return false;
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    const bool banded = Program().settings.line && (draw->nmcd.dwItemSpec % 2) == 1;
    switch (draw->nmcd.dwDrawStage) {
      case CDDS_PREPAINT: result = CDRF_NOTIFYITEMDRAW; return true;
      case CDDS_ITEMPREPAINT: result = CDRF_NOTIFYSUBITEMDRAW; return true;
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        // Built on the first draw and reused afterwards.
        static const FontStyle kTitle{L"MS Sans Serif", 13, 0, clr::Blue}, kClass{L"Tahoma", 13, 0, clr::Maroon};
        const FontStyle& style = draw->iSubItem == 0 ? kTitle : kClass;
        SelectObject(draw->nmcd.hdc, winui::GetFont(style));
        draw->clrText = style.color;
        if (banded) draw->clrTextBk = GetSysColor(COLOR_3DLIGHT);
        result = CDRF_NEWFONT;
        return true;
      }
    }
    return false;
  }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_TIMER && wParam == kTimer) {
      // Only the count is compared: a window that changes title while the number of entries stays
      // the same shows its new title at the next refill caused by a count change or a filter
      // change.
      if (Enumerate().size() != static_cast<size_t>(ListView_GetItemCount(Item(idList)))) Refill();
      return 0;
    }
    if (msg == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == Item(idBar)) return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    return Form::OnMessage(msg, wParam, lParam);
  }
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryLines) return false;
    HWND list = Item(idList);
    // First line: the three check states as 0 or 1, the class column width and whether "No name"
    // is enabled. Then one "title TAB class" line per row, each cell read into a 262-character
    // buffer with a limit of 261.
    answer = std::to_wstring(Checked(btnVisible)) + L" " + std::to_wstring(Checked(btnClass)) + L" " +
             std::to_wstring(Checked(btnTitle)) + L" " + std::to_wstring(ListView_GetColumnWidth(list, 1)) + L" " +
             std::to_wstring(IsWindowEnabled(Item(btnTitle)) ? 1 : 0) + L"\n";
    for (int i = 0, n = ListView_GetItemCount(list); i < n; ++i) {
      wchar_t title[262] = L"", cls[262] = L"";
      ListView_GetItemText(list, i, 0, title, 261);
      ListView_GetItemText(list, i, 1, cls, 261);
      answer += std::wstring(title) + L"\t" + cls + L"\n";
    }
    return true;
  }

 private:
  bool Checked(int id) const { return Button_GetCheck(Item(id)) == BST_CHECKED; }
  // The main window handle is handed to ListTopWindows as a 64-bit integer.
  std::vector<WindowEntry> Enumerate() const {
    return ListTopWindows(PlatformSystemSource().TopWindows(), filter_,
                          static_cast<uint64_t>(reinterpret_cast<UINT_PTR>(winui::MainWindowHandle())));
  }
  // Redraw stays off while the list is cleared and rebuilt. Each entry is appended at the current
  // count, with its title in column 0 and its class set in column 1 at the index the insert
  // returned.
  void Refill() {
    HWND list = Item(idList);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    for (const WindowEntry& w : Enumerate()) {
      std::wstring title = Utf8ToWide(w.title), cls = Utf8ToWide(w.className);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = ListView_GetItemCount(list);
      item.pszText = title.data();
      const int index = ListView_InsertItem(list, &item);
      ListView_SetItemText(list, index, 1, cls.data());
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  }

  // --- the floating bar: red with a fuchsia inside at rest, green with lime while dragged ---
  void MoveBar(int x, int y) {
    RECT before;
    GetWindowRect(Item(idBar), &before);
    // Converts screen coordinates to form client coordinates, treating the RECT as two POINTs, so
    // they can be merged with the new rectangle below.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&before), 2);
    const int width = Scale(kBarWidth), height = Scale(kBarHeight), inset = Scale(6);
    SetWindowPos(Item(idBar), HWND_TOP, x, y, width, height, SWP_NOREDRAW);
    int left = x + inset;
    // Each check box keeps its width and is laid left to right inside the bar with a scaled
    // 4-pixel gap. Example at scale 1 with the bar at x = 80: the boxes start at 86, 190 and 264,
    // each 30 − 12 = 18 high. SWP_NOREDRAW leaves all painting to the single RedrawWindow.
    for (int id : {btnVisible, btnClass, btnTitle}) {
      RECT r;
      GetWindowRect(Item(id), &r);
      SetWindowPos(Item(id), HWND_TOP, left, y + inset, r.right - r.left, height - 2 * inset, SWP_NOREDRAW);
      left += r.right - r.left + Scale(4);
    }
    // The bar and its switches move as one: the place it left and the place it took are painted
    // once, in z-order, so no part of a switch stays behind.
    RECT after{x, y, x + width, y + height};
    UnionRect(&after, &after, &before);
    RedrawWindow(Handle(), &after, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  // Pulled back inside the list: not above or left of it, not beyond the right or bottom edge.
  void KeepBarInside() {
    RECT bar, client;
    GetWindowRect(Item(idBar), &bar);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&bar), 2);
    GetClientRect(Handle(), &client);
    const int margin = Scale(kMargin);
    // Clamps the left edge between margin and client width − margin − bar width. Example: a
    // 460-wide client allows x from 4 to 156, so 200 becomes 156. When the client is narrower than
    // the bar, the upper bound drops below the margin and max keeps x at the margin.
    const int x = std::max<int>(margin, std::min<int>(bar.left, client.right - margin - Scale(kBarWidth)));
    const int y = std::max<int>(margin, std::min<int>(bar.top, client.bottom - margin - Scale(kBarHeight)));
    MoveBar(x, y);
  }
  // The subclass procedure of the bar. A static control without SS_NOTIFY reports itself
  // transparent to hit tests, so answering HTCLIENT is what lets the bar receive the mouse
  // messages below.
  static LRESULT CALLBACK BarProc(HWND bar, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TfrmAppInfo*>(data);
    switch (msg) {
      case WM_NCHITTEST: return HTCLIENT;
      // Records the grab point in bar coordinates and captures the mouse, so moves outside the bar
      // still arrive; the repaint switches to the drag colours.
      case WM_LBUTTONDOWN:
        self->dragging_ = true;
        self->grab_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        SetCapture(bar);
        InvalidateRect(bar, nullptr, TRUE);
        return 0;
      case WM_MOUSEMOVE:
        if (self->dragging_) {
          POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
          // The point arrives in bar coordinates; after mapping to the form, subtracting grab_
          // gives the bar's new top-left corner.
          MapWindowPoints(bar, self->Handle(), &p, 1);
          // At least 5 pixels of the bar stay in the window on the left and at the top.
          self->MoveBar(std::max<int>(5 - self->Scale(kBarWidth), p.x - self->grab_.x),
                        std::max<int>(5 - self->Scale(kBarHeight), p.y - self->grab_.y));
        }
        return 0;
      // Ends the drag, clamps the bar back inside and repaints it in the resting colours.
      case WM_LBUTTONUP:
        if (self->dragging_) {
          self->dragging_ = false;
          ReleaseCapture();
          self->KeepBarInside();
          InvalidateRect(bar, nullptr, TRUE);
        }
        return 0;
      // Fills the whole bar in the outer colour, then a rectangle 3 pixels in on each side in the
      // inner colour; both brushes are created and deleted on each paint.
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(bar, &ps);
        RECT r;
        GetClientRect(bar, &r);
        HBRUSH outer = CreateSolidBrush(self->dragging_ ? clr::Green : clr::Red);
        HBRUSH inner = CreateSolidBrush(self->dragging_ ? clr::Lime : clr::Fuchsia);
        FillRect(dc, &r, outer);
        InflateRect(&r, -3, -3);
        FillRect(dc, &r, inner);
        DeleteObject(outer);
        DeleteObject(inner);
        EndPaint(bar, &ps);
        return 0;
      }
    }
    return DefSubclassProc(bar, msg, wParam, lParam);
  }

  // Written by OnCommand and read by Enumerate on each refill and timer tick.
  WindowFilter filter_;
  bool dragging_ = false;
  // Cursor position inside the bar at button-down, in bar coordinates.
  POINT grab_{};
};

// ---- TfrmAppProc ---------------------------------------------------------------------------

class TfrmAppProc : public winui::Form {
 public:
  TfrmAppProc() : Form({"Information about running processes", "Информация о запущенных процессах"}, 520, 420) {
    className_ = L"TfrmAppProc";
    resizable_ = true;
  }

 protected:
  enum { idProcessLabel = 100, idProcesses, idModuleLabel, idModules };
  // Inner margin of the client area, and the height of a label row including the 2-pixel gap above
  // its list.
  static constexpr int kMargin = 6, kLabel = 18;

  // Processes are listed only here, with each item's data holding the process id. The starting
  // rectangles are replaced by Layout on first activation.
  void OnCreate() override {
    AddLabel(idProcessLabel, {"System processes", "Системные процессы"}, {kMargin, kMargin, 300, 16});
    AddListBox(idProcesses, {kMargin, kMargin + kLabel, 508, 180}, akTopLeft, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL);
    AddLabel(idModuleLabel, {"Connected modules", "Подключенные модули"}, {kMargin, 210, 300, 16});
    AddListBox(idModules, {kMargin, 228, 508, 180}, akTopLeft, LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL);
    SetStyle(idProcesses, {L"Tahoma", 13, 0, clr::Blue});
    for (const ProcessEntry& p : ListProcesses(PlatformSystemSource())) {
      const LRESULT at = SendMessageW(Item(idProcesses), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(p.name).c_str()));
      SendMessageW(Item(idProcesses), LB_SETITEMDATA, at, p.id);
    }
  }
  void OnFirstActivate() override {
    // The top pane starts at half of Area's height; for example, a 420-pixel client gives 408 / 2
    // = 204.
    splitter_.SetFirstSize((Area().bottom - Area().top) / 2);
    Layout();
  }
  bool OnCommand(int id, int code, HWND) override {
    if (id != idProcesses || code != LBN_SELCHANGE) return false;
    ShowModules();
    return true;
  }
  // The splitter sees each message first. When it takes a message, the panes are re-laid if it
  // asks, and WM_SETCURSOR returns TRUE to say the cursor is set. WM_SIZE is re-laid only after
  // Form has handled it.
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    bool relayout = false;
    if (splitter_.OnMessage(Handle(), msg, wParam, lParam, true, relayout)) {
      if (relayout) Layout();
      return msg == WM_SETCURSOR ? TRUE : 0;
    }
    const LRESULT r = Form::OnMessage(msg, wParam, lParam);
    if (msg == WM_SIZE) Layout();
    return r;
  }
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryLines) return false;
    answer.clear();
    for (int id : {idProcesses, idModules}) {
      // Each block starts with its label's text, so the module count appears once a process has
      // been chosen.
      answer += ItemText(id == idProcesses ? idProcessLabel : idModuleLabel) + L"\n";
      HWND list = Item(id);
      for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
        // Sized for the text plus its terminator, then cut to the length LB_GETTEXT reports, which
        // drops the terminator.
        std::wstring line(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        line.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
        answer += L"\t" + line + (id == idProcesses ? L"\t" + std::to_wstring(SendMessageW(list, LB_GETITEMDATA, i, 0)) : L"") + L"\n";
      }
    }
    return true;
  }

 private:
  RECT Area() const {
    RECT r;
    GetClientRect(Handle(), &r);
    InflateRect(&r, -kMargin, -kMargin);
    return r;
  }
  // The splitter divides Area into two panes at the form's DPI. In each pane the label takes a row
  // kLabel − 2 = 16 high and the list starts kLabel = 18 below the pane top.
  void Layout() {
    const winui::Splitter::Panes panes = splitter_.Place(Area(), Dpi());
    const auto place = [this](int label, int list, RECT pane) {
      MoveTo(Item(label), {pane.left, pane.top, pane.right, pane.top + kLabel - 2});
      pane.top += kLabel;
      MoveTo(Item(list), pane);
    };
    place(idProcessLabel, idProcesses, panes.first);
    place(idModuleLabel, idModules, panes.second);
  }
  // The modules of the first running process of the clicked name (looked up afresh).
  void ShowModules() {
    HWND processes = Item(idProcesses), modules = Item(idModules);
    // With no selection, nothing changes. The lookup uses the item's text, not the process id
    // stored as item data.
    const LRESULT at = SendMessageW(processes, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR) return;
    std::wstring name(static_cast<size_t>(SendMessageW(processes, LB_GETTEXTLEN, at, 0)) + 1, L'\0');
    name.resize(static_cast<size_t>(SendMessageW(processes, LB_GETTEXT, at, reinterpret_cast<LPARAM>(name.data()))));
    const std::vector<std::string> found = ModulesOfFirstNamed(PlatformSystemSource(), WideToUtf8(name));
    SendMessageW(modules, WM_SETREDRAW, FALSE, 0);
    SendMessageW(modules, LB_RESETCONTENT, 0, 0);
    for (const std::string& m : found) SendMessageW(modules, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(m).c_str()));
    // A fixed 1200-pixel scroll width for the module paths.
    SendMessageW(modules, LB_SETHORIZONTALEXTENT, 1200, 0);
    SendMessageW(modules, WM_SETREDRAW, TRUE, 0);
    const std::string count = std::to_string(found.size());
    // The label's two-language text is cleared and the counted text set directly; OnLanguage
    // rebuilds it from moduleCount_ when the language changes.
    SetText(idModuleLabel, {"", ""});
    SetWindowTextW(Item(idModuleLabel), Utf8ToWide(Tr({"Connected modules", "Подключенные модули"}) + ": " + count).c_str());
    moduleCount_ = found.size();
    counted_ = true;
  }
  void OnLanguage() override {
    // Before the first selection the label keeps the text it was given in OnCreate.
    if (counted_)
      SetWindowTextW(Item(idModuleLabel),
                     Utf8ToWide(Tr({"Connected modules", "Подключенные модули"}) + ": " + std::to_string(moduleCount_)).c_str());
  }

  // Splits the process pane from the module pane; OnFirstActivate then sets the first pane to half
  // of Area's height.
  winui::Splitter splitter_{winui::Splitter::Split::TopBottom, 200, 60};
  size_t moduleCount_ = 0;
  bool counted_ = false;
};

}  // namespace

// Each entry opens its form through winui::ShowTool, passing false.
void ShowWindowClassProbe() { winui::ShowTool<TfrmAppClass>(false); }
void ShowRunningApplications() { winui::ShowTool<TfrmAppInfo>(false); }
void ShowRunningProcesses() { winui::ShowTool<TfrmAppProc>(false); }

}  // namespace zelt::sysinfo
