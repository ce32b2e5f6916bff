/*
 * Gives the search windows their shared shell helpers: small system icons, folder and file
 * choosers, a message-pumping wait and clipboard text. The folder and file choosers first try a
 * replaceable function held in a function-local static slot and fall back to the shell dialogs
 * while the slot is empty. ChooseFiles reuses the single-file chooser in multiple-select mode and
 * splits its newline-joined answer. All strings cross the API as UTF-8 and are widened only at the
 * Win32 boundary.
 */
#include "search/win/SearchUi.h"

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>

#include "base/Utf.h"
#include "winui/App.h"

namespace zelt::search {
namespace {

FolderChooser& FolderSlot() {
  static FolderChooser slot;
  return slot;
}
FileChooser& FileSlot() {
  static FileChooser slot;
  return slot;
}

// Returns an empty string on cancel, and also when the chosen item has no file-system path. The
// PIDL is freed with CoTaskMemFree in both cases.
std::string SystemFolderDialog(HWND owner, const std::string& title) {
  const std::wstring caption = Utf8ToWide(title);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = caption.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&info);
  if (!pidl) return {};
  wchar_t path[MAX_PATH] = {};
  const bool ok = SHGetPathFromIDListW(pidl, path);
  CoTaskMemFree(pidl);
  return ok ? WideToUtf8(path) : std::string();
}

std::string SystemFileDialog(HWND owner, const FileDialogRequest& r) {
  // The API wants pairs separated by zeros and a double zero at the end. "All (*.*)|*.*|" becomes
  // "All (*.*)\0*.*\0" plus the extra '\0'.
  std::wstring filter = Utf8ToWide(r.filter);
  for (auto& c : filter)
    if (c == L'|') c = L'\0';
  filter.push_back(L'\0');
  std::wstring file = Utf8ToWide(r.proposed);
  // The buffer starts with the proposed name and is padded with zeros to 32768 wide characters,
  // leaving room for many multi-selected names.
  file.resize(32768);
  const std::wstring title = Utf8ToWide(r.title), ext = Utf8ToWide(r.extension);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER |
              (r.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST) |
              (r.multiple && !r.save ? OFN_ALLOWMULTISELECT : 0);
  const BOOL ok = r.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!ok) return {};
  // Save dialogs and single-select opens return the first zero-terminated string, which is the
  // full path.
  if (!r.multiple || r.save) return WideToUtf8(file.c_str());
  // Several files come as the folder and the names, each ended by a zero; one file as its path.
  const std::wstring folder = file.c_str();
  std::string joined;
  // For "C:\d\0a.txt\0b.txt\0\0" the loop yields "C:\d\a.txt\nC:\d\b.txt". It stops at the first
  // empty name.
  for (size_t at = folder.size() + 1; at < file.size() && file[at]; at += wcslen(file.c_str() + at) + 1)
    joined += (joined.empty() ? "" : "\n") + WideToUtf8(folder + L"\\" + (file.c_str() + at));
  return joined.empty() ? WideToUtf8(folder) : joined;
}

}  // namespace

uint32_t SmallIconIndex(const std::string& path, uint32_t attributes) {
  SHFILEINFOW info{};
  const DWORD_PTR list = SHGetFileInfoW(Utf8ToWide(path).c_str(), attributes, &info, sizeof info,
                                        SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  // A zero return from SHGetFileInfoW means the lookup failed, so kNoIcon is returned. Otherwise
  // the icon index is masked with kNoIcon.
  return list ? static_cast<uint32_t>(info.iIcon) & kNoIcon : kNoIcon;
}

HIMAGELIST SystemSmallImages() {
  SHFILEINFOW info{};
  // With SHGFI_SYSICONINDEX the call returns the system small-icon list handle. "C:\\" only serves
  // as a path to query.
  return reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

IconLookup SystemIcons() { return [](const std::string& path, uint32_t attributes) { return SmallIconIndex(path, attributes); }; }

std::string ChooseFolder(HWND owner, const TextPair& title) {
  // A chooser installed in the slot takes precedence over the shell dialog. An empty std::function
  // falls through to the shell.
  return FolderSlot() ? FolderSlot()(owner, Tr(title)) : SystemFolderDialog(owner, Tr(title));
}
void SetFolderChooser(FolderChooser chooser) { FolderSlot() = std::move(chooser); }
std::string ChooseFolderWithShellDialog(HWND owner, const TextPair& title) {
  return SystemFolderDialog(owner, Tr(title));
}

std::string ChooseFile(HWND owner, const FileDialogRequest& request) {
  return FileSlot() ? FileSlot()(owner, request) : SystemFileDialog(owner, request);
}
// request is taken by value, so forcing multiple does not change the caller's request.
std::vector<std::string> ChooseFiles(HWND owner, FileDialogRequest request) {
  request.multiple = true;
  const std::string joined = ChooseFile(owner, request);
  std::vector<std::string> files;
  size_t start = 0;
  while (start < joined.size()) {
    // For "a\nb" this pushes "a" (0..1) and then "b", where the missing '\n' is clamped to the
    // size. Empty pieces are skipped, and an empty answer gives an empty vector.
    const size_t end = std::min(joined.find('\n', start), joined.size());
    if (end > start) files.push_back(joined.substr(start, end - start));
    start = end + 1;
  }
  return files;
}

void SetFileChooser(FileChooser chooser) { FileSlot() = std::move(chooser); }

void WaitPumping(const std::function<bool()>& done) {
  while (!done()) {
    // Wakes when input arrives or after 20 ms, so done is polled at least every 20 ms even with no
    // messages.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    winui::ProcessMessages();
  }
}

bool CopyToClipboard(HWND owner, const std::string& text) {
  const std::wstring wide = Utf8ToWide(text);
  if (!OpenClipboard(owner)) return false;
  // Emptying the clipboard after opening it makes this window the owner of the new data.
  EmptyClipboard();
  // The size includes the terminating zero that CF_UNICODETEXT requires.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  bool ok = false;
  if (memory) {
    memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    // After a successful SetClipboardData the system owns the memory, so it is freed here only
    // when the call failed.
    if (!ok) GlobalFree(memory);
  }
  CloseClipboard();
  return ok;
}

}  // namespace zelt::search
