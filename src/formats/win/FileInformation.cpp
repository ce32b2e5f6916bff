/*
 * Gathers facts about files, folders and drives from the file system, the shell, the registry and
 * the file's version record; it also formats dates for display and reads and writes shell
 * shortcuts. GetFileInformationEx and GetUnitInformation first clear the caller's record, fill a
 * local one and copy it over only on success, so a failure leaves the default record. Icon handles
 * the shell returns go into the records, and the caller must destroy them. Shortcut work goes
 * through the COM shell link object, whose interfaces a small holder releases, so CoCreateInstance
 * needs COM initialised on the calling thread.
 */
#include "formats/win/FileInformation.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cwctype>

#include "base/Utf.h"

namespace zelt::formats {

// Indexed by the bit numbers that AttributeSet produces.
const TextPair kAttributeNames[9] = {
    {"Directory", "Директория"}, {"System", "Системный"},     {"Hidden", "Скрытый"},
    {"Read-only", "Только для чтения"}, {"Archive", "Архивный"}, {"Normal", "Нормальный"},
    {"Temporary", "Временный"}, {"Compressed", "Сжатый"},   {"Off-line", "Автономный"}};

namespace {

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(c));
  return text;
}

// Reads the default value under HKEY_CLASSES_ROOT. One character of the zero-filled buffer is held
// back, so the text stays terminated even when the stored value lacks a terminator. A failure or a
// non-string type gives an empty string.
std::wstring RegistryDefault(const std::wstring& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return {};
  wchar_t value[1024] = {};
  DWORD size = sizeof value - sizeof(wchar_t), type = 0;
  const LONG rc = RegQueryValueExW(handle, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(handle);
  return rc == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? value : L"";
}

// Converts to local time first; a failed conversion leaves zeros.
SYSTEMTIME LocalTime(const FILETIME& time) {
  FILETIME local{};
  SYSTEMTIME out{};
  FileTimeToLocalFileTime(&time, &local);
  FileTimeToSystemTime(&local, &out);
  return out;
}

// The cluster size is sectors per cluster times bytes per sector on the path's volume, e.g. 8 ×
// 512 = 4096; it is zero when either call fails.
uint64_t ClusterSizeOf(const std::wstring& path) {
  wchar_t root[MAX_PATH] = {};
  if (!GetVolumePathNameW(path.c_str(), root, MAX_PATH)) return 0;
  DWORD sectors = 0, bytes = 0, freeClusters = 0, clusters = 0;
  if (!GetDiskFreeSpaceW(root, &sectors, &bytes, &freeClusters, &clusters)) return 0;
  return uint64_t{sectors} * bytes;
}

std::wstring ExtensionOf(const std::wstring& file) {
  const size_t dot = file.find_last_of(L'.');
  const size_t slash = file.find_last_of(L"\\/");
  // A dot before the last separator belongs to a folder, so the result is empty.
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
  return file.substr(dot);
}

// Drops every double quote, not only the outer ones.
std::wstring RemoveQuotes(std::wstring text) {
  std::wstring out;
  for (wchar_t c : text)
    if (c != L'"') out += c;
  return out;
}

}  // namespace

uint16_t AttributeSet(uint32_t a) {
  // kBits are the Win32 FILE_ATTRIBUTE_ values in kAttributeNames order. For example, 0x21
  // (read-only and archive) sets bits 3 and 4, giving 0x18.
  static const uint32_t kBits[9] = {0x10, 0x04, 0x02, 0x01, 0x20, 0x80, 0x100, 0x800, 0x1000};
  uint16_t set = 0;
  for (int i = 0; i < 9; ++i)
    if (a & kBits[i]) set |= static_cast<uint16_t>(1u << i);
  return set;
}

// Goes from the extension to its class name, then to the command of the first listed verb that has
// one, and cuts that command down to the program path.
std::wstring AssociatedProgram(const std::wstring& file) {
  const std::wstring extension = ExtensionOf(file);
  if (extension.empty()) return {};
  const std::wstring className = RegistryDefault(extension);
  if (className.empty()) return {};
  std::wstring command;
  for (const wchar_t* verb : {L"open", L"read", L"edit", L"play", L"find", L"new"}) {
    command = RegistryDefault(className + L"\\shell\\" + verb + L"\\command");
    if (!command.empty()) break;
  }
  if (command.empty()) return {};
  wchar_t expanded[2048] = {};
  if (ExpandEnvironmentStringsW(command.c_str(), expanded, 2048)) command = expanded;
  // Everything from the first % (the argument placeholders) is dropped, then the outer blanks are
  // trimmed.
  command = command.substr(0, command.find(L'%'));
  while (!command.empty() && command.back() == L' ') command.pop_back();
  while (!command.empty() && command.front() == L' ') command.erase(0, 1);
  if (command.size() >= 2 && command.front() == L'"' && command.back() == L'"')
    command = command.substr(1, command.size() - 2);
  // Cuts after the first .EXE, found case-insensitively. For example, "C:\a.exe" /x keeps its
  // opening quote because the last character is not a quote; it is cut to "C:\a.exe and then loses
  // that quote. A command without .EXE is returned as trimmed.
  const size_t exe = Upper(command).find(L".EXE");
  if (exe != std::wstring::npos) {
    command = command.substr(0, exe + 4);
    if (!command.empty() && command.front() == L'"') command.erase(0, 1);
  }
  return command;
}

std::string SystemLanguageName(uint16_t languageId) {
  wchar_t name[128] = {};
  // VerLanguageNameW returns zero on failure.
  if (!VerLanguageNameW(languageId, name, 128)) return "<unknown>";
  return WideToUtf8(name);
}

bool GetFileInformationEx(const std::wstring& file, tFileInformationEx& info) {
  info = tFileInformationEx();
  WIN32_FIND_DATAW find{};
  HANDLE handle = FindFirstFileW(file.c_str(), &find);
  // The find record supplies the times, sizes, attributes and short name; the handle is needed
  // only for that one entry.
  if (handle == INVALID_HANDLE_VALUE) return false;
  FindClose(handle);
  SHFILEINFOW shell{};
  // The call fails when the shell cannot describe the file, and then nothing is returned.
  if (!SHGetFileInfoW(file.c_str(), 0, &shell, sizeof shell,
                      SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX))
    return false;
  tFileInformationEx out;
  out.icon = shell.hIcon;
  out.imageIndex = shell.iIcon;
  out.displayName = shell.szDisplayName;
  out.typeName = shell.szTypeName;
  const size_t slash = file.find_last_of(L"\\/");
  // `folder` keeps its trailing separator; a bare name gives an empty folder.
  out.folder = slash == std::wstring::npos ? L"" : file.substr(0, slash + 1);
  // Without an 8.3 alias, the long name stands as the short name.
  out.shortName = find.cAlternateFileName[0] ? find.cAlternateFileName : find.cFileName;
  out.created = LocalTime(find.ftCreationTime);
  out.accessed = LocalTime(find.ftLastAccessTime);
  out.written = LocalTime(find.ftLastWriteTime);
  // Only the low 16 attribute bits are kept.
  out.attributes = static_cast<uint16_t>(find.dwFileAttributes);
  // The high and low halves combine into the 64-bit size.
  out.size = uint64_t{find.nFileSizeHigh} << 32 | find.nFileSizeLow;
  out.sizeOnDisk = SizeOnDisk(out.size, ClusterSizeOf(file));
  out.associatedProgram = RemoveQuotes(AssociatedProgram(file));
  // The version record is read from the file itself, never by loading it.
  const auto record = ReadVersionRecord(WideToUtf8(file));
  // A missing record is passed as null; SummarizeVersion decides hasVersion, and only then are the
  // version fields copied.
  const VersionSummary summary = SummarizeVersion(record ? &*record : nullptr, WideToUtf8(file),
                                                  InterfaceLanguage() == zplRussian, SystemLanguageName);
  if (summary.hasVersion) {
    out.hasVersion = true;
    out.structVersion = Utf8ToWide(summary.structVersion);
    out.maskedFlags = summary.maskedFlags;
    out.fileKind = Utf8ToWide(summary.fileKind);
    out.language = Utf8ToWide(summary.language);
    for (int k = 0; k < kVersionKeyCount; ++k) out.strings[k] = Utf8ToWide(summary.strings[k]);
  }
  info = out;
  return true;
}

bool GetUnitInformation(const std::wstring& pathIn, tUnitInformation& info) {
  info = tUnitInformation();
  std::wstring path = pathIn;
  SHFILEINFOW shell{};
  const UINT flags = SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX;
  tUnitInformation out;
  // A path of three characters or fewer, such as C:\, is treated as a drive, and only its shell
  // facts and drive type are filled in.
  if (path.size() <= 3) {
    if (!SHGetFileInfoW(path.c_str(), 0, &shell, sizeof shell, flags)) return false;
    out.kind = _utiDisk;
    out.driveType = GetDriveTypeW(path.c_str());
  } else {
    // For longer paths the first three characters are taken as the drive root; if the free-space
    // call fails there, nothing is returned.
    const std::wstring root = path.substr(0, 3);
    ULARGE_INTEGER a{}, b{}, c{};
    if (!GetDiskFreeSpaceExW(root.c_str(), &a, &b, &c)) return false;
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    WIN32_FIND_DATAW find{};
    HANDLE handle = FindFirstFileW(path.c_str(), &find);
    if (handle == INVALID_HANDLE_VALUE) return false;
    FindClose(handle);
    if (!SHGetFileInfoW(path.c_str(), 0, &shell, sizeof shell, flags)) return false;
    out.shortName = find.cAlternateFileName[0] ? find.cAlternateFileName : find.cFileName;
    out.associatedProgram = RemoveQuotes(AssociatedProgram(path));
    out.size = uint64_t{find.nFileSizeHigh} << 32 | find.nFileSizeLow;
    out.sizeOnDisk = SizeOnDisk(out.size, ClusterSizeOf(path));
    out.driveType = GetDriveTypeW(root.c_str());
    out.attributes = find.dwFileAttributes;
    out.attributeSet = AttributeSet(find.dwFileAttributes);
    out.kind = (find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? _utiFolder : _utiFile;
    out.created = LocalTime(find.ftCreationTime);
    // Folders get only a creation time; their accessed and written times stay at the default.
    if (out.kind == _utiFile) {
      out.accessed = LocalTime(find.ftLastAccessTime);
      out.written = LocalTime(find.ftLastWriteTime);
    }
    std::wstring lower = out.associatedProgram;
    for (wchar_t& ch : lower) ch = static_cast<wchar_t>(towlower(ch));
    // A program icon is fetched only when the associated program names an .exe; it is one more
    // handle for the caller to destroy.
    if (lower.find(L".exe") != std::wstring::npos) {
      SHFILEINFOW program{};
      if (SHGetFileInfoW(out.associatedProgram.c_str(), 0, &program, sizeof program, SHGFI_ICON | SHGFI_SYSICONINDEX)) {
        out.programIcon = program.hIcon;
        out.programImageIndex = program.iIcon;
      }
    }
  }
  out.displayName = shell.szDisplayName;
  out.typeName = shell.szTypeName;
  out.icon = shell.hIcon;
  out.imageIndex = shell.iIcon;
  info = out;
  return true;
}

std::wstring DateTimeText(const SYSTEMTIME& t) {
  static const TextPair kDays[7] = {{"Sunday", "Воскресенье"}, {"Monday", "Понедельник"},
                                    {"Tuesday", "Вторник"},    {"Wednesday", "Среда"},
                                    {"Thursday", "Четверг"},   {"Friday", "Пятница"},
                                    {"Saturday", "Суббота"}};
  static const TextPair kMonths[12] = {
      {"January", "Январь"}, {"February", "Февраль"}, {"March", "Март"},     {"April", "Апрель"},
      {"May", "Май"},        {"June", "Июнь"},        {"July", "Июль"},      {"August", "Август"},
      {"September", "Сентябрь"}, {"October", "Октябрь"}, {"November", "Ноябрь"}, {"December", "Декабрь"}};
  // A month or weekday out of range gives an empty string, which guards the table lookups; a
  // zeroed SYSTEMTIME from a failed conversion has month 0 and ends here.
  if (t.wMonth < 1 || t.wMonth > 12 || t.wDayOfWeek > 6) return {};
  wchar_t separator[8] = L":";
  // The user's time separator replaces the colon; if the call fails, the colon stays.
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, 8);
  wchar_t text[160];
  // %2d pads with blanks, so hour 9, minute 7 and second 3 first come out as " 9: 7: 3".
  swprintf(text, 160, L"%ls, %ls %2d, %d, %2d%ls%2d%ls%2d", Utf8ToWide(Tr(kDays[t.wDayOfWeek])).c_str(),
           Utf8ToWide(Tr(kMonths[t.wMonth - 1])).c_str(), t.wDay, t.wYear, t.wHour, separator,
           t.wMinute, separator, t.wSecond);
  std::wstring out = text;
  // Only the time's padding becomes zeros; the day keeps its blank.
  const size_t time = out.rfind(L", ") + 2;
  for (size_t i = time; i < out.size(); ++i)
    if (out[i] == L' ') out[i] = L'0';
  return out;
}

namespace {

// Releases the held interface when the holder goes out of scope, so each early return in the
// shortcut functions frees what was created.
template <class T>
struct ComPtr {
  T* p = nullptr;
  ~ComPtr() { if (p) p->Release(); }
  T* operator->() const { return p; }
};

}  // namespace

// Maps a show command to a run kind: 0 normal, 1 minimized, 2 maximized, 3 hidden; any other
// command counts as normal.
int RunKindOfShowCommand(int show) {
  switch (show) {
    case SW_HIDE: return 3;
    case SW_SHOWMAXIMIZED: return 2;
    case SW_SHOWMINIMIZED: case SW_SHOWMINNOACTIVE: return 1;
    default: return 0;
  }
}

int ShowCommandOfRunKind(int runKind) {
  // Reverses RunKindOfShowCommand; an out-of-range kind gives normal.
  static const int kShow[4] = {SW_SHOWNORMAL, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED, SW_HIDE};
  return kShow[runKind >= 0 && runKind < 4 ? runKind : 0];
}

bool ReadShortCut(const std::wstring& link, tShortCutInfo& info) {
  info = tShortCutInfo();
  ComPtr<IShellLinkW> shell;
  ComPtr<IPersistFile> file;
  // Any failing step returns false, leaving info at its default.
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&shell.p))))
    return false;
  if (FAILED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)))) return false;
  if (FAILED(file->Load(link.c_str(), STGM_READ))) return false;
  tShortCutInfo out;
  wchar_t text[MAX_PATH * 2] = {};
  WIN32_FIND_DATAW find{};
  // One buffer serves every text field, and each value is copied out before the next call.
  if (FAILED(shell->GetPath(text, MAX_PATH * 2, &find, SLGP_UNCPRIORITY))) return false;
  out.target = text;
  if (FAILED(shell->GetDescription(text, MAX_PATH * 2))) return false;
  out.description = text;
  if (FAILED(shell->GetWorkingDirectory(text, MAX_PATH * 2))) return false;
  out.workingFolder = text;
  if (FAILED(shell->GetArguments(text, MAX_PATH * 2))) return false;
  out.arguments = text;
  int index = 0;
  if (FAILED(shell->GetIconLocation(text, MAX_PATH * 2, &index))) return false;
  // Without an icon file, the target's own icon is used.
  out.iconFile = text[0] ? text : out.target;
  out.iconIndex = index;
  WORD hotKey = 0;
  if (FAILED(shell->GetHotkey(&hotKey))) return false;
  out.hotKey = hotKey;
  int show = 0;
  if (FAILED(shell->GetShowCmd(&show))) return false;
  out.runKind = RunKindOfShowCommand(show);
  // A link with no target path counts as unreadable.
  if (out.target.empty()) return false;
  info = out;
  return true;
}

std::wstring WriteShortCut(const std::wstring& link, const tShortCutInfo& info) {
  ComPtr<IShellLinkW> shell;
  ComPtr<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&shell.p))))
    return {};
  // The setter results are not checked; only QueryInterface and Save can fail the call.
  shell->SetPath(info.target.c_str());
  shell->SetWorkingDirectory(info.workingFolder.c_str());
  shell->SetArguments(info.arguments.c_str());
  shell->SetDescription(info.description.c_str());
  shell->SetIconLocation(info.iconFile.c_str(), info.iconIndex);
  shell->SetHotkey(info.hotKey);
  shell->SetShowCmd(ShowCommandOfRunKind(info.runKind));
  if (FAILED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)))) return {};
  std::wstring name = link;
  const std::wstring extension = ExtensionOf(link);
  const std::wstring stem = link.substr(0, link.size() - extension.size());
  // A taken name gets " (Shortcut n)" before the extension, counting up to the first free name:
  // a.lnk becomes "a (Shortcut 1).lnk", then "a (Shortcut 2).lnk".
  for (int n = 1; GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
    name = stem + L" (Shortcut " + std::to_wstring(n) + L")" + extension;
  // Returns the name actually saved, or an empty string on failure.
  return SUCCEEDED(file->Save(name.c_str(), TRUE)) ? name : L"";
}

}  // namespace zelt::formats
