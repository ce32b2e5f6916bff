// The resource viewer TfrmResource: the resource tree of an executable, a directory as a list,
// a resource as a picture, as text or as a hex listing, and saving a resource to a file.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/PeImage.h"
#include "formats/PeResource.h"
#include "winui/Form.h"

namespace zelt::formats {

class TfrmResource : public winui::Form {
 public:
  TfrmResource();
  ~TfrmResource() override;

  // Opens an executable; returns the reader's code (0 success). On an error the previous
  // image stays; `quiet` suppresses the message (tests).
  int OpenFile(const std::wstring& path, bool quiet = false);
  // Selects the tree node whose label path ("Icon\MAINICON\16 X 16 16 Colors") matches.
  bool SelectPath(const std::wstring& path);
  // The page shown: 0 list, 1 picture, 2 text, 3 hex.
  int Page() const { return page_; }
  // Saves the selected resource (as Save does, without the dialog); false when none is selected.
  bool SaveSelectedTo(const std::wstring& file);
  // Text of the information line, the text page and the hex page (its first kPageTextLines lines).
  static constexpr int kPageTextLines = 64;
  std::wstring InfoText() const;
  std::wstring PageText() const;
  void SetOpenOnFirstActivate(bool open) { openOnFirstActivate_ = open; }
  // A file to open on the first activation instead of asking for one.
  void SetInitialFile(const std::wstring& file) { initialFile_ = file; }

  enum {
    idClose = 100, idOpen, idSave, idTree, idList, idPicture, idText, idHex, idInfo, idHeading,
    idPath, idPrompt, idError, idViewIcon, idViewSmall, idViewList, idViewDetails, idCharset,
    idCharsetHelp, idCopy
  };

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  void OnLanguage() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  bool OnKey(WPARAM key) override;
  // Answers the automation queries for the tree (kQueryTree) and the page shown
  // (kQueryDisplay: page number, information line and page text, a line each).
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void BuildTree();
  void AddNodes(HTREEITEM parent, tResourceList& list);
  void ShowItem(TResourceItem& item);
  // Puts an icon, cursor or bitmap on the picture page; returns the information line's addition.
  std::wstring ShowPicture(TResourceItem& item);
  void ClearPages();
  // Reports the first read error of a file and notes it.
  void NoteReadError();
  void ShowList(TResourceItem& item);
  void ShowPage(int page);
  void ClearPicture();
  TResourceItem* SelectedItem() const;
  std::wstring NodePath(HTREEITEM node) const;
  void OpenWithDialog();
  void SaveWithDialog();
  void SetInfo(const std::wstring& text);
  // The text page's character set and its copy menu.
  void SetCharset(int index);
  void ShowTextMenu(LPARAM where);
  static LRESULT CALLBACK ListHeadingProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
  static LRESULT DrawListHeading(NMCUSTOMDRAW& draw);
  int ColumnWidthFor(const wchar_t* sample);
  void KeepToolRowHeadingAndStatus();
  LRESULT DrawListRow(NMLVCUSTOMDRAW& draw);
  static LRESULT CALLBACK TextProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

  std::unique_ptr<tExeImage> image_;
  std::wstring path_;
  std::string pathHint_;  // the status line's hint (the texts of hints must stay alive)
  std::wstring initialFile_;
  int filterIndex_ = 1;
  bool readError_ = false;
  bool quiet_ = false;  // the last OpenFile asked for no messages
  bool openOnFirstActivate_ = true;
  int page_ = -1;
  HTREEITEM current_ = nullptr;
  HIMAGELIST images_ = nullptr;       // "SmallImages": tree and small list icons
  HIMAGELIST largeImages_ = nullptr;  // "LargeImages": the list's icon view
  HICON icon_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  std::wstring info_;
  HFONT textFont_ = nullptr;
};

// Opens the resource viewer modally over `owner`; with a file name it opens that file at once,
// otherwise it asks for one.
void ShowResourceViewer(HWND owner, const std::wstring& file);

}  // namespace zelt::formats
