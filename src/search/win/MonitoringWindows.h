// The folder monitoring windows: TfrmMonitoring (standard and extended mode) with its
// notification choice TfrmMonitoringNotify, and the program-wide monitoring state.
#pragma once
#include <windows.h>

#include <string>

#include "search/Monitoring.h"

namespace zelt::search {

// The program's one monitoring thread. Starting replaces a running one. Each signal arrives at
// `window` as the posted message kMonitoringSignal (wParam: the start's number, lParam: the
// event or -1); a window takes it only while IsCurrentMonitoringSignal says so.
constexpr UINT kMonitoringSignal = WM_APP + 0x4D4E;
bool& MonitoringExtended();
tZeltMonitoringEvents& MonitoringEvents();
void StartMonitoring(HWND window, const std::string& folder, bool subfolders);
// Signals the thread and waits for it to end; signals posted before are dropped after this.
void StopMonitoring();
bool IsCurrentMonitoringSignal(WPARAM startNumber);

// "Monitoring" (extended false) and "MonitoringEx" (extended true).
void ShowMonitoringWindow(bool extended);

}  // namespace zelt::search
