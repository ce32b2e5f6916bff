// ZeltDuplicateFile: asks what to do when a file meets one of the same name.
#pragma once
#include <windows.h>

#include <string>

#include "search/DuplicateFile.h"

namespace zelt::search {

// `incoming` is the file being brought in ("This file is from"), `present` the file of the same
// name at the destination ("Present in "). Returns a tDuplicateResponse; closing the dialog
// otherwise gives drStop.
int ZeltDuplicateFile(HWND owner, const std::string& incoming, const std::string& present);

}  // namespace zelt::search
