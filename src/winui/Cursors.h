// The program's cursor kinds. Every window and panel uses zcArrow, buttons zcHand, long
// operations zcWait.
#pragma once
#include <windows.h>

#include <cstdint>

namespace zelt::winui {

enum tZeltCursorType : uint8_t {
  zcNone = 0, zcArrow, zcHand, zcWait, zcSizeNS, zcSizeWE, zcMove, zcImgView, zcImgMove
};

// The cursor of a kind (zcNone gives nullptr: no cursor).
HCURSOR ZeltCursor(tZeltCursorType kind);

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
