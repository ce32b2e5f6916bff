/*
 * Wraps shell item identifier lists and a lazily filled folder tree. ShellItem owns one absolute
 * list, freeing it on destruction or move-assignment, and answers names, paths, icons and
 * attributes through SHGetFileInfoW or the item's parent folder. ShellFolderTree keeps every added
 * item in items_ and stores index + 1 as node data; a node that may have subfolders gets a
 * placeholder child, which FillChildren replaces with real children on first expansion.
 * ExpandToPath walks down from the root by path prefix, filling each level on the way.
 */
#include "winui/ShellItems.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>

namespace zelt::winui {
namespace {

// Real nodes carry 1 and up and DataOf returns 0 on failure, so -1 clashes with neither.
constexpr LPARAM kPlaceholder = -1;

template <class T>
struct Com {
  T* p = nullptr;
  // Releases at scope end, so every early return below frees what was obtained.
  ~Com() { if (p) p->Release(); }
  T* operator->() const { return p; }
};

std::wstring StrRetText(STRRET& ret, PCUITEMID_CHILD child) {
  wchar_t text[MAX_PATH] = {};
  StrRetToBufW(&ret, child, text, MAX_PATH);
  return text;
}

LPARAM DataOf(HWND tree, HTREEITEM node) {
  TVITEMW item{};
  item.mask = TVIF_PARAM;
  item.hItem = node;
  return TreeView_GetItem(tree, &item) ? item.lParam : 0;
}

}  // namespace

ShellItem& ShellItem::operator=(ShellItem&& o) noexcept {
  if (this != &o) {
    // The list held is freed before taking the other's, which is left empty so it frees nothing.
    if (pidl_) CoTaskMemFree(pidl_);
    pidl_ = o.pidl_;
    o.pidl_ = nullptr;
  }
  return *this;
}

ShellItem ShellItem::SpecialFolder(int csidl) {
  PIDLIST_ABSOLUTE pidl = nullptr;
  return SUCCEEDED(SHGetSpecialFolderLocation(nullptr, csidl, &pidl)) ? ShellItem(pidl) : ShellItem();
}

ShellItem ShellItem::FromPath(const std::wstring& path) {
  PIDLIST_ABSOLUTE pidl = nullptr;
  return SUCCEEDED(SHParseDisplayName(path.c_str(), nullptr, &pidl, 0, nullptr)) ? ShellItem(pidl) : ShellItem();
}

std::wstring ShellItem::DisplayName() const {
  SHFILEINFOW info{};
  if (!pidl_ || !SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl_), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME))
    return {};
  return info.szDisplayName;
}

std::wstring ShellItem::ParsingName() const {
  Com<IShellFolder> parent;
  PCUITEMID_CHILD child = nullptr;
  if (!pidl_ || FAILED(SHBindToParent(pidl_, IID_IShellFolder, reinterpret_cast<void**>(&parent.p), &child)))
    return {};
  STRRET ret{};
  if (FAILED(parent->GetDisplayNameOf(child, SHGDN_FORPARSING, &ret))) return {};
  return StrRetText(ret, child);
}

std::wstring ShellItem::Path() const {
  wchar_t path[MAX_PATH] = {};
  return pidl_ && SHGetPathFromIDListW(pidl_, path) ? std::wstring(path) : std::wstring();
}

int ShellItem::SmallIcon(bool open) const {
  SHFILEINFOW info{};
  if (!pidl_ || !SHGetFileInfoW(reinterpret_cast<LPCWSTR>(pidl_), 0, &info, sizeof info,
                                SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0)))
    return -1;
  return info.iIcon;
}

SFGAOF ShellItem::Attributes(SFGAOF wanted) const {
  Com<IShellFolder> parent;
  PCUITEMID_CHILD child = nullptr;
  if (!pidl_ || FAILED(SHBindToParent(pidl_, IID_IShellFolder, reinterpret_cast<void**>(&parent.p), &child))) return 0;
  // In/out: the bits asked for go in and the result is masked back to them, so asking for
  // SFGAO_HASSUBFOLDER returns that bit or 0.
  SFGAOF attributes = wanted;
  return SUCCEEDED(parent->GetAttributesOf(1, &child, &attributes)) ? attributes & wanted : 0;
}

std::vector<ShellItem> ShellItem::ChildFolders(bool includeHidden) const {
  std::vector<ShellItem> children;
  Com<IShellFolder> desktop, folder;
  if (!pidl_ || FAILED(SHGetDesktopFolder(&desktop.p))) return children;
  // An empty list (first cb 0) is the desktop itself, used directly with an extra reference since
  // both wrappers release.
  if (pidl_->mkid.cb == 0) {
    folder.p = desktop.p;
    folder.p->AddRef();
  } else if (FAILED(desktop->BindToObject(pidl_, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder.p)))) {
    return children;
  }
  Com<IEnumIDList> list;
  const SHCONTF flags = SHCONTF_FOLDERS | (includeHidden ? SHCONTF_INCLUDEHIDDEN : 0);
  // S_FALSE means no items and may leave the enumerator null, so anything but S_OK returns empty.
  if (folder->EnumObjects(nullptr, flags, &list.p) != S_OK || !list.p) return children;
  std::vector<PITEMID_CHILD> relative;
  PITEMID_CHILD child = nullptr;
  while (list->Next(1, &child, nullptr) == S_OK) relative.push_back(child);
  // The shell's own order of the parent folder.
  IShellFolder* sorter = folder.p;
  std::stable_sort(relative.begin(), relative.end(), [sorter](PITEMID_CHILD a, PITEMID_CHILD b) {
    // CompareIDs carries its ordering in the low 16 bits; read as a signed short, negative puts a
    // first. stable_sort keeps enumeration order for ties.
    return static_cast<short>(HRESULT_CODE(sorter->CompareIDs(0, a, b))) < 0;
  });
  for (PITEMID_CHILD c : relative) {
    // ILCombine allocates a new absolute list owned by the new ShellItem; the enumerator's
    // relative one is freed right after.
    children.emplace_back(ILCombine(pidl_, c));
    CoTaskMemFree(c);
  }
  return children;
}

// ---- Tree ------------------------------------------------------------------------------

void ShellFolderTree::Attach(HWND tree, bool includeHidden, bool fileSystemOnly) {
  tree_ = tree;
  includeHidden_ = includeHidden;
  fileSystemOnly_ = fileSystemOnly;
  SHFILEINFOW info{};
  // The small system image list makes SmallIcon's indexes valid for the tree.
  TreeView_SetImageList(tree, reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
                                  L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON)),
                        TVSIL_NORMAL);
}

void ShellFolderTree::Clear() {
  TreeView_DeleteAllItems(tree_);
  items_.clear();
}

HTREEITEM ShellFolderTree::AddNode(HTREEITEM parent, ShellItem item, bool lazy) {
  const std::wstring name = item.DisplayName();
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<wchar_t*>(name.c_str());
  insert.item.iImage = item.SmallIcon(false);
  insert.item.iSelectedImage = item.SmallIcon(true);
  const bool hasSub = lazy && item.Attributes(SFGAO_HASSUBFOLDER);
  items_.push_back(std::make_unique<ShellItem>(std::move(item)));
  // The size after push_back is the new item's index + 1, so the first node gets 1.
  insert.item.lParam = static_cast<LPARAM>(items_.size());
  const HTREEITEM node = TreeView_InsertItem(tree_, &insert);
  if (hasSub) {
    TVINSERTSTRUCTW placeholder{};
    placeholder.hParent = node;
    placeholder.item.mask = TVIF_PARAM;
    placeholder.item.lParam = kPlaceholder;
    // The placeholder makes the tree show an expand button before any child is known.
    TreeView_InsertItem(tree_, &placeholder);
  }
  return node;
}

const ShellItem* ShellFolderTree::ItemOf(HTREEITEM node) const {
  const LPARAM data = node ? DataOf(tree_, node) : 0;
  return data > 0 && static_cast<size_t>(data) <= items_.size() ? items_[static_cast<size_t>(data) - 1].get() : nullptr;
}

void ShellFolderTree::FillChildren(HTREEITEM node) {
  const HTREEITEM first = TreeView_GetChild(tree_, node);
  // Only a node whose first child is still the placeholder is filled, so repeated expansions add
  // nothing twice.
  if (!first || DataOf(tree_, first) != kPlaceholder) return;
  TreeView_DeleteItem(tree_, first);
  const ShellItem* item = ItemOf(node);
  if (!item) return;
  for (ShellItem& child : item->ChildFolders(includeHidden_)) {
    if (fileSystemOnly_ && !child.Attributes(SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)) continue;
    AddNode(node, std::move(child));
  }
}

bool ShellFolderTree::OnNotify(NMHDR* header, LRESULT& result) {
  if (header->hwndFrom != tree_ || header->code != TVN_ITEMEXPANDINGW) return false;
  auto* view = reinterpret_cast<NMTREEVIEWW*>(header);
  if (view->action & TVE_EXPAND) FillChildren(view->itemNew.hItem);
  result = FALSE;
  return true;
}

HTREEITEM ShellFolderTree::ExpandToPath(const std::wstring& pathIn) {
  std::wstring path = pathIn;
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  const ShellItem computer = ShellItem::SpecialFolder(CSIDL_DRIVES);
  // Down the nodes whose folder starts the wanted path; "My computer" leads to the drives.
  HTREEITEM node = TreeView_GetRoot(tree_), best = nullptr;
  for (int depth = 0; node && depth < 64; ++depth) {
    FillChildren(node);
    TreeView_Expand(tree_, node, TVE_EXPAND);
    HTREEITEM match = nullptr, viaComputer = nullptr;
    for (HTREEITEM c = TreeView_GetChild(tree_, node); c && !match; c = TreeView_GetNextSibling(tree_, c)) {
      const ShellItem* item = ItemOf(c);
      if (!item) continue;
      // My computer has no path; it is remembered so the walk can descend into it when no child
      // matches, which is how the desktop leads to the drives.
      if (computer && ILIsEqual(item->Get(), computer.Get())) viaComputer = c;
      std::wstring p = item->Path();
      while (p.size() > 3 && p.back() == L'\\') p.pop_back();
      if (p.empty() || _wcsnicmp(path.c_str(), p.c_str(), p.size()) != 0) continue;
      // The match must end at a separator: for "C:\Data\Sub", "C:\Data" matches because the next
      // character is '\', "C:\Dat" does not; "C:\" matches since it ends in one.
      if (path.size() == p.size() || path[p.size()] == L'\\' || p.back() == L'\\') match = c;
    }
    if (match) best = match;
    node = match ? match : viaComputer;
    // Stops once the node is the whole path; otherwise it continues from the match or My computer,
    // and ends when neither exists.
    if (match && _wcsicmp(ItemOf(match)->Path().c_str(), path.c_str()) == 0) break;
  }
  if (best) {
    TreeView_SelectItem(tree_, best);
    TreeView_EnsureVisible(tree_, best);
  }
  return best;
}

}  // namespace zelt::winui
