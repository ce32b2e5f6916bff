// The information window TfrmInfoAbout: one drive, folder or file, in the interface language,
// with an error page when the object does not exist and live totals for a folder.
#pragma once
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "winui/PropertyForm.h"

namespace zelt::formats {

enum tInfoAboutKind : int { iakDrive = 0, iakFolder = 1, iakFile = 2 };

// The existence rule: a drive whose disk size can be read; a folder path longer than 3
// characters that exists ("C:\" counts as missing); an existing file.
bool InfoAboutObjectExists(int kind, const std::string& path);

// Opens the window modally, centred over `caller` (or on the work area); returns whether the
// object exists.
bool ShowInfoAbout(HWND caller, int kind, const std::string& path);

class TfrmInfoAbout : public winui::PropertyForm {
 public:
  TfrmInfoAbout(int kind, std::string path);
  ~TfrmInfoAbout() override;
  bool Exists() const { return exists_; }
  // Row i's value is idValue0 + i (tests read them).
  enum { idError = 110, idAttributeHint, idClose };

 protected:
  void OnCreate() override;
  void OnFirstActivate() override;
  void OnLanguage() override;
  bool OnCommand(int id, int code, HWND control) override;
  void OnClosed() override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  TfrmInfoAbout(int kind, const std::string& path, bool exists);
  static int ClientHeight(int kind, bool exists);
  void Fill();
  void ShowTotals();
  void StopWalk();

  int kind_;
  std::string path_;
  bool exists_ = false;
  uint32_t cluster_ = 0;  // folders: the drive's cluster size, 0 when unreadable
  std::thread walker_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> walking_{false};
};

}  // namespace zelt::formats
