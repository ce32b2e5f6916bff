// What the system knows about disks and logical drives, read through a small drive source so
// that the records, texts and report rows are the same everywhere and tests can use a fake
// machine. The Win32 source lives in sysinfo/win/DriveSourceWin.*.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ArchiveTables.h"
#include "ui/Language.h"

namespace zelt::sysinfo {

// The platform's drive type codes (GetDriveType).
enum tDriveType : uint32_t {
  dtUnknown = 0,
  dtNoRootDir = 1,
  dtRemovable = 2,
  dtFixed = 3,
  dtRemote = 4,
  dtCdRom = 5,
  dtRamDisk = 6,
};

// Drive status of a find-first on "X:\*.*": 0 a file found, 1 disk empty, 2 not ready,
// 3 not formatted, 4 anything else. Only 0 and 1 have volume data.
enum tDriveStatus : uint8_t { dsFilesFound = 0, dsEmpty = 1, dsNotReady = 2, dsNotFormatted = 3, dsUndefined = 4 };
constexpr bool StatusReadable(uint8_t status) { return status == dsFilesFound || status == dsEmpty; }

std::string DriveStatusText(uint8_t status, tZeltParam_Language lang);
std::string DriveTypeText(uint32_t type, tZeltParam_Language lang);
// "%.0n byte" below 1,024, else "%.2n KB" ... "%.2n YB".
std::string SizeInWords(uint64_t size, const formats::NumberStyle& style);
// "1234-ABCD".
std::string SerialText(uint32_t serial);
// "March 05, 2020, 09:03:07": month name in the language, two-digit day and time fields.
struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
std::string DriveDateTimeText(const LocalDateTime& t, tZeltParam_Language lang,
                              const std::string& timeSeparator);
// Percentage of `part` in `whole` with no decimals; empty when `whole` is 0.
std::string PercentOf(uint64_t part, uint64_t whole);

// ---- The drive source -------------------------------------------------------------------

struct VolumeData {
  std::string name, fileSystem;  // UTF-8
  uint32_t serial = 0;
  uint32_t maxComponentLength = 0;
  uint32_t flags = 0;  // file-system flags
};
struct ClusterData {
  uint32_t sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
};
struct DiskGeometry {
  uint64_t cylinders = 0;
  uint32_t mediaType = 0;  // 11 removable, 12 fixed
  uint32_t tracksPerCylinder = 0, sectorsPerTrack = 0, bytesPerSector = 0;
};

class DriveSource {
 public:
  virtual ~DriveSource() = default;
  virtual uint32_t LogicalDrives() const = 0;  // bit 0 = A
  virtual uint32_t DriveType(char letter) const = 0;
  virtual uint8_t ProbeStatus(char letter) const = 0;
  virtual bool Volume(char letter, VolumeData& out) const = 0;
  virtual bool Space(char letter, uint64_t& size, uint64_t& free) const = 0;
  virtual bool Clusters(char letter, ClusterData& out) const = 0;
  // Physical disk N (0-based); false when it does not answer.
  virtual bool Geometry(int disk, DiskGeometry& out) const = 0;
  // The CD-burning value "CD Recorder Drive" exists for the current user.
  virtual bool HasCdRecorder() const = 0;
};

// The machine's drives (Win32); nullptr where there are no drive letters (the native build).
const DriveSource* SystemDriveSource();

// What a path is, for the console companion and the existence tests.
struct PathFacts {
  bool exists = false, folder = false;
  uint64_t size = 0;
  uint32_t attributes = 0;  // Windows attribute bits (the POSIX build maps read-only and hidden)
};
PathFacts ReadPathFacts(const std::string& path);
// The cluster size of the drive or file system that holds `path`; 0 when unreadable.
uint32_t ClusterSizeOfPath(const std::string& path);

// File-system flags shown by the report.
enum : uint32_t {
  kFsCasePreserved = 0x2,
  kFsCaseSensitive = 0x1,
  kFsUnicodeOnDisk = 0x4,
  kFsPersistentAcls = 0x8,
  kFsFileCompression = 0x10,
  kFsVolumeCompressed = 0x8000,
};

struct tDeviceInfo {
  char letter = 0;
  uint8_t status = dsUndefined;
  std::string volumeName, fileSystem, serial;
  uint32_t bytesPerCluster = 0, sectorsPerCluster = 0, bytesPerSector = 0;
  uint32_t freeClusters = 0, totalClusters = 0, maxComponentLength = 0;
  uint64_t diskSize = 0, usedBytes = 0, freeBytes = 0;
  uint32_t flags = 0;
  bool casePreserved = false, caseSensitive = false, unicodeOnDisk = false;
  bool persistentAcls = false, fileCompression = false, volumeCompressed = false;
};

// Clears the record, sets letter and status; for status 0 or 1 reads the volume, the space and
// the cluster figures. True only when everything could be read.
bool ReadDriveInfo(const DriveSource& source, char letter, tDeviceInfo& info);

// ---- Device parameters report -----------------------------------------------------------

enum tReportRowKind : uint8_t { rkHeader, rkText, rkNumber, rkEmpty };
struct DeviceReportRow {
  tReportRowKind kind = rkText;
  std::string caption;  // captions of items are indented with eight blanks
  std::string value;
  char driveLetter = 0;  // headers of logical drives: the drive whose icon is shown
};
struct DeviceReport {
  std::vector<DeviceReportRow> rows;
  int devices = 0;  // physical disks + logical drives
};
DeviceReport DeviceParameterRows(const DriveSource& source, tZeltParam_Language lang,
                                 const formats::NumberStyle& style);
// "[N]   Device parameters".
std::string DeviceParametersHeading(int devices, tZeltParam_Language lang);
extern const TextPair kParameterColumn, kValueColumn;

// ---- Cluster sizes ----------------------------------------------------------------------

// The cluster size of a drive (sectors per cluster x bytes per sector), cached for the letter
// last read. A failed read is not cached: the next call asks again. 0 when unreadable.
uint32_t ReadClusterSize(const DriveSource& source, char letter);
void ForgetClusterSize();

}  // namespace zelt::sysinfo
