// The style dialog: style and colour of each element of a display. TfrmZ_OptF edits the nine
// elements of the form-text and type-information displays ("FontParameters"); the XML viewer's
// TfrmXmlFont its six style classes.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/Messages.h"
#include "shell/TextTables.h"
#include "shell/win/AppSettings.h"
#include "shell/win/OptionsWindow.h"
#include "winui/Form.h"

namespace zelt {
namespace {

namespace clr = winui::clr;

// tWinStdColors order.
constexpr COLORREF kStdColors[16] = {clr::Black, clr::Maroon, clr::Green,  clr::Olive,   clr::Navy, clr::Purple,
                                     clr::Teal,  clr::Gray,   clr::Silver, clr::Red,     clr::Lime, clr::Yellow,
                                     clr::Blue,  clr::Fuchsia, clr::Aqua,  clr::White};
// Row geometry in design units: row n starts at 30 + 26·n, so row 2 starts at 82.
constexpr int kRowTop = 30, kRowStep = 26, kRowHeight = 22, kSwatch = 22;

// Bit 0 of a style code means italic and bit 1 means bold, so code 3 is bold italic. Style codes
// are also indexes into kFontStyleNames, which lets each name be measured and drawn in its own
// style.
uint8_t FlagsOf(int styleCode) {
  return static_cast<uint8_t>((styleCode & 1 ? winui::fsItalic : 0) | (styleCode & 2 ? winui::fsBold : 0));
}

int TextWidth(const std::string& text, uint8_t flags = 0) {
  return winui::TextExtent(winui::WithFlags(winui::DefaultFont(), flags), Utf8ToWide(text)).cx;
}

// Column widths from the widest texts plus the scroll-thumb height (room for the arrow).
struct Columns {
  // Widths of the three columns in design units, worked out from the texts in the current
  // language.
  int name = 0, style = 0, color = 0;
  explicit Columns(const StyleDialogLayout& layout) {
    // Extra room at the end of each list for the drop-down arrow.
    const int thumb = winui::Unscaled(GetSystemMetrics(SM_CYVTHUMB)) + 16;
    name = TextWidth(Tr({"Element", "Элемент"}), winui::fsBold);
    for (size_t i = 0; i < layout.defaults.size(); ++i) name = std::max(name, TextWidth(Tr(layout.names[i])));
    style = TextWidth(Tr({"Font style", "Стиль шрифта"}), winui::fsBold);
    // Each style name is measured in its own style, because that is how DrawEntry draws it.
    for (int i = 0; i < 4; ++i) style = std::max(style, TextWidth(Tr(kFontStyleNames[i]), FlagsOf(i)) + thumb);
    color = TextWidth(Tr(layout.colorHeading), winui::fsBold);
    // A colour entry is the swatch, a 6-unit gap and the colour's name.
    for (int i = 0; i < 16; ++i) color = std::max(color, kSwatch + 6 + TextWidth(ColorName(i)) + thumb);
    name += 8;
  }
  // Three columns with a margin of 8 on each side and 8 between them.
  int Width() const { return 8 + name + 8 + style + 8 + color + 8; }
};

struct Buttons {
  int defaults, set, close;
};
Buttons ButtonWidths() {
  // Russian captions are longer, so all three buttons are wider.
  return InterfaceLanguage() == zplRussian ? Buttons{115, 95, 80} : Buttons{90, 75, 75};
}

class TfrmStyleDialog : public winui::Form {
 public:
  // Width is the larger of the columns' total and the button row. Height is 30 + rows·26 + 46, so
  // nine rows give 310. Both lists start as the current styles: `opened_` stays fixed for
  // comparison, and `working_` takes the edits.
  TfrmStyleDialog(const StyleDialogLayout& layout, const std::vector<TextStyle>& current)
      : Form({"Font parameters", "Параметры шрифта"}, std::max(Columns(layout).Width(), MinimumWidth()),
             kRowTop + static_cast<int>(layout.defaults.size()) * kRowStep + 46),
        layout_(layout), rows_(static_cast<int>(layout.defaults.size())), opened_(current), working_(current) {
    className_ = layout.className;
  }
  const std::vector<TextStyle>& Result() const { return working_; }

 protected:
  // Per-row ids are base + row, with bases 100 apart. `(id - idStyle) % 100` recovers the row for
  // either list only while there are fewer than 100 rows. For example, id 403 is row 3 in the
  // colour column.
  enum { idDefault = 100, idSet, idClose, idHeadName, idHeadStyle, idHeadColor, idName = 200, idStyle = 300, idColor = 400 };

  void OnCreate() override {
    RECT client{};
    GetClientRect(Handle(), &client);
    const Columns c(layout_);
    const int styleLeft = 8 + c.name + 8, colorLeft = styleLeft + c.style + 8;
    AddLabel(idHeadName, {"Element", "Элемент"}, {8, 8, c.name, 16});
    AddLabel(idHeadStyle, {"Font style", "Стиль шрифта"}, {styleLeft, 8, c.style, 16});
    AddLabel(idHeadColor, layout_.colorHeading, {colorLeft, 8, c.color, 16});
    for (int id : {idHeadName, idHeadStyle, idHeadColor}) SetStyle(id, winui::WithFlags(winui::DefaultFont(), winui::fsBold));
    for (int row = 0; row < rows_; ++row) {
      const int top = kRowTop + row * kRowStep;
      // Row labels are lowered by 3 so their text lines up with the combo box beside them.
      AddLabel(idName + row, layout_.names[row], {8, top + 3, c.name, 16});
      const DWORD owner = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
      // Both lists are owner-drawn with fixed-height items. The 200 and 300 heights are the
      // dropped-down list sizes.
      AddComboBox(idStyle + row, {styleLeft, top, c.style, 200}, akTopLeft, owner);
      AddComboBox(idColor + row, {colorLeft, top, c.color, 300}, akTopLeft, owner);
    }
    const Buttons w = ButtonWidths();
    // The button row is 33 units above the client's bottom edge. Close is laid out first at the
    // right, and Set is placed to its left.
    const int y = Unscale(client.bottom) - 33;
    int x = Unscale(client.right) - 8 - w.close;
    AddBitBtn(idClose, kCloseText, {x, y, w.close, 25}, akBottomRight, winui::Glyph::Abort, clr::Black, clr::Red);
    // A hint is attached only when the layout supplies English text for it.
    if (layout_.closeHint.en) SetHint(idClose, layout_.closeHint);
    x -= 8 + w.set;
    AddBitBtn(idSet, {"Set", "Установить"}, {x, y, w.set, 25}, akBottomRight, winui::Glyph::Yes, clr::Black, clr::Blue);
    if (layout_.setHint.en) SetHint(idSet, layout_.setHint);
    AddButton(idDefault, {"Default", "По умолчанию"}, {8, y, w.defaults, 25}, akBottomLeft);
    SetHint(idDefault, {" set default values |", " установить значения по умолчанию |"});
  }
  void OnLanguage() override {
    for (int row = 0; row < rows_; ++row) {
      // The lists are filled here rather than in OnCreate, so every language switch rebuilds them
      // in the new language. Fill keeps each list's selection, and ShowWorking then restores the
      // edited values.
      Fill(idStyle + row, 4, [](int i) { return Tr(kFontStyleNames[i]); });
      Fill(idColor + row, 16, [](int i) { return ColorName(i); });
    }
    ShowWorking();
  }
  void OnFirstActivate() override { SetFocus(Item(idClose)); }

  bool OnCommand(int id, int code, HWND) override {
    if (id == idClose) {
      Close(IDCANCEL);
    } else if (id == idSet) {
      Close(IDOK);
    } else if (id == idDefault) {
      // Defaults replace every edit. From then on defaultsTaken_ stays true for the life of the
      // dialog.
      working_ = layout_.defaults;
      defaultsTaken_ = true;
      ShowWorking();
    } else if (code == CBN_SELCHANGE && id >= idStyle && id < idColor + rows_) {
      const int row = (id - idStyle) % 100;
      const auto selected = static_cast<uint8_t>(SendMessageW(Item(id), CB_GETCURSEL, 0, 0));
      (id < idColor ? working_[row].style : working_[row].color) = selected;
      RefreshButtons();
    } else {
      return false;
    }
    return true;
  }
  // Enter in a list moves on to the next control.
  bool OnKey(WPARAM key) override {
    HWND focus = GetFocus();
    // Only controls with ids from idStyle up, which are the lists, pass Enter on. Other controls
    // keep the form's default key handling.
    if (key == VK_RETURN && focus && GetDlgCtrlID(focus) >= idStyle) {
      SetFocus(GetNextDlgTabItem(Handle(), focus, FALSE));
      return true;
    }
    return Form::OnKey(key);
  }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // wParam is the control id, so only the style and colour lists are sized here.
    if (msg == WM_MEASUREITEM && wParam >= idStyle) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = Scale(16);
      return TRUE;
    }
    if (msg == WM_DRAWITEM && wParam >= idStyle) {
      DrawEntry(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  // In English this gives 8 + 90 + 24 + 75 + 8 + 75 + 8 = 288 units, enough for the button row.
  static int MinimumWidth() {
    const Buttons w = ButtonWidths();
    return 8 + w.defaults + 24 + w.set + 8 + w.close + 8;
  }
  template <class Text>
  void Fill(int id, int count, Text&& text) {
    HWND box = Item(id);
    const LRESULT selected = SendMessageW(box, CB_GETCURSEL, 0, 0);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i) SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(text(i)).c_str()));
    SendMessageW(box, CB_SETCURSEL, selected, 0);
  }
  void ShowWorking() {
    for (int row = 0; row < rows_; ++row) {
      SendMessageW(Item(idStyle + row), CB_SETCURSEL, working_[row].style, 0);
      SendMessageW(Item(idColor + row), CB_SETCURSEL, working_[row].color, 0);
    }
    RefreshButtons();
  }
  void RefreshButtons() {
    // Default is enabled only while some value differs from the defaults.
    EnableWindow(Item(idDefault), working_ != layout_.defaults);
    // Set is enabled when something changed since opening. It is also enabled after Default when
    // the layout asks for it, so defaults equal to the opened values can still be confirmed.
    EnableWindow(Item(idSet), working_ != opened_ || (defaultsTaken_ && layout_.defaultEnablesSet));
  }
  // Styles are drawn in their own style, colours with a swatch of the colour.
  void DrawEntry(const DRAWITEMSTRUCT& item) {
    // itemID -1 comes for an empty list; nothing is drawn then.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const bool isStyle = static_cast<int>(item.CtlID) < idColor;
    const int index = static_cast<int>(item.itemID);
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // `index & 3` and `& 15` keep the lookup inside the four style names and sixteen colours.
    const std::wstring text = Utf8ToWide(isStyle ? Tr(kFontStyleNames[index & 3]) : ColorName(index));
    HGDIOBJ old = SelectObject(dc, winui::GetFont(winui::WithFlags(winui::DefaultFont(), isStyle ? FlagsOf(index) : 0)));
    if (!isStyle) {
      RECT swatch{r.left + Scale(2), r.top + Scale(2), r.left + Scale(2 + kSwatch), r.bottom - Scale(2)};
      HBRUSH brush = CreateSolidBrush(kStdColors[index & 15]);
      FillRect(dc, &swatch, brush);
      DeleteObject(brush);
      FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // The colour's name starts after the swatch and its gap.
      r.left += Scale(kSwatch + 6);
    } else {
      r.left += 3;
    }
    DrawTextW(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    SelectObject(dc, old);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
  }

  // Held by reference, so the layout must outlive the dialog. ShowStyleDialog keeps the caller's
  // layout alive for the whole modal run.
  const StyleDialogLayout& layout_;
  const int rows_;
  std::vector<TextStyle> opened_, working_;
  bool defaultsTaken_ = false;
};

}  // namespace

// `styles` is both input and output. It is left unchanged when the dialog is closed without Set.
// With no owner, the main window gives the placement.
bool ShowStyleDialog(HWND owner, const StyleDialogLayout& layout, std::vector<TextStyle>& styles) {
  TfrmStyleDialog form(layout, styles);
  form.SetOwnerPlacement(winui::PlacementOf(owner ? owner : winui::MainWindowHandle()));
  if (form.ShowModal() != IDOK) return false;
  styles = form.Result();
  return true;
}

// Copies the global font parameters into a vector and edits them. On Set it copies them back in
// order, writes them to the settings file and reports a failed write. The dialog never changes the
// row count, so the copy back fills exactly the global array.
bool ShowFontOptionsWindow(HWND owner) {
  const FontParameters defaults = DefaultFontParameters();
  const StyleDialogLayout layout{L"TfrmZ_OptF", kFontElementNames, {defaults.begin(), defaults.end()}, {"Color", "Цвет"}};
  std::vector<TextStyle> styles(CurrentFontParameters().begin(), CurrentFontParameters().end());
  if (!ShowStyleDialog(owner, layout, styles)) return false;
  std::copy(styles.begin(), styles.end(), CurrentFontParameters().begin());
  AppSettings().WriteFontParameters(CurrentFontParameters());
  ReportSettingsWriteFailure();
  return true;
}

}  // namespace zelt
