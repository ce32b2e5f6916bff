// The file-size calculator TfrmCalcFileSize (room chosen files take on a chosen drive) and the
// block-size calculator TfrmCalcBlockSize (records per block, owner-data list).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "search/BlockTable.h"
#include "winui/DriveBox.h"
#include "winui/Form.h"

namespace zelt::search {

// Opens the file-size calculator tool window.
void ShowFileSizeCalculator();
// callerRect, when given, places the calculator from the caller's window rectangle.
void ShowBlockSizeCalculator(const RECT* callerRect = nullptr);

class TfrmCalcFileSize : public winui::Form {
 public:
  TfrmCalcFileSize();
  enum { idFile = 100, idErase, idDriveLabel, idDrives, idList, idTotalTitle, idTotal, idUnit, idEraseSelected };

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // One chosen file, with its size in bytes as read when it was added.
  struct FileRow {
    std::string path;
    uint64_t size = 0;
  };
  void AddFiles();
  void AddRow(const FileRow& row);
  void DriveChanged();
  void Recompute();
  void ShowTotal();
  void EraseSelected();
  std::string OnDiskText(uint64_t size) const;

  winui::TZeltDrives drives_;
  // Index-aligned with the list view rows, so rows_[i] is list row i.
  std::vector<FileRow> rows_;
  uint32_t cluster_ = 0;  // 0: the drive's cluster size could not be read
  // Sum of the on-disk sizes of all rows for the current cluster, and 0 when the cluster is 0.
  uint64_t totalOnDisk_ = 0;
};

class TfrmCalcBlockSize : public winui::Form {
 public:
  explicit TfrmCalcBlockSize(const RECT* callerRect);
  enum { idBlockTitle = 100, idBlock, idKb, idRecordTitle, idMinLabel, idMin, idMaxLabel, idMax, idGo, idHelp, idList };

 protected:
  void OnCreate() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;

 private:
  void Calculate();
  void SortBy(int column);
  void MarkSortColumn();
  static LRESULT CALLBACK DigitsOnly(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

  // Source of the owner-data list. The list only holds the count.
  std::vector<BlockRow> rows_;
  // 1 is the order BuildBlockTable produces, and each new calculation returns to it.
  int sortColumn_ = 1;
  bool hasCallerRect_ = false;
  RECT callerRect_{};
};

}  // namespace zelt::search
