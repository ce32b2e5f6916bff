// A lazy file-system folder tree over a tree-view control: each folder node that has subfolders
// carries one placeholder child so that it shows an expand button; expanding a node replaces its
// children with its real subfolders (the folder walk's ListSubfolders, sorted). Used by the
// folder browsers and the folder monitor.
//
//   tree_.Attach(Item(idTree), search::ExclusionMask(includeHidden));
//   tree_.AddFolderNode(TVI_ROOT, L"C:\\", "C:\\", driveIcon);
//   // WM_NOTIFY from the tree: if (tree_.OnNotify(header, result)) return true;
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace zelt::winui {

class FolderTree {
 public:
  void Attach(HWND tree, uint32_t exclusionMask);
  HWND Handle() const { return tree_; }
  void SetExclusionMask(uint32_t mask) { mask_ = mask; }
  void Clear();
  // A node for `path` (UTF-8, with trailing backslash) under `parent`; `icon` -1 takes the
  // folder icons. With `probe` the node gets a placeholder only when the folder has subfolders.
  HTREEITEM AddFolderNode(HTREEITEM parent, const std::wstring& text, const std::string& path, int icon = -1,
                          bool probe = true);
  // A node without a folder of its own (a "My computer" root); its children are added by hand.
  HTREEITEM AddPlainNode(HTREEITEM parent, const std::wstring& text, int icon);
  // TVN_ITEMEXPANDINGW fills a node the first time. True when the notification was the tree's.
  bool OnNotify(NMHDR* header, LRESULT& result);
  // The folder of a node, "" for plain nodes.
  std::string PathOf(HTREEITEM node) const;
  std::string SelectedPath() const;
  // Expands from the top-level node whose path is the drive of `path`, level by level (names
  // matched without regard to case), selects the deepest node reached and returns it; null when
  // the drive has no node.
  HTREEITEM ExpandTo(const std::string& path);
  void FillChildren(HTREEITEM node);

 private:
  HWND tree_ = nullptr;
  uint32_t mask_ = 0;
  int folderIcon_ = -1, openFolderIcon_ = -1;
  std::vector<std::string> paths_;  // node data: index + 1 (0: plain node or placeholder)
};

}  // namespace zelt::winui
