// The two checksum windows and their entry points from the main menu.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "search/CrcFile.h"
#include "winui/Form.h"

namespace zelt::search {

// Modal, centred over the main window, freed on return.
void ShowCrcWindow();
void ShowCrcFolderWindow();

// TfrmCRC: CRC-32 and CRC-16 of one chosen file, each with a copy button.
class TfrmCRC : public winui::Form {
 public:
  TfrmCRC();
  enum { idFileCaption = 100, idPath, idBrowse, idCrc32, idCrc16, idCopy32, idCopy16, idClose };
  void ShowFile(const std::string& path);  // what choosing a file does

 protected:
  void OnCreate() override;
  void OnLanguage() override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  std::string path_;
};

// TfrmCrcFolder: creates, checks and shows ".crc" checksum files of folders.
class TfrmCrcFolder : public winui::Form {
 public:
  TfrmCrcFolder();
  enum Page { pgStart, pgCreate, pgCheck, pgView };
  enum {
    idModeCaption = 100, idCreation, idChecking, idViewing,
    idStartTitle, idStartText, idStartNote, idStartLink,
    idCreateOpen, idCreatePath, idCreateList, idCreateSave, idCreateReport,
    idCheckFolder, idCheckCrc, idCheckGo, idCheckFolderPath, idCheckCrcPath, idCheckList, idCheckReport,
    idViewOpen, idViewPath, idViewDate, idViewList,
    idClose,
    idReportSave = 300, idReportPrint,
  };
  Page CurrentPage() const { return page_; }
  // Rows of the list of a page and whether a checking row is marked as a mismatch.
  int RowCount(Page page) const;
  bool RowIsMismatch(int row) const { return row >= 0 && row < static_cast<int>(checked_.size()) && checked_[static_cast<size_t>(row)].Mismatch(); }

 protected:
  void OnCreate() override;
  void OnLanguage() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  bool CanClose() override;

 private:
  void ShowPage(Page page);
  void Create();
  void Save();
  void Check();
  void View();
  void SaveReport(bool checking);
  void AddRow(int listId, const std::vector<std::string>& cells, int icon);
  LRESULT CustomDraw(NMLVCUSTOMDRAW* draw);
  void SetPath(int id, const std::string& text, bool chosen);
  // Runs a long step on the window thread: never re-entered, a close asked for meanwhile
  // happens when it returns.
  template <class Step> void RunBusy(Step step);

  Page page_ = pgStart;
  bool busy_ = false, closePending_ = false;
  std::string createFolder_, checkFolder_, checkFile_, lastSaved_, viewFile_;
  std::vector<CrcRow> created_;
  std::vector<tCrc_Data> checked_;
  uint16_t openedDate_ = 0;
};

}  // namespace zelt::search
