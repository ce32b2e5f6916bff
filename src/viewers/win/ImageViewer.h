// The image viewer TfrmZeltViewImg: one long-lived window that shows a picture file with its
// size, and lets the user drag a picture larger than the window around.
#pragma once
#include <windows.h>

#include <string>

namespace zelt::viewers {

// Loads the picture and shows it in the viewer (created on first use, then shown again for
// each picture). False when the file is no picture the viewer can load; the window is then
// left hidden and the caller reports it.
bool ShowPicture(const std::wstring& path);
// Frees the viewer at the end of the run.
void CloseImageViewer();
// mnZelt_ViewImage: shows the picture, or "Is not graphic file" with the file's name.
void ViewImageFile(HWND owner, const std::wstring& path);

}  // namespace zelt::viewers
