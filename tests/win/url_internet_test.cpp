// The portable URL splitter against the system's cracker, and the internet utilities against a
// small web server on the loopback address (tests/win/standin/loopback_http.py).
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>
#include <wininet.h>

#include <string>

#include "base/File.h"
#include "base/Utf.h"
#include "dialogs/UrlElements.h"
#include "dialogs/win/Internet.h"

namespace zelt::dialogs {
namespace {

// The system cracker's answer: whether it accepted the address, and the component pointers and
// lengths it filled in.
struct Cracked {
  bool ok = false;
  URL_COMPONENTSA c{};
};

Cracked Crack(const std::string& input) {
  Cracked r;
  r.c.dwStructSize = sizeof r.c;
  // Each pointer is left null while its length is nonzero. InternetCrackUrlA then sets each
  // pointer into the input string itself and writes that component's length, instead of copying
  // the text.
  r.c.dwSchemeLength = 32;
  r.c.dwHostNameLength = 256;
  r.c.dwUserNameLength = 128;
  r.c.dwPasswordLength = 128;
  r.c.dwUrlPathLength = 2048;
  r.c.dwExtraInfoLength = 2048;
  r.ok = InternetCrackUrlA(input.c_str(), 0, 0, &r.c) != FALSE;
  return r;
}

void ExpectSame(const std::string& input, const char* at, DWORD length, const std::string& rest, uint16_t ourLength,
                const char* what) {
  EXPECT_EQ(rest, at ? input.substr(at - input.c_str()) : std::string()) << what;
  EXPECT_EQ(ourLength, at ? length : 0) << what;
}

// Addresses whose answers both sides must agree on (positions, lengths, scheme type, port).
const char* const kSameAnswers[] = {
    "http://example/a/b.htm?x=1", "http://user:pw@host:8080/path/file.txt?q=1#frag", "https://www.example.com",
    "https://www.example.com/", "HTTP://EXAMPLE.COM/INDEX.HTML", "ftp://ftp.example.org/pub/file.tar.gz",
    "socks://host:1080", "sock://host:1080", "javacript://x", "javascript://x", "javascript:alert(1)",
    "vbscript://y", "vbcript://y", "mailto:someone@example.com?subject=hi", "mailto:a@b.c",
    "file:///c:/windows/x.txt", "file://c:/windows/x.txt", "news:comp.lang", "gopher://gopher.example/1",
    "res://shell32.dll/1", "example.com", "no colon here", "http://host/path/nodot", "http://host#frag",
    "http://host?q", "http://[::1]:8080/x", "foo://bar/baz", "foo:bar", "http:", "http://", "http:///path",
    "telnet://host:23", "irc://irc.example/chan", "http://a@b", "http://a:@b/", "http://host/p?a#b",
    "about:blank", "c:\\windows\\file.txt", "\\\\server\\share\\x.txt", "data:text/plain,hi", "http:/host/path",
    "http:host", "http://u:p@h:1/"};

// Known differences, each on purpose:
//  "http://host/p#b?a"   the cracker looks for "?" before "#"; ours starts the extra at the first of them.
//  "http://host:99999/"  the cracker wraps the port to 16 bits; ours refuses it.
//  "http://host:abc/"    the cracker answers port 0; ours refuses a port that is not a number.
//  ":nothing"            the cracker accepts an empty scheme (as ftp); ours refuses it.
TEST(UrlCrack, SplitterAgreesWithTheSystemCracker) {
  // Each address is copied into a std::string so that its c_str() and the cracker's pointers refer
  // to the same buffer.
  for (const std::string input : kSameAnswers) {
    SCOPED_TRACE(input);
    const Cracked sys = Crack(input);
    const auto ours = SplitUrl(input);
    // Both sides must accept and refuse the same addresses. Only accepted ones are compared
    // further.
    ASSERT_EQ(sys.ok, ours.has_value());
    if (!sys.ok) continue;
    int type = sys.c.nScheme;  // the library's rule for the three names the cracker may not know
    // rfind(prefix, 0) == 0 is a starts-with test.
    if (type == -1 && (input.rfind("sock://", 0) == 0)) type = 8;
    if (type == -1 && (input.rfind("javacript://", 0) == 0)) type = 9;
    if (type == -1 && (input.rfind("vbcript://", 0) == 0)) type = 10;
    EXPECT_EQ(ours->SchemeType, type);
    // The ports are compared directly, including the default port either side fills in when the
    // address names none.
    EXPECT_EQ(ours->Port, sys.c.nPort);
    ExpectSame(input, sys.c.lpszScheme, sys.c.dwSchemeLength, ours->Scheme, ours->SchemeLength, "scheme");
    ExpectSame(input, sys.c.lpszHostName, sys.c.dwHostNameLength, ours->HostName, ours->HostNameLength, "host");
    ExpectSame(input, sys.c.lpszUserName, sys.c.dwUserNameLength, ours->UserName, ours->UserNameLength, "user");
    ExpectSame(input, sys.c.lpszPassword, sys.c.dwPasswordLength, ours->Password, ours->PasswordLength, "password");
    ExpectSame(input, sys.c.lpszUrlPath, sys.c.dwUrlPathLength, ours->UrlPath, ours->UrlPathLength, "path");
    ExpectSame(input, sys.c.lpszExtraInfo, sys.c.dwExtraInfoLength, ours->ExtraInfo, ours->ExtraInfoLength, "extra");
  }
}

// ---- loopback server -------------------------------------------------------------------

std::string UnixPath(const std::wstring& windowsPath) {
  std::string p = WideToUtf8(windowsPath);
  // For example, "C:\t\loopback_port.txt" becomes "/t/loopback_port.txt" once the backslashes are
  // replaced.
  if (p.size() > 2 && p[1] == ':') p = p.substr(2);  // the test tree lives on the root drive
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

class LoopbackServer : public ::testing::Test {
 protected:
  // The server is started once for the whole suite. An old port file is deleted first so that it
  // is not read as the new server's port.
  static void SetUpTestSuite() {
    wchar_t cwd[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, cwd);
    portFile_ = std::wstring(cwd) + L"\\loopback_port.txt";
    DeleteFileW(portFile_.c_str());
    std::wstring command = L"/usr/bin/python3 " + Utf8ToWide(std::string(ZELT_SOURCE_DIR)) +
                           L"/tests/win/standin/loopback_http.py " + Utf8ToWide(UnixPath(portFile_)) + L" 300";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // If the process cannot be started, base_ stays empty and every test's SetUp fails with its
    // message.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    // The handles are closed at once. The server keeps running until the /quit request in
    // TearDownTestSuite.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // The loop waits at most 400 × 50 ms, that is 20 seconds, for the server to write its port.
    for (int waited = 0; waited < 400 && !FileExists(WideToUtf8(portFile_)); ++waited) Sleep(50);
    const auto text = ReadFileBytes(WideToUtf8(portFile_));
    // If the file never appears, base_ stays empty, which SetUp reports.
    if (text) base_ = "http://127.0.0.1:" + *text;
  }
  static void TearDownTestSuite() {
    // The answer to /quit is ignored; the request only asks the server to stop.
    if (!base_.empty()) SystemInternet().UrlAnswers(base_ + "/quit");
    DeleteFileW(portFile_.c_str());
  }
  void SetUp() override { ASSERT_FALSE(base_.empty()) << "the loopback server did not start"; }

  // A loopback port nobody listens on.
  static int ClosedPort() {
    // Binding to port 0 lets the system choose a free loopback port, and getsockname reads back
    // which one. Closing the socket leaves that port with no listener.
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    closesocket(s);
    return ntohs(a.sin_port);
  }

  static inline std::wstring portFile_;
  static inline std::string base_;
};

TEST_F(LoopbackServer, UrlAnswersForOkAndRedirectOnly) {
  InternetAccess& net = SystemInternet();
  EXPECT_TRUE(net.UrlAnswers(base_ + "/ok"));
  // A redirect counts as an answer. The missing page, a closed port and a blank address do not.
  EXPECT_TRUE(net.UrlAnswers(base_ + "/moved"));
  EXPECT_FALSE(net.UrlAnswers(base_ + "/missing"));
  EXPECT_FALSE(net.UrlAnswers("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok"));
  EXPECT_FALSE(net.UrlAnswers("   "));
}

TEST_F(LoopbackServer, DownloadWritesTheServedBytesAndNothingOnFailure) {
  const std::string file = "loopback_download.bin";
  // The file is removed first, so a leftover copy cannot make the download look successful.
  DeleteFileA(file.c_str());
  ASSERT_TRUE(SystemInternet().Download(base_ + "/moved", file));
  // The explicit length of 36 keeps the embedded zero byte and everything after it.
  EXPECT_EQ(ReadFileBytes(file), std::string("Zelt loopback page\r\n\x00\x01\x02\xff binary tail", 36));
  DeleteFileA(file.c_str());
  EXPECT_FALSE(SystemInternet().Download(base_ + "/missing", file));
  // A failed download must leave no file, not even an empty one.
  EXPECT_FALSE(FileExists(file));
  EXPECT_FALSE(SystemInternet().Download("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok", file));
  EXPECT_FALSE(FileExists(file));
}

TEST_F(LoopbackServer, CanConnectReachesAListeningPortOnly) {
  InternetAccess& net = SystemInternet();
  // A user part before the address still leads to the listening server.
  EXPECT_TRUE(net.CanConnect("someone@" + base_ + "/"));
  EXPECT_FALSE(net.CanConnect("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
}

// Offline: the utilities answer through a stand-in.
struct OfflineInternet : InternetAccess {
  int ConnectionType() override { return ctUnknown; }
  bool CanConnect(const std::string&) override { return false; }
  bool UrlAnswers(const std::string&) override { return false; }
  bool Download(const std::string&, const std::string&) override { return false; }
};

TEST(Internet, OfflineAnswersAndNames) {
  OfflineInternet offline;
  EXPECT_FALSE(CanConnectOrExists(offline, "http://example.com/"));
  WriteFileBytes("offline_exists.txt", "x");
  EXPECT_TRUE(CanConnectOrExists(offline, "offline_exists.txt"));
  DeleteFileA("offline_exists.txt");
  EXPECT_EQ(ConnectionTypeName(ctModemBusy), "Modem Busy");
  EXPECT_EQ(ConnectionTypeName(ctLan), "LAN");
  // A value with no name maps to "Unknown".
  EXPECT_EQ(ConnectionTypeName(3), "Unknown");
}

}  // namespace
}  // namespace zelt::dialogs
