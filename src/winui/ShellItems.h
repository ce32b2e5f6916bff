// The shell name space as the windows use it: item identifier lists owned by one small class
// (freed exactly once), a folder's child folders, names, paths and icons; and a lazy tree of the
// name space over a tree-view control (a placeholder child until a node is expanded).
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

namespace zelt::winui {

// An absolute item identifier list; moves, never copies; frees itself.
class ShellItem {
 public:
  ShellItem() = default;
  explicit ShellItem(PIDLIST_ABSOLUTE pidl) : pidl_(pidl) {}
  ~ShellItem() { if (pidl_) CoTaskMemFree(pidl_); }
  ShellItem(ShellItem&& o) noexcept : pidl_(o.pidl_) { o.pidl_ = nullptr; }
  ShellItem& operator=(ShellItem&& o) noexcept;
  ShellItem(const ShellItem&) = delete;
  ShellItem& operator=(const ShellItem&) = delete;

  static ShellItem SpecialFolder(int csidl);
  static ShellItem FromPath(const std::wstring& path);
  PCIDLIST_ABSOLUTE Get() const { return pidl_; }
  explicit operator bool() const { return pidl_ != nullptr; }

  std::wstring DisplayName() const;       // as the shell shows it
  std::wstring ParsingName() const;       // "C:\" for a drive, "" when it has none
  std::wstring Path() const;              // file-system path, "" for virtual items
  int SmallIcon(bool open = false) const; // index in the system list
  SFGAOF Attributes(SFGAOF wanted) const;
  // Child folders (hidden ones with `includeHidden`), in the shell's order of the parent.
  std::vector<ShellItem> ChildFolders(bool includeHidden) const;

 private:
  PIDLIST_ABSOLUTE pidl_ = nullptr;
};

class ShellFolderTree {
 public:
  void Attach(HWND tree, bool includeHidden, bool fileSystemOnly);
  HWND Handle() const { return tree_; }
  void Clear();
  // A node for `item`; with `lazy` it gets a placeholder child when the shell says it has
  // subfolders.
  HTREEITEM AddNode(HTREEITEM parent, ShellItem item, bool lazy = true);
  bool OnNotify(NMHDR* header, LRESULT& result);  // TVN_ITEMEXPANDINGW fills a node once
  void FillChildren(HTREEITEM node);
  const ShellItem* ItemOf(HTREEITEM node) const;
  // Expands down to a file-system folder (from the desktop's "My computer"), selects it.
  HTREEITEM ExpandToPath(const std::wstring& path);

 private:
  HWND tree_ = nullptr;
  bool includeHidden_ = false, fileSystemOnly_ = true;
  std::vector<std::unique_ptr<ShellItem>> items_;  // node data: index + 1
};

}  // namespace zelt::winui
