// The viewing window through a fake browser host: the path (blanks and Cyrillic) it is told to
// open on the first activation, the caption, and the shared notice when no control can be made.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "viewers/win/Viewers.h"
#include "winui/WebBrowser.h"
#include "FakeBrowserHost.h"

namespace zelt::viewers {
namespace {

// Polls the condition every 30 ms until it holds or timeoutMs passes, returning false on timeout;
// the unsigned DWORD subtraction keeps the elapsed time right even if the tick count wraps.
// Callers here ignore the result and check the window handle instead.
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

// Reads at most 255 characters into a buffer that starts empty, so a longer caption is cut and a
// failed read gives an empty string.
std::wstring TextOf(HWND hwnd) {
  wchar_t text[256] = L"";
  GetWindowTextW(hwnd, text, 256);
  return text;
}

// ShowViewing does not return until the window closes, so a helper thread inspects the window and
// posts WM_CLOSE, and the join comes after ShowViewing returns.
TEST(Viewing, NavigatesToThePathOnFirstActivation) {
  FakeState state;
  // The factory captures state by reference, so it is reset at the end while state is still alive.
  winui::SetWebBrowserHostFactory([&] { return std::make_unique<FakeHost>(state); });
  const std::wstring path = L"C:\\Мои документы\\с пробелом.html";
  std::wstring caption;
  // The defaults are the opposite of the expected results, so a helper that gives up leaves the
  // assertions failing.
  bool waitShown = true, pageShown = false;
  std::thread helper([&] {
    HWND window = nullptr;
    // Focus on the fake host marks the first activation as done, so the window handle alone is not
    // enough.
    WaitFor([&] { return (window = FindWindowW(L"TfrmViewing", nullptr)) != nullptr && state.focused; });
    if (!window) return;
    caption = TextOf(window);
    waitShown = IsWindowVisible(GetDlgItem(window, 100)) != FALSE;
    // The page counts as shown only when the browser child is visible and notice control 101 is
    // hidden.
    pageShown = IsWindowVisible(state.child) != FALSE && !IsWindowVisible(GetDlgItem(window, 101));
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  ShowViewing(nullptr, path);
  helper.join();
  winui::SetWebBrowserHostFactory(nullptr);
  EXPECT_EQ(state.navigated, path);
  // The size is streamed so a caption that prints badly can still be checked.
  EXPECT_NE(caption.find(L": Viewing"), std::wstring::npos) << caption.size();
  EXPECT_FALSE(waitShown);
  EXPECT_TRUE(pageShown);
}

TEST(Viewing, WithoutAControlShowsTheNotice) {
  FakeState state;
  state.canCreate = false;
  winui::SetWebBrowserHostFactory([&] { return std::make_unique<FakeHost>(state); });
  std::wstring notice;
  std::thread helper([&] {
    HWND window = nullptr;
    WaitFor([&] {
      window = FindWindowW(L"TfrmViewing", nullptr);
      return window && IsWindowVisible(GetDlgItem(window, 101));
    });
    if (!window) return;
    notice = TextOf(GetDlgItem(window, 101));
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  ShowViewing(nullptr, L"C:\\page.html");
  helper.join();
  winui::SetWebBrowserHostFactory(nullptr);
  EXPECT_EQ(notice, L"The web browser is not available");
  EXPECT_TRUE(state.navigated.empty());
}

}  // namespace
}  // namespace zelt::viewers
