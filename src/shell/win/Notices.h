// Borderless notices with a rounded outline: disk full, no internet connection, the system's
// separators, and the modeless please-wait notice.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace zelt {

// `required` 0 leaves out the line with the sizes (and the window is shorter).
void ShowDiskFullNotice(uint64_t required, uint64_t available);
void ShowNoInternetNotice();
// Kind 0 date, 1 time, 2 decimal, 3 thousands, 4 list separator.
void ShowSeparatorNotice(int kind);

// Shows the please-wait notice (empty text: "Please wait") over `owner`, which stays disabled
// until the notice is hidden; the caller goes on working and must let messages run.
void ShowPleaseWait(HWND owner, const std::string& text = "");
void HidePleaseWait();
bool PleaseWaitShown();

}  // namespace zelt
