// What the browsers share: their texts, the OK button, drive-readiness checks, the drive nodes
// of a folder tree and the placements remembered for the run.
#pragma once
#include <windows.h>

#include <string>

#include "ui/Geometry.h"
#include "ui/Language.h"
#include "winui/FolderTree.h"

namespace zelt::dialogs {

extern const TextPair kMyComputer;        // "My computer"
extern const TextPair kDeviceNotRead;     // "The device is not read"
extern const TextPair kOkText;            // "OK"

// The drive of `path` answers (status 0 or 1).
bool DriveReady(const std::string& path);
// One node per logical drive ("Local Disk (C:)" with its icon) under `parent`; not-ready drives
// are listed too but never probed for subfolders.
void AddDriveNodes(winui::FolderTree& tree, HTREEITEM parent);
// The shell's display name and small icon of a drive root.
std::wstring DriveDisplayName(char letter, int* icon);

extern const TextPair kIncorrectPath;     // "Incorrect path name"
// Validates a typed folder and creates it after the question when it is missing; messages go to
// `owner`. The folder with trailing "\" on success, "" when refused or not created.
std::string AcceptTypedFolder(HWND owner, const std::string& typed);

// The filter names of "Name|*.ext|Name|*.ext|" in a combo box, `choice` selected (the first when
// out of range).
void FillFilterBox(HWND combo, const std::string& filters, int choice);

// A placement remembered when a dialog was closed with OK (height 0: none yet).
struct RememberedPlacement {
  OwnerPlacement placement;
  bool Set() const { return placement.height != 0; }
};
void Remember(RememberedPlacement& memory, HWND window);
// Moves `window` to the remembered placement when there is one.
void ApplyRemembered(const RememberedPlacement& memory, HWND window);

}  // namespace zelt::dialogs
