// The small windows of the Help menu: the notation legend TfrmNote and the loaded-icons
// window TfrmLoadIco.
#pragma once

namespace zelt {

void ShowNotationLegend();
void ShowLoadedIcons();

}  // namespace zelt
