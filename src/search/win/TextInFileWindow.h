// TfrmTextInFile: finds text or bytes in one file, lists the hits and saves an HTML report.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "search/TextInFile.h"
#include "winui/Form.h"

namespace zelt::search {

class TfrmTextInFile : public winui::Form {
 public:
  TfrmTextInFile();
  ~TfrmTextInFile() override;
  enum { idOpen = 100, idMode, idModeLabel, idSearch, idGo, idFile, idTime, idList,
         idMenuOpen = 300, idMenuSave, idMenuClose, idMenuHelp, idMenuAbout };

  // What the buttons do after their dialogs (tests call these directly).
  void OpenFile(const std::string& path);
  void SetSearch(const std::wstring& text, bool hex);
  void Go();
  bool SaveReport(const std::string& path) const;
  bool CanSave() const { return canSave_; }

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  void OnLanguage() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  bool OnKey(WPARAM key) override;

 private:
  void Reset();
  void UpdateGo();
  bool HexMode() const;
  void ShowResults(const std::vector<int64_t>& hits, int64_t ms);

  std::string path_;
  std::wstring searched_;
  bool searchedHex_ = false, textFile_ = true, canSave_ = false;
  std::vector<HitRow> rows_;
  std::string elapsed_;
  std::wstring cell_;
  HMENU menu_ = nullptr;
};

// Creates, shows modally and frees the window; centred in the main window.
void ShowTextInFileWindow();

}  // namespace zelt::search
