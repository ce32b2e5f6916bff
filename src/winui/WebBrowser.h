// The one host of the system's web browser control (IWebBrowser2 in a small OLE container),
// behind an interface so that windows can be tested with a fake. Every wait has a time-out:
// where the control cannot be made, or cannot render (Wine without its Gecko engine), the
// host says so and the window shows the shared notice instead of a page.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <string>

#include "ui/Language.h"

namespace zelt::winui {

// "The web browser is not available".
extern const TextPair kWebBrowserNotAvailable;

class WebBrowserHost {
 public:
  virtual ~WebBrowserHost() = default;
  // Makes the control as a child of `parent` at `area`; false when it cannot be made.
  virtual bool Create(HWND parent, const RECT& area) = 0;
  // Opens a file path or address and waits up to `timeoutMs` for the page; false when
  // nothing can be shown.
  virtual bool Navigate(const std::wstring& target, DWORD timeoutMs) = 0;
  virtual void Move(const RECT& area) = 0;
  virtual void Focus() = 0;
  // The control's window (null without one): its messages can be watched.
  virtual HWND Window() const = 0;
};

// A new host: the real control, or what a test installed.
std::unique_ptr<WebBrowserHost> MakeWebBrowserHost();
using WebBrowserHostFactory = std::function<std::unique_ptr<WebBrowserHost>()>;
// Replaces the real control (an empty factory puts it back).
void SetWebBrowserHostFactory(WebBrowserHostFactory factory);

}  // namespace zelt::winui
