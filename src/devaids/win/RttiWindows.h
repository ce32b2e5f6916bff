// The reference browser TfrmRTTI (six tabs of catalogs with find, letter menus and copying),
// its search-hit list TfrmRttiFind, the family list TfrmRttiList, and the C/Pascal type table
// TfrmCompliance.
#pragma once
#include <windows.h>

namespace zelt::devaids {

// Shows the reference browser modally over `owner` and frees it.
void ShowRttiBrowser(HWND owner);
// Shows the type correspondence table modally over `owner` and frees it.
void ShowCompliance(HWND owner);

// Automation queries of the reference browser (besides kQueryLines and kQueryRichText).
enum RttiQuery : WPARAM {
  kRttiQueryTab = 300,          // + tab: opens that tab; answer: the caption
  kRttiQuerySelect = 310,       // + row (up to 9999): selects that row as the letter menus do
  kRttiQueryDoubleClick = 20000,  // + row: a double click on that row of the current tab
  kRttiQueryFind = 30000,       // opens the find dialog
  kRttiQueryLetter = 31000,     // + letter (below 128): chooses that entry of the tab's letter menu
  kRttiQueryDelphiOffline = 30200,  // pmDelphi as it is (the connection check of the system)
  kRttiQueryDelphiOnline = 30201,   // pmDelphi with a connection; answer: the recorded address
  kRttiQueryInfo = 30202,       // pmInfo
};

}  // namespace zelt::devaids
