#include "shell/win/Notices.h"

#include <windows.h>
#include <mmsystem.h>

#include <string>

#include "base/Utf.h"
#include "shell/Messages.h"
#include "winui/Form.h"

namespace zelt {
namespace {

// Numbers with the user's thousands separators and no decimals ("%.0n").
std::wstring Thousands(uint64_t v) {
  const std::wstring digits = std::to_wstring(v);
  wchar_t sep[8] = L",";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, sep, 8);
  std::wstring out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

// A rounded, borderless window coloured by its shape; dragged anywhere to move it.
class Notice : public winui::Form {
 public:
  Notice(int width, int height, int ellipse, COLORREF shape)
      : Form({"", ""}, width, height), width_(width), height_(height), ellipse_(ellipse) {
    style_ = WS_POPUP | WS_CLIPCHILDREN;
    exStyle_ = WS_EX_TOPMOST;
    gradientCaption_ = false;
    background_ = shape;
  }

 protected:
  enum { idTitle = 100, idMessage, idClose };
  void OnFirstActivate() override {
    SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, width_ + 1, height_ + 1, ellipse_, ellipse_), TRUE);
    PlaySoundW(L"SystemHand", nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT);  // the alarm
  }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_NCHITTEST) {
      const LRESULT hit = Form::OnMessage(msg, wParam, lParam);
      return hit == HTCLIENT ? HTCAPTION : hit;
    }
    return Form::OnMessage(msg, wParam, lParam);
  }
  bool OnCommand(int id, int, HWND) override {
    if (id != idClose) return false;
    Close(IDCANCEL);
    return true;
  }
  void AddCentredClose() {
    AddBitBtn(idClose, kCloseText, {(width_ - 90) / 2, height_ - 45, 90, 25}, akBottomLeft,
              winui::Glyph::Abort, winui::clr::Black, winui::clr::Red);
    SetHint(idClose, kCloseHint);
  }
  int width_, height_, ellipse_;
};

class TfrmDiskFull : public Notice {
 public:
  TfrmDiskFull(uint64_t required, uint64_t available)
      : Notice(580, required ? 190 : 140, required ? 60 : 44, winui::clr::Red), required_(required), available_(available) {}

 protected:
  void OnCreate() override {
    AddLabel(idTitle, {"The size of the file(s) for recording,\ris big for this device.",
                       "Размер файла(ов) для записи,\rбольшой для данного устройства."},
             {10, 10, width_ - 20, 66}, akTopLeft, SS_CENTER);
    SetStyle(idTitle, {L"Times New Roman", 29, winui::fsItalic, winui::clr::White});
    if (required_) {
      const std::string r = WideToUtf8(Thousands(required_)), a = WideToUtf8(Thousands(available_));
      en_ = "Must be " + r + " bytes of free space,\rfound " + a + " bytes.";
      ru_ = "Должно быть " + r + " байт свободного\rпространства, найдено " + a + " байт.";
      AddLabel(idMessage, {en_.c_str(), ru_.c_str()}, {10, 80, width_ - 20, 50}, akTopLeft, SS_CENTER);
      SetStyle(idMessage, {L"Tahoma", 17, winui::fsBold, winui::clr::Yellow});
    }
    AddCentredClose();
  }

 private:
  uint64_t required_, available_;
  std::string en_, ru_;
};

class TfrmNotInet : public Notice {
 public:
  TfrmNotInet() : Notice(560, 110, 36, winui::clr::Red) {}

 protected:
  void OnCreate() override {
    AddLabel(idTitle, {"Computer is not connected to Internet", "Компьютер не подключен к Интернету"},
             {10, 14, width_ - 20, 36}, akTopLeft, SS_CENTER);
    SetStyle(idTitle, {L"Times New Roman", 29, winui::fsBold | winui::fsItalic, winui::clr::Yellow});
    AddCentredClose();
  }
};

}  // namespace

void ShowDiskFullNotice(uint64_t required, uint64_t available) {
  TfrmDiskFull notice(required, available);
  notice.SetOwnerPlacement(winui::PlacementOf(winui::MainWindowHandle()));
  notice.ShowModal();
}

void ShowNoInternetNotice() {
  TfrmNotInet notice;
  notice.ShowModal();
}

}  // namespace zelt
