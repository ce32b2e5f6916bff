// The library's find dialogs. All members share one find-parameters record
// (SharedFindParams(), viewers/FindParams.h): a dialog reads it when configured and writes
// the text, direction and options when the user presses Find. Non-modal members live for the
// whole run and call the record's `notification` after Find and when they close.
//
//   auto& p = viewers::SharedFindParams();
//   p.notification = [] { if (viewers::SharedFindParams().searchRequested) Search(); };
//   viewers::ShowFindDialog(FindMember::Hex, hwnd, fpLeft);
#pragma once
#include <windows.h>

#include <cstdint>

#include "viewers/FindParams.h"

namespace zelt::viewers {

enum class FindMember {
  Full,      // TfrmZeltFndDlg: options, four directions, Help; stays on top
  Basic,     // TfrmZeltFndDlgB: whole words and case
  Extended,  // TfrmZeltFndDlgEx: as Basic, refuses to close while the program is busy
  Hex,       // TfrmZeltFndDlgHex: text or hexadecimal mode, Down / From the beginning
};

// Full member: stores direction, options and both masks and applies them to the controls.
void ConfigureFindDialog(uint8_t direction, uint8_t options, uint8_t disabledMask, uint16_t hiddenMask);
// Basic member: whole-word and case options only.
void ConfigureBasicFindDialog(uint8_t options, uint16_t hiddenMask, uint8_t disabledMask);
// Hex member: direction (fdDown or fdFromBeginning) and mode (0 text, 2 hexadecimal).
void SetHexFindDialog(uint8_t direction, uint8_t mode);
// Shows a non-modal member beside `owner`: position 1 at the owner's top-left corner, 2 with
// its right edge at the owner's right edge, 0 where it was (Basic: centred over the owner).
void ShowFindDialog(FindMember member, HWND owner, uint8_t position);
void HideFindDialog(FindMember member);
HWND FindDialogHandle(FindMember member);  // null until first shown

// TfrmZeltFndDlgMod: true when the user pressed Find; the results are in SharedFindParams().
// Position 0 centres it on the work area.
bool RunModalFindDialog(HWND owner, uint8_t direction, uint8_t options, uint8_t position,
                        uint8_t disabledMask, uint16_t hiddenMask);
// TfrmCheck_ZFD, kind 0 (non-modal member) or 1 (modal member): edits the record's masks,
// options, direction and position; true when the user pressed OK.
bool RunFindCheckWindow(HWND owner, int kind);

// Second procedure of the Help button (full and modal members).
void SetFindHelpHandler(void (*handler)());

}  // namespace zelt::viewers
