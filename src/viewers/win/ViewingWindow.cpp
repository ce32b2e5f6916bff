// TfrmViewing: any file the embedded web browser can show. Until the first activation a large
// "Please wait" stands in the window; without a usable browser the shared notice replaces it.
#include "base/Utf.h"
#include "viewers/win/Viewers.h"
#include "winui/Form.h"
#include "winui/RichText.h"
#include "winui/WebBrowser.h"

namespace zelt::viewers {
namespace {

using namespace winui;

const TextPair kPleaseWait{"Please wait", "Пожалуйста, подождите"};
constexpr int kWidth = 720, kHeight = 480;

// Both captions are built once in the constructor, so the title can switch language without
// rebuilding the text.
std::string ViewingCaption(tZeltParam_Language language) {
  return WideToUtf8(kApplicationTitle) + ": " + (language == zplRussian ? "Просмотр" : "Viewing");
}

class TfrmViewing : public Form {
 public:
  explicit TfrmViewing(std::wstring path)
      : Form({"", ""}, kWidth, kHeight), path_(std::move(path)),
        captionEn_(ViewingCaption(zplEnglish)), captionRu_(ViewingCaption(zplRussian)) {
    className_ = L"TfrmViewing";
    resizable_ = true;
    minHeight_ = 88;
  }

 protected:
  enum { idWait = 100, idNotice, idStatus };

  // The notice and the browser start hidden, so only "Please wait" shows until the first
  // activation decides which of the two replaces it.
  void OnCreate() override {
    SetTitle({captionEn_.c_str(), captionRu_.c_str()});
    AddLabel(idWait, kPleaseWait, {0, 120, kWidth, 140}, akTopWide, SS_CENTER);
    SetStyle(idWait, {L"Times New Roman", 72, fsBold, clr::Navy});
    AddLabel(idNotice, kWebBrowserNotAvailable, {6, 60, kWidth - 12, 60}, akTopWide, SS_CENTER);
    SetStyle(idNotice, {L"Times New Roman", 32, fsBold | fsItalic, clr::Silver});
    ShowWindow(Item(idNotice), SW_HIDE);
    status_ = MakeStatusBar(Handle(), idStatus);
    browser_ = MakeWebBrowserHost();
    // available_ records whether the browser host could be created; OnFirstActivate and WM_SIZE
    // check it before using the browser.
    available_ = browser_->Create(Handle(), BrowserArea());
    if (available_ && browser_->Window()) ShowWindow(browser_->Window(), SW_HIDE);
  }

  // Navigation waits until the window is first activated, so the "Please wait" label has been
  // painted before the browser loads the file.
  void OnFirstActivate() override {
    ShowPathInStatusBar(status_, 0, path_);
    ShowWindow(Item(idWait), SW_HIDE);
    // Navigate receives a limit of 10000; if it fails, the code falls through to the notice path.
    if (available_ && browser_->Navigate(path_, 10000)) {
      if (browser_->Window()) ShowWindow(browser_->Window(), SW_SHOW);
      browser_->Focus();
      return;
    }
    // Clearing available_ stops later WM_SIZE handling from moving the hidden browser.
    available_ = false;
    if (browser_ && browser_->Window()) ShowWindow(browser_->Window(), SW_HIDE);
    ShowWindow(Item(idNotice), SW_SHOW);
  }

  // Releases the browser host when the window closes, before the form itself is destroyed.
  void OnClosed() override { browser_.reset(); }

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Forwarding WM_SIZE lets the status bar fit the new width. The path is written again for that
    // width, and the browser is refitted to the area above the bar.
    if (msg == WM_SIZE && status_) {
      SendMessageW(status_, WM_SIZE, 0, 0);
      ShowPathInStatusBar(status_, 0, path_);
      if (browser_ && available_) browser_->Move(BrowserArea());
    }
    return Form::OnMessage(msg, wParam, lParam);
  }

 private:
  RECT BrowserArea() const { return winui::AreaAboveStatusBar(Handle(), status_); }

  std::wstring path_;
  std::string captionEn_, captionRu_;
  std::unique_ptr<WebBrowserHost> browser_;
  bool available_ = false;
  HWND status_ = nullptr;
};

}  // namespace

// The form lives on the stack: ShowModal returns when it closes, and the browser is freed with it.
void ShowViewing(HWND owner, const std::wstring& path) {
  TfrmViewing form(path);
  form.SetOwnerPlacement(PlacementOf(owner));
  form.ShowModal();
}

}  // namespace zelt::viewers
