#include "winui/FilePick.h"

#include <vector>

#include "base/Utf.h"
#include "winui/App.h"

// After the program's headers: objbase.h defines `interface` as a macro.
#include <commdlg.h>
#include <shlwapi.h>

namespace zelt::winui {

const TextPair kAnyFileFilter{"All files (*.*)|*.*|", "Все файлы (*.*)|*.*|"};
const TextPair kTextFileFilter{"Text Document (*.txt)|*.txt|All files (*.*)|*.*|",
                               "Текстовый документ (*.txt)|*.txt|Все файлы (*.*)|*.*|"};
const TextPair kSelectSourceTitle{"Please select source file", "Пожалуйста, выберите исходный файл"};
const TextPair kAssignTargetTitle{"Please assign target file", "Пожалуйста, назначьте целевой файл"};

namespace {

std::wstring FilterOf(const TextPair& filter) {
  std::wstring f = W(filter);
  for (auto& c : f)
    if (c == L'|') c = L'\0';
  return f + L'\0';
}

std::string Run(HWND owner, const TextPair& title, const TextPair& filter, const std::string& proposed,
                const wchar_t* defaultExtension, bool save, int* filterIndex = nullptr, bool overwritePrompt = true) {
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring initial = Utf8ToWide(proposed);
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
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              (save ? OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST) | (save && overwritePrompt ? OFN_OVERWRITEPROMPT : 0);
  ofn.nFilterIndex = filterIndex && *filterIndex > 0 ? static_cast<DWORD>(*filterIndex) : 1;
  const BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (ok && filterIndex) *filterIndex = static_cast<int>(ofn.nFilterIndex);
  return ok ? WideToUtf8(file.data()) : std::string();
}

}  // namespace

std::string PickOpenFile(HWND owner, const TextPair& title, const TextPair& filter) {
  return Run(owner, title, filter, "", nullptr, false);
}

std::string PickSaveFile(HWND owner, const TextPair& title, const TextPair& filter, const std::string& proposed,
                         const wchar_t* defaultExtension, int* filterIndex, bool overwritePrompt) {
  return Run(owner, title, filter, proposed, defaultExtension, true, filterIndex, overwritePrompt);
}

std::wstring FitPath(HWND control, const std::wstring& path, int width, bool* shortened) {
  std::vector<wchar_t> buffer(path.begin(), path.end());
  buffer.resize(path.size() + 8, L'\0');
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  PathCompactPathW(dc, buffer.data(), static_cast<UINT>(width));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  std::wstring out(buffer.data());
  if (shortened) *shortened = out != path;
  return out;
}

}  // namespace zelt::winui
