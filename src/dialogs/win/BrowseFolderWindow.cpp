// TfrmBrowseDir: BrowseFolder, a drive box, a lazy folder tree, a path edit, an optional filter
// box and the subfolders switch.
#include "base/Utf.h"
#include "dialogs/FolderPath.h"
#include "dialogs/win/BrowserKit.h"
#include "dialogs/win/Browsers.h"
#include "sysinfo/win/DriveRecords.h"
#include "winui/Automation.h"
#include "winui/DriveBox.h"
#include "winui/Form.h"
#include "winui/UserPrompt.h"

namespace zelt::dialogs {
namespace {

// A modal, resizable folder picker with an owner-drawn drive box, a folder tree for one drive at a
// time, a path edit, an optional filter box and a subfolders checkbox. The drive box lists the
// filled slots of the caller's drive table, each with the table's text. Choosing a drive rebuilds
// the tree from that drive's root. A tree selection writes its path into the edit, and non-blank
// edit text enables OK, which checks the text through AcceptTypedFolder. The subfolders flag, the
// filter index and the placement live in file statics and are reachable through BrowseSubfolders,
// BrowseFilterIndex and ForgetBrowseFolderPlacement.
const TextPair kTitle{"Browse for folder", "Обзор папок"};
const TextPair kHelp{"If the specified folder does not exist,\rthe program creates it",
                     "If the specified folder does not exist,\rthe program creates it"};
const TextPair kSubfoldersOn{" subfolders are included |", " подпапки включены |"};
const TextPair kSubfoldersOff{" subfolders are not included |", " подпапки не включены |"};

RememberedPlacement g_placement;
// g_subfolders and g_filterIndex keep the user's last choices for the next dialog and for callers
// through the accessors below.
bool g_subfolders = false;
int g_filterIndex = 0;

char HomeDrive() {
  // The letter is computed once per process. A HOMEDRIVE of "d:" gives 'D'; when the variable is
  // unset, the letter is 'C'.
  static const char letter = [] {
    wchar_t value[8] = {};
    return GetEnvironmentVariableW(L"HOMEDRIVE", value, 8) ? static_cast<char>(towupper(value[0])) : 'C';
  }();
  return letter;
}

class TfrmBrowseDir : public winui::Form {
 public:
  TfrmBrowseDir(int mode, sysinfo::tDriveTable& table, std::string start, uint32_t mask, std::string filters,
                std::string title)
      : Form(kTitle, 380, 440), mode_(mode), table_(table), start_(std::move(start)), mask_(mask),
        filters_(std::move(filters)), prompt_(std::move(title)) {
    className_ = L"TfrmBrowseDir";
    resizable_ = true;
  }
  const std::string& Folder() const { return folder_; }
  enum { idPrompt = 100, idDrives, idTree, idPath, idFilter, idSubfolders, idOk, idHelp, idClose };

 protected:
  void OnCreate() override {
    // There is no default prompt here, so an empty title leaves the label blank.
    promptPair_ = {prompt_.c_str(), prompt_.c_str()};
    AddLabel(idPrompt, promptPair_, {8, 8, 364, 18}, akTopWide, SS_ENDELLIPSIS);
    drives_.SetEntryText([this](char letter, const std::wstring&) {
      // The letter indexes the table from 'A'; for example 'C' reads slot 2.
      return Utf8ToWide(table_[letter - 'A'].text);
    });
    drives_.Attach(AddComboBox(idDrives, {8, 30, 364, 300}, akTopWide, winui::TZeltDrives::kStyle));
    AddControl(WC_TREEVIEWW, idTree, {nullptr, nullptr},
               WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
               {8, 58, 364, 268}, akAll);
    AddEdit(idPath, {8, 332, 364, 22}, akBottomWide);
    const bool filtered = !filters_.empty();
    if (filtered) {
      AddComboBox(idFilter, {8, 360, 260, 200}, akBottomWide, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
      FillFilterBox(Item(idFilter), filters_, g_filterIndex);
    }
    // The checkbox sits to the right of the filter box when there is one, otherwise at the left
    // edge.
    AddCheckBox(idSubfolders, {"Subfolders", "Подпапки"}, {filtered ? 276 : 8, 362, 96, 20},
                filtered ? akBottomRight : akBottomLeft);
    SendMessageW(Item(idSubfolders), BM_SETCHECK, g_subfolders ? BST_CHECKED : BST_UNCHECKED, 0);
    SetHint(idSubfolders, g_subfolders ? kSubfoldersOn : kSubfoldersOff);
    // Mode 0 and mode 1 differ only in where their buttons stand.
    const int x = mode_ == 0 ? 8 : 112;
    AddBitBtn(idOk, kOkText, {x, 407, 90, 25}, mode_ == 0 ? akBottomLeft : akBottomRight, winui::Glyph::Yes,
              winui::clr::Navy, winui::clr::Blue);
    AddButton(idHelp, {"?", "?"}, {x + 96, 407, 26, 25}, mode_ == 0 ? akBottomLeft : akBottomRight);
    AddCloseButton(idClose);
    KeepCreatedSizeAsMinimum();
    tree_.Attach(Item(idTree), mask_);
    FillDrives();
    const sysinfo::PathFacts facts = sysinfo::ReadPathFacts(start_);
    // A start path counts only when it exists and is a folder; otherwise the dialog opens on the
    // home drive.
    const char startDrive = facts.exists && facts.folder ? DriveLetterOf(start_) : 0;
    SelectDrive(startDrive && drives_.IndexOfDrive(startDrive) >= 0 ? startDrive : HomeDrive());
    // FillTree already put the drive root in the edit; ShowSelection replaces it with the start
    // folder once the tree has reached it.
    if (startDrive && tree_.ExpandTo(WithTrailingBackslash(start_))) ShowSelection();
  }

  void OnFirstActivate() override { ApplyRemembered(g_placement, Handle()); }

  bool OnCommand(int id, int code, HWND) override {
    switch (id) {
      case idDrives:
        if (code == CBN_SELCHANGE) FillTree();
        return true;
      case idPath:
        // Text made only of blanks disables OK, the same rule ShowSelection applies.
        if (code == EN_CHANGE) EnableWindow(Item(idOk), !TrimBlanks(WideToUtf8(ItemText(idPath))).empty());
        return true;
      case idFilter:
        if (code == CBN_SELCHANGE) g_filterIndex = static_cast<int>(SendMessageW(Item(idFilter), CB_GETCURSEL, 0, 0));
        return true;
      case idSubfolders:
        // The checkbox state is read on any command from it, and the hint is switched to match.
        g_subfolders = SendMessageW(Item(idSubfolders), BM_GETCHECK, 0, 0) == BST_CHECKED;
        SetHint(idSubfolders, g_subfolders ? kSubfoldersOn : kSubfoldersOff);
        return true;
      case idHelp: winui::Prompt(Handle(), zmInfo, kHelp); return true;
      case idOk: {
        if (!IsWindowEnabled(Item(idOk))) return true;
        folder_ = AcceptTypedFolder(Handle(), WideToUtf8(ItemText(idPath)));
        if (folder_.empty()) return true;
        Remember(g_placement, Handle());
        Close(IDOK);
        return true;
      }
      case idClose: Close(IDCANCEL); return true;
    }
    return false;
  }

  bool OnNotify(NMHDR* header, LRESULT& result) override {
    if (tree_.OnNotify(header, result)) return true;
    if (header->idFrom == idTree && header->code == TVN_SELCHANGEDW) {
      ShowSelection();
      return true;
    }
    return Form::OnNotify(header, result);
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // The drive box is owner-drawn, so its WM_DRAWITEM messages are drawn by drives_ and answered
    // with TRUE.
    if (msg == WM_DRAWITEM && wParam == idDrives) {
      drives_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryTree) return false;
    answer = winui::DescribeTreeView(Item(idTree));
    return true;
  }

  void OnDeviceChange() override {
    const sysinfo::tDriveTable now = sysinfo::ListDrives(sysinfo::kAllDriveTypes, false);
    if (!CompareDriveTables(table_, now).changed) return;
    const char selected = drives_.SelectedLetter();
    table_ = now;
    FillDrives();
    // Setting the selection by message sends no CBN_SELCHANGE, so the tree is left as it is when
    // the old drive is still listed.
    if (drives_.IndexOfDrive(selected) >= 0) {
      SendMessageW(drives_.Handle(), CB_SETCURSEL, static_cast<WPARAM>(drives_.IndexOfDrive(selected)), 0);
      return;
    }
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    // When the old drive is gone, the drive of the Windows directory is selected and the tree is
    // rebuilt.
    SelectDrive(static_cast<char>(towupper(windows[0])));
  }

 private:
  // The box lists the table's drives with the table's texts.
  void FillDrives() {
    uint32_t excluded = 0;
    for (int i = 0; i < 26; ++i)
      if (table_[i].driveIndex < 0) excluded |= 1u << i;
    drives_.FillDrives(excluded, 0, false);
  }

  void SelectDrive(char letter) {
    // CB_SETCURSEL raises no CBN_SELCHANGE, so the tree is rebuilt here directly.
    SendMessageW(drives_.Handle(), CB_SETCURSEL, static_cast<WPARAM>(drives_.IndexOfDrive(letter)), 0);
    FillTree();
  }

  void FillTree() {
    tree_.Clear();
    const char letter = drives_.SelectedLetter();
    // With no drive selected, the tree stays empty.
    if (!letter) return;
    int icon = -1;
    DriveDisplayName(letter, &icon);
    const std::string root = std::string(1, letter) + ":\\";
    // Each tree has a single root, the drive root such as "E:\", with its children filled and
    // shown expanded.
    const HTREEITEM node = tree_.AddFolderNode(TVI_ROOT, Utf8ToWide(root), root, icon, false);
    tree_.FillChildren(node);
    TreeView_Expand(Item(idTree), node, TVE_EXPAND);
    TreeView_SelectItem(Item(idTree), node);
    ShowSelection();
  }

  void ShowSelection() {
    SetWindowTextW(Item(idPath), Utf8ToWide(tree_.SelectedPath()).c_str());
    EnableWindow(Item(idOk), !TrimBlanks(WideToUtf8(ItemText(idPath))).empty());
  }


  int mode_;
  sysinfo::tDriveTable& table_;
  std::string start_;
  uint32_t mask_;
  std::string filters_, prompt_;
  TextPair promptPair_{nullptr, nullptr};
  winui::TZeltDrives drives_;
  winui::FolderTree tree_;
  std::string folder_;
};

}  // namespace

bool& BrowseSubfolders() { return g_subfolders; }
int& BrowseFilterIndex() { return g_filterIndex; }
// Resetting the placement makes the next dialog open at the position given by its caller.
void ForgetBrowseFolderPlacement() { g_placement = {}; }

bool BrowseFolder(int mode, sysinfo::tDriveTable& table, std::string& folder, uint32_t exclusionMask,
                  const std::string& filters, const std::string& title, const BrowsePlacement& placement) {
  // The form and its device-change handler work on a copy; the caller's table is replaced only
  // when the drives changed.
  sysinfo::tDriveTable copy = table;
  TfrmBrowseDir form(mode, copy, folder, exclusionMask, filters, title);
  // Without a rectangle from the caller, the form keeps its own default placement, or the
  // remembered one once it is activated.
  if (placement.useRect) form.SetOwnerPlacement(placement.rect);
  const int result = form.ShowModal();
  if (CompareDriveTables(table, copy).changed) table = copy;
  if (result != IDOK) return false;
  folder = form.Folder();
  return true;
}

}  // namespace zelt::dialogs
