#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <fstream>

#include "base/File.h"
#include "base/Utf.h"
#include "base/WinCommandLine.h"
#include "formats/win/ArchiverRun.h"

namespace zelt::formats {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> SystemSplit(const std::string& line) {
  int argc = 0;
  // CommandLineToArgvW allocates the argument array in one block, released by LocalFree after the
  // strings have been copied out.
  LPWSTR* argv = CommandLineToArgvW(Utf8ToWide(line).c_str(), &argc);
  std::vector<std::string> out;
  for (int i = 0; i < argc; ++i) out.push_back(WideToUtf8(argv[i]));
  LocalFree(argv);
  return out;
}

TEST(WinCommandLineSystem, QuotedArgumentsSurviveCommandLineToArgvW) {
  // Arguments with blanks, trailing backslashes, lone or escaped quotes, Cyrillic text and a tab
  // must each come back unchanged after quoting and splitting.
  const std::vector<std::string> args = {"x", "with blank", "C:\\a b\\", "\\\\server\\share\\", "q\"", "\"", "\\\"",
                                         "a\\\\\"\\", "Кириллица \"в кавычках\"", "tab\there", "-y", "E:\\"};
  std::string line = QuoteWindowsArgument("C:\\Program Files\\arj.exe");
  for (const auto& a : args) line += " " + QuoteWindowsArgument(a);
  std::vector<std::string> expected = {"C:\\Program Files\\arj.exe"};
  expected.insert(expected.end(), args.begin(), args.end());
  EXPECT_EQ(SystemSplit(line), expected);
  // Our reader agrees with the system's on odd lines too.
  for (const char* odd : {"p \"a\"\"b\" c", "\"C:\\a b\\\"x y", "p \"T\\\" next", "p a\\\\\\\"b", "p \"\"", "p \"\"\"\"\"\" x",
                          "p  -g\"pass word\" \"a\"\\ !\"l\""})
    EXPECT_EQ(SplitWindowsCommandLine(odd), SystemSplit(odd)) << odd;
}

std::string ShortPath(const std::string& path) {
  wchar_t buffer[MAX_PATH * 2];
  // When the name fits, the result is its length without the terminator, so the wide string takes
  // exactly n characters.
  const DWORD n = GetShortPathNameW(Utf8ToWide(path).c_str(), buffer, MAX_PATH * 2);
  EXPECT_GT(n, 0u);
  // The short name must not hold the Cyrillic letter of the folder name, so it can be written in
  // the ANSI code page; this needs short names on the temporary volume.
  EXPECT_EQ(std::wstring(buffer, n).find(L'Т'), std::wstring::npos);
  return WideToUtf8(std::wstring(buffer, n));
}

class ArchiverRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A Cyrillic word and blanks in the root force quoting and short names; the tick count keeps
    // separate runs apart.
    root_ = fs::temp_directory_path() / fs::u8path("zelt run Тест " + std::to_string(GetTickCount()));
    fs::create_directories(root_ / "temp");
    fs::create_directories(root_ / "src dir");
    fs::create_directories(root_ / "out");
    for (const char* kind : {"arj.exe", "cabarc.exe", "lha.exe", "rar.exe"})
      fs::copy_file(fs::u8path(std::string(ZELT_BINARY_DIR) + "/archiver_standin.exe"), root_ / kind);
    Write("src dir/a.txt", "a");
    Write("src dir/b c.txt", "b");
    SetEnvironmentVariableW(L"ZELT_STANDIN_LOG", (root_ / "standin.log").wstring().c_str());
    // Values left by an earlier test are cleared, since the environment belongs to the whole
    // process.
    SetEnvironmentVariableW(L"ZELT_STANDIN_EXIT", nullptr);
    SetEnvironmentVariableW(L"ZELT_STANDIN_ARCHIVE", nullptr);
    SetEnvironmentVariableW(L"ZELT_STANDIN_WAIT", nullptr);
  }
  void TearDown() override {
    // The error_code form keeps a failed removal from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string P(const std::string& rel) const { return WideToUtf8((root_ / fs::u8path(rel)).wstring()); }
  void Write(const std::string& rel, const std::string& bytes) { ASSERT_TRUE(WriteFileBytes(P(rel), bytes)); }
  // Removing the log after reading makes each call return only what was written since the previous
  // one, or an empty string when nothing ran.
  std::string Log() {
    std::string log = ReadFileBytes(P("standin.log")).value_or("");
    fs::remove(root_ / "standin.log");
    return log;
  }
  ArchiveRequest Request(tArchiveExecute kind, ArchiveOperation op, const std::string& archive) {
    ArchiveRequest r;
    r.kind = kind;
    r.operation = op;
    r.exe = P(ArchiverProgramName(kind));
    r.archive = P(archive);
    r.commentFile = P("temp\\Zelt0.txt");
    r.listFile = P("temp\\Zelt0.lst");
    return r;
  }
  std::string Temp() const { return P("temp") + "\\"; }
  fs::path root_;
};

TEST_F(ArchiverRunTest, UnpackLinesReachTheArchiverByteForByte) {
  Write("x.rar", "rar");
  auto r = Request(_aeArchveRar, ArchiveOperation::Unpack, "x.rar");
  r.folder = P("out");
  r.answer = 1;
  ASSERT_TRUE(RunArchiver(r, Temp()).ok);
  // The output folder gets a trailing backslash, doubled before the closing quote so the quote is
  // not escaped; unpacking runs in the test's own current folder.
  EXPECT_EQ(Log(), "line=\"" + P("rar.exe") + "\" x -y \"" + P("x.rar") + "\" \"" + P("out") + "\\\\\"\nfolder=" +
                       WideToUtf8(fs::current_path().wstring()) + "\n");
  auto a = Request(_aeArchveArj, ArchiveOperation::Unpack, "x.arj");
  // A folder already ending in a backslash still yields a single one, doubled; the quote inside
  // the password is escaped within its quotes.
  a.folder = P("out") + "\\";
  a.password = "pa ss\"";
  ASSERT_TRUE(RunArchiver(a, Temp()).ok);
  const std::string log = Log();
  EXPECT_NE(log.find("line=\"" + P("arj.exe") + "\" x -g\"pa ss\\\"\" \"" + P("x.arj") + "\" \"" + P("out") + "\\\\\"\n"),
            std::string::npos)
      << log;
}

TEST_F(ArchiverRunTest, PackingWritesListAndCommentFilesAndReplacesOnlyOnSuccess) {
  Write("made.rar", "NEW ARCHIVE");
  Write("old.rar", "OLD ARCHIVE");
  auto r = Request(_aeArchveRar, ArchiveOperation::AddSeveral, "old.rar");
  r.files = {P("src dir\\a.txt"), P("src dir\\b c.txt")};
  r.comment = "a comment";
  r.password = "pw";
  r.level = 5;
  // Exit code 3: the old archive stays byte-identical and nothing is left behind.
  SetEnvironmentVariableW(L"ZELT_STANDIN_EXIT", L"3");
  SetEnvironmentVariableW(L"ZELT_STANDIN_ARCHIVE", Utf8ToWide(P("made.rar")).c_str());
  ArchiverOutcome out = RunArchiver(r, Temp());
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.error.find("exit code 3"), std::string::npos) << out.error;
  // The error message must not echo the password.
  EXPECT_EQ(out.error.find("pw"), std::string::npos) << "no password in the message";
  EXPECT_EQ(ReadFileBytes(P("old.rar")), "OLD ARCHIVE");
  EXPECT_TRUE(fs::is_empty(root_ / "temp")) << "list, comment and temporary archive removed";
  const std::string log = Log();
  EXPECT_NE(log.find(" a -ep1 -m5 -z\"" + P("temp\\Zelt0.txt") + "\" -p\"pw\" \""), std::string::npos) << log;
  // The file list is passed as an @ argument after the archive.
  EXPECT_NE(log.find("\" @\"" + P("temp\\Zelt0.lst") + "\"\n"), std::string::npos) << log;
  // The comment file held the comment while the archiver ran, and is gone afterwards.
  EXPECT_NE(log.find("file " + P("temp\\Zelt0.txt") + "=a comment\n"), std::string::npos) << log;
  // The folder's Cyrillic name does not fit the ANSI code page: the list holds short names.
  EXPECT_NE(log.find("file " + P("temp\\Zelt0.lst") + "=\"" + ShortPath(P("src dir\\a.txt")) + "\"\r\n\"" +
                     ShortPath(P("src dir\\b c.txt")) + "\"\r\n"),
            std::string::npos)
      << log;
  // Exit code 0 without an archive: kept as well.
  SetEnvironmentVariableW(L"ZELT_STANDIN_EXIT", L"0");
  SetEnvironmentVariableW(L"ZELT_STANDIN_ARCHIVE", nullptr);
  EXPECT_FALSE(RunArchiver(r, Temp()).ok);
  EXPECT_EQ(ReadFileBytes(P("old.rar")), "OLD ARCHIVE");
  // Exit code 0 with a new archive: replaced.
  SetEnvironmentVariableW(L"ZELT_STANDIN_ARCHIVE", Utf8ToWide(P("made.rar")).c_str());
  out = RunArchiver(r, Temp());
  EXPECT_TRUE(out.ok) << out.error;
  EXPECT_EQ(ReadFileBytes(P("old.rar")), "NEW ARCHIVE");
  EXPECT_TRUE(fs::is_empty(root_ / "temp"));
}

// Stop while a slow archiver packs: it is ended before it gets to its log, the run says
// stopped, the old archive stays as it was and nothing is left in the temporary folder.
TEST_F(ArchiverRunTest, StopEndsTheArchiverAndKeepsTheOldArchive) {
  Write("made.rar", "NEW ARCHIVE");
  Write("old.rar", "OLD ARCHIVE");
  auto r = Request(_aeArchveRar, ArchiveOperation::AddSeveral, "old.rar");
  r.files = {P("src dir\\a.txt")};
  SetEnvironmentVariableW(L"ZELT_STANDIN_ARCHIVE", Utf8ToWide(P("made.rar")).c_str());
  SetEnvironmentVariableW(L"ZELT_STANDIN_WAIT", L"60000");
  int asked = 0;
  const ArchiverOutcome out = RunArchiver(r, Temp(), [&] { return ++asked > 3; });
  EXPECT_EQ(Log(), "") << "the archiver ran to its end instead of being stopped";
  EXPECT_FALSE(out.ok);
  EXPECT_TRUE(out.stopped);
  EXPECT_EQ(ReadFileBytes(P("old.rar")), "OLD ARCHIVE");
  EXPECT_TRUE(fs::is_empty(root_ / "temp"));
}

TEST_F(ArchiverRunTest, WorkingFolderIsTheChildsOnly) {
  const fs::path before = fs::current_path();
  auto r = Request(_aeArchveLha, ArchiveOperation::AddFolder, "new.lzh");
  r.folder = P("src dir");
  r.subfolders = true;
  SetEnvironmentVariableW(L"ZELT_STANDIN_ARCHIVE", Utf8ToWide(P("src dir\\a.txt")).c_str());
  ASSERT_TRUE(RunArchiver(r, Temp()).ok);
  // The child gets its working folder at start; the test process keeps its own current folder.
  EXPECT_EQ(fs::current_path(), before);
  const std::string log = Log();
  EXPECT_NE(log.find(" a -x -r \"" + P("temp") + "\\ZeltNew"), std::string::npos) << log;
  EXPECT_NE(log.find(".lzh\" *.*\nfolder=" + P("src dir") + "\n"), std::string::npos) << log;
  EXPECT_EQ(ReadFileBytes(P("new.lzh")), "a");
}

TEST_F(ArchiverRunTest, MissingArchiverAndRefusedTargets) {
  auto r = Request(_aeArchveArj, ArchiveOperation::AddOne, "new.arj");
  r.files = {P("src dir\\a.txt")};
  r.exe = P("nowhere\\arj.exe");
  ArchiverOutcome out = RunArchiver(r, Temp());
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.error.find(r.exe), std::string::npos) << out.error;
  std::string searched;
  // A missing archiver gives an empty path, and the searched locations name arj.exe.
  EXPECT_EQ(FindArchiver(_aeArchveArj, P("nowhere") + "\\", "", &searched), "");
  EXPECT_NE(searched.find("arj.exe"), std::string::npos);
  // P of an empty path is the root with a trailing separator, where cabarc.exe was copied.
  EXPECT_EQ(FindArchiver(_aeArchveCab, P("") , "", nullptr), P("cabarc.exe"));
  auto self = Request(_aeArchveCab, ArchiveOperation::AddFolder, "src dir\\inside.cab");
  self.folder = P("src dir");
  // Packing a folder into an archive inside that same folder is refused before anything is
  // started.
  EXPECT_FALSE(RunArchiver(self, Temp()).ok);
  EXPECT_EQ(Log(), "") << "a refused target runs nothing";
}

}  // namespace
}  // namespace zelt::formats
