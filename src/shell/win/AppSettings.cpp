/*
 * Places the settings file beside the executable, with ".ini" in place of the extension. One
 * IniFileStore and one Settings are built on first use. LoadGeneralSettings fills the general,
 * font and XML viewer settings held in function statics. XML viewer settings are written only
 * after XmlViewerSettingsChanged has been called. Standard directories come from Windows API calls
 * and shell folders from the registry, each with an optional trailing backslash.
 */
#include "shell/win/AppSettings.h"

#include <windows.h>

#include "base/Utf.h"
#include "shell/IniFile.h"
#include "shell/win/ErrorLogHandler.h"

namespace zelt {
namespace {

// Paths of three characters or fewer keep their backslash: "C:\" stays, but "C:\Windows\" becomes
// "C:\Windows". A backslash is never added to an empty path.
std::wstring WithBackslash(std::wstring path, bool trailing) {
  if (trailing && !path.empty() && path.back() != L'\\') path += L'\\';
  if (!trailing && path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

// The API returns the length written, or the size it needs when the buffer is too small. The text
// is kept only when that number is nonzero and fits the buffer.
template <class Fn>
std::wstring FromApi(Fn&& fn) {
  wchar_t buf[MAX_PATH * 2] = L"";
  const UINT n = fn(buf, static_cast<UINT>(std::size(buf)));
  return n && n < std::size(buf) ? std::wstring(buf, n) : std::wstring();
}

// The order must match tSystemFolders, because ShellFolder uses the enum value as the index.
const wchar_t* const kShellFolderNames[] = {
    L"AppData",   L"Cache",       L"Cookies",    L"Desktop",        L"Favorites", L"Fonts",
    L"History",   L"Local AppData", L"Local Settings", L"My Music", L"My Pictures", L"My Video",
    L"NetHood",   L"Personal",    L"PrintHood",  L"Programs",       L"Recent",    L"SendTo",
    L"Start Menu", L"Startup",    L"Templates"};

}  // namespace

const std::wstring& SettingsFileName() {
  static const std::wstring name = [] {
    wchar_t buf[MAX_PATH * 2];
    // A result that fills the buffer may be truncated, so a zero length is used instead and gives
    // an empty exe name.
    const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
    const std::string exe = WideToUtf8(std::wstring(buf, n < std::size(buf) ? n : 0));
    return Utf8ToWide(ReplaceExtension(exe, ".ini"));
  }();
  return name;
}

Settings& AppSettings() {
  // The store is built first and Settings is built on it; both live until the program ends.
  static IniFileStore store(WideToUtf8(SettingsFileName()));
  static Settings settings(store);
  return settings;
}

void ReportSettingsWriteFailure() {
  // Only reports when TakeWriteFailure returns true.
  if (AppSettings().TakeWriteFailure())
    HandleUnhandledError({"EIniFileException", "Unable to write to " + WideToUtf8(SettingsFileName()), 0});
}

GeneralSettings& CurrentGeneralSettings() {
  static GeneralSettings general;
  return general;
}

FontParameters& CurrentFontParameters() {
  static FontParameters parameters = DefaultFontParameters();
  return parameters;
}

namespace {
bool xmlViewerSettingsChanged = false;
}  // namespace

XmlViewerSettings& CurrentXmlViewerSettings() {
  static XmlViewerSettings settings;
  return settings;
}

void XmlViewerSettingsChanged() { xmlViewerSettingsChanged = true; }

void WriteChangedXmlViewerSettings() {
  if (xmlViewerSettingsChanged) AppSettings().WriteXml(CurrentXmlViewerSettings());
  // The flag is cleared whether or not anything was written.
  xmlViewerSettingsChanged = false;
}

void LoadGeneralSettings() {
  CurrentGeneralSettings() = AppSettings().ReadGeneral();
  CurrentFontParameters() = AppSettings().ReadFontParameters();
  CurrentXmlViewerSettings() = AppSettings().ReadXml();
}

std::wstring StandardDirectory(tStandardDirectory kind, bool trailingBackslash) {
  std::wstring path;
  switch (kind) {
    case _sdCurrent: path = FromApi([](wchar_t* b, UINT n) { return static_cast<UINT>(GetCurrentDirectoryW(n, b)); }); break;
    case _sdWindows: path = FromApi([](wchar_t* b, UINT n) { return GetWindowsDirectoryW(b, n); }); break;
    case _sdTempPath: path = FromApi([](wchar_t* b, UINT n) { return static_cast<UINT>(GetTempPathW(n, b)); }); break;
    case _sdSystem: path = FromApi([](wchar_t* b, UINT n) { return GetSystemDirectoryW(b, n); }); break;
    // Both are built from the Windows directory's first two characters: "C:\Windows" gives "C:" or
    // "C:\Program Files".
    case _sdProgram:
    case _sdSysDrive: {
      const std::wstring windows = StandardDirectory(_sdWindows, false);
      path = windows.substr(0, 2);  // "C:"
      if (kind == _sdProgram) path += L"\\Program Files";
      break;
    }
  }
  return WithBackslash(path, trailingBackslash);
}

std::wstring ShellFolder(tSystemFolders folder, bool trailingBackslash) {
  // A value outside the name table gives the empty path without touching the registry.
  if (folder < 0 || static_cast<size_t>(folder) >= std::size(kShellFolderNames)) return {};
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER,
                    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return {};
  wchar_t value[MAX_PATH * 2] = L"";
  DWORD size = sizeof value - sizeof(wchar_t), type = 0;
  const LONG rc = RegQueryValueExW(key, kShellFolderNames[folder], nullptr, &type,
                                   reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  // The read size is in bytes, so it is divided by the wchar_t size to find where to terminate.
  // The buffer kept room for one wchar_t for this.
  value[size / sizeof(wchar_t)] = 0;
  std::wstring path = value;
  // Any value containing "%" is expanded, whatever its registry type. If expansion fails or does
  // not fit, the unexpanded text is kept.
  if (path.find(L'%') != std::wstring::npos) {
    wchar_t expanded[MAX_PATH * 2];
    const DWORD n = ExpandEnvironmentStringsW(path.c_str(), expanded, static_cast<DWORD>(std::size(expanded)));
    if (n && n <= std::size(expanded)) path = expanded;
  }
  // An empty value stays empty rather than becoming a lone backslash.
  return path.empty() ? path : WithBackslash(path, trailingBackslash);
}

}  // namespace zelt
