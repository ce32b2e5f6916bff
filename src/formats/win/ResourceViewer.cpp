/*
 * Shows the resources of an executable image in a modal window: a tree of resource lists and data
 * items on the left, and one of four pages on the right. The pages are a folder's children as a
 * list, a picture for bitmaps, cursors and icons, text for menus and strings, and a hex dump for
 * the rest. OpenFile loads a tExeImage, BuildTree fills the tree recursively through AddNodes, and
 * every tree selection reaches ShowItem through OnNotify. Tree and list items carry pointers to
 * TResourceItem objects owned by image_, so OpenFile empties both before replacing the image. A
 * DamagedData read error is reported once per file by NoteReadError. An automation message lets
 * tests query the tree and the shown page.
 */
#include "formats/win/ResourceViewer.h"
#include "ui/Messages.h"

#include <commdlg.h>
#include <shlwapi.h>

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "base/File.h"
#include "base/Utf.h"
#include "shell/CopyName.h"
#include "shell/win/SmallDialogs.h"
#include "viewers/win/HexDump.h"
#include "winui/UserNumbers.h"
#include "winui/Automation.h"
#include "winui/ZeltMsg.h"

namespace zelt::formats {
namespace {

using winui::FontStyle;

const TextPair kCaption = {"The contents of the resource file for predefined types",
                           "Содержимое файла ресурсов для предопределенных типов"};
const TextPair kPrompt = {"Please select source file for read contents of the resource",
                          "Пожалуйста, выберите исходный файл для чтения содержимого ресурса"};
const TextPair kResources = {"Resources", "Ресурсы"};
const winui::FontStyle kHeadingFont{L"Times New Roman", 15, 0, winui::clr::Maroon};
constexpr UINT_PTR kHeadingSubclass = 7;
const TextPair kReadError = {"Error with reading resource value", "Ошибка при чтении значения ресурса"};
const TextPair kNoResources = {"No resources in this file", "Нет ресурсов в этом файле"};
const TextPair kNoSelection = {"No resource selected", "Ресурс не выбран"};
const TextPair kObjects = {" object(s),   Offset: ", " объект(ов),   Смещение: "};
const TextPair kOffset = {"Offset: ", "Смещение: "};
const TextPair kSize = {",  Size: ", ",  Размер: "};
const TextPair kByte = {"byte", "байт"};
const TextPair kSaveTitle = {"Please assign file for save the contents of the resource",
                             "Пожалуйста, назначьте файл для сохранения содержимого ресурса"};
const TextPair kBinaryData = {"Binary data", "Двоичные данные"};
const TextPair kStringData = {"String data", "Строковые данные"};

// W converts UTF-8 to wide text; T picks the pair's text for the interface language and converts
// it.
std::wstring W(const std::string& utf8) { return Utf8ToWide(utf8); }
std::wstring T(const TextPair& pair) { return W(Tr(pair)); }

// Formats one unsigned value into at most 63 characters; used for the hexadecimal offsets and
// sizes.
std::wstring Printf(const wchar_t* format, unsigned value) {
  wchar_t text[64];
  swprintf(text, 64, format, value);
  return text;
}


// A filter "Name (*.X)|*.X|" as the dialog wants it, NUL-separated.
std::wstring DialogFilter(std::wstring bars) {
  // The dialog wants NUL-separated pairs ended by a double NUL: each bar becomes NUL and one more
  // NUL is appended, so "A|*.A|" becomes "A\0*.A\0\0".
  for (wchar_t& c : bars)
    if (c == L'|') c = L'\0';
  return bars + L'\0';
}

std::wstring SaveFilter(SaveKind kind) {
  // One filter per save kind; Binary leaves the switch for the shared binary filter below, as
  // would any value not listed.
  switch (kind) {
    case SaveKind::Cursor: return L"Cursor (*.CUR)|*.CUR|";
    case SaveKind::Bitmap: return L"Bitmaps (*.BMP)|*.BMP|";
    case SaveKind::Icon: return L"Icons (*.ICO)|*.ICO|";
    case SaveKind::Text: return T(kStringData) + L" (*.TXT)|*.TXT|";
    case SaveKind::Binary: break;
  }
  return T(kBinaryData) + L" (*.BIN)|*.BIN|";
}

void Message(HWND owner, tZeltMessage kind, const std::wstring& text) {
  winui::ZeltMessage(kind, WideToUtf8(text), owner);
}

// A path shortened with an ellipsis to fit `pixels` in the window's font.
std::wstring Shortened(HWND window, const std::wstring& path, int pixels) {
  // PathCompactPathW edits in place, so the path is copied into a buffer of twice MAX_PATH;
  // lstrcpynW cuts longer paths and always ends with NUL.
  wchar_t text[MAX_PATH * 2] = {};
  lstrcpynW(text, path.c_str(), MAX_PATH * 2);
  HDC dc = GetDC(window);
  PathCompactPathW(dc, text, static_cast<UINT>(pixels));
  ReleaseDC(window, dc);
  return text;
}

// The character sets of the text page, in the order the box lists them.
struct Charset {
  const wchar_t* name;
  BYTE value;
};
// The combo box index is the table index, so SetCharset uses the selection directly to find
// lfCharSet.
const Charset kCharsets[] = {
    {L"ANSI", 0},         {L"DEFAULT", 1},   {L"SYMBOL", 2},      {L"MAC", 77},         {L"SHIFTJIS", 128},
    {L"HANGEUL", 129},    {L"JOHAB", 130},   {L"GB2312", 134},    {L"CHINESEBIG5", 136}, {L"GREEK", 161},
    {L"TURKISH", 162},    {L"VIETNAMESE", 163}, {L"HEBREW", 177}, {L"ARABIC", 178},     {L"BALTIC", 186},
    {L"RUSSIAN", 204},    {L"THAI", 222},    {L"EASTEUROPE", 238}, {L"OEM", 255}};
// Index 1, the DEFAULT entry, selected at start.
constexpr int kDefaultCharset = 1;

// The word around `caret` (words end at spaces and line breaks): its start and end.
std::pair<size_t, size_t> WordAround(const std::wstring& text, size_t caret) {
  auto separator = [](wchar_t c) { return c == L' ' || c == L'\r' || c == L'\n' || c == L'\t'; };
  // The caret is clamped to the text length; start moves left and end right to the nearest
  // separator, e.g. caret 5 in "ab cdef gh" gives 3 and 7. A caret between two separators gives an
  // empty range.
  size_t start = std::min(caret, text.size()), end = start;
  while (start > 0 && !separator(text[start - 1])) --start;
  while (end < text.size() && !separator(text[end])) ++end;
  return {start, end};
}

constexpr COLORREF kTransparent = RGB(128, 128, 0);  // olive ground of the image strips

// The node's image index, or -1 when it cannot be read; AddNodes gives lists images 0 and 1, so
// OnLanguage counts nodes above 1 as data items.
int NodeImage(HWND tree, HTREEITEM node) {
  TVITEMW tv{};
  tv.mask = TVIF_IMAGE;
  tv.hItem = node;
  return TreeView_GetItem(tree, &tv) ? tv.iImage : -1;
}

}  // namespace

TfrmResource::TfrmResource() : Form(kCaption, 666, 470) {
  // Set in the constructor, before OnCreate creates the controls; the form can be resized.
  className_ = L"TfrmResource";
  resizable_ = true;
}

// Wide enough for `sample` in the list's font, plus 13 pixels.
int TfrmResource::ColumnWidthFor(const wchar_t* sample) {
  // LVM_GETSTRINGWIDTHW measures in the list's current font; the samples are as wide as the widest
  // offset and size texts ShowList writes.
  return static_cast<int>(SendMessageW(Item(idList), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(sample))) + 13;
}

// The smallest size keeps the tool row, the tree heading and the status lines with 66 pixels
// of tree and list between them, and the Save button, its separator and the character-set
// panel side by side.
void TfrmResource::KeepToolRowHeadingAndStatus() {
  RECT window{}, client{}, tree{}, save{}, charset{}, help{};
  GetWindowRect(Handle(), &window);
  GetClientRect(Handle(), &client);
  auto clientRect = [&](int id, RECT& r) {
    GetWindowRect(Item(id), &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
  };
  clientRect(idTree, tree);
  clientRect(idSave, save);
  clientRect(idCharset, charset);
  clientRect(idCharsetHelp, help);
  // Frame sizes are window size minus client size, so the minimum becomes a window size while
  // control positions are client coordinates.
  const int frameWidth = (window.right - window.left) - client.right;
  const int frameHeight = (window.bottom - window.top) - client.bottom;
  const int separator = Scale(8);
  // Minimum width: the frame, the Save button's right edge, an 8-pixel separator, the charset box
  // through its help button, and 4 more; Unscale returns the sum to unscaled units.
  minWidth_ = Unscale(frameWidth + save.right + separator + (help.right - charset.left) + Scale(4));
  // Minimum height: the frame, everything above the tree, everything below it, and 66 pixels of
  // tree.
  minHeight_ = Unscale(frameHeight + tree.top + (client.bottom - tree.bottom) + Scale(66));
}

TfrmResource::~TfrmResource() {
  // The form owns the picture, the text font made by SetCharset and both image lists.
  ClearPicture();
  if (textFont_) DeleteObject(textFont_);
  if (images_) ImageList_Destroy(images_);
  if (largeImages_) ImageList_Destroy(largeImages_);
}

void TfrmResource::OnCreate() {
  AddButton(idClose, kCloseText, {4, 4, 84, 26});
  SetHint(idClose, kCloseHint);
  AddButton(idOpen, {"Open", "Открыть"}, {92, 4, 84, 26});
  SetHint(idOpen, {" click here to open an existing file   (Ctrl+O) |",
                   " нажмите здесь, чтобы открыть существующий файл   (Ctrl+O) |"});
  AddButton(idSave, {"Save", "Сохранить"}, {180, 4, 84, 26});
  // The list's view buttons (page 0) and the text page's character set (page 2) share a place.
  // Short captions that fit both languages; the hints name the views in full.
  const TextPair views[] = {{"Icons", "Иконки"}, {"Small", "Мелкие"}, {"List", "Список"}, {"Details", "Подробно"}};
  const TextPair viewHints[] = {{" icon |", " иконка |"}, {" small Icon |", " маленькая иконка |"},
                                {" list |", " список |"}, {" details |", " подробно |"}};
  for (int i = 0; i < 4; ++i) {
    AddButton(idViewIcon + i, views[i], {276 + 96 * i, 4, 92, 26});
    SetHint(idViewIcon + i, viewHints[i]);
  }
  // The charset box sits over the view buttons' place; ShowPage shows one group or the other.
  HWND charset = AddComboBox(idCharset, {420, 6, 200, 300});
  for (const Charset& c : kCharsets) {
    // Each entry reads " NAME value", e.g. " RUSSIAN 204".
    const std::wstring item = L" " + std::wstring(c.name) + L" " + std::to_wstring(c.value);
    SendMessageW(charset, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  SendMessageW(charset, CB_SETCURSEL, kDefaultCharset, 0);
  SetHint(idCharset, {" character encoding |", " character encoding |"});
  AddButton(idCharsetHelp, {"?", "?"}, {626, 4, 28, 26});
  AddLabel(idHeading, {"", ""}, {4, 36, 230, 16});
  AddControl(WC_TREEVIEWW, idTree, {nullptr, nullptr},
             WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
             {4, 54, 230, 370}, akLeft | akTop | akBottom);
  // The list, picture, text and hex pages share the rectangle 238, 54, 424, 370; ShowPage shows
  // one at a time.
  AddListView(idList, {238, 54, 424, 370}, akAll, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  AddColumn(idList, {"Name", "Имя"}, 200);
  AddColumn(idList, {"Offset", "Смещение"}, ColumnWidthFor(L"0x00DDDDD"));
  AddColumn(idList, {"Size", "Размер"}, ColumnWidthFor(L"0x00DDD"));
  // The header's custom-draw notices go to the list view, not the form, so the subclass below
  // applies the heading font and colour on each paint.
  SendMessageW(ListView_GetHeader(Item(idList)), WM_SETFONT, reinterpret_cast<WPARAM>(winui::GetFont(kHeadingFont)), TRUE);
  SetWindowSubclass(Item(idList), &ListHeadingProc, kHeadingSubclass, 0);
  AddControl(L"STATIC", idPicture, {nullptr, nullptr}, SS_CENTERIMAGE | SS_ICON | WS_BORDER,
             {238, 54, 424, 370}, akAll);
  AddEdit(idText, {238, 54, 424, 370}, akAll,
          ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL);
  // The hex page: Courier New 9 points, addresses navy, bytes black, characters blue.
  HWND hex = AdoptControl(viewers::CreateHexDump(Handle(), idHex, 238, 54, 424, 370), {238, 54, 424, 370}, akAll);
  viewers::HexDump_SetColor(hex, viewers::hdcAddress, winui::clr::Navy);
  viewers::HexDump_SetColor(hex, viewers::hdcHex, winui::clr::Black);
  viewers::HexDump_SetColor(hex, viewers::hdcCharacters, winui::clr::Blue);
  viewers::HexDump_SetFlags(hex, viewers::hdfBorder | viewers::hdfShowAddress | viewers::hdfShowCharacters);
  // Both image lists drop the olive ground; the 16-pixel list serves the tree and the list's small
  // views, the 32-pixel list the icon view.
  images_ = ImageList_LoadImageW(GetModuleHandleW(nullptr), L"SmallImages", 16, 0, kTransparent, IMAGE_BITMAP,
                                 LR_CREATEDIBSECTION);
  largeImages_ = ImageList_LoadImageW(GetModuleHandleW(nullptr), L"LargeImages", 32, 0, kTransparent,
                                      IMAGE_BITMAP, LR_CREATEDIBSECTION);
  TreeView_SetImageList(Item(idTree), images_, TVSIL_NORMAL);
  ListView_SetImageList(Item(idList), images_, LVSIL_SMALL);
  ListView_SetImageList(Item(idList), largeImages_, LVSIL_NORMAL);
  AddLabel(idInfo, {"", ""}, {238, 428, 424, 16}, akBottomWide);
  // The status line: the path shortened to fit, in full as its hint.
  AddLabel(idPath, {"", ""}, {4, 450, 658, 16}, akBottomWide, SS_PATHELLIPSIS);
  AddLabel(idError, {"", ""}, {4, 428, 230, 16}, akBottomLeft);
  SetStyle(idError, FontStyle{L"Tahoma", 13, winui::fsBold | winui::fsItalic, winui::clr::Red});
  // The prompt fills the client area until a file opens; OpenFile hides it.
  AddLabel(idPrompt, kPrompt, {40, 120, 586, 220}, akAll, SS_CENTER);
  SetStyle(idPrompt, FontStyle{L"Tahoma", 64, 0, winui::clr::Navy});
  // Raises the edit's text limit so large string resources are not cut at the default limit.
  SendMessageW(Item(idText), EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
  // Measured here, while every control is at its created position and before any resize.
  KeepToolRowHeadingAndStatus();
  // Subclass id 2 with `this` as reference data, so TextProc can reach the form for the context
  // menu.
  SetWindowSubclass(Item(idText), &TfrmResource::TextProc, 2, reinterpret_cast<DWORD_PTR>(this));
  // Creates the first owned text font, so textFont_ is set before any charset change.
  SetCharset(kDefaultCharset);
  // Only the tool buttons, path line and prompt stay visible until a file opens.
  for (int id : {idHeading, idTree, idList, idPicture, idText, idHex, idInfo, idError, idViewIcon, idViewSmall,
                 idViewList, idViewDetails, idCharset, idCharsetHelp})
    ShowWindow(Item(id), SW_HIDE);
  // Save stays disabled until BuildTree finds no read error.
  EnableWindow(Item(idSave), FALSE);
}

void TfrmResource::OnFirstActivate() {
  // A file given by SetInitialFile wins; otherwise the open dialog appears only when asked for and
  // nothing is loaded yet.
  if (!initialFile_.empty()) OpenFile(initialFile_);
  else if (openOnFirstActivate_ && !image_) OpenWithDialog();
}

void TfrmResource::OnLanguage() {
  // Without an image there is no heading or information line to rebuild.
  if (!image_) return;
  // Heading and information line are built from the current language.
  tResourceList* top = nullptr;
  // A damaged top list counts as 0 resources here; BuildTree reports the error itself.
  try {
    top = image_->TopList();
  } catch (const DamagedData&) {
  }
  size_t dataNodes = 0;
  HWND tree = Item(idTree);
  // Pre-order walk of the whole tree without recursion: child first, else next sibling, else climb
  // parents until one has a next sibling; n is null at the end.
  for (HTREEITEM n = TreeView_GetRoot(tree); n;) {
    if (NodeImage(tree, n) > 1) ++dataNodes;
    HTREEITEM next = TreeView_GetChild(tree, n);
    if (!next) next = TreeView_GetNextSibling(tree, n);
    while (!next && (n = TreeView_GetParent(tree, n))) next = TreeView_GetNextSibling(tree, n);
    n = next;
  }
  // The heading reads e.g. "Resources: 3 [12]": top-level entries, then data nodes in the tree.
  SetWindowTextW(Item(idHeading), (T(kResources) + L": " + std::to_wstring(top ? top->Count() : 0) +
                                   L" [" + std::to_wstring(dataNodes) + L"]").c_str());
  // Re-shows the bold current node, so its information line uses the new language.
  if (current_) {
    TVITEMW tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = current_;
    TreeView_GetItem(tree, &tv);
    if (tv.lParam) ShowItem(*reinterpret_cast<TResourceItem*>(tv.lParam));
  }
}

int TfrmResource::OpenFile(const std::wstring& path, bool quiet) {
  // With `quiet` no message boxes appear, neither here nor from NoteReadError while this file is
  // shown; returns peOk or the open error code.
  quiet_ = quiet;
  auto image = std::make_unique<tExeImage>();
  // The new image is opened beside the old one, so a failed open leaves the shown file and tree
  // untouched.
  const int code = image->Open(WideToUtf8(path));
  if (code != peOk) {
    if (!quiet) {
      Message(Handle(), zmInfo,
              Shortened(Handle(), path, 600) + L"\r\r" + W(PeOpenErrorText(code, InterfaceLanguage() == zplRussian)));
    }
    return code;
  }
  // The tree and list hold pointers into the old image, so both are emptied before image_ is
  // replaced and the old image freed.
  current_ = nullptr;
  TreeView_DeleteAllItems(Item(idTree));
  ListView_DeleteAllItems(Item(idList));
  image_ = std::move(image);
  path_ = path;
  SetWindowTextW(Item(idPath), path.c_str());
  pathHint_ = " " + WideToUtf8(path) + " |";
  SetHint(idPath, {pathHint_.c_str(), pathHint_.c_str()});
  ShowWindow(Item(idPrompt), SW_HIDE);
  for (int id : {idHeading, idTree, idInfo}) ShowWindow(Item(id), SW_SHOW);
  // Resets the once-per-file error report before the new tree is read.
  readError_ = false;
  ShowWindow(Item(idError), SW_HIDE);
  ShowPage(0);
  bool hasResources = true;
  try {
    hasResources = image_->TopList() != nullptr;
  } catch (const DamagedData&) {
  }
  // Only a top list read without error and found null gives the no-resources note; a thrown error
  // keeps hasResources true.
  if (!hasResources && !quiet) Message(Handle(), zmInfo, T(kNoResources));
  BuildTree();
  if (!hasResources) readError_ = false;
  return peOk;
}

// Fills the tree, then sets the error line and Save from readError_. It refreshes the heading and
// selects the first root, whose TVN_SELCHANGED shows it.
void TfrmResource::BuildTree() {
  HWND tree = Item(idTree);
  TreeView_DeleteAllItems(tree);
  ListView_DeleteAllItems(Item(idList));
  try {
    // A damaged top list leaves the tree empty; damage deeper down is caught item by item in
    // AddNodes.
    if (tResourceList* top = image_->TopList()) AddNodes(TVI_ROOT, *top);
  } catch (const DamagedData&) {
    NoteReadError();
  }
  if (readError_) {
    SetWindowTextW(Item(idError), (L" " + T(kReadError)).c_str());
    ShowWindow(Item(idError), SW_SHOW);
  }
  EnableWindow(Item(idSave), !readError_);
  if (!readError_) {
    SetHint(idSave, {" click here to save the contents of the resource   (Ctrl+S) |",
                     " нажмите здесь, чтобы сохранить содержимое ресурса   (Ctrl+S) |"});
  }
  // Runs after the tree is filled because it counts the tree's data nodes.
  OnLanguage();
  if (HTREEITEM first = TreeView_GetRoot(tree)) TreeView_SelectItem(tree, first);
}

// Inserts every item of `list` under `parent`, recursing into sublists; each node's lParam is the
// item's address inside image_.
void TfrmResource::AddNodes(HTREEITEM parent, tResourceList& list) {
  HWND tree = Item(idTree);
  for (size_t i = 0; i < list.Count(); ++i) {
    TResourceItem& item = list.Item(i);
    const std::wstring name = W(item.ItemName());
    TVINSERTSTRUCTW ins{};
    ins.hParent = parent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    ins.item.pszText = const_cast<wchar_t*>(name.c_str());
    ins.item.lParam = reinterpret_cast<LPARAM>(&item);
    HTREEITEM node = nullptr;
    try {
      // Lists get images 0 and 1 for normal and selected; data items use their type's image in
      // both states.
      const bool isList = item.IsList();
      ins.item.iImage = isList ? 0 : ResourceImageIndex(item.ResourceType());
      ins.item.iSelectedImage = isList ? 1 : ins.item.iImage;
      node = TreeView_InsertItem(tree, &ins);
      if (isList) AddNodes(node, *item.SubList());
    } catch (const DamagedData&) {
      // One report per file; the walk goes on with the next item.
      if (!node) TreeView_InsertItem(tree, &ins);
      NoteReadError();
    }
  }
}

void TfrmResource::ShowPage(int page) {
  // Pages 0 to 3 are list, picture, text and hex; the view buttons belong to page 0 and the
  // charset controls to page 2.
  page_ = page;
  static const int kPages[] = {idList, idPicture, idText, idHex};
  for (int i = 0; i < 4; ++i) ShowWindow(Item(kPages[i]), i == page ? SW_SHOW : SW_HIDE);
  for (int id = idViewIcon; id <= idViewDetails; ++id) ShowWindow(Item(id), page == 0 ? SW_SHOW : SW_HIDE);
  for (int id : {idCharset, idCharsetHelp}) ShowWindow(Item(id), page == 2 ? SW_SHOW : SW_HIDE);
}

void TfrmResource::SetCharset(int index) {
  // Ignores out-of-range indices such as CB_ERR; otherwise copies the edit's font and changes only
  // lfCharSet.
  if (index < 0 || index >= static_cast<int>(std::size(kCharsets))) return;
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Item(idText), WM_GETFONT, 0, 0)), sizeof font, &font);
  font.lfCharSet = kCharsets[index].value;
  HFONT next = CreateFontIndirectW(&font);
  SendMessageW(Item(idText), WM_SETFONT, reinterpret_cast<WPARAM>(next), TRUE);
  // The old font is deleted only after the edit holds the new one.
  if (textFont_) DeleteObject(textFont_);
  textFont_ = next;
}

// The secondary button over the text: one item, "copy selected" for a selection, otherwise
// the word under the caret (selected first); nothing for a blank word.
void TfrmResource::ShowTextMenu(LPARAM where) {
  HWND text = Item(idText);
  DWORD start = 0, end = 0;
  // EM_GETSEL fills start and end; equal values mean no selection, with start at the caret.
  SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  std::wstring caption;
  if (start != end) {
    caption = T({"copy selected", "копировать выбранное"});
  } else {
    const std::wstring all = ItemText(idText);
    const auto word = WordAround(all, start);
    caption = all.substr(word.first, word.second - word.first);
    if (caption.empty()) return;
    // Selecting the word makes WM_COPY below copy exactly the text shown as the menu caption.
    SendMessageW(text, EM_SETSEL, word.first, word.second);
  }
  POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  // A keyboard-opened menu arrives with x and y of -1, so the cursor position is used instead.
  if (at.x == -1 && at.y == -1) GetCursorPos(&at);
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, idCopy, caption.c_str());
  // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, so the copy happens here; 0
  // means the menu was dismissed.
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr);
  DestroyMenu(menu);
  if (chosen == idCopy) SendMessageW(text, WM_COPY, 0, 0);
}

LRESULT CALLBACK TfrmResource::TextProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self) {
  // Only WM_CONTEXTMENU is taken over, and any exception is swallowed so none leaves the window
  // procedure; everything else goes to the edit.
  if (msg == WM_CONTEXTMENU) {
    try {
      reinterpret_cast<TfrmResource*>(self)->ShowTextMenu(lParam);
    } catch (...) {
    }
    return 0;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

void TfrmResource::ClearPicture() {
  // Frees whichever handle ShowPicture made and nulls both, so a second call does nothing.
  if (icon_) DestroyIcon(icon_);
  if (bitmap_) DeleteObject(bitmap_);
  icon_ = nullptr;
  bitmap_ = nullptr;
}

void TfrmResource::SetInfo(const std::wstring& text) {
  // info_ keeps the text for InfoText and the automation reply.
  info_ = text;
  SetWindowTextW(Item(idInfo), text.c_str());
}

void TfrmResource::ShowList(TResourceItem& item) {
  HWND list = Item(idList);
  ListView_DeleteAllItems(list);
  tResourceList* sub = item.SubList();
  // Row index equals the child's position; each row's lParam points to the child in image_, which
  // SelectedItem reads back. A list without sublist gives an empty page.
  for (size_t i = 0; sub && i < sub->Count(); ++i) {
    TResourceItem& child = sub->Item(i);
    std::wstring name = W(child.ItemName());
    LVITEMW row{};
    row.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    row.iItem = static_cast<int>(i);
    row.iImage = child.IsList() ? 0 : ResourceImageIndex(child.ResourceType());
    row.pszText = const_cast<wchar_t*>(name.c_str());
    row.lParam = reinterpret_cast<LPARAM>(&child);
    const int index = ListView_InsertItem(list, &row);
    // Offsets are padded to 7 and sizes to 5 hexadecimal digits, e.g. offset 0x1A30 shows as
    // 0x0001a30.
    std::wstring offset = Printf(L"0x%.7x", child.Offset());
    std::wstring size = Printf(L"0x%.5x", child.DataSize());
    ListView_SetItemText(list, index, 1, const_cast<wchar_t*>(offset.c_str()));
    ListView_SetItemText(list, index, 2, const_cast<wchar_t*>(size.c_str()));
  }
  ShowPage(0);
  SetInfo(std::to_wstring(ListView_GetItemCount(list)) + T(kObjects) + Printf(L"0x%x", item.Offset()));
}

namespace {

// The display page of a data item's type: 1 picture, 2 text, 3 hex.
int PageOfType(int type) {
  // Every type from rtCursorEntry through rtIconEntry goes to the picture page.
  if (type >= rtCursorEntry && type <= rtIconEntry) return 1;
  if (type == rtMenu || type == rtString) return 2;
  return 3;
}

}  // namespace

void TfrmResource::NoteReadError() {
  // Reports once per file: later errors only keep the flag, and quiet opens skip the message.
  if (readError_) return;
  readError_ = true;
  if (!quiet_) Message(Handle(), zmWarNote, T(kReadError));
}

// Empties every page (after a read error the pages show nothing).
void TfrmResource::ClearPages() {
  ClearPicture();
  // Both image kinds are cleared because the control may hold either, depending on the last item
  // shown.
  SendMessageW(Item(idPicture), STM_SETIMAGE, IMAGE_ICON, 0);
  SendMessageW(Item(idPicture), STM_SETIMAGE, IMAGE_BITMAP, 0);
  SetWindowTextW(Item(idText), L"");
  viewers::HexDump_SetData(Item(idHex), nullptr, 0);
}

// Returns the text appended to the information line: the bitmap's size, or empty for icons and
// cursors.
std::wstring TfrmResource::ShowPicture(TResourceItem& item) {
  const int type = item.ResourceType();
  const ByteView data = item.Data();
  HWND picture = Item(idPicture);
  // The current style without the picture kind bits; each branch adds the kind that matches the
  // handle it sends.
  const LONG style = GetWindowLongW(picture, GWL_STYLE) & ~(SS_ICON | SS_BITMAP);
  std::wstring extra;
  if (type == rtBitmap) {
    BitmapFileFromDib(data);  // throws when the header or colour table does not fit
    const auto* header = reinterpret_cast<const BITMAPINFO*>(data.data());
    // BitmapBitsOffset counts a 14-byte file header in front of the DIB, which the resource data
    // lacks, so 14 is subtracted to index into it.
    const uint8_t* bits = data.data() + (BitmapBitsOffset(data) - 14);
    HDC dc = GetDC(picture);
    bitmap_ = CreateDIBitmap(dc, &header->bmiHeader, CBM_INIT, bits, header, DIB_RGB_COLORS);
    ReleaseDC(picture, dc);
    BITMAP bm{};
    if (bitmap_ && GetObjectW(bitmap_, sizeof bm, &bm)) {
      wchar_t size[48];
      swprintf(size, 48, L"   Image: %dx%d", bm.bmWidth, bm.bmHeight);
      extra = size;
    }
    SetWindowLongW(picture, GWL_STYLE, style | SS_BITMAP);
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_));
  } else {
    // Icon and cursor entries are single images; the third argument is TRUE for an icon and FALSE
    // for a cursor.
    icon_ = CreateIconFromResourceEx(const_cast<uint8_t*>(data.data()), static_cast<DWORD>(data.size()),
                                     type == rtIconEntry, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
    SetWindowLongW(picture, GWL_STYLE, style | SS_ICON);
    SendMessageW(picture, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_));
  }
  // Repaints the whole control after the style and image change.
  InvalidateRect(picture, nullptr, TRUE);
  return extra;
}

void TfrmResource::ShowItem(TResourceItem& item) {
  // Lists go to the list page. Data items clear all pages and fill their type's page unless a read
  // error is already noted, then show it with the information line. A DamagedData on the way notes
  // the error and leaves that page empty.
  try {
    if (item.IsList()) {
      ShowList(item);
      return;
    }
    const int type = item.ResourceType();
    const int page = PageOfType(type);
    std::wstring extra;
    ClearPages();
    if (!readError_) {
      if (page == 1) {
        extra = ShowPicture(item);
      } else if (page == 2) {
        // The text page shows the item's lines, joined by TextFileBytes and converted from UTF-8;
        // the caret goes to the start.
        SetWindowTextW(Item(idText), W(TextFileBytes(item.Lines())).c_str());
        SendMessageW(Item(idText), EM_SETSEL, 0, 0);
      } else {
        const ByteView data = item.Data();
        HWND hex = Item(idHex);
        viewers::HexDump_SetData(hex, data.data(), data.size());
        // Addresses count from 0 within the resource, and the view starts at its first line.
        viewers::HexDump_SetAddressOffset(hex, 0);
        viewers::HexDump_SetCurrentLine(hex, 0);
      }
    }
    ShowPage(page);
    // Offset and size in hexadecimal, then the size as UserCount formats it in bytes, then any
    // picture size from ShowPicture.
    SetInfo(T(kOffset) + Printf(L"0x%x", item.Offset()) + T(kSize) + Printf(L"0x%x", item.DataSize()) +
            L"  [" + winui::UserCount(item.DataSize()) + L" " + T(kByte) + L"]" + extra);
  } catch (const DamagedData&) {
    NoteReadError();
    ClearPages();
    ShowPage(PageOfType(item.ResourceType()));
  }
}

// The selected tree node when it is a data item, otherwise the selected list row while the list is
// visible; null when neither is a data item.
TResourceItem* TfrmResource::SelectedItem() const {
  HWND tree = Item(idTree);
  TVITEMW tv{};
  tv.mask = TVIF_PARAM;
  tv.hItem = TreeView_GetSelection(tree);
  if (tv.hItem && TreeView_GetItem(tree, &tv) && tv.lParam) {
    auto* item = reinterpret_cast<TResourceItem*>(tv.lParam);
    if (!item->IsList()) return item;
  }
  HWND list = Item(idList);
  const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  if (row >= 0 && IsWindowVisible(list)) {
    LVITEMW lv{};
    lv.mask = LVIF_PARAM;
    lv.iItem = row;
    if (ListView_GetItem(list, &lv) && lv.lParam) {
      auto* item = reinterpret_cast<TResourceItem*>(lv.lParam);
      if (!item->IsList()) return item;
    }
  }
  return nullptr;
}

// Prepends each ancestor's text with a backslash, giving "A\B\C" from root to node; texts longer
// than 259 characters are cut.
std::wstring TfrmResource::NodePath(HTREEITEM node) const {
  std::wstring path;
  HWND tree = Item(idTree);
  for (; node; node = TreeView_GetParent(tree, node)) {
    wchar_t text[260] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = node;
    tv.pszText = text;
    tv.cchTextMax = 259;
    TreeView_GetItem(tree, &tv);
    path = path.empty() ? text : std::wstring(text) + L"\\" + path;
  }
  return path;
}

// Depth-first search over every node comparing full paths; the first match is selected, which also
// shows it through TVN_SELCHANGED.
bool TfrmResource::SelectPath(const std::wstring& path) {
  HWND tree = Item(idTree);
  std::vector<HTREEITEM> stack;
  for (HTREEITEM n = TreeView_GetRoot(tree); n; n = TreeView_GetNextSibling(tree, n)) stack.push_back(n);
  while (!stack.empty()) {
    HTREEITEM n = stack.back();
    stack.pop_back();
    if (NodePath(n) == path) {
      TreeView_SelectItem(tree, n);
      return true;
    }
    for (HTREEITEM c = TreeView_GetChild(tree, n); c; c = TreeView_GetNextSibling(tree, c)) stack.push_back(c);
  }
  return false;
}

bool TfrmResource::SaveSelectedTo(const std::wstring& file) {
  // False with no data item selected, after a read error, on a damaged item, or when
  // WriteFileBytes fails.
  TResourceItem* item = SelectedItem();
  if (!item || readError_) return false;
  try {
    return WriteFileBytes(WideToUtf8(file), item->FileBytes());
  } catch (const DamagedData&) {
    return false;
  }
}

std::wstring TfrmResource::InfoText() const { return info_; }

// For automation: the edit's text on page 2, up to kPageTextLines hex lines each ended by CR LF on
// page 3, empty otherwise.
std::wstring TfrmResource::PageText() const {
  if (page_ == 2) return ItemText(idText);
  if (page_ != 3) return {};
  HWND hex = Item(idHex);
  const viewers::HexDumpInfo info = viewers::HexDump_GetInfo(hex);
  std::wstring text;
  for (int64_t line = 0; line < info.lineCount && line < kPageTextLines; ++line)
    text += W(viewers::HexDump_GetLineText(hex, line)) + L"\r\n";
  return text;
}

LRESULT TfrmResource::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only the automation message is handled here; lParam is the window that receives the reply, and
  // unknown queries return 0.
  if (msg != winui::AutomationMessage()) return Form::OnMessage(msg, wParam, lParam);
  std::wstring text;
  if (wParam == winui::kQueryTree) text = winui::DescribeTreeView(Item(idTree));
  else if (wParam == winui::kQueryDisplay) text = std::to_wstring(page_) + L"\n" + info_ + L"\n" + PageText();
  else return 0;
  winui::SendAutomationReply(Handle(), reinterpret_cast<HWND>(lParam), wParam, text);
  return 1;
}

// Starts in the current file's folder if there is one and remembers the chosen filter for next
// time; a cancelled dialog changes nothing.
void TfrmResource::OpenWithDialog() {
  wchar_t file[MAX_PATH] = {};
  const std::wstring filter = DialogFilter(
      T({"Executable File Image", "Образ исполняемого файла"}) + L" (*.EXE;*.DLL)|*.EXE;*.DLL|" +
      T({"Executable file", "Запускаемый файл"}) + L" (*.EXE)|*.EXE|" + T({"DLL file", "Файл DLL"}) +
      L" (*.DLL)|*.DLL|" + T({"Any file", "Любой файл"}) + L" (*.*)|*.*");
  const std::wstring title = T(kCaption);
  // Everything before the last slash or backslash; empty when there is none, so the dialog chooses
  // its own folder.
  const std::wstring folder = path_.substr(0, path_.find_last_of(L"\\/") == std::wstring::npos ? 0 : path_.find_last_of(L"\\/"));
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = Handle();
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(filterIndex_);
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = title.c_str();
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameW(&ofn)) return;
  filterIndex_ = static_cast<int>(ofn.nFilterIndex);
  OpenFile(file);
}

void TfrmResource::SaveWithDialog() {
  // Ctrl+S reaches here even while the button is disabled, so the checks are repeated.
  if (!IsWindowEnabled(Item(idSave)) || readError_) return;
  TResourceItem* item = SelectedItem();
  if (!item) {
    Message(Handle(), zmError, T(kNoSelection));
    return;
  }
  const int type = item->ResourceType();
  std::wstring name = W(item->ItemName());
  // E.g. path "A\B\C" gives the name "B"; with only one backslash everything after it is taken.
  if (type == rtCursorEntry || type == rtIconEntry) {
    // Single images are named after their group, the second element of the tree path.
    const std::wstring path = NodePath(TreeView_GetSelection(Item(idTree)));
    const size_t first = path.find(L'\\');
    if (first != std::wstring::npos) name = path.substr(first + 1, path.find(L'\\', first + 1) - first - 1);
  }
  const SaveKind kind = SaveKindOf(type);
  const std::wstring extension = W(SaveExtension(kind));
  const std::wstring filter = DialogFilter(SaveFilter(kind));
  const std::wstring title = T(kSaveTitle);
  wchar_t file[MAX_PATH] = {};
  // The suggested name, cut to MAX_PATH; lpstrDefExt adds the extension when the user types none.
  lstrcpynW(file, name.c_str(), MAX_PATH);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = Handle();
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = title.c_str();
  ofn.lpstrDefExt = extension.c_str();
  ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetSaveFileNameW(&ofn)) return;
  std::wstring target = file;
  // An existing target asks the user: 0 cancels, 2 saves under a new name from UniqueCopyName, and
  // any other choice writes to the chosen name.
  if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    const int choice = ZeltFileExists(target, false);
    if (choice == 0) return;
    if (choice == 2) {
      target = W(UniqueCopyName(WideToUtf8(target), "Copy", [](const std::string& name) {
        return GetFileAttributesW(Utf8ToWide(name).c_str()) != INVALID_FILE_ATTRIBUTES;
      }));
    }
  }
  // On failure the target's name is the error text.
  if (!SaveSelectedTo(target)) Message(Handle(), zmError, target);
}

bool TfrmResource::OnCommand(int id, int code, HWND control) {
  switch (id) {
    case idClose: Close(IDCANCEL); return true;
    case idOpen: OpenWithDialog(); return true;
    case idSave: SaveWithDialog(); return true;
    case idViewIcon: case idViewSmall: case idViewList: case idViewDetails: {
      static const DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
      HWND list = Item(idList);
      // Replaces only the view bits of the list's style; the button order icon, small, list,
      // details indexes kViews.
      SetWindowLongW(list, GWL_STYLE, (GetWindowLongW(list, GWL_STYLE) & ~LVS_TYPEMASK) | kViews[id - idViewIcon]);
      return true;
    }
    case idCharset:
      if (code == CBN_SELCHANGE) SetCharset(static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0)));
      return true;
    case idCharsetHelp: {
      // Names the button that opens the context menu: with swapped buttons that is the left one.
      const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
      std::string text = Tr({"To copy the selected text or word\rabove the cursor to the clipboard,\rplease press the %s mouse button",
                             "Чтобы скопировать выделенный текст\rили слово над курсором в буфер обмена,\rнажмите %s кнопку мыши"});
      // The translated text holds one %s, replaced by the button name.
      text.replace(text.find("%s"), 2, Tr(swapped ? TextPair{"left", "левую"} : TextPair{"right", "правую"}));
      winui::ZeltMessage(zmInfo, text, Handle());
      return true;
    }
    default: return Form::OnCommand(id, code, control);
  }
}

bool TfrmResource::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->idFrom == idTree && header->code == TVN_SELCHANGEDW) {
    auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
    HWND tree = Item(idTree);
    // The old current node loses bold and the new one gains it before the item is shown; a node
    // without lParam only moves the bold mark.
    if (current_) TreeView_SetItemState(tree, current_, 0, TVIS_BOLD);
    current_ = change->itemNew.hItem;
    TreeView_SetItemState(tree, current_, TVIS_BOLD, TVIS_BOLD);
    if (change->itemNew.lParam) ShowItem(*reinterpret_cast<TResourceItem*>(change->itemNew.lParam));
    result = 0;
    return true;
  }
  if (header->idFrom == idList && header->code == NM_CUSTOMDRAW) {
    result = DrawListRow(*reinterpret_cast<NMLVCUSTOMDRAW*>(header));
    return true;
  }

  return Form::OnNotify(header, result);
}

// List rows: name blue, offset black, size navy; odd rows on the 3-D light colour.
LRESULT TfrmResource::DrawListRow(NMLVCUSTOMDRAW& draw) {
  // Asks for item, then subitem notices. At the subitem stage the column picks the text colour,
  // with columns past 2 using navy, and row parity picks the background. Row 3, for example, uses
  // the 3-D light colour; CDRF_NEWFONT makes the colours apply.
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      static const COLORREF kColumnColors[] = {winui::clr::Blue, winui::clr::Black, winui::clr::Navy};
      draw.clrText = kColumnColors[std::min(draw.iSubItem, 2)];
      draw.clrTextBk = draw.nmcd.dwItemSpec % 2 ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_WINDOW);
      return CDRF_NEWFONT;
    }
    default: return CDRF_DODEFAULT;
  }
}

// The list view tells its own window, not ours, how its column headings are drawn.
LRESULT CALLBACK TfrmResource::ListHeadingProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR) {
  // Only the header's custom-draw notice is handled here; the subclass removes itself on
  // WM_NCDESTROY.
  if (msg == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == NM_CUSTOMDRAW && header->hwndFrom == ListView_GetHeader(list))
      return DrawListHeading(*reinterpret_cast<NMCUSTOMDRAW*>(header));
  }
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(list, &ListHeadingProc, kHeadingSubclass);
  return DefSubclassProc(list, msg, wParam, lParam);
}

// The details view's column headings: Times New Roman in maroon.
LRESULT TfrmResource::DrawListHeading(NMCUSTOMDRAW& draw) {
  switch (draw.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      // Selects the same cached heading font set at creation; CDRF_NEWFONT makes the header use it
      // and the colour.
      SelectObject(draw.hdc, winui::GetFont(kHeadingFont));
      SetTextColor(draw.hdc, winui::clr::Maroon);
      return CDRF_NEWFONT;
    default: return CDRF_DODEFAULT;
  }
}

bool TfrmResource::OnKey(WPARAM key) {
  // Ctrl is down when GetKeyState's high bit is set, which makes the value negative.
  if (GetKeyState(VK_CONTROL) < 0 && key == 'O') {
    OpenWithDialog();
    return true;
  }
  if (GetKeyState(VK_CONTROL) < 0 && key == 'S') {
    SaveWithDialog();
    return true;
  }
  return Form::OnKey(key);
}

void ShowResourceViewer(HWND owner, const std::wstring& file) {
  // The form lives on the stack and is freed after ShowModal; SetInitialFile makes OnFirstActivate
  // open `file` at once.
  TfrmResource form;
  form.SetOwnerPlacement(winui::PlacementOf(owner));
  form.SetInitialFile(file);
  form.ShowModal();
}

}  // namespace zelt::formats
