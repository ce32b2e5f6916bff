/*
 * Tests the resource viewer, the DLL information window and the file information helpers against
 * PE fixtures in the source tree and executables in the system folder. The ResourceViewer fixture
 * shows a TfrmResource in each interface language; a test opens a file, selects tree paths, checks
 * the page and the info text, and saves each selection to a temp file compared with the fixture's
 * source bytes. Other tests list folders of DLLs, pin down size-on-disk rounding, attribute bits
 * and date text, read version data, and write and read back shortcuts. HoldForScreenshot keeps a
 * window up only when its environment variable is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/File.h"
#include "base/Utf.h"
#include "formats/win/DllInformation.h"
#include "formats/win/FileInformation.h"
#include "formats/win/ResourceViewer.h"

#include <objbase.h>  // after the headers above: it defines `interface`

namespace zelt::formats {
namespace {

const std::string kDir = std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/pe/";
// The same folder as a Windows path (the shell does not take forward slashes).
std::wstring WindowsPath(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  // After the slashes are turned round, a path that starts with a backslash has no drive, so Z: is
  // put in front: "/src/x/" becomes "Z:\src\x\".
  return path[0] == L'\\' ? L"Z:" + path : path;
}
const std::wstring kWideDir = WindowsPath(Utf8ToWide(kDir));

// A missing file reads as "<missing>", so a comparison fails with that text instead of matching an
// empty expectation.
std::string Bytes(const std::wstring& file) { return ReadFileBytes(WideToUtf8(file)).value_or("<missing>"); }

std::wstring TempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + name;
}

// The 40 bytes 0, 1, ... 39 that the fixtures store in their numbered custom types.
std::string Blob() {
  std::string blob;
  for (int i = 0; i < 40; ++i) blob += static_cast<char>(i);
  return blob;
}

// Keeps a window on screen for a screenshot when ZELT_SHOT_SECONDS is set.
void HoldForScreenshot(HWND hwnd) {
  const char* seconds = std::getenv("ZELT_SHOT_SECONDS");
  if (!seconds) return;
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  // A value atoi cannot read gives 0 seconds, so the loop ends at once.
  const DWORD until = GetTickCount() + 1000u * static_cast<DWORD>(std::atoi(seconds));
  while (GetTickCount() < until) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(20);
  }
}

class ResourceViewer : public ::testing::TestWithParam<tZeltParam_Language> {
 protected:
  void SetUp() override {
    SetInterfaceLanguage(GetParam());
    // This is set before showing, since showing activates the form; the tests open files
    // themselves through OpenFile.
    form.SetOpenOnFirstActivate(false);
    ASSERT_TRUE(form.ShowModeless(SW_SHOW));
  }
  void TearDown() override {
    // English is restored after each language so later suites see English texts.
    form.Close();
    SetInterfaceLanguage(zplEnglish);
  }
  TfrmResource form;
};

TEST_P(ResourceViewer, ShowsAndSavesEveryKindOfResource) {
  // Zero is success; the failing open near the end returns peNotMz instead.
  ASSERT_EQ(form.OpenFile(kWideDir + L"res32.exe", true), 0);
  const bool russian = GetParam() == zplRussian;

  // A group lists its icons; the page is the list.
  ASSERT_TRUE(form.SelectPath(L"Icon\\MAINICON"));
  EXPECT_EQ(form.Page(), 0);
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(form.Handle(), TfrmResource::idList)), 2);

  // page is the form's page for the selection: 1 for icons, cursors and bitmaps, 2 for strings and
  // menus, 3 for raw data. An empty expected skips the byte comparison; the icon and menu files
  // are checked in part after the loop.
  struct Case { std::wstring path; int page; std::wstring saved; std::string expected; };
  const Case cases[] = {
      {L"Icon\\MAINICON\\32 X 32 0 Colors", 1, L"zelt-icon.ico", ""},
      {L"Cursor\\POINTER\\32 X 32 1 Bit(s)", 1, L"zelt-cursor.cur", Bytes(kWideDir + L"src/cursor.cur")},
      {L"Bitmap\\CORE8", 1, L"zelt-core8.bmp", Bytes(kWideDir + L"src/core8.bmp")},
      {L"Bitmap\\V5", 1, L"zelt-v5.bmp", Bytes(kWideDir + L"src/v5.bmp")},
      {L"String\\1", 2, L"zelt-strings.txt", "1,  \"Open\"\r\n2,  \"Close\"\r\n"},
      {L"Menu\\MAINMENU", 2, L"zelt-menu.txt", ""},
      {L"RcData\\DATA", 3, L"zelt-data.bin", std::string("hello\0", 6)},
      {L"241\\1", 3, L"zelt-241.bin", Blob()},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(form.SelectPath(c.path)) << WideToUtf8(c.path);
    EXPECT_EQ(form.Page(), c.page) << WideToUtf8(c.path);
    EXPECT_NE(form.InfoText().find(russian ? L"Смещение: " : L"Offset: "), std::wstring::npos);
    const std::wstring file = TempFile(c.saved.c_str());
    ASSERT_TRUE(form.SaveSelectedTo(file)) << WideToUtf8(c.path);
    if (!c.expected.empty()) {
      EXPECT_EQ(Bytes(file), c.expected) << WideToUtf8(c.path);
    }
  }
  // An icon file starts with reserved 0, type 1 and an image count of 1, each a little-endian
  // 16-bit word.
  EXPECT_EQ(Bytes(TempFile(L"zelt-icon.ico")).substr(0, 6), std::string("\0\0\1\0\1\0", 6));
  EXPECT_NE(Bytes(TempFile(L"zelt-menu.txt")).find("  POPUP “Recent”\r\n"), std::string::npos);

  ASSERT_TRUE(form.SelectPath(L"Bitmap\\CORE8"));
  EXPECT_NE(form.InfoText().find(L"Image: 8x4"), std::wstring::npos);
  ASSERT_TRUE(form.SelectPath(L"Menu\\MAINMENU"));
  EXPECT_NE(form.PageText().find(L"POPUP “&File”"), std::wstring::npos);
  ASSERT_TRUE(form.SelectPath(L"RcData\\DATA"));
  EXPECT_NE(form.PageText().find(L"68 65 6C 6C 6F 00"), std::wstring::npos);
  ASSERT_TRUE(form.SelectPath(L"String\\1"));
  HoldForScreenshot(form.Handle());

  // A directory is not saved; a file that is not an image keeps the open one.
  ASSERT_TRUE(form.SelectPath(L"Icon"));
  // Item -1 clears the selection of every list item, so with a directory selected there is nothing
  // to save and SaveSelectedTo fails.
  ListView_SetItemState(GetDlgItem(form.Handle(), TfrmResource::idList), -1, 0, LVIS_SELECTED);
  EXPECT_FALSE(form.SaveSelectedTo(TempFile(L"zelt-none.bin")));
  // A shell script has no MZ header; the failed open leaves res32.exe loaded, as the bitmap
  // selection below proves.
  EXPECT_EQ(form.OpenFile(kWideDir + L"make_fixtures.sh", true), peNotMz);
  EXPECT_TRUE(form.SelectPath(L"Bitmap\\V4"));
}

TEST_P(ResourceViewer, OpensARealWineExecutable) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  // Only the presence of a menu and icons is checked, since the contents of a system executable
  // vary.
  ASSERT_EQ(form.OpenFile(std::wstring(system) + L"\\notepad.exe", true), 0);
  EXPECT_TRUE(form.SelectPath(L"Menu"));
  EXPECT_EQ(form.Page(), 0);
  EXPECT_GT(ListView_GetItemCount(GetDlgItem(form.Handle(), TfrmResource::idList)), 0);
  EXPECT_TRUE(form.SelectPath(L"Icon"));
  HoldForScreenshot(form.Handle());
}

INSTANTIATE_TEST_SUITE_P(Languages, ResourceViewer, ::testing::Values(zplEnglish, zplRussian));

TEST(DllInformation, ListsAFolderOfDllsWithVersionAndExports) {
  for (tZeltParam_Language language : {zplEnglish, zplRussian}) {
    SetInterfaceLanguage(language);
    TfrmDllInfo form;
    form.SetAskOnFirstActivate(false);
    ASSERT_TRUE(form.ShowModeless(SW_SHOW));
    EXPECT_TRUE(form.OpenFolder(kWideDir, true));
    HWND dlls = GetDlgItem(form.Handle(), TfrmDllInfo::idDlls);
    // The fixture folder lists two DLLs and the function list three entries; the system folder
    // afterwards must list more than 50.
    EXPECT_EQ(SendMessageW(dlls, LB_GETCOUNT, 0, 0), 2);
    HWND functions = GetDlgItem(form.Handle(), TfrmDllInfo::idFunctions);
    EXPECT_EQ(ListView_GetItemCount(functions), 3);
    EXPECT_GT(ListView_GetItemCount(GetDlgItem(form.Handle(), TfrmDllInfo::idInfo)), 5);
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_TRUE(form.OpenFolder(system, true));
    EXPECT_GT(SendMessageW(dlls, LB_GETCOUNT, 0, 0), 50);
    HoldForScreenshot(form.Handle());
    // The fixtures' src folder makes OpenFolder return false.
    EXPECT_FALSE(form.OpenFolder(kWideDir + L"src", true));
    form.Close();
  }
  SetInterfaceLanguage(zplEnglish);
}

TEST(FileInformation, SizesAttributesAndDates) {
  struct Case { uint64_t size, cluster, onDisk; };
  // Sizes round up to whole clusters: 4097 bytes with 4096-byte clusters take two, 8192 bytes, and
  // an empty file takes none.
  for (const Case& c : {Case{1, 4096, 4096}, Case{0, 4096, 0}, Case{4096, 4096, 4096}, Case{4097, 4096, 8192}})
    EXPECT_EQ(SizeOnDisk(c.size, c.cluster), c.onDisk);
  // AttributeSet maps the attribute bits to its own set, as these two pairs pin down: 0x11 becomes
  // 0x009 and 0x1020 becomes 0x110.
  EXPECT_EQ(AttributeSet(0x10 | 0x01), 0x009);
  EXPECT_EQ(AttributeSet(0x1000 | 0x20), 0x110);
  SYSTEMTIME t{};
  t.wYear = 2004;
  t.wMonth = 3;
  t.wDay = 7;
  t.wDayOfWeek = 1;
  t.wHour = 9;
  t.wMinute = 5;
  // The day is padded to two places with a space and the time to two digits with zeros.
  EXPECT_EQ(DateTimeText(t), L"Monday, March  7, 2004, 09:05:00");
  tFileInformationEx info;
  ASSERT_TRUE(GetFileInformationEx(kWideDir + L"exports32.dll", info));
  EXPECT_TRUE(info.hasVersion);
  // Index 2 of the version strings holds the file version here.
  EXPECT_EQ(info.strings[2], L"2.0.0.1");
  EXPECT_EQ(info.fileKind, L"Dynamic Link Library (DLL)");
  EXPECT_EQ(info.size, 3584u);
  // The icon belongs to the caller, so it is destroyed.
  if (info.icon) DestroyIcon(info.icon);
}

TEST(FileInformation, ShortcutsRoundTripAndNeverOverwrite) {
  // Shortcuts are read and written through COM, so it is initialised here and uninitialised at the
  // end.
  CoInitialize(nullptr);
  const std::wstring link = TempFile(L"zelt-test.lnk");
  // Leftovers from an earlier run are removed so the first write gets the plain name.
  DeleteFileW(link.c_str());
  DeleteFileW(TempFile(L"zelt-test (Shortcut 1).lnk").c_str());
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  tShortCutInfo info;
  info.target = std::wstring(system) + L"\\notepad.exe";
  info.arguments = L"readme.txt";
  info.description = L"Zelt test";
  info.runKind = 1;
  EXPECT_EQ(WriteShortCut(link, info), link);
  // The second write finds the file present and returns a new name with " (Shortcut 1)" rather
  // than overwriting.
  EXPECT_EQ(WriteShortCut(link, info), TempFile(L"zelt-test (Shortcut 1).lnk"));
  tShortCutInfo back;
  ASSERT_TRUE(ReadShortCut(link, back));
  EXPECT_EQ(back.arguments, L"readme.txt");
  EXPECT_EQ(back.description, L"Zelt test");
  EXPECT_EQ(back.target, info.target);
  // Wine 8's link object does not keep the show command through a save, so the run kinds are
  // checked on the mapping itself.
  struct Show { int show, kind; };
  // Hidden maps to run kind 3, normal to 0, maximised to 2, both minimised forms to 1 and
  // SW_SHOWNA to 0.
  for (const Show& c : {Show{SW_HIDE, 3}, Show{SW_SHOWNORMAL, 0}, Show{SW_SHOWMAXIMIZED, 2},
                        Show{SW_SHOWMINIMIZED, 1}, Show{SW_SHOWMINNOACTIVE, 1}, Show{SW_SHOWNA, 0}})
    EXPECT_EQ(RunKindOfShowCommand(c.show), c.kind) << c.show;
  // Each run kind from 0 to 3 survives the trip to a show command and back.
  for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(RunKindOfShowCommand(ShowCommandOfRunKind(kind)), kind);
  // A missing shortcut reads as false.
  EXPECT_FALSE(ReadShortCut(TempFile(L"zelt-no-such.lnk"), back));
  DeleteFileW(link.c_str());
  DeleteFileW(TempFile(L"zelt-test (Shortcut 1).lnk").c_str());
  CoUninitialize();
}

}  // namespace
}  // namespace zelt::formats
