// The program's cursor kinds. Every window and panel uses zcArrow, buttons zcHand, long
// operations zcWait.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace zelt::winui {

enum tZeltCursorType : uint8_t {
  zcNone = 0, zcArrow, zcHand, zcWait, zcSizeNS, zcSizeWE, zcMove, zcImgView, zcImgMove
};

// Loads the program's own cursors from its resources. The animated ones (wait, move and the
// two sizing cursors) are written one at a time to "ZeltCur.ani" in `scratchFolder` (the
// program's own temporary folder) and loaded from there; when that fails their still pictures
// are used. The scratch file is deleted afterwards. Call once at start.
void LoadZeltCursors(const std::wstring& scratchFolder);
// Frees what LoadZeltCursors loaded; ZeltCursor falls back to the system cursors afterwards.
void FreeZeltCursors();

// The cursor of a kind (zcNone gives nullptr: no cursor). Before LoadZeltCursors, and for a
// picture that could not be loaded, the system cursor of the same meaning.
HCURSOR ZeltCursor(tZeltCursorType kind);

// Where the cursor of a kind came from (for checks): the system's stand-in, the program's
// still picture, or its animation.
enum class CursorOrigin : uint8_t { System, Still, Animated };
CursorOrigin ZeltCursorOrigin(tZeltCursorType kind);

// Shows the wait cursor while it lives and puts the previous cursor back in every case.
class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(ZeltCursor(zcWait))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

}  // namespace zelt::winui
