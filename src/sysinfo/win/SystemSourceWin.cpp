// The Win32 system source: registry, environment, sockets, locale, printers, Tool Help
// snapshots, the native module list, window enumeration, profile files and Word's version.
#include <winsock2.h>
#include <windows.h>

#include <intrin.h>
#include <oleauto.h>
#include <shellapi.h>
#include <tlhelp32.h>
#include <wininet.h>
#include <winspool.h>

#include <memory>
#include <mutex>

#include "base/Utf.h"
#include "shell/Startup.h"
#include "sysinfo/SystemSource.h"

namespace zelt::sysinfo {
namespace {

// Short converters between UTF-8 and UTF-16; the second overload takes an explicit length, for
// buffers without a terminator.
std::wstring W(const std::string& s) { return Utf8ToWide(s); }
std::string U(const std::wstring& s) { return WideToUtf8(s); }
std::string U(const wchar_t* s, size_t n) { return WideToUtf8(std::wstring(s, n)); }

// Every root other than LocalMachine maps to HKEY_CURRENT_USER.
HKEY RootKey(RegRoot root) { return root == RegRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

// Registry key paths may begin with a backslash (relative to the root all the same).
struct RegKey {
  HKEY key = nullptr;
  // Leading backslashes are stripped, since RegOpenKeyExW takes subkey paths relative to the root.
  // Read access only; on failure key stays null, which every user checks.
  RegKey(RegRoot root, const std::string& path) {
    std::string p = path;
    while (!p.empty() && p[0] == '\\') p.erase(0, 1);
    if (RegOpenKeyExW(RootKey(root), W(p).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) key = nullptr;
  }
  // Closes only a key that was opened.
  ~RegKey() {
    if (key) RegCloseKey(key);
  }
};

// Cuts at the first null, dropping terminators and the spare room that sized buffers carry.
std::string WithoutTerminator(std::wstring text) {
  text.resize(wcsnlen(text.c_str(), text.size()));
  return U(text);
}

// Null-separated lists of the profile functions, read into a buffer that grows until they fit.
template <class Read>
std::vector<std::string> ProfileList(Read read) {
  // The buffer grows fourfold: 4096, 16384 and so on up to 1 << 26 characters. If every size is
  // truncated, the list comes back empty.
  std::vector<std::string> list;
  for (DWORD size = 4096; size <= (DWORD{1} << 26); size *= 4) {
    std::wstring buffer(size, L'\0');
    const DWORD n = read(buffer.data(), size);
    // The profile functions return size - 2 when the names did not fit, so a count that close to
    // the buffer size means truncation.
    if (n + 2 >= size) continue;  // truncated: try a larger buffer
    for (size_t start = 0; start < n;) {
      const size_t end = buffer.find(L'\0', start);
      // An empty string marks the end of the double-null-terminated list.
      if (end == start || end == std::wstring::npos) break;
      list.push_back(U(buffer.substr(start, end - start)));
      start = end + 1;
    }
    break;
  }
  return list;
}

// Relative names are made absolute, because the profile functions look for a bare file name in the
// Windows folder, not the current one. The path is passed unchanged when the call fails or the
// result does not fit.
std::wstring FullPath(const std::string& file) {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD n = GetFullPathNameW(W(file).c_str(), MAX_PATH * 4, buffer, nullptr);
  return n && n < MAX_PATH * 4 ? std::wstring(buffer, n) : W(file);
}

// The VCL's shortcut naming: modifiers Shift, Ctrl, Alt and the key's name.
std::string KeyName(uint8_t key) {
  static const std::pair<uint8_t, const char*> kNames[] = {
      {0x08, "BkSp"}, {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},  {0x20, "Space"}, {0x21, "PgUp"},
      {0x22, "PgDn"}, {0x23, "End"},   {0x24, "Home"},  {0x25, "Left"}, {0x26, "Up"},    {0x27, "Right"},
      {0x28, "Down"}, {0x2D, "Ins"},   {0x2E, "Del"}};
  // Named keys come first, then digits and letters as their own character. Then numeric-keypad
  // keys: 0x63 gives "Num 3". Then F keys: 0x70 gives "F1" and 0x87 gives "F24". Any other key
  // takes the keyboard driver's name for its scan code.
  for (const auto& n : kNames)
    if (n.first == key) return n.second;
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= 0x60 && key <= 0x69) return "Num " + std::to_string(key - 0x60);
  if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x6F);
  const UINT scan = MapVirtualKeyW(key, 0 /* MAPVK_VK_TO_VSC */);
  // Keys with no scan code have no name, which also makes ShortcutName return empty.
  if (!scan) return {};
  wchar_t name[64] = L"";
  // GetKeyNameTextW expects the scan code in bits 16 and up.
  const int n = GetKeyNameTextW(static_cast<LONG>(scan << 16), name, 64);
  return n > 0 ? U(name, static_cast<size_t>(n)) : std::string();
}

// The low byte is the key; bits 0x2000, 0x4000 and 0x8000 add Shift, Ctrl and Alt, in that order.
// For example 0x6041 gives "Shift+Ctrl+A".
std::string ShortcutName(uint16_t code) {
  const std::string key = KeyName(static_cast<uint8_t>(code & 0xFF));
  if (key.empty()) return {};
  std::string text;
  if (code & 0x2000) text += "Shift+";
  if (code & 0x4000) text += "Ctrl+";
  if (code & 0x8000) text += "Alt+";
  return text + key;
}

// A string property of an automation object; empty on any failure.
std::string DispatchString(IDispatch* object, const wchar_t* name) {
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  // The property is looked up by name, then read with DISPATCH_PROPERTYGET. Only a non-null BSTR
  // result gives text.
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return {};
  DISPPARAMS none{};
  VARIANT result;
  VariantInit(&result);
  std::string text;
  if (SUCCEEDED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr)) &&
      result.vt == VT_BSTR && result.bstrVal)
    text = U(result.bstrVal);
  // Frees the returned BSTR, whether or not it was used.
  VariantClear(&result);
  return text;
}

// Calls a method without arguments; failures are ignored.
void DispatchCall(IDispatch* object, const wchar_t* name) {
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return;
  DISPPARAMS none{};
  object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
}

// EnumWindows callback: lParam carries the vector being filled. Titles and class names longer than
// 260 characters are truncated. The handle is stored as an integer, and the entry records
// visibility and whether the window has an owner. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectTopWindow(HWND h, LPARAM p) {
  wchar_t title[261] = L"", cls[261] = L"";
  GetWindowTextW(h, title, 261);
  GetClassNameW(h, cls, 261);
  reinterpret_cast<std::vector<TopWindow>*>(p)->push_back({static_cast<uint64_t>(reinterpret_cast<UINT_PTR>(h)), U(title),
                                                           U(cls), IsWindowVisible(h) != FALSE, GetWindow(h, GW_OWNER) != nullptr});
  return TRUE;
}

class Win32SystemSource final : public SystemSource {
 public:
  // Only REG_SZ and REG_EXPAND_SZ values are read, and expandable ones are not expanded. The first
  // query gets the byte size, and the second reads into a buffer with one extra character. For
  // example, 10 bytes give 6 characters.
  std::optional<std::string> RegistryString(RegRoot root, const std::string& key, const std::string& value) const override {
    RegKey k(root, key);
    if (!k.key) return std::nullopt;
    DWORD type = 0, size = 0;
    const std::wstring name = W(value);
    if (RegQueryValueExW(k.key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
      return std::nullopt;
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(k.key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
      return std::nullopt;
    return WithoutTerminator(text);
  }
  bool RegistryKeyExists(RegRoot root, const std::string& key) const override { return RegKey(root, key).key != nullptr; }
  std::vector<std::string> RegistrySubkeys(RegRoot root, const std::string& key) const override {
    return EnumNames(root, key, [](HKEY k, DWORD i, wchar_t* name, DWORD* length) {
      return RegEnumKeyExW(k, i, name, length, nullptr, nullptr, nullptr, nullptr);
    });
  }
  std::vector<std::string> RegistryValueNames(RegRoot root, const std::string& key) const override {
    return EnumNames(root, key, [](HKEY k, DWORD i, wchar_t* name, DWORD* length) {
      return RegEnumValueW(k, i, name, length, nullptr, nullptr, nullptr, nullptr);
    });
  }

  // Element 0 is the whole raw command line. The parsed arguments follow from index 1, so the
  // program name is not repeated.
  std::vector<std::string> CommandLine() const override {
    std::vector<std::string> line{U(GetCommandLineW())};
    int count = 0;
    if (LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count)) {
      for (int i = 1; i < count; ++i) line.push_back(U(args[i]));
      LocalFree(args);
    }
    return line;
  }
  std::vector<std::string> EnvironmentBlock() const override {
    std::vector<std::string> block;
    wchar_t* env = GetEnvironmentStringsW();
    // The block is a run of null-terminated "name=value" strings ended by an empty one; the walk
    // steps past each terminator.
    for (const wchar_t* e = env; e && *e; e += wcslen(e) + 1) block.push_back(U(e));
    if (env) FreeEnvironmentStringsW(env);
    return block;
  }
  std::string ExpandEnvironment(const std::string& text) const override {
    const std::wstring in = W(text);
    // The first call only measures, and its count includes the terminator. On failure the text is
    // returned unexpanded.
    const DWORD n = ExpandEnvironmentStringsW(in.c_str(), nullptr, 0);
    if (!n) return text;
    std::wstring out(n, L'\0');
    ExpandEnvironmentStringsW(in.c_str(), out.data(), n);
    return WithoutTerminator(out);
  }
  std::string ComputerName() const override {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD n = MAX_COMPUTERNAME_LENGTH + 1;
    // On success n holds the length without the terminator.
    return GetComputerNameW(name, &n) ? U(name, n) : std::string();
  }
  std::string UserName() const override {
    wchar_t name[257];
    DWORD n = 257;
    // Here n counts the terminator, so the name is read up to it instead.
    return GetUserNameW(name, &n) ? U(name) : std::string();
  }
  OsFamily Family() const override {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExW(&info)) return OsFamily::Unknown;
#pragma GCC diagnostic pop
    if (info.dwPlatformId == VER_PLATFORM_WIN32_NT) return OsFamily::WindowsNT;
    if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return OsFamily::Windows9x;
    return OsFamily::Unknown;
  }
  uint32_t PackedVersion() const override {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // Returns GetVersion's packed value as it is, for the caller to split.
    return GetVersion();
#pragma GCC diagnostic pop
  }

  // Each call starts and cleans up Winsock on its own. The result is the first IPv4 address of the
  // local host name, or empty.
  std::string HostAddress() const override {
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return {};
    std::string address;
    char name[256] = "";
    if (gethostname(name, sizeof name) == 0)
      if (const hostent* host = gethostbyname(name))
        if (host->h_addrtype == AF_INET && host->h_addr_list && host->h_addr_list[0])
          address = inet_ntoa(*reinterpret_cast<const in_addr*>(host->h_addr_list[0]));
    WSACleanup();
    return address;
  }
  std::string HostNameOf(const std::string& address) const override {
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return {};
    std::string name;
    // INADDR_NONE marks a string that inet_addr could not parse, and no lookup is made then.
    const unsigned long ip = inet_addr(address.c_str());
    if (ip != INADDR_NONE)
      if (const hostent* host = gethostbyaddr(reinterpret_cast<const char*>(&ip), 4, AF_INET))
        if (host->h_name) name = host->h_name;
    WSACleanup();
    return name;
  }
  ConnectionFacts Connection() const override {
    ConnectionFacts facts;
    // online is set only when url.dll and its InetIsOffline export are present; otherwise it keeps
    // its default.
    if (HMODULE url = LoadLibraryW(L"url.dll")) {
      using InetIsOfflineFn = BOOL(WINAPI*)(DWORD);
      if (auto offline = reinterpret_cast<InetIsOfflineFn>(reinterpret_cast<void*>(GetProcAddress(url, "InetIsOffline"))))
        facts.online = !offline(0);
      FreeLibrary(url);
    }
    DWORD flags = 0;
    // The state counts as known when the call succeeds or reports any flag; only the four flags
    // listed are kept.
    facts.stateKnown = InternetGetConnectedState(&flags, 0) || flags != 0;
    facts.flags = flags & (kConnModem | kConnLan | kConnProxy | kConnModemBusy);
    return facts;
  }

  LocaleFormats Formats() const override {
    const auto info = [](LCTYPE type) {
      wchar_t text[128] = L"";
      const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 128);
      // The count includes the terminator, so n > 1 means non-empty text; anything else gives an
      // empty string.
      return n > 1 ? U(text) : std::string();
    };
    return {info(LOCALE_SLONGDATE), info(LOCALE_SSHORTDATE), info(LOCALE_STIMEFORMAT), info(0x79 /* short time */)};
  }
  uint32_t AnsiCodePage() const override { return GetACP(); }
  uint32_t OemCodePage() const override { return GetOEMCP(); }
  std::vector<std::string> KeyboardLayoutNames() const override {
    HKL layouts[64];
    // At most 64 layouts are read; the low word of each HKL is its language identifier.
    const int n = GetKeyboardLayoutList(64, layouts);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(LanguageName(LOWORD(reinterpret_cast<UINT_PTR>(layouts[i]))));
    return names;
  }
  std::string DefaultLanguageName() const override { return LanguageName(GetSystemDefaultLangID()); }
  bool MiddleEastEnabled() const override { return GetSystemMetrics(SM_MIDEASTENABLED) != 0; }
  std::vector<std::string> DisplayAdapters() const override {
    std::vector<std::string> adapters;
    DISPLAY_DEVICEW device{};
    device.cb = sizeof device;
    for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &device, 0); ++i) {
      const std::string text = U(device.DeviceString);
      if (!text.empty()) adapters.push_back(text);
      // cb is set again before each call, as EnumDisplayDevicesW requires; adapters with an empty
      // description are skipped.
      device.cb = sizeof device;
    }
    return adapters;
  }
  PrinterFacts Printers() const override {
    PrinterFacts facts;
    DWORD size = 0;
    // The first call only measures. With no default printer the size stays 0, and the facts come
    // back with available unset.
    GetDefaultPrinterW(nullptr, &size);
    if (!size) return facts;
    std::wstring current(size, L'\0');
    if (!GetDefaultPrinterW(current.data(), &size)) return facts;
    facts.available = true;
    facts.current = WithoutTerminator(current);
    DWORD needed = 0, count = 0;
    // The first enumeration only measures the level-4 records. Names are read only when the second
    // call fills the buffer.
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed + 1);
    if (needed && EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(), needed, &needed, &count)) {
      const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
      for (DWORD i = 0; i < count; ++i) facts.installed.push_back(U(info[i].pPrinterName ? info[i].pPrinterName : L""));
    }
    return facts;
  }
  // Vertical logical pixels per inch of the screen.
  int FontDpi() const override {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
  }
  // Raises the process and thread to the highest priority, waits 10 ms, then counts time-stamp
  // ticks over a 500 ms sleep. It returns that count, roughly half the ticks per second: a 3 GHz
  // counter gives about 1.5e9. Both priorities are restored, and a counter that did not advance
  // gives 0.
  uint64_t TimeStampSample() const override {
    HANDLE process = GetCurrentProcess(), thread = GetCurrentThread();
    const DWORD oldClass = GetPriorityClass(process);
    const int oldPriority = GetThreadPriority(thread);
    SetPriorityClass(process, REALTIME_PRIORITY_CLASS);
    SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
    Sleep(10);
    const uint64_t first = __rdtsc();
    Sleep(500);
    const uint64_t second = __rdtsc();
    SetThreadPriority(thread, oldPriority);
    SetPriorityClass(process, oldClass);
    return second > first ? second - first : 0;
  }
  std::string ShortcutText(uint16_t code) const override {
    // The first call builds the names of all 65536 codes, once even if several threads call at the
    // same time. Later calls only index the table.
    std::call_once(shortcutsMade_, [this] {
      shortcuts_.resize(0x10000);
      for (uint32_t c = 0; c <= 0xFFFF; ++c) shortcuts_[c] = ShortcutName(static_cast<uint16_t>(c));
    });
    return shortcuts_[code];
  }

  std::vector<Privilege> Privileges() const override {
    std::vector<Privilege> list;
    HANDLE token = nullptr;
    // Without the token, the list is empty.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_ADJUST_PRIVILEGES, &token)) return list;
    std::vector<BYTE> buffer(800);
    DWORD needed = 0;
    bool read = GetTokenInformation(token, TokenPrivileges, buffer.data(), static_cast<DWORD>(buffer.size()), &needed);
    // Starts with 800 bytes and retries once with the size the first call reported.
    if (!read && GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed > buffer.size()) {
      buffer.resize(needed);
      read = GetTokenInformation(token, TokenPrivileges, buffer.data(), needed, &needed);
    }
    if (read) {
      const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
      for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
        LUID luid = privileges->Privileges[i].Luid;
        wchar_t name[256] = L"", display[256] = L"";
        DWORD nameLength = 255, displayLength = 255, language = 0;
        // A failed lookup leaves the name empty; the display-name lookup then fails too, and that
        // is left empty as well.
        if (!LookupPrivilegeNameW(nullptr, &luid, name, &nameLength)) name[0] = 0;
        if (!LookupPrivilegeDisplayNameW(nullptr, name, display, &displayLength, &language)) display[0] = 0;
        list.push_back({U(name), U(display)});
      }
    }
    CloseHandle(token);
    return list;
  }
  // Also reports this build's pointer width through pointerSize, even when no bytes come back.
  std::string KernelModuleBytes(unsigned* pointerSize) const override {
    *pointerSize = sizeof(void*);
    using QueryFn = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto query = ntdll ? reinterpret_cast<QueryFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQuerySystemInformation"))) : nullptr;
    if (!query) return {};
    ULONG size = 0;
    char probe[8];
    // A call with an 8-byte buffer only learns the needed size. Sizes of 0 or above 1 << 26 bytes
    // give an empty result.
    query(11, probe, sizeof probe, &size);
    if (!size || size > (1u << 26)) return {};
    // Twice the reported size leaves room for growth between the two calls. The result is trimmed
    // to the bytes returned, or kept whole when none are reported.
    std::string bytes(size_t{size} * 2, '\0');
    ULONG got = 0;
    if (query(11, bytes.data(), static_cast<ULONG>(bytes.size()), &got) < 0) return {};
    bytes.resize(std::min<size_t>(got ? got : bytes.size(), bytes.size()));
    return bytes;
  }

  // Executable names and identifiers of the processes in one snapshot; an empty list if the
  // snapshot fails.
  std::vector<ProcessEntry> ProcessSnapshot() const override {
    std::vector<ProcessEntry> list;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return list;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snap, &entry); more; more = Process32NextW(snap, &entry))
      list.push_back({U(entry.szExeFile), entry.th32ProcessID});
    CloseHandle(snap);
    return list;
  }
  std::vector<std::string> ModulePaths(uint32_t processId) const override {
    std::vector<std::string> list;
    // Includes 32-bit modules. Process 0 means the current process, and a snapshot that fails
    // gives an empty list.
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId);
    if (snap == INVALID_HANDLE_VALUE) return list;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snap, &entry); more; more = Module32NextW(snap, &entry)) list.push_back(U(entry.szExePath));
    CloseHandle(snap);
    return list;
  }
  std::vector<TopWindow> TopWindows() const override {
    std::vector<TopWindow> list;
    EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&list));
    return list;
  }
  std::string ClassNameAt(int x, int y) const override {
    HWND h = WindowFromPoint(POINT{x, y});
    wchar_t cls[261] = L"";
    return h && GetClassNameW(h, cls, 261) ? U(cls) : std::string();
  }

  // Directories count as not existing.
  bool FileExists(const std::string& path) const override {
    const DWORD a = GetFileAttributesW(W(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
  }
  // Folder passes the buffer size first, then the buffer, which fits both GetCurrentDirectoryW and
  // GetTempPathW.
  std::string CurrentFolder() const override { return Folder(GetCurrentDirectoryW); }
  std::string TempFolder() const override { return Folder(GetTempPathW); }
  std::string WindowsFolder() const override {
    wchar_t path[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(path, MAX_PATH);
    // A count of MAX_PATH or more means the path did not fit, and the result is empty.
    return n && n < MAX_PATH ? U(path, n) : std::string();
  }
  std::string SystemFolder() const override {
    wchar_t path[MAX_PATH];
    const UINT n = GetSystemDirectoryW(path, MAX_PATH);
    return n && n < MAX_PATH ? U(path, n) : std::string();
  }
  std::vector<std::string> IniSections(const std::string& file) const override {
    const std::wstring path = FullPath(file);
    return ProfileList([&](wchar_t* buffer, DWORD size) { return GetPrivateProfileSectionNamesW(buffer, size, path.c_str()); });
  }
  std::vector<std::string> IniKeys(const std::string& file, const std::string& section) const override {
    const std::wstring path = FullPath(file), name = W(section);
    return ProfileList([&](wchar_t* buffer, DWORD size) {
      // A null key name makes GetPrivateProfileStringW list the section's keys.
      return GetPrivateProfileStringW(name.c_str(), nullptr, L"", buffer, size, path.c_str());
    });
  }
  std::string IniValue(const std::string& file, const std::string& section, const std::string& key,
                       size_t maxChars) const override {
    // Holds up to maxChars characters plus the terminator; longer values are truncated.
    std::wstring value(maxChars + 1, L'\0');
    const DWORD n = GetPrivateProfileStringW(W(section).c_str(), W(key).c_str(), L"", value.data(),
                                             static_cast<DWORD>(value.size()), FullPath(file).c_str());
    return U(value.substr(0, n));
  }
  // An empty ".html" file in the temporary folder, asked for its program and removed again.
  std::string HtmlProgram() const override {
    // Makes a uniquely named empty ".html" file in the temporary folder, asks FindExecutableW for
    // its program, then deletes the file before returning.
    wchar_t temp[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, temp)) return {};
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::wstring file = std::wstring(temp) +
        W(TempFolderName(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds)) + L".html";
    // CREATE_NEW fails if the name already exists, and the result is then empty.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    CloseHandle(h);
    wchar_t program[MAX_PATH] = L"";
    const auto rc = reinterpret_cast<INT_PTR>(FindExecutableW(file.c_str(), nullptr, program));
    DeleteFileW(file.c_str());
    // FindExecutableW returns a value above 32 on success.
    return rc > 32 ? U(program) : std::string();
  }
  // A Word the user runs is only asked and released; one started here is quit as well.
  std::string WordVersion() const override {
    // The thread's COM is released only when this call's CoInitialize succeeded, which includes
    // S_FALSE.
    const HRESULT com = CoInitialize(nullptr);
    std::string version;
    CLSID clsid;
    if (SUCCEEDED(CLSIDFromProgID(L"Word.Application", &clsid))) {
      IUnknown* running = nullptr;
      IDispatch* word = nullptr;
      bool startedHere = false;
      // A running Word is reused; otherwise one is started as a local server, and startedHere
      // marks that it is quit after the version is read.
      if (SUCCEEDED(GetActiveObject(clsid, nullptr, &running)) && running) {
        running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&word));
        running->Release();
      } else if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&word)))) {
        startedHere = true;
      }
      if (word) {
        version = DispatchString(word, L"Version");
        if (startedHere) DispatchCall(word, L"Quit");
        word->Release();
      }
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return version;
  }

 private:
  // Names of subkeys or values, in the registry's order.
  template <class Enumerate>
  static std::vector<std::string> EnumNames(RegRoot root, const std::string& key, Enumerate enumerate) {
    // If the key does not open, the list is empty. The length is reset before each call because
    // the enumerators overwrite it. The first failure ends the list, including the end-of-items
    // code.
    std::vector<std::string> names;
    RegKey k(root, key);
    std::wstring name(16384, L'\0');
    for (DWORD i = 0; k.key; ++i) {
      DWORD length = 16384;
      if (enumerate(k.key, i, name.data(), &length) != ERROR_SUCCESS) break;
      names.push_back(U(name.data(), length));
    }
    return names;
  }
  static std::string LanguageName(WORD language) {
    wchar_t name[128] = L"";
    // Unknown language identifiers give whatever VerLanguageNameW writes, empty by default.
    VerLanguageNameW(language, name, 128);
    return U(name);
  }
  template <class Fn>
  static std::string Folder(Fn get) {
    wchar_t path[MAX_PATH * 2];
    const DWORD n = get(MAX_PATH * 2, path);
    // A count of 0, or one equal to the buffer size or more, gives an empty folder.
    return n && n < MAX_PATH * 2 ? U(path, n) : std::string();
  }

  mutable std::once_flag shortcutsMade_;
  mutable std::vector<std::string> shortcuts_;
};

}  // namespace

// A function-local static, built on the first call and shared by every caller afterwards.
const SystemSource& PlatformSystemSource() {
  static const Win32SystemSource source;
  return source;
}

// Reports that this platform has windows.
bool PlatformHasWindows() { return true; }

}  // namespace zelt::sysinfo
