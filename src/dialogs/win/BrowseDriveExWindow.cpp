// TfrmBrwsDrv: BrowseDriveEx, the drives among the shell's "My Computer" items.
#include <windows.h>

#include <shellapi.h>

#include "base/Utf.h"
#include "dialogs/FolderPath.h"
#include "dialogs/win/BrowserKit.h"
#include "dialogs/win/Browsers.h"
#include "sysinfo/DriveInfo.h"
#include "sysinfo/win/DriveRecords.h"
#include "winui/Automation.h"
#include "winui/Form.h"
#include "winui/ShellItems.h"
#include "winui/UserPrompt.h"

namespace zelt::dialogs {
namespace {

// A modal picker that lists the drives found under the shell's "My computer" folder and returns
// the root the user picks. Fill builds the tree when the window is created and rebuilds it on
// every device change. OK and double-click accept only a drive node, never the root node. A right
// click on a drive selects it and opens a one-item menu. That menu's command reaches OnCommand as
// idProperties, which opens the shell's properties sheet for the drive. BrowseDriveEx shows the
// form next to its owner, or next to the main window, and returns the chosen root or an empty
// string.
const TextPair kTitle{"Browse of drives", "Обзор дисков"};
const TextPair kPrompt{"Please select source drive", "Пожалуйста, выберите исходный диск"};
const TextPair kViewProperties{"Drive “%s” - view properties", "Диск “%s” - просмотреть свойства"};
const TextPair kPropertiesError{"Error when viewing properties for the selected item",
                                "Error when viewing properties for the selected item"};

class TfrmBrwsDrv : public winui::Form {
 public:
  // includeEmptyCd_ is read only by Fill, where it decides whether CD-ROM drives without a
  // readable disc stay in the list.
  TfrmBrwsDrv(bool includeEmptyCd) : Form(kTitle, 320, 340), includeEmptyCd_(includeEmptyCd) {
    className_ = L"TfrmBrwsDrv";
  }
  const std::string& Root() const { return root_; }
  enum { idPrompt = 100, idTree, idOk, idCancel, idProperties };

 protected:
  void OnCreate() override {
    AddLabel(idPrompt, kPrompt, {8, 8, 304, 18}, akTopWide);
    AddControl(WC_TREEVIEWW, idTree, {nullptr, nullptr},
               WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
               {8, 30, 304, 266}, akAll);
    AddBitBtn(idOk, kOkText, {124, 307, 90, 25}, akBottomRight, winui::Glyph::Yes, winui::clr::Navy, winui::clr::Blue);
    AddBitBtn(idCancel, {"Cancel", "Отмена"}, {222, 307, 90, 25}, akBottomRight, winui::Glyph::Abort, winui::clr::Red,
              winui::clr::Fuchsia);
    tree_.Attach(Item(idTree), true, false);
    Fill();
  }

  bool OnCommand(int id, int, HWND) override {
    switch (id) {
      case idOk: {
        const winui::ShellItem* item = tree_.ItemOf(TreeView_GetSelection(Item(idTree)));
        // The root node is "My computer" itself, not a drive, so OK with it selected, or with
        // nothing selected, leaves the dialog open.
        if (!item || TreeView_GetSelection(Item(idTree)) == TreeView_GetRoot(Item(idTree))) return true;
        // Fill adds only three-character drive roots, so root_ becomes a text such as "D:\".
        root_ = WideToUtf8(item->ParsingName());
        Close(IDOK);
        return true;
      }
      case idCancel: Close(IDCANCEL); return true;
      case idProperties: ShowProperties(); return true;
    }
    return false;
  }

  bool OnNotify(NMHDR* header, LRESULT& result) override {
    if (header->idFrom != idTree) return Form::OnNotify(header, result);
    const HTREEITEM selected = TreeView_GetSelection(Item(idTree));
    // Only a selected node other than the root counts as a drive; this gates both the OK button
    // and double-click.
    const bool drive = selected && selected != TreeView_GetRoot(Item(idTree));
    switch (header->code) {
      case TVN_SELCHANGEDW: EnableWindow(Item(idOk), drive); return true;
      case NM_DBLCLK:
        // Posting, rather than calling OnCommand directly, lets the double-click go through the
        // same OK checks after this notification returns.
        if (drive) PostMessageW(Handle(), WM_COMMAND, idOk, 0);
        return true;
      // A nonzero result marks the right click as handled by the form.
      case NM_RCLICK: ShowPopup(); result = TRUE; return true;
    }
    return false;
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryTree) return false;
    answer = winui::DescribeTreeView(Item(idTree));
    return true;
  }

  // The whole tree is rebuilt, so any selection is lost; Fill then selects the root and disables
  // OK.
  void OnDeviceChange() override { Fill(); }

 private:
  // Under "My computer": its items whose parsing name is a drive root; CD-ROM drives without a
  // disc only when asked for.
  void Fill() {
    tree_.Clear();
    winui::ShellItem computer = winui::ShellItem::SpecialFolder(CSIDL_DRIVES);
    if (!computer) return;
    // The children must be read before the "My computer" item is moved into the root node on the
    // next line.
    std::vector<winui::ShellItem> children = computer.ChildFolders(true);
    const HTREEITEM root = tree_.AddNode(TVI_ROOT, std::move(computer), false);
    TVITEMW text{};
    const std::wstring rootText = winui::W(kMyComputer);
    text.mask = TVIF_TEXT;
    text.hItem = root;
    text.pszText = const_cast<wchar_t*>(rootText.c_str());
    // The root's shell text is replaced with the kMyComputer text.
    TreeView_SetItem(Item(idTree), &text);
    for (winui::ShellItem& child : children) {
      const std::string parsing = WideToUtf8(child.ParsingName());
      // Only parsing names of the form letter, colon, backslash pass. For example "D:\" is kept,
      // while a network or virtual item is skipped.
      if (parsing.size() != 3 || !DriveLetterOf(parsing) || parsing[2] != '\\') continue;
      if (!includeEmptyCd_ && GetDriveTypeW(Utf8ToWide(parsing).c_str()) == DRIVE_CDROM && !DriveReady(parsing)) continue;
      tree_.AddNode(root, std::move(child), false);
    }
    TreeView_Expand(Item(idTree), root, TVE_EXPAND);
    TreeView_SelectItem(Item(idTree), root);
    // The root is selected at this point, so OK starts disabled until a drive is chosen.
    EnableWindow(Item(idOk), FALSE);
  }

  void ShowPopup() {
    DWORD pos = GetMessagePos();
    TVHITTESTINFO hit{};
    // GetMessagePos packs screen coordinates into one value; the casts to short keep negative
    // positions on monitors left of or above the primary one.
    hit.pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    ScreenToClient(Item(idTree), &hit.pt);
    const HTREEITEM node = TreeView_HitTest(Item(idTree), &hit);
    if (!node || node == TreeView_GetRoot(Item(idTree))) return;
    // The node under the cursor is selected, so that ShowProperties, which reads the selection,
    // acts on this drive.
    TreeView_SelectItem(Item(idTree), node);
    const winui::ShellItem* item = tree_.ItemOf(node);
    if (!item) return;
    const std::string root = WideToUtf8(item->ParsingName());
    wchar_t text[200];
    // The first character of the parsing name is the drive letter that goes into the menu text.
    swprintf(text, 200, winui::W(kViewProperties).c_str(), Utf8ToWide(root.substr(0, 1)).c_str());
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, idProperties, text);
    // Without TPM_RETURNCMD the chosen item arrives later as a WM_COMMAND with idProperties.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)), 0, Handle(), nullptr);
    DestroyMenu(menu);
  }

  void ShowProperties() {
    const winui::ShellItem* item = tree_.ItemOf(TreeView_GetSelection(Item(idTree)));
    if (!item) return;
    const std::wstring root = item->ParsingName();
    // A drive that is not ready, such as an empty CD-ROM, gets a warning instead of a shell call.
    if (!DriveReady(WideToUtf8(root))) {
      winui::Prompt(Handle(), zmWarNote, kDeviceNotRead);
      return;
    }
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // SEE_MASK_INVOKEIDLIST is what lets the "properties" verb work on a drive root;
    // SEE_MASK_FLAG_NO_UI stops the shell's own error box, so the form's prompt on failure is the
    // only one shown.
    info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
    info.hwnd = Handle();
    info.lpVerb = L"properties";
    info.lpFile = root.c_str();
    info.nShow = SW_SHOW;
    if (!ShellExecuteExW(&info)) winui::Prompt(Handle(), zmWarNote, kPropertiesError);
  }

  bool includeEmptyCd_;
  winui::ShellFolderTree tree_;
  std::string root_;
};

}  // namespace

std::string BrowseDriveEx(HWND owner, bool includeEmptyCd) {
  TfrmBrwsDrv form(includeEmptyCd);
  form.SetOwnerPlacement(winui::PlacementOf(owner ? owner : winui::MainWindowHandle()));
  return form.ShowModal() == IDOK ? form.Root() : std::string();
}

}  // namespace zelt::dialogs
