/*
 * Runs the program under test as a separate process for GUI tests under Wine and drives it from
 * outside. AppDriver copies the executable into a fresh working folder with its own settings file
 * and temp folder, starts it with a controlled environment, finds its windows by enumerating the
 * visible top-level windows of its process, and talks to it with a registered automation message
 * whose answer arrives as WM_COPYDATA at a hidden message-only ReplyWindow; WaitFor pumps this
 * thread's messages so that answer can be delivered. SharedApp keeps one running program per name
 * across tests and, between tests, closes every window opened since the program was idle.
 */
#include "AppDriver.h"

#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

#include "base/Utf.h"
#include "shell/MenuTable.h"

namespace zelt::gui {
namespace {

// Maps a Unix path onto the Z: drive by prefixing "Z:" and turning slashes into backslashes;
// UnixPath does the reverse.
std::wstring WindowsPath(const std::string& unixPath) {
  std::wstring path = L"Z:" + Utf8ToWide(unixPath);
  for (auto& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

// Clears attributes before deleting so read-only files go too; failures are ignored, and the
// folder itself is removed last once it is empty.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
      else { SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); DeleteFileW(path.c_str()); }
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

// Receives WM_COPYDATA answers of the automation channel.
struct ReplyWindow {
  HWND hwnd = nullptr;
  std::wstring text;
  bool answered = false;

  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_COPYDATA) {
      // The instance pointer is stored in the window's user data only after creation, so a message
      // arriving earlier finds no instance and is ignored.
      auto* self = reinterpret_cast<ReplyWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(l);
      if (self && data->lpData) {
        // cbData is in bytes; trailing NULs sent with the string are trimmed so the text compares
        // equal to plain strings.
        self->text.assign(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
        while (!self->text.empty() && self->text.back() == L'\0') self->text.pop_back();
        self->answered = true;
      }
      return TRUE;
    }
    return DefWindowProcW(h, msg, w, l);
  }
  ReplyWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZeltGuiTestReply";
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~ReplyWindow() { DestroyWindow(hwnd); }
};

}  // namespace

std::wstring Widen(const std::string& utf8) { return Utf8ToWide(utf8); }

// Reads a single block of at most 65536 bytes; an unopenable file gives an empty string.
std::string ReadBytes(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes(1 << 16, '\0');
  DWORD read = 0;
  ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(h);
  bytes.resize(read);
  return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

// Always returns at least one part: "a|b|" gives "a", "b" and "", and an empty text gives one
// empty part.
std::vector<std::wstring> SplitAt(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::wstring::npos) return parts;
    start = end + 1;
  }
}

AppDriver::AppDriver(const std::string& name, AppOptions options) : options_(std::move(options)) {
  // ZELT_BINARY_DIR is a Unix path, hence the conversion; each named driver gets its own
  // subfolder, wiped first so nothing from an earlier run remains.
  const std::wstring root = WindowsPath(ZELT_BINARY_DIR) + L"\\gui-work";
  CreateDirectoryW(root.c_str(), nullptr);
  folder_ = root + L"\\" + Utf8ToWide(name);
  RemoveTree(folder_);
  CreateDirectoryW(folder_.c_str(), nullptr);
  CreateDirectoryW((folder_ + L"\\temp").c_str(), nullptr);
  // The program always runs as ZeltUnitType.exe from this folder, so a settings file written
  // beside it is the one it reads.
  exe_ = folder_ + L"\\ZeltUnitType.exe";
  CopyFileW(WindowsPath(ZELT_EXE_PATH).c_str(), exe_.c_str(), FALSE);
  if (!options_.settingsText.empty()) {
    std::ofstream((folder_ + L"\\ZeltUnitType.ini").c_str(), std::ios::binary) << options_.settingsText;
  }
}

AppDriver::~AppDriver() {
  // A program still running at destruction is killed and given up to 5 seconds to end before its
  // handles are closed.
  if (Running()) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  if (process_.hProcess) CloseHandle(process_.hProcess);
  if (process_.hThread) CloseHandle(process_.hThread);
}

bool AppDriver::Start(bool waitForMainWindow) {
  // The child gets this process's environment with its own TEMP folder and locale.
  std::wstring env;
  wchar_t* block = GetEnvironmentStringsW();
  // The environment block is a list of NUL-terminated entries ending with an empty one; entries
  // for temp folders and locale are dropped here and replaced below, matched case-insensitively.
  for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
    const std::wstring entry = p;
    const auto starts = [&](const wchar_t* prefix) { return _wcsnicmp(entry.c_str(), prefix, wcslen(prefix)) == 0; };
    if (starts(L"TEMP=") || starts(L"TMP=") || starts(L"LANG=") || starts(L"LC_ALL=") ||
        starts(L"LANGUAGE="))
      continue;
    env += entry;
    env += L'\0';
  }
  FreeEnvironmentStringsW(block);
  const std::wstring lang = options_.russian ? L"ru_RU.UTF-8" : L"en_US.UTF-8";
  env += L"LANG=" + lang + L'\0' + L"LC_ALL=" + lang + L'\0';
  env += L"TEMP=" + folder_ + L"\\temp" + L'\0' + L"TMP=" + folder_ + L"\\temp" + L'\0';
  // The final extra NUL terminates the block; CREATE_UNICODE_ENVIRONMENT tells CreateProcessW that
  // the block is wide.
  env += L'\0';

  STARTUPINFOW si{};
  si.cb = sizeof si;
  // The command line goes in a writable string because CreateProcessW may change it in place.
  std::wstring commandLine = L"\"" + exe_ + L"\"";
  if (!CreateProcessW(exe_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      env.data(), folder_.c_str(), &si, &process_))
    return false;
  if (!waitForMainWindow) return true;
  // Waits up to 30 seconds for a visible window of the main form class; main_ keeps the last
  // handle found even if it never became visible.
  WaitFor([&] {
    main_ = FindTopWindow(L"", L"TfrmZ_U_T");
    return main_ != nullptr && IsWindowVisible(main_);
  }, 30000);
  return main_ != nullptr;
}

// The condition is checked before the deadline, so one true at the last moment still counts; the
// unsigned subtraction stays right when the tick count wraps.
bool AppDriver::WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start > timeoutMs) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(20);
  }
}

struct WindowSearch {
  DWORD pid;
  std::vector<HWND> found;
};

// EnumWindows callback: keeps visible top-level windows of the wanted process and always returns
// TRUE so enumeration goes on.
BOOL CALLBACK CollectProcessWindow(HWND hwnd, LPARAM l) {
  auto* s = reinterpret_cast<WindowSearch*>(l);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == s->pid && IsWindowVisible(hwnd)) s->found.push_back(hwnd);
  return TRUE;
}

std::vector<HWND> AppDriver::TopWindows() const {
  WindowSearch search{process_.dwProcessId, {}};
  EnumWindows(&CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// An empty caption or class name matches any window; the first match in enumeration order wins.
HWND AppDriver::FindTopWindow(const std::wstring& caption, const std::wstring& className) const {
  for (HWND hwnd : TopWindows()) {
    wchar_t cls[128] = {};
    GetClassNameW(hwnd, cls, 127);
    if (!className.empty() && className != cls) continue;
    if (!caption.empty() && TextOf(hwnd) != caption) continue;
    return hwnd;
  }
  return nullptr;
}

HWND AppDriver::WaitForTopWindow(const std::wstring& caption, DWORD timeoutMs) const {
  HWND found = nullptr;
  WaitFor([&] { return (found = FindTopWindow(caption)) != nullptr; }, timeoutMs);
  return found;
}

bool AppDriver::Sync(DWORD timeoutMs) const {
  // Posted, not sent: the answer comes only after everything posted before it was handled.
  constexpr WPARAM kQueryTempFolder = 7;
  ReplyWindow reply;
  static const UINT message = RegisterWindowMessageW(L"ZeltUnitType.Automation");
  // Query 7 makes the program answer through the reply window; if the main window is gone the post
  // fails and so does Sync.
  if (!PostMessageW(main_, message, kQueryTempFolder, reinterpret_cast<LPARAM>(reply.hwnd))) return false;
  return WaitFor([&] { return reply.answered; }, timeoutMs);
}

// Windows may appear a moment after the queue is drained, so the set is read again after each Sync
// until two readings agree, for at most 50 rounds.
std::set<HWND> AppDriver::SettledWindowSet() const {
  std::set<HWND> windows = WindowSet();
  for (int round = 0; round < 50; ++round) {
    if (!Sync()) break;
    std::set<HWND> now = WindowSet();
    if (now == windows) break;
    windows = std::move(now);
  }
  return windows;
}

std::wstring AppDriver::Query(HWND target, WPARAM query) const {
  ReplyWindow reply;
  static const UINT message = RegisterWindowMessageW(L"ZeltUnitType.Automation");
  DWORD_PTR result = 0;
  // Unlike Sync this sends, waiting up to 10 seconds for the target to handle it, then up to 5
  // more for the reply; without one the text is empty.
  SendMessageTimeoutW(target, message, query, reinterpret_cast<LPARAM>(reply.hwnd), SMTO_NORMAL, 10000, &result);
  WaitFor([&] { return reply.answered; }, 5000);
  return reply.text;
}

std::wstring AppDriver::TextOf(HWND hwnd) {
  wchar_t buffer[4096] = {};
  DWORD_PTR length = 0;
  // SMTO_ABORTIFHUNG keeps a hung window from blocking the test; the zeroed buffer then gives an
  // empty string.
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 4095, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000, &length);
  return buffer;
}

// True only when the whole window rectangle lies inside the primary screen.
bool AppDriver::OnScreen(HWND hwnd) {
  RECT r{};
  return GetWindowRect(hwnd, &r) && r.left >= 0 && r.top >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN) &&
         r.bottom <= GetSystemMetrics(SM_CYSCREEN);
}

void AppDriver::PressKey(HWND hwnd, WORD vk) {
  // lParam holds a repeat count of 1; key-up also sets bit 30 (key was down) and bit 31 (being
  // released), as a real key-up would.
  PostMessageW(hwnd, WM_KEYDOWN, vk, 1);
  PostMessageW(hwnd, WM_KEYUP, vk, (1u << 31) | (1u << 30) | 1);
}

UINT AppDriver::CommandOf(const char* menuItemName) {
  const MenuItemDef* item = FindMenuItem(menuItemName);
  // A command id is the base plus the item's index in kMenuItems; an unknown name gives 0.
  return item ? kMenuCommandBase + static_cast<UINT>(item - kMenuItems) : 0;
}

std::set<HWND> AppDriver::WindowSet() const {
  const auto v = TopWindows();
  return {v.begin(), v.end()};
}

namespace {

// Hints, drop-down lists and menus come and go as top-level windows of their own; a command
// never opens one of them as its window.
bool IsPopupHelper(HWND window) {
  wchar_t cls[64] = L"";
  GetClassNameW(window, cls, 63);
  return !lstrcmpiW(cls, L"tooltips_class32") || !lstrcmpiW(cls, L"ComboLBox") || !lstrcmpiW(cls, L"#32768");
}

}  // namespace

// A new window is one absent from before, visible and not a popup helper; the first such window is
// kept unless a later one is enabled, so with several the last enabled one wins.
HWND AppDriver::WaitNewWindow(const std::set<HWND>& before, DWORD timeoutMs) const {
  // Of several new windows, the enabled one: a dialog that a new tool window opened at once
  // (an open dialog, a question) disables the tool window under it.
  HWND found = nullptr;
  WaitFor([&] {
    found = nullptr;
    for (HWND h : TopWindows())
      if (!before.count(h) && IsWindowVisible(h) && !IsPopupHelper(h) && (!found || IsWindowEnabled(h))) found = h;
    return found != nullptr;
  }, timeoutMs);
  return found;
}

HWND AppDriver::OpenFromMenu(const char* menuItemName, DWORD timeoutMs) const {
  // The set is taken before the command is posted so the window it opens counts as new.
  const auto before = WindowSet();
  PostCommand(CommandOf(menuItemName));
  return WaitNewWindow(before, timeoutMs);
}

HWND AppDriver::FileNameField(HWND dialog) {
  // The file-name field is edt1 in the old-style dialog and the edit of cmb13 in the new one.
  HWND edit = GetDlgItem(dialog, 0x480);
  if (!edit) {
    HWND combo = GetDlgItem(dialog, 0x47C);
    edit = combo ? FindWindowExW(combo, nullptr, L"Edit", nullptr) : nullptr;
    // Without an Edit child the combo box itself is used.
    if (!edit) edit = combo;
  }
  return edit;
}

void AppDriver::AnswerOpenDialog(HWND dialog, const std::wstring& path) {
  // The dialog is found as soon as it exists; its name field may come a moment later, and a
  // dialog still initialising may clear the text again. So the text is checked before OK, and
  // OK is pressed again while the dialog stays open without a message over it (a message
  // disables the dialog).
  for (int attempt = 0; attempt < 3 && IsWindow(dialog); ++attempt) {
    HWND edit = nullptr;
    WaitFor([&] { return (edit = FileNameField(dialog)) != nullptr && IsWindowVisible(dialog); }, 5000);
    if (edit) SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_NORMAL, 5000, nullptr);
    wchar_t typed[MAX_PATH * 2] = L"";
    if (edit) SendMessageTimeoutW(edit, WM_GETTEXT, MAX_PATH * 2, reinterpret_cast<LPARAM>(typed), SMTO_NORMAL, 5000, nullptr);
    // When the field does not hold the full path yet, OK is not pressed and the next of at most 3
    // attempts sets it again.
    if (!edit || path != typed) continue;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    if (WaitFor([&] { return !IsWindow(dialog) || !IsWindowEnabled(dialog); }, 3000)) return;
  }
}

namespace {
HTREEITEM TreeNext(HWND tree, HTREEITEM node, UINT how) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(node), SMTO_NORMAL, 5000, &result);
  return reinterpret_cast<HTREEITEM>(result);
}
}  // namespace

// Chooses a folder in the program's folder choice (SelectFolder) of another process: walks its
// tree of drives down the Windows path, recognising each node by the path the window shows for
// the selected node (the tree's own texts cannot be read across processes), then presses OK.
bool AppDriver::ChooseFolder(HWND select, const std::wstring& path) {
  enum { idTree = 101, idPath = 102, idOk = 103 };
  HWND tree = GetDlgItem(select, idTree), shown = GetDlgItem(select, idPath);
  if (!tree || !shown) return false;
  std::wstring want;
  HTREEITEM node = nullptr;
  // The path is walked part by part, skipping empty parts from doubled backslashes; for "Z:\tmp\x"
  // the shown path is matched against "Z:\", then "Z:\tmp\", then "Z:\tmp\x\", case-insensitively.
  for (size_t at = 0; at < path.size();) {
    const size_t slash = path.find(L'\\', at);
    const std::wstring part = path.substr(at, slash == std::wstring::npos ? std::wstring::npos : slash - at);
    at = slash == std::wstring::npos ? path.size() : slash + 1;
    if (part.empty()) continue;
    want += part + L"\\";
    // Expanding the matched node makes its children available before they are walked.
    if (node) SendMessageTimeoutW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node), SMTO_NORMAL, 10000, nullptr);
    HTREEITEM child = node ? TreeNext(tree, node, TVGN_CHILD) : TreeNext(tree, nullptr, TVGN_ROOT);
    for (; child; child = TreeNext(tree, child, TVGN_NEXT)) {
      // Each child is selected in turn until the path shown for the selection matches; no match
      // for a part makes the whole choice fail without pressing OK.
      SendMessageTimeoutW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child), SMTO_NORMAL, 10000, nullptr);
      if (lstrcmpiW(TextOf(shown).c_str(), want.c_str()) == 0) break;
    }
    if (!child) return false;
    node = child;
  }
  PostMessageW(select, WM_COMMAND, MAKEWPARAM(idOk, BN_CLICKED), 0);
  return true;
}

bool AppDriver::CloseAndWait(HWND window, DWORD timeoutMs) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  // Success means the window handle no longer exists, not only that it was hidden.
  return WaitFor([&] { return !IsWindow(window); }, timeoutMs);
}

// Closes one new window per round, the enabled one on top, until none is left or time runs out;
// with nothing left the result says whether the program still runs, so a program that died while
// closing counts as a failure.
bool AppDriver::CloseNewWindows(const std::set<HWND>& before, DWORD timeoutMs) const {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    // Of the new windows, the enabled one: a dialog that a window opened disables it.
    HWND next = nullptr;
    for (HWND h : SettledWindowSet())
      if (!before.count(h) && (!next || IsWindowEnabled(h))) next = h;
    if (!next) return Running();
    // A window that refuses to close keeps being found and retried until the overall timeout.
    CloseAndWait(next, 2000);
  }
  return false;
}

// Starts the command through /bin/sh and does not wait for it; both handles are closed at once.
void AppDriver::RunUnixShell(const std::wstring& command) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring line = L"/bin/sh -c \"" + command + L"\"";
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

std::wstring AppDriver::UnixPath(std::wstring path) {
  if (path.rfind(L"Z:", 0) == 0 || path.rfind(L"z:", 0) == 0) path = path.substr(2);
  for (auto& c : path)
    if (c == L'\\') c = L'/';
  return path;
}

void AppDriver::SaveScreenIfAsked(const std::string& name) {
  // ImageMagick's import reads the X display itself (Wine starts Unix programs too); a
  // capture through GDI would miss windows of the other process here.
  char folder[MAX_PATH] = "";
  // Only runs when ZELT_GUI_SHOTS names a folder for the pictures.
  if (!GetEnvironmentVariableA("ZELT_GUI_SHOTS", folder, MAX_PATH)) return;
  Sleep(300);  // let the window finish painting
  const std::string file = std::string(folder) + "/" + name + ".png";
  const std::wstring windowsPath = L"Z:" + Utf8ToWide(file);
  // The old picture is deleted first so the wait below sees only a newly written file.
  DeleteFileW(windowsPath.c_str());
  std::wstring command = L"/usr/bin/import -window root " + Utf8ToWide(file);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Wine cannot wait for a Unix process: wait for the picture file to be written instead.
  WaitFor([&] {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return GetFileAttributesExW(windowsPath.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeLow > 0;
  }, 20000);
  // The file may exist with some bytes before import has finished writing it.
  Sleep(200);
}

// Says why it failed: a program that stays, or one that ended with an error (a crash on the
// way out ends with the exception's code, 0xC0000005 for an access violation).
bool AppDriver::WaitForExit(DWORD timeoutMs) {
  if (!WaitFor([&] { return !Running(); }, timeoutMs)) {
    std::printf("[ error    ] the program is still running after %lu ms\n", static_cast<unsigned long>(timeoutMs));
    return false;
  }
  const DWORD code = ExitCode();
  if (code != 0) std::printf("[ error    ] the program ended with exit code 0x%08lX\n", static_cast<unsigned long>(code));
  return code == 0;
}

DWORD AppDriver::ExitCode() const {
  // STILL_ACTIVE comes back both for a running program and when no process was started.
  DWORD code = STILL_ACTIVE;
  if (process_.hProcess) GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

bool AppDriver::Running() const {
  // A zero-timeout wait polls without blocking; a program never started counts as not running.
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

namespace {

struct SharedEntry {
  std::unique_ptr<AppDriver> app;
  // idle is the window set recorded right after start, the baseline CloseNewWindows returns to.
  std::set<HWND> idle;  // its windows when no test has opened any
};

// A function-local static, so the map exists on first use regardless of static initialisation
// order.
std::map<std::string, SharedEntry>& SharedApps() {
  static std::map<std::string, SharedEntry> apps;
  return apps;
}

// Inserts "RunOne=0" right after the [Parameters] header; "x=1" without that header becomes
// "[Parameters]\r\nRunOne=0\r\nx=1".
std::string WithRunOneOff(std::string settings) {
  const std::string section = "[Parameters]\r\n";
  const size_t at = settings.find(section);
  if (at == std::string::npos) return section + "RunOne=0\r\n" + settings;
  return settings.insert(at + section.size(), "RunOne=0\r\n");
}

}  // namespace

AppDriver& SharedApp::Get(const std::string& name, AppOptions options) {
  // operator[] creates the entry on first use of a name.
  SharedEntry& entry = SharedApps()[name];
  // The running program is reused only when every window opened since idle could be closed.
  if (entry.app && entry.app->Running() && entry.app->CloseNewWindows(entry.idle)) return *entry.app;
  // Destroying the driver kills a program that is still running before a fresh one is started in a
  // wiped folder.
  entry.app.reset();  // ends a program that is stuck or gone
  options.settingsText = WithRunOneOff(options.settingsText);
  entry.app = std::make_unique<AppDriver>(name, options);
  // The idle set is recorded only after a successful start; the driver is returned either way.
  if (entry.app->Start()) entry.idle = entry.app->SettledWindowSet();
  return *entry.app;
}

bool SharedApp::Release(AppDriver& app) {
  for (auto& [name, entry] : SharedApps())
    if (entry.app.get() == &app) return app.CloseNewWindows(entry.idle);
  return false;
}

bool SharedApp::EndAll() {
  bool clean = true;
  for (auto& [name, entry] : SharedApps()) {
    if (!entry.app) continue;
    // Each program is asked to close through its main window, then WaitForExit reports a hang or a
    // non-zero exit code.
    if (entry.app->Running()) PostMessageW(entry.app->MainWindow(), WM_CLOSE, 0, 0);
    clean = entry.app->WaitForExit() && clean;
  }
  // Clearing the map destroys every driver, killing any program that did not exit.
  SharedApps().clear();
  return clean;
}

}  // namespace zelt::gui
