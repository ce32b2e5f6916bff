// The Win32 drive source. Compiled into the engine on Windows only, so the console companion
// and the program read drives with the same code; <windows.h> stays inside this file.
#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>

#include "base/Utf.h"
#include "sysinfo/DriveInfo.h"

namespace zelt::sysinfo {
namespace {

// No "insert a disk" boxes while a drive without a medium is asked.
class QuietErrors {
 public:
  // SetErrorMode returns the previous mode, which the destructor restores, so the quiet mode lasts
  // only as long as the object's scope.
  QuietErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
  ~QuietErrors() { SetErrorMode(old_); }
 private:
  UINT old_;
};

// Root('C') gives "C:\", the root form the drive and volume calls take.
std::wstring Root(char letter) { return std::wstring(1, static_cast<wchar_t>(letter)) + L":\\"; }

class WinDriveSource final : public DriveSource {
 public:
  uint32_t LogicalDrives() const override { return GetLogicalDrives(); }
  uint32_t DriveType(char letter) const override { return GetDriveTypeW(Root(letter).c_str()); }
  // A successful find means at least one entry exists. File-not-found and no-more-files mean a
  // readable but empty medium. Path-not-found and not-ready both map to not ready,
  // invalid-function maps to not formatted, and any other error maps to undefined.
  uint8_t ProbeStatus(char letter) const override {
    QuietErrors quiet;
    WIN32_FIND_DATAW find{};
    HANDLE h = FindFirstFileW((Root(letter) + L"*.*").c_str(), &find);
    if (h != INVALID_HANDLE_VALUE) {
      FindClose(h);
      return dsFilesFound;
    }
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_NO_MORE_FILES: return dsEmpty;
      case ERROR_PATH_NOT_FOUND:
      case ERROR_NOT_READY: return dsNotReady;
      case ERROR_INVALID_FUNCTION: return dsNotFormatted;
      default: return dsUndefined;
    }
  }
  bool Volume(char letter, VolumeData& out) const override {
    QuietErrors quiet;
    wchar_t name[MAX_PATH + 1] = {}, fs[MAX_PATH + 1] = {};
    DWORD serial = 0, maxLength = 0, flags = 0;
    // `out` is assigned only after the call succeeds; on failure it is left as the caller passed
    // it.
    if (!GetVolumeInformationW(Root(letter).c_str(), name, MAX_PATH + 1, &serial, &maxLength, &flags, fs,
                               MAX_PATH + 1))
      return false;
    out = {WideToUtf8(name), WideToUtf8(fs), serial, maxLength, flags};
    return true;
  }
  bool Space(char letter, uint64_t& size, uint64_t& free) const override {
    QuietErrors quiet;
    ULARGE_INTEGER available{}, total{}, totalFree{};
    // `free` takes the volume's total free bytes; the bytes available to this caller, which quotas
    // can lower, land in `available` and are dropped.
    if (!GetDiskFreeSpaceExW(Root(letter).c_str(), &available, &total, &totalFree)) return false;
    size = total.QuadPart;
    free = totalFree.QuadPart;
    return true;
  }
  bool Clusters(char letter, ClusterData& out) const override {
    QuietErrors quiet;
    DWORD spc = 0, bps = 0, freeClusters = 0, total = 0;
    if (!GetDiskFreeSpaceW(Root(letter).c_str(), &spc, &bps, &freeClusters, &total)) return false;
    out = {spc, bps, freeClusters, total};
    return true;
  }
  bool Geometry(int disk, DiskGeometry& out) const override {
    QuietErrors quiet;
    // Disk 0 gives "\\?\PhysicalDrive0".
    const std::wstring device = L"\\\\?\\PhysicalDrive" + std::to_wstring(disk);
    // No access rights: geometry needs none, and nothing can be read or written by mistake.
    HANDLE h = CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DISK_GEOMETRY g{};
    DWORD returned = 0;
    const BOOL ok = DeviceIoControl(h, IOCTL_DISK_GET_DRIVE_GEOMETRY, nullptr, 0, &g, sizeof g, &returned, nullptr);
    // The handle is closed before `ok` is tested, so a failed query does not leave it open.
    CloseHandle(h);
    if (!ok) return false;
    out.cylinders = static_cast<uint64_t>(g.Cylinders.QuadPart);
    // The media type is passed on as its raw enum value.
    out.mediaType = static_cast<uint32_t>(g.MediaType);
    out.tracksPerCylinder = g.TracksPerCylinder;
    out.sectorsPerTrack = g.SectorsPerTrack;
    out.bytesPerSector = g.BytesPerSector;
    return true;
  }
  bool HasCdRecorder() const override {
    HKEY key = nullptr;
    // Only whether the value exists is tested; null buffers mean its data is never read. Once the
    // key opens, it is closed on both outcomes.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\CD Burning", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    const bool has = RegQueryValueExW(key, L"CD Recorder Drive", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return has;
  }
};

}  // namespace

const DriveSource* SystemDriveSource() {
  // A function-local static: one source is built on the first call and shared by every later
  // caller.
  static const WinDriveSource source;
  return &source;
}

PathFacts ReadPathFacts(const std::string& path) {
  PathFacts facts;
  QuietErrors quiet;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // On failure `facts` keeps its defaults, with exists false.
  if (!GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data)) return facts;
  facts.exists = true;
  facts.attributes = data.dwFileAttributes;
  facts.folder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
  // The size joins two 32-bit halves: high 1 and low 0x10 give 4,294,967,312.
  if (!facts.folder) facts.size = uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
  return facts;
}

uint32_t ClusterSizeOfPath(const std::string& path) {
  const std::wstring full = Utf8ToWide(path);
  wchar_t root[MAX_PATH] = {};
  // The path is first reduced to its volume root, such as "C:\Data\a.txt" to "C:\", because
  // GetDiskFreeSpaceW takes a root.
  if (!GetVolumePathNameW(full.c_str(), root, MAX_PATH)) return 0;
  QuietErrors quiet;
  DWORD spc = 0, bps = 0, freeClusters = 0, total = 0;
  if (!GetDiskFreeSpaceW(root, &spc, &bps, &freeClusters, &total)) return 0;
  // For example, 8 sectors per cluster times 512 bytes gives 4,096.
  return spc * bps;
}

}  // namespace zelt::sysinfo
#endif
