// TfrmZeltFileDump and TfrmZeltFileDumpEx: frames around our hex/binary viewer control
// that choose its mode, search in it, copy from it and report the file's size.
#include <windows.h>

#include <shellapi.h>

#include "base/File.h"
#include "base/Utf.h"
#include "shell/win/MenuTableWin.h"
#include "shell/win/StartProgram.h"
#include "viewers/HexSearch.h"
#include "viewers/TextSearch.h"
#include "viewers/win/BinHexView.h"
#include "viewers/win/FindDialogs.h"
#include "viewers/win/Viewers.h"
#include "winui/Automation.h"
#include "winui/Form.h"
#include "winui/SystemFind.h"
#include "winui/UserPrompt.h"

namespace zelt::viewers {
namespace {

using namespace winui;

// A modal frame around the BinHex control that opens one file once, in OnCreate, and shows either
// the view or a busy label. It offers HEX and BIN mode buttons, copy, search, shell properties and
// the calculator, through a menu that BuildMenu rebuilds whenever the Search Again state or the
// language changes. The flag ex_ selects between two variants. The plain one searches through a
// system find dialog whose messages arrive in OnMessage. The extended one uses the shared Basic
// find dialog, through a notification installed in OnCreate and restored in OnClosed. Both routes
// end in OnFindConfirmed, which turns the text into code page 1251 bytes. SearchAgain then
// searches from start_ and offers to wrap to the start on a miss.
const TextPair kTitle{"View the file in hex/binary format", "Просмотр файла в шестнадцатеричном/двоичном формате"};
const TextPair kTitleEx{"Viewing of contents of the file in hexadecimal format",
                        "Просмотр содержимого файла в шестнадцатеричном формате"};
const TextPair kMode{"Review mode: ", "Режим просмотра: "};
const TextPair kModeEx{"   Review mode: ", "   Режим просмотра: "};
const TextPair kHexHint{" Hexadecimal |", " Шестнадцатеричный |"};
const TextPair kBinaryHint{" Binary (fixed line length) |", " Двоичный (фиксированная длина строки) |"};
const TextPair kHexHintEx{" viewing in hexadecimal format |", " просмотр в шестнадцатеричном формате |"};
const TextPair kBinaryHintEx{" viewing in texting format \r (fixed line length) |",
                             " просмотр в текстовом формате \r (фиксированная длина строки) |"};
const TextPair kBusy{"The program cannot access the file because\rit is being used by another process",
                     "Программа не может получить доступ к файлу,\rтак как этот файл занят другим процессом"};
const TextPair kBusyEx{"The program cannot access the file because it is being used by another process",
                       "Программа не может получить доступ к файлу, так как этот файл занят другим процессом"};
const TextPair kSizeHint{" file size |", " размер файла |"};
const TextPair kFileMenu{"&File", "&Файл"}, kProperties{"&Properties", "&Свойства"}, kCloseItem{"&Close", "&Закрыть"};
const TextPair kEditMenu{"&Edit", "&Правка"}, kCopy{"&Copy\tCtrl+C", "&Копировать\tCtrl+C"};
const TextPair kSearchMenu{"&Search", "&Поиск"}, kFindItem{"&Find...\tCtrl+F", "&Найти...\tCtrl+F"};
const TextPair kAgainItem{"Search &Again\tF3", "Искать &далее\tF3"};
const TextPair kToolsMenu{"&Tools", "&Сервис"}, kCalculator{"&Calculator", "&Калькулятор"};
const TextPair kHelpMenu{"&Help", "&Справка"}, kAbout{"&About...", "&О программе..."};
// Control ids of the frame, kept apart from the menu command ids below.
enum { idModeLabel = 100, idHex, idBinary, idView, idBusy, idSize, idPath };
enum { cmProperties = 300, cmClose, cmCopy, cmFind, cmAgain, cmCalculator, cmAbout };

class FileDumpForm : public Form {
 public:
  // The plain variant is always built with the calculator on. The window can be resized, but not
  // below 272 by 131.
  FileDumpForm(bool extended, std::wstring path, bool calculator)
      : Form(extended ? kTitleEx : kTitle, 780, 440), ex_(extended), path_(std::move(path)), calculator_(calculator) {
    resizable_ = true;
    minWidth_ = 272;
    minHeight_ = 131;
  }

 protected:
  void OnCreate() override {
    AddLabel(idModeLabel, ex_ ? kModeEx : kMode, {4, 8, 150, 18});
    AddButton(idHex, {"HEX", "HEX"}, {156, 4, 60, 24});
    AddButton(idBinary, {"BIN", "BIN"}, {218, 4, 60, 24});
    SetHint(idHex, ex_ ? kHexHintEx : kHexHint);
    SetHint(idBinary, ex_ ? kBinaryHintEx : kBinaryHint);
    // The view is anchored on all sides, so it follows the frame when resized.
    view_ = AdoptControl(CreateBinHexView(Handle(), idView, 4, 32, 772, 380), {4, 32, 772, 380}, akAll);
    // The busy label lies over the view's area, and exactly one of the two is shown, depending on
    // accessible_.
    AddLabel(idBusy, ex_ ? kBusyEx : kBusy, {4, 120, 772, 80}, akTopWide, SS_CENTER);
    AddLabel(idSize, {"", ""}, {4, 416, 150, 20}, akBottomLeft, SS_SUNKEN);
    SetHint(idSize, kSizeHint);
    AddLabel(idPath, {"", ""}, {158, 416, 618, 20}, akBottomWide, SS_SUNKEN | SS_PATHELLIPSIS);
    SetWindowTextW(Item(idPath), path_.c_str());
    // Accessible when it opens for reading: the viewer never needs more.
    accessible_ = BinHex_Open(view_, path_);
    // When the open fails, the size is the -1 of "no file open", but searchable_ is false anyway
    // then.
    const int64_t size = BinHex_GetInfo(view_).fileSize;
    // The plain variant can search any opened file, even an empty one. The extended variant needs
    // at least one byte. For example, a 0-byte file in the extended frame opens, but the mode
    // buttons stay hidden and the Edit and Search menus are left out.
    searchable_ = accessible_ && (!ex_ || size > 0);
    ShowWindow(Item(idBusy), accessible_ ? SW_HIDE : SW_SHOW);
    ShowWindow(view_, accessible_ ? SW_SHOW : SW_HIDE);
    for (int id : {idModeLabel, idHex, idBinary}) ShowWindow(Item(id), searchable_ ? SW_SHOW : SW_HIDE);
    if (accessible_) SetWindowTextW(Item(idSize), (L" " + CountText(size) + L" ").c_str());
    if (ex_) {
      FindParams& p = SharedFindParams();
      // The previous notification is kept here and put back in OnClosed, because the shared dialog
      // serves other windows too.
      savedNotification_ = p.notification;
      p.notification = [this] {
        const FindParams& params = SharedFindParams();
        // The notification also fires for changes that are not a search request, and those are
        // ignored.
        if (params.searchRequested) OnFindConfirmed(params.text, params.Has(foWholeWord), params.Has(foMatchCase));
      };
    }
  }

  void OnLanguage() override { BuildMenu(); }

  // The shared dialog is hidden before the old notification returns, so a late confirm cannot
  // reach a closing form.
  void OnClosed() override {
    findDialog_.Close();
    if (ex_) {
      HideFindDialog(FindMember::Basic);
      SharedFindParams().notification = savedNotification_;
    }
  }

  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query != kQueryLines) return false;
    answer = BinHex_Describe(view_);
    return true;
  }

  // Ctrl+F and Ctrl+C work only when searching is allowed. F3 works only after a confirmed,
  // non-empty search has turned againEnabled_ on.
  bool OnKey(WPARAM key) override {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (ctrl && key == 'F' && searchable_) { OpenFind(); return true; }
    if (ctrl && key == 'C' && searchable_) { BinHex_Copy(view_); return true; }
    if (key == VK_F3 && againEnabled_) { SearchAgain(); return true; }
    return Form::OnKey(key);
  }

  bool OnCommand(int id, int, HWND) override {
    switch (id) {
      case idHex: BinHex_SetMode(view_, vbmodeHex); return true;
      case idBinary: BinHex_SetMode(view_, vbmodeBinary); return true;
      case cmProperties: ShowProperties(); return true;
      case cmClose: Close(); return true;
      case cmCopy: BinHex_Copy(view_); return true;
      case cmFind: OpenFind(); return true;
      case cmAgain: SearchAgain(); return true;
      case cmCalculator: StartCalculator(); return true;
      case cmAbout: ShowAbout(Handle()); return true;
      default: return false;
    }
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Every message is offered to the system find dialog first. The FR_WHOLEWORD and FR_MATCHCASE
    // flags become the two search options.
    const bool found = findDialog_.HandleMessage(msg, lParam, [this](const std::wstring& text, DWORD flags) {
      OnFindConfirmed(text, flags & FR_WHOLEWORD, flags & FR_MATCHCASE);
    });
    if (found) return 0;
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  // A new bar is built on every call, and Search Again is grayed until againEnabled_. In the
  // extended variant, File holds only Close, Tools appears only with calculator_, and Help appears
  // only there.
  void BuildMenu() {
    HMENU bar = CreateMenu();
    auto popup = [&](const TextPair& caption, std::initializer_list<std::pair<int, const TextPair*>> items) {
      HMENU menu = CreatePopupMenu();
      for (const auto& [id, text] : items) {
        const UINT grayed = id == cmAgain && !againEnabled_ ? MF_GRAYED : 0;
        AppendMenuW(menu, MF_STRING | grayed, static_cast<UINT_PTR>(id), W(*text).c_str());
      }
      AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), W(caption).c_str());
    };
    // A plain frame whose file could not be opened gets no menu at all, and the unused bar is
    // destroyed at the end.
    if (!accessible_ && !ex_) {
      SetMenu(Handle(), nullptr);  // nothing to offer
    } else {
      if (ex_) popup(kFileMenu, {{cmClose, &kCloseItem}});
      else popup(kFileMenu, {{cmProperties, &kProperties}, {cmClose, &kCloseItem}});
      if (searchable_) {
        popup(kEditMenu, {{cmCopy, &kCopy}});
        popup(kSearchMenu, {{cmFind, &kFindItem}, {cmAgain, &kAgainItem}});
      }
      if (!ex_ || calculator_) popup(kToolsMenu, {{cmCalculator, &kCalculator}});
      if (ex_) popup(kHelpMenu, {{cmAbout, &kAbout}});
      // The old bar is destroyed only after the new one is attached, so the window never points at
      // a destroyed menu.
      HMENU old = GetMenu(Handle());
      SetMenu(Handle(), bar);
      if (old) DestroyMenu(old);
      return;
    }
    DestroyMenu(bar);
  }

  void OpenFind() {
    if (!searchable_) return;
    if (ex_) {
      ShowFindDialog(FindMember::Basic, Handle(), fpDefault);
      return;
    }
    findDialog_.Open(Handle());
  }

  void OnFindConfirmed(const std::wstring& text, bool wholeWord, bool matchCase) {
    // Only the plain variant rejects blank text. The rejection also turns Search Again off and
    // grays its menu item.
    if (!ex_ && TrimBlanks(text).empty()) {
      Prompt(Handle(), zmError, kSearchTextEmpty);
      SetAgain(false);
      return;
    }
    SetAgain(true);
    // The comparison ignores case. A different text restarts from offset 0, while the same text,
    // even in another case, continues from start_. For example, "abc" followed by "ABC" goes on
    // after the last hit.
    if (lstrcmpiW(text.c_str(), text_.c_str()) != 0) {
      text_ = text;
      start_ = 0;
    }
    wholeWord_ = wholeWord;
    matchCase_ = matchCase;
    SearchAgain();
  }

  void SearchAgain() {
    // Text that does not convert gives an empty pattern, and an empty pattern is treated as a miss
    // without calling the view.
    const std::string pattern = Utf8ToCp1251(WideToUtf8(text_)).value_or(std::string());
    for (;;) {
      const int64_t hit = pattern.empty() ? -1 : BinHex_Find(view_, pattern, start_, wholeWord_, matchCase_);
      if (hit >= 0) {
        // The selection length is the number of bytes in the code page 1251 pattern, not the
        // number of wide characters.
        BinHex_Select(view_, hit, static_cast<int64_t>(pattern.size()));
        start_ = hit + 1;  // overlapping occurrences are found too
        SetForegroundWindow(Handle());
        SetFocus(view_);
        return;
      }
      // On a miss, Yes resets start_ to 0 and searches again. Any other answer leaves start_ where
      // it was and stops.
      if (PromptText(Handle(), zmWarning, ContinueSearchQuestion(text_, InterfaceLanguage())) != IDYES) return;
      start_ = 0;
    }
  }

  // The menu is rebuilt so that the grayed state of Search Again follows the flag.
  void SetAgain(bool on) {
    againEnabled_ = on;
    BuildMenu();
  }

  void ShowProperties() { ShowShellProperties(Handle(), path_); }

  // Started by the full path where it was found, never by a bare name.
  void StartCalculator() { StartProgram(Handle(), SystemProgramPath(1)); }

  // Selects the extended variant: its captions, its find route and its menu layout.
  bool ex_;
  std::wstring path_;
  bool calculator_;
  HWND view_ = nullptr;
  // accessible_ means the view opened the file. searchable_ additionally applies the extended
  // variant's non-empty rule.
  bool accessible_ = false, searchable_ = false, againEnabled_ = false;
  std::wstring text_;
  // Offset of the next search. It is set to one past the last hit, and to 0 when the text changes
  // or the user agrees to wrap.
  int64_t start_ = 0;
  bool wholeWord_ = false, matchCase_ = false;
  SystemFindDialog findDialog_;
  // The shared find notification that was in place before this form, used only by the extended
  // variant.
  std::function<void()> savedNotification_;
};

class TfrmZeltFileDump : public FileDumpForm {
 public:
  explicit TfrmZeltFileDump(std::wstring path) : FileDumpForm(false, std::move(path), true) {}
};

class TfrmZeltFileDumpEx : public FileDumpForm {
 public:
  TfrmZeltFileDumpEx(std::wstring path, bool calculator) : FileDumpForm(true, std::move(path), calculator) {}
};

}  // namespace

// Runs the plain frame modally near its owner.
void ShowFileDump(HWND owner, const std::wstring& file) {
  TfrmZeltFileDump form(file);
  form.SetOwnerPlacement(PlacementOf(owner));
  form.ShowModal();
}

// Runs the extended frame modally. withCalculator decides whether the Tools menu appears.
void ShowFileDumpEx(HWND owner, const std::wstring& file, bool withCalculator) {
  TfrmZeltFileDumpEx form(file, withCalculator);
  form.SetOwnerPlacement(PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::viewers
