/*
 * Runs one program-wide folder watch and the two windows that drive it: a monitoring window that
 * logs each change with its time, and a dialog that edits which events the standard mode reports.
 * All watch state lives in one lazily created MonitoringState, reached through MonitoringExtended,
 * MonitoringEvents, StartMonitoring and StopMonitoring, so every window shares a single thread and
 * a single event set. Each start takes a new number, and the thread posts that number with every
 * signal; a window checks it through IsCurrentMonitoringSignal so that messages still queued from
 * a stopped watch are ignored. Mode and events must be set before StartMonitoring, which reads
 * them when the thread is created.
 */
#include "search/win/MonitoringWindows.h"

#include <memory>

#include "base/Utf.h"
#include "search/win/SearchUi.h"
#include "winui/Form.h"
#include "winui/UserNumbers.h"

namespace zelt::search {
namespace {

using namespace zelt::winui;

// start counts starts and stops; it is the number that current signals must carry.
struct MonitoringState {
  bool extended = false;
  tZeltMonitoringEvents events = kDefaultMonitoringEvents;
  std::unique_ptr<tZeltMonitoring> thread;
  WPARAM start = 0;
};
// The state is created on first use and then shared by every caller.
MonitoringState& State() {
  static MonitoringState state;
  return state;
}

// TfrmMonitoringNotify: the event set of the standard mode, edited on a working copy.
class TfrmMonitoringNotify : public Form {
 public:
  // events_ copies the shared event set, so unchecking boxes changes nothing until OK is pressed.
  TfrmMonitoringNotify() : Form({"Notify", "Уведомлять"}, 260, 250), events_(MonitoringEvents()) {
    className_ = L"TfrmMonitoringNotify";
  }

 protected:
  enum { idBox = 100, idOk = 120, idClose };
  void OnCreate() override {
    for (int i = 0; i < kMonitoringEventCount; ++i) {
      const auto event = static_cast<tZeltMonitoringEvent>(i);
      AddCheckBox(idBox + i, MonitoringLabel(event), {16, 10 + i * 24, 230, 20});
      // The hints live in a member array, so the pointers handed to SetHint point at strings that
      // last as long as the form.
      hints_[i] = " " + Tr(MonitoringMessage(event)) + " |";
      SetHint(idBox + i, {hints_[i].c_str(), hints_[i].c_str()});
      SendMessageW(Item(idBox + i), BM_SETCHECK, (events_ >> i) & 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    AddBitBtn(idOk, {"OK", "OK"}, {70, 216, 85, 26}, akBottomRight, Glyph::Yes, clr::Navy, clr::Blue);
    AddBitBtn(idClose, {"Close", "Закрыть"}, {165, 216, 85, 26}, akBottomRight, Glyph::Abort, clr::Red, clr::Fuchsia);
    EnableWindow(Item(idOk), events_ != 0);
  }
  bool OnCommand(int id, int, HWND) override {
    // Box i stands for bit i: toggling box idBox + 2 sets or clears bit 4. OK stays disabled while
    // no bit is set.
    if (id >= idBox && id < idBox + kMonitoringEventCount) {
      const bool on = SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
      const auto bit = static_cast<tZeltMonitoringEvents>(1u << (id - idBox));
      events_ = static_cast<tZeltMonitoringEvents>(on ? events_ | bit : events_ & ~bit);
      EnableWindow(Item(idOk), events_ != 0);
      return true;
    }
    // The non-zero check repeats the disabled state of OK, so an empty event set is never stored.
    if (id == idOk && events_ != 0) {
      MonitoringEvents() = events_;
      Close(IDOK);
      return true;
    }
    if (id == idClose) {
      Close(IDCANCEL);
      return true;
    }
    return false;
  }

 private:
  tZeltMonitoringEvents events_;
  std::string hints_[kMonitoringEventCount];
};

const TextPair kTitle{"Monitoring of File and Folders", "Мониторинг файлов и папок"};
const TextPair kTitleExtended{"Monitoring of File and Folders - Extended", "Мониторинг файлов и папок - Расширенное"};
const TextPair kNoFolder{"Please select source folder for monitoring...", "Выберите исходную папку для мониторинга..."};
const TextPair kSubfoldersOn{" enable checking subfolders |", " включить проверку вложенных папок |"};
const TextPair kSubfoldersOff{" disable checking of subfolders |", " отключить проверку вложенных папок |"};

class TfrmMonitoring : public Form {
 public:
  // Sets the shared mode and resets the event set to the defaults when the window is built, so the
  // next StartMonitoring uses them.
  explicit TfrmMonitoring(bool extended) : Form(extended ? kTitleExtended : kTitle, 420, 260), extended_(extended) {
    className_ = L"TfrmMonitoring";
    resizable_ = true;
    minWidth_ = 292;
    minHeight_ = 141;
    MonitoringExtended() = extended;
    MonitoringEvents() = kDefaultMonitoringEvents;
  }

 protected:
  enum { idCaption = 100, idPath, idBrowse, idSubfolders, idNotify, idStart, idStop, idLog };
  void OnCreate() override {
    AddLabel(idCaption, {"Source folder for monitoring:", "Исходная папка для мониторинга:"}, {8, 8, 300, 16});
    AddEdit(idPath, {8, 26, 372, 22}, akTopWide, ES_AUTOHSCROLL | ES_READONLY);
    SetText(idPath, kNoFolder);
    SetStyle(idPath, {L"Tahoma", 13, 0, clr::Gray});
    AddButton(idBrowse, {"...", "..."}, {384, 26, 28, 22}, akTopRight);
    SetHint(idBrowse, {" click here to select source \r folder for monitoring |",
                       " нажмите здесь, чтобы выбрать исходную \r папку для мониторинга |"});
    AddCheckBox(idSubfolders, {"Subfolders", "Вложенные папки"}, {8, 56, 150, 20});
    SetHint(idSubfolders, kSubfoldersOn);
    // The event choice exists only in the standard mode.
    if (!extended_) {
      AddButton(idNotify, {"Notify", "Уведомлять"}, {170, 54, 78, 24}, akTopRight);
      SetHint(idNotify, {" choice of notifications on changes |", " выбор уведомлений об произошедших изменениях |"});
    }
    AddButton(idStart, {"Start", "Старт"}, {254, 54, 78, 24}, akTopRight);
    SetHint(idStart, {" start monitoring of directory |", " начать мониторинг директории |"});
    AddButton(idStop, {"Stop", "Стоп"}, {334, 54, 78, 24}, akTopRight);
    SetHint(idStop, {" stop monitoring of directory |", " остановить мониторинг директории |"});
    AddListBox(idLog, {8, 84, 404, 168}, akAll,
               LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL);
    // Both buttons stay disabled until Choose has a folder; Running then keeps Start and Stop
    // opposite to each other.
    EnableWindow(Item(idStart), FALSE);
    EnableWindow(Item(idStop), FALSE);
  }
  void OnPlaced() override {  // the right-hand bottom corner of the work area
    RECT r{};
    GetWindowRect(Handle(), &r);
    // PlaceOnWorkArea gives a position relative to the work area, so the work area's left and top
    // are added before moving the window.
    const Point p = PlaceOnWorkArea(r.right - r.left, r.bottom - r.top, fpRight, fpBottom, WorkArea());
    SetWindowPos(Handle(), nullptr, WorkArea().left + p.x, WorkArea().top + p.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Asks for a folder as soon as the window is first shown.
  void OnFirstActivate() override { Choose(); }
  void OnClosed() override { StopMonitoring(); }
  bool OnCommand(int id, int, HWND) override {
    switch (id) {
      case idBrowse: Choose(); return true;
      case idSubfolders:
        // The hint names what the next click will do: when checked, it offers to turn subfolders
        // off.
        SetHint(idSubfolders, Checked() ? kSubfoldersOff : kSubfoldersOn);
        return true;
      case idNotify: {
        TfrmMonitoringNotify notify;
        notify.SetOwnerPlacement(PlacementOf(Handle()));
        notify.ShowModal();
        return true;
      }
      case idStart:
        Running(true);
        // The subfolder box is read only at start; it is disabled while running, so it cannot
        // change mid-watch.
        StartMonitoring(Handle(), folder_, Checked());
        return true;
      case idStop:
        Running(false);
        StopMonitoring();
        return true;
      default: return false;
    }
  }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kMonitoringSignal) {
      // lParam carries the event index posted by the thread; a negative value selects the generic
      // change message in AddLine.
      if (IsCurrentMonitoringSignal(wParam)) AddLine(static_cast<int>(lParam));
      return 0;
    }
    if (msg == WM_MEASUREITEM && wParam == idLog) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = Scale(16);
      return TRUE;
    }
    if (msg == WM_DRAWITEM && wParam == idLog) {
      DrawLine(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }
  // kQueryLines: the log lines.
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    // The lines are joined with a line break between them and none after the last.
    if (query != 11) return false;
    HWND list = Item(idLog);
    const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) answer += (i ? L"\n" : L"") + LineText(i);
    return true;
  }

 private:
  bool Checked() const { return SendMessageW(Item(idSubfolders), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void Choose() {
    const std::string folder = ChooseFolder(Handle(), {"Please select source folder for monitoring",
                                                        "Выберите исходную папку для мониторинга"});
    if (folder.empty()) return;
    folder_ = folder;
    SetText(idPath, {folder_.c_str(), folder_.c_str()});
    SetStyle(idPath, {L"Tahoma", 13, 0, clr::Navy});
    EnableWindow(Item(idStart), TRUE);
  }
  void Running(bool on) {
    for (int id : {idBrowse, idSubfolders, idNotify, idStart}) EnableWindow(Item(id), !on);
    EnableWindow(Item(idStop), on);
  }
  std::wstring LineText(int i) const {
    HWND list = Item(idLog);
    // The buffer holds the length plus a terminator; resizing to the count that LB_GETTEXT returns
    // drops the terminator.
    std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    return text;
  }
  void AddLine(int event) {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    // The line is built from the local time, the user's decimal separator and the translated
    // message.
    const TextPair& message = event < 0 ? kStandardChangeMessage : MonitoringMessage(static_cast<tZeltMonitoringEvent>(event));
    const std::wstring line = Utf8ToWide(MonitoringLogLine(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds,
                                                           UserNumberSeparators().decimal, Tr(message)));
    HWND list = Item(idLog);
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // Scrolls so the newest line is at the top of the view.
    SendMessageW(list, LB_SETTOPINDEX, at, 0);
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, GetFont(DefaultFont(), Dpi()));
    SIZE size{};
    // Only the text after the first 12 characters is measured, as DrawLine draws it from x 80. Its
    // width plus 80 and a 13-pixel margin, all scaled, gives the horizontal extent, which only
    // ever grows: a 200-pixel message at 100% scaling gives 80 + 200 + 13 = 293.
    GetTextExtentPoint32W(dc, line.c_str() + 12, static_cast<int>(line.size() - 12), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    widest_ = std::max(widest_, static_cast<int>(Scale(80) + size.cx + Scale(13)));
    SendMessageW(list, LB_SETHORIZONTALEXTENT, widest_, 0);
  }
  // The time in black at 2, the message in blue at 80.
  void DrawLine(const DRAWITEMSTRUCT& item) {
    // Item id -1 comes with an empty list and has no text to draw.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const std::wstring text = LineText(static_cast<int>(item.itemID));
    HGDIOBJ old = SelectObject(item.hDC, GetFont(DefaultFont(), Dpi()));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : clr::Black);
    // head is capped at the text length, so a line shorter than 12 characters is drawn whole in
    // black and the blue part is empty.
    const int head = static_cast<int>(std::min<size_t>(12, text.size()));
    TextOutW(item.hDC, item.rcItem.left + Scale(2), item.rcItem.top + 1, text.c_str(), head);
    SetTextColor(item.hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : clr::Blue);
    TextOutW(item.hDC, item.rcItem.left + Scale(80), item.rcItem.top + 1, text.c_str() + head,
             static_cast<int>(text.size()) - head);
    SelectObject(item.hDC, old);
  }

  bool extended_;
  std::string folder_;
  int widest_ = 0;
};

}  // namespace

bool& MonitoringExtended() { return State().extended; }
tZeltMonitoringEvents& MonitoringEvents() { return State().events; }

// Stops the running watch first. The new number comes after the one taken by StopMonitoring: with
// start at 5, the stop makes it 6 and this start uses 7.
void StartMonitoring(HWND window, const std::string& folder, bool subfolders) {
  StopMonitoring();
  MonitoringState& s = State();
  const WPARAM start = ++s.start;
  // The thread posts, never sends: a handler that restarts monitoring cannot wait on a thread
  // that waits on it.
  s.thread = std::make_unique<tZeltMonitoring>(MakePlatformChangeSource(), folder, 1000, subfolders, s.extended,
                                               s.events, [window, start](int event) {
                                                 PostMessageW(window, kMonitoringSignal, start, event);
                                               });
}

// Bumping the number after the thread ends makes any of its messages still in a queue fail
// IsCurrentMonitoringSignal.
void StopMonitoring() {
  MonitoringState& s = State();
  s.thread.reset();  // the stop event wakes the thread; this waits until it has ended
  ++s.start;
}

// A signal counts only while a watch runs and only if it carries the latest number: a message
// posted with 7 is ignored once a stop has made the number 8 and cleared the thread.
bool IsCurrentMonitoringSignal(WPARAM startNumber) { return State().thread && startNumber == State().start; }

void ShowMonitoringWindow(bool extended) { ShowTool<TfrmMonitoring>(false, extended); }

}  // namespace zelt::search
