// The library's internet utilities: connection state, whether an address answers, downloads,
// the default browser. Windows that need them take an InternetAccess, so tests and machines
// without a network can answer through a stand-in.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace zelt::dialogs {

// Connection kinds: the first flag set among modem busy, proxy, LAN and modem.
enum tConnectionType { ctModem = 1, ctLan = 2, ctProxy = 4, ctModemBusy = 8, ctUnknown = 255 };
std::string ConnectionTypeName(int type);  // "Modem", "LAN", "Proxy", "Modem Busy", "Unknown"

class InternetAccess {
 public:
  virtual ~InternetAccess() = default;
  virtual int ConnectionType() = 0;
  // Whether a connection to the host of `address` can be made (text after the first "@").
  virtual bool CanConnect(const std::string& address) = 0;
  // Whether the address answers with status 200 or 302 (redirections are followed).
  virtual bool UrlAnswers(const std::string& url) = 0;
  // Writes the body of a 200 answer to `file`; no file is left behind on failure.
  virtual bool Download(const std::string& url, const std::string& file) = 0;
};

// The system's WinInet, every call limited by a 15-second time-out.
InternetAccess& SystemInternet();

// CanConnect, or else `name` is an existing file.
bool CanConnectOrExists(InternetAccess& net, const std::string& name);

struct BrowserInfo {
  std::string path;  // the program
  std::string name;  // "Internet Explorer", "Chrome", "Firefox", ... or the program's name
};
// The program the system opens ".html" files with.
std::optional<BrowserInfo> DefaultBrowser();

}  // namespace zelt::dialogs
