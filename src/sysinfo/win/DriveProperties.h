// TfrmDisplayDriveInfo: the properties window of a drive, a folder or a file, with the captions
// as designed (English) and the records of sysinfo/FileRecords.h.
#pragma once
#include <windows.h>

#include "sysinfo/FileRecords.h"
#include "winui/PropertyForm.h"

namespace zelt::sysinfo {

enum tPropertiesPage : int { ppDevice = 0, ppFolder = 1, ppFile = 2 };

// Shows the page's record modally, centred over `caller` when it fits (else on the work area).
void ShowDriveProperties(HWND caller, int page, const tDeviceInformation& device, const tDirInformation& folder,
                         const tFileInformation& file);

class TfrmDisplayDriveInfo : public winui::PropertyForm {
 public:
  TfrmDisplayDriveInfo(int page, const tDeviceInformation& device, const tDirInformation& folder,
                       const tFileInformation& file);
  enum { idClose = 110 };

 protected:
  void OnCreate() override;
  void OnLanguage() override;
  bool OnCommand(int id, int code, HWND control) override;

 private:
  void Fill();
  int page_;
  tDeviceInformation device_;
  tDirInformation folder_;
  tFileInformation file_;
};

}  // namespace zelt::sysinfo
