// FileUtil [RxLib]: the computer-browse and directory-browse dialogs of the component pack, here
// the shell's folder browser rooted at the network (computers) or the desktop (folders).
#include <windows.h>

#include <shlobj.h>

#include "base/Utf.h"
#include "dialogs/win/Browsers.h"
#include "winui/App.h"

namespace zelt::dialogs {

std::string RxBrowse(HWND owner, bool computer) {
  const std::wstring title = winui::W({"Please select source folder", "Пожалуйста, выберите исходную папку"});
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = title.c_str();
  wchar_t name[MAX_PATH] = {};
  info.pszDisplayName = name;
  PIDLIST_ABSOLUTE network = nullptr;
  if (computer && SUCCEEDED(SHGetSpecialFolderLocation(owner, CSIDL_NETWORK, &network))) info.pidlRoot = network;
  info.ulFlags = computer ? BIF_BROWSEFORCOMPUTER : BIF_RETURNONLYFSDIRS;
  PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&info);
  if (network) CoTaskMemFree(network);
  if (!pidl) return {};
  wchar_t path[MAX_PATH] = {};
  const bool isPath = !computer && SHGetPathFromIDListW(pidl, path);
  CoTaskMemFree(pidl);
  return WideToUtf8(isPath ? path : name);
}

}  // namespace zelt::dialogs
