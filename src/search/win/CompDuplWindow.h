// TfrmCompDupl: the test window of the two comparisons and the duplicate-file dialog.
#pragma once
#include <windows.h>

#include <string>

#include "winui/Form.h"

namespace zelt::search {

class TfrmCompDupl : public winui::Form {
 public:
  TfrmCompDupl();
  enum { idFirst = 100, idFirstBrowse, idSecond, idSecondBrowse, idGroup, idShowNames, idWidthLabel, idWidth,
         idCompareFiles, idZeltCompare, idDuplicate, idClose, idFirstLabel, idSecondLabel };
  void SetPaths(const std::string& first, const std::string& second);

 protected:
  void OnCreate() override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  std::string Path(int id) const;
  void Report(bool identical);
};

// Creates, shows modally and frees the test window.
void ShowCompareDuplicateWindow();

}  // namespace zelt::search
