// The URL splitter of the library and the small helpers around it: one result record with the
// positions and lengths the system's URL cracker gives, the protocol-name table, the file name
// and prefix of a split address, the address of an internet shortcut, browser display names.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelt::dialogs {

// Scheme numbers as the system's cracker gives them.
enum tUrlSchemeType : int32_t {
  usPartial = -2, usUnknown = -1, usDefault = 0, usFtp = 1, usGopher = 2, usHttp = 3, usHttps = 4,
  usFile = 5, usNews = 6, usMailto = 7, usSocks = 8, usJavaScript = 9, usVbScript = 10, usRes = 11
};

// One split address. Each string holds the rest of the input from the component's first
// character on; the component itself is its first ...Length characters. Absent: empty, length 0.
// Lengths count characters (UTF-8 sequences count once).
struct tURLComponentsEx {
  std::string Scheme;
  uint16_t SchemeLength = 0;
  int32_t SchemeType = usDefault;
  std::string HostName;
  uint16_t HostNameLength = 0;
  uint16_t Port = 0;
  uint16_t Pad = 0;  // always 0
  std::string UserName;
  uint16_t UserNameLength = 0;
  std::string Password;
  uint16_t PasswordLength = 0;
  std::string UrlPath;
  uint16_t UrlPathLength = 0;
  std::string ExtraInfo;
  uint16_t ExtraInfoLength = 0;
  std::string UrlWithoutExtra;
  std::string FileExt;
};

// Splits an address (blanks around it and every double quote removed first). Answers nullopt for
// a text without a scheme (no ":" after letters, digits, "+", "-" or "."), with an empty scheme,
// or with a port that is not a number from 0 to 65535.
std::optional<tURLComponentsEx> SplitUrl(const std::string& input);

// The first `length` characters of one of the record's strings.
std::string UrlPart(const std::string& rest, uint16_t length);

constexpr int kProtocolCount = 41;
extern const std::array<const char*, kProtocolCount> kProtocolNames;
// Position of the input's scheme (folded to lower case) in kProtocolNames; 0 when there is no
// scheme or it is not in the table.
int ProtocolIndex(const std::string& input);

// The file part of an ftp, http or https address (after the last "/" of UrlWithoutExtra), else
// UrlWithoutExtra.
std::string UrlFileName(const tURLComponentsEx& url);
// The address's prefix by scheme type (empty for unknown ones).
std::string UrlPrefix(const tURLComponentsEx& url);
// The http, https or file address of an internet shortcut's text ([InternetShortcut] URL=...),
// without its extra information; empty otherwise.
std::string UrlOfShortcutText(const std::string& iniText);
std::string UrlOfShortcut(const std::string& path);
// The display name of a browser from its program's path: "...\IEXPLORE.EXE" -> "Internet
// Explorer", chrome, ramblerbrowser, browser (Yandex) and firefox likewise; others as they are.
std::string BrowserDisplayName(const std::string& programPath);

// The internet shortcuts ("*.url") under `root` and all its subfolders, depth first, a folder's
// own files before its subfolders, linked folders not followed. One line per shortcut: the
// folder relative to the root, `separator`, the file name, `separator`, its URL value.
std::vector<std::string> Favourites(const std::string& root, const std::string& separator);

}  // namespace zelt::dialogs
