// The Applications submenu's windows: the window-class probe (TfrmAppClass), the live list of
// top-level windows (TfrmAppInfo) and the processes with their modules (TfrmAppProc).
#pragma once

namespace zelt::sysinfo {

void ShowWindowClassProbe();
void ShowRunningApplications();
void ShowRunningProcesses();

}  // namespace zelt::sysinfo
