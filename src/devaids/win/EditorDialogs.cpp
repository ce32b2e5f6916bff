/*
 * Provides two modal dialogs on winui::Form. The first shows 64 owner-drawn cells for code page
 * 1251 bytes 0x80..0xBF and returns the chosen character. The second offers underline type and
 * colour lists and returns the chosen pair. Each public function builds its form on the stack,
 * places it beside the owner when one is given, runs ShowModal and then reads the form's results.
 * In the character form, cell selection and drawing go through winui::CellGrid, which sees
 * commands and messages before the form handles them.
 */
#include "devaids/win/EditorDialogs.h"

#include "base/Utf.h"
#include "devaids/RichEditEngine.h"
#include "dialogs/ColourTable.h"
#include "text/CodePages.h"
#include "winui/Automation.h"
#include "winui/CellGrid.h"
#include "winui/Form.h"

namespace zelt::devaids {
namespace {

constexpr int kCells = 64, kCell = 28, kMargin = 10;

class TfrmInsertChar : public winui::Form {
 public:
  // The width fits 16 cells plus margins. The height adds a 24-pixel label row, four cell rows and
  // 44 pixels for the buttons.
  explicit TfrmInsertChar(std::wstring face)
      : Form({"Insert symbol", "Вставить символ"}, 2 * kMargin + 16 * kCell, 2 * kMargin + 24 + 4 * kCell + 44),
        face_(std::move(face)), grid_(idCell, kCells, 0) {
    className_ = L"TfrmInsertChar";
  }
  std::optional<wchar_t> Answer() const { return answer_; }

 protected:
  enum { idLabel = 100, idInsert, idCancel, idCell = 120 };

  void OnCreate() override {
    AddLabel(idLabel, {"Please select symbol", "Пожалуйста, выберите символ"}, {kMargin, kMargin, 300, 18});
    // Cell i sits at column i%16 and row i/16, so cell 17 is at column 1, row 1. Its control id is
    // idCell + i, which gives 120..183 and stays clear of 100..102.
    for (int i = 0; i < kCells; ++i)
      AddControl(WC_STATICW, idCell + i, {nullptr, nullptr}, SS_OWNERDRAW | SS_NOTIFY,
                 {kMargin + (i % 16) * kCell, kMargin + 24 + (i / 16) * kCell, kCell, kCell});
    const int y = kMargin + 24 + 4 * kCell + 10;
    // Both button positions are derived from the form width, so they sit at its right edge.
    AddBitBtn(idInsert, {"Insert", "Вставить"}, {2 * kMargin + 16 * kCell - 2 * 100 - 18, y, 100, 25}, akBottomRight,
              winui::Glyph::Yes, winui::clr::Green, winui::clr::Lime);
    AddBitBtn(idCancel, {"Cancel", "Отменить"}, {2 * kMargin + 16 * kCell - 100 - kMargin, y, 100, 25}, akBottomRight,
              winui::Glyph::Abort, winui::clr::Red, winui::clr::Fuchsia);
    // The font is created here and deleted in OnClosed. Its negative height asks Windows for a
    // character height rather than a cell height.
    font_ = CreateFontW(-Scale(16), 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, face_.c_str());
  }
  void OnClosed() override {
    if (font_) DeleteObject(font_);
  }

  bool OnCommand(int id, int code, HWND) override {
    // The grid gets the first look at each command, and a command it handles goes no further.
    if (grid_.Click(Handle(), id, code)) return true;
    if (id == idInsert) {
      // Insert takes the current cell even if the user never clicked one. Cancel or any other
      // close leaves answer_ empty, so InsertCharacter returns no value.
      answer_ = Character(grid_.Current());
      Close(IDOK);
      return true;
    }
    if (id == idCancel) {
      Close(IDCANCEL);
      return true;
    }
    return false;
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (grid_.Draw(msg, lParam, [this](const DRAWITEMSTRUCT& item, int cell) { DrawCell(item, cell); })) return TRUE;
    return Form::OnMessage(msg, wParam, lParam);
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryLines) return false;
    // The automation answer has the form "index TAB character LF".
    answer = std::to_wstring(grid_.Current()) + L"\t" + std::wstring(1, Character(grid_.Current())) + L"\n";
    return true;
  }

 private:
  // Cell 0..63 maps to byte 0x80 + cell; for example cell 5 is byte 0x85.
  static wchar_t Character(int cell) { return static_cast<wchar_t>(text::Cp1251ToUnicode(static_cast<uint8_t>(0x80 + cell))); }

  // The selected cell in yellow on blue, the others black on white.
  void DrawCell(const DRAWITEMSTRUCT& item, int cell) const {
    const bool selected = cell == grid_.Current();
    RECT r = item.rcItem;
    // A brush is created and deleted for every cell. The previous font is restored after drawing.
    HBRUSH back = CreateSolidBrush(selected ? winui::clr::Blue : winui::clr::White);
    FillRect(item.hDC, &r, back);
    DeleteObject(back);
    DrawEdge(item.hDC, &r, BDR_SUNKENOUTER, BF_RECT);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, selected ? winui::clr::Yellow : winui::clr::Black);
    HGDIOBJ old = SelectObject(item.hDC, font_);
    wchar_t ch = Character(cell);
    DrawTextW(item.hDC, &ch, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, old);
  }

  std::wstring face_;
  HFONT font_ = nullptr;
  winui::CellGrid grid_;
  std::optional<wchar_t> answer_;
};

class TfrmUnderline : public winui::Form {
 public:
  TfrmUnderline(uint8_t type, int colour)
      : Form({"Underline options", "Параметры подчеркивания"}, 300, 130), type_(type), colour_(colour) {
    className_ = L"TfrmUnderline";
  }
  uint8_t Type() const { return type_; }
  int Colour() const { return colour_; }

 protected:
  enum { idTypeLabel = 100, idType, idColourLabel, idColour, idSet, idCancel };

  void OnCreate() override {
    AddLabel(idTypeLabel, {"Line type", "Тип линии"}, {10, 14, 100, 18});
    AddComboBox(idType, {116, 10, 174, 300}, akTopLeft, CBS_DROPDOWNLIST | WS_VSCROLL);
    AddLabel(idColourLabel, {"Line color", "Цвет линии"}, {10, 48, 100, 18});
    AddComboBox(idColour, {116, 44, 174, 300}, akTopLeft, CBS_DROPDOWNLIST | WS_VSCROLL);
    AddBitBtn(idSet, {"Set", "Установить"}, {84, 95, 100, 25}, akBottomRight, winui::Glyph::Yes, winui::clr::Green,
              winui::clr::Lime);
    AddBitBtn(idCancel, {"Cancel", "Отменить"}, {190, 95, 100, 25}, akBottomRight, winui::Glyph::Abort,
              winui::clr::Red, winui::clr::Fuchsia);
  }

  void OnLanguage() override {
    // Refilling on each language change takes the selections from type_ and colour_. An unknown
    // type code selects entry 1, and an out-of-range colour selects entry 0.
    Fill(idType, [](int i) { return Tr({kUnderlineTypes[i].en, kUnderlineTypes[i].ru}); }, 8, TypeIndex(type_));
    Fill(idColour, [](int i) { return Tr(dialogs::kColourNames[i]); }, dialogs::kBasicColourCount,
         colour_ >= 0 && colour_ < dialogs::kBasicColourCount ? colour_ : 0);
    UpdateSet();
  }

  bool OnCommand(int id, int code, HWND) override {
    if ((id == idType || id == idColour) && code == CBN_SELCHANGE) {
      UpdateSet();
      return true;
    }
    if (id == idSet) {
      // The type is stored as the table's code, not as the list index.
      type_ = kUnderlineTypes[Selected(idType)].code;
      colour_ = Selected(idColour);
      Close(IDOK);
      return true;
    }
    if (id == idCancel) {
      Close(IDCANCEL);
      return true;
    }
    return false;
  }

 private:
  static int TypeIndex(uint8_t code) {
    for (int i = 0; i < 8; ++i)
      if (kUnderlineTypes[i].code == code) return i;
    return 1;
  }
  template <class NameFn>
  void Fill(int id, NameFn name, int count, int selected) {
    SendMessageW(Item(id), CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i)
      SendMessageW(Item(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(name(i)).c_str()));
    SendMessageW(Item(id), CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  }
  int Selected(int id) const { return static_cast<int>(SendMessageW(Item(id), CB_GETCURSEL, 0, 0)); }
  void UpdateSet() {
    // Set is enabled only when the type or the colour differs from the values the form opened
    // with.
    EnableWindow(Item(idSet), kUnderlineTypes[Selected(idType)].code != type_ || Selected(idColour) != colour_);
  }

  uint8_t type_;
  int colour_;
};

}  // namespace

std::optional<wchar_t> InsertCharacter(HWND owner, const std::wstring& fontFace) {
  TfrmInsertChar form(fontFace);
  if (owner) form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.ShowModal();
  return form.Answer();
}

// typeCode and colourIndex are written only when the dialog closes with IDOK. On false they keep
// their values.
bool ChooseUnderline(HWND owner, uint8_t& typeCode, int& colourIndex) {
  TfrmUnderline form(typeCode, colourIndex);
  if (owner) form.SetOwnerPlacement(winui::PlacementOf(owner));
  if (form.ShowModal() != IDOK) return false;
  typeCode = form.Type();
  colourIndex = form.Colour();
  return true;
}

}  // namespace zelt::devaids
