// The archive tool window (TfrmArcXXX): packs files or a folder into a new ARJ, CAB, LZH, RAR
// or ZIP archive, or unpacks one into a folder. ZIP is packed inside the program (for the
// "ZIP (VCL)" kind in the small zip progress window TfrmZ_Z); the other kinds run the user's
// archiver beside the program or the one the program carries.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "formats/ArchiveCommand.h"
#include "winui/Form.h"
#include "winui/ProgressWindow.h"

namespace zelt {

// TfrmZ_Z: the small borderless window with "Packing" or "Unpacking" and a gauge that the
// "ZIP (VCL)" kind works in; Esc asks whether to stop.
class TfrmZ_Z : public winui::ProgressWindow {
 public:
  explicit TfrmZ_Z(const TextPair& caption);

 protected:
  void OnCreate() override;

 private:
  TextPair caption_;
};

class TfrmArcXXX : public winui::Form {
 public:
  explicit TfrmArcXXX(formats::tArchiveExecute kind);

  enum {
    idTabs = 100, idPackSourceLabel, idPackFiles, idPackFolder, idPackSource, idPackList, idLevelLabel, idLevel,
    idPackTargetLabel, idPackTarget, idPackTargetButton,
    idUnpackSourceLabel, idUnpackOpen, idUnpackSource, idUnpackList, idAnswerLabel, idAnswer, idAnswerHelp,
    idUnpackTargetLabel, idUnpackTarget, idUnpackTargetButton, idGo, idClose
  };

 protected:
  void OnCreate() override;
  void OnLanguage() override;
  void OnClosed() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool OnAutomation(WPARAM query, std::wstring& answer) override;

 private:
  bool Packing() const;
  void ShowPage();
  void UpdateGo();
  void ChooseFiles();
  void ChooseFolder();
  void ChooseTarget();
  void SetPackSources(std::vector<std::string> files);
  void ChooseArchive();
  void ChooseDestination();
  void Pack();
  void Unpack();
  bool RunExternal(formats::ArchiveRequest request);
  bool UnpackZip();
  void ShowOutcome(bool packing, const std::string& error);
  void FillList(int id, const std::vector<std::string>& lines, const std::vector<std::string>& iconPaths);
  void DrawTab(const DRAWITEMSTRUCT& item);
  void DrawAnswer(const DRAWITEMSTRUCT& item);
  bool Zip() const { return kind_ == formats::_aeArchveZip || kind_ == formats::_aeArchveZipVcl; }

  formats::tArchiveExecute kind_;
  std::string titleEn_, titleRu_;  // the caption: the kind's title and the window's purpose
  // Packing: the chosen files (full paths) or a folder, and the archive to make.
  std::vector<std::string> files_;
  std::string sourceFolder_;
  bool folderChosen_ = false, subfolders_ = false;
  std::string packTarget_;
  // Unpacking: the archive, its entries' names, ARJ encryption, the target folder.
  std::string archive_;
  std::vector<std::string> entries_;
  bool arjEncrypted_ = false;
  std::string unpackTarget_;
  std::vector<std::string> packLines_, unpackLines_;
};

// Opens the window for `kind` over `owner` (the main window moves off screen meanwhile).
void ShowArchiveTool(HWND owner, formats::tArchiveExecute kind);

}  // namespace zelt
