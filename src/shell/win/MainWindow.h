// The main window TfrmZ_U_T: the menu bar is the program's whole command surface.
#pragma once
#include "shell/Language.h"
#include "winui/Window.h"

namespace zelt {

class TfrmZ_U_T : public winui::Window {
 public:
  static constexpr const wchar_t* kClassName = L"TfrmZ_U_T";
  bool Open(int showCommand);

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  tZeltParam_Language language_ = zplEnglish;
};

}  // namespace zelt
