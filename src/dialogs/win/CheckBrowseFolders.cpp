// TfrmC_B_F: tries BrowseFolder in both modes with a start folder, a title, the subfolders and
// ignore-hidden switches, a filter and a placement.
#include "base/Utf.h"
#include "dialogs/win/Browsers.h"
#include "ui/Geometry.h"
#include "winui/FilePick.h"
#include "winui/Form.h"

namespace zelt::dialogs {
namespace {

const TextPair kTitle{"Browse for folder", "Обзор папок"};
// Name|pattern|, the shape FillFilterBox and BrowseFolder expect; Tr in Go picks the text for the
// interface language.
const TextPair kImageFilter{"Images (*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|",
                            "Рисунки (*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|"};
// Placement choices: the main window, then horizontal (left, centre, right) x vertical (top,
// centre, bottom) codes of the work-area rule.
const int kHorizontal[3] = {fpLeft, fpCenter, fpRight};
// Indexed by the placement combo choice: item n (1..9) takes kHorizontal[(n - 1) % 3] and
// kVertical[(n - 1) / 3].
const int kVertical[3] = {fpTop, fpCenter, fpBottom};

class TfrmC_B_F : public winui::Form {
 public:
  TfrmC_B_F() : Form(kTitle, 420, 300) { className_ = L"TfrmC_B_F"; }
  enum {
    // Control ids run consecutively from 100; OnCommand and Go look controls up by these values.
    idMode0 = 100, idMode1, idStartLabel, idStart, idTitleLabel, idTitle, idSubfolders, idIgnoreHidden,
    idFilterLabel, idFilter, idPlaceLabel, idPlace, idReset, idGo, idResult, idClose
  };

 protected:
  void OnCreate() override {
    AddRadioButton(idMode0, {"Mode 0 (panel A)", "Режим 0 (панель A)"}, {10, 10, 190, 20}, akTopLeft, true);
    AddRadioButton(idMode1, {"Mode 1 (panel B)", "Режим 1 (панель B)"}, {210, 10, 190, 20});
    // Mode 0 starts checked, so Go opens mode 0 unless mode 1 is picked.
    SendMessageW(Item(idMode0), BM_SETCHECK, BST_CHECKED, 0);
    AddLabel(idStartLabel, {"Start folder:", "Начальная папка:"}, {10, 40, 120, 18});
    AddEdit(idStart, {130, 38, 280, 22}, akTopWide);
    AddLabel(idTitleLabel, {"Title:", "Заголовок:"}, {10, 68, 120, 18});
    AddEdit(idTitle, {130, 66, 280, 22}, akTopWide);
    SetWindowTextW(Item(idTitle), L"Please select source folder");
    AddCheckBox(idSubfolders, {"Subfolders", "Подпапки"}, {10, 96, 190, 20});
    AddCheckBox(idIgnoreHidden, {"Ignore hidden", "Без скрытых"}, {210, 96, 190, 20});
    AddLabel(idFilterLabel, {"Filter:", "Фильтр:"}, {10, 126, 120, 18});
    // Both combo boxes are left empty here; OnLanguage fills them.
    AddComboBox(idFilter, {130, 122, 280, 200});
    AddLabel(idPlaceLabel, {"Placement:", "Размещение:"}, {10, 156, 120, 18});
    AddComboBox(idPlace, {130, 152, 200, 300}, akTopLeft, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    AddButton(idReset, {"Reset", "Сброс"}, {336, 151, 74, 24});
    AddButton(idGo, {"Go", "Go"}, {10, 190, 80, 26});
    AddLabel(idResult, {nullptr, nullptr}, {100, 194, 310, 40}, akTopWide);
    AddCloseButton(idClose);
  }

  void OnLanguage() override {
    HWND filter = Item(idFilter), place = Item(idPlace);
    // The current choices are read before the lists are cleared; CB_GETCURSEL gives -1 when
    // nothing is selected, and the max turns that into 0.
    const int filterChoice = std::max(0, static_cast<int>(SendMessageW(filter, CB_GETCURSEL, 0, 0)));
    const int placeChoice = std::max(0, static_cast<int>(SendMessageW(place, CB_GETCURSEL, 0, 0)));
    SendMessageW(filter, CB_RESETCONTENT, 0, 0);
    // The order matters: Go maps index 1 to text files, 2 to images and anything else to all
    // files.
    for (const TextPair& t : {TextPair{"(none)", "(нет)"}, TextPair{"Text files", "Текстовые файлы"},
                              TextPair{"Image files", "Файлы рисунков"}})
      SendMessageW(filter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(winui::W(t).c_str()));
    SendMessageW(filter, CB_SETCURSEL, filterChoice, 0);
    SendMessageW(place, CB_RESETCONTENT, 0, 0);
    SendMessageW(place, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(winui::W({"Main window", "Главное окно"}).c_str()));
    static const TextPair kH[3] = {{"left", "слева"}, {"centre", "в центре"}, {"right", "справа"}};
    static const TextPair kV[3] = {{"top", "сверху"}, {"centre", "в центре"}, {"bottom", "снизу"}};
    // Vertical is the outer loop, so item 1 + 3v + h is "vertical - horizontal"; item 6 is "centre
    // - right", matching the arithmetic in Go.
    for (int v = 0; v < 3; ++v)
      for (int h = 0; h < 3; ++h)
        SendMessageW(place, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((winui::W(kV[v]) + L" - " + winui::W(kH[h])).c_str()));
    SendMessageW(place, CB_SETCURSEL, placeChoice, 0);
  }

  bool OnCommand(int id, int, HWND) override {
    switch (id) {
      case idGo: Go(); return true;
      // Reset clears the placement BrowseFolder remembers between runs.
      case idReset: ForgetBrowseFolderPlacement(); return true;
      case idClose: Close(IDCANCEL); return true;
    }
    return false;
  }

 private:
  void Go() {
    const int mode = SendMessageW(Item(idMode1), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    // The subfolders switch is run-wide state, written before the dialog opens so BrowseFolder
    // sees it.
    BrowseSubfolders() = SendMessageW(Item(idSubfolders), BM_GETCHECK, 0, 0) == BST_CHECKED;
    // Mask 6 leaves hidden and system folders out; 0 shows everything.
    const uint32_t mask = SendMessageW(Item(idIgnoreHidden), BM_GETCHECK, 0, 0) == BST_CHECKED ? 6 : 0;
    const int filterChoice = static_cast<int>(SendMessageW(Item(idFilter), CB_GETCURSEL, 0, 0));
    const std::string filter = Tr(filterChoice == 1   ? winui::kTextFileFilter
                                  : filterChoice == 2 ? kImageFilter
                                                      : winui::kAnyFileFilter);
    BrowsePlacement placement;
    const int place = static_cast<int>(SendMessageW(Item(idPlace), CB_GETCURSEL, 0, 0));
    // No selection (-1) and the first item both place the dialog over the main window.
    if (place <= 0) {
      placement.useRect = true;
      placement.rect = winui::PlacementOf(winui::MainWindowHandle());
    } else {
      // A rectangle of the dialog's own size at the chosen work-area position.
      const Box work = winui::WorkArea();
      // Choice 6 gives (5 % 3) = 2, right, and (5 / 3) = 1, centre; the returned point is added to
      // the work area's corner, and the rectangle gets the same 478 by 396 size.
      const Point at = PlaceOnWorkArea(396, 478, kHorizontal[(place - 1) % 3], kVertical[(place - 1) / 3], work);
      placement.useRect = true;
      placement.rect = {work.left + at.x, work.top + at.y, 478, 396};
    }
    // The edit's text is the starting folder; BrowseFolder replaces it with the chosen one.
    std::string folder = WideToUtf8(ItemText(idStart));
    const bool confirmed = BrowseFolder(mode, ProgramDriveTable(), folder, mask, filter, WideToUtf8(ItemText(idTitle)),
                                        placement);
    // The result label shows the chosen folder, or is cleared when the dialog was not confirmed.
    SetWindowTextW(Item(idResult), confirmed ? Utf8ToWide(folder).c_str() : L"");
  }
};

}  // namespace

void ShowCheckBrowseFolders() { winui::ShowTool<TfrmC_B_F>(false); }

}  // namespace zelt::dialogs
