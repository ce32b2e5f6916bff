/*
 * Fills a tree view lazily with folders. A folder node stores the 1-based index of its path in
 * paths_ as item data, plain nodes store 0, and a node that may hold subfolders gets one
 * placeholder child (data -1) so it shows an expand button. Expanding, through OnNotify or
 * ExpandTo, replaces the placeholder with the real subfolders. paths_ only grows until Clear, so a
 * stored index stays valid while its node lives.
 */
#include "winui/FolderTree.h"

#include <shellapi.h>

#include "base/Utf.h"
#include "dialogs/FolderPath.h"
#include "search/Walk.h"

namespace zelt::winui {
namespace {

constexpr LPARAM kPlaceholder = -1;

int FolderIcon(bool open) {
  SHFILEINFOW info{};
  // With SHGFI_USEFILEATTRIBUTES the icon comes from the directory attribute alone, without
  // touching the disk.
  SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                 SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0));
  return info.iIcon;
}

HTREEITEM Insert(HWND tree, HTREEITEM parent, const std::wstring& text, int icon, int selectedIcon, LPARAM data) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  // A negative icon leaves the image fields out, as for placeholders.
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | (icon >= 0 ? TVIF_IMAGE | TVIF_SELECTEDIMAGE : 0);
  insert.item.pszText = const_cast<wchar_t*>(text.c_str());
  insert.item.iImage = icon;
  insert.item.iSelectedImage = selectedIcon;
  insert.item.lParam = data;
  return TreeView_InsertItem(tree, &insert);
}

LPARAM DataOf(HWND tree, HTREEITEM node) {
  TVITEMW item{};
  item.mask = TVIF_PARAM;
  item.hItem = node;
  return TreeView_GetItem(tree, &item) ? item.lParam : 0;
}

std::wstring TextOf(HWND tree, HTREEITEM node) {
  wchar_t text[MAX_PATH] = {};
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = node;
  item.pszText = text;
  item.cchTextMax = MAX_PATH;
  TreeView_GetItem(tree, &item);
  return text;
}

}  // namespace

void FolderTree::Attach(HWND tree, uint32_t exclusionMask) {
  tree_ = tree;
  mask_ = exclusionMask;
  SHFILEINFOW info{};
  // The tree uses the system small image list so the iIcon indices from SHGetFileInfoW can be
  // drawn directly.
  TreeView_SetImageList(tree, reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
                                  L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON)),
                        TVSIL_NORMAL);
  folderIcon_ = FolderIcon(false);
  openFolderIcon_ = FolderIcon(true);
}

void FolderTree::Clear() {
  TreeView_DeleteAllItems(tree_);
  paths_.clear();
}

HTREEITEM FolderTree::AddFolderNode(HTREEITEM parent, const std::wstring& text, const std::string& path, int icon,
                                    bool probe) {
  paths_.push_back(path);
  // A negative icon picks the closed and open folder icons; the item data is the new path's index
  // plus one.
  const HTREEITEM node = Insert(tree_, parent, text, icon >= 0 ? icon : folderIcon_, icon >= 0 ? icon : openFolderIcon_,
                                static_cast<LPARAM>(paths_.size()));
  // Without probing every folder node gets an expand button; with probing only folders that report
  // subfolders do.
  if (!probe || search::HasSubfolders(path, mask_)) Insert(tree_, node, L"", -1, -1, kPlaceholder);
  return node;
}

HTREEITEM FolderTree::AddPlainNode(HTREEITEM parent, const std::wstring& text, int icon) {
  return Insert(tree_, parent, text, icon, icon, 0);
}

void FolderTree::FillChildren(HTREEITEM node) {
  const HTREEITEM first = TreeView_GetChild(tree_, node);
  // Only a placeholder first child marks an unfilled node, and it is deleted here, so a node is
  // filled at most once.
  if (!first || DataOf(tree_, first) != kPlaceholder) return;  // filled already (or no folder)
  TreeView_DeleteItem(tree_, first);
  const std::string folder = PathOf(node);
  search::FoundList subfolders;
  // A drive without a medium answers with an error, not with the system's "insert a disk" box.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  search::ListSubfolders(folder, subfolders, mask_, true);
  SetErrorMode(oldMode);
  for (const auto& sub : subfolders) {
    // A subfolder's path is the parent path plus its name and a backslash: "C:\Data\" and "Docs"
    // give "C:\Data\Docs\".
    paths_.push_back(folder + sub.text + "\\");
    const HTREEITEM child = Insert(tree_, node, Utf8ToWide(sub.text), folderIcon_, openFolderIcon_,
                                   static_cast<LPARAM>(paths_.size()));
    // A subfolder tagged 1 by the listing gets a placeholder of its own.
    if (sub.tag == 1) Insert(tree_, child, L"", -1, -1, kPlaceholder);
  }
}

bool FolderTree::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->hwndFrom != tree_ || header->code != TVN_ITEMEXPANDINGW) return false;
  auto* view = reinterpret_cast<NMTREEVIEWW*>(header);
  if (view->action & TVE_EXPAND) FillChildren(view->itemNew.hItem);
  // Returning FALSE lets the expansion go ahead; collapses reach this branch too but fill nothing.
  result = FALSE;
  return true;
}

std::string FolderTree::PathOf(HTREEITEM node) const {
  if (!node) return {};
  const LPARAM data = DataOf(tree_, node);
  // Plain nodes (0), placeholders (-1) and out-of-range data all give an empty path.
  return data > 0 && static_cast<size_t>(data) <= paths_.size() ? paths_[static_cast<size_t>(data) - 1] : std::string();
}

std::string FolderTree::SelectedPath() const { return PathOf(TreeView_GetSelection(tree_)); }

HTREEITEM FolderTree::ExpandTo(const std::string& path) {
  const std::vector<std::string> parts = dialogs::SplitFolderPath(path);
  if (parts.empty()) return nullptr;
  // The drive's node: a top-level node or a child of a plain root.
  HTREEITEM node = nullptr;
  std::vector<HTREEITEM> level;
  for (HTREEITEM n = TreeView_GetRoot(tree_); n; n = TreeView_GetNextSibling(tree_, n)) {
    level.push_back(n);
    // Nodes with data 0 are plain roots whose children are searched too, so a drive may sit at the
    // top or one level below.
    if (!DataOf(tree_, n))
      for (HTREEITEM c = TreeView_GetChild(tree_, n); c; c = TreeView_GetNextSibling(tree_, c)) level.push_back(c);
  }
  for (HTREEITEM n : level)
    if (_stricmp(PathOf(n).c_str(), parts[0].c_str()) == 0) node = n;
  if (!node) return nullptr;
  for (size_t i = 1; i < parts.size(); ++i) {
    FillChildren(node);
    HTREEITEM match = nullptr;
    const std::wstring want = Utf8ToWide(parts[i]);
    for (HTREEITEM c = TreeView_GetChild(tree_, node); c && !match; c = TreeView_GetNextSibling(tree_, c))
      if (_wcsicmp(TextOf(tree_, c).c_str(), want.c_str()) == 0) match = c;
    // An unmatched part ends the walk, so the deepest folder found is the one selected.
    if (!match) break;
    // FillChildren has already removed any placeholder, so the expansion notification this may
    // send finds the node filled.
    TreeView_Expand(tree_, node, TVE_EXPAND);
    node = match;
  }
  TreeView_SelectItem(tree_, node);
  TreeView_EnsureVisible(tree_, node);
  return node;
}

}  // namespace zelt::winui
