// TfrmMonitorTest: a small folder browser whose file list rebuilds itself whenever the shown
// folder changes, through the program's monitoring thread.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>

#include "base/Utf.h"
#include "dialogs/win/BrowserKit.h"
#include "search/win/MonitoringWindows.h"
#include "search/win/SearchUi.h"
#include "winui/Automation.h"
#include "winui/DriveBox.h"
#include "winui/FolderTree.h"
#include "winui/Form.h"
#include "winui/UserPrompt.h"

namespace zelt::search {
namespace {

using namespace zelt::winui;

struct Row {
  std::wstring caption, type;
  int icon = -1;
  size_t order = 0;
};

enum tSortOrder { soNone, soName, soType };

class TfrmMonitorTest : public Form {
 public:
  TfrmMonitorTest()
      : Form({"Testing the operation of the monitoring of files and folders",
              "Тестирование функционирования мониторинга файлов и папок"}, 620, 360) {
    className_ = L"TfrmMonitorTest";
    resizable_ = true;
    minHeight_ = 181;
    MonitoringEvents() = kDefaultMonitoringEvents;
  }

 protected:
  // The tree and the path label keep the ids the program's folder choice uses (101, 102).
  enum { idDrives = 100, idTree, idPath, idNone, idFilter, idList, idViewIcon, idViewSmall, idViewList, idViewDetails,
         cmRefresh = 200, cmClose, cmByName, cmByType, cmUnsorted, cmReverse, cmFirstAid, cmAbout };
  // Creates the drive box, folder tree, filter box, path label, four view buttons and the
  // owner-data list, then fills the drives and the tree. Selecting the root node in FillTree
  // raises TVN_SELCHANGEDW, which OnNotify turns into Select and then Rebuild, so the list is
  // filled without a further call here.
  void OnCreate() override {
    drives_.Attach(AddComboBox(idDrives, {8, 8, 220, 300}, akTopLeft, TZeltDrives::kStyle));
    drives_.SetEntryText([](char letter, const std::wstring& shellName) {
      return L" [" + std::wstring(1, static_cast<wchar_t>(letter)) + L"] " + shellName;
    });
    // The lambda decides each drive entry's text: for letter C and shell name "System" it gives "
    // [C] System".
    drives_.SetLetterFont({L"Courier New", 16, fsBold, clr::Navy});  // 12 points
    AddControl(WC_TREEVIEWW, idTree, {nullptr, nullptr},
               WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
               {8, 36, 220, 262}, static_cast<uint8_t>(akLeft | akTop | akBottom));
    AddComboBox(idFilter, {8, 304, 220, 200}, akBottomLeft, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    AddLabel(idPath, {"", ""}, {236, 334, 376, 18}, akBottomWide, SS_PATHELLIPSIS);
    SetStyle(idPath, {L"Tahoma", 13, 0, clr::Navy});
    static const TextPair views[] = {{"Icons", "Иконки"}, {"Small Icon", "Маленькая иконка"}, {"List", "Список"},
                                     {"Details", "Подробно"}};
    // The four buttons sit 94 pixels apart from x 236, and the index i maps each one both to its
    // caption in views and to its id idViewIcon + i.
    for (int i = 0; i < 4; ++i) {
      AddButton(idViewIcon + i, views[i], {236 + i * 94, 8, 90, 22}, akTopLeft);
      ShrinkToFit(idViewIcon + i);  // "Маленькая иконка"
    }
    AddListView(idList, {236, 36, 376, 292}, akAll, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS);
    AddColumn(idList, {"File name", "Имя файла"}, 220);
    AddColumn(idList, {"File type", "Тип файла"}, 140);
    ListView_SetImageList(Item(idList), SystemSmallImages(), LVSIL_SMALL);
    ListView_SetImageList(Item(idList), SystemSmallImages(), LVSIL_NORMAL);
    tree_.Attach(Item(idTree), 0);
    SetMenu(Handle(), CreateMenu());
    drives_.FillDrives(0, 0, false);
    FillTree();
  }
  // Menus and filter names hold translated text, so both are rebuilt whenever the language
  // changes.
  void OnLanguage() override {
    FillMenu();
    FillFilters();
  }
  // The watch is a single program-wide thread, so closing this window also ends a watch started
  // from the monitoring window.
  void OnClosed() override { StopMonitoring(); }
  bool OnCommand(int id, int code, HWND) override {
    switch (id) {
      case idDrives:
        if (code == CBN_SELCHANGE) FillTree();
        return true;
      case idFilter:
        if (code == CBN_SELCHANGE && !folder_.empty()) Rebuild();
        return true;
      case idViewIcon: case idViewSmall: case idViewList: case idViewDetails: {
        // The button ids run in the same order as this table, so id - idViewIcon picks the
        // matching list-view mode.
        static const DWORD views[] = {LV_VIEW_ICON, LV_VIEW_SMALLICON, LV_VIEW_LIST, LV_VIEW_DETAILS};
        SendMessageW(Item(idList), LVM_SETVIEW, views[id - idViewIcon], 0);
        return true;
      }
      case cmRefresh: FillTree(); return true;
      case cmClose: Close(IDCANCEL); return true;
      case cmByName: case cmByType: {
        // Choosing the current order again flips the direction; choosing the other order starts
        // ascending. Clicking "by Name" twice gives a descending name sort.
        const tSortOrder order = id == cmByName ? soName : soType;
        descending_ = sort_ == order ? !descending_ : false;
        sort_ = order;
        Show();
        return true;
      }
      case cmUnsorted: sort_ = soNone; descending_ = false; Show(); return true;
      case cmReverse: descending_ = !descending_; Show(); return true;
      case cmFirstAid:
        Prompt(Handle(), zmInfo, {"If you want to see the information of the \robject's properties, please select the item \rand click the right mouse button",
                                  "Если вы хотите увидеть информацию о \rсвойствах объекта, выберите элемент и \rнажмите правую кнопку мыши"});
        return true;
      case cmAbout: ShowAbout(Handle()); return true;
    }
    return false;
  }
  // The tree control gets the notification first so it can handle its own expansion; only then are
  // selection changes and list display requests checked.
  bool OnNotify(NMHDR* header, LRESULT& result) override {
    if (tree_.OnNotify(header, result)) return true;
    if (header->idFrom == idTree && header->code == TVN_SELCHANGEDW) {
      Select(tree_.SelectedPath());
      return true;
    }
    // The list is owner data, so each visible cell is asked for here. Sub-item 0 shows the caption
    // and any other sub-item shows the type; lstrcpynW cuts the text to the control's buffer size.
    if (header->idFrom == idList && header->code == LVN_GETDISPINFOW) {
      auto& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
      // An index outside rows_ is answered as handled with nothing filled in, because the count
      // set in Show and rows_ can briefly disagree.
      if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= rows_.size()) return true;
      const Row& row = rows_[item.iItem];
      if (item.mask & LVIF_TEXT) lstrcpynW(item.pszText, (item.iSubItem ? row.type : row.caption).c_str(), item.cchTextMax);
      if (item.mask & LVIF_IMAGE) item.iImage = row.icon;
      return true;
    }
    return Form::OnNotify(header, result);
  }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kMonitoringSignal) {
      // Signals from a watch that has since been stopped or restarted carry an old start number
      // and are dropped.
      if (IsCurrentMonitoringSignal(wParam)) Rebuild();  // posted: restarting the thread here is safe
      return 0;
    }
    if (msg == WM_DRAWITEM && wParam == idDrives) {
      drives_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }
  // kQueryLines: the rows as shown, caption TAB type; kQueryTree: the folder tree.
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query == kQueryTree) {
      answer = DescribeTreeView(Item(idTree));
      return true;
    }
    if (query != kQueryLines) return false;
    for (const Row& r : rows_) answer += r.caption + L"\t" + r.type + L"\n";
    return true;
  }

 private:
  // Removes every existing top-level item before appending new ones, so running this again on a
  // language change does not duplicate the menus. sortMenu_ is updated to the new popup so
  // EnableSortItems greys items in the menu that is actually shown.
  void FillMenu() {
    HMENU bar = GetMenu(Handle());
    while (GetMenuItemCount(bar) > 0) DeleteMenu(bar, 0, MF_BYPOSITION);
    const auto add = [](HMENU menu, UINT id, const TextPair& text) {
      AppendMenuW(menu, MF_STRING, id, Utf8ToWide(Tr(text)).c_str());
    };
    HMENU file = CreatePopupMenu(), sort = CreatePopupMenu(), help = CreatePopupMenu();
    add(file, cmRefresh, {"Refresh", "Обновить"});
    add(file, cmClose, {"Close", "Закрыть"});
    add(sort, cmByName, {"by Name", "по\u00A0Имени"});
    add(sort, cmByType, {"by Type", "по\u00A0Типу"});
    add(sort, cmUnsorted, {"Unsorted", "Без\u00A0сортировки"});
    add(sort, cmReverse, {"Reversed Order", "В\u00A0обратном\u00A0порядке"});
    add(help, cmFirstAid, {"First Aid", "Первая помощь"});
    add(help, cmAbout, {"About…", "О программе…"});
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), Utf8ToWide(Tr({"File", "Файл"})).c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sort), Utf8ToWide(Tr({"Sort", "Сортировка"})).c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), Utf8ToWide(Tr({"Help", "Помощь"})).c_str());
    DrawMenuBar(Handle());
    sortMenu_ = sort;
    EnableSortItems();
  }
  // Keeps the chosen filter across a rebuild; before the first fill CB_GETCURSEL returns CB_ERR
  // (-1), which max clamps to the first filter.
  void FillFilters() {
    HWND box = Item(idFilter);
    const LRESULT chosen = std::max<LRESULT>(0, SendMessageW(box, CB_GETCURSEL, 0, 0));
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const auto& f : kMonitorFilters)
      SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L" " + Utf8ToWide(Tr(f.name))).c_str()));
    SendMessageW(box, CB_SETCURSEL, chosen, 0);
  }
  // Stops the watch and resets sorting before clearing the tree; with no drive selected, the tree
  // stays empty and no watch runs.
  void FillTree() {
    StopMonitoring();
    tree_.Clear();
    sort_ = soNone;
    descending_ = false;
    const char letter = drives_.SelectedLetter();
    if (!letter) return;
    int icon = -1;
    dialogs::DriveDisplayName(letter, &icon);
    // For letter 'D' the path is "D:\" while the node shows only "D:".
    const std::string root = std::string(1, letter) + ":\\";
    const HTREEITEM node = tree_.AddFolderNode(TVI_ROOT, Utf8ToWide(root.substr(0, 2)), root, icon, false);
    tree_.FillChildren(node);
    TreeView_Expand(Item(idTree), node, TVE_EXPAND);
    TreeView_SelectItem(Item(idTree), node);
  }
  // The watch is stopped before the folder is checked, so an empty or missing folder leaves no
  // watch running and folder_ keeps its earlier value.
  void Select(const std::string& folder) {
    StopMonitoring();
    if (folder.empty()) return;
    const DWORD attributes = GetFileAttributesW(Utf8ToWide(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      Prompt(Handle(), zmError, {"Source folder not found", "Исходная папка не найдена"});
      return;
    }
    folder_ = folder;
    SetWindowTextW(Item(idPath), Utf8ToWide(folder_).c_str());
    Rebuild();
  }
  // Every row's shell data is read before the watch starts again, so these reads never signal it.
  void Rebuild() {
    StopMonitoring();
    const LRESULT filter = std::max<LRESULT>(0, SendMessageW(Item(idFilter), CB_GETCURSEL, 0, 0));
    std::vector<SizedFile> files;
    CollectFilesWithTotal(folder_, files, kMonitorFilters[filter].masks, false, 0);
    rows_.clear();
    for (const SizedFile& f : files) {
      const std::string& path = f.path;  // full paths
      SHFILEINFOW info{};
      Row row;
      // order records the collection position so that "Unsorted" can restore it.
      row.order = rows_.size();
      const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
      // With SHGFI_USEFILEATTRIBUTES the shell works from the given attributes instead of opening
      // the file. If the file has vanished or the call fails, the row shows the full path with no
      // type and icon -1.
      if (attributes != INVALID_FILE_ATTRIBUTES &&
          SHGetFileInfoW(Utf8ToWide(path).c_str(), attributes, &info, sizeof info,
                         SHGFI_USEFILEATTRIBUTES | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX |
                             SHGFI_SMALLICON)) {
        row.caption = info.szDisplayName;
        row.type = info.szTypeName;
        row.icon = info.iIcon;
      } else {
        row.caption = Utf8ToWide(path);
      }
      rows_.push_back(row);
    }
    // With fewer than two rows the sort items are greyed, so any active sort is dropped.
    if (rows_.size() < 2) sort_ = soNone;
    Show();
    StartMonitoring(Handle(), folder_, false);
  }
  // Every call sorts ascending from scratch and then reverses when descending_ is set, so the
  // result depends only on sort_ and descending_ and not on the earlier row order; soNone sorts by
  // order and so restores the collection order.
  void Show() {
    std::stable_sort(rows_.begin(), rows_.end(), [this](const Row& a, const Row& b) {
      if (sort_ == soNone) return a.order < b.order;
      return CompareSortKeys(Key(a), Key(b)) < 0;
    });
    if (descending_) std::reverse(rows_.begin(), rows_.end());
    // Setting the item count tells the owner-data list how many rows exist; the invalidation makes
    // it ask for every visible cell again.
    ListView_SetItemCountEx(Item(idList), static_cast<int>(rows_.size()), 0);
    InvalidateRect(Item(idList), nullptr, TRUE);
    EnableSortItems();
  }
  std::string Key(const Row& r) const {
    return MonitorSortKey(sort_ == soType, WideToUtf8(r.caption), WideToUtf8(r.type));
  }
  // Does nothing before FillMenu has run. Name and type sorting need at least two rows; "Unsorted"
  // and "Reversed Order" also need an active sort.
  void EnableSortItems() {
    if (!sortMenu_) return;
    const bool many = rows_.size() >= 2;
    for (UINT id : {cmByName, cmByType}) EnableMenuItem(sortMenu_, id, many ? MF_ENABLED : MF_GRAYED);
    for (UINT id : {cmUnsorted, cmReverse}) EnableMenuItem(sortMenu_, id, many && sort_ != soNone ? MF_ENABLED : MF_GRAYED);
  }

  TZeltDrives drives_;
  FolderTree tree_;
  HMENU sortMenu_ = nullptr;
  std::string folder_;
  std::vector<Row> rows_;
  tSortOrder sort_ = soNone;
  bool descending_ = false;
};

}  // namespace

void ShowMonitorTestWindow() { ShowTool<TfrmMonitorTest>(false); }

}  // namespace zelt::search
