// What the shell and the file system know about a file, folder or drive, the version part
// read portably from the file, and shell shortcuts (IShellLinkW).
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "formats/DiskSize.h"
#include "formats/VersionInfo.h"
#include "ui/Language.h"

namespace zelt::formats {

struct tFileInformationEx {
  uint64_t size = 0;
  uint64_t sizeOnDisk = 0;
  std::wstring displayName, typeName;
  std::wstring folder;      // with its trailing backslash
  std::wstring shortName;   // 8.3
  std::wstring associatedProgram;
  std::wstring structVersion;  // "%u.%u"
  std::wstring osText;
  std::wstring fileKind;
  std::wstring language;
  std::array<std::wstring, kVersionKeyCount> strings;
  HICON icon = nullptr;
  int imageIndex = -1;
  SYSTEMTIME created{}, accessed{}, written{};  // local time
  uint16_t attributes = 0;
  uint32_t maskedFlags = 0;
  bool hasVersion = false;
};

enum tUnitInformationType { _uitUnknown, _utiDisk, _utiFolder, _utiFile };

struct tUnitInformation {
  std::wstring displayName, typeName, shortName, associatedProgram;
  HICON icon = nullptr;
  int imageIndex = -1;
  uint32_t attributes = 0;
  uint16_t attributeSet = 0;
  UINT driveType = 0;
  tUnitInformationType kind = _uitUnknown;
  uint64_t size = 0, sizeOnDisk = 0;
  HICON programIcon = nullptr;
  int programImageIndex = -1;
  SYSTEMTIME created{}, accessed{}, written{};
};

struct tShortCutInfo {
  std::wstring target, workingFolder, arguments, description, iconFile;
  int32_t iconIndex = 0;
  uint16_t hotKey = 0;
  int runKind = 0;  // 0 normal, 1 minimised, 2 maximised, 3 hidden
};

// Readers; each clears its record first and frees nothing the caller must free except the
// icons (DestroyIcon).
bool GetFileInformationEx(const std::wstring& file, tFileInformationEx& info);
bool GetUnitInformation(const std::wstring& path, tUnitInformation& info);
// The program associated with a file's extension, quotes removed; empty when none.
std::wstring AssociatedProgram(const std::wstring& file);
// The attribute-set bits (directory 0x001 ... off-line 0x100) of file attributes.
uint16_t AttributeSet(uint32_t attributes);
// "Monday, March  7, 2004, 09:05:00"-style date and time.
std::wstring DateTimeText(const SYSTEMTIME& time);
// The system's name of a language identifier.
std::string SystemLanguageName(uint16_t languageId);

// Show commands of a shell link and run kinds: 0 hidden → 3, 1 → 0, 3 → 2, 6 or 7 → 1, else 0;
// written back as normal 1, minimised 7, maximised 3, hidden 0.
int RunKindOfShowCommand(int show);
int ShowCommandOfRunKind(int runKind);

bool ReadShortCut(const std::wstring& link, tShortCutInfo& info);
// Writes the link; when the file exists, under "name (Shortcut N).ext". Returns the name used,
// empty on failure.
std::wstring WriteShortCut(const std::wstring& link, const tShortCutInfo& info);

// Names of the attribute-set bits and the file flags, in bit order.
extern const TextPair kAttributeNames[9];

}  // namespace zelt::formats
