/*
 * Tests SplitUrl, which breaks a URL into the components a URL cracker reports, each given as the
 * tail of the input starting at that component plus a length, and the helpers built on it: the
 * protocol index, file name and prefix, the URL inside an Internet shortcut, a browser's display
 * name and the walk that collects shortcuts from a favourites folder. Absent components come back
 * as an empty tail with length 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/UrlElements.h"

namespace zelt::dialogs {
namespace {

// One component as the system's cracker answers it: position in the input (-1 absent), length.
struct Part {
  int pos, len;
};

// rest must equal the whole input from the component's position on, not just the component, so the
// component itself is the first length characters of rest.
void ExpectPart(const std::string& input, const std::string& rest, uint16_t length, Part want, const char* what) {
  if (want.pos < 0) {
    EXPECT_EQ(rest, "") << what;
  } else {
    EXPECT_EQ(rest, input.substr(want.pos)) << what;
  }
  EXPECT_EQ(length, want.len) << what;
}

// Positions and lengths as InternetCrackUrlA gives them (checked under Wine), plus the types of
// the three schemes the library adds.
TEST(UrlSplit, ComponentsAgreeWithTheCracker) {
  // Type -1 marks schemes the splitter has no type for, such as telnet or a drive path, and port 0
  // a scheme with no default port. In the second row "host" starts at 15 with length 4,
  // "/path/file.txt" at 24 with 14, and "?q=1#frag" at 38 with 9.
  const struct {
    const char* input;
    int type;
    Part host;
    int port;
    Part user, password, path, extra;
    const char* ext;
  } cases[] = {
      {"http://example/a/b.htm?x=1", 3, {7, 7}, 80, {-1, 0}, {-1, 0}, {14, 8}, {22, 4}, "htm"},
      {"http://user:pw@host:8080/path/file.txt?q=1#frag", 3, {15, 4}, 8080, {7, 4}, {12, 2}, {24, 14}, {38, 9}, "txt"},
      {"https://www.example.com", 4, {8, 15}, 443, {-1, 0}, {-1, 0}, {23, 0}, {-1, 0}, ""},
      {"HTTP://EXAMPLE.COM/INDEX.HTML", 3, {7, 11}, 80, {-1, 0}, {-1, 0}, {18, 11}, {-1, 0}, "HTML"},
      {"ftp://ftp.example.org/pub/file.tar.gz", 1, {6, 15}, 21, {-1, 0}, {-1, 0}, {21, 16}, {-1, 0}, "gz"},
      {"socks://host:1080", 8, {8, 4}, 1080, {-1, 0}, {-1, 0}, {17, 0}, {-1, 0}, ""},
      {"sock://host:1080", 8, {7, 4}, 1080, {-1, 0}, {-1, 0}, {16, 0}, {-1, 0}, ""},
      {"javacript://x", 9, {12, 1}, 0, {-1, 0}, {-1, 0}, {13, 0}, {-1, 0}, ""},
      {"vbcript://y", 10, {10, 1}, 0, {-1, 0}, {-1, 0}, {11, 0}, {-1, 0}, ""},
      {"javascript:alert(1)", 9, {-1, 0}, 0, {-1, 0}, {-1, 0}, {11, 8}, {-1, 0}, ""},
      {"vbscript://y", 10, {11, 1}, 0, {-1, 0}, {-1, 0}, {12, 0}, {-1, 0}, ""},
      {"mailto:someone@example.com?subject=hi", 7, {-1, 0}, 0, {-1, 0}, {-1, 0}, {7, 19}, {26, 11}, "com"},
      {"file:///c:/windows/x.txt", 5, {-1, 0}, 0, {-1, 0}, {-1, 0}, {7, 17}, {-1, 0}, "txt"},
      {"news:comp.lang", 6, {-1, 0}, 0, {-1, 0}, {-1, 0}, {5, 9}, {-1, 0}, "lang"},
      {"gopher://gopher.example/1", 2, {9, 14}, 0, {-1, 0}, {-1, 0}, {23, 2}, {-1, 0}, ""},
      {"res://shell32.dll/1", 11, {6, 11}, 0, {-1, 0}, {-1, 0}, {17, 2}, {-1, 0}, ""},
      {"http://host/path/nodot", 3, {7, 4}, 80, {-1, 0}, {-1, 0}, {11, 11}, {-1, 0}, ""},
      {"http://host#frag", 3, {7, 4}, 80, {-1, 0}, {-1, 0}, {11, 0}, {11, 5}, ""},
      {"http://[::1]:8080/x", 3, {7, 5}, 8080, {-1, 0}, {-1, 0}, {17, 2}, {-1, 0}, ""},
      {"http://a:@b/", 3, {10, 1}, 80, {7, 1}, {-1, 0}, {11, 1}, {-1, 0}, ""},
      {"http:///path", 3, {7, 0}, 80, {-1, 0}, {-1, 0}, {7, 5}, {-1, 0}, ""},
      {"http:/host/path", 3, {-1, 0}, 0, {-1, 0}, {-1, 0}, {5, 10}, {-1, 0}, ""},
      {"telnet://host:23", -1, {9, 4}, 23, {-1, 0}, {-1, 0}, {16, 0}, {-1, 0}, ""},
      {"c:\\windows\\file.txt", -1, {-1, 0}, 0, {-1, 0}, {-1, 0}, {2, 17}, {-1, 0}, "txt"},
      {"http://host/p?a#b", 3, {7, 4}, 80, {-1, 0}, {-1, 0}, {11, 2}, {13, 4}, ""},
      // The extension comes from the last segment only, never from a folder name.
      {"http://host/dir.d/file", 3, {7, 4}, 80, {-1, 0}, {-1, 0}, {11, 11}, {-1, 0}, ""},
      // The extra information starts at "?" or "#", whichever comes first.
      {"http://host/p#b?a", 3, {7, 4}, 80, {-1, 0}, {-1, 0}, {11, 2}, {13, 4}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string input = c.input;
    const auto url = SplitUrl(input);
    ASSERT_TRUE(url);
    // The scheme part starts at position 0, so its tail is the whole input and SchemeLength is the
    // offset of the first colon.
    EXPECT_EQ(url->Scheme, input);
    EXPECT_EQ(url->SchemeLength, input.find(':'));
    EXPECT_EQ(url->SchemeType, c.type);
    ExpectPart(input, url->HostName, url->HostNameLength, c.host, "host");
    EXPECT_EQ(url->Port, c.port);
    EXPECT_EQ(url->Pad, 0);
    ExpectPart(input, url->UserName, url->UserNameLength, c.user, "user");
    ExpectPart(input, url->Password, url->PasswordLength, c.password, "password");
    ExpectPart(input, url->UrlPath, url->UrlPathLength, c.path, "path");
    ExpectPart(input, url->ExtraInfo, url->ExtraInfoLength, c.extra, "extra");
    // UrlWithoutExtra drops ExtraInfoLength characters from the end, leaving what precedes the "?"
    // or "#".
    EXPECT_EQ(url->UrlWithoutExtra, input.substr(0, input.size() - url->ExtraInfoLength));
    EXPECT_EQ(url->FileExt, c.ext);
  }
}

TEST(UrlSplit, RefusedTexts) {
  // Refused: texts with no colon or an empty scheme, a scheme with a space, a network path, and a
  // port that is not a number from 0 to 65535.
  for (const char* input : {"", "   ", "example.com", "no colon here", "\\\\server\\share\\x.txt", ":nothing",
                            "http://host:99999/", "http://host:abc/", "http://host:-1/", "ht tp://x"}) {
    EXPECT_FALSE(SplitUrl(input)) << input;
  }
  // Lengths are 16-bit, as ExpectPart's parameter shows, and this text is 70009 characters long.
  EXPECT_FALSE(SplitUrl("http://h/" + std::string(70000, 'a')));
}

TEST(UrlSplit, InputIsTrimmedAndUnquotedAndLengthsCountCharacters) {
  // Blanks around the text and the enclosing double quotes are removed before splitting, and
  // Scheme holds the cleaned text.
  const auto url = SplitUrl("  \"http://host/a.txt\"\t");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->Scheme, "http://host/a.txt");
  EXPECT_EQ(UrlPart(url->HostName, url->HostNameLength), "host");

  // Lengths count characters, not UTF-8 bytes: "пример.рф" is 9 characters in 17 bytes, and
  // UrlPart also takes a number of characters.
  const auto cyrillic = SplitUrl("http://пример.рф/файл.тхт");
  ASSERT_TRUE(cyrillic);
  EXPECT_EQ(cyrillic->HostNameLength, 9);
  EXPECT_EQ(UrlPart(cyrillic->HostName, cyrillic->HostNameLength), "пример.рф");
  EXPECT_EQ(cyrillic->UrlPathLength, 9);
  EXPECT_EQ(cyrillic->FileExt, "тхт");

  // FileExt keeps at most 260 characters, so the 300-character extension comes back cut.
  const auto longExt = SplitUrl("http://h/a." + std::string(300, 'x'));
  ASSERT_TRUE(longExt);
  EXPECT_EQ(longExt->FileExt, std::string(260, 'x'));
}

TEST(UrlHelpers, ProtocolIndex) {
  // Index 0 means no match; the lookup ignores case and the blanks and quotes around the text,
  // knows "sock" (19) but not "socks", and needs a name before the colon.
  EXPECT_EQ(kProtocolNames.size(), 41u);
  const struct { const char* input; int index; } cases[] = {
      {"no colon", 0},       {"HTTP://x", 2},       {" \"https://x\"", 3}, {"sock://h", 19},
      {"socks://h", 0},      {"javacript://x", 20}, {"vbcript://x", 21},   {"browser:x", 40},
      {"view-source:x", 37}, {"z39.50:x", 28},      {"zelt:x", 0},        {"unknown:x", 0},
      {"mailto:a@b", 7},     {":x", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ProtocolIndex(c.input), c.index) << c.input;
}

TEST(UrlHelpers, FileNameAndPrefix) {
  // For http, ftp and file URLs the file name is the last path segment and the prefix the URL
  // without extra info; mailto gives the address for both; gopher, news, res and the script
  // schemes give the whole URL and just the scheme with its colon; about gives an empty prefix.
  const struct { const char* input; const char* file; const char* prefix; } cases[] = {
      {"http://example/a/b.htm?x=1", "b.htm", "http://example/a/b.htm"},
      {"ftp://host/pub/", "", "ftp://host/pub/"},
      {"mailto:a@b.c?subject=hi", "mailto:a@b.c", "mailto:a@b.c"},
      {"mailto:a@b.c", "mailto:a@b.c", "mailto:a@b.c"},
      {"gopher://g/1", "gopher://g/1", "gopher:"},
      {"news:comp.lang", "news:comp.lang", "news:"},
      {"res://x.dll/1", "res://x.dll/1", "res:"},
      {"javascript:alert(1)", "javascript:alert(1)", "javascript:"},
      {"vbcript://y", "vbcript://y", "vbcript:"},
      {"about:blank", "about:blank", ""},
      {"file:///c:/x.txt#top", "file:///c:/x.txt", "file:///c:/x.txt"},
  };
  for (const auto& c : cases) {
    const auto url = SplitUrl(c.input);
    ASSERT_TRUE(url) << c.input;
    EXPECT_EQ(UrlFileName(*url), c.file) << c.input;
    EXPECT_EQ(UrlPrefix(*url), c.prefix) << c.input;
  }
}

TEST(UrlHelpers, ShortcutAndBrowserNames) {
  // The URL= line of an [InternetShortcut] section is read with names in any case and returned
  // without its query; a mailto URL, an empty value, another section or a missing file give "".
  EXPECT_EQ(UrlOfShortcutText("[InternetShortcut]\r\nURL=http://h/p.htm?q=1\r\n"), "http://h/p.htm");
  EXPECT_EQ(UrlOfShortcutText("[internetshortcut]\nurl=file:///c:/a.txt\n"), "file:///c:/a.txt");
  EXPECT_EQ(UrlOfShortcutText("[InternetShortcut]\r\nURL=mailto:a@b\r\n"), "");
  EXPECT_EQ(UrlOfShortcutText("[InternetShortcut]\r\nURL=\r\n"), "");
  EXPECT_EQ(UrlOfShortcutText("[Other]\r\nURL=http://h/\r\n"), "");
  EXPECT_EQ(UrlOfShortcut("/no/such/file.url"), "");

  // Known program names map to fixed names in any case; any other gives the file name without
  // ".exe" as written, so "opera.exe" gives "opera".
  const struct { const char* path; const char* name; } browsers[] = {
      {"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE", "Internet Explorer"},
      {"C:\\x\\chrome.exe", "Chrome"},      {"C:\\x\\RamblerBrowser.exe", "Rambler"},
      {"C:\\x\\browser.exe", "Yandex"},     {"C:\\x\\FireFox.exe", "Firefox"},
      {"C:\\x\\opera.exe", "opera"},        {"C:\\x\\a.exe", "a"}, {"C:\\x\\.exe", ""},
  };
  for (const auto& b : browsers) EXPECT_EQ(BrowserDisplayName(b.path), b.name) << b.path;
}

TEST(UrlHelpers, FavouritesWalkFilesFirstAndSkipsLinkedFolders) {
  namespace fs = std::filesystem;
  // Each line is the folder relative to the root, the file name and the URL, joined by the
  // separator; only files ending ".url" in any case that hold a shortcut URL are listed, so
  // notes.txt and nourl.url drop out.
  const fs::path root = fs::path(::testing::TempDir()) / "zelt_favourites";
  fs::remove_all(root);
  fs::create_directories(root / "B" / "Deep");
  fs::create_directories(root / "A");
  auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; };
  write(root / "top.url", "[InternetShortcut]\r\nURL=http://top/\r\n");
  write(root / "notes.txt", "[InternetShortcut]\r\nURL=http://not-a-shortcut/\r\n");
  write(root / "A" / "a.URL", "[InternetShortcut]\nURL=https://a/?q=1\n");
  write(root / "B" / "Deep" / "d.url", "[InternetShortcut]\nURL=ftp://d/\n");
  write(root / "B" / "nourl.url", "[Other]\nURL=http://x/\n");
  // A link back to the root, where the system makes one (not under Wine): not followed.
  std::error_code noLinks;
  // The error code lets the test go on where a link cannot be made.
  fs::create_directory_symlink(root, root / "B" / "loop", noLinks);

  std::vector<std::string> lines = Favourites(root.string(), "|");
  const std::string sep(1, fs::path::preferred_separator);
  // Files of a folder before its subfolders; subfolders in the order the system lists them.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "|top.url|http://top/");
  // Only the first line has a fixed place, so the subfolder lines are sorted before comparing.
  std::sort(lines.begin() + 1, lines.end());
  EXPECT_EQ(lines[1], "A|a.URL|https://a/?q=1");
  EXPECT_EQ(lines[2], "B" + sep + "Deep|d.url|ftp://d/");
  EXPECT_TRUE(Favourites((root / "missing").string(), "|").empty());
  fs::remove_all(root);
}

}  // namespace
}  // namespace zelt::dialogs
