// Win32 helpers shared by the search and checksum windows: system icons, the folder and file
// choosers, and waiting for a worker while the window stays alive. Choosers go
// through replaceable slots, so tests can answer them without a dialog.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Language.h"
#include "search/Walk.h"

namespace zelt::search {

// Index of the small system icon of a file or folder (kNoIcon when the lookup fails), and the
// shared system image list of small icons (never destroy it).
uint32_t SmallIconIndex(const std::string& path, uint32_t attributes);
HIMAGELIST SystemSmallImages();
IconLookup SystemIcons();

// The one entry point for choosing a folder: the library's own SelectFolder, installed at start-up
// (the system's folder dialog while nothing is installed). Empty when cancelled.
using FolderChooser = std::function<std::string(HWND owner, const std::string& title)>;
std::string ChooseFolder(HWND owner, const TextPair& title);
void SetFolderChooser(FolderChooser chooser);  // null restores the system dialog
// The shell's own folder browser, for the commands that name it. Empty when cancelled.
std::string ChooseFolderWithShellDialog(HWND owner, const TextPair& title);

// Open/save dialogs. `filter` is "Caption (*.crc)|*.crc|" style text; empty when cancelled.
struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string filter;
  std::string proposed;    // full path proposed (save) or initial folder/file (open)
  std::string extension;   // default extension without dot, e.g. "crc"
  bool multiple = false;   // open: several files, answered as full paths joined by "\n"
};
using FileChooser = std::function<std::string(HWND owner, const FileDialogRequest& request)>;
std::string ChooseFile(HWND owner, const FileDialogRequest& request);
void SetFileChooser(FileChooser chooser);
// Open dialog with multiple selection: the chosen files' full paths in order (empty: cancelled).
std::vector<std::string> ChooseFiles(HWND owner, FileDialogRequest request);

// Waits until `done` holds, letting window messages run meanwhile (so nothing that the worker
// or the user sends to a window of this thread can deadlock the wait).
void WaitPumping(const std::function<bool()>& done);

// Puts UTF-8 text on the clipboard as Unicode text.
bool CopyToClipboard(HWND owner, const std::string& text);

}  // namespace zelt::search
