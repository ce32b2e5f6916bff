// The drive and file windows in-process: the information window, the size calculators, the
// folder choice and the drive browser, in both languages. With ZELT_TEST_DRIVES=1 (a prefix made
// by tests/cli/drive_windows.sh) also the extra drives: D: CD-ROM without a disc, E: removable
// with serial 1234-ABCD, F: not ready, G: a drive whose target the script lets this test remove.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/File.h"
#include "base/Utf.h"
#include "dialogs/win/Browsers.h"
#include "formats/DiskSize.h"
#include "formats/win/InfoAbout.h"
#include "search/win/CrcWindows.h"
#include "search/win/SearchUi.h"
#include "search/win/SizeCalculators.h"
#include "sysinfo/DriveInfo.h"
#include "sysinfo/win/DriveProperties.h"
#include "sysinfo/win/DriveRecords.h"
#include "WindowTestKit.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using testkit::ControlText;
using testkit::Pump;
using testkit::Screenshot;

// Only the exact value "1" turns on the extra-drive checks.
bool TestDrives() {
  const char* v = std::getenv("ZELT_TEST_DRIVES");
  return v && std::string(v) == "1";
}

// Formats a number the way the windows do, with the locale's digit grouping, so expected texts
// match on any system.
std::string Count(uint64_t value) { return formats::CountText(value, sysinfo::LocaleNumberStyle()); }

// Reads a list view cell into a zeroed 512-slot buffer of at most 511 characters.
std::wstring Cell(HWND list, int row, int column) {
  wchar_t text[512] = {};
  ListView_GetItemText(list, row, column, text, 511);
  return text;
}

// Runs once per interface language, each time in its own temporary folder with an empty tree/sub.
class DriveWindows : public ::testing::TestWithParam<tZeltParam_Language> {
 protected:
  void SetUp() override {
    SetInterfaceLanguage(GetParam());
    ru_ = GetParam() == zplRussian;
    dir_ = fs::temp_directory_path() / ("zelt-drive-windows-" + std::to_string(GetParam()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "tree" / "sub");
  }
  // Clears read-only and hidden attributes on every entry first, because Windows refuses to delete
  // read-only files and remove_all would then leave the folder behind.
  void TearDown() override {
    SetInterfaceLanguage(zplEnglish);
    for (auto& e : fs::recursive_directory_iterator(dir_))
      SetFileAttributesW(e.path().wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).u8string(); }
  void Write(const std::string& name, const std::string& bytes) { WriteFileBytes(Path(name), bytes); }
  // Appends the language to a screenshot name so the two runs keep separate images.
  std::string Shot(const std::string& name) const { return name + (ru_ ? "_ru" : "_en"); }

  bool ru_ = false;
  fs::path dir_;
};

TEST_P(DriveWindows, InfoAboutAFileShowsSizesAndAttributeLetters) {
  Write("one.txt", "1");
  const std::string file = Path("one.txt");
  // READONLY (0x01) plus ARCHIVE (0x20) gives 0x21, the value expected in row 9 below.
  SetFileAttributesW(Utf8ToWide(file).c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  formats::TfrmInfoAbout form(formats::iakFile, file);
  ASSERT_TRUE(form.Exists());
  ASSERT_TRUE(form.ShowModeless(SW_SHOWNORMAL));
  Pump();
  const auto value = [&](int row) { return WideToUtf8(ControlText(form.Handle(), formats::TfrmInfoAbout::idValue0 + row)); };
  // Row 9 shows the raw attributes as hexadecimal with a 0x prefix, then their letters in the
  // order R then A.
  EXPECT_EQ(value(9), "0x00000021   (RA)");
  EXPECT_EQ(value(4), ru_ ? "1 байтов" : "1 bytes");
  const uint32_t cluster = sysinfo::ClusterSizeOfPath(file);
  ASSERT_GT(cluster, 0u);
  // Row 5 is the size on disk: one byte still takes a whole cluster of the file's volume.
  EXPECT_EQ(value(5), Count(cluster) + (ru_ ? " байтов" : " bytes"));  // one byte takes a cluster
  EXPECT_EQ(WideToUtf8(ControlText(form.Handle(), formats::TfrmInfoAbout::idTitle0 + 7)), ru_ ? "Изменён" : "Modified");
  wchar_t caption[128] = {};
  GetWindowTextW(form.Handle(), caption, 127);
  EXPECT_EQ(WideToUtf8(caption), ru_ ? "Информация о файле" : "Information about the file");
  Screenshot(form.Handle(), Shot("info_about_file"));
  form.Close();
}

// The tree holds four files: a.txt, the empty .dot, hidden.txt and sub/b.bin. Its only folder is
// sub.
TEST_P(DriveWindows, InfoAboutAFolderCountsItsWholeTree) {
  Write("tree/a.txt", "12345");
  Write("tree/.dot", "");
  Write("tree/sub/b.bin", std::string(5000, 'x'));
  Write("tree/hidden.txt", "h");
  SetFileAttributesW(Utf8ToWide(Path("tree/hidden.txt")).c_str(), FILE_ATTRIBUTE_HIDDEN);
  formats::TfrmInfoAbout form(formats::iakFolder, Path("tree"));
  ASSERT_TRUE(form.Exists());
  ASSERT_TRUE(form.ShowModeless(SW_SHOWNORMAL));
  // Hidden files and dot files are counted like any other.
  const std::string contains = ru_ ? "Файлов: 4, Папки: 1" : "Files: 4, Folders: 1";
  const auto value = [&](int row) { return WideToUtf8(ControlText(form.Handle(), formats::TfrmInfoAbout::idValue0 + row)); };
  // Polls up to 200 times, about two seconds, for the count to appear, since the window fills row
  // 5 some time after it is shown.
  for (int i = 0; i < 200 && value(5) != contains; ++i) Pump(1), Sleep(10);
  Pump();
  EXPECT_EQ(value(5), contains);
  // 5 + 5000 + 1 = 5006 bytes. The empty .dot adds nothing.
  EXPECT_EQ(value(3), Count(5 + 5000 + 1) + (ru_ ? " байтов" : " bytes"));
  const uint32_t cluster = sysinfo::ClusterSizeOfPath(Path("tree"));
  // The size on disk adds the rounded size of each non-empty file. The empty .dot is left out of
  // the sum.
  EXPECT_EQ(value(4), Count(formats::SizeOnDisk(5, cluster) + formats::SizeOnDisk(5000, cluster) +
                            formats::SizeOnDisk(1, cluster)) + (ru_ ? " байтов" : " bytes"));
  EXPECT_NE(value(7).find("(D"), std::string::npos);
  Screenshot(form.Handle(), Shot("info_about_folder"));
  form.Close();
}

// Each case must show the error page: a drive root asked for as a folder, a missing file, a folder
// asked for as a file, and a drive letter Q.
TEST_P(DriveWindows, InfoAboutMissingObjectsShowsTheErrorPage) {
  struct Case {
    int kind;
    std::string path;
    const char *en, *ru;
  } cases[] = {{formats::iakFolder, "C:\\", "Incorrect path name", "Неправильное имя пути"},
               {formats::iakFile, Path("missing.txt"), "Incorrect file name", "Неправильное имя файла"},
               {formats::iakFile, Path("tree"), "Incorrect file name", "Неправильное имя файла"},
               {formats::iakDrive, "Q:", "Incorrect drive name", "Неверное имя диска"}};
  for (const Case& c : cases) {
    // Skips the Q case where the machine really has a Q drive; bit 16 ('Q' - 'A') of
    // GetLogicalDrives is set then.
    if (c.kind == formats::iakDrive && (GetLogicalDrives() & (1u << ('Q' - 'A')))) continue;
    formats::TfrmInfoAbout form(c.kind, c.path);
    EXPECT_FALSE(form.Exists()) << c.path;
    ASSERT_TRUE(form.ShowModeless(SW_SHOWNORMAL));
    EXPECT_EQ(WideToUtf8(ControlText(form.Handle(), formats::TfrmInfoAbout::idError)), ru_ ? c.ru : c.en);
    wchar_t caption[128] = {};
    GetWindowTextW(form.Handle(), caption, 127);
    // On the error page the caption holds only the prefix of the usual title.
    EXPECT_EQ(WideToUtf8(caption), ru_ ? "Информация о" : "Information about the ");
    if (c.kind == formats::iakFolder) Screenshot(form.Handle(), Shot("info_about_error"));
    form.Close();
  }
  // A bare lowercase letter is accepted as a drive name.
  EXPECT_TRUE(formats::InfoAboutObjectExists(formats::iakDrive, "c"));
  EXPECT_TRUE(formats::InfoAboutObjectExists(formats::iakFolder, Path("tree")));
  if (TestDrives()) {
    // The prepared F: drive is not ready, so it does not count as existing.
    EXPECT_FALSE(formats::InfoAboutObjectExists(formats::iakDrive, "F:\\"));
  }
}

TEST_P(DriveWindows, PropertiesWindowShowsEachPage) {
  Write("one.txt", "1");
  SetFileAttributesW(Utf8ToWide(Path("one.txt")).c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  sysinfo::tDeviceInformation device;
  sysinfo::tDirInformation folder;
  sysinfo::tFileInformation file;
  ASSERT_TRUE(sysinfo::ReadDeviceInformation('c', device));
  ASSERT_TRUE(sysinfo::ReadDirInformation(Path("tree"), folder));
  ASSERT_TRUE(sysinfo::ReadFileInformation(Path("one.txt"), file));
  EXPECT_FALSE(sysinfo::ReadDirInformation("C:\\", folder));  // a root is no folder here
  // Reads the folder again, so the record holds tree whatever the failed root read left in it.
  ASSERT_TRUE(sysinfo::ReadDirInformation(Path("tree"), folder));
  EXPECT_EQ(file.sizeOnDisk, sysinfo::ClusterSizeOfPath(Path("one.txt")));
  EXPECT_EQ(device.clusterSize, sysinfo::ClusterSizeOfPath("C:\\"));
  const char* names[] = {"properties_device", "properties_folder", "properties_file"};
  // Each page's last row must start with these texts. The file page shows the attributes without a
  // 0x prefix and with the letters A before R, unlike the information window.
  const std::string last[] = {sysinfo::HexAttributes(device.fileSystemFlags, "$"),
                              sysinfo::HexAttributes(folder.attributes, "") + "   (D)", "00000021   (AR)"};  // the properties order: D A R S H
  for (int page = 0; page < 3; ++page) {
    sysinfo::TfrmDisplayDriveInfo form(page, device, folder, file);
    ASSERT_TRUE(form.ShowModeless(SW_SHOWNORMAL));
    Pump();
    // The device and file pages have 11 rows and the folder page has 5. Only the last row is
    // compared.
    const int rows = page == 0 ? 11 : page == 1 ? 5 : 11;
    const std::string value = WideToUtf8(ControlText(form.Handle(), sysinfo::TfrmDisplayDriveInfo::idValue0 + rows - 1));
    EXPECT_EQ(value.substr(0, last[page].size()), last[page]);
    Screenshot(form.Handle(), Shot(names[page]));
    form.Close();
  }
}

TEST_P(DriveWindows, FileSizeCalculatorAddsFilesAndFollowsTheDrive) {
  Write("one.txt", "1");
  Write("empty.bin", "");
  // Two paths separated by a newline answer a chooser that allows several files.
  std::string answer = Path("one.txt") + "\n" + Path("empty.bin");
  search::SetFileChooser([&](HWND, const search::FileDialogRequest& r) {
    EXPECT_TRUE(r.multiple);
    // Answers the two paths once and an empty string on any later call, so only the first request
    // adds files.
    return std::exchange(answer, std::string());
  });
  search::TfrmCalcFileSize form;
  ASSERT_TRUE(form.ShowModeless(SW_SHOWNORMAL));  // the first activation asks for files
  Pump();
  HWND list = GetDlgItem(form.Handle(), search::TfrmCalcFileSize::idList);
  ASSERT_EQ(ListView_GetItemCount(list), 2);
  HWND box = GetDlgItem(form.Handle(), search::TfrmCalcFileSize::idDrives);
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  // The expected sizes use the cluster of the current directory's drive, taken from its first
  // character, since the calculator starts on that drive.
  const uint32_t cluster = sysinfo::ReadClusterSize(*sysinfo::SystemDriveSource(), static_cast<char>(current[0]));
  // Columns are size on disk, size and name. The one-byte file takes one cluster on disk, and the
  // empty file takes 0.
  EXPECT_EQ(WideToUtf8(Cell(list, 0, 1)), Count(cluster));
  EXPECT_EQ(WideToUtf8(Cell(list, 0, 2)), "1");
  EXPECT_EQ(WideToUtf8(Cell(list, 0, 3)), "one.txt");
  EXPECT_EQ(WideToUtf8(Cell(list, 1, 1)), "0");
  // The total is the sum of the on-disk column: one cluster plus 0.
  EXPECT_EQ(WideToUtf8(ControlText(form.Handle(), search::TfrmCalcFileSize::idTotal)), Count(cluster));
  Screenshot(form.Handle(), Shot("calc_file_size"));
  // Every other drive: the rows and the total follow its cluster size (none when unreadable).
  const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    SendMessageW(box, CB_SETCURSEL, i, 0);
    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(search::TfrmCalcFileSize::idDrives, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
    wchar_t text[300] = {};
    SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    // The drive letter is read from the second character of the combo entry's text. An unreadable
    // drive gives a cluster size of 0 and leaves the cells empty.
    const uint32_t c = sysinfo::ReadClusterSize(*sysinfo::SystemDriveSource(), static_cast<char>(text[1]));
    EXPECT_EQ(WideToUtf8(Cell(list, 0, 1)), c ? Count(c) : "") << WideToUtf8(text);
    EXPECT_EQ(WideToUtf8(ControlText(form.Handle(), search::TfrmCalcFileSize::idTotal)), c ? Count(c) : "");
    if (text[1] == L'F' && TestDrives()) {
      EXPECT_EQ(c, 0u);
    }
  }
  search::SetFileChooser(nullptr);
  form.Close();
}

TEST_P(DriveWindows, BlockSizeCalculatorFillsAndRefuses) {
  testkit::PromptRecorder prompts;
  search::TfrmCalcBlockSize form(nullptr);
  ASSERT_TRUE(form.ShowModeless(SW_SHOWNORMAL));
  HWND h = form.Handle();
  HWND go = GetDlgItem(h, search::TfrmCalcBlockSize::idGo);
  // Go stays disabled until both record size fields hold text.
  EXPECT_FALSE(IsWindowEnabled(go));
  SetDlgItemTextW(h, search::TfrmCalcBlockSize::idMin, L"1000");
  SetDlgItemTextW(h, search::TfrmCalcBlockSize::idMax, L"1000");
  EXPECT_TRUE(IsWindowEnabled(go));
  SendMessageW(h, WM_COMMAND, search::TfrmCalcBlockSize::idGo, 0);
  HWND list = GetDlgItem(h, search::TfrmCalcBlockSize::idList);
  ASSERT_EQ(ListView_GetItemCount(list), 1);
  // One row for one record size. The test fixes the texts of its fourth and fifth columns for
  // 1000-byte records.
  EXPECT_EQ(WideToUtf8(Cell(list, 0, 3)), Count(4000));
  EXPECT_EQ(WideToUtf8(Cell(list, 0, 4)), "96");
  Pump();
  Screenshot(h, Shot("calc_block_size"));
  SetDlgItemTextW(h, search::TfrmCalcBlockSize::idMax, L"5000");
  SendMessageW(h, WM_COMMAND, search::TfrmCalcBlockSize::idGo, 0);
  // A maximum of 5000 is refused with a prompt, and the earlier rows are left as they were.
  ASSERT_EQ(prompts.texts.size(), 1u);
  EXPECT_EQ(WideToUtf8(prompts.texts[0]), ru_ ? "Некорректный размер записи (мин. и/или мах.)" : "Incorrect record size (min. and/or max.)");
  EXPECT_EQ(ListView_GetItemCount(list), 1);  // the rows stay
  SetDlgItemTextW(h, search::TfrmCalcBlockSize::idMax, L"");
  // Choosing block size 63 with the maximum field empty raises the same kind of prompt.
  SendMessageW(GetDlgItem(h, search::TfrmCalcBlockSize::idBlock), CB_SETCURSEL, 63, 0);
  SendMessageW(h, WM_COMMAND, MAKEWPARAM(search::TfrmCalcBlockSize::idBlock, CBN_SELCHANGE), 0);
  EXPECT_EQ(prompts.texts.size(), 2u);  // another block size with an empty field
  SetDlgItemTextW(h, search::TfrmCalcBlockSize::idMin, L"1");
  SetDlgItemTextW(h, search::TfrmCalcBlockSize::idMax, L"65536");
  SendMessageW(h, WM_COMMAND, search::TfrmCalcBlockSize::idGo, 0);
  // Record sizes 1 to 65536 give one row each.
  EXPECT_EQ(ListView_GetItemCount(list), 65536);
  // Only digits are typed into the record fields.
  HWND min = GetDlgItem(h, search::TfrmCalcBlockSize::idMin);
  SetWindowTextW(min, L"");
  // The letter is dropped and the digit kept, so the field ends up holding only "7".
  SendMessageW(min, WM_CHAR, L'x', 1);
  SendMessageW(min, WM_CHAR, L'7', 1);
  EXPECT_EQ(ControlText(h, search::TfrmCalcBlockSize::idMin), L"7");
  form.Close();
}

TEST_P(DriveWindows, SelectFolderReturnsTheChosenFolderAndAnswersTheCrcWindow) {
  std::string folder = Path("tree\\sub");
  testkit::WhenWindowAppears ok(ru_ ? L"Выбор папки" : L"Selecting a folder", [&](HWND w) {
    Pump();
    Screenshot(w, Shot("select_folder"));
    // Id 103 confirms the choice, so SelectFolder returns true.
    testkit::Click(w, 103);
  });
  ASSERT_TRUE(dialogs::SelectFolder(nullptr, folder, true, dialogs::spInformation));
  EXPECT_TRUE(ok.Done());
  // The folder comes back with a trailing backslash added.
  EXPECT_EQ(folder, Path("tree\\sub") + "\\");

  // The CRC window's Open reaches SelectFolder through the program's folder chooser.
  dialogs::InstallFolderChooser();
  search::TfrmCrcFolder crc;
  ASSERT_TRUE(crc.ShowModeless(SW_SHOWNORMAL));
  testkit::WhenWindowAppears seen(ru_ ? L"Выбор папки" : L"Selecting a folder",
                                  [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); });
  SendMessageW(crc.Handle(), WM_COMMAND, search::TfrmCrcFolder::idCreation, 0);
  SendMessageW(crc.Handle(), WM_COMMAND, search::TfrmCrcFolder::idCreateOpen, 0);
  EXPECT_TRUE(seen.Done());
  crc.Close();
  // Resets the chooser that InstallFolderChooser set, so later tests do not open the real dialog.
  search::SetFolderChooser(nullptr);
}

// Returns the first child of `parent` whose text starts with `prefix`, or null. rfind with
// position 0 tests only for a match at the start. Texts beyond 299 characters are cut short.
HTREEITEM ChildWithText(HWND tree, HTREEITEM parent, const std::wstring& prefix) {
  for (HTREEITEM c = TreeView_GetChild(tree, parent); c; c = TreeView_GetNextSibling(tree, c)) {
    wchar_t text[300] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = c;
    item.pszText = text;
    item.cchTextMax = 299;
    TreeView_GetItem(tree, &item);
    if (std::wstring(text).rfind(prefix, 0) == 0) return c;
  }
  return nullptr;
}

TEST_P(DriveWindows, BrowseDriveReturnsTheChosenRoot) {
  sysinfo::tDriveTable table = sysinfo::ListDrives(sysinfo::kAllDriveTypes, false);
  testkit::WhenWindowAppears pick(ru_ ? L"Обзор дисков" : L"Browse of drives", [&](HWND w) {
    HWND tree = GetDlgItem(w, 101);
    HTREEITEM c = ChildWithText(tree, TreeView_GetRoot(tree), L"[C]");
    TreeView_SelectItem(tree, c);
    Pump();
    Screenshot(w, Shot("browse_drive"));
    testkit::Click(w, 102);
  });
  // Picking the [C] item and pressing 102 returns the root path of C.
  EXPECT_EQ(dialogs::BrowseDrive(table, "", false), "C:\\");
  EXPECT_TRUE(pick.Done());
}

// A drive turned not ready while the browser is open leaves its tree at the device change.
TEST_P(DriveWindows, TestDrivesNotReadyDriveLeavesBrowseDrive) {
  if (!TestDrives()) GTEST_SKIP() << "needs the drive prefix of tests/cli/drive_windows.sh";
  const char* target = std::getenv("ZELT_TEST_DRIVE_G");
  ASSERT_NE(target, nullptr);
  sysinfo::tDriveTable table = sysinfo::ListDrives(sysinfo::kAllDriveTypes, false);
  ASSERT_GE(table['G' - 'A'].driveIndex, 0);
  EXPECT_LT(table['F' - 'A'].driveIndex, 0);  // not ready: never listed
  bool had = false, gone = false;
  testkit::WhenWindowAppears act(ru_ ? L"Обзор дисков" : L"Browse of drives", [&](HWND w) {
    HWND tree = GetDlgItem(w, 101);
    had = ChildWithText(tree, TreeView_GetRoot(tree), L"[G]") != nullptr;
    // The drive target is a Unix path. Under Z: with slashes turned into backslashes it becomes a
    // Windows path that can be renamed.
    std::wstring unix = L"Z:" + Utf8ToWide(target);  // Wine's Z: is the Unix root
    for (wchar_t& c : unix) c = c == L'/' ? L'\\' : c;
    // Renaming the target away makes G unreadable, and the device-change message makes the browser
    // rebuild its tree without G. The name is restored before the window closes.
    MoveFileW(unix.c_str(), (unix + L".away").c_str());
    SendMessageW(w, WM_DEVICECHANGE, 0x8004, 0);
    gone = ChildWithText(tree, TreeView_GetRoot(tree), L"[G]") == nullptr;
    MoveFileW((unix + L".away").c_str(), unix.c_str());
    PostMessageW(w, WM_CLOSE, 0, 0);
  });
  // Closing the browser answers an empty path, and the table passed in is updated with G gone.
  EXPECT_EQ(dialogs::BrowseDrive(table, "", false), "");
  EXPECT_TRUE(had);
  EXPECT_TRUE(gone);
  EXPECT_LT(table['G' - 'A'].driveIndex, 0);  // the changed table is handed back
}

TEST(TestDrives, ReportShowsTheExtraDrives) {
  if (!TestDrives()) GTEST_SKIP() << "needs the drive prefix of tests/cli/drive_windows.sh";
  const sysinfo::DriveSource& s = *sysinfo::SystemDriveSource();
  EXPECT_EQ(s.DriveType('D'), static_cast<uint32_t>(sysinfo::dtCdRom));
  EXPECT_EQ(s.ProbeStatus('D'), sysinfo::dsEmpty);
  EXPECT_EQ(s.DriveType('E'), static_cast<uint32_t>(sysinfo::dtRemovable));
  EXPECT_EQ(s.ProbeStatus('F'), sysinfo::dsNotReady);
  sysinfo::tDeviceInfo e;
  ASSERT_TRUE(sysinfo::ReadDriveInfo(s, 'E', e));
  EXPECT_EQ(e.serial, "1234-ABCD");
  EXPECT_EQ(e.volumeName, "ZELTTEST");
  const auto report = sysinfo::DeviceParameterRows(s, zplEnglish, sysinfo::LocaleNumberStyle());
  std::vector<std::string> f;
  bool inF = false;
  // A header row starts each drive's block. The loop gathers the captions of non-empty rows under
  // F's header until the next header.
  for (const auto& r : report.rows) {
    if (r.kind == sysinfo::rkHeader) inF = r.driveLetter == 'F';
    else if (inF && r.kind != sysinfo::rkEmpty) f.push_back(r.caption);
  }
  EXPECT_EQ(f.size(), 2u);  // type and status only
  // Disk 0 answers its geometry; the CD door has no device (nothing may break).
  sysinfo::DiskGeometry g;
  EXPECT_TRUE(s.Geometry(0, g));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DriveWindows, ::testing::Values(zplEnglish, zplRussian));

}  // namespace
}  // namespace zelt
