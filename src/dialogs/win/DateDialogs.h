// The library's date dialog (TfrmZeltDateDialog) and date-time text chooser (TfrmZeltDtTm).
#pragma once
#include <windows.h>

#include <string>

#include "dialogs/DateGrid.h"

namespace zelt::dialogs {

// Shows the one-month calendar modally. With left and top both 0 or more the dialog is placed
// there, moved left or up so that it stays inside the work area; otherwise it is centred. An
// empty caption means "Select a date". True only when the set button was pressed; then `date`
// holds the chosen day; otherwise `date` is left as it was. An invalid date starts on today.
bool ShowDateDialog(int left, int top, tZeltDate& date, const std::string& caption = "");

// Shows the date-time chooser modally, next to `owner` when given, centred otherwise. The chosen
// line exactly as listed (with its leading blank), or "" when cancelled.
std::string ChooseDateTimeText(HWND owner);

}  // namespace zelt::dialogs
