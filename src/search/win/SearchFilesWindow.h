// TfrmSearchFiles: finds files by masks, a date range on one of three file dates, a size class
// and attributes; the result is an owner-data report list that asks the shell only for the rows
// it shows.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "search/FilesInFolders.h"
#include "winui/Form.h"

namespace zelt::search {

// The date chooser the date buttons call: shows a date dialog below `below` (screen point) and
// answers true with the chosen day number. Installed by the date dialogs; without one the date
// buttons stay disabled.
using DatePicker = std::function<bool(HWND owner, POINT below, int32_t& day)>;
void SetDatePicker(DatePicker picker);

// WM_COPYDATA with this dwData and UTF-16 "YYYY-MM-DD\tYYYY-MM-DD": the earliest and latest
// date, as if chosen in the date dialog (for scripts and tests).
constexpr ULONG_PTR kCopyDataSetDates = 0x5A440000;

class TfrmSearchFiles : public winui::Form {
 public:
  TfrmSearchFiles();
  enum { idWhatLabel = 100, idMask, idMaskHelp, idWhereLabel, idFolder, idWhere, idList, idRun, idClose, idStop,
         idScanned, idColon, idFound, idPath, idTime, idStatus, idOptionsToggle, idSubfolders,
         idDateHeader = 130, idDate0, idDate1, idDate2, idDate3, idFromLabel, idFrom, idFromButton, idToLabel, idTo,
         idToButton,
         idSizeHeader = 150, idSize0, idSize7 = idSize0 + 7,
         idAttrHeader = 170, idAttr0, idAttrR, idAttrH, idAttrS, idAttrA };

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  void OnLanguage() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  bool OnAutomation(WPARAM query, std::wstring& answer) override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool CanClose() override;

 private:
  struct Row {
    CriteriaHit hit;
    bool described = false;
    std::wstring display, type, size, date;
    int icon = -1;
  };
  void ChooseWhere();
  void TakeFolder(const std::string& chosen);
  void FullTextHint(int id, std::string& storage);
  void SetFolder(const std::string& folder);
  void Relayout();
  void ApplyDateMode();
  void ApplyAttributes();
  void ShowDates();
  void PickDate(bool earliest);
  SearchCriteria ReadCriteria();
  void Run();
  void SetScanning(bool scanning);
  void Describe(Row& row);
  bool Checked(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

  std::string folder_;
  std::string maskHint_, folderHint_;  // the edits' hints (their whole texts when cut off)
  int32_t earliest_ = 0, latest_ = 0;
  bool folded_[3] = {true, true, true};
  bool optionsShown_ = true;
  bool running_ = false, closePending_ = false;
  DateMode shownMode_ = dmModified;
  std::vector<Row> rows_;
};

void ShowSearchFilesWindow();

}  // namespace zelt::search
