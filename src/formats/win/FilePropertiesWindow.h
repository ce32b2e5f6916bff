// The file properties window TfrmFileProperties: a General page (icon, names, type, the program
// that opens the file, sizes, times, attribute ticks) and, for executables, version records
// and media files, a Summary page drawn as the main window's report list. It paints its own
// tabs: the selected caption purple bold, the others navy.
#pragma once
#include <windows.h>

#include <string>

#include "formats/FileProperties.h"
#include "winui/Form.h"

namespace zelt::formats {

class TfrmFileProperties : public winui::Form {
 public:
  explicit TfrmFileProperties(const std::wstring& path);
  ~TfrmFileProperties() override;

  enum {
    idTabs = 100, idIcon, idName, idAlternate, idOpensIcon, idSummary, idClose,
    idCaption0 = 200, idValue0 = 300, idAttribute0 = 400, idLine0 = 500
  };
  // The value rows of the General page, in order.
  enum GeneralRow { grType, grOpensWith, grLocation, grSize, grOnDisk, grCreated, grModified, grAccessed, grCount };

 protected:
  void OnCreate() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  // kQueryLines: the Summary rows, one a line: item data TAB caption TAB value.
  bool OnAutomation(WPARAM query, std::wstring& answer) override;

 private:
  void AddGeneralPage();
  void FillGeneralPage();
  void ShowOpensWith();
  void FillSummaryPage();
  void ShowPage(int page);
  void PaintTabs(HWND tabs, HDC dc);
  static LRESULT CALLBACK TabsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
  void SetRowValue(GeneralRow row, const std::string& value);

  std::wstring path_;
  std::string titleEnglish_, titleRussian_;
  PropertiesReport report_;
  bool banded_ = true;
  HICON icon_ = nullptr, programIcon_ = nullptr;
};

// Programs > Properties > "Parameters of file ": the window for `path`, modal over `owner`.
void ShowFileProperties(HWND owner, const std::wstring& path);

}  // namespace zelt::formats
