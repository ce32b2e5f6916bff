// Win32 readers of the drive, folder and file records (shell names, icons, times), the drive
// table of the drive boxes, and the device-parameters report in the main window.
#pragma once
#include <windows.h>

#include <string>

#include "formats/ArchiveTables.h"
#include "sysinfo/DriveInfo.h"
#include "sysinfo/FileRecords.h"

namespace zelt::sysinfo {

// Separators of the user's locale.
formats::NumberStyle LocaleNumberStyle();
// "March 05, 2020, 09:03:07" in the interface language with the locale's time separator.
std::string DateTimeTextOf(const LocalDateTime& t);

uint8_t ReadDriveStatus(char letter);
bool ReadDeviceInformation(char letter, tDeviceInformation& info);
// False (record cleared) when the folder is not found.
bool ReadDirInformation(const std::string& path, tDirInformation& info);
// False (record cleared) when the file is not found or its drive cannot be queried.
bool ReadFileInformation(const std::string& file, tFileInformation& info);

// Drive-type set bits: 1 << type. kAllDriveTypes lists every type.
constexpr uint32_t kAllDriveTypes = 0x7F;
// The 26 slots, filled for drives whose type is in `types` and, unless `all`, whose status is
// 0 or 1.
tDriveTable ListDrives(uint32_t types, bool all);

// Fills the main window's report list with the device-parameters report.
void ShowDeviceParameters();

}  // namespace zelt::sysinfo
