/*
 * Runs the common open and save dialogs through one helper that builds OPENFILENAMEW from
 * program-style filters and titles in the display language and converts paths between UTF-8 and
 * UTF-16. A label set by SetFileTypeLabel is applied by a hook to every later dialog until
 * cleared. FitPath shortens a path to a control's width.
 */
#include "winui/FilePick.h"

#include <vector>

#include "base/Utf.h"
#include "winui/App.h"
#include "winui/Boundary.h"

// After the program's headers: objbase.h defines `interface` as a macro.
#include <commdlg.h>
#include <dlgs.h>
#include <shlwapi.h>

namespace zelt::winui {

const TextPair kAnyFileFilter{"All files (*.*)|*.*|", "Все файлы (*.*)|*.*|"};
const TextPair kTextFileFilter{"Text Document (*.txt)|*.txt|All files (*.*)|*.*|",
                               "Текстовый документ (*.txt)|*.txt|Все файлы (*.*)|*.*|"};
const TextPair kSelectSourceTitle{"Please select source file", "Пожалуйста, выберите исходный файл"};
const TextPair kAssignTargetTitle{"Please assign target file", "Пожалуйста, назначьте целевой файл"};

namespace {

std::wstring g_fileTypeLabel;  // empty: the dialog's own label

// Sets the label once the dialog is made (the hook's dialog is a child of the real one).
UINT_PTR CALLBACK LabelHook(HWND hook, UINT msg, WPARAM, LPARAM lParam) {
  return Guarded("file dialog hook", UINT_PTR(0), [&] {
    // The explorer-style hook gets its own child dialog, so the text goes to the parent; stc2 is
    // the "files of type" caption, and CDN_INITDONE arrives once the dialog has its controls.
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == CDN_INITDONE && !g_fileTypeLabel.empty())
      SendMessageW(GetParent(hook), CDM_SETCONTROLTEXT, stc2, reinterpret_cast<LPARAM>(g_fileTypeLabel.c_str()));
    return UINT_PTR(0);
  });
}

std::wstring FilterOf(const TextPair& filter) {
  std::wstring f = W(filter);
  for (auto& c : f)
    if (c == L'|') c = L'\0';
  // "All files (*.*)|*.*|" becomes "All files (*.*)\0*.*\0\0"; the appended null ends the filter
  // list.
  return f + L'\0';
}

// The dialog's answer: one full path, or with `multiple` the folder and the names, each ended
// by a null character. Empty when cancelled.
std::wstring Run(HWND owner, const TextPair& title, const TextPair& filter, const std::string& proposed,
                 const wchar_t* defaultExtension, bool save, int* filterIndex = nullptr, bool overwritePrompt = true,
                 bool multiple = false) {
  // 32768 characters leave room for a folder and many names in a multiple selection.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring initial = Utf8ToWide(proposed);
  // A proposed name too long for the buffer is dropped; a copied one always has a null after it.
  if (initial.size() < file.size()) initial.copy(file.data(), initial.size());
  const std::wstring filterText = FilterOf(filter);
  const std::wstring titleText = W(title);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filterText.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = titleText.c_str();
  ofn.lpstrDefExt = defaultExtension;
  // OFN_NOCHANGEDIR leaves the process's current folder as it was; saving needs an existing
  // folder, opening an existing file.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              (save ? OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST) | (save && overwritePrompt ? OFN_OVERWRITEPROMPT : 0) |
              (multiple ? OFN_ALLOWMULTISELECT : 0);
  if (!g_fileTypeLabel.empty()) {
    ofn.Flags |= OFN_ENABLEHOOK;
    ofn.lpfnHook = LabelHook;
  }
  // Filter indexes count from 1, so 0, a negative or a missing index chooses the first filter.
  ofn.nFilterIndex = filterIndex && *filterIndex > 0 ? static_cast<DWORD>(*filterIndex) : 1;
  const BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (ok && filterIndex) *filterIndex = static_cast<int>(ofn.nFilterIndex);
  if (!ok) return L"";
  size_t end = 0;
  while (end + 1 < file.size() && (file[end] || file[end + 1])) ++end;
  return std::wstring(file.data(), multiple ? end + 1 : wcslen(file.data()));
}

}  // namespace

std::string PickOpenFile(HWND owner, const TextPair& title, const TextPair& filter) {
  return WideToUtf8(Run(owner, title, filter, "", nullptr, false));
}

std::vector<std::string> PickOpenFiles(HWND owner, const TextPair& title, const TextPair& filter) {
  const std::wstring answer = Run(owner, title, filter, "", nullptr, false, nullptr, true, true);
  std::vector<std::wstring> parts;
  for (size_t at = 0; at < answer.size();) {
    const size_t end = answer.find(L'\0', at);
    parts.push_back(answer.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at));
    at = end == std::wstring::npos ? answer.size() : end + 1;
  }
  std::vector<std::string> files;
  // A single part is the full path of the one chosen file; otherwise the first part is the folder,
  // so "C:\d", "a", "b" gives "C:\d\a" and "C:\d\b".
  if (parts.size() == 1) files.push_back(WideToUtf8(parts[0]));
  std::wstring folder = parts.empty() ? L"" : parts[0];
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  for (size_t i = 1; i < parts.size(); ++i) files.push_back(WideToUtf8(folder + parts[i]));
  return files;
}

std::string PickSaveFile(HWND owner, const TextPair& title, const TextPair& filter, const std::string& proposed,
                         const wchar_t* defaultExtension, int* filterIndex, bool overwritePrompt) {
  return WideToUtf8(Run(owner, title, filter, proposed, defaultExtension, true, filterIndex, overwritePrompt));
}

void SetFileTypeLabel(const TextPair* label) {
  // A null label or an empty English text clears the label, so dialogs show their own caption
  // again.
  g_fileTypeLabel = label && label->en && *label->en ? Utf8ToWide((*label)[DisplayLanguage()]) : L"";
}

std::wstring FitPath(HWND control, const std::wstring& path, int width, bool* shortened) {
  std::vector<wchar_t> buffer(path.begin(), path.end());
  // The copy is padded with nulls because PathCompactPathW works in place on a terminated buffer.
  buffer.resize(path.size() + 8, L'\0');
  HDC dc = GetDC(control);
  // The path is measured in the control's own font, which is selected into its DC and put back
  // before the DC is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  PathCompactPathW(dc, buffer.data(), static_cast<UINT>(width));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  std::wstring out(buffer.data());
  if (shortened) *shortened = out != path;
  return out;
}

}  // namespace zelt::winui
