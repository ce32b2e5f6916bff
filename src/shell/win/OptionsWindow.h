// TfrmZ_Optn: the general switches (single copy, start sound, shaded report rows).
#pragma once
#include <windows.h>

#include "shell/Settings.h"

namespace zelt {

// True when confirmed with changes; `switches` then holds the new values.
bool ShowOptionsWindow(GeneralSettings& switches);

}  // namespace zelt
