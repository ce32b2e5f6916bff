// Win32 helpers shared by the search and checksum windows: system icons, the folder and file
// choosers, and waiting for a worker while the window stays alive. Choosers go
// through replaceable slots, so tests can answer them without a dialog.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "ui/Language.h"
#include "search/Walk.h"

namespace zelt::search {

// Index of the small system icon of a file or folder (kNoIcon when the lookup fails), and the
// shared system image list of small icons (never destroy it).
uint32_t SmallIconIndex(const std::string& path, uint32_t attributes);
HIMAGELIST SystemSmallImages();
IconLookup SystemIcons();

// The one entry point for choosing a folder (the system's folder dialog until the library's
// own browser replaces it). Empty when cancelled.
using FolderChooser = std::function<std::string(HWND owner, const std::string& title)>;
std::string ChooseFolder(HWND owner, const TextPair& title);
void SetFolderChooser(FolderChooser chooser);  // null restores the system dialog

// Open/save dialogs. `filter` is "Caption (*.crc)|*.crc|" style text; empty when cancelled.
struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string filter;
  std::string proposed;    // full path proposed (save) or initial folder/file (open)
  std::string extension;   // default extension without dot, e.g. "crc"
};
using FileChooser = std::function<std::string(HWND owner, const FileDialogRequest& request)>;
std::string ChooseFile(HWND owner, const FileDialogRequest& request);
void SetFileChooser(FileChooser chooser);

// Waits until `done` holds, letting window messages run meanwhile (so nothing that the worker
// or the user sends to a window of this thread can deadlock the wait).
void WaitPumping(const std::function<bool()>& done);

// Puts UTF-8 text on the clipboard as Unicode text.
bool CopyToClipboard(HWND owner, const std::string& text);

}  // namespace zelt::search
