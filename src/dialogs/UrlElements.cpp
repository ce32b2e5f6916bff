/*
 * Splits a typed address into a tURLComponentsEx by hand and serves the URL helpers of the
 * dialogs: protocol lookup, download file name, display prefix, the URL of a shortcut file and the
 * list of favourites. Each text field of the record holds the cleaned input from where its
 * component starts to the end, and the matching length counts that component's UTF-8 characters;
 * UrlPart cuts the component back out. UrlFileName and UrlPrefix read UrlWithoutExtra and Scheme
 * as SplitUrl fills them.
 */
#include "dialogs/UrlElements.h"

#include <algorithm>

#include "base/File.h"
#include "search/DirEnum.h"
#include "shell/IniFile.h"

namespace zelt::dialogs {

const std::array<const char*, kProtocolCount> kProtocolNames = {
    "ZELT",   "ftp",      "http",      "https", "rtmp",  "rtsp",     "gopher",     "mailto",  "news",
    "nntp",   "irc",      "smb",       "prospero", "telnet", "wais", "xmpp",       "file",    "data",
    "tel",    "sock",     "javacript", "vbcript", "afs",   "cid",      "mid",        "mailserver", "nfs",
    "tn3270", "z39.50",   "skype",     "smsto", "ed2k",  "market",   "steam",      "bitcoin", "ob",
    "tg",     "view-source", "chrome", "opera", "browser"};

namespace {

constexpr size_t kMaxInput = 65535;  // every length fits the record's 16-bit fields
constexpr size_t kMaxExtension = 260;

std::string Lower(std::string text) {
  // Only ASCII letters change; other bytes, UTF-8 sequences included, stay as they are.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  // The prefix is compared as given, so callers pass it in lower case.
  return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

// Trimmed of control characters and blanks at both ends, double quotes removed.
std::string CleanInput(const std::string& input) {
  size_t first = 0, last = input.size();
  while (first < last && static_cast<unsigned char>(input[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(input[last - 1]) <= ' ') --last;
  std::string text = input.substr(first, last - first);
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  return text;
}

uint16_t CharCount(const std::string& text, size_t from, size_t bytes) {
  uint16_t n = 0;
  // Counts UTF-8 lead bytes, those not of the form 10xxxxxx, so a two-byte letter counts once; the
  // count fits 16 bits because SplitUrl refuses inputs over 65535 bytes.
  for (size_t i = from; i < from + bytes; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// The first `chars` characters of `text`.
std::string FirstChars(const std::string& text, size_t chars) {
  size_t i = 0;
  for (size_t n = 0; i < text.size(); ++i) {
    // Breaks on the lead byte of character chars + 1, so the continuation bytes of the last kept
    // character stay: FirstChars("abc", 2) stops at index 2 and gives "ab".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == chars) break;
  }
  return text.substr(0, i);
}

bool IsSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.';
}

int32_t KnownScheme(const std::string& lowerScheme) {
  static const struct { const char* name; int32_t type; } kSchemes[] = {
      {"ftp", usFtp},     {"gopher", usGopher}, {"http", usHttp},         {"https", usHttps},
      {"file", usFile},   {"news", usNews},     {"mailto", usMailto},     {"socks", usSocks},
      {"javascript", usJavaScript}, {"vbscript", usVbScript}, {"res", usRes}};
  // Only exact lower-case names match; anything else is usUnknown, which SplitUrl may still refine
  // from a fixed prefix.
  for (const auto& s : kSchemes)
    if (lowerScheme == s.name) return s.type;
  return usUnknown;
}

uint16_t DefaultPort(int32_t type) {
  switch (type) {
    case usFtp: return 21;
    case usHttp: return 80;
    case usHttps: return 443;
    default: return 0;
  }
}

// A component: byte position in the cleaned input (npos when absent) and byte length.
struct Span {
  size_t pos = std::string::npos, len = 0;
};

void Fill(const std::string& text, Span span, std::string& rest, uint16_t& length) {
  if (span.pos == std::string::npos) return;
  rest = text.substr(span.pos);
  length = CharCount(text, span.pos, span.len);
}

// Port text to a number; an empty text keeps the scheme's default.
bool ParsePort(const std::string& digits, uint16_t& port) {
  if (digits.empty()) return true;
  // More than five digits, a non-digit or a value above 65535 fails, and SplitUrl then refuses the
  // whole address; "host:" with nothing after the colon keeps the default port.
  if (digits.size() > 5) return false;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 65535) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

// Splits "user:password@host:port" between `from` and `to`.
bool SplitAuthority(const std::string& s, size_t from, size_t to, Span& user, Span& password, Span& host,
                    uint16_t& port) {
  // The last '@' before `to` ends the user part, so in "user:p@ss@host" the password is "p@ss";
  // the first ':' after `from` and before that '@' splits user from password. An empty user or
  // password leaves its span absent.
  const size_t at = s.rfind('@', to == 0 ? 0 : to - 1);
  size_t hostFrom = from;
  if (at != std::string::npos && at >= from) {
    const size_t colon = s.find(':', from);
    const size_t userEnd = (colon != std::string::npos && colon < at) ? colon : at;
    if (userEnd > from) user = {from, userEnd - from};
    if (userEnd < at && at - userEnd > 1) password = {userEnd + 1, at - userEnd - 1};
    hostFrom = at + 1;
  }
  size_t hostEnd = hostFrom;
  // A bracketed host runs to its ']', so the colons of an IPv6 literal are not read as the port
  // separator; without a ']' before `to` the host runs to `to`.
  if (hostFrom < to && s[hostFrom] == '[') {
    const size_t close = s.find(']', hostFrom);
    hostEnd = (close != std::string::npos && close < to) ? close + 1 : to;
  }
  const size_t colon = s.find(':', hostEnd);
  hostEnd = (colon != std::string::npos && colon < to) ? colon : to;
  host = {hostFrom, hostEnd - hostFrom};
  return hostEnd == to || ParsePort(s.substr(hostEnd + 1, to - hostEnd - 1), port);
}

// The text after the last "." of the path's last segment, at most 260 characters.
std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  // Only the last segment after either slash kind is looked at: "dir/a.tar.gz" gives "gz",
  // "dir.d/name" gives an empty string.
  return dot == std::string::npos ? std::string() : FirstChars(name.substr(dot + 1), kMaxExtension);
}

}  // namespace

std::string UrlPart(const std::string& rest, uint16_t length) { return FirstChars(rest, length); }

std::optional<tURLComponentsEx> SplitUrl(const std::string& input) {
  const std::string s = CleanInput(input);
  if (s.size() > kMaxInput) return std::nullopt;
  size_t i = 0;
  while (i < s.size() && IsSchemeChar(s[i])) ++i;
  // The scheme is the run of letters, digits, '+', '-' and '.' from the start, and it must end in
  // ':'; no such run, or a run reaching the end, refuses the input.
  if (i == 0 || i == s.size() || s[i] != ':') return std::nullopt;

  tURLComponentsEx url;
  const std::string lowerScheme = Lower(s.substr(0, i));
  url.SchemeType = KnownScheme(lowerScheme);
  Span user, password, host;
  size_t pathFrom = i + 1;
  if (s.compare(pathFrom, 2, "//") == 0) {
    pathFrom += 2;
    if (url.SchemeType != usFile) {
      const size_t end = std::min(s.find_first_of("/?#", pathFrom), s.size());
      url.Port = DefaultPort(url.SchemeType);
      if (!SplitAuthority(s, pathFrom, end, user, password, host, url.Port)) return std::nullopt;
      pathFrom = end;
    }
  }
  // The first '?' or '#' after the path start begins ExtraInfo and ends UrlWithoutExtra; without
  // either, ExtraInfo stays absent and UrlWithoutExtra is the whole cleaned input.
  const size_t extraFrom = std::min(s.find_first_of("?#", pathFrom), s.size());
  const Span path{pathFrom, extraFrom - pathFrom};
  const Span extra = extraFrom < s.size() ? Span{extraFrom, s.size() - extraFrom} : Span{};

  Fill(s, Span{0, i}, url.Scheme, url.SchemeLength);
  Fill(s, host, url.HostName, url.HostNameLength);
  Fill(s, user, url.UserName, url.UserNameLength);
  Fill(s, password, url.Password, url.PasswordLength);
  Fill(s, path, url.UrlPath, url.UrlPathLength);
  Fill(s, extra, url.ExtraInfo, url.ExtraInfoLength);
  url.UrlWithoutExtra = s.substr(0, extraFrom);
  url.FileExt = ExtensionOf(s.substr(path.pos, path.len));
  // When the exact scheme is unknown, inputs starting with these three spellings, in any case,
  // still get the socks, JavaScript and VBScript types.
  if (url.SchemeType == usUnknown) {
    if (StartsWithNoCase(s, "sock://")) url.SchemeType = usSocks;
    else if (StartsWithNoCase(s, "javacript://")) url.SchemeType = usJavaScript;
    else if (StartsWithNoCase(s, "vbcript://")) url.SchemeType = usVbScript;
  }
  return url;
}

int ProtocolIndex(const std::string& input) {
  const std::string s = CleanInput(input);
  const size_t colon = s.find(':');
  // Without a colon, or with a scheme not in kProtocolNames, the result is 0, the same index as
  // the table's first entry.
  if (colon == std::string::npos) return 0;
  const std::string scheme = Lower(s.substr(0, colon));
  for (int k = 0; k < kProtocolCount; ++k)
    if (scheme == kProtocolNames[k]) return k;
  return 0;
}

std::string UrlFileName(const tURLComponentsEx& url) {
  if (url.SchemeType != usFtp && url.SchemeType != usHttp && url.SchemeType != usHttps) return url.UrlWithoutExtra;
  const size_t slash = url.UrlWithoutExtra.rfind('/');
  if (slash == std::string::npos) return std::string();
  return FirstChars(url.UrlWithoutExtra.substr(slash + 1), kMaxExtension);
}

std::string UrlPrefix(const tURLComponentsEx& url) {
  switch (url.SchemeType) {
    case usPartial:
    case usUnknown:
    case usDefault: return std::string();
    case usGopher: return "gopher:";
    case usNews: return "news:";
    case usRes: return "res:";
    case usMailto: {
      // Scheme starts at input position 0 and so holds the whole cleaned input; the position of
      // its first '?' cuts UrlWithoutExtra.
      const size_t question = url.Scheme.find('?');
      return question == std::string::npos ? url.UrlWithoutExtra : url.UrlWithoutExtra.substr(0, question);
    }
    case usJavaScript:
    // SchemeLength counts the scheme's ASCII characters, so one more keeps the colon:
    // "javascript:void(0)" gives "javascript:".
    case usVbScript: return url.Scheme.substr(0, std::min<size_t>(url.Scheme.size(), url.SchemeLength + 1u));
    default: return url.UrlWithoutExtra;
  }
}

std::string UrlOfShortcutText(const std::string& iniText) {
  // Only a URL key of the InternetShortcut section that SplitUrl accepts as http, https or file
  // counts; the query and fragment are dropped from the result.
  const auto value = IniLookup(iniText, "InternetShortcut", "URL");
  if (!value || value->empty()) return std::string();
  const auto url = SplitUrl(*value);
  if (!url || (url->SchemeType != usHttp && url->SchemeType != usHttps && url->SchemeType != usFile))
    return std::string();
  return url->UrlWithoutExtra;
}

std::string UrlOfShortcut(const std::string& path) {
  const auto bytes = ReadFileBytes(path, 1 << 20);
  // A file that cannot be read gives an empty string, as does a shortcut without a usable URL.
  return bytes ? UrlOfShortcutText(*bytes) : std::string();
}

std::string BrowserDisplayName(const std::string& programPath) {
  const size_t slash = programPath.find_last_of("/\\");
  std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
  // The last four characters, such as ".exe", are dropped, and names of four characters or fewer
  // give an empty string. "C:\Tools\viewer.exe" gives "viewer"; a name not in the table comes back
  // in its own case.
  name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  static const struct { const char* program; const char* display; } kBrowsers[] = {
      {"iexplore", "Internet Explorer"}, {"chrome", "Chrome"}, {"ramblerbrowser", "Rambler"},
      {"browser", "Yandex"}, {"firefox", "Firefox"}};
  for (const auto& b : kBrowsers)
    if (Lower(name) == b.program) return b.display;
  return name;
}

namespace {

constexpr int kMaxFavouriteDepth = 64;

bool IsShortcutName(const std::string& name) {
  return name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".url";
}

void CollectFavourites(const std::string& folder, const std::string& relative, const std::string& separator,
                       int depth, std::vector<std::string>& lines) {
  std::vector<std::string> files, folders;
  // One folder level is listed: dot entries are skipped, reparse-point subfolders are not entered,
  // and only files ending in ".url" in any case are collected.
  search::SystemDirEnumerator().ForEach(folder, false, [&](const search::DirEntry& e) {
    if (e.name == "." || e.name == "..") return true;
    if (e.attributes & search::kAttrDirectory) {
      if (!(e.attributes & search::kAttrReparsePoint)) folders.push_back(e.name);
    } else if (IsShortcutName(e.name)) {
      files.push_back(e.name);
    }
    return true;
  });
  const std::string base = search::WithPathDelimiter(folder);
  for (const std::string& name : files) {
    const auto bytes = ReadFileBytes(base + name, 1 << 20);
    const auto url = bytes ? IniLookup(*bytes, "InternetShortcut", "URL") : std::nullopt;
    // A line is the relative folder, separator, file name, separator and at most 1023 bytes of the
    // URL. Root files have an empty relative part, so with separator "|" a root "a.url" gives
    // "|a.url|" followed by its URL. Files without a URL key give no line.
    if (url) lines.push_back(relative + separator + name + separator + url->substr(0, 1023));
  }
  // A folder's files are listed before its subfolders; at depth 64 its own shortcuts are still
  // listed, but its subfolders are not walked.
  if (depth >= kMaxFavouriteDepth) return;
  for (const std::string& name : folders)
    CollectFavourites(base + name, relative.empty() ? name : relative + search::kPathDelimiter + name, separator,
                      depth + 1, lines);
}

}  // namespace

std::vector<std::string> Favourites(const std::string& root, const std::string& separator) {
  std::vector<std::string> lines;
  // The walk starts at depth 0 with an empty relative path and goes depth-first, folder by folder.
  CollectFavourites(root, "", separator, 0, lines);
  return lines;
}

}  // namespace zelt::dialogs
