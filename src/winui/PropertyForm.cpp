/*
 * Builds a property window on the Form base. AddHeaderAndRows creates the icon, name and separator
 * controls and one title/value label pair per title; SetHeader and SetValue then fill them in. The
 * row count is the size of hints_, which AddHeaderAndRows sets first, so it must run before
 * SetValue indexes a row. The icon loaded by SetHeader is owned here and destroyed with the form.
 */
#include "winui/PropertyForm.h"

#include <shellapi.h>

#include <algorithm>

#include "base/Utf.h"

namespace zelt::winui {

PropertyForm::PropertyForm(TextPair title, int clientWidth, int clientHeight)
    : Form(title, clientWidth, clientHeight), width_(clientWidth) {}

PropertyForm::~PropertyForm() {
  if (icon_) DestroyIcon(icon_);
}

void PropertyForm::AddHeaderAndRows(const std::vector<TextPair>& titles) {
  AddControl(WC_STATICW, idIcon, {nullptr, nullptr}, SS_ICON, {kMargin, 10, 32, 32});
  AddLabel(idName, {nullptr, nullptr}, {kMargin + 44, 18, width_ - 64, 20}, akTopWide, SS_ENDELLIPSIS);
  SetStyle(idName, {L"Tahoma", 14, fsBold, clr::Navy});
  AddControl(WC_STATICW, idIcon - 1, {nullptr, nullptr}, SS_ETCHEDHORZ, {kMargin, 50, width_ - 2 * kMargin, 2},
             akTopWide);
  // Sizing hints_ first matters: RowCount() reads its size, so the loop below creates one row per
  // title.
  hints_.assign(titles.size(), std::string());
  int widest = 0;
  const FontStyle titleFont{L"Tahoma", 13, fsBold, clr::Black};
  for (const TextPair& t : titles)
    for (tZeltParam_Language l : {zplEnglish, zplRussian})
      widest = std::max<int>(widest, TextExtent(titleFont, Utf8ToWide(t[l])).cx);
  // Titles are measured in both languages so switching language never clips one; e.g. widest 95
  // gives titleWidth 102 and values from x 116, so at width 400 a value label is 274 wide.
  const int titleWidth = widest + 7, valueLeft = kMargin + titleWidth + 4;
  for (int i = 0; i < RowCount(); ++i) {
    // Row 2, for example, sits at y 58 + 2 * 21 = 100.
    const int y = kTop + i * kRowHeight;
    AddLabel(idTitle0 + i, titles[static_cast<size_t>(i)], {kMargin, y, titleWidth, 18});
    SetStyle(idTitle0 + i, titleFont);
    AddLabel(idValue0 + i, {nullptr, nullptr}, {valueLeft, y, width_ - valueLeft - kMargin, 18}, akTopWide,
             SS_ENDELLIPSIS);
    SetStyle(idValue0 + i, {L"Tahoma", 13, 0, clr::Navy});
  }
}

void PropertyForm::SetValue(int row, const std::string& value) {
  const int id = idValue0 + row;
  const std::wstring text = Utf8ToWide(value);
  SetWindowTextW(Item(id), text.c_str());
  RECT r{};
  GetClientRect(Item(id), &r);
  if (TextExtent({L"Tahoma", 13, 0, clr::Navy}, text).cx > r.right) {
    // The hint text is kept in hints_ because SetHint receives pointers into it; both language
    // slots point at the same string.
    hints_[static_cast<size_t>(row)] = " " + value + " |";
    SetHint(id, {hints_[static_cast<size_t>(row)].c_str(), hints_[static_cast<size_t>(row)].c_str()});
  }
}

void PropertyForm::SetHeader(int imageIndex, const std::string& name) {
  SetWindowTextW(Item(idName), Utf8ToWide(name).c_str());
  // The icon is loaded at most once; later calls only change the name.
  if (icon_ || imageIndex <= 0) return;
  SHFILEINFOW info{};
  // Asking for the system icon index of a drive root yields the handle of the large system image
  // list, from which imageIndex is taken.
  const HIMAGELIST large = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_LARGEICON));
  if (large) icon_ = ImageList_GetIcon(large, imageIndex, ILD_NORMAL);
  if (icon_) SendMessageW(Item(idIcon), STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
}

}  // namespace zelt::winui
