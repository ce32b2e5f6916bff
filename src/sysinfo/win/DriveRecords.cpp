/*
 * Builds the drive, folder and file records and the drive table through Win32 and the shell, and
 * fills the main window's device-parameters report. Drive facts come from SystemDriveSource()
 * (letters, types, status) and ReadDriveInfo. Each record then gets its display name, type name
 * and system icon index from SHGetFileInfoW. Every reader first resets its output record and
 * assigns the finished record only at the end. File times arrive as UTC FILETIMEs and are stored
 * as local LocalDateTime values.
 */
#include "sysinfo/win/DriveRecords.h"

#include <shellapi.h>

#include "base/Utf.h"
#include "formats/DiskSize.h"
#include "formats/win/FileInformation.h"
#include "shell/win/MainWindow.h"

namespace zelt::sysinfo {
namespace {

// Reads into a 16-character buffer with room for 15, so the result is always terminated; a zero
// return (failure) gives the fallback instead.
std::string LocaleText(LCTYPE type, const char* fallback) {
  wchar_t buffer[16] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 15) <= 0) return fallback;
  return WideToUtf8(buffer);
}

// Scoped error mode: the constructor saves the previous mode that SetErrorMode returns, and the
// destructor restores it, so Windows shows no critical-error or open-file boxes (such as for an
// empty drive) while an instance lives.
class QuietErrors {
 public:
  QuietErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
  ~QuietErrors() { SetErrorMode(old_); }
 private:
  UINT old_;
};

// Converts UTC to local time first, then splits the time into fields; the milliseconds are
// dropped.
LocalDateTime LocalOf(const FILETIME& utc) {
  FILETIME local{};
  SYSTEMTIME t{};
  FileTimeToLocalFileTime(&utc, &local);
  FileTimeToSystemTime(&local, &t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

// Only the first match is kept, and the search handle is closed at once, so the lookup holds no
// handle open.
bool FindEntry(const std::wstring& path, WIN32_FIND_DATAW& find) {
  QuietErrors quiet;
  HANDLE h = FindFirstFileW(path.c_str(), &find);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

// Stops at three characters so a root such as "C:\" keeps its backslash; "C:\Data\\" becomes
// "C:\Data".
std::wstring WithoutTrailingBackslash(std::wstring path) {
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

// ASCII only: any other byte is returned unchanged.
char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Each separator falls back to the US form when the locale lookup fails.
formats::NumberStyle LocaleNumberStyle() {
  formats::NumberStyle s;
  s.thousands = LocaleText(LOCALE_STHOUSAND, ",");
  s.decimal = LocaleText(LOCALE_SDECIMAL, ".");
  s.dateSeparator = LocaleText(LOCALE_SDATE, "/");
  s.timeSeparator = LocaleText(LOCALE_STIME, ":");
  return s;
}

std::string DateTimeTextOf(const LocalDateTime& t) {
  return DriveDateTimeText(t, InterfaceLanguage(), LocaleText(LOCALE_STIME, ":"));
}

// The letter is uppercased first, so 'c' and 'C' probe the same drive.
uint8_t ReadDriveStatus(char letter) { return SystemDriveSource()->ProbeStatus(UpperLetter(letter)); }

// The return value is that of ReadDriveInfo. The record is still filled with type, status and
// shell names when that read fails. Only a letter outside A..Z returns false with the record left
// cleared.
bool ReadDeviceInformation(char letter, tDeviceInformation& info) {
  info = tDeviceInformation();
  letter = UpperLetter(letter);
  if (letter < 'A' || letter > 'Z') return false;
  const DriveSource& source = *SystemDriveSource();
  tDeviceInformation out;
  out.letter = letter;
  // Zero-based index: 'C' gives 2.
  out.driveIndex = letter - 'A';
  out.driveType = source.DriveType(letter);
  out.status = source.ProbeStatus(letter);
  tDeviceInfo d;
  const bool read = ReadDriveInfo(source, letter, d);
  out.size = d.diskSize;
  out.free = d.freeBytes;
  out.fileSystemFlags = d.flags;
  out.maxComponentLength = d.maxComponentLength;
  out.clusterSize = d.bytesPerCluster;
  out.volumeName = d.volumeName;
  out.fileSystem = d.fileSystem;
  out.serial = d.serial;
  const std::wstring root = std::wstring(1, static_cast<wchar_t>(letter)) + L":\\";
  SHFILEINFOW shell{};
  // Stays in effect until the function returns, so it covers the shell query of the root below.
  QuietErrors quiet;
  if (SHGetFileInfoW(root.c_str(), 0, &shell, sizeof shell, SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX)) {
    out.displayName = WideToUtf8(shell.szDisplayName);
    out.typeName = WideToUtf8(shell.szTypeName);
    out.iconIndex = shell.iIcon;
  }
  // Assigned even when ReadDriveInfo failed, so callers see partial facts with a false result.
  info = out;
  return read;
}

// Returns false, with the record cleared, for paths of three characters or fewer (drive roots),
// for paths not found and for entries that are not directories.
bool ReadDirInformation(const std::string& pathIn, tDirInformation& info) {
  info = tDirInformation();
  const std::wstring path = WithoutTrailingBackslash(Utf8ToWide(pathIn));
  WIN32_FIND_DATAW find{};
  if (path.size() <= 3 || !FindEntry(path, find) || !(find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  tDirInformation out;
  // Stored with exactly one trailing backslash, whatever the input had.
  out.path = WideToUtf8(path) + "\\";
  SHFILEINFOW shell{};
  if (SHGetFileInfoW(path.c_str(), 0, &shell, sizeof shell, SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX)) {
    out.displayName = WideToUtf8(shell.szDisplayName);
    out.typeName = WideToUtf8(shell.szTypeName);
    out.iconIndex = shell.iIcon;
  }
  // The parent keeps its backslash: "C:\Data\Logs" gives "C:\Data\".
  out.location = WideToUtf8(path.substr(0, path.find_last_of(L'\\') + 1));
  // Uses the short 8.3 name when the file system has one, otherwise the long name.
  out.alternateName = WideToUtf8(find.cAlternateFileName[0] ? find.cAlternateFileName : find.cFileName);
  out.attributes = find.dwFileAttributes;
  out.created = LocalOf(find.ftCreationTime);
  info = out;
  return true;
}

bool ReadFileInformation(const std::string& fileIn, tFileInformation& info) {
  info = tFileInformation();
  std::wstring file = Utf8ToWide(fileIn);
  // Only a "X:" drive prefix is uppercased; UNC and relative paths pass unchanged.
  if (file.size() >= 2 && file[1] == L':') file[0] = static_cast<wchar_t>(towupper(file[0]));
  WIN32_FIND_DATAW find{};
  if (!FindEntry(file, find) || (find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  // A cluster size of 0 leaves sizeOnDisk at 0 rather than dividing by it.
  const uint32_t cluster = ClusterSizeOfPath(WideToUtf8(file));
  tFileInformation out;
  out.fullName = WideToUtf8(file);
  SHFILEINFOW shell{};
  if (SHGetFileInfoW(file.c_str(), 0, &shell, sizeof shell, SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX)) {
    out.displayName = WideToUtf8(shell.szDisplayName);
    out.typeName = WideToUtf8(shell.szTypeName);
    out.iconIndex = shell.iIcon;
  }
  out.alternateName = WideToUtf8(find.cAlternateFileName[0] ? find.cAlternateFileName : find.cFileName);
  out.folder = WideToUtf8(file.substr(0, file.find_last_of(L'\\') + 1));
  out.openWith = WideToUtf8(formats::AssociatedProgram(file));
  // Joins the two 32-bit halves, so files over 4 GiB keep their full size.
  out.size = uint64_t{find.nFileSizeHigh} << 32 | find.nFileSizeLow;
  out.sizeOnDisk = cluster ? formats::SizeOnDisk(out.size, cluster) : 0;
  out.attributes = find.dwFileAttributes;
  out.attributeSet = formats::AttributeSet(find.dwFileAttributes);
  FILETIME local{};
  WORD dosDate = 0, dosTime = 0;
  FileTimeToLocalFileTime(&find.ftLastWriteTime, &local);
  FileTimeToDosDateTime(&local, &dosDate, &dosTime);
  // Packs the DOS date into the high 16 bits and the DOS time into the low 16 bits of the
  // last-write time.
  out.dosDate = uint32_t{dosDate} << 16 | dosTime;
  out.created = LocalOf(find.ftCreationTime);
  out.accessed = LocalOf(find.ftLastAccessTime);
  out.written = LocalOf(find.ftLastWriteTime);
  std::string lower = out.openWith;
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  // The program's small icon is looked up only when the associated program's path contains ".exe",
  // compared case-insensitively.
  if (lower.find(".exe") != std::string::npos) {
    SHFILEINFOW program{};
    if (SHGetFileInfoW(Utf8ToWide(out.openWith).c_str(), 0, &program, sizeof program, SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
      out.openWithIconIndex = program.iIcon;
  }
  info = out;
  return true;
}

// Slot i belongs to letter 'A' + i. Slots of letters that are absent, filtered out by type, or
// skipped by status stay default. For example, kAllDriveTypes (0x7F) admits types 0 through 6.
tDriveTable ListDrives(uint32_t types, bool all) {
  tDriveTable table;
  const DriveSource& source = *SystemDriveSource();
  const uint32_t mask = source.LogicalDrives();
  for (int i = 0; i < 26; ++i) {
    const char letter = static_cast<char>('A' + i);
    if (!(mask & (1u << i))) continue;
    const uint32_t type = source.DriveType(letter);
    // Types above 31 are skipped, which keeps the shift within a 32-bit value.
    if (type > 31 || !(types & (1u << type))) continue;
    if (!all && !StatusReadable(source.ProbeStatus(letter))) continue;
    const std::wstring root = std::wstring(1, static_cast<wchar_t>(letter)) + L":\\";
    SHFILEINFOW shell{};
    QuietErrors quiet;
    SHGetFileInfoW(root.c_str(), 0, &shell, sizeof shell, SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    // The icon index is narrowed to int16_t for the table entry.
    table[i] = {DriveEntryText(letter, WideToUtf8(shell.szDisplayName)), static_cast<int16_t>(shell.iIcon), i, type};
  }
  return table;
}

// Does nothing when there is no main window.
void ShowDeviceParameters() {
  TfrmZ_U_T* main = TfrmZ_U_T::Instance();
  if (!main) return;
  const DeviceReport report = DeviceParameterRows(*SystemDriveSource(), InterfaceLanguage(), LocaleNumberStyle());
  std::vector<TfrmZ_U_T::ReportListRow> rows;
  for (const auto& r : report.rows) {
    // -1 marks rows without a drive, or whose shell icon query failed.
    int image = -1;
    if (r.driveLetter) {
      SHFILEINFOW shell{};
      const std::wstring root = std::wstring(1, static_cast<wchar_t>(r.driveLetter)) + L":\\";
      QuietErrors quiet;
      if (SHGetFileInfoW(root.c_str(), 0, &shell, sizeof shell, SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) image = shell.iIcon;
    }
    rows.push_back({static_cast<int>(r.kind), r.caption, r.value, image});
  }
  // Static storage keeps the c_str() pointers passed to ShowReportList valid after this function
  // returns; each call overwrites both headings.
  static std::string headingEn, headingRu;
  headingEn = DeviceParametersHeading(report.devices, zplEnglish);
  headingRu = DeviceParametersHeading(report.devices, zplRussian);
  main->ShowReportList(0, {{headingEn.c_str(), headingRu.c_str()}, kParameterColumn, kValueColumn}, rows);
}

}  // namespace zelt::sysinfo
