// The DLL information window TfrmDllInfo: every DLL of a folder, what the shell and its
// version record say about the chosen one, and its exports read from the file (never loaded).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "winui/Form.h"

namespace zelt::formats {

class TfrmDllInfo : public winui::Form {
 public:
  TfrmDllInfo();
  // Lists the folder's DLLs and shows the first; false (after the message) when there are none.
  bool OpenFolder(const std::wstring& folder, bool quiet = false);
  // Shows the DLL at `index` of the list.
  void ShowDll(int index);
  void SetInitialFolder(const std::wstring& folder) { initialFolder_ = folder; }
  void SetAskOnFirstActivate(bool ask) { askOnFirstActivate_ = ask; }

  enum { idClose = 100, idOpen, idFound, idDlls, idInfo, idFunctionsHeading, idFunctions };

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  void OnLanguage() override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  void AddRow(const std::wstring& label, const std::wstring& value);
  void ChooseFolder();
  std::wstring folder_;
  std::wstring initialFolder_;
  int shown_ = -1;
  bool askOnFirstActivate_ = true;
  size_t functions_ = 0;
};

void ShowDllInformation(HWND owner, const std::wstring& folder = L"");

}  // namespace zelt::formats
