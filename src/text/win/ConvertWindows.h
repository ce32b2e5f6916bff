// TfrmOemAnsi (OEM to ANSI) and TfrmConvert (ANSI to UTF-8, UTF-8 to ANSI, JSON escapes).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "winui/Form.h"

namespace zelt::text {

// source_ is the opened path, original_ its raw bytes, and converted_ the OemToAnsiText result
// that SaveTo writes; hint_ holds the full path used as the status hint.
class TfrmOemAnsi : public winui::Form {
 public:
  TfrmOemAnsi();
  // The IDs start at 100 and follow in order; idOriginal and idConverted are the two stacked
  // memos.
  enum { idOpen = 100, idSave, idView, idOriginal, idConverted, idStatus, idClose };
  void OpenFile(const std::string& path);
  bool SaveTo(const std::string& path);

 protected:
  void OnCreate() override;
  // The override is empty, so no file picker opens on first show, unlike TfrmConvert.
  void OnFirstActivate() override {}
  bool OnCommand(int id, int code, HWND control) override;

 private:
  void ApplyView();
  std::string source_, original_, converted_, hint_;
};

class TfrmConvert : public winui::Form {
 public:
  explicit TfrmConvert(int mode);   // 0 ANSI->UTF-8, 1 UTF-8->ANSI, 2 JSON escapes
  enum { idOpen = 100, idGo, idBom, idBomLabel, idList, idStatus, idClose };
  void OpenFile(const std::string& path);
  bool ConvertTo(const std::string& target);
  void SetBom(bool on);

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  bool RefuseEncoding(int kind);
  // The constructor keeps mode_ within 0..2.
  int mode_;
  std::string source_, hint_;
  // The raw source lines split when the file was opened; mode 2 converts these.
  std::vector<std::string> lines_;
};

void ShowOemAnsiWindow();
void ShowConvertWindow(int mode);

}  // namespace zelt::text
