/*
 * Tests the drive, size and file-record helpers against in-memory fakes instead of real hardware
 * or a real disk tree. FakeDrives answers every DriveSource query from a map keyed by drive
 * letter. Machine() fills it with one ready fixed disk, two not-ready drives and one physical disk
 * geometry, and the drive-info, device-report and cluster-size tests all read through it. The
 * cluster-size cache keeps state between calls, so its test empties it before and after use.
 * MemoryTree does the same job for folder walks, giving CountFolderTotals a hand-built tree keyed
 * by folder path.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

#include "formats/DiskSize.h"
#include "search/DirEnum.h"
#include "sysinfo/DriveInfo.h"
#include "sysinfo/FileRecords.h"
#include "sysinfo/FolderTotals.h"

namespace zelt::sysinfo {
namespace {

// A machine with a fixed disk C:, a CD-ROM D: without a disc and a card reader E: without a card.
class FakeDrives : public DriveSource {
 public:
  // One drive's canned answers; the defaults describe a ready fixed disk with nothing else filled
  // in.
  struct Drive {
    uint32_t type = dtFixed;
    uint8_t status = dsFilesFound;
    VolumeData volume;
    uint64_t size = 0, free = 0;
    ClusterData clusters;
    // Clusters() checks only this flag and ignores the status, so a not-ready drive must also
    // clear it to make cluster reads fail.
    bool clustersReadable = true;
  };
  std::map<char, Drive> drives;
  std::vector<DiskGeometry> disks;
  bool recorder = false;
  // Counts every Clusters() call, failed ones included; it is mutable because the DriveSource
  // queries are const. The cluster-size test uses it to prove that a cached size skips the source.
  mutable int clusterReads = 0;

  uint32_t LogicalDrives() const override {
    uint32_t mask = 0;
    // Bit 0 stands for A, so C, D and E of Machine() give 0x4 | 0x8 | 0x10 = 0x1C.
    for (const auto& d : drives) mask |= 1u << (d.first - 'A');
    return mask;
  }
  // Letters missing from the map report dtNoRootDir here and dsNotReady in ProbeStatus, so absent
  // drives look missing or unready rather than failing.
  uint32_t DriveType(char l) const override { return drives.count(l) ? drives.at(l).type : dtNoRootDir; }
  uint8_t ProbeStatus(char l) const override { return drives.count(l) ? drives.at(l).status : static_cast<uint8_t>(dsNotReady); }
  bool Volume(char l, VolumeData& out) const override {
    // Volume and Space both refuse an unreadable status, which leaves a not-ready drive's volume
    // name and sizes unset.
    if (!drives.count(l) || !StatusReadable(drives.at(l).status)) return false;
    out = drives.at(l).volume;
    return true;
  }
  bool Space(char l, uint64_t& size, uint64_t& free) const override {
    if (!drives.count(l) || !StatusReadable(drives.at(l).status)) return false;
    size = drives.at(l).size;
    free = drives.at(l).free;
    return true;
  }
  bool Clusters(char l, ClusterData& out) const override {
    ++clusterReads;
    if (!drives.count(l) || !drives.at(l).clustersReadable) return false;
    out = drives.at(l).clusters;
    return true;
  }
  bool Geometry(int disk, DiskGeometry& out) const override {
    if (disk >= static_cast<int>(disks.size())) return false;
    out = disks[disk];
    return true;
  }
  bool HasCdRecorder() const override { return recorder; }
};

FakeDrives Machine() {
  FakeDrives m;
  FakeDrives::Drive c;
  // After the file-system name come the serial, the maximum name length and the flag bits; only
  // the case-preserving flag is set among the case flags, so caseSensitive reads false.
  c.volume = {"SYSTEM", "NTFS", 0x1234ABCD, 255, kFsCasePreserved | kFsUnicodeOnDisk};
  c.size = 10737418240ull;
  c.free = 4294967296ull;
  // At 8 sectors of 512 bytes a cluster is 4096 bytes; 1048576 clusters then make the 4 GiB free
  // and 2621440 the 10 GiB size set above.
  c.clusters = {8, 512, 1048576, 2621440};
  m.drives['C'] = c;
  FakeDrives::Drive d;
  d.type = dtCdRom;
  d.status = dsNotReady;
  d.clustersReadable = false;
  m.drives['D'] = d;
  FakeDrives::Drive e;
  e.type = dtRemovable;
  e.status = dsNotReady;
  e.clustersReadable = false;
  m.drives['E'] = e;
  // One physical disk: 1305 cylinders × 255 tracks × 63 sectors × 512 bytes = 10,733,990,400
  // bytes, the size the device report checks.
  m.disks.push_back({1305, 12, 255, 63, 512});
  return m;
}

// Default style: a comma groups thousands and a dot marks decimals, as the expected texts show.
const formats::NumberStyle kStyle{};

TEST(DriveTexts, SizeInWords) {
  const struct {
    uint64_t size;
    const char* text;
  } cases[] = {
      {0, "0 byte"},           {1023, "1,023 byte"},       {1024, "1.00 KB"},
      {1536, "1.50 KB"},       {1048575, "1,024.00 KB"},   {1048576, "1.00 MB"},
      {10737418240ull, "10.00 GB"}, {1099511627776ull, "1.00 TB"}, {~0ull, "16.00 EB"},
  };
  // Below 1024 the exact count is grouped and labelled byte. From 1024 up, the unit is chosen
  // before rounding, so 1048575 stays 1,024.00 KB instead of becoming 1.00 MB, and ~0ull, just
  // under 16 EB, rounds to 16.00 EB.
  for (const auto& c : cases) EXPECT_EQ(SizeInWords(c.size, kStyle), c.text) << c.size;
  // Here the first field groups thousands and the second marks decimals, so 1536 becomes 1,50 KB.
  formats::NumberStyle ru{"\xC2\xA0", ",", ".", ":"};
  EXPECT_EQ(SizeInWords(1536, ru), "1,50 KB");
  EXPECT_EQ(SizeInWords(1023, ru), "1\xC2\xA0" "023 byte");
}

TEST(DriveTexts, SerialStatusTypeAndDates) {
  // The serial is split into two upper-case hex halves, each padded to four digits.
  EXPECT_EQ(SerialText(0x1234ABCD), "1234-ABCD");
  EXPECT_EQ(SerialText(0), "0000-0000");
  EXPECT_EQ(SerialText(0xFFFF0001), "FFFF-0001");
  EXPECT_EQ(DriveStatusText(dsEmpty, zplEnglish), "Disk empty");
  EXPECT_EQ(DriveStatusText(dsNotReady, zplRussian), "Устройство не готово");
  // Values outside the known status and type sets fall back to fixed "not defined" texts rather
  // than failing.
  EXPECT_EQ(DriveStatusText(200, zplEnglish), "Status is not defined");
  EXPECT_EQ(DriveTypeText(dtCdRom, zplEnglish), "The drive is a CD-ROM drive");
  EXPECT_EQ(DriveTypeText(99, zplEnglish), "The drive type cannot be determined");
  EXPECT_EQ(DriveDateTimeText({2020, 3, 5, 9, 3, 7}, zplEnglish, ":"), "March 05, 2020, 09:03:07");
  // A zero total gives an empty text, so nothing is divided by zero; 6442450944 of 10737418240 is
  // 0.6, shown as 60.
  EXPECT_EQ(PercentOf(1, 0), "");
  EXPECT_EQ(PercentOf(6442450944ull, 10737418240ull), "60");
}

TEST(DriveInfo, ReadsReadyDriveAndLeavesNotReadyCleared) {
  const FakeDrives m = Machine();
  tDeviceInfo info;
  // A lower-case letter is accepted and stored upper case. Cluster bytes come from 8 × 512, and
  // used bytes from size minus free: 10737418240 − 4294967296 = 6442450944.
  ASSERT_TRUE(ReadDriveInfo(m, 'c', info));
  EXPECT_EQ(info.letter, 'C');
  EXPECT_EQ(info.serial, "1234-ABCD");
  EXPECT_EQ(info.bytesPerCluster, 4096u);
  EXPECT_EQ(info.usedBytes, 6442450944ull);
  EXPECT_TRUE(info.casePreserved);
  EXPECT_FALSE(info.caseSensitive);
  // info still holds C's values at this point, so these checks prove that a failed read clears the
  // record while keeping the letter and status.
  EXPECT_FALSE(ReadDriveInfo(m, 'E', info));
  EXPECT_EQ(info.letter, 'E');
  EXPECT_EQ(info.status, dsNotReady);
  EXPECT_TRUE(info.volumeName.empty());
  EXPECT_EQ(info.diskSize, 0u);
}

// Collects caption=value pairs of the rows under one drive letter's header, up to the next header,
// leaving out empty spacer rows.
std::vector<std::string> Captions(const DeviceReport& r, char header) {
  std::vector<std::string> out;
  bool in = false;
  for (const auto& row : r.rows) {
    if (row.kind == rkHeader) in = row.driveLetter == header;
    else if (in && row.kind != rkEmpty) out.push_back(row.caption + "=" + row.value);
  }
  return out;
}

TEST(DeviceReport, DisksAndDrives) {
  FakeDrives m = Machine();
  const DeviceReport r = DeviceParameterRows(m, zplEnglish, kStyle);
  // One physical disk plus three drive letters.
  EXPECT_EQ(r.devices, 4);
  ASSERT_FALSE(r.rows.empty());
  EXPECT_EQ(r.rows[0].kind, rkHeader);
  EXPECT_EQ(r.rows[0].caption, "Physical disk: 1");  // disk 0 is shown as 1
  EXPECT_EQ(r.rows[1].caption, "        Media type");
  EXPECT_EQ(r.rows[1].value, "Fixed hard media");
  // The disk size is the geometry product from Machine(), 10,733,990,400 bytes, about 9.997 GiB,
  // which rounds to 10.00 GB.
  EXPECT_EQ(r.rows[6].value, "10,733,990,400 bytes   (10.00 GB)");
  // A not-ready drive: type and status only.
  EXPECT_EQ(Captions(r, 'E'), (std::vector<std::string>{
                                  "        Media type=The drive can be removed from the drive",
                                  "        Status=Device is not ready"}));
  // A CD-ROM: the recorder row follows the registry value.
  EXPECT_EQ(Captions(r, 'D')[1], "        Burning CD / DVD=No  recorder");
  m.recorder = true;
  // The report is composed again because r was built before the flag changed.
  EXPECT_EQ(Captions(DeviceParameterRows(m, zplEnglish, kStyle), 'D')[1], "        Burning CD / DVD=Has  recorder");
  const auto c = Captions(r, 'C');
  // A ready drive gets fourteen rows, against two for a not-ready one.
  ASSERT_EQ(c.size(), 14u);
  EXPECT_EQ(c[4], "        Volume serial number=1234-ABCD");
  // The value is cluster bytes, 8 sectors × 512 bytes = 4096.
  EXPECT_EQ(c[5], "        Size of sector=4,096   (4.00 KB)");
  EXPECT_EQ(c[13], "        Number of free bytes on a drive.=4,294,967,296   (4.00 GB)");
  EXPECT_EQ(DeviceParametersHeading(r.devices, zplRussian), "[4]   Параметры устройств");
  const DeviceReport ru = DeviceParameterRows(m, zplRussian, kStyle);
  EXPECT_EQ(ru.rows[0].caption, "Физический диск: 1");
}

TEST(ClusterSize, CachesSuccessOnlyAndRetriesFailures) {
  FakeDrives m = Machine();
  // The cache is shared between calls, so it is emptied first to give the read count a known
  // start, and again at the end so later tests find no leftover sizes.
  ForgetClusterSize();
  EXPECT_EQ(ReadClusterSize(m, 'C'), 4096u);
  EXPECT_EQ(ReadClusterSize(m, 'c'), 4096u);
  // The second call, with a lower-case letter, is answered from the cache.
  EXPECT_EQ(m.clusterReads, 1);
  EXPECT_EQ(ReadClusterSize(m, 'E'), 0u);  // not ready: no size, not cached as all ones
  // Making E readable now shows whether the earlier failure was cached: 1 sector × 2048 bytes must
  // come back.
  m.drives['E'].clustersReadable = true;
  m.drives['E'].clusters = {1, 2048, 0, 100};
  EXPECT_EQ(ReadClusterSize(m, 'E'), 2048u);  // choosing it again retries
  ForgetClusterSize();
}

TEST(SizeOnDisk, RoundsToWholeClusters) {
  // Sizes round up to whole clusters; zero stays zero and exact multiples are unchanged.
  EXPECT_EQ(formats::SizeOnDisk(1, 4096), 4096u);
  EXPECT_EQ(formats::SizeOnDisk(0, 4096), 0u);
  EXPECT_EQ(formats::SizeOnDisk(4096, 4096), 4096u);
  EXPECT_EQ(formats::SizeOnDisk(4097, 4096), 8192u);
  EXPECT_EQ(formats::SizeOnDisk(5ull << 30, 4096), 5ull << 30);
  // Sizes past 32 bits round correctly too: 5 GiB + 1 byte takes one more 4096-byte cluster.
  EXPECT_EQ(formats::SizeOnDisk((5ull << 30) + 1, 4096), (5ull << 30) + 4096);
}

TEST(FileRecords, AttributeLettersHintsAndTexts) {
  // 0x21 is read-only plus archive; 0x37 adds directory, system and hidden. The two orders list
  // the same letters differently, and a bit with no letter, such as 0x80, gives an empty text
  // rather than empty parentheses.
  EXPECT_EQ(AttributeLetters(0x21, LetterOrder::InfoAbout), "(RA)");
  EXPECT_EQ(AttributeLetters(0x37, LetterOrder::InfoAbout), "(DSHRA)");
  EXPECT_EQ(AttributeLetters(0x37, LetterOrder::Properties), "(DARSH)");
  EXPECT_EQ(AttributeLetters(0x80, LetterOrder::InfoAbout), "");
  EXPECT_EQ(HexAttributes(0x21, "0x"), "0x00000021");
  // Each set bit gives a " X - name " line, joined by carriage returns and closed by " |"; no bits
  // give an empty hint.
  EXPECT_EQ(AttributeHint(0x21, zplEnglish), " R - Read-only \r A - Archive |");
  EXPECT_EQ(AttributeHint(0x10, zplRussian), " D - Директория |");
  EXPECT_EQ(AttributeHint(0, zplEnglish), "");
  // 5 March 2020 09:03:06.
  const uint32_t dos = (uint32_t{(40u << 9) | (3u << 5) | 5u} << 16) | (9u << 11) | (3u << 5) | 3u;
  EXPECT_EQ(DosDateText(dos, ".", ":"), "05.03.2020, 09:03:06");
  // The shell name is cut before its parenthesis and trimmed; a name without one, like "/", is
  // used whole.
  EXPECT_EQ(DriveEntryText('C', "Local Disk (C:)"), "[C]  Local Disk");
  EXPECT_EQ(DriveEntryText('Z', "/"), "[Z]  /");
  // Unlike DriveEntryText, this keeps the trailing space.
  EXPECT_EQ(ShellNameBeforeParenthesis("Local Disk (C:)"), "Local Disk ");
}

// An in-memory tree: a hidden file, a dot-name, an empty file and a link to the parent.
class MemoryTree : public search::DirEnumerator {
 public:
  // Each folder path, with its trailing delimiter, maps to the entries directly inside it.
  std::map<std::string, std::vector<search::DirEntry>> folders;
  // The unnamed bool is ignored. An unknown folder returns false; a visitor that returns false
  // stops the listing early, and the call still succeeds.
  bool ForEach(const std::string& folder, bool, const std::function<bool(const search::DirEntry&)>& visit) const override {
    auto it = folders.find(folder);
    if (it == folders.end()) return false;
    for (const auto& e : it->second)
      if (!visit(e)) break;
    return true;
  }
};

TEST(FolderTotals, CountsEveryEntryButLinks) {
  const char sep = search::kPathDelimiter;
  // Subfolder keys end with the delimiter so they match the folder strings the walk builds.
  const std::string root = std::string("r") + sep, sub = root + "sub" + sep, dot = root + ".git" + sep;
  MemoryTree t;
  // 0x10 marks a folder, 0x20 archive and 0x2 hidden; 0x410 adds the reparse bit to a folder,
  // making the link that must be neither counted nor entered. The third value is the size.
  t.folders[root] = {{".", 0x10}, {"..", 0x10}, {"a.txt", 0x20, 1}, {".hidden", 0x22, 4097}, {"empty", 0x20, 0},
                     {"sub", 0x10}, {".git", 0x12}, {"up", 0x410}};
  t.folders[sub] = {{"big", 0x20, 5ull << 30}};
  t.folders[dot] = {{"HEAD", 0x20, 10}};
  tFolderTotals totals;
  ASSERT_TRUE(CountFolderTotals("r", 4096, totals, nullptr, &t));
  // Five files: a.txt, .hidden, empty, big and HEAD. Hidden and dot-named entries count, but "."
  // and ".." do not; the two folders are sub and .git.
  EXPECT_EQ(totals.files, 5);
  EXPECT_EQ(totals.folders, 2);
  EXPECT_EQ(totals.size, 1u + 4097 + (5ull << 30) + 10);
  // Per file: 1 → 4096, 4097 → 8192, 0 → 0, the 5 GiB file is already whole, and 10 → 4096.
  EXPECT_EQ(totals.sizeOnDisk, 4096u + 8192 + (5ull << 30) + 4096);
  // Unknown cluster size: no size on disk at all.
  totals.Clear();
  CountFolderTotals("r", 0, totals, nullptr, &t);
  EXPECT_EQ(totals.sizeOnDisk, 0u);
  EXPECT_EQ(totals.files, 5);
  // A stop request ends the walk at once.
  totals.Clear();
  // The stop flag is already set, so the walk ends before anything is counted.
  std::atomic<bool> stop{true};
  CountFolderTotals("r", 4096, totals, &stop, &t);
  EXPECT_EQ(totals.files, 0);
  // A folder the enumerator does not know makes the whole count fail.
  EXPECT_FALSE(CountFolderTotals("missing", 4096, totals, nullptr, &t));
}

}  // namespace
}  // namespace zelt::sysinfo
