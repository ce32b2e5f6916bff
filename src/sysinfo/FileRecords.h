// The drive, folder and file records the properties and information windows show, their
// attribute letters, and the drive-box entries of ListDrives. Filled by the Win32 readers
// (sysinfo/win/FileRecordsWin.*); kept free of handles so that they can be compared and copied.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ui/Language.h"
#include "sysinfo/DriveInfo.h"

namespace zelt::sysinfo {

struct tDeviceInformation {
  uint64_t size = 0, free = 0;
  int iconIndex = -1;
  uint32_t fileSystemFlags = 0, maxComponentLength = 0, clusterSize = 0;
  std::string displayName, typeName, volumeName, fileSystem;  // UTF-8
  std::string serial;                                         // "1234-ABCD"
  char letter = 0;
  int driveIndex = 0;  // 0 for A
  uint32_t driveType = dtUnknown;
  uint8_t status = dsUndefined;
};

struct tDirInformation {
  std::string path;  // with trailing backslash
  std::string location, displayName, alternateName, typeName;
  int iconIndex = -1;
  uint32_t attributes = 0;
  LocalDateTime created;
};

struct tFileInformation {
  std::string fullName, displayName, alternateName, typeName, folder, openWith;
  uint64_t size = 0;
  uint64_t sizeOnDisk = 0;  // 0 with a size above 0: the cluster size could not be read
  int iconIndex = -1, openWithIconIndex = -1;
  uint32_t attributes = 0;
  uint32_t dosDate = 0;  // date in the high word, time in the low word
  LocalDateTime created, accessed, written;
  uint16_t attributeSet = 0;
};

// Attribute letters in parentheses. The information window's order is D S H R A; the properties
// window's is D A R S H. No attributes of these give "".
enum class LetterOrder { InfoAbout, Properties };
std::string AttributeLetters(uint32_t attributes, LetterOrder order);
// " D - Directory \r S - System \r..." ending with "|" (information window order); "" when none.
std::string AttributeHint(uint32_t attributes, tZeltParam_Language lang);
// "0x00000021" and "$00000021".
std::string HexAttributes(uint32_t attributes, const char* prefix);

// The DOS file date as the properties window writes it: " 5.03.2020, 09:03:07" style, fields
// "%2d", "%2d", "%4d" and "%2d:%2d:%2d", blanks turned into "0".
std::string DosDateText(uint32_t dosDate, const std::string& dateSeparator, const std::string& timeSeparator);

// One drive-box slot of ListDrives: "[C]  " + the shell name up to its "(" (trimmed).
struct tDriveEntry {
  std::string text;
  int16_t iconIndex = -1;
  int driveIndex = -1;  // 0 for A; -1: empty slot
  uint32_t driveType = dtUnknown;
  bool operator==(const tDriveEntry& o) const {
    return text == o.text && iconIndex == o.iconIndex && driveIndex == o.driveIndex && driveType == o.driveType;
  }
};
using tDriveTable = std::array<tDriveEntry, 26>;
// "[C]  Local Disk" from the letter and the shell's display name "Local Disk (C:)".
std::string DriveEntryText(char letter, const std::string& shellName);
// The shell name cut before its first "(" (the blank before it kept), as TZeltDrives shows it
// after "(C:)  ".
std::string ShellNameBeforeParenthesis(const std::string& shellName);

}  // namespace zelt::sysinfo
