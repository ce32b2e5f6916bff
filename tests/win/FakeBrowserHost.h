// A stand-in for the browser control behind the host interface: it records the page it was
// told to open and the focus, and can refuse to be made.
#pragma once
#include <windows.h>

#include <atomic>
#include <string>

#include "winui/WebBrowser.h"

namespace zelt::test {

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

}  // namespace zelt::test
