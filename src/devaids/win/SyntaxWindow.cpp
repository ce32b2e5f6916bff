/*
 * A modal viewer that loads a Delphi project, unit or form file, colours it through HighlightFile
 * while a progress window runs, and shows the result in a rich-edit control, with an object tree
 * beside it for form files. Opening runs OpenFile, then HighlightFile, then Show, which splits the
 * rich text into pieces: the first is streamed at once and a zero-interval timer appends the rest
 * through AppendNextPiece. Tree and text follow each other: choosing a node scrolls its line to
 * the top, and moving the caret selects the object at that line. The syncing_ flag keeps each
 * side's own notifications from echoing back to the other.
 */
#include "devaids/win/SyntaxWindow.h"
#include "ui/Messages.h"

// The program's headers come before the COM-minded system headers, whose "interface" macro
// would break a parameter of that name in the language header.
#include "base/Utf.h"
#include "devaids/SyntaxView.h"
#include "devaids/win/SyntaxProgressWindow.h"
#include "winui/Automation.h"
#include "winui/Form.h"
#include "winui/ProgressWindow.h"
#include "winui/Splitter.h"
#include "winui/UserPrompt.h"
#include "winui/RichText.h"

#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>
#include <shlwapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zelt::devaids {

namespace {

using namespace zelt::winui;

// Each pair gives the English text and then the Russian; the dialog title also serves as the
// loading panel's idle caption.
const TextPair kCaption{"Viewing the source file (Borland) in the Delphi syntax",
                        "Просмотр исходного файла (Borland) в синтаксисе Delphi"};
const TextPair kDialogTitle{"Please select source file “Delphi” to view",
                            "Пожалуйста, выберите исходный файл “Delphi” для просмотра"};
const TextPair kLoading{"Loading...\n\nPlease wait", "Загрузка...\n\nПожалуйста, подождите"};
const TextPair kOpenText{"&Open...", "&Открыть..."};
const TextPair kOpenHint{" open an existing file |", " открыть существующий файл |"};
const TextPair kExpandText{"&Expand", "&Развернуть"};
const TextPair kExpandHint{" expand all tree nodes |", " развернуть все узлы дерева |"};
const TextPair kCollapseText{"C&ollapse", "&Свернуть"};
const TextPair kCollapseHint{" collapse all nodes of the tree |", " свернуть все узлы дерева |"};
const TextPair kProgressCaption{"Colouring the syntax", "Раскраска синтаксиса"};

constexpr int kMinSide = 66;  // the splitter keeps each side at least this wide
constexpr int kSplitter = 5;
// Heights kept free at the bottom for the status bar and the button row, in unscaled pixels;
// Centre scales them.
constexpr int kStatusHeight = 22;
constexpr int kButtonRow = 40;
constexpr size_t kRtfPieceBytes = 48 * 1024;  // about a tenth of a second of the control's work
// The only timer id that WM_TIMER handles here; other ids go on to Form.
constexpr UINT_PTR kPieceTimer = 1;

// Each UTF-16 unit becomes one wchar_t, which is one-to-one because wchar_t is 16 bits on Windows.
std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }
std::wstring Decode(std::string_view bytes, TextEncoding encoding) { return Wide(DecodeText(bytes, encoding)); }

// Asks the user's locale for its thousands separator, starting from a comma already in the buffer,
// and returns it as UTF-8 for the highlighter options.
std::string SystemThousandsSeparator() {
  wchar_t separator[8] = L",";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
  return WideToUtf8(separator);
}

class TfrmSyntax : public Form {
 public:
  // The requested file is kept until the first activation; an empty name means the open dialog is
  // shown instead.
  explicit TfrmSyntax(std::wstring file) : Form(kCaption, 820, 560), initialFile_(std::move(file)) {
    resizable_ = true;
    minWidth_ = 420;
    minHeight_ = 300;
  }

 protected:
  enum { idLoading = 100, idTree, idText, idStatus, btnOpen, btnExpanding, btnCollapsed, btnClose };

  void OnCreate() override {
    // The loading label, tree and text all start with a placeholder rectangle; LayoutCentre gives
    // them their real sizes on every WM_SIZE and every change of view.
    AddLabel(idLoading, kDialogTitle, {0, 0, 10, 10}, akTopLeft, SS_CENTER | SS_CENTERIMAGE);
    SetStyle(idLoading, {L"Times New Roman", 32, fsBold | fsItalic, clr::Silver});
    AddControl(WC_TREEVIEWW, idTree, {nullptr, nullptr},
               WS_TABSTOP | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
               {0, 0, 10, 10});
    AddRichEdit(idText, {0, 0, 10, 10}, akTopLeft, true, ES_SAVESEL);
    SendMessageW(Item(idText), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_INFOBK)));
    SendMessageW(Item(idText), EM_SETTARGETDEVICE, 0, 1);  // no word wrap
    // EM_EXLIMITTEXT lifts the control's default limit of 32,767 characters, so long files are not
    // cut off.
    SendMessageW(Item(idText), EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    // Image 0 (olive) marks the nodes and image 1 (red) the selected node, as BuildTree assigns
    // them.
    images_ = MakeImages(Scale(16));
    TreeView_SetImageList(Item(idTree), images_, TVSIL_NORMAL);

    // The button row's top comes from the 560-pixel design height; the bottom anchors keep it in
    // place as the form resizes.
    const int y = 560 - kStatusHeight - kButtonRow + 7;
    AddBitBtn(btnOpen, kOpenText, {8, y, 110, 26}, akBottomLeft, Glyph::Yes, clr::Navy, clr::Blue);
    SetHint(btnOpen, kOpenHint);
    AddBitBtn(btnExpanding, kExpandText, {126, y, 110, 26}, akBottomLeft, Glyph::None, clr::Green, clr::Lime);
    SetHint(btnExpanding, kExpandHint);
    AddBitBtn(btnCollapsed, kCollapseText, {244, y, 110, 26}, akBottomLeft, Glyph::None, clr::Green, clr::Lime);
    SetHint(btnCollapsed, kCollapseHint);
    AddBitBtn(btnClose, kCloseText, {820 - 98, y, 90, 26}, akBottomRight, Glyph::Abort, clr::Red, clr::Fuchsia);
    SetHint(btnClose, kCloseHint);
    // The status bar is made directly as a child; WM_SIZE is passed on to it so that it stays
    // along the bottom edge.
    status_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_TOOLTIPS, 0, 0, 0, 0,
                              Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(idStatus)),
                              GetModuleHandleW(nullptr), nullptr);
    ShowView(false);
  }

  // From now on OnNotify acts on tree selections; the file opens only after this first activation.
  void OnFirstActivate() override {
    activated_ = true;
    if (!initialFile_.empty()) OpenFile(initialFile_);
    else OpenWithDialog();
  }

  void OnClosed() override {
    if (images_) ImageList_Destroy(images_);
    images_ = nullptr;
  }

  bool OnCommand(int id, int code, HWND) override {
    switch (id) {
      case btnOpen: OpenWithDialog(); return true;
      // After expanding, the first node is selected with fromText false, so the caret also moves
      // to its line.
      case btnExpanding:
        ExpandAll(TVE_EXPAND);
        SelectNode(0, false);
        return true;
      case btnCollapsed: ExpandAll(TVE_COLLAPSE); return true;
      case btnClose: Close(IDCANCEL); return true;
      default: (void)code; return false;
    }
  }

  bool OnNotify(NMHDR* header, LRESULT& result) override {
    // The node's lParam is its index into objects_ and nodes_; selections made by SelectNode
    // itself arrive while syncing_ is set and are skipped.
    if (header->idFrom == idTree && header->code == TVN_SELCHANGEDW) {
      const auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
      if (activated_ && !syncing_ && change->itemNew.hItem)
        OnNodeSelected(static_cast<int>(change->itemNew.lParam), true);
      result = 0;
      return true;
    }
    // Caret moves in the text pick the matching object only when a tree exists; the EN_SELCHANGE
    // mask is switched on in Show.
    if (header->idFrom == idText && header->code == EN_SELCHANGE) {
      if (!syncing_ && !nodes_.empty()) OnTextCaret(reinterpret_cast<SELCHANGE*>(header)->chrg.cpMin);
      result = 0;
      return true;
    }
    return false;
  }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Automation queries are answered before anything else; lParam carries the window that gets
    // the reply.
    if (msg == AutomationMessage()) return Answer(wParam, reinterpret_cast<HWND>(lParam));
    bool relayout = false;
    // The splitter gets the first chance at mouse messages while the tree is shown; WM_SETCURSOR
    // must return TRUE so its cursor stays.
    if (splitter_.OnMessage(Handle(), msg, wParam, lParam, treeShown_, relayout)) {
      if (relayout) LayoutCentre();
      return msg == WM_SETCURSOR ? TRUE : 0;
    }
    switch (msg) {
      // Each tick appends one piece, so other messages are handled between pieces until DropPieces
      // stops the timer.
      case WM_TIMER:
        if (wParam != kPieceTimer) break;
        AppendNextPiece();
        return 0;
      case WM_SIZE: {
        // The base form moves its anchored controls first; then the status bar, the centre panes
        // and the path are fitted to the new size.
        const LRESULT r = Form::OnMessage(msg, wParam, lParam);
        if (status_) SendMessageW(status_, WM_SIZE, 0, 0);
        LayoutCentre();
        ShowPath();
        return r;
      }
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  // Two square marks (olive and red) of `size` pixels.
  static HIMAGELIST MakeImages(int size) {
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24, 2, 0);
    HDC screen = GetDC(nullptr);
    for (COLORREF fill : {clr::Olive, clr::Red}) {
      HDC dc = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
      HGDIOBJ old = SelectObject(dc, bitmap);
      // For a 16-pixel image the inset is 16*3/16 = 3, giving a 10-pixel coloured square inside a
      // window-coloured border.
      const int inset = size * 3 / 16;
      RECT all{0, 0, size, size}, box{inset, inset, size - inset, size - inset};
      FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
      HBRUSH brush = CreateSolidBrush(fill);
      FillRect(dc, &box, brush);
      DeleteObject(brush);
      // The bitmap is deselected before ImageList_Add, which copies it, so the bitmap can be
      // deleted afterwards.
      SelectObject(dc, old);
      DeleteDC(dc);
      ImageList_Add(list, bitmap, nullptr);
      DeleteObject(bitmap);
    }
    ReleaseDC(nullptr, screen);
    return list;
  }

  // --- layout ---
  RECT Centre() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    // Margins of 6 pixels on the left, top and right; the bottom leaves room for the status bar
    // and the button row, all scaled to the DPI.
    return {Scale(6), Scale(6), r.right - Scale(6), r.bottom - Scale(kStatusHeight + kButtonRow)};
  }

  void LayoutCentre() {
    const RECT c = Centre();
    // Clamped at zero, so a form smaller than its margins gives empty panes instead of negative
    // sizes.
    const int width = std::max(0, static_cast<int>(c.right - c.left));
    const int height = std::max(0, static_cast<int>(c.bottom - c.top));
    MoveWindow(Item(idLoading), c.left, c.top, width, height, TRUE);
    if (!treeShown_) {
      MoveWindow(Item(idText), c.left, c.top, width, height, TRUE);
      return;
    }
    // With the tree shown, the splitter divides the centre into the tree (first) and the text
    // (second).
    const winui::Splitter::Panes panes = splitter_.Place(c, Dpi());
    const auto move = [this](int id, const RECT& r) { MoveWindow(Item(id), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE); };
    move(idTree, panes.first);
    move(idText, panes.second);
  }

  // The loading panel, or the viewer with or without the tree.
  void ShowView(bool viewer, bool tree = false) {
    // The tree appears only with the viewer, and the expand and collapse buttons appear only with
    // the tree.
    treeShown_ = viewer && tree;
    ShowWindow(Item(idLoading), viewer ? SW_HIDE : SW_SHOW);
    ShowWindow(Item(idText), viewer ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(idTree), treeShown_ ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(btnExpanding), treeShown_ ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(btnCollapsed), treeShown_ ? SW_SHOW : SW_HIDE);
    LayoutCentre();
  }

  // --- opening ---
  void OpenWithDialog() {
    std::wstring file = AskForFile();
    if (!file.empty()) OpenFile(file);
  }

  std::wstring AskForFile() {
    // The first three descriptions are padded to the width of the fourth plus 7 pixels, so
    // that the patterns line up.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, font);
    auto width = [&](const std::wstring& s) {
      SIZE size{};
      GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size);
      return static_cast<int>(size.cx);
    };
    const std::wstring all = L"All Supported Files";
    const int target = width(all) + 7;
    const int blank = std::max(1, width(L" "));
    // With "All Supported Files" 120 pixels wide and a space 4, the target is 127, so an 80-pixel
    // name gets (127-80)/4 = 11 spaces; wider names get none.
    auto padded = [&](const std::wstring& name) {
      return name + std::wstring(static_cast<size_t>(std::max(0, (target - width(name)) / blank)), L' ');
    };
    // The filter is description and pattern pairs split by NULs; the final double NUL comes from
    // c_str's terminator after the last appended L'\0'.
    std::wstring filter = L" " + padded(L"“Delphi” Project") + L"(*.dpr)" + L'\0' + L"*.dpr" + L'\0';
    filter += L" " + padded(L"“Delphi” Unit") + L"(*.pas)" + L'\0' + L"*.pas" + L'\0';
    filter += L" " + padded(L"“Delphi” Form") + L"(*.dfm;*.xfm)" + L'\0' + L"*.dfm;*.xfm" + L'\0';
    filter += L" " + all + L'\0' + L"*.dpr;*.pas;*.dfm;*.xfm" + L'\0';
    // The measuring font and DC are released before the dialog opens.
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    DeleteObject(font);

    wchar_t buffer[MAX_PATH * 4] = {};
    const std::wstring title = W(kDialogTitle);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Handle();
    ofn.lpstrFilter = filter.c_str();
    // The filter index counts from 1, so 4 preselects "All Supported Files".
    ofn.nFilterIndex = 4;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = static_cast<DWORD>(std::size(buffer));
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_READONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER;
    if (!GetOpenFileNameW(&ofn)) return std::wstring();  // cancelled: nothing changes
    return buffer;
  }

  void OpenFile(const std::wstring& file) {
    // The path is shown in the status bar before loading, even if loading then fails.
    path_ = file;
    ShowPath();
    // Checked before the loading panel replaces the view, so that a failure can bring the old view
    // back.
    const bool hadView = !text_.Text().empty() || !nodes_.empty();
    SetText(idLoading, kLoading);
    ShowView(false);
    // Paints the loading panel now, before the long highlighting blocks the message loop.
    UpdateWindow(Handle());

    HighlightOptions options;
    options.tabWidth = 8;
    options.thousandsSeparator = SystemThousandsSeparator();
    options.language = InterfaceLanguage();
    HighlightResult result;
    {
      // The progress window lives only in this block, so it closes before any prompt or result
      // appears; its stop request makes Advance return false.
      ProgressWindow progress;
      progress.Show(Handle(), kProgressCaption, 0);
      WindowProgress sink(progress);
      result = HighlightFile(WideToUtf8(file), SyntaxFileKind::kNone, options, &sink);
    }
    // A file of an unknown kind gets an information message and a fully cleared view; other
    // failures get an error and keep the previous view.
    if (result.status == HighlightStatus::kUnknownKind) {
      PromptText(Handle(), zmInfo, Utf8ToWide(HighlightErrorText(result, InterfaceLanguage())));
      SetText(idLoading, kDialogTitle);
      ClearView();
      return;
    }
    if (result.status != HighlightStatus::kOk) {
      PromptText(Handle(), zmError, Utf8ToWide(HighlightErrorText(result, InterfaceLanguage())));
      // The previous text and tree stay as they were.
      SetText(idLoading, kDialogTitle);
      // Shows the viewer again if it had content, and the tree if nodes remain.
      ShowView(hadView, !nodes_.empty());
      return;
    }
    Show(std::move(result.view));
  }

  void ClearView() {
    // Pending pieces and their timer are stopped before the control is emptied, so no old piece is
    // appended afterwards.
    DropPieces();
    SetWindowTextW(Item(idText), L"");
    TreeView_DeleteAllItems(Item(idTree));
    nodes_.clear();
    objects_.clear();
    text_.Clear();
    ShowView(false);
  }

  void Show(SyntaxView view) {
    HWND text = Item(idText);
    syncing_ = true;
    // With the event mask at zero, no EN_SELCHANGE reaches OnTextCaret while the text is replaced.
    SendMessageW(text, EM_SETEVENTMASK, 0, 0);
    // The rich-edit control takes long files slowly, so the first piece is shown at once and
    // the others are appended while the user already reads.
    pieces_ = SyntaxViewToRtfPieces(view, "Courier New", 10, kRtfPieceBytes);
    nextPiece_ = 0;
    StreamNextPiece();
    SendMessageW(text, EM_SETSEL, 0, 0);
    if (nextPiece_ < pieces_.size()) SetTimer(Handle(), kPieceTimer, 0, nullptr);
    // Read before view.text is moved out of the view.
    const bool form = view.kind == SyntaxFileKind::kForm;
    text_ = std::move(view.text);
    objects_ = std::move(view.objects);
    encoding_ = view.encoding;
    // Must follow the assignments above, because BuildTree reads objects_ and encoding_.
    BuildTree();
    SendMessageW(text, EM_SETEVENTMASK, 0, ENM_SELCHANGE);
    syncing_ = false;
    ShowView(true, form);
    if (form && !nodes_.empty()) {
      SelectNode(0, false);
      SetFocus(Item(idTree));
    } else {
      SetFocus(text);
    }
  }

  // Streams the next piece of rich text: the first replaces the text, the others go at its end.
  void StreamNextPiece() {
    if (nextPiece_ >= pieces_.size()) return;
    HWND text = Item(idText);
    SendMessageW(text, WM_SETREDRAW, FALSE, 0);
    // The first piece replaces the text and later ones append; each is cleared after streaming to
    // free its memory.
    winui::StreamRtfIn(text, pieces_[nextPiece_], nextPiece_ > 0);
    pieces_[nextPiece_++].clear();
    SendMessageW(text, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(text, nullptr, TRUE);
    // Once every piece is in, pieces_ is empty, which LoadUpToLine takes as "the whole text is
    // loaded".
    if (nextPiece_ >= pieces_.size()) DropPieces();
  }

  // Appends one piece keeping the user's selection and scroll position.
  void AppendNextPiece() {
    HWND text = Item(idText);
    // The earlier value is restored rather than cleared, so a caller's syncing_ stays in force;
    // meanwhile, selection changes from streaming are ignored.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    CHARRANGE selection{};
    SendMessageW(text, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    POINT scroll{};
    SendMessageW(text, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    StreamNextPiece();
    SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageW(text, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    syncing_ = wasSyncing;
  }

  // Appends pieces until `line` is in the text (or all of it is).
  void LoadUpToLine(LPARAM line) {
    while (!pieces_.empty() && SendMessageW(Item(idText), EM_LINEINDEX, static_cast<WPARAM>(line), 0) < 0)
      AppendNextPiece();
  }

  void DropPieces() {
    KillTimer(Handle(), kPieceTimer);
    pieces_.clear();
    nextPiece_ = 0;
  }

  void ShowPath() {
    winui::ShowPathInStatusBar(status_, 0, path_);
  }

  // --- the object tree ---
  void BuildTree() {
    HWND tree = Item(idTree);
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree);
    nodes_.assign(objects_.size(), nullptr);
    // The old nodes are gone, so no node is marked current.
    current_ = -1;
    std::vector<std::pair<int, HTREEITEM>> open;  // depth and node of the open ancestors
    for (size_t i = 0; i < objects_.size(); ++i) {
      const int depth = objects_[i].depth;
      while (!open.empty() && open.back().first >= depth) open.pop_back();
      std::wstring label = Decode(objects_[i].label, encoding_);
      TVINSERTSTRUCTW insert{};
      insert.hParent = open.empty() ? TVI_ROOT : open.back().second;
      insert.hInsertAfter = TVI_LAST;
      insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
      insert.item.pszText = label.data();
      insert.item.iImage = 0;
      insert.item.iSelectedImage = 1;
      insert.item.lParam = static_cast<LPARAM>(i);
      nodes_[i] = TreeView_InsertItem(tree, &insert);
      open.emplace_back(depth, nodes_[i]);
    }
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
  }

  void ExpandAll(UINT how) {
    HWND tree = Item(idTree);
    for (HTREEITEM node : nodes_) TreeView_Expand(tree, node, how);
  }

  // Keeps at most one bold node: the previous one loses bold; the range check also covers current_
  // at -1.
  void MarkCurrent(int index) {
    HWND tree = Item(idTree);
    auto bold = [&](int i, bool on) {
      if (i < 0 || i >= static_cast<int>(nodes_.size())) return;
      TVITEMW item{};
      item.mask = TVIF_STATE;
      item.hItem = nodes_[static_cast<size_t>(i)];
      item.stateMask = TVIS_BOLD;
      item.state = on ? TVIS_BOLD : 0;
      TreeView_SetItem(tree, &item);
    };
    bold(current_, false);
    bold(index, true);
    current_ = index;
  }

  // Selects a node as if the user had; `fromText` when the text already shows the object.
  void SelectNode(int index, bool fromText) {
    // Indexes out of range are ignored; syncing_ makes the tree's own TVN_SELCHANGED skip
    // OnNodeSelected, which is then called directly here.
    if (index < 0 || index >= static_cast<int>(nodes_.size())) return;
    syncing_ = true;
    TreeView_SelectItem(Item(idTree), nodes_[static_cast<size_t>(index)]);
    TreeView_EnsureVisible(Item(idTree), nodes_[static_cast<size_t>(index)]);
    syncing_ = false;
    OnNodeSelected(index, !fromText);
  }

  void OnNodeSelected(int index, bool moveCaret) {
    MarkCurrent(index);
    // The node is marked bold even when the caret stays where it is.
    if (!moveCaret || index < 0 || index >= static_cast<int>(objects_.size())) return;
    HWND text = Item(idText);
    const LPARAM line = static_cast<LPARAM>(objects_[static_cast<size_t>(index)].line);
    // The object's line may still be in a piece not yet streamed, so pieces are appended first; if
    // the line is still missing, nothing moves.
    LoadUpToLine(line);
    const LRESULT start = SendMessageW(text, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    if (start < 0) return;
    syncing_ = true;
    // The object's line goes to the top of the view: the caret visits the last line first, so
    // that scrolling back to the object line leaves it at the top.
    SendMessageW(text, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    SendMessageW(text, EM_SCROLLCARET, 0, 0);
    SendMessageW(text, EM_SETSEL, static_cast<WPARAM>(start), start);
    SendMessageW(text, EM_SCROLLCARET, 0, 0);
    syncing_ = false;
  }

  void OnTextCaret(LONG position) {
    // A negative line is clamped to 0; ObjectAtLine gives -1 when no object covers the line, and
    // then nothing is selected.
    const LRESULT line = SendMessageW(Item(idText), EM_EXLINEFROMCHAR, 0, position);
    const int index = ObjectAtLine(objects_, static_cast<uint32_t>(std::max<LRESULT>(0, line)));
    // Only a change of object reselects, so moving within one object's lines leaves the tree
    // alone.
    if (index >= 0 && index != current_) SelectNode(index, true);
  }

  // Answers only the rich-text and tree queries, returning 1 after the reply is sent; any other
  // query returns 0 and gets no reply.
  LRESULT Answer(WPARAM query, HWND replyTo) {
    std::wstring text;
    if (query == kQueryRichText) text = DescribeRichEdit(Item(idText));
    else if (query == kQueryTree) text = DescribeTreeView(Item(idTree));
    else return 0;
    SendAutomationReply(Handle(), replyTo, query, text);
    return 1;
  }

  std::wstring initialFile_;
  std::wstring path_;
  HWND status_ = nullptr;
  HIMAGELIST images_ = nullptr;
  StyledText text_;
  std::vector<FormObject> objects_;
  TextEncoding encoding_ = TextEncoding::kUtf8;
  std::vector<HTREEITEM> nodes_;
  std::vector<std::string> pieces_;  // rich text still to be appended
  size_t nextPiece_ = 0;
  // Index of the bold node in nodes_, or -1 when there is none.
  int current_ = -1;
  winui::Splitter splitter_{winui::Splitter::Split::LeftRight, 230, kMinSide, kSplitter};
  bool treeShown_ = false;
  bool activated_ = false;
  bool syncing_ = false;  // a selection is being handled
};

}  // namespace

// The form lives on the stack and is freed when ShowModal returns; the owner's placement is copied
// only when an owner is given.
void ShowSyntaxView(HWND owner, const std::wstring& file) {
  TfrmSyntax form(file);
  if (owner) form.SetOwnerPlacement(PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::devaids
