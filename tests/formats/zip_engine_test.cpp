/*
 * Checks the zip layer through its public calls. CheckZipName vets entry names; PlanZipFolder and
 * PlanZipFiles turn sources into a ZipPackPlan of stored names and a byte total; ZipPack writes an
 * archive from such a plan, with a progress callback that can stop it; PlanZipUnpack and ZipUnpack
 * list an archive and extract it into a target folder under the chosen overwrite mode. The fixture
 * gives each test its own temporary root and helpers that write files with fixed times and read
 * back whole trees, so results are compared with the sources byte for byte. Archives with hostile
 * names are built directly with libzip.
 */
#include <gtest/gtest.h>

#define ZIP_STATIC  // libzip is linked statically everywhere
#include <zip.h>

#include <filesystem>
#include <map>
#include <random>

#include "base/File.h"
#include "base/FileOps.h"
#include "formats/ZipEngine.h"
#include "formats/ZipNames.h"

namespace zelt::formats {
namespace {

namespace fs = std::filesystem;

// Each case gives a raw entry name, the relative path expected after normalising (backslashes
// become slashes, "." parts and doubled or trailing slashes vanish), and whether the name is
// accepted. The rejected ones climb out with "..", are absolute or UNC, carry a drive or a stream
// colon, use a reserved device name even with an extension or in any case, end in a dot or space,
// hold a control or wildcard character, or are empty after normalising.
TEST(ZipNames, AcceptsOnlyPathsInsideTheTarget) {
  struct Case { std::string name, path; bool ok; };
  const Case cases[] = {
      {"a.txt", "a.txt", true},
      {"dir/sub/b.txt", "dir/sub/b.txt", true},
      {"dir\\sub\\b.txt", "dir/sub/b.txt", true},
      {"./x//y/", "x/y", true},
      {"Папка/файл.txt", "Папка/файл.txt", true},
      {"a..b/c...d.txt", "a..b/c...d.txt", true},
      {"console.txt", "console.txt", true},
      {"com10", "com10", true},
      {"../evil", "", false},
      {"a/../../evil", "", false},
      {"a\\..\\evil", "", false},
      {"/etc/passwd", "", false},
      {"\\Windows\\x", "", false},
      {"//server/share/x", "", false},
      {"\\\\server\\share\\x", "", false},
      {"C:/x", "", false},
      {"C:x", "", false},
      {"file.txt:stream", "", false},
      {"CON", "", false},
      {"dir/nul.txt", "", false},
      {"Com1.log", "", false},
      {"lpt9", "", false},
      {"name.", "", false},
      {"name ", "", false},
      {"a\x01" "b", "", false},
      {"what?", "", false},
      {"", "", false},
      {"./", "", false},
  };
  for (const auto& c : cases) {
    const SafeZipName s = CheckZipName(c.name);
    // The name and the reported problem are printed so a failing case is identified among the
    // many.
    EXPECT_EQ(s.ok(), c.ok) << c.name << ": " << s.problem;
    if (c.ok) {
      EXPECT_EQ(s.path, c.path) << c.name;
    }
  }
}

// Each test works in a fresh folder under the system temp directory and removes it afterwards.
class ZipEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // A random number in the folder name keeps tests that run at the same time from sharing files.
    root_ = fs::temp_directory_path() / ("zelt-zip-" + std::to_string(rd()));
    fs::create_directories(root_);
  }
  // Read-only files (set through DOS attributes or restored by unpacking) must get owner write
  // permission back first, or remove_all could fail on them.
  void TearDown() override {
    for (auto& p : fs::recursive_directory_iterator(root_))
      fs::permissions(p.path(), fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(root_);
  }
  // Joins a slash-separated UTF-8 path below the root; u8path keeps Cyrillic names intact on every
  // platform.
  std::string P(const std::string& relative) const { return (root_ / fs::u8path(relative)).u8string(); }
  // Every written file gets a fixed modification time, 1700000000 by default, so tests can compare
  // times after a round trip exactly.
  void Write(const std::string& relative, const std::string& bytes, int64_t mtime = 1700000000) {
    fs::create_directories(fs::u8path(P(relative)).parent_path());
    std::FILE* f = OpenForWriting(P(relative));
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    ASSERT_TRUE(SetFileWriteTime(P(relative), mtime));
  }
  // Returns "<missing>" for an absent file, which lets tests assert that a file was not created.
  std::string Read(const std::string& relative) const { return ReadFileBytes(P(relative)).value_or("<missing>"); }
  // Every file below `relative` with its contents.
  std::map<std::string, std::string> Tree(const std::string& relative) const {
    std::map<std::string, std::string> out;
    const fs::path base = fs::u8path(P(relative));
    for (auto& p : fs::recursive_directory_iterator(base)) {
      const std::string rel = fs::relative(p.path(), base).generic_u8string();
      out[rel] = p.is_directory() ? "<dir>" : ReadFileBytes(p.path().u8string()).value_or("?");
    }
    return out;
  }
  fs::path root_;
};

// Packs one source tree at three compression levels and checks that unpacking gives the same tree,
// times and read-only bit.
TEST_F(ZipEngineTest, FolderRoundTripKeepsNamesEmptyFoldersTimesAndReadOnly) {
  std::string big(300000, '\0');
  // A long, varied byte pattern that includes zero bytes exercises the compressors beyond a single
  // short buffer.
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 % 251);
  Write("src/a.txt", "hello", 315532800 + 86400 * 365);  // an old date, 1981
  Write("src/Папка с пробелом/файл.txt", "кириллица");
  Write("src/deep/er/big.bin", big);
  fs::create_directories(fs::u8path(P("src/empty/inner")));
  ASSERT_TRUE(SetFileDosAttributes(P("src/a.txt"), 0x01));
  // With subfolders included, the empty folder is stored as one entry with a trailing slash and
  // its parent is not listed separately; the expected order is the byte order of the UTF-8 names.
  const ZipPackPlan plan = PlanZipFolder(P("src"), true);
  std::vector<std::string> stored;
  for (const auto& i : plan.items) stored.push_back(i.storedName);
  EXPECT_EQ(stored, (std::vector<std::string>{"a.txt", "deep/er/big.bin", "empty/inner/", "Папка с пробелом/файл.txt"}));
  // Only file bytes count: 5 for "hello", 300000 for big.bin and 18 for nine two-byte Cyrillic
  // letters, 300023 in all.
  EXPECT_EQ(plan.totalBytes, 5u + big.size() + 18u);
  for (int level : {0, 1, 9}) {
    const std::string archive = P("out" + std::to_string(level) + ".zip");
    uint64_t last = 0;
    // The options hold the level, a comment text and a password (empty here); the callback checks
    // that progress never passes the total and records the last value.
    const ZipResult packed = ZipPack(archive, plan, {level, "Комментарий", ""}, [&](uint64_t done, uint64_t total) {
      EXPECT_LE(done, total);
      last = done;
      return true;
    });
    ASSERT_TRUE(packed.ok) << packed.error;
    // Three files are counted; the stored empty folder is not.
    EXPECT_EQ(packed.files, 3u);
    EXPECT_EQ(last, plan.totalBytes);
    const std::string target = "unpacked" + std::to_string(level);
    const ZipUnpackResult unpacked = ZipUnpack(archive, P(target), {});
    ASSERT_TRUE(unpacked.ok) << unpacked.error;
    EXPECT_EQ(unpacked.files, 3u);
    EXPECT_EQ(Tree(target), Tree("src"));
    EXPECT_EQ(FileWriteTime(P(target + "/a.txt")), FileWriteTime(P("src/a.txt")));
    // big.bin was written with the default time, so this checks that its stored time is restored
    // exactly.
    EXPECT_EQ(FileWriteTime(P(target + "/deep/er/big.bin")), int64_t(1700000000));
    // a.txt was marked read-only before packing and must come back read-only, while big.bin must
    // not.
    EXPECT_EQ(FileDosAttributes(P(target + "/a.txt")).value_or(0) & 1u, 1u);
    EXPECT_EQ(FileDosAttributes(P(target + "/deep/er/big.bin")).value_or(1) & 1u, 0u);
  }
  // Without subfolders only the folder's own files.
  const ZipPackPlan flat = PlanZipFolder(P("src"), false);
  ASSERT_EQ(flat.items.size(), 1u);
  EXPECT_EQ(flat.items[0].storedName, "a.txt");
  EXPECT_TRUE(PlanZipFolder(P("src/empty"), true).items.empty());  // only empty folders: nothing to pack
}

// A password-protected archive must not extract with a wrong password and must leave nothing
// behind.
TEST_F(ZipEngineTest, PasswordIsNeededAndNothingIsLeftWithoutIt) {
  Write("src/secret.txt", std::string(5000, 's'));
  ASSERT_TRUE(ZipPack(P("p.zip"), PlanZipFiles({P("src/secret.txt")}), {6, "", "pass \"word\""}).ok);
  // The wrong passwords are empty, missing only the quotes, and differing only in letter case.
  for (const char* wrong : {"", "pass word", "PASS \"WORD\""}) {
    ZipUnpackOptions options;
    options.password = wrong;
    const ZipUnpackResult r = ZipUnpack(P("p.zip"), P("t"), options);
    EXPECT_FALSE(r.ok) << wrong;
    // An empty tree means no partial or empty file was left in the target.
    EXPECT_EQ(Tree("t"), (std::map<std::string, std::string>{})) << wrong;
  }
  ZipUnpackOptions options;
  options.password = "pass \"word\"";
  const ZipUnpackResult r = ZipUnpack(P("p.zip"), P("t"), options);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Read("t/secret.txt"), std::string(5000, 's'));
  // Listing works without the password and reports the entry as encrypted.
  ZipUnpackPlan plan = PlanZipUnpack(P("p.zip"));
  ASSERT_EQ(plan.items.size(), 1u);
  EXPECT_TRUE(plan.items[0].encrypted);
}

// The archive entry dated 1600000000 meets an existing file dated either 1500000000 (older) or
// 1700000000 (newer), once for each overwrite mode.
TEST_F(ZipEngineTest, OverwriteModes) {
  Write("src/f.txt", "archive", 1600000000);
  ASSERT_TRUE(ZipPack(P("o.zip"), PlanZipFiles({P("src/f.txt")}), {}).ok);
  // answer is what the ask callback returns; f and copy are the expected contents of f.txt and of
  // its "(Copy 1)" sibling.
  struct Case { const char* what; tZipOverwrite mode; int64_t existingTime; int answer; std::string f, copy; bool ok; };
  const Case cases[] = {
      {"always", zoAlways, 1700000000, 0, "archive", "<missing>", true},
      {"never", zoNever, 1500000000, 0, "existing", "<missing>", true},
      {"if newer, existing older", zoIfNewer, 1500000000, 0, "archive", "<missing>", true},
      {"if newer, existing newer", zoIfNewer, 1700000000, 0, "existing", "<missing>", true},
      {"if older, existing newer", zoIfOlder, 1700000000, 0, "archive", "<missing>", true},
      {"if older, existing older", zoIfOlder, 1500000000, 0, "existing", "<missing>", true},
      {"prompt, replace", zoPrompt, 1500000000, 1, "archive", "<missing>", true},
      {"prompt, copy name", zoPrompt, 1500000000, 2, "existing", "archive", true},
      {"prompt, cancel", zoPrompt, 1500000000, 0, "existing", "<missing>", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case extracts into its own folder so earlier cases cannot affect later ones.
    const std::string t = "t" + std::to_string(n++);
    Write(t + "/f.txt", "existing", c.existingTime);
    ZipUnpackOptions options;
    options.overwrite = c.mode;
    int asked = 0;
    // The callback must receive the full path of the clashing file.
    options.ask = [&](const std::string& path) {
      ++asked;
      EXPECT_TRUE(fs::u8path(path) == fs::u8path(P(t + "/f.txt"))) << path;
      return c.answer;
    };
    const ZipUnpackResult r = ZipUnpack(P("o.zip"), P(t), options);
    EXPECT_EQ(r.ok, c.ok) << c.what;
    // Only the prompt mode may call the callback, and only once for the one clashing file.
    EXPECT_EQ(asked, c.mode == zoPrompt ? 1 : 0) << c.what;
    EXPECT_EQ(Read(t + "/f.txt"), c.f) << c.what;
    // Answer 2 keeps the existing file and extracts the archive copy under a numbered name; answer
    // 0 ends extraction with a failure.
    EXPECT_EQ(Read(t + "/f (Copy 1).txt"), c.copy) << c.what;
  }
}

// Names that ZipPack would never write are added straight through libzip to check that ZipUnpack
// skips them instead of writing outside its target.
TEST_F(ZipEngineTest, HostileNamesAreSkippedAndListed) {
  const std::string archive = P("hostile.zip");
  int err = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_TRUE(za);
  const char* names[] = {"../evil.txt", "/abs.txt", "C:/drive.txt", "a/../../up.txt", "con.txt", "x:stream", "ok.txt",
                         "sub\\..\\..\\back.txt", "link"};
  for (const char* name : names) {
    zip_source_t* s = zip_source_buffer(za, "data", 4, 0);
    const zip_int64_t i = zip_file_add(za, name, s, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(i, 0) << name;
    // The entry named "link" gets Unix external attributes so it is extracted as something other
    // than a plain file and must be skipped too.
    if (std::string(name) == "link") zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
  }
  ASSERT_EQ(zip_close(za), 0);
  // Extracting one level down leaves room to see whether any name escaped upward into target or
  // the root.
  const ZipUnpackResult r = ZipUnpack(archive, P("target/inner"), {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.files, 1u);
  // Every name except ok.txt, the link included, is skipped and reported.
  EXPECT_EQ(r.skipped.size(), 8u);
  EXPECT_EQ(Tree("target"), (std::map<std::string, std::string>{{"inner", "<dir>"}, {"inner/ok.txt", "data"}}));
  EXPECT_FALSE(fs::exists(root_ / "evil.txt"));
  EXPECT_FALSE(fs::exists(root_ / "up.txt"));
}

TEST_F(ZipEngineTest, FailedPackingLeavesTheOldArchiveAsItWas) {
  Write("src/a.txt", "a");
  Write("old.zip", "the old archive");
  ZipPackPlan plan = PlanZipFiles({P("src/a.txt")});
  // The added item points at a file that does not exist, with stored name gone.txt, so packing
  // fails after it has started.
  plan.items.push_back({P("src/gone.txt"), "gone.txt", false, 0});
  const ZipResult r = ZipPack(P("old.zip"), plan, {});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("gone.txt"), std::string::npos) << r.error;
  EXPECT_EQ(Read("old.zip"), "the old archive");
  // Only src, src/a.txt and old.zip may remain: any temporary archive written during the failed
  // pack must be gone.
  EXPECT_EQ(Tree("").size(), 2u + 1u) << "no temporary file is left";  // src, src/a.txt, old.zip
  // The archive among its own sources is refused.
  const ZipResult self = ZipPack(P("src/a.txt"), PlanZipFiles({P("src/a.txt")}), {});
  EXPECT_FALSE(self.ok);
  EXPECT_EQ(Read("src/a.txt"), "a");
  // A file of another kind is an error, not an empty listing.
  EXPECT_FALSE(ZipUnpack(P("old.zip"), P("t"), {}).ok);
  EXPECT_FALSE(PlanZipUnpack(P("old.zip")).ok);
}

// A stopped unpack must remove the half-written file, and a stopped pack must keep the old
// archive.
TEST_F(ZipEngineTest, StoppingRemovesThePartialFile) {
  Write("src/big.bin", std::string(3 << 20, 'x'));
  ASSERT_TRUE(ZipPack(P("s.zip"), PlanZipFiles({P("src/big.bin")}), {1, "", ""}).ok);
  // The callback returns false once 1 MiB of the 3 MiB entry has been reported, stopping
  // extraction mid-file.
  const ZipUnpackResult r = ZipUnpack(P("s.zip"), P("t"), {}, [](uint64_t done, uint64_t) { return done < (1u << 20); });
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(Tree("t"), (std::map<std::string, std::string>{}));
  Write("old.zip", "old");
  // Returning false at the first report stops packing before anything replaces old.zip.
  const ZipResult p = ZipPack(P("old.zip"), PlanZipFiles({P("src/big.bin")}), {9, "", ""}, [](uint64_t, uint64_t) { return false; });
  EXPECT_FALSE(p.ok);
  EXPECT_TRUE(p.stopped);
  EXPECT_EQ(Read("old.zip"), "old");
}

}  // namespace
}  // namespace zelt::formats
