// TfrmSelectFldrEx: SelectFolder, the program's folder choice.
#include <windows.h>

#include <shellapi.h>

#include "base/Utf.h"
#include "dialogs/FolderPath.h"
#include "dialogs/win/BrowserKit.h"
#include "dialogs/win/Browsers.h"
#include "formats/win/InfoAbout.h"
#include "search/Walk.h"
#include "search/win/SearchUi.h"
#include "winui/Form.h"
#include "winui/UserPrompt.h"

namespace zelt::dialogs {
namespace {

const TextPair kTitle{"Selecting a folder", "Выбор папки"};
const TextPair kShowProperties{"Show properties of the selected object", "Показать свойства выбранного объекта"};
const TextPair kShowInformation{"Show information about the selected object", "Показать информацию о выбранном объекте"};

// Modal folder picker showing a tree of drives; OK is enabled only while the selected path's drive
// is ready, and on OK the path is stored in folder_ with a trailing backslash.
class TfrmSelectFldrEx : public winui::Form {
 public:
  TfrmSelectFldrEx(std::string start, bool includeHidden, int popupMode, std::string prompt)
      : Form(kTitle, 360, 420), start_(std::move(start)), includeHidden_(includeHidden), popupMode_(popupMode),
        prompt_(std::move(prompt)) {
    className_ = L"TfrmSelectFldrEx";
    resizable_ = true;
  }
  const std::string& Folder() const { return folder_; }
  // Ids run from 100 upwards; idPopup is not a control but the command id of the context-menu
  // entry.
  enum { idPrompt = 100, idTree, idPath, idOk, idClose, idPopup };

 protected:
  void OnCreate() override {
    // With a prompt the tree starts at 30, below the label at 8..26; its height of 346 - top keeps
    // its bottom at 346, above the path label.
    const int top = prompt_.empty() ? 8 : 30;
    if (!prompt_.empty()) {
      // The label keeps pointers into prompt_, a member that lives as long as the form, and shows
      // the same text in both languages.
      promptPair_ = {prompt_.c_str(), prompt_.c_str()};
      AddLabel(idPrompt, promptPair_, {8, 8, 344, 18}, akTopWide, SS_ENDELLIPSIS);
    }
    AddControl(WC_TREEVIEWW, idTree, {nullptr, nullptr},
               WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
               {8, top, 344, 346 - top}, akAll);
    AddLabel(idPath, {nullptr, nullptr}, {8, 358, 344, 18}, akBottomWide, SS_PATHELLIPSIS);
    SetStyle(idPath, {L"Tahoma", 13, 0, winui::clr::Navy});
    AddBitBtn(idOk, kOkText, {164, 387, 90, 25}, akBottomRight, winui::Glyph::Yes, winui::clr::Navy, winui::clr::Blue);
    AddCloseButton(idClose);
    KeepCreatedSizeAsMinimum();
    // Attached before Fill because Fill and every later notification go through tree_.
    tree_.Attach(Item(idTree), search::ExclusionMask(includeHidden_));
    Fill();
  }

  bool OnCommand(int id, int, HWND) override {
    switch (id) {
      case idOk:
        // The command can still arrive while OK is disabled, for example from the keyboard, so a
        // not-ready selection is never accepted.
        if (!IsWindowEnabled(Item(idOk))) return true;
        folder_ = WithTrailingBackslash(tree_.SelectedPath());
        Close(IDOK);
        return true;
      case idClose: Close(IDCANCEL); return true;
      case idPopup: RunPopup(); return true;
    }
    return false;
  }

  bool OnNotify(NMHDR* header, LRESULT& result) override {
    // tree_ sees notifications first, so its own handling takes precedence over the selection and
    // right-click handling below.
    if (tree_.OnNotify(header, result)) return true;
    if (header->idFrom != idTree) return Form::OnNotify(header, result);
    if (header->code == TVN_SELCHANGEDW) {
      SelectionChanged();
      return true;
    }
    if (header->code == NM_RCLICK && popupMode_ != spNone) {
      ShowPopup();
      // TRUE tells the tree control the right click was handled, so its default processing does
      // not run.
      result = TRUE;
      return true;
    }
    return false;
  }

  // Drives may have appeared or gone, so the tree is rebuilt and the previous selection reopened
  // by its path.
  void OnDeviceChange() override {
    const std::string selected = tree_.SelectedPath();
    Fill();
    if (!selected.empty()) tree_.ExpandTo(selected);
  }

 private:
  void Fill() {
    // Redraw is off while the tree is cleared and refilled, so the nodes are not painted one by
    // one.
    SendMessageW(Item(idTree), WM_SETREDRAW, FALSE, 0);
    tree_.Clear();
    AddDriveNodes(tree_, TVI_ROOT);
    SendMessageW(Item(idTree), WM_SETREDRAW, TRUE, 0);
    if (!start_.empty()) tree_.ExpandTo(start_);
    // No warning on filling, so opening at a start folder on a drive that is not ready stays
    // silent.
    SelectionChanged(false);
  }

  void SelectionChanged(bool tell = true) {
    const std::string path = tree_.SelectedPath();
    SetWindowTextW(Item(idPath), Utf8ToWide(path).c_str());
    const bool ready = !path.empty() && DriveReady(path);
    EnableWindow(Item(idOk), ready);
    // Only a change made while the form is running warns about a device that cannot be read.
    if (!path.empty() && !ready && tell) winui::Prompt(Handle(), zmWarNote, kDeviceNotRead);
  }

  void ShowPopup() {
    // In information mode no menu appears for a selection whose drive is not ready.
    if (popupMode_ == spInformation && !IsWindowEnabled(Item(idOk))) return;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, idPopup, Utf8ToWide(Tr(popupMode_ == spProperties ? kShowProperties : kShowInformation)).c_str());
    POINT p{};
    GetCursorPos(&p);
    // The chosen entry comes back as a WM_COMMAND with idPopup, which OnCommand routes to
    // RunPopup.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, p.x, p.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
  }

  void RunPopup() {
    const std::string path = tree_.SelectedPath();
    if (path.empty()) return;
    if (popupMode_ == spInformation) {
      // A path longer than three characters, i.e. beyond a root such as "C:\", is shown as a
      // folder without its last character; a root is shown as a drive.
      const std::string folder = path.size() > 3 ? path.substr(0, path.size() - 1) : path;
      formats::ShowInfoAbout(Handle(), path.size() > 3 ? formats::iakFolder : formats::iakDrive, folder);
      return;
    }
    const std::wstring target = Utf8ToWide(WithTrailingBackslash(path));
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // The invoke-ID-list mask lets the "properties" verb open the shell's property sheet for the
    // folder.
    info.fMask = SEE_MASK_INVOKEIDLIST;
    info.hwnd = Handle();
    info.lpVerb = L"properties";
    info.lpFile = target.c_str();
    info.nShow = SW_SHOW;
    ShellExecuteExW(&info);
  }

  winui::FolderTree tree_;
  std::string start_;
  bool includeHidden_;
  int popupMode_;
  std::string prompt_;
  TextPair promptPair_{nullptr, nullptr};
  std::string folder_;
};

}  // namespace

// `folder` is both the start folder and the result; it is changed only when the form closes with
// OK.
bool SelectFolder(HWND owner, std::string& folder, bool includeHidden, int popupMode, const std::string& prompt) {
  TfrmSelectFldrEx form(folder, includeHidden, popupMode, prompt);
  // Without an owner the form is placed relative to the main window.
  form.SetOwnerPlacement(winui::PlacementOf(owner ? owner : winui::MainWindowHandle()));
  if (form.ShowModal() != IDOK) return false;
  folder = form.Folder();
  return true;
}

void InstallFolderChooser() {
  search::SetFolderChooser([](HWND owner, const std::string& title) {
    std::string folder;
    // Used as the search chooser: hidden folders excluded, no context menu, and the caller's title
    // shown as the prompt.
    if (!SelectFolder(owner, folder, false, spNone, title)) return std::string();
    // The callers take a folder as the shell's browser gave it: no trailing "\" but at a root.
    return folder.size() > 3 ? folder.substr(0, folder.size() - 1) : folder;
  });
}

}  // namespace zelt::dialogs
