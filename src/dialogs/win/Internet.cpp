/*
 * Implements InternetAccess over WinInet, plus free helpers for connection names, file-or-host
 * checks and the default browser. UrlAnswers and Download each open a new session through
 * OpenSession, then open the address through OpenAddress, which also reports the HTTP status.
 * NetHandle closes each handle when it leaves scope, so the request closes before the session that
 * owns it, because locals are destroyed in reverse order. SystemInternet hands out one shared
 * instance.
 */
#include "dialogs/win/Internet.h"

#include <shlwapi.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>

#include "base/File.h"
#include "base/FileOps.h"
#include "base/Utf.h"
#include "dialogs/UrlElements.h"

namespace zelt::dialogs {
namespace {

// Applied separately to connecting, sending and receiving, so one slow call can wait up to this
// long at each stage.
constexpr DWORD kTimeoutMs = 15000;

// An internet handle closed when it goes out of scope.
struct NetHandle {
  HINTERNET h = nullptr;
  explicit NetHandle(HINTERNET handle) : h(handle) {}
  ~NetHandle() {
    if (h) InternetCloseHandle(h);
  }
  // Copying is forbidden so each handle is closed exactly once.
  NetHandle(const NetHandle&) = delete;
  NetHandle& operator=(const NetHandle&) = delete;
};

HINTERNET OpenSession() {
  // The preconfigured access type takes the system's proxy settings; a failure to set a time-out
  // is ignored and the session is still used.
  HINTERNET session = InternetOpenW(L"InetURL:/1.0", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!session) return nullptr;
  DWORD timeout = kTimeoutMs;
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
    InternetSetOptionW(session, option, &timeout, sizeof timeout);
  return session;
}

// Opens `url` afresh in `session`; answers the HTTP status (0 when there is none).
HINTERNET OpenAddress(HINTERNET session, const std::string& url, DWORD& status) {
  // Reset first so every failure path reports 0; a non-HTTP address, where the status query fails,
  // also reports 0.
  status = 0;
  // Reload forces a fetch from the server rather than the cache, and the response is not written
  // to the cache, so each check sees the live answer.
  HINTERNET request = InternetOpenUrlW(session, Utf8ToWide(url).c_str(), nullptr, 0,
                                       INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  if (!request) return nullptr;
  DWORD size = sizeof status;
  if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) status = 0;
  return request;
}

std::string Trimmed(const std::string& text) {
  // Example: "  a \n" gives "a"; text made only of blanks gives "".
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

class WinInetAccess : public InternetAccess {
 public:
  int ConnectionType() override {
    DWORD flags = 0;
    // The enum values are used directly as the WinInet connection flag bits; the order below
    // settles overlaps, e.g. flags 6 (proxy and LAN) answer ctProxy.
    if (!InternetGetConnectedState(&flags, 0)) return ctUnknown;
    for (int kind : {ctModemBusy, ctProxy, ctLan, ctModem})
      if (flags & static_cast<DWORD>(kind)) return kind;
    return ctUnknown;
  }

  bool CanConnect(const std::string& address) override {
    // Everything up to the first "@" is dropped, e.g. "user@host\x" becomes "host/x" after the
    // slash swap.
    const size_t at = address.find('@');
    std::string target = at == std::string::npos ? address : address.substr(at + 1);
    std::replace(target.begin(), target.end(), '\\', '/');
    if (Trimmed(target).empty()) return false;
    // Force-connection makes the system try a real connection instead of consulting cached state.
    return InternetCheckConnectionW(Utf8ToWide(target).c_str(), FLAG_ICC_FORCE_CONNECTION, 0) != FALSE;
  }

  bool UrlAnswers(const std::string& url) override {
    if (Trimmed(url).empty()) return false;
    NetHandle session(OpenSession());
    if (!session.h) return false;
    DWORD status = 0;
    NetHandle request(OpenAddress(session.h, url, status));
    // 302 counts as answering, alongside 200.
    return request.h && (status == 200 || status == 302);
  }

  bool Download(const std::string& url, const std::string& file) override {
    NetHandle session(OpenSession());
    if (!session.h) return false;
    DWORD status = 0;
    NetHandle request(OpenAddress(session.h, url, status));
    // Only a 200 answer is written; any other status returns before a file is created.
    if (!request.h || status != 200) return false;
    std::FILE* out = OpenForWriting(file);
    if (!out) return false;
    bool ok = true;
    char buffer[1 << 16];
    for (DWORD got = 0;;) {
      if (!InternetReadFile(request.h, buffer, sizeof buffer, &got)) {
        ok = false;
        break;
      }
      // A successful read of zero bytes marks the end of the body.
      if (got == 0) break;
      if (std::fwrite(buffer, 1, got, out) != got) {
        ok = false;
        break;
      }
    }
    // The close result is checked even after a clean loop, since buffered data may fail to reach
    // the disk only at close; any failure removes the partial file.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) RemoveFile(file);
    return ok;
  }
};

}  // namespace

std::string ConnectionTypeName(int type) {
  switch (type) {
    case ctModem: return "Modem";
    case ctLan: return "LAN";
    case ctProxy: return "Proxy";
    case ctModemBusy: return "Modem Busy";
    default: return "Unknown";
  }
}

InternetAccess& SystemInternet() {
  // A function-local static, built once on the first call and shared by every caller afterwards.
  static WinInetAccess access;
  return access;
}

bool CanConnectOrExists(InternetAccess& net, const std::string& name) {
  // The network check runs first; the file test only runs when it fails.
  return net.CanConnect(name) || FileExists(name);
}

std::optional<BrowserInfo> DefaultBrowser() {
  // Buffer and size are in characters; with no-truncate, a path that does not fit makes the query
  // fail instead of being cut short.
  wchar_t path[MAX_PATH * 2] = {};
  DWORD size = MAX_PATH * 2;
  // An empty result is treated the same as a failed query.
  if (FAILED(AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L".html", L"open", path, &size)) || !*path)
    return std::nullopt;
  const std::string program = WideToUtf8(path);
  return BrowserInfo{program, BrowserDisplayName(program)};
}

}  // namespace zelt::dialogs
