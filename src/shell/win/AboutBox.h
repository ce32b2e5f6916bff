// TfrmAbout: the program's About box with its entry and closing movements.
#pragma once
#include <windows.h>

#include <string>

namespace zelt {

// Shows the About box over `owner` (its placement for the growing entries). Opening it
// while it is already shown does nothing.
void ShowAboutBox(HWND owner, const std::string& version, const std::string& years, bool beta);

}  // namespace zelt
