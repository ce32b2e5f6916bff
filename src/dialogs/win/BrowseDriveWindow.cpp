// TfrmBrowseDrv: BrowseDrive, the drives of a drive table under "My computer".
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "base/Utf.h"
#include "dialogs/FolderPath.h"
#include "dialogs/win/BrowserKit.h"
#include "dialogs/win/Browsers.h"
#include "sysinfo/win/DriveRecords.h"
#include "winui/Automation.h"
#include "winui/Form.h"

namespace zelt::dialogs {
namespace {

// A modal picker for a drive from a caller's tDriveTable. The table has 26 slots, one per letter
// from A, and a slot counts as filled when its driveIndex is not negative. Each filled slot
// becomes a child of a "My computer" root, with the slot's text and its system icon. Each node's
// lParam holds its slot plus 1, so 0 marks the root. The last chosen letter and the window
// placement live in file statics for the next call. Device changes re-read the drives into the
// form's table, and BrowseDrive copies that table back to the caller only when it changed.
const TextPair kTitle{"Browse of drives", "Обзор дисков"};
const TextPair kDefaultPrompt{"Please select source drive", "Пожалуйста, выберите исходный диск"};
const TextPair kCloseHint{" close the dialog box without account Your marks |",
                          " close the dialog box without account Your marks |"};

// g_placement and g_lastDrive are shared by all calls in the process.
RememberedPlacement g_placement;
char g_lastDrive = 0;

// The result indexes the system small image list; it is -1 when the "My computer" location can't
// be got.
int MyComputerIcon() {
  PIDLIST_ABSOLUTE pidl = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &pidl))) return -1;
  SHFILEINFOW info{};
  SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  CoTaskMemFree(pidl);
  return info.iIcon;
}

class TfrmBrowseDrv : public winui::Form {
 public:
  TfrmBrowseDrv(sysinfo::tDriveTable& table, std::string prompt)
      : Form(kTitle, 320, 340), table_(table), prompt_(std::move(prompt)) {
    className_ = L"TfrmBrowseDrv";
  }
  const std::string& Root() const { return root_; }
  enum { idPrompt = 100, idTree, idOk, idClose };

 protected:
  void OnCreate() override {
    // A TextPair holds pointers, so both language texts point into prompt_, which lives as long as
    // the form.
    promptPair_ = prompt_.empty() ? kDefaultPrompt : TextPair{prompt_.c_str(), prompt_.c_str()};
    AddLabel(idPrompt, promptPair_, {8, 8, 304, 18}, akTopWide, SS_ENDELLIPSIS);
    AddControl(WC_TREEVIEWW, idTree, {nullptr, nullptr},
               WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
               {8, 30, 304, 266}, akAll);
    AddBitBtn(idOk, kOkText, {124, 307, 90, 25}, akBottomRight, winui::Glyph::Yes, winui::clr::Navy, winui::clr::Blue);
    AddCloseButton(idClose);
    SetHint(idClose, kCloseHint);
    SHFILEINFOW info{};
    // With SHGFI_SYSICONINDEX, SHGetFileInfoW returns the handle of the system image list, which
    // the drive icon indexes and MyComputerIcon index into.
    TreeView_SetImageList(Item(idTree), reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
                                            L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON)),
                          TVSIL_NORMAL);
    Fill(true);
  }

  void OnFirstActivate() override {
    // Placement is applied only when one was remembered by an earlier OK.
    if (g_placement.Set()) {
      const OwnerPlacement& p = g_placement.placement;
      SetWindowPos(Handle(), nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER);
    }
  }

  bool OnCommand(int id, int, HWND) override {
    // A command while OK is disabled, meaning the root or nothing is selected, is ignored.
    if (id == idOk && IsWindowEnabled(Item(idOk))) {
      const int slot = SelectedSlot();
      if (slot < 0) return true;
      // For example, slot 2 gives "C:\".
      root_ = std::string(1, static_cast<char>('A' + slot)) + ":\\";
      g_lastDrive = root_[0];
      Remember(g_placement, Handle());
      Close(IDOK);
      return true;
    }
    if (id == idClose) {
      Close(IDCANCEL);
      return true;
    }
    return false;
  }

  bool OnNotify(NMHDR* header, LRESULT& result) override {
    if (header->idFrom != idTree) return Form::OnNotify(header, result);
    if (header->code == TVN_SELCHANGEDW) EnableWindow(Item(idOk), SelectedSlot() >= 0);
    if (header->code == TVN_KEYDOWN && reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey == VK_RETURN)
      PostMessageW(Handle(), WM_NEXTDLGCTL, 0, 0);
    return false;
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryTree) return false;
    answer = winui::DescribeTreeView(Item(idTree));
    return true;
  }

  void OnDeviceChange() override {
    const sysinfo::tDriveTable now = sysinfo::ListDrives(sysinfo::kAllDriveTypes, false);
    // The tree is rebuilt only when the drive table really changed; Fill(false) selects the root
    // because the old drive may be gone.
    if (!CompareDriveTables(table_, now).changed) return;
    table_ = now;
    Fill(false);
  }

 private:
  int SelectedSlot() const {
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = TreeView_GetSelection(Item(idTree));
    if (!item.hItem || !TreeView_GetItem(Item(idTree), &item)) return -1;
    // The root's lParam 0 gives -1; a drive in slot 3 was stored as 4 and gives 3.
    return static_cast<int>(item.lParam) - 1;
  }

  // The root and a child per filled slot, all expanded; the last chosen drive selected, else
  // (and after a change of drives) the root.
  void Fill(bool selectLast) {
    HWND tree = Item(idTree);
    TreeView_DeleteAllItems(tree);
    const int computerIcon = MyComputerIcon();
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    const std::wstring rootText = Utf8ToWide(Tr(kMyComputer));
    insert.item.pszText = const_cast<wchar_t*>(rootText.c_str());
    insert.item.iImage = insert.item.iSelectedImage = computerIcon;
    insert.item.lParam = 0;
    const HTREEITEM root = TreeView_InsertItem(tree, &insert);
    HTREEITEM selected = root;
    for (int i = 0; i < 26; ++i) {
      if (table_[i].driveIndex < 0) continue;
      const std::wstring text = Utf8ToWide(table_[i].text);
      insert.hParent = root;
      insert.item.pszText = const_cast<wchar_t*>(text.c_str());
      insert.item.iImage = insert.item.iSelectedImage = table_[i].iconIndex;
      insert.item.lParam = i + 1;
      const HTREEITEM node = TreeView_InsertItem(tree, &insert);
      // For example, a g_lastDrive of 'D' matches i = 3.
      if (selectLast && g_lastDrive == 'A' + i) selected = node;
    }
    TreeView_Expand(tree, root, TVE_EXPAND);
    TreeView_SelectItem(tree, selected);
    EnableWindow(Item(idOk), SelectedSlot() >= 0);
  }

  // This refers to BrowseDrive's working copy, not to the caller's table.
  sysinfo::tDriveTable& table_;
  std::string prompt_;
  TextPair promptPair_{nullptr, nullptr};
  std::string root_;
};

}  // namespace

std::string BrowseDrive(sysinfo::tDriveTable& table, const std::string& title, bool onMainWindow) {
  // The form edits a copy, so the caller's table changes only when the drives really changed,
  // whether the user confirmed or cancelled.
  sysinfo::tDriveTable copy = table;
  TfrmBrowseDrv form(copy, title);
  if (onMainWindow) form.SetOwnerPlacement(winui::PlacementOf(winui::MainWindowHandle()));
  const int result = form.ShowModal();
  if (CompareDriveTables(table, copy).changed) table = copy;  // drives changed while it was open
  return result == IDOK ? form.Root() : std::string();
}

}  // namespace zelt::dialogs
