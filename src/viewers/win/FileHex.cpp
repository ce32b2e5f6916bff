// TfrmZeltFileHex: the whole-file hex view with its search (hex member of the find dialogs).
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include "base/Utf.h"
#include "ui/Messages.h"
#include "viewers/HexFormat.h"
#include "viewers/HexSearch.h"
#include "viewers/win/BinHexView.h"
#include "viewers/win/FindDialogs.h"
#include "viewers/win/Viewers.h"
#include "winui/Automation.h"
#include "winui/Form.h"
#include "winui/UserPrompt.h"

namespace zelt::viewers {
namespace {

using namespace winui;

// A modal whole-file hex viewer. It starts with a placeholder label and loads a file from an
// initial path, the Open dialog or a single dropped file. Load opens the file in the BinHex
// control, fills the size and path labels, and enables search only for files of more than 16
// bytes. OnCreate installs StartSearch as the shared find notification, and OnClosed restores the
// previous one. StartSearch turns the dialog's text into a byte pattern, either parsed hex digits
// or code page 1251 text. SearchAgain searches from nextSearch_, scrolls the hit's 16-byte line to
// the top and selects it. The percent label follows the view's BHN_SCROLL notifications.
const TextPair kTitle{"Hexadecimal representation file", "Шестнадцатеричное представление файла"};
const TextPair kOpen{"Open", "Открыть"};
const TextPair kOpenHint{" click here to open an existing file |", " нажмите здесь, чтобы открыть существующий файл |"};
const TextPair kCloseHint{" click here to close the application |", " нажмите здесь, чтобы закрыть приложение |"};
const TextPair kSearch{"Search", "Поиск"};
const TextPair kSearchHint{" click here to begin or continue search |", " нажмите здесь, чтобы начать или продолжить поиск |"};
const TextPair kFindItem{"Find the specified text", "Найти заданный текст"};
const TextPair kAgainItem{"Find the next occurrence of the text", "Найти следующее вхождение текста"};
const TextPair kDropHere{"Drag and drop file here\ror\rselect file to upload",
                         "Перетащите сюда файл\rили\rвыберите файл для загрузки"};
const TextPair kPleaseWait{"Please wait", "Пожалуйста, подождите"};
const TextPair kCannotOpen{"Cannot open the file", "Не удается открыть файл"};
const TextPair kHighlight{"Highlight of the line", "Выделить линии"};
const TextPair kSizeHint{" size of the current file: 0x%s |", " размер текущего файла: 0x%s |"};
const TextPair kSelectFile{"Please select source file", "Пожалуйста, выберите исходный файл"};
const TextPair kAnyFile{"Any file", "Любой файл"};
const TextPair kSingleFile{"The program handles only a single file", "Программа обрабатывает только одиночный файл"};
const TextPair kSearchComplete{"Search complete", "Поиск завершен"};
const TextPair kOddLength{"Number of characters is odd", "Количество символов нечетное"};
const TextPair kTooLong{"In text more 512 bytes", "В тексте более 512 байт"};
const TextPair kNotHex{"Is not hexadecimal value", "Не шестнадцатеричное значение"};

// Control ids, followed by the two commands of the Search popup menu.
enum { idClose = 100, idOpen, idSearch, idMessage, idView, idShading, idPercent, idSize, idPath };
enum { pmFind = 300, pmAgain };

class TfrmZeltFileHex : public Form {
 public:
  // horizontal and vertical are placement codes passed to PlaceOnWorkArea on first activation.
  // Only the minimum height is limited here.
  TfrmZeltFileHex(int horizontal, int vertical, std::wstring file)
      : Form(kTitle, 740, 420), horizontal_(horizontal), vertical_(vertical), initialFile_(std::move(file)) {
    minHeight_ = 111;
  }

 protected:
  void OnCreate() override {
    AddButton(idClose, kCloseText, {4, 4, 90, 26});
    SetHint(idClose, kCloseHint);
    AddButton(idOpen, kOpen, {98, 4, 90, 26});
    SetHint(idOpen, kOpenHint);
    AddButton(idSearch, kSearch, {192, 4, 90, 26});
    SetHint(idSearch, kSearchHint);
    AddCheckBox(idShading, kHighlight, {300, 8, 180, 18});
    AddLabel(idPercent, {"0", "0"}, {660, 8, 72, 18}, akTopRight, SS_RIGHT);
    view_ = AdoptControl(CreateBinHexView(Handle(), idView, 4, 36, 732, 350), {4, 36, 732, 350}, akAll);
    // The message label covers the same rectangle as the view. Load and ShowMessageLabel switch
    // which of the two is visible.
    AddLabel(idMessage, kDropHere, {4, 36, 732, 350}, akAll, SS_CENTER);
    SetStyle(idMessage, {L"Times New Roman", 48, fsItalic, clr::Silver});
    AddLabel(idSize, {"0", "0"}, {4, 392, 140, 20}, akBottomLeft, SS_SUNKEN);
    AddLabel(idPath, {"", ""}, {148, 392, 588, 20}, akBottomWide, SS_SUNKEN | SS_PATHELLIPSIS);
    ShowWindow(view_, SW_HIDE);
    // Search stays disabled, and the shading and percent controls stay hidden, until a file of
    // more than 16 bytes is loaded.
    EnableSearch(false);
    DragAcceptFiles(Handle(), TRUE);
    FindParams& p = SharedFindParams();
    savedNotification_ = p.notification;
    p.notification = [this] { StartSearch(); };
    // The hex find dialog starts out set to search downward.
    SetHexFindDialog(fdDown, 0);
  }

  void OnFirstActivate() override {
    const Point at = PlaceOnWorkArea(WindowWidth(), WindowHeight(), horizontal_, vertical_, WorkArea());
    SetWindowPos(Handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // The initial file is loaded only after the window has been placed, so the wait label appears
    // in the final position.
    if (!initialFile_.empty()) Load(initialFile_);
  }

  void OnClosed() override {
    DragAcceptFiles(Handle(), FALSE);
    HideFindDialog(FindMember::Hex);
    SharedFindParams().notification = savedNotification_;
  }

  bool OnCommand(int id, int code, HWND) override {
    switch (id) {
      case idClose: Close(); return true;
      case idOpen: OpenWithDialog(); return true;
      case idSearch: ShowSearchMenu(); return true;
      case pmFind: OpenFindDialog(); return true;
      case pmAgain: SearchAgain(); return true;
      case idShading:
        // The shading flag is the check box's current state, so each click toggles the view's
        // odd-line colouring.
        SendMessageW(view_, BHM_SETSHADING, SendMessageW(Item(idShading), BM_GETCHECK, 0, 0) == BST_CHECKED, 0);
        return true;
      case idView:
        // Only the scroll notification updates the percent label. Other codes from the view are
        // still reported as handled.
        if (code == BHN_SCROLL) UpdatePercent();
        return true;
      default: return false;
    }
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != kQueryLines) return false;
    answer = BinHex_Describe(view_);
    return true;
  }

  bool OnKey(WPARAM key) override {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (ctrl && key == 'F') { OpenFindDialog(); return true; }
    if (ctrl && key == 'O') { OpenWithDialog(); return true; }
    // F3 needs no check here, because SearchAgain ignores the key until a search has been started
    // on a searchable file.
    if (key == VK_F3) { SearchAgain(); return true; }
    return Form::OnKey(key);
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_DROPFILES) {
      HDROP drop = reinterpret_cast<HDROP>(wParam);
      // The index 0xFFFFFFFF makes DragQueryFileW return the number of dropped files.
      const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      std::wstring path;
      if (count == 1) {
        // The buffer is sized for the name plus its terminator. The second call returns the copied
        // length without the terminator, which trims the string.
        path.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
        path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
      }
      // The drop is released before Load, so a slow open does not hold it. Zero files or several
      // files only produce an error.
      DragFinish(drop);
      if (count == 1) Load(path);
      else Prompt(Handle(), zmError, kSingleFile);
      return 0;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  int WindowWidth() const { RECT r{}; GetWindowRect(Handle(), &r); return r.right - r.left; }
  int WindowHeight() const { RECT r{}; GetWindowRect(Handle(), &r); return r.bottom - r.top; }

  // Besides the button, this also shows or hides the shading box and the percent label, so they
  // only appear with a searchable file.
  void EnableSearch(bool on) {
    EnableWindow(Item(idSearch), on);
    ShowWindow(Item(idShading), on ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(idPercent), on ? SW_SHOW : SW_HIDE);
  }

  void ShowMessageLabel(const TextPair& text, COLORREF color) {
    SetText(idMessage, text);
    SetStyle(idMessage, {L"Times New Roman", 48, fsItalic, color});
    ShowWindow(view_, SW_HIDE);
    ShowWindow(Item(idMessage), SW_SHOW);
  }

  // Loads a file on demand: nothing of it is read until lines are drawn or searched.
  void Load(const std::wstring& path) {
    // Messages are pumped on both sides of the label change, so "Please wait" is painted before
    // the possibly slow open.
    ProcessMessages();
    ShowMessageLabel(kPleaseWait, clr::Gray);
    ProcessMessages();
    // A failed open keeps path_ and nextSearch_ from the previous file and hides the view.
    if (!BinHex_Open(view_, path)) {
      ShowMessageLabel(kCannotOpen, clr::Red);
      EnableSearch(false);
      return;
    }
    path_ = path;
    nextSearch_ = 0;  // a new file searches from its start
    const int64_t size = BinHex_GetInfo(view_).fileSize;
    SetWindowTextW(Item(idSize), CountText(size).c_str());
    // The hint names the size in hexadecimal too: at least 8 digits, more for 4 GiB and up.
    std::string digits;
    AppendOffset(digits, static_cast<uint64_t>(size));
    for (int lang = 0; lang < 2; ++lang) {
      std::string& hint = sizeHint_[lang];
      // Each language's template gets its "%s" replaced by the hex digits. The strings are kept in
      // sizeHint_, so the pointers handed to SetHint remain valid for the form's lifetime.
      hint = kSizeHint[static_cast<tZeltParam_Language>(lang)];
      hint.replace(hint.find("%s"), 2, digits);
    }
    SetHint(idSize, {sizeHint_[0].c_str(), sizeHint_[1].c_str()});
    SetWindowTextW(Item(idPath), path.c_str());
    SetWindowTextW(Item(idPercent), L"0");
    // A file of 16 bytes or less, a single line, cannot be searched. For example, a 16-byte file
    // loads with the Search button disabled.
    EnableSearch(size > 16);
    ShowWindow(Item(idMessage), SW_HIDE);
    ShowWindow(view_, SW_SHOW);
    SetFocus(view_);
  }

  void OpenWithDialog() {
    wchar_t file[MAX_PATH * 4] = {};
    const std::wstring title = WDisplay(kSelectFile);
    // The filter holds one name and pattern pair, followed by the empty string that ends the list
    // as GetOpenFileNameW requires.
    std::wstring filter = WDisplay(kAnyFile) + L'\0' + L"*.*" + L'\0' + L'\0';
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Handle();
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = static_cast<DWORD>(std::size(file));
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    // A cancelled dialog loads nothing and leaves the current file in place.
    if (GetOpenFileNameW(&ofn)) Load(file);
  }

  void ShowSearchMenu() {
    HMENU menu = CreatePopupMenu();
    // Find is grayed together with the Search button. Again is grayed until StartSearch has
    // accepted a pattern.
    AppendMenuW(menu, MF_STRING | (IsWindowEnabled(Item(idSearch)) ? 0 : MF_GRAYED), pmFind, W(kFindItem).c_str());
    AppendMenuW(menu, MF_STRING | (againEnabled_ ? 0 : MF_GRAYED), pmAgain, W(kAgainItem).c_str());
    RECT r{};
    GetWindowRect(Item(idSearch), &r);
    // The menu opens under the button. Without TPM_RETURNCMD, the chosen item arrives as a
    // WM_COMMAND with pmFind or pmAgain.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, r.left, r.bottom, 0, Handle(), nullptr);
    DestroyMenu(menu);
  }

  void OpenFindDialog() {
    if (IsWindowEnabled(Item(idSearch))) ShowFindDialog(FindMember::Hex, Handle(), fpLeft);
  }

  void UpdatePercent() {
    const BinHexInfo info = BinHex_GetInfo(view_);
    // The maxTopOffset guard avoids dividing by zero when the whole file fits on screen. For
    // example, a top of 0x500 out of a maximum of 0xA00 shows 50.
    if (info.maxTopOffset > 0 && IsWindowVisible(Item(idPercent)))
      SetWindowTextW(Item(idPercent), std::to_wstring(info.topOffset * 100 / info.maxTopOffset).c_str());
  }

  // The hex member's notification: runs only when the user pressed Find.
  void StartSearch() {
    FindParams& p = SharedFindParams();
    if (!p.searchRequested) return;
    if (p.Has(foHexString)) {
      // Any parse error is shown over the find dialog itself. It leaves pattern_, hexMode_ and the
      // Again state unchanged.
      const HexPattern parsed = ParseHexText(WideToUtf8(p.text));
      if (parsed.status != HexTextStatus::Ok) {
        const TextPair& text = parsed.status == HexTextStatus::OddLength ? kOddLength
                               : parsed.status == HexTextStatus::TooLong ? kTooLong : kNotHex;
        Prompt(FindDialogHandle(FindMember::Hex), zmError, text, true);
        return;
      }
      pattern_ = parsed.bytes;
      hexMode_ = true;
    } else {
      pattern_ = Utf8ToCp1251(WideToUtf8(p.text)).value_or(std::string());
      hexMode_ = false;
    }
    // "From the beginning" applies once: the search restarts at 0, and the dialog is switched back
    // to downward so the next Find continues.
    if (p.direction == fdFromBeginning) {
      nextSearch_ = 0;
      SetHexFindDialog(fdDown, hexMode_ ? 2 : 0);
    }
    againEnabled_ = true;
    SearchAgain();
  }

  void SearchAgain() {
    // Again needs a started search and an enabled Search button, that is, a loaded file of more
    // than 16 bytes.
    if (!againEnabled_ || !IsWindowEnabled(Item(idSearch))) return;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // Whole word is never used. The match-case argument is hexMode_, so hex bytes are compared
    // exactly and text is matched without case, whatever the dialog's case option says.
    const int64_t hit = pattern_.empty() ? -1 : BinHex_Find(view_, pattern_, nextSearch_, false, hexMode_);
    SetCursor(old);
    if (hit >= 0) {
      // The top is rounded down to the hit's 16-byte line. For example, a hit at 0x123 puts 0x120
      // at the top.
      BinHex_SetTop(view_, hit - hit % 16);
      BinHex_Select(view_, hit, static_cast<int64_t>(pattern_.size()));
      // The next search starts after the whole hit, so overlapping occurrences are skipped: "AA"
      // in "AAA" is found only at offset 0.
      nextSearch_ = hit + static_cast<int64_t>(pattern_.size());
      SetFocus(view_);
      return;
    }
    // After a miss, the dialog is switched to "from the beginning", so the next Find restarts at
    // 0. Meanwhile nextSearch_ keeps its place, and F3 would miss again.
    Prompt(Handle(), zmError, kSearchComplete, true);
    SetHexFindDialog(fdFromBeginning, hexMode_ ? 2 : 0);
  }

  int horizontal_, vertical_;
  std::wstring initialFile_;
  std::string sizeHint_[2];  // English and Russian hint of the size label
  std::wstring path_;
  HWND view_ = nullptr;
  // Offset where the next search starts. It is reset by Load and by a from-the-beginning search.
  int64_t nextSearch_ = 0;
  std::string pattern_;
  // True when pattern_ came from hex digits. It decides both the exact comparison and the dialog
  // setting passed to SetHexFindDialog.
  bool hexMode_ = false;
  bool againEnabled_ = false;
  // The shared find notification that was in place before this form, restored in OnClosed.
  std::function<void()> savedNotification_;
};

}  // namespace

// Runs the viewer modally near its owner. An empty file name opens it on the placeholder label.
void ShowHexFileView(HWND owner, int horizontal, int vertical, const std::wstring& file) {
  TfrmZeltFileHex form(horizontal, vertical, file);
  form.SetOwnerPlacement(PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::viewers
