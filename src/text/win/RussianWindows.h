// The Russian text tools: TfrmZPL (text-pair length), TfrmSort (Russian sort) and TfrmFChar
// (first capitals).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "winui/Form.h"

namespace zelt::text {

class TfrmZPL : public winui::Form {
 public:
  TfrmZPL();
  // idEngLabel is 100, so idClose is 108. OnCommand compares notification identifiers against
  // these values.
  enum { idEngLabel = 100, idEdit1, idEngLength, idRusLabel, idEdit2, idRusLength, idSize, idClear, idClose };

 protected:
  void OnCreate() override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  void Update();
  // The current hint for the English edit; Update rebuilds it, and leaves it empty while the text
  // fits.
  std::string hint_;
};

class TfrmSort : public winui::Form {
 public:
  TfrmSort();
  enum { idSource = 100, idTarget, idTargetEdit, idSave, idTabs, idSourceList, idSortedList, idClose };
  void OpenFile(const std::string& path);
  bool Save();
  // The path the next Save writes to. It is empty before a file is opened and after the form
  // closes.
  const std::string& Target() const { return target_; }

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  void OnClosed() override;

 private:
  void ShowPage(int page);
  void ShowTarget();
  // source_ also serves as the loaded flag: OnFirstActivate skips the file picker when it is not
  // empty.
  std::string source_, target_, hint_;
  std::vector<std::string> sorted_;
};

class TfrmFChar : public winui::Form {
 public:
  TfrmFChar();
  enum { idOpen = 100, idAction, idList, idClose };
  void OpenFile(const std::string& path);
  void Action();   // "Let's go", then "Save"
  const std::string& Saved() const { return saved_; }

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  std::string source_, saved_;
  std::vector<std::string> lines_;
  // False after each OpenFile and true once Action has converted lines_; it decides whether the
  // next Action converts or saves.
  bool converted_ = false;
};

void ShowZplWindow();
void ShowSortWindow();
void ShowFirstCharWindow();

}  // namespace zelt::text
