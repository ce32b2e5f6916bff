/*
 * Tests BuildArchiveCommand, which turns an ArchiveRequest into a Windows command line for an ARJ,
 * CAB, LZH or RAR archiver, a working folder to run it in and the list or comment files to write
 * first, by comparing each request with a hand-written result. It also reads each line back by the
 * Windows splitting rules, checks how compression levels are clamped and which requests are
 * refused, and covers how CarriedArchiver names, writes once and deletes its temporary program and
 * side files.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/WinCommandLine.h"
#include "formats/ArchiveCommand.h"

namespace zelt::formats {
namespace {

// Spaces and Cyrillic letters in these paths force quoting and show that names pass through
// unchanged.
const std::string kTemp = R"(C:\Users\Ива Нов\Temp\)";
const std::string kExe = kTemp + "Zelt0ABC.exe";
const std::string kList = kTemp + "Zelt0ABC.lst";
const std::string kComment = kTemp + "Zelt0ABC.txt";
const std::string kFile1 = R"(C:\Data dir\файл 1.txt)";
const std::string kFile2 = R"(C:\Data dir\b.bin)";

// Level, answer, password, comment and subfolders keep their defaults, and each folder ends in a
// backslash.
ArchiveRequest Request(tArchiveExecute kind, ArchiveOperation op, const std::string& ext) {
  ArchiveRequest r;
  r.kind = kind;
  r.operation = op;
  r.exe = kExe;
  r.archive = R"(D:\Архивы\my pack.)" + ext;
  r.listFile = kList;
  r.commentFile = kComment;
  if (op == ArchiveOperation::AddOne) r.files = {kFile1};
  if (op == ArchiveOperation::AddSeveral) r.files = {kFile1, kFile2};
  if (op == ArchiveOperation::AddFolder) r.folder = R"(C:\Data dir\)";
  if (op == ArchiveOperation::Unpack) r.folder = R"(E:\Out put\)";
  return r;
}

// files maps each path the command must write before running to its contents; an empty workFolder
// means none is set.
struct Case {
  const char* what;
  ArchiveRequest request;
  std::string line, workFolder;
  std::map<std::string, std::string> files;
};

using Op = ArchiveOperation;
const std::string E = R"("C:\Users\Ива Нов\Temp\Zelt0ABC.exe")";

std::vector<Case> Cases() {
  std::vector<Case> cases;
  auto add = [&](const char* what, ArchiveRequest r, std::string line, std::string work = "",
                 std::map<std::string, std::string> files = {}) {
    cases.push_back({what, std::move(r), std::move(line), std::move(work), std::move(files)});
  };
  // ARJ
  auto arj = [](Op op) { return Request(_aeArchveArj, op, "arj"); };
  {
    auto r = arj(Op::AddOne);
    r.level = 1;
    // ARJ works in the file's folder and names the file relatively; level 1 becomes -m1.
    add("arj one file, good compression", r, E + R"( a -m1 "D:\Архивы\my pack.arj" "файл 1.txt")", R"(C:\Data dir)");
  }
  {
    auto r = arj(Op::AddOne);
    r.level = 7;
    r.comment = "Комментарий\r\nline 2";
    r.password = "pass \"word\" -y";
    // Level 7 falls back to -m1, the comment goes into the file named by -z, and the password's
    // quotes are escaped with backslashes so its " -y" stays inside the -g argument.
    add("arj one file, comment, hostile password, level above 4", r,
        E + R"( a -m1 -z"C:\Users\Ива Нов\Temp\Zelt0ABC.txt" -g"pass \"word\" -y" "D:\Архивы\my pack.arj" "файл 1.txt")",
        R"(C:\Data dir)", {{kComment, "Комментарий\r\nline 2"}});
  }
  {
    auto r = arj(Op::AddSeveral);
    r.level = 4;
    // The list file holds names relative to the source folder, each ended by CRLF, and is named
    // relatively from the temp folder where ARJ runs; the folder argument ends in two backslashes
    // so its closing quote stays a quote.
    add("arj several files", r, E + R"( a -e1 -m4 "D:\Архивы\my pack.arj" "C:\Data dir\\" !"Zelt0ABC.lst")",
        R"(C:\Users\Ива Нов\Temp)", {{kList, "файл 1.txt\r\nb.bin\r\n"}});
  }
  {
    auto r = arj(Op::AddFolder);
    r.level = 0;
    r.password = "p w";
    add("arj folder", r, E + R"( a -r -m0 -e1 -g"p w" "D:\Архивы\my pack.arj" "C:\Data dir\\")");
  }
  {
    auto r = arj(Op::Unpack);
    r.answer = 1;
    r.password = "secret";
    add("arj unpack, overwrite, password", r, E + R"( x -y -g"secret" "D:\Архивы\my pack.arj" "E:\Out put\\")");
  }
  add("arj unpack, no overwrite", arj(Op::Unpack), E + R"( x "D:\Архивы\my pack.arj" "E:\Out put\\")");
  {
    auto r = arj(Op::Unpack);
    r.folder = R"(E:\)";
    // The root "E:\" also gets its backslash doubled inside the quotes.
    add("arj unpack into a drive root keeps its backslash", r, E + R"( x "D:\Архивы\my pack.arj" "E:\\")");
  }
  // CAB
  auto cab = [](Op op) { return Request(_aeArchveCab, op, "cab"); };
  add("cab one file", cab(Op::AddOne), E + R"( n "D:\Архивы\my pack.cab" "файл 1.txt")", R"(C:\Data dir)");
  // CAB reads full quoted paths from a list file named after @ and runs with no work folder.
  add("cab several files", cab(Op::AddSeveral), E + R"( n "D:\Архивы\my pack.cab" @"C:\Users\Ива Нов\Temp\Zelt0ABC.lst")",
      "", {{kList, R"("C:\Data dir\файл 1.txt")" "\r\n" R"("C:\Data dir\b.bin")" "\r\n"}});
  add("cab folder", cab(Op::AddFolder), E + R"( n "D:\Архивы\my pack.cab" "C:\Data dir\*.*")");
  {
    auto r = cab(Op::AddFolder);
    r.subfolders = true;
    r.folder = R"(C:\Data dir)";
    // A folder given without its backslash still becomes "C:\Data dir\*.*", and subfolders add -r
    // -p.
    add("cab folder with subfolders", r, E + R"( -r -p n "D:\Архивы\my pack.cab" "C:\Data dir\*.*")");
  }
  // Unpacking always passes -p, and answer 1 adds -o.
  add("cab unpack, No", cab(Op::Unpack), E + R"( -p x "D:\Архивы\my pack.cab" "E:\Out put\\")");
  {
    auto r = cab(Op::Unpack);
    r.answer = 1;
    add("cab unpack, Yes", r, E + R"( -o -p x "D:\Архивы\my pack.cab" "E:\Out put\\")");
  }
  // LZH
  auto lzh = [](Op op) { return Request(_aeArchveLha, op, "lzh"); };
  add("lzh one file", lzh(Op::AddOne), E + R"( a "D:\Архивы\my pack.lzh" "файл 1.txt")", R"(C:\Data dir)");
  // LZH lists several files on the line itself, relative to their folder, and takes a folder as
  // *.* from inside it.
  add("lzh several files", lzh(Op::AddSeveral), E + R"( a "D:\Архивы\my pack.lzh" "файл 1.txt" "b.bin")", R"(C:\Data dir)");
  add("lzh folder", lzh(Op::AddFolder), E + R"( a -x "D:\Архивы\my pack.lzh" *.*)", R"(C:\Data dir)");
  {
    auto r = lzh(Op::AddFolder);
    r.subfolders = true;
    add("lzh folder with subfolders", r, E + R"( a -x -r "D:\Архивы\my pack.lzh" *.*)", R"(C:\Data dir)");
  }
  // Answer 0 gives -m1 and answer 1 gives -m2.
  add("lzh unpack, Skip", lzh(Op::Unpack), E + R"( x -m1 "D:\Архивы\my pack.lzh" "E:\Out put\\")");
  {
    auto r = lzh(Op::Unpack);
    r.answer = 1;
    add("lzh unpack, 000...999", r, E + R"( x -m2 "D:\Архивы\my pack.lzh" "E:\Out put\\")");
  }
  // RAR
  auto rar = [](Op op) { return Request(_aeArchveRar, op, "rar"); };
  {
    auto r = rar(Op::AddOne);
    r.level = 5;
    // RAR takes the full path with -ep1 and needs no work folder.
    add("rar one file, level 5", r, E + R"( a -ep1 -m5 "D:\Архивы\my pack.rar" "C:\Data dir\файл 1.txt")");
  }
  {
    auto r = rar(Op::AddSeveral);
    r.level = 6;
    r.comment = "c";
    r.password = "a\\\"b";
    // Level 6 falls back to -m3, and the password a\"b becomes a\\\"b: the backslash before a
    // quote is doubled and the quote escaped.
    add("rar several files, level above 5, comment, password", r,
        E + R"( a -ep1 -m3 -z"C:\Users\Ива Нов\Temp\Zelt0ABC.txt" -p"a\\\"b" "D:\Архивы\my pack.rar" @"C:\Users\Ива Нов\Temp\Zelt0ABC.lst")",
        "", {{kComment, "c"}, {kList, R"("C:\Data dir\файл 1.txt")" "\r\n" R"("C:\Data dir\b.bin")" "\r\n"}});
  }
  {
    auto r = rar(Op::AddFolder);
    r.level = 3;
    r.subfolders = true;
    r.password = "x";
    add("rar folder with subfolders", r, E + R"( a -ep1 -m3 -r -p"x" "D:\Архивы\my pack.rar" "C:\Data dir\*.*")");
  }
  {
    auto r = rar(Op::Unpack);
    r.answer = 1;
    add("rar unpack, Yes: the target's backslash cannot swallow the quote", r,
        E + R"( x -y "D:\Архивы\my pack.rar" "E:\Out put\\")");
  }
  add("rar unpack, No", rar(Op::Unpack), E + R"( x "D:\Архивы\my pack.rar" "E:\Out put\\")");
  return cases;
}

TEST(ArchiveCommand, LinesMatchTheHandWrittenOnes) {
  for (const auto& c : Cases()) {
    const ArchiveCommand cmd = BuildArchiveCommand(c.request);
    ASSERT_TRUE(cmd.ok()) << c.what << ": " << cmd.error;
    EXPECT_EQ(cmd.line, c.line) << c.what;
    EXPECT_EQ(cmd.workFolder, c.workFolder) << c.what;
    std::map<std::string, std::string> files;
    for (const auto& f : cmd.files) files[f.path] = f.text;
    EXPECT_EQ(files, c.files) << c.what;
  }
}

// SplitWindowsCommandLine reads the line back by the Windows rules, so a password of quotes and
// backslashes and a folder with quotes and a trailing backslash must come back unchanged.
TEST(ArchiveCommand, EveryArgumentReadsBackWhole) {
  // Paths and passwords arrive at the archiver exactly, whatever they hold.
  auto r = Request(_aeArchveArj, Op::AddFolder, "arj");
  r.password = "\" -d \\\"";
  r.folder = R"(C:\a "b"\)";
  const auto args = SplitWindowsCommandLine(BuildArchiveCommand(r).line);
  const std::vector<std::string> expected = {kExe, "a", "-r", "-m0", "-e1", "-g\" -d \\\"", r.archive, R"(C:\a "b"\)"};
  EXPECT_EQ(args, expected);
  auto u = Request(_aeArchveRar, Op::Unpack, "rar");
  EXPECT_EQ(SplitWindowsCommandLine(BuildArchiveCommand(u).line),
            (std::vector<std::string>{kExe, "x", u.archive, R"(E:\Out put\)"}));
}

TEST(ArchiveCommand, LevelsAreClamped) {
  // ARJ keeps 0 to 4 and turns anything else into 1; RAR keeps 0 to 5 and turns anything else into
  // 3.
  const std::pair<int, int> arj[] = {{0, 0}, {1, 1}, {4, 4}, {5, 1}, {9, 1}, {-1, 1}};
  for (auto [index, level] : arj) EXPECT_EQ(ArjLevel(index), level) << index;
  const std::pair<int, int> rar[] = {{0, 0}, {5, 5}, {6, 3}, {9, 3}, {-2, 3}};
  for (auto [index, level] : rar) EXPECT_EQ(RarLevel(index), level) << index;
}

TEST(ArchiveCommand, RefusesRequestsThatCannotWork) {
  struct Bad { const char* what; ArchiveRequest r; };
  std::vector<Bad> bad;
  auto r = Request(_aeArchveRar, Op::AddOne, "rar");
  r.archive = kFile1;
  bad.push_back({"archive is the file", r});
  r = Request(_aeArchveCab, Op::AddFolder, "cab");
  // The folder check ignores case, so "c:\data DIR\sub" lies inside "C:\Data dir\".
  r.archive = R"(c:\data DIR\sub\x.cab)";
  bad.push_back({"archive inside the source folder", r});
  r = Request(_aeArchveZip, Op::AddOne, "zip");
  bad.push_back({"zip has no archiver", r});
  r = Request(_aeArchveArj, Op::AddSeveral, "arj");
  r.files.clear();
  bad.push_back({"no files", r});
  r = Request(_aeArchveArj, Op::Unpack, "arj");
  // A target of "\" alone counts as no target.
  r.folder = "\\";
  bad.push_back({"no target", r});
  r = Request(_aeArchveArj, Op::AddOne, "arj");
  r.exe.clear();
  bad.push_back({"no program", r});
  for (const auto& b : bad) EXPECT_FALSE(BuildArchiveCommand(b.r).ok()) << b.what;
  // A folder whose name only starts like the source folder is not inside it.
  r = Request(_aeArchveCab, Op::AddFolder, "cab");
  r.archive = R"(C:\Data dir2\x.cab)";
  EXPECT_TRUE(BuildArchiveCommand(r).ok());
}

// Records each write in a map and counts them; DeleteFile erases the entry.
struct FakeFs : CarriedFileSystem {
  std::map<std::string, std::string> files;
  int writes = 0;
  bool WriteFile(const std::string& path, const std::string& bytes) override {
    ++writes;
    files[path] = bytes;
    return true;
  }
  void DeleteFile(const std::string& path) override { files.erase(path); }
};

TEST(CarriedArchiver, NamesTheFilesByModuleAndTime) {
  // The name is "Zelt", the module number, then the time in hex: year 2026 as 7EA, month 12 as C,
  // day to second two digits each (14 as 0E) and 123 milliseconds as 007B.
  EXPECT_EQ(CarriedBaseName(1, {2026, 12, 14, 5, 7, 9, 123}), "Zelt17EAC0E050709007B");
  EXPECT_EQ(CarriedBaseName(3, {2004, 3, 7, 23, 59, 59, 999}), "Zelt37D4307173B3B03E7");
}

TEST(CarriedArchiver, WritesOnceAndDeletesAtTheLastRelease) {
  FakeFs fs;
  CarriedArchiver arj(_aeArchveArj, "MZ-arj");
  ASSERT_TRUE(arj.Acquire(fs, kTemp, {2026, 1, 2, 3, 4, 5, 6}));
  const std::string exe = arj.Program();
  EXPECT_EQ(exe, kTemp + "Zelt07EA102030405" "0006.exe");
  EXPECT_EQ(arj.CommentFile(), kTemp + "Zelt07EA1020304050006.txt");
  EXPECT_EQ(arj.ListFile(), kTemp + "Zelt07EA1020304050006.lst");
  // A later Acquire, even with another time, keeps the first names and writes nothing.
  ASSERT_TRUE(arj.Acquire(fs, kTemp, {2026, 1, 2, 3, 4, 9, 6}));  // a second start writes nothing new
  EXPECT_EQ(fs.writes, 1);
  EXPECT_EQ(arj.Program(), exe);
  // A side file still present is removed at the last release too.
  fs.files[arj.CommentFile()] = "left over";
  // Two acquires need two releases, and after the first the program stays.
  arj.Release(fs);
  EXPECT_EQ(fs.files.count(exe), 1u);
  arj.Release(fs);
  EXPECT_TRUE(fs.files.empty());
  arj.Release(fs);  // one release too many does nothing
  EXPECT_EQ(arj.UseCount(), 0);
  // LHA has no list or comment file, so both names are empty.
  CarriedArchiver lha(_aeArchveLha, "MZ-lha");
  ASSERT_TRUE(lha.Acquire(fs, kTemp, {2026, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(lha.ListFile(), "");
  EXPECT_EQ(lha.CommentFile(), "");
}

}  // namespace
}  // namespace zelt::formats
