// The XML web view through a fake browser host behind the host interface: the path it is told
// to open, the focus, the swallowed right click, and the notice when no control can be made.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "base/File.h"
#include "base/Utf.h"
#include "devaids/win/XmlViewWindow.h"
#include "winui/WebBrowser.h"

namespace zelt::devaids {
namespace {

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 20000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(30);
  }
  return true;
}

struct FakeState {
  std::wstring navigated;
  std::atomic<bool> focused{false};
  std::atomic<HWND> child{nullptr};
  bool canCreate = true;
};

class FakeHost : public winui::WebBrowserHost {
 public:
  explicit FakeHost(FakeState& state) : state_(state) {}
  bool Create(HWND parent, const RECT& r) override {
    if (!state_.canCreate) return false;
    state_.child = CreateWindowExW(0, L"STATIC", L"page", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, parent, nullptr, nullptr, nullptr);
    return true;
  }
  bool Navigate(const std::wstring& target, DWORD) override {
    state_.navigated = target;
    return true;
  }
  void Move(const RECT&) override {}
  void Focus() override { state_.focused = true; }
  HWND Window() const override { return state_.child; }

 private:
  FakeState& state_;
};

std::wstring TempXml() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"zelt_web_test.xml";
  WriteFileBytes(WideToUtf8(path), "<a>b</a>");
  return path;
}

TEST(XmlWeb, OpensThePathFocusesAndSwallowsTheRightClick) {
  FakeState state;
  winui::SetWebBrowserHostFactory([&] { return std::make_unique<FakeHost>(state); });
  const std::wstring file = TempXml();
  LRESULT rightClick = 0;
  bool noticeShown = true;
  std::thread helper([&] {
    HWND window = nullptr;
    WaitFor([&] { return (window = FindWindowW(L"TfrmXmlWeb", nullptr)) != nullptr && state.focused; });
    if (!window) return;
    rightClick = SendMessageW(state.child, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window),
                              MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN));
    noticeShown = IsWindowVisible(GetDlgItem(window, 102)) != FALSE;
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  ShowXmlWeb(nullptr, file);
  helper.join();
  winui::SetWebBrowserHostFactory(nullptr);
  EXPECT_EQ(state.navigated, file);
  EXPECT_TRUE(state.focused);
  EXPECT_EQ(rightClick, MA_NOACTIVATEANDEAT);
  EXPECT_FALSE(noticeShown);
  DeleteFileW(file.c_str());
}

TEST(XmlWeb, WithoutAControlShowsTheNoticeAndClosesNormally) {
  FakeState state;
  state.canCreate = false;
  winui::SetWebBrowserHostFactory([&] { return std::make_unique<FakeHost>(state); });
  const std::wstring file = TempXml();
  std::wstring notice;
  std::thread helper([&] {
    HWND window = nullptr;
    WaitFor([&] {
      window = FindWindowW(L"TfrmXmlWeb", nullptr);
      return window && IsWindowVisible(GetDlgItem(window, 102));
    });
    if (!window) return;
    wchar_t text[128] = L"";
    GetWindowTextW(GetDlgItem(window, 102), text, 128);
    notice = text;
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  ShowXmlWeb(nullptr, file);
  helper.join();
  winui::SetWebBrowserHostFactory(nullptr);
  EXPECT_EQ(notice, L"The web browser is not available");
  EXPECT_TRUE(state.navigated.empty());
  DeleteFileW(file.c_str());
}

}  // namespace
}  // namespace zelt::devaids
