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
#include "FakeBrowserHost.h"

namespace zelt::devaids {
namespace {

// Same polling wait as the viewing test: every 30 ms, false after timeoutMs, and callers check the
// window handle instead of the result.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 20000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(30);
  }
  return true;
}

using test::FakeHost;
using test::FakeState;

// Writes a fixed-name XML file into the temp folder, converting the path to UTF-8 for
// WriteFileBytes; each test deletes it at its end.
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
  // Starts at 0, which differs from MA_NOACTIVATEANDEAT, so a helper that never sends the message
  // fails the check.
  LRESULT rightClick = 0;
  bool noticeShown = true;
  std::thread helper([&] {
    HWND window = nullptr;
    WaitFor([&] { return (window = FindWindowW(L"TfrmXmlWeb", nullptr)) != nullptr && state.focused; });
    if (!window) return;
    // SendMessageW from this thread waits for the child's window procedure on the window's thread;
    // WM_MOUSEACTIVATE with HTCLIENT and WM_RBUTTONDOWN in the LPARAM acts as a right press in the
    // browser area, and MA_NOACTIVATEANDEAT means it is swallowed without activation.
    rightClick = SendMessageW(state.child, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window),
                              MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN));
    // Control 102 holds the notice in this window and must stay hidden when the control was made.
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
  // With creation refused by the fake host, the window has nothing to navigate or focus.
  state.canCreate = false;
  winui::SetWebBrowserHostFactory([&] { return std::make_unique<FakeHost>(state); });
  const std::wstring file = TempXml();
  std::wstring notice;
  std::thread helper([&] {
    HWND window = nullptr;
    WaitFor([&] {
      window = FindWindowW(L"TfrmXmlWeb", nullptr);
      // There is no control to focus here, so the wait is for the notice to become visible.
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
