// TfrmZeltDateDialog (a one-month calendar) and TfrmZeltDtTm (the date-time text chooser).
#include "dialogs/win/DateDialogs.h"

#include "base/Utf.h"
#include "shell/TextTables.h"
#include "winui/Automation.h"
#include "winui/Form.h"

namespace zelt::dialogs {
namespace {

using namespace zelt::winui;

const TextPair kSet{"Set", "Установить"};
const TextPair kClose{"Close", "Закрыть"};
const TextPair kCancel{"Cancel", "Отменить"};

// The texts a cell or a header shows live as long as the window: kept here, handed out as pairs.
const char* DayNumber(int day) {
  // Index 0 is the empty text used for blank cells; 1 to 31 are day numbers.
  static const char* const kNumbers[] = {"",   "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                         "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21",
                                         "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"};
  // Anything outside 0..31 shows as a blank cell.
  return kNumbers[day >= 0 && day <= 31 ? day : 0];
}

FontStyle CellStyle(bool selected) {
  // The selected day is bold white, drawn on the blue background OnMessage supplies; others are
  // plain black.
  return {L"Tahoma", 12, static_cast<uint8_t>(selected ? fsBold : 0), selected ? clr::White : clr::Black};
}

class TfrmZeltDateDialog : public Form {
 public:
  TfrmZeltDateDialog(int left, int top, tZeltDate date, const std::string& caption)
      : Form({"", ""}, 215, 194), left_(left), top_(top), date_(date) {
    className_ = L"TfrmZeltDateDialog";
    // An invalid starting date is replaced by today's local date.
    if (!IsValidDate(date_)) {
      const ClockValue now = LocalNow();
      date_ = {static_cast<uint8_t>(now.day), static_cast<uint8_t>(now.month), static_cast<uint16_t>(now.year)};
    }
    // The caption is kept with a leading blank, so an empty caption leaves just " ", which
    // OnCreate checks for.
    title_ = " " + caption;
  }
  tZeltDate Result() const { return date_; }

 protected:
  enum { idYearBack = 100, idMonthBack, idHeader, idMonthForward, idYearForward, idSet, idClose,
         idTitle = 120, idCell = 130 };
  // Seven columns of 29 from x 6 span 203 pixels; six rows of 18 from y 48 end at 156, just above
  // the buttons at 160.
  static constexpr int kCellWidth = 29, kCellHeight = 18, kGridLeft = 6, kGridTop = 48;

  void OnCreate() override {
    if (title_ == " ") SetTitle({" Select a date", " Выберите дату"});
    else SetTitle({title_.c_str(), title_.c_str()});
    AddArrow(idYearBack, "<<", 4, {" previous year |", " предыдущий год |"});
    AddArrow(idMonthBack, "<", 30, {" previous month |", " предыдущий месяц |"});
    AddLabel(idHeader, {"", ""}, {56, 6, 103, 18}, akTopLeft, SS_CENTER);
    SetStyle(idHeader, {L"Tahoma", 13, fsBold, clr::Navy});
    AddArrow(idMonthForward, ">", 161, {" next month |", " следующий месяц |"});
    AddArrow(idYearForward, ">>", 187, {" next year |", " следующий год |"});
    for (int i = 0; i < 7; ++i) {
      AddLabel(idTitle + i, {"", ""}, {kGridLeft + i * kCellWidth, 30, kCellWidth, 16}, akTopLeft, SS_CENTER);
      // The last two heading columns (i 5 and 6) are maroon, the rest navy.
      SetStyle(idTitle + i, {L"Tahoma", 12, fsBold, i >= 5 ? clr::Maroon : clr::Navy});
    }
    // 42 cells are six rows of seven: cell i is at column i % 7, row i / 7, so cell 9 sits at x
    // 64, y 66.
    for (int i = 0; i < 42; ++i) {
      AddLabel(idCell + i, {"", ""},
               {kGridLeft + (i % 7) * kCellWidth, kGridTop + (i / 7) * kCellHeight, kCellWidth, kCellHeight},
               akTopLeft, SS_CENTER | SS_CENTERIMAGE);
    }
    AddBitBtn(idSet, kSet, {8, 160, 96, 26}, akTopLeft, Glyph::Yes, clr::Navy, clr::Blue);
    SetHint(idSet, {" close the dialog box with taking \r into account selected date |",
                    " закрыть диалоговое окно, \r с учетом выбранной даты |"});
    AddBitBtn(idClose, kClose, {111, 160, 96, 26}, akTopLeft, Glyph::Abort, clr::Red, clr::Fuchsia);
    SetHint(idClose, {" close the dialog box without taking \r into account the selected date |",
                      " закрыть диалоговое окно \r без учета выбранной даты |"});
    Redraw();
  }
  void OnLanguage() override { Redraw(); }
  void OnPlaced() override {
    // With either coordinate negative the dialog keeps its centred position.
    if (left_ < 0 || top_ < 0) return;
    RECT r{};
    GetWindowRect(Handle(), &r);
    // The window's measured size lets DateDialogPosition keep the whole dialog inside the work
    // area.
    const Point p = DateDialogPosition(left_, top_, r.right - r.left, r.bottom - r.top, WorkArea());
    SetWindowPos(Handle(), nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  bool OnCommand(int id, int code, HWND) override {
    switch (id) {
      case idYearBack: case idYearForward:
        // The calendar is rebuilt only when StepYear reports that the date changed; months work
        // the same way.
        if (StepYear(date_, id == idYearBack ? -1 : 1)) Redraw();
        return true;
      case idMonthBack: case idMonthForward:
        if (StepMonth(date_, id == idMonthBack ? -1 : 1)) Redraw();
        return true;
      case idSet:
        Close(IDOK);
        return true;
      case idClose:
        Close(IDCANCEL);
        return true;
      default:
        // Cell ids are claimed as handled for every notification, but only a click picks a day.
        if (id >= idCell && id < idCell + 42 && code == STN_CLICKED) Pick(id - idCell);
        return id >= idCell && id < idCell + 42;
    }
  }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // The selected cell is painted white on blue; the brush is created once and kept for the
    // process.
    if (msg == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == Item(idCell + grid_.selected)) {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, clr::White);
      SetBkColor(dc, clr::Blue);
      static HBRUSH blue = CreateSolidBrush(clr::Blue);
      return reinterpret_cast<LRESULT>(blue);
    }
    if (msg == WM_SETCURSOR) {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(wParam));
      // The hand cursor appears only over cells that hold a day.
      if (id >= idCell && id < idCell + 42 && grid_.cells[id - idCell] != 0) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
    }
    return Form::OnMessage(msg, wParam, lParam);
  }
  // kQueryLines: the header, then the six rows of the grid, the selected day in brackets.
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != kQueryLines) return false;
    std::string text = MonthHeader(date_.year, date_.month);
    for (int i = 0; i < 42; ++i) {
      const int d = grid_.cells[i];
      // A blank cell shows as "..", so a row reads like ".. .. 1 2 [3] 4 5".
      text += (i % 7 == 0 ? "\n" : " ") +
              (d == 0 ? std::string("..") : i == grid_.selected ? "[" + std::to_string(d) + "]" : std::to_string(d));
    }
    answer = Utf8ToWide(text);
    return true;
  }

 private:
  void AddArrow(int id, const char* text, int left, const TextPair& hint) {
    AddButton(id, {text, text}, {left, 4, 24, 22});
    SetHint(id, hint);
  }
  void Redraw() {
    // The grid's day is written back so date_ agrees with the day the grid selected.
    grid_ = BuildMonthGrid(date_.year, date_.month, date_.day);
    date_.day = static_cast<uint8_t>(grid_.day);
    header_ = MonthHeader(date_.year, date_.month);
    // header_ and dayTitles_ are members because the texts handed to SetText must outlive this
    // call.
    SetText(idHeader, {header_.c_str(), header_.c_str()});
    for (int i = 0; i < 7; ++i) {
      dayTitles_[i] = ShortDayName(i + 1);
      SetText(idTitle + i, {dayTitles_[i].c_str(), dayTitles_[i].c_str()});
    }
    for (int i = 0; i < 42; ++i) {
      const char* n = DayNumber(grid_.cells[i]);
      SetText(idCell + i, {n, n});
      SetStyle(idCell + i, CellStyle(i == grid_.selected));
      InvalidateRect(Item(idCell + i), nullptr, TRUE);
    }
  }
  void Pick(int cell) {
    // Blank cells and the already selected cell change nothing.
    if (grid_.cells[cell] == 0 || cell == grid_.selected) return;
    date_.day = static_cast<uint8_t>(grid_.cells[cell]);
    Redraw();
  }

  int left_, top_;
  tZeltDate date_;
  std::string title_, header_, dayTitles_[7];
  MonthGrid grid_;
};

class TfrmZeltDtTm : public Form {
 public:
  TfrmZeltDtTm() : Form({"Date and Time", "Дата и Время"}, 250, 330) { className_ = L"TfrmZeltDtTm"; }
  // Filled only when a line is accepted; read by ChooseDateTimeText after the dialog closes.
  std::string chosen;

 protected:
  enum { idTitle = 100, idList, idSet, idCancel };
  void OnCreate() override {
    AddLabel(idTitle, {"Available formats", "Доступные форматы"}, {8, 6, 234, 16});
    SetStyle(idTitle, {L"Tahoma", 13, fsBold, clr::Navy});
    AddListBox(idList, {8, 26, 234, 262}, akAll, LBS_NOTIFY | WS_VSCROLL);
    SetStyle(idList, {L"Tahoma", 13, 0, clr::Navy});
    // English buttons are 75 wide, 80 apart; the Russian "Установить" needs more.
    const int width = InterfaceLanguage() == zplRussian ? 100 : 75;
    // English: Set at 87 and Cancel at 167; Russian: Set at 37 and Cancel at 142, both ending at
    // 242.
    AddBitBtn(idSet, kSet, {242 - 2 * width - 5, 296, width, 26}, akBottomRight, Glyph::Yes, clr::Navy, clr::Blue);
    SetHint(idSet, {" click here to set |", " нажмите здесь, чтобы установить |"});
    AddBitBtn(idCancel, kCancel, {242 - width, 296, width, 26}, akBottomRight, Glyph::Abort, clr::Red, clr::Fuchsia);
    SetHint(idCancel, {" click here to cancel |", " нажмите здесь, чтобы отменить |"});
    // The lines are built from the local time when the window opens and again on each language
    // change.
    lines_ = DateTimeTexts(LocalNow());
    Fill();
  }
  void OnLanguage() override {
    lines_ = DateTimeTexts(LocalNow());
    Fill();
  }
  void OnFirstActivate() override { SetFocus(Item(idList)); }
  bool OnCommand(int id, int code, HWND) override {
    // The Set button and a double click on the list both accept; with no valid selection the
    // dialog stays open.
    if (id == idSet || (id == idList && code == LBN_DBLCLK)) {
      const LRESULT at = SendMessageW(Item(idList), LB_GETCURSEL, 0, 0);
      if (at >= 0 && at < static_cast<LRESULT>(lines_.size())) {
        chosen = lines_[at];
        Close(IDOK);
      }
      return true;
    }
    if (id == idCancel) {
      Close(IDCANCEL);
      return true;
    }
    return false;
  }
  // kQueryLines: the selected line's index, then the lines.
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != kQueryLines) return false;
    // LB_GETCURSEL gives -1 when no line is selected.
    std::string text = std::to_string(SendMessageW(Item(idList), LB_GETCURSEL, 0, 0));
    for (const auto& l : lines_) text += "\n" + l;
    answer = Utf8ToWide(text);
    return true;
  }

 private:
  void Fill() {
    HWND list = Item(idList);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const auto& l : lines_) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(l).c_str()));
    // After each fill the first line is selected, so Set works without a click.
    SendMessageW(list, LB_SETCURSEL, 0, 0);
  }
  std::vector<std::string> lines_;
};

}  // namespace

bool ShowDateDialog(int left, int top, tZeltDate& date, const std::string& caption) {
  TfrmZeltDateDialog form(left, top, date, caption);
  // date is written back only when Set closed the dialog.
  if (form.ShowModal() != IDOK) return false;
  date = form.Result();
  return true;
}

std::string ChooseDateTimeText(HWND owner) {
  TfrmZeltDtTm form;
  if (owner) form.SetOwnerPlacement(PlacementOf(owner));
  // Cancel or any other close gives the empty string.
  return form.ShowModal() == IDOK ? form.chosen : std::string();
}

}  // namespace zelt::dialogs
