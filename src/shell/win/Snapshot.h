// Windows > Snapshot: copies a region of the screen into a BMP file beside the program,
// named executable base name + suffix + ".bmp".
#pragma once
#include <windows.h>

#include <string>

namespace zelt {

enum class SnapshotKind { Screen = 0, Application = 1, ClientArea = 2, Component = 3 };

// Saves the snapshot; the Component kind uses the main window's current display control
// (its first visible child) and saves the previous picture again when there is none.
bool TakeSnapshot(HWND main, SnapshotKind kind);
std::wstring SnapshotFileName(SnapshotKind kind);

}  // namespace zelt
