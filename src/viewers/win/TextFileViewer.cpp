// TfrmZeltTextFile: a text file read-only in a rich-edit control, with selecting, copying and
// searching, and in its second variant saving (plain or rich text) and printing.
#include <windows.h>

#include <commdlg.h>
#include <richedit.h>
#include <windowsx.h>
#include <winspool.h>

#include "base/File.h"
#include "base/FileOps.h"
#include "base/Utf.h"
#include "shell/win/StartProgram.h"
#include "viewers/FindParams.h"
#include "viewers/TextFileView.h"
#include "viewers/TextSearch.h"
#include "viewers/win/Viewers.h"
#include "winui/Automation.h"
#include "winui/FilePick.h"
#include "winui/Form.h"
#include "winui/PopupMenu.h"
#include "winui/RichText.h"
#include "winui/SystemFind.h"
#include "winui/UserPrompt.h"
#include "winui/ZeltMenu.h"

namespace zelt::viewers {
namespace {

using namespace winui;

const TextPair kCaption{"View text file", "Просмотр текстового файла"};
const TextPair kFileMenu{"&File", "&Файл"}, kSave{"&Save...", "&Сохранить..."}, kPrint{"&Print...", "&Печать..."};
const TextPair kExplorer{"Explorer", "Проводник"}, kProperties{"Properties", "Cвойства"}, kClose{"Close", "Закрыть"};
const TextPair kEditMenu{"&Edit", "&Правка"}, kSelectAll{"Select All", "Выбрать всё"}, kCopy{"Copy", "Копировать"};
const TextPair kSearchMenu{"&Search", "&Поиск"}, kFind{"Find", "Найти"}, kAgain{"Search Again", "Искать далее"};
const TextPair kHelpMenu{"&Help", "&Помощь"}, kInformation{"Information", "Информация"};
const TextPair kAbout{"About...", "О программе..."};
const TextPair kInformationText{"If you want to see more information, \r please click the right mouse button",
                                "Если Вы хотите увидеть больше информации, \r нажмите правую кнопку мыши"};
const TextPair kAnyFile{"Any file|*.*|", "Любой файл|*.*|"};
const TextPair kSaveTitle{"Please assign target file", "Пожалуйста, назначьте целевой файл"};
const TextPair kCannotSave{"The file cannot be written:\r", "Не удается записать файл:\r"};
const TextPair kNoPrinter{"There is no printer to print on", "Нет принтера для печати"};
const TextPair kTooLarge{"The file is too large to view", "Файл слишком велик для просмотра"};

// Control IDs for the rich edit and the status bar.
enum { idView = 100, idStatus };
// Command IDs shared by the menu bar, the keyboard shortcuts and the context menu, which all route
// through OnCommand.
enum {
  cmSave = 300, cmPrint, cmExplorer, cmProperties, cmClose, cmSelectAll, cmCopy, cmFind, cmAgain, cmInformation, cmAbout
};

// The window's last rectangle in this run: a later viewer opens there.
RECT g_lastRect{};
// This is set only after a viewer closes; until then OnPlaced places the window from the request.
bool g_haveLastRect = false;

DWORD CALLBACK ReadFromString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  // The cookie is a pointer and a remaining byte count, both advanced on each call. A count of
  // zero reports 0 bytes, and the stream ends.
  auto* source = reinterpret_cast<std::pair<const char*, size_t>*>(cookie);
  const size_t n = std::min(source->second, static_cast<size_t>(size));
  memcpy(buffer, source->first, n);
  source->first += n;
  source->second -= n;
  *done = static_cast<LONG>(n);
  return 0;
}

DWORD CALLBACK WriteToString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  // Every byte the control offers is appended, and all of them are reported as written.
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(size));
  *done = size;
  return 0;
}

// Plain Unicode text in, never read as rich text whatever it starts with.
void StreamPlainTextIn(HWND rich, const std::u16string& text) {
  // The size is given in bytes: two per UTF-16 unit, as SF_UNICODE reads.
  std::pair<const char*, size_t> source{reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &ReadFromString};
  SendMessageW(rich, EM_STREAMIN, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&stream));
}

std::string StreamRtfOut(HWND rich) {
  std::string rtf;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&rtf), 0, &WriteToString};
  SendMessageW(rich, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  return rtf;
}

std::u16string PlainTextOf(HWND rich) {
  // 1200 is the UTF-16 code page. GTL_USECRLF counts each line break as CR LF, so the buffer is
  // large enough for the GT_USECRLF text read next.
  GETTEXTLENGTHEX length{GTL_USECRLF | GTL_PRECISE | GTL_NUMCHARS, 1200};
  const LRESULT chars = SendMessageW(rich, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
  // The extra unit leaves room for the terminating null that EM_GETTEXTEX writes.
  std::u16string text(static_cast<size_t>(chars > 0 ? chars : 0) + 1, u'\0');
  GETTEXTEX get{static_cast<DWORD>(text.size() * sizeof(char16_t)), GT_USECRLF, 1200, nullptr, nullptr};
  const LRESULT got = SendMessageW(rich, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()));
  // The string is cut to the number of characters actually copied, dropping the null.
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

// Writes a temporary file beside the target and puts it in the target's place when complete.
bool ReplaceFileContents(const std::string& target, const std::string& bytes) {
  const std::string temp = target + ".zelt-save.tmp";
  // The target changes only when both the write and the replacement succeed; otherwise the
  // temporary file is removed.
  if (WriteFileBytes(temp, bytes) && ReplaceFileWith(temp, target)) return true;
  RemoveFile(temp);
  return false;
}

std::wstring FileNameOf(const std::wstring& path) {
  // FileNameOf takes the part after the last slash or backslash, or the whole path when there is
  // none. For example, "C:\docs\a.txt" gives "a.txt".
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

class TfrmZeltTextFile : public Form {
 public:
  TfrmZeltTextFile(const TextViewRequest& request, ViewerText text)
      : Form(kCaption, 720, 460), request_(request), text_(std::move(text)),
        search_([this](const std::wstring& t, TextRange r, int flags) { return FindInView(t, r, flags); }) {
    className_ = L"TfrmZeltTextFile";
    resizable_ = true;
  }

 protected:
  void OnCreate() override {
    HWND view = AddRichEdit(idView, {0, 0, 720, 438}, akAll, true,
                            WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL);
    // This lifts the control's default text limit, so a large file is loaded in full.
    SendMessageW(view, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    StreamPlainTextIn(view, text_.text);
    // Loading the text does not count as a modification.
    SendMessageW(view, EM_SETMODIFY, FALSE, 0);
    status_ = MakeStatusBar(Handle(), idStatus);
    // The text is freed once it is in the control. Save later reads only text_.kind and
    // text_.utf8Mark.
    text_.text.clear();
    text_.text.shrink_to_fit();
  }

  void OnPlaced() override {
    // A later viewer takes the last closed viewer's position and size exactly.
    if (g_haveLastRect) {
      SetWindowPos(Handle(), nullptr, g_lastRect.left, g_lastRect.top, g_lastRect.right - g_lastRect.left,
                   g_lastRect.bottom - g_lastRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
    RECT r{};
    GetWindowRect(Handle(), &r);
    // The first viewer keeps its size and is placed on the work area by the request's horizontal
    // and vertical settings.
    const Point at = PlaceOnWorkArea(r.right - r.left, r.bottom - r.top, request_.horizontal, request_.vertical, WorkArea());
    SetWindowPos(Handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void OnFirstActivate() override {
    HWND view = Item(idView);
    const LRESULT lines = SendMessageW(view, EM_GETLINECOUNT, 0, 0);
    // FirstLineApplies decides from the requested line and the line count whether the view scrolls
    // at all.
    if (FirstLineApplies(request_.firstLine, lines)) {
      // The caret goes to the last line first, so the wanted line ends up at the top.
      const LRESULT last = SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
      SendMessageW(view, EM_SETSEL, static_cast<WPARAM>(last), last);
      SendMessageW(view, EM_SCROLLCARET, 0, 0);
      const LRESULT start = SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(request_.firstLine), 0);
      SendMessageW(view, EM_SETSEL, static_cast<WPARAM>(start), start);
      SendMessageW(view, EM_SCROLLCARET, 0, 0);
    }
    ShowPath();
    SetFocus(view);
  }

  void OnLanguage() override { BuildMenu(); }

  // The find dialog is closed with the window. The rectangle is saved for the next viewer only
  // when GetWindowRect succeeds.
  void OnClosed() override {
    find_.Close();
    if (GetWindowRect(Handle(), &g_lastRect)) g_haveLastRect = true;
  }

  bool OnKey(WPARAM key) override {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // Ctrl+F opens the find dialog, the same as the menu command.
    if (ctrl && key == 'F') return OnCommand(cmFind, 0, nullptr);
    // F3 repeats the search only once a search has enabled it; otherwise the key goes to the form.
    if (key == VK_F3 && search_.AgainEnabled()) return OnCommand(cmAgain, 0, nullptr);
    return Form::OnKey(key);
  }

  bool OnCommand(int id, int, HWND) override {
    HWND view = Item(idView);
    switch (id) {
      case cmSave: Save(); return true;
      case cmPrint: Print(); return true;
      case cmExplorer: ExploreFolder(Handle(), FolderOf(request_.path)); return true;
      case cmProperties: ShowShellProperties(Handle(), request_.path); return true;
      case cmClose: Close(); return true;
      case cmSelectAll: SendMessageW(view, EM_SETSEL, 0, -1); return true;
      case cmCopy: SendMessageW(view, WM_COPY, 0, 0); return true;
      // The search runs downward only, and the up/down choice is hidden from the dialog.
      case cmFind: find_.Open(Handle(), FR_DOWN | FR_HIDEUPDOWN); return true;
      case cmAgain: Report(search_.SearchAgain(Length())); return true;
      case cmInformation: Prompt(Handle(), zmInfo, kInformationText); return true;
      case cmAbout: ShowAbout(Handle()); return true;
      default: return false;
    }
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // When the find dialog asks to search, the callback passes on only the match-case and
    // whole-word flags, and searches from the current selection.
    const bool found = find_.HandleMessage(msg, lParam, [this](const std::wstring& text, DWORD flags) {
      CHARRANGE sel{};
      SendMessageW(Item(idView), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
      const int richFlags = static_cast<int>(flags & (FR_MATCHCASE | FR_WHOLEWORD));
      Report(search_.FindNext(text, richFlags, {sel.cpMin, sel.cpMax}, Length()));
    });
    if (found) return 0;
    switch (msg) {
      case WM_SIZE:
        if (status_) {
          // The status bar sizes itself to the parent when it receives WM_SIZE. The path is then
          // shown again because its ellipsis depends on the new width.
          SendMessageW(status_, WM_SIZE, 0, 0);
          ShowPath();
        }
        break;
      case WM_CONTEXTMENU:
        // The popup menu appears only for right-clicks in the text view.
        if (reinterpret_cast<HWND>(wParam) == Item(idView)) {
          ShowPopup(lParam);
          return 0;
        }
        break;
      case WM_MEASUREITEM:
        // The menu items are measured and drawn by the Zelt menu helpers; other owner-drawn items
        // fall through.
        if (MeasureZeltMenuItem(Handle(), *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
        break;
      case WM_DRAWITEM:
        if (DrawZeltMenuItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
      default: break;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

  // Tests read the text (kQueryRichText) and the selection with the search state (kQueryLines:
  // start TAB end TAB Search Again enabled).
  bool OnAutomation(WPARAM query, std::wstring& answer) override {
    if (query == kQueryRichText) {
      answer = DescribeRichEdit(Item(idView), 20000);
      return true;
    }
    if (query != kQueryLines) return false;
    CHARRANGE sel{};
    SendMessageW(Item(idView), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    // An example answer is "12\t17\t1": the selection runs from 12 to 17, and Search Again is
    // enabled.
    answer = std::to_wstring(sel.cpMin) + L"\t" + std::to_wstring(sel.cpMax) + L"\t" + (search_.AgainEnabled() ? L"1" : L"0");
    return true;
  }

 private:
  void BuildMenu() {
    // With no text in the view, Save and Print are greyed.
    const bool hasLines = GetWindowTextLengthW(Item(idView)) > 0;
    HMENU bar = CreateMenu();
    auto item = [](HMENU menu, int id, const TextPair& text, bool enabled = true) {
      AppendMenuW(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), static_cast<UINT_PTR>(id), W(text).c_str());
    };
    HMENU file = CreatePopupMenu();
    // Save and Print exist only in the second variant, the one the request asks for.
    if (request_.saveAndPrint) {
      item(file, cmSave, kSave, hasLines);
      item(file, cmPrint, kPrint, hasLines);
      AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    }
    item(file, cmExplorer, kExplorer);
    item(file, cmProperties, kProperties);
    item(file, cmClose, kClose);
    HMENU edit = CreatePopupMenu();
    item(edit, cmSelectAll, kSelectAll);
    item(edit, cmCopy, kCopy);
    HMENU search = CreatePopupMenu();
    item(search, cmFind, kFind);
    // Search Again stays greyed until search_ allows it. Report rebuilds the menu after each
    // search so the item follows that state.
    item(search, cmAgain, kAgain, search_.AgainEnabled());
    HMENU help = CreatePopupMenu();
    item(help, cmInformation, kInformation);
    item(help, cmAbout, kAbout);
    for (const auto& [menu, caption] : {std::pair{file, &kFileMenu}, {edit, &kEditMenu}, {search, &kSearchMenu}, {help, &kHelpMenu}})
      AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), W(*caption).c_str());
    ApplyZeltMenus(bar);
    HMENU old = GetMenu(Handle());
    SetMenu(Handle(), bar);
    // The new bar is attached before the old one is destroyed, and DestroyMenu frees the old bar's
    // submenus with it.
    if (old) DestroyMenu(old);
  }

  void ShowPath() {
    if (!status_) return;
    SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L""));
    ShowPathInStatusBar(status_, 0, request_.path);
  }

  void ShowPopup(LPARAM at) {
    POINT screen{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // A context menu opened from the keyboard gives (-1, -1); the menu then appears at the cursor.
    if (screen.x == -1 && screen.y == -1) GetCursorPos(&screen);
    CHARRANGE sel{};
    SendMessageW(Item(idView), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    // The Copy entry's third value is true when the selection is empty.
    const std::vector<PopupItem> items = {{cmSelectAll, W(kSelectAll)}, {cmCopy, W(kCopy), sel.cpMax <= sel.cpMin}};
    if (const UINT chosen = TrackPopupItems(Handle(), items, screen, ImageListLayout(nullptr)))
      OnCommand(static_cast<int>(chosen), 0, nullptr);
  }

  int64_t Length() const {
    // Without GTL_USECRLF the count is in the control's own character positions, the same units
    // that EM_SETSEL and EM_FINDTEXTEXW use.
    GETTEXTLENGTHEX length{GTL_PRECISE | GTL_NUMCHARS, 1200};
    return SendMessageW(Item(idView), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
  }

  TextRange FindInView(const std::wstring& text, TextRange range, int flags) const {
    FINDTEXTEXW find{};
    // FR_DOWN is always added, so the search runs forward from range.start to range.end.
    find.chrg = {static_cast<LONG>(range.start), static_cast<LONG>(range.end)};
    find.lpstrText = text.c_str();
    const LRESULT at = SendMessageW(Item(idView), EM_FINDTEXTEXW, static_cast<WPARAM>(FR_DOWN | flags),
                                    reinterpret_cast<LPARAM>(&find));
    // No match gives {-1, -1}; otherwise the result is the range found.
    if (at < 0) return {-1, -1};
    return {find.chrgText.cpMin, find.chrgText.cpMax};
  }

  // Shows what a search came to; the continue question runs the search again from the top.
  void Report(TextSearchOutcome outcome) {
    // An empty search text, or a match, ends the loop. Any other outcome asks whether to continue,
    // and each Yes searches again from the top until a match, an empty text or a No.
    for (;;) {
      if (outcome == TextSearchOutcome::EmptyText) {
        Prompt(Handle(), zmError, kSearchTextEmpty);
        break;
      }
      if (outcome == TextSearchOutcome::Found) {
        HWND view = Item(idView);
        const TextRange m = search_.Match();
        SendMessageW(view, EM_SETSEL, static_cast<WPARAM>(m.start), static_cast<LPARAM>(m.end));
        SendMessageW(view, EM_SCROLLCARET, 0, 0);
        break;
      }
      if (PromptText(Handle(), zmQuestion, ContinueSearchQuestion(search_.Text(), InterfaceLanguage())) != IDYES) break;
      outcome = search_.SearchFromTop(Length());
    }
    BuildMenu();
  }

  void Save() {
    const std::wstring name = FileNameOf(request_.path);
    const size_t dot = name.find_last_of(L'.');
    // The file name's extension becomes the dialog's default extension. For example, "notes.txt"
    // gives "txt"; a name with no dot gives none.
    const std::wstring extension = dot == std::wstring::npos ? L"" : name.substr(dot + 1);
    const std::string target = PickSaveFile(Handle(), kSaveTitle, kAnyFile, WideToUtf8(request_.path),
                                            extension.empty() ? nullptr : extension.c_str());
    // An empty target means the dialog was cancelled.
    if (target.empty()) return;
    HWND view = Item(idView);
    const std::string bytes =
        SavesAsRichText(target) ? StreamRtfOut(view) : PlainTextBytes(PlainTextOf(view), text_.kind, text_.utf8Mark);
    if (!ReplaceFileContents(target, bytes)) PromptText(Handle(), zmError, W(kCannotSave) + Utf8ToWide(target));
  }

  // Any printer at all? Without one the print dialog only fails (or shows the system's own box).
  static bool HasPrinter() {
    DWORD needed = 0, count = 0;
    // Level 4 with no buffer only reports the bytes it would need. A nonzero need means at least
    // one local or connected printer exists.
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    return needed > 0;
  }

  void Print() {
    if (!HasPrinter()) {
      Prompt(Handle(), zmError, kNoPrinter);
      return;
    }
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Handle();
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    if (!PrintDlgW(&dialog)) {
      if (CommDlgExtendedError() != 0) Prompt(Handle(), zmError, kNoPrinter);  // 0: the user cancelled
      return;
    }
    // The printer DC and both handles returned by the dialog are freed after printing.
    PrintTo(dialog.hDC);
    DeleteDC(dialog.hDC);
    if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  }

  // Page after page through the control's own formatting, with the file name as the title.
  void PrintTo(HDC dc) {
    const std::wstring title = FileNameOf(request_.path);
    DOCINFOW doc{sizeof doc, title.c_str(), nullptr, nullptr, 0};
    if (StartDocW(dc, &doc) <= 0) {
      Prompt(Handle(), zmError, kNoPrinter);
      return;
    }
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    FORMATRANGE range{};
    range.hdc = range.hdcTarget = dc;
    // The page is measured in twips, 1440 to the inch. For example, 4960 pixels at 600 DPI gives
    // 4960 · 1440 / 600 = 11904.
    range.rcPage = {0, 0, MulDiv(GetDeviceCaps(dc, PHYSICALWIDTH), 1440, dpiX),
                    MulDiv(GetDeviceCaps(dc, PHYSICALHEIGHT), 1440, dpiY)};
    // A margin of 720 twips, half an inch, is left on each side.
    range.rc = {720, 720, range.rcPage.right - 720, range.rcPage.bottom - 720};
    const LONG end = static_cast<LONG>(Length());
    HWND view = Item(idView);
    for (LONG at = 0; at < end;) {
      if (StartPage(dc) <= 0) break;
      range.chrg = {at, -1};
      // EM_FORMATRANGE prints the page starting at `at` and returns the first character that did
      // not fit, where the next page begins.
      const LONG next = static_cast<LONG>(SendMessageW(view, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range)));
      EndPage(dc);
      // A page that advances nothing ends the loop, so it cannot repeat the same page forever.
      if (next <= at) break;
      at = next;
    }
    // EM_FORMATRANGE with a zero lParam frees the formatting data the control cached for printing.
    SendMessageW(view, EM_FORMATRANGE, FALSE, 0);
    EndDoc(dc);
  }

  static std::wstring FolderOf(const std::wstring& path) {
    // FolderOf keeps the trailing slash. A path with no slash is returned whole.
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(0, slash + 1);
  }

  TextViewRequest request_;
  ViewerText text_;
  TextSearch search_;
  SystemFindDialog find_;
  HWND status_ = nullptr;
};

}  // namespace

bool ViewTextFile(HWND owner, const TextViewRequest& request) {
  ViewerText text = LoadViewerText(WideToUtf8(request.path));
  // Only a file that LoadViewerText finds not to be text returns false.
  if (text.status == ViewerText::NotText) return false;
  if (text.status == ViewerText::TooLarge) {
    Prompt(owner, zmError, kTooLarge);
    // A file that is too large is reported here and still counts as handled.
    return true;
  }
  TfrmZeltTextFile form(request, std::move(text));
  form.SetOwnerPlacement(PlacementOf(owner));
  // The viewer is modal, so the form and its text live only until it closes.
  form.ShowModal();
  return true;
}

}  // namespace zelt::viewers
