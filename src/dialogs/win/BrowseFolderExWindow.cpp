// TfrmBrwsDir: BrowseFolderEx, a lazy shell name-space folder tree with a path edit, an optional
// filter box and an optional help button; and TfrmCheck_BF, the window that tries it.
#include "base/Utf.h"
#include "dialogs/FolderPath.h"
#include "dialogs/win/BrowserKit.h"
#include "dialogs/win/Browsers.h"
#include "winui/Automation.h"
#include "winui/FilePick.h"
#include "winui/Form.h"
#include "winui/ShellItems.h"
#include "winui/UserPrompt.h"

namespace zelt::dialogs {
namespace {

// A modal, resizable folder picker. Its tree starts at the shell Desktop and fills lazily; the
// path edit below follows the filesystem path of the selected item, and the user may also type
// there. OK passes the edit's text through AcceptTypedFolder and closes only when that returns a
// folder. Mode 1 picks the "assign target" prompt and, under the help button, shows the caller's
// help split at its commas. The filter box choice and the window placement persist in file
// statics. TfrmCheck_BF is a small tool window that calls BrowseFolderEx with its checkbox options
// and shows each result in a label.
const TextPair kTitle{"Browse for folder", "Обзор папок"};
const TextPair kAssignTarget{"Please assign target folder", "Пожалуйста, назначьте целевую папку"};
const TextPair kSelectSource{"Please select source folder", "Пожалуйста, выберите исходную папку"};
const TextPair kFastAccess{"For fast-access retrieval:\r• set the focus on the “object” and click on the character(s)",
                           "Для быстрого поиска:\r• установите фокус на “объект” и нажмите на символ(ы)"};

RememberedPlacement g_placement;
// The filter box selection is kept across dialogs and used to preselect the box on the next call.
int g_filterIndex = 0;

std::string CommaBreaks(std::string text) {
  // Each ", " becomes ",\r". For example "a, b, c" turns into "a,\rb,\rc". The search resumes two
  // characters on, just past the replacement, which is also two characters long.
  for (size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", at + 2)) text.replace(at, 2, ",\r");
  return text;
}

class TfrmBrwsDir : public winui::Form {
 public:
  TfrmBrwsDir(int mode, std::string start, bool includeHidden, std::string help, std::string filters, std::string title)
      : Form(kTitle, 380, 440), mode_(mode), start_(std::move(start)), includeHidden_(includeHidden),
        help_(std::move(help)), filters_(std::move(filters)), prompt_(std::move(title)) {
    className_ = L"TfrmBrwsDir";
    resizable_ = true;
  }
  const std::string& Folder() const { return folder_; }
  enum { idPrompt = 100, idTree, idPath, idFilter, idOk, idInfo, idClose };

 protected:
  void OnCreate() override {
    promptPair_ = prompt_.empty() ? (mode_ == 1 ? kAssignTarget : kSelectSource)
                                  : TextPair{prompt_.c_str(), prompt_.c_str()};
    AddLabel(idPrompt, promptPair_, {8, 8, 364, 18}, akTopWide, SS_ENDELLIPSIS);
    AddControl(WC_TREEVIEWW, idTree, {nullptr, nullptr},
               WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
               {8, 30, 364, 296}, akAll);
    AddEdit(idPath, {8, 332, 364, 22}, akBottomWide);
    // The filter box exists only when filters were given, so g_filterIndex changes only in that
    // case.
    if (!filters_.empty()) {
      AddComboBox(idFilter, {8, 360, 364, 200}, akBottomWide, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
      FillFilterBox(Item(idFilter), filters_, g_filterIndex);
    }
    AddBitBtn(idOk, kOkText, {8, 407, 90, 25}, akBottomLeft, winui::Glyph::Yes, winui::clr::Navy, winui::clr::Blue);
    if (!help_.empty()) AddButton(idInfo, {"?", "?"}, {104, 407, 26, 25}, akBottomLeft);
    AddCloseButton(idClose);
    KeepCreatedSizeAsMinimum();
    tree_.Attach(Item(idTree), includeHidden_, true);
    // The Desktop node is filled and expanded first, so the path expansion below can walk down
    // from it.
    tree_.AddNode(TVI_ROOT, winui::ShellItem::SpecialFolder(CSIDL_DESKTOP));
    tree_.FillChildren(TreeView_GetRoot(Item(idTree)));
    TreeView_Expand(Item(idTree), TreeView_GetRoot(Item(idTree)), TVE_EXPAND);
    if (!start_.empty()) tree_.ExpandToPath(Utf8ToWide(start_));
    SetWindowTextW(Item(idPath), Utf8ToWide(start_).c_str());
    // OK starts enabled only when a start folder was given; after that, EN_CHANGE of the path edit
    // decides.
    EnableWindow(Item(idOk), !start_.empty());
  }

  void OnFirstActivate() override { ApplyRemembered(g_placement, Handle()); }

  bool OnCommand(int id, int code, HWND) override {
    switch (id) {
      case idPath:
        if (code == EN_CHANGE) EnableWindow(Item(idOk), GetWindowTextLengthW(Item(idPath)) > 0);
        return true;
      case idFilter:
        if (code == CBN_SELCHANGE) g_filterIndex = static_cast<int>(SendMessageW(Item(idFilter), CB_GETCURSEL, 0, 0));
        return true;
      case idInfo: {
        // In mode 1 the caller's help text comes first, broken at its commas, followed by a blank
        // line and then the fast-access note.
        std::string text = mode_ == 1 ? CommaBreaks(help_) + "\r\r" : std::string();
        winui::PromptText(Handle(), zmInfo, Utf8ToWide(text + Tr(kFastAccess)));
        return true;
      }
      case idOk:
        if (!IsWindowEnabled(Item(idOk))) return true;
        folder_ = AcceptTypedFolder(Handle(), WideToUtf8(ItemText(idPath)));
        // An empty result from AcceptTypedFolder keeps the dialog open, and the placement is not
        // remembered.
        if (folder_.empty()) return true;
        Remember(g_placement, Handle());
        Close(IDOK);
        return true;
      case idClose: Close(IDCANCEL); return true;
    }
    return false;
  }

  bool OnNotify(NMHDR* header, LRESULT& result) override {
    // The tree wrapper handles its own notifications first; only those it doesn't handle reach the
    // checks below.
    if (tree_.OnNotify(header, result)) return true;
    if (header->idFrom == idTree && header->code == TVN_SELCHANGEDW) {
      const winui::ShellItem* item = tree_.ItemOf(TreeView_GetSelection(Item(idTree)));
      const std::wstring path = item ? item->Path() : std::wstring();
      // Items without a filesystem path, such as virtual shell folders, leave the edit's text as
      // it was.
      if (!path.empty()) SetWindowTextW(Item(idPath), path.c_str());
      return true;
    }
    return Form::OnNotify(header, result);
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != winui::kQueryTree) return false;
    answer = winui::DescribeTreeView(Item(idTree));
    return true;
  }

 private:
  int mode_;
  std::string start_;
  bool includeHidden_;
  std::string help_, filters_, prompt_;
  TextPair promptPair_{nullptr, nullptr};
  winui::ShellFolderTree tree_;
  std::string folder_;
};

class TfrmCheck_BF : public winui::Form {
 public:
  TfrmCheck_BF() : Form(kTitle, 420, 200) { className_ = L"TfrmCheck_BF"; }
  enum { idHidden = 100, idFilter, idInput, idInputPath, idOutput, idOutputPath, idClose };

 protected:
  void OnCreate() override {
    AddCheckBox(idHidden, {"Hidden folders", "Скрытые папки"}, {10, 10, 190, 20});
    AddCheckBox(idFilter, {"Filter of text files", "Фильтр текстовых файлов"}, {210, 10, 200, 20});
    AddButton(idInput, {"Input folder", "Входная папка"}, {10, 44, 130, 26});
    AddLabel(idInputPath, {nullptr, nullptr}, {150, 48, 260, 20}, akTopWide, SS_PATHELLIPSIS | SS_SUNKEN);
    AddButton(idOutput, {"Output folder", "Выходная папка"}, {10, 80, 130, 26});
    AddLabel(idOutputPath, {nullptr, nullptr}, {150, 84, 260, 20}, akTopWide, SS_PATHELLIPSIS | SS_SUNKEN);
    AddCloseButton(idClose);
  }

  bool OnCommand(int id, int, HWND) override {
    if (id == idClose) {
      Close(IDCANCEL);
      return true;
    }
    if (id != idInput && id != idOutput) return false;
    const int mode = id == idOutput ? 1 : 0;
    const int label = id == idOutput ? idOutputPath : idInputPath;
    // The label's current text is the start folder, so each browse reopens at the last pick.
    std::string folder = WideToUtf8(ItemText(label));
    const bool hidden = SendMessageW(Item(idHidden), BM_GETCHECK, 0, 0) == BST_CHECKED;
    // The filter checkbox supplies the library's text-file filter string; when unchecked, no
    // filter box is shown.
    const std::string filter = SendMessageW(Item(idFilter), BM_GETCHECK, 0, 0) == BST_CHECKED ? Tr(winui::kTextFileFilter) : "";
    const std::string help = mode == 1 ? "If the specified folder does not exist, the program creates it" : "";
    // The label is updated only when the user confirmed with OK.
    if (BrowseFolderEx(Handle(), mode, folder, hidden, help, filter, "")) SetWindowTextW(Item(label), Utf8ToWide(folder).c_str());
    return true;
  }
};

}  // namespace

bool BrowseFolderEx(HWND owner, int mode, std::string& folder, bool includeHidden, const std::string& help,
                    const std::string& filters, const std::string& title) {
  TfrmBrwsDir form(mode, folder, includeHidden, help, filters, title);
  form.SetOwnerPlacement(winui::PlacementOf(owner ? owner : winui::MainWindowHandle()));
  if (form.ShowModal() != IDOK) return false;
  folder = form.Folder();
  return true;
}

void ShowCheckBrowseFolderEx() { winui::ShowTool<TfrmCheck_BF>(false); }

}  // namespace zelt::dialogs
