/*
 * Tests the listing readers for ZIP, ARJ, CAB, LZH and RAR and the text lines built from a
 * listing. Fixture archives check names, folder counts, entry fields and display order; truncated
 * copies check that a read ends in a partial listing or an error; hand-built headers check 64-bit
 * sizes, ZIP64 records, LZH extended headers and broken block sizes; the last tests cover
 * percentage, date, attribute and code-page texts and the line layout. ReadArchiveFile reads a
 * path, ReadArchive and the per-format readers read a ByteSource, and each returns an
 * ArchiveListing with a status, a problem text, entries and a folder count.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <map>

#include "base/File.h"
#include "formats/Archive.h"
#include "formats/ArchiveFolders.h"
#include "formats/ArchiveLines.h"
#include "formats/ArchiveReaders.h"

namespace zelt::formats {
namespace {

// Fixture archives are read from the source tree under tests/fixtures/archive.
const std::string kFixtures = std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/archive/";

// Entry names keep the archive's own bytes and code page, so they are converted to UTF-8 before
// comparing.
std::vector<std::string> Names(const ArchiveListing& l) {
  std::vector<std::string> out;
  for (const auto& e : l.entries) out.push_back(ArchiveTextToUtf8(e.name, e.codePage));
  return out;
}

// Writes v little-endian, low byte first: Le(0x5120, 2) gives the bytes 0x20 then 0x51.
std::string Le(uint64_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// --- Real archives made by zip, 7-Zip, arj, jlha and gcab, and RAR archives built by make_rar.py ---

TEST(ArchiveFixtures, ListFoldersFilesAndDisplayOrder) {
  struct Case {
    const char* file;
    uint32_t folders;
    std::vector<std::string> names;
  };
  const std::vector<std::string> zipOrder = {"empty.txt", "readme.txt", "dir/tiny.dat", "dir/sub/file.bin",
                                             "Документы/отчёт.txt"};
  const std::vector<std::string> dosOrder = {"empty.txt", "readme.txt", "dir\\tiny.dat", "dir\\sub\\file.bin",
                                             "Документы\\отчёт.txt"};
  // ZIP and ARJ names use "/", CAB, LZH and RAR use "\", and the LZH fixtures hold the Cyrillic
  // names as question marks.
  const Case cases[] = {
      {"basic.zip", 3, zipOrder},
      {"sevenzip.zip", 3, zipOrder},
      {"password.zip", 1, {"readme.txt", "dir/tiny.dat"}},
      {"basic.arj", 3, zipOrder},
      {"basic.cab", 3, dosOrder},
      {"level1.lzh", 3, {"empty.txt", "readme.txt", "?????????\\?????.txt", "dir\\tiny.dat", "dir\\sub\\file.bin"}},
      {"level2.lzh", 3, {"empty.txt", "readme.txt", "?????????\\?????.txt", "dir\\tiny.dat", "dir\\sub\\file.bin"}},
      // The Cyrillic folder has no directory entry of its own, so its file comes last.
      {"basic.rar", 1, {"empty.txt", "readme.txt", "docs\\report.txt", "Документы\\отчёт.txt"}},
      // "dir" and "DIR" are one folder.
      {"case.arj", 1, {"dir/a.txt", "DIR/b.txt"}},
      {"case.cab", 1, {"dir\\a.txt", "DIR\\b.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = kFixtures + c.file;
    bool signature = false;
    // The kind comes from the file's extension, and signature reports whether the bytes begin as
    // that kind's archive should.
    const ArchiveListing l = ReadArchiveFile(path, ArchiveKindFromName(path), &signature);
    EXPECT_TRUE(signature);
    EXPECT_EQ(l.status, ArchiveStatus::Ok) << l.problem;
    EXPECT_EQ(l.folderCount, c.folders);
    EXPECT_EQ(Names(l), c.names);
  }
}

TEST(ArchiveFixtures, EntryFieldsMatchTheArchivers) {
  const ArchiveListing zip = ReadArchiveFile(kFixtures + "basic.zip", ArchiveKind::Zip);
  ASSERT_EQ(zip.entries.size(), 5u);
  // The second entry of basic.zip; "DEF" is the deflate method, and date style 0 gives
  // year/month/day.
  const ArchiveEntry& readme = zip.entries[1];
  EXPECT_EQ(readme.size, 960u);
  EXPECT_EQ(readme.crc, 0x8E69CFBBu);
  EXPECT_EQ(readme.methodName, "DEF");
  EXPECT_EQ(readme.comment, "A file comment");
  EXPECT_EQ(DosDateTimeText(readme.dosTime, 0, zplEnglish), "2019/12/31  23:59:58");
  EXPECT_EQ(zip.zip.comment, "Archive comment line");

  const ArchiveListing arj = ReadArchiveFile(kFixtures + "basic.arj", ArchiveKind::Arj);
  ASSERT_EQ(arj.entries.size(), 5u);
  EXPECT_EQ(arj.arj.comment, "ARJ archive comment\n");
  // ARJ for Unix keeps Unix time stamps and modes; they are shown as MS-DOS ones.
  EXPECT_EQ(DosDateTimeText(arj.entries[1].dosTime, 8, zplEnglish), "December 31, 2019  23:59:58");
  // AttributeText shows read-only, archive, hidden and system as r, a, h, s, with a dot for each
  // one clear.
  EXPECT_EQ(AttributeText(arj.entries[2].attributes), "r...");  // dir/tiny.dat is read-only

  const ArchiveListing rar = ReadArchiveFile(kFixtures + "basic.rar", ArchiveKind::Rar);
  EXPECT_EQ(rar.rarCommentSize, 19u);
  // The size is three times the UTF-8 byte length of that Russian line.
  EXPECT_EQ(rar.entries[3].size, 3 * std::string("Отчёт за март\n").size());

  EXPECT_EQ(ReadArchiveFile(kFixtures + "password.zip", ArchiveKind::Zip).entries[0].encrypted, true);
}

TEST(ArchiveFixtures, RecoveryRecordIsNotAComment) {
  const ArchiveListing l = ReadArchiveFile(kFixtures + "recovery.rar", ArchiveKind::Rar);
  EXPECT_EQ(l.status, ArchiveStatus::Ok);
  EXPECT_EQ(l.rarCommentSize, 0u);
  EXPECT_EQ(Names(l), std::vector<std::string>{"a.txt"});
}

TEST(ArchiveFixtures, LzhLevelZeroGivesTheUnknownLevelResult) {
  // Level 0 is reported with its number and listed as a single notice line.
  const ArchiveListing l = ReadArchiveFile(kFixtures + "level0.lzh", ArchiveKind::Lzh);
  EXPECT_EQ(l.status, ArchiveStatus::UnknownLevel);
  EXPECT_EQ(l.unknownLevel, 0u);
  const auto lines = ArchiveLines(l, zplRussian, PlainLineStyle());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, alkNotice);
  EXPECT_EQ(lines[0].text, "Я не знаю структуру LZH-файла для уровня 0");
}

TEST(ArchiveFixtures, WrongSignatureIsToldApart) {
  bool signature = true;
  // Read as ZIP, a RAR file fails its signature check; a missing file fails as well.
  const ArchiveListing l = ReadArchiveFile(kFixtures + "basic.rar", ArchiveKind::Zip, &signature);
  EXPECT_FALSE(signature);
  EXPECT_EQ(l.status, ArchiveStatus::Failed);
  EXPECT_EQ(ReadArchiveFile(kFixtures + "no-such.zip", ArchiveKind::Zip).status, ArchiveStatus::Failed);
}

// Every fixture cut at every 7th byte gives an error or a partial listing, never a crash.
TEST(ArchiveFixtures, TruncatedArchivesEndCleanly) {
  for (const char* name : {"basic.zip", "sevenzip.zip", "password.zip", "basic.arj", "basic.cab", "level1.lzh",
                           "level2.lzh", "basic.rar", "case.arj", "case.cab"}) {
    const std::string bytes = *ReadFileBytes(kFixtures + name);
    const ArchiveKind kind = ArchiveKindFromName(name);
    // full is the entry count of the whole archive; no cut copy may list more, status Ok must come
    // with an empty problem, and any other status with a text.
    const size_t full = ReadArchive(kind, MemorySource(bytes)).entries.size();
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
      const std::string part = bytes.substr(0, cut);
      const ArchiveListing l = ReadArchive(kind, MemorySource(part));
      EXPECT_LE(l.entries.size(), full) << name << " cut at " << cut;
      if (l.status == ArchiveStatus::Ok) EXPECT_TRUE(l.problem.empty());
      else EXPECT_FALSE(l.problem.empty()) << name << " cut at " << cut;
    }
  }
}

// --- Sound walks on hand-made headers ---

std::string RarBlock(uint8_t type, uint16_t flags, const std::string& body) {
  // A RAR block header: a 2-byte CRC left at zero, the type, 2 flag bytes and the header size,
  // which counts these 7 bytes plus the body.
  return Le(0, 2) + std::string(1, static_cast<char>(type)) + Le(flags, 2) + Le(7 + body.size(), 2) + body;
}

std::string RarFile(const std::string& name, uint64_t packed, uint64_t size, uint32_t attr = 0x20) {
  // File header body: packed and unpacked sizes, host OS, file CRC, DOS time, version, method '0',
  // name length and attributes; flag 0x0100 adds the high 32 bits of both sizes, and 0x8000 is
  // always set.
  const bool large = packed > 0xFFFFFFFFu || size > 0xFFFFFFFFu;
  std::string body = Le(packed, 4) + Le(size, 4) + Le(2, 1) + Le(0x12345678, 4) + Le(0x30675120, 4) + Le(29, 1) +
                     "0" + Le(name.size(), 2) + Le(attr, 4);
  if (large) body += Le(packed >> 32, 4) + Le(size >> 32, 4);
  return RarBlock(0x74, 0x8000 | (large ? 0x0100 : 0), body + name);
}

// The seven-byte RAR marker, then an archive header block of type 0x73 with six zero bytes.
const std::string kRarHead = std::string("Rar!\x1A\x07\x00", 7) + RarBlock(0x73, 0, std::string(6, '\0'));

// Reads as zeros except where pieces were placed: a sparse file of any size.
class SparseSource : public ByteSource {
 public:
  // size_ grows to the end of the furthest piece, so Put(10, "ab") makes Size() 12 even with
  // nothing before byte 10.
  void Put(int64_t at, const std::string& bytes) { pieces_[at] = bytes; size_ = std::max(size_, at + int64_t(bytes.size())); }
  int64_t Size() const override { return size_; }
  // The read is cut at Size() and zero-filled, then each piece copies the part that overlaps
  // [offset, offset + count).
  size_t ReadAt(int64_t offset, void* buffer, size_t count) const override {
    if (offset >= size_) return 0;
    count = static_cast<size_t>(std::min<int64_t>(count, size_ - offset));
    std::memset(buffer, 0, count);
    for (const auto& [at, bytes] : pieces_) {
      const int64_t from = std::max(at, offset), to = std::min<int64_t>(at + bytes.size(), offset + count);
      if (from < to) std::memcpy(static_cast<char*>(buffer) + (from - offset), bytes.data() + (from - at), to - from);
    }
    return count;
  }

 private:
  std::map<int64_t, std::string> pieces_;
  int64_t size_ = 0;
};

TEST(RarWalk, AdvancesByTheFull64BitPackedSize) {
  const uint64_t big = (uint64_t(1) << 32) + 5;
  // big is 2^32 + 5; after.txt starts only where the full packed size leads, while the low 32 bits
  // alone, 5, would point into zeros.
  const std::string first = kRarHead + RarFile("huge.bin", big, big + 100);
  SparseSource src;
  src.Put(0, first);
  // The block of type 0x7B after after.txt's 3 data bytes ends the archive.
  src.Put(int64_t(first.size() + big), RarFile("after.txt", 3, 3) + "abc" + RarBlock(0x7B, 0, ""));
  const ArchiveListing l = ReadRar(src);
  EXPECT_EQ(l.status, ArchiveStatus::Ok) << l.problem;
  ASSERT_EQ(Names(l), (std::vector<std::string>{"after.txt", "huge.bin"}));
  EXPECT_EQ(l.entries[1].packed, big);
  EXPECT_EQ(l.entries[1].size, big + 100);
  // big + 100 = 4294967296 + 105 = 4,294,967,401, shown with the default comma separator.
  EXPECT_EQ(CountText(l.entries[1].size, NumberStyle{}), "4,294,967,401");
}

TEST(RarWalk, BadBlockSizesEndTheWalkWithAnError) {
  const std::string good = kRarHead + RarFile("a.txt", 1, 1) + "x";
  struct Case { const char* what; std::string bytes; };
  // Each case follows a good entry, so the walk stops as Partial with that entry kept: sizes 0 and
  // 3 are below the 7-byte block header, the name length 200 overruns the header, and 1000 packed
  // bytes run past the end.
  const Case cases[] = {
      {"header size 0", good + Le(0, 2) + "\x74" + Le(0x8000, 2) + Le(0, 2)},
      {"header size 3", good + Le(0, 2) + "\x79" + Le(0, 2) + Le(3, 2)},
      {"name longer than the header", good + RarBlock(0x74, 0x8000, Le(0, 4) + Le(0, 4) + std::string(11, '\0') + Le(200, 2) + Le(0, 4) + "short")},
      {"packed data past the end", good + RarFile("b.txt", 1000, 1000)},
  };
  for (const auto& c : cases) {
    const ArchiveListing l = ReadRar(MemorySource(c.bytes));
    EXPECT_EQ(l.status, ArchiveStatus::Partial) << c.what;
    EXPECT_FALSE(l.problem.empty()) << c.what;
    EXPECT_GE(l.entries.size(), 1u) << c.what;
  }
}

// A ZIP with `count` stored empty files in `folders` folders, ZIP64 end records included.
std::string MakeZip(size_t count, size_t folders) {
  // One bare local header, then a central directory entry per file named f<i % folders>/n<i>, a
  // ZIP64 end record, its locator, and a classic end record whose all-ones counts, size and offset
  // mark those values as held in ZIP64.
  std::string local = "PK\x03\x04" + std::string(26, '\0');
  std::string cd;
  for (size_t i = 0; i < count; ++i) {
    const std::string name = "f" + std::to_string(i % folders) + "/n" + std::to_string(i);
    cd += "PK\x01\x02" + Le(20, 2) + Le(20, 2) + Le(0, 2) + Le(0, 2) + Le(0x5120, 2) + Le(0x3067, 2) + Le(0, 4) +
          Le(0, 4) + Le(0, 4) + Le(name.size(), 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0x20, 4) +
          Le(0, 4) + name;
  }
  // The directory follows the 30-byte local header stub, and the ZIP64 record follows the
  // directory.
  const uint64_t cdOffset = local.size(), end64 = cdOffset + cd.size();
  std::string tail = "PK\x06\x06" + Le(44, 8) + Le(45, 2) + Le(45, 2) + Le(0, 4) + Le(0, 4) + Le(count, 8) +
                     Le(count, 8) + Le(cd.size(), 8) + Le(cdOffset, 8);
  tail += "PK\x06\x07" + Le(0, 4) + Le(end64, 8) + Le(1, 4);
  tail += "PK\x05\x06" + Le(0, 4) + Le(0xFFFF, 2) + Le(0xFFFF, 2) + Le(0xFFFFFFFF, 4) + Le(0xFFFFFFFF, 4) + Le(0, 2);
  return local + cd + tail;
}

TEST(ZipWalk, CountsOver65535EntriesAndFolders) {
  // Both counts exceed 65535, the most the classic end record's 16-bit fields can hold.
  const std::string zip = MakeZip(70000, 66000);
  const ArchiveListing l = ReadZip(MemorySource(zip));
  EXPECT_EQ(l.status, ArchiveStatus::Ok) << l.problem;
  EXPECT_EQ(l.entries.size(), 70000u);
  EXPECT_EQ(l.folderCount, 66000u);
  EXPECT_EQ(ArchiveHeadLines(l, zplEnglish, PlainLineStyle())[0].text, "Folders number:  66,000");
}

TEST(ZipWalk, Zip64ExtraFieldGivesFullSizes) {
  const std::string name = "big.iso";
  // Extra field 0x0001 of 16 bytes holds the uncompressed size, then the compressed one, in place
  // of the 0xFFFFFFFF in the directory entry.
  const std::string extra = Le(1, 2) + Le(16, 2) + Le(6000000000ull, 8) + Le(5000000000ull, 8);
  const std::string cd = "PK\x01\x02" + Le(45, 2) + Le(45, 2) + Le(0, 2) + Le(8, 2) + Le(0, 4) + Le(1, 4) +
                         Le(0xFFFFFFFF, 4) + Le(0xFFFFFFFF, 4) + Le(name.size(), 2) + Le(extra.size(), 2) +
                         Le(0, 2) + Le(0, 4) + Le(0, 4) + Le(0, 4) + name + extra;
  // The classic end record places the one-entry directory at offset 4, right after the bare local
  // signature.
  const std::string zip = "PK\x03\x04" + cd + "PK\x05\x06" + Le(0, 4) + Le(1, 2) + Le(1, 2) + Le(cd.size(), 4) +
                          Le(4, 4) + Le(0, 2);
  const ArchiveListing l = ReadZip(MemorySource(zip));
  ASSERT_EQ(l.entries.size(), 1u);
  EXPECT_EQ(l.entries[0].size, 6000000000ull);
  EXPECT_EQ(l.entries[0].packed, 5000000000ull);
  // 1 - 5,000,000,000 / 6,000,000,000 = 0.1667, shown as 16.7%.
  EXPECT_EQ(PercentText(l.entries[0].size, l.entries[0].packed, NumberStyle{}), "16.7%");
}

TEST(ZipWalk, BrokenDirectoriesFail) {
  const std::string zip = MakeZip(3, 1);
  // Cutting the last byte breaks the end record's final field.
  EXPECT_EQ(ReadZip(MemorySource(zip.substr(0, zip.size() - 1))).status, ArchiveStatus::Failed);
  std::string hostile = zip;
  // From the end: 22 bytes of end record, 20 of locator and 56 of ZIP64 record; 40 bytes into that
  // record lies the 8-byte directory size, here set to all ones.
  hostile.replace(hostile.size() - 22 - 20 - 56 + 40, 8, Le(~0ull, 8));  // directory size in the ZIP64 record
  EXPECT_EQ(ReadZip(MemorySource(hostile)).status, ArchiveStatus::Failed);
}


// A level-2 header with its extended headers in the given order.
std::string LzhLevel2(const std::vector<std::pair<uint8_t, std::string>>& exts, const std::string& data) {
  // A level-2 header: 2-byte total size, method, packed and original sizes, time, attribute, level
  // 2, CRC 0x1234, OS 'U' and the first extended header's size, 26 bytes in all; each extended
  // header is its type, its data and the size of the next one (data + 3), with 0 after the last.
  std::string chain;
  for (size_t i = 0; i < exts.size(); ++i) {
    chain += std::string(1, char(exts[i].first)) + exts[i].second;
    const size_t next = i + 1 < exts.size() ? exts[i + 1].second.size() + 3 : 0;
    chain += Le(next, 2);
  }
  const size_t total = 26 + chain.size();
  return Le(total, 2) + "-lh0-" + Le(data.size(), 4) + Le(data.size(), 4) + Le(0, 4) + "\x20\x02" + Le(0x1234, 2) +
         "U" + Le(exts.empty() ? 0 : exts[0].second.size() + 3, 2) + chain + data;
}

TEST(LzhWalk, ExtendedHeadersAreReadByType) {
  // The folder header before the name header, and an attribute header in between.
  const std::string archive = LzhLevel2({{0x02, std::string("src\xFFlib", 7)}, {0x50, "\x01\x02"}, {0x01, "main.c"}}, "abc") +
                              LzhLevel2({{0x01, "top.txt"}}, "xy") + std::string(1, '\0');
  const ArchiveListing l = ReadLzh(MemorySource(archive));
  EXPECT_EQ(l.status, ArchiveStatus::Ok) << l.problem;
  EXPECT_EQ(Names(l), (std::vector<std::string>{"top.txt", "src\\lib\\main.c"}));
  EXPECT_EQ(l.folderCount, 1u);
  // The CRC is the one stored in the header, 0x1234.
  EXPECT_EQ(l.entries[1].crc, 0x1234u);
}

TEST(LzhWalk, BadExtendedSizesEndTheWalk) {
  const std::string good = LzhLevel2({{0x01, "a"}}, "z");
  std::string zeroTotal = good + LzhLevel2({{0x01, "b"}}, "");
  zeroTotal[good.size()] = 0;  // total header size 0 is the end-of-archive byte: ends normally
  EXPECT_EQ(ReadLzh(MemorySource(zeroTotal)).entries.size(), 1u);
  std::string shortExt = good + LzhLevel2({{0x01, "b"}}, "");
  // Byte 24 is the low byte of the first extended header's size, so that header claims 2 bytes,
  // fewer than the 3 of its type and next-size fields.
  shortExt[good.size() + 24] = 2;  // first extended header of 2 bytes
  const ArchiveListing l = ReadLzh(MemorySource(shortExt));
  EXPECT_EQ(l.status, ArchiveStatus::Partial);
  EXPECT_EQ(l.entries.size(), 1u);
}

TEST(ArjWalk, NameWithoutTerminatorIsAnError) {
  std::string bytes = *ReadFileBytes(kFixtures + "case.arj");
  // Cut the archive inside the first local header's name, then a stray byte.
  const ArchiveListing full = ReadArj(MemorySource(bytes));
  ASSERT_EQ(full.entries.size(), 2u);
  std::string broken = bytes;
  const size_t name = broken.find("dir/a.txt");
  ASSERT_NE(name, std::string::npos);
  // name + 9 is just past "dir/a.txt", on its terminating zero.
  broken[name + 9] = 'X';  // the name's terminator, and the header's CRC no longer matches
  const ArchiveListing l = ReadArj(MemorySource(broken));
  EXPECT_NE(l.status, ArchiveStatus::Ok);
  EXPECT_FALSE(l.problem.empty());
}

// --- Tables and line texts ---

TEST(ArchiveTexts, PercentagesDatesAndAttributes) {
  // PercentText(size, packed) gives 1 - packed / size with one decimal, and 0% when either is 0 or
  // they are equal: (960, 35) gives 96.4% and (4, 16) gives -300.0%. NumberStyle holds the
  // thousands, decimal, date and time separators.
  const NumberStyle n;
  EXPECT_EQ(PercentText(0, 0, n), "0%");
  EXPECT_EQ(PercentText(100, 0, n), "0%");
  EXPECT_EQ(PercentText(100, 100, n), "0%");
  EXPECT_EQ(PercentText(4, 16, n), "-300.0%");
  EXPECT_EQ(PercentText(960, 35, n), "96.4%");
  EXPECT_EQ(PercentText(1, 1001, NumberStyle{" ", ",", "/", ":"}), "-100 000,0%");
  EXPECT_EQ(PercentText(1, ~0ull, n), "-1,844,674,407,370,955,161,600.0%");  // single precision, as shown
  // 0x21 is read-only 0x01 plus archive 0x20, and 0x27 adds hidden 0x02 and system 0x04.
  EXPECT_EQ(AttributeText(0x21), "ra..");
  EXPECT_EQ(AttributeText(0x27), "rahs");
  EXPECT_EQ(AttributeText(0), "....");
  const uint32_t t = 0x30675120;  // 2004-03-07 10:09:00
  EXPECT_EQ(DosDateTimeText(t, 0, zplEnglish), "2004/03/07  10:09:00");
  EXPECT_EQ(DosDateTimeText(t, 8, zplEnglish), "March 7, 2004  10:09:00");
  EXPECT_EQ(DosDateTimeText(t, 8, zplRussian), "Март 7, 2004  10:09:00");
  // A zero stamp shows zero fields and an empty month name.
  EXPECT_EQ(DosDateTimeText(0, 8, zplEnglish), " 0, 0  00:00:00");
  EXPECT_EQ(ZipDateTimeText(t, NumberStyle{" ", ",", ".", ":"}), "2004.03.07  10:09:00");
  EXPECT_EQ(DosTimeFromUnix(1577836798u), 0x4F9FBF7Du);  // 2019-12-31 23:59:58
}

TEST(ArchiveTexts, CodePagesConvertToUtf8) {
  // The same word in code page 866 and in 1251 gives the same UTF-8 text.
  EXPECT_EQ(ArchiveTextToUtf8("\x8E\xE2\xE7\xF1\xE2", NameCodePage::Oem866), "Отчёт");
  EXPECT_EQ(ArchiveTextToUtf8("\xCE\xF2\xF7\xB8\xF2", NameCodePage::Ansi1251), "Отчёт");
  // UpperCase1251 raises Cyrillic bytes as well as Latin ones.
  EXPECT_EQ(UpperCase1251("dir\xE0\xB8z"), "DIR\xC0\xA8Z");
}

TEST(ArchiveLinesTest, ArjFlagLinesAndCommentIndent) {
  ArchiveListing l;
  l.kind = ArchiveKind::Arj;
  l.status = ArchiveStatus::Ok;
  l.arj.comment = "first\r\nsecond";
  ArchiveEntry e;
  e.name = "a.txt";
  // Flags 0x21 set two flags, each on its own line, the second indented 13 spaces further.
  e.flags = 0x21;
  l.entries.push_back(e);
  const auto lines = ArchiveLines(l, zplEnglish, PlainLineStyle());
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  const std::string ind(25, ' ');
  auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  // Comment lines after the first are indented by the width of "Comment:  ", and the folder count
  // line is left out when it is 0.
  EXPECT_TRUE(has("Comment:  first"));
  EXPECT_TRUE(has("          second"));
  EXPECT_TRUE(has(ind + "Flags: File is protected by a password"));
  EXPECT_TRUE(has(ind + std::string(13, ' ') + "File marked as backup"));
  EXPECT_FALSE(has("Folders number:  0"));
  EXPECT_TRUE(has("Files number:  1"));
}

TEST(ArchiveLinesTest, RussianZipListing) {
  const ArchiveListing l = ReadArchiveFile(kFixtures + "basic.zip", ArchiveKind::Zip);
  const auto lines = ArchiveLines(l, zplRussian, PlainLineStyle());
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0].text, "Комментарий:  Archive comment line");
  EXPECT_EQ(lines[2].text, "Число папок:  3");
  EXPECT_EQ(lines[3].text, "Число файлов:  5");
  // Entry names follow the head lines, and each entry's details sit 25 spaces in.
  EXPECT_EQ(lines[5].kind, alkFileName);
  EXPECT_EQ(lines[5].text, "empty.txt");
  EXPECT_EQ(lines[6].text, std::string(25, ' ') + "Размер несжатого файла:  0");
}

}  // namespace
}  // namespace zelt::formats

namespace zelt::formats {
namespace {

TEST(ArchiveLinesTest, OpenFilterPadsNamesToOneWidth) {
  // A font where capitals are twice as wide as other characters.
  auto width = [](const std::string& s) {
    int w = 0;
    for (unsigned char c : s) w += (c >= 'A' && c <= 'Z') ? 2 : (c & 0xC0) == 0x80 ? 0 : 1;
    return w;
  };
  // Capitals count 2, UTF-8 continuation bytes 0 and other bytes 1, so "ARJ-file" and "CAB-файл"
  // both measure 11 and get the same 8 spaces of padding.
  const std::string f = ArchiveOpenFilter(zplEnglish, width);
  // The "All Supported Files" entry comes first and is not padded.
  EXPECT_EQ(f.substr(0, f.find("ARJ")), "All Supported Files|*.arj;*.cab;*.lzh;*.rar; *.zip|");
  EXPECT_NE(f.find("|ARJ-file" + std::string(8, ' ') + " (*.arj)|*.arj|"), std::string::npos);
  EXPECT_NE(f.find("|ZIP-file" + std::string(8, ' ') + " (*.zip)|*.zip|"), std::string::npos);
  EXPECT_EQ(f.substr(f.size() - 7), "|*.zip|");
  EXPECT_NE(ArchiveOpenFilter(zplRussian, width).find("|CAB-файл" + std::string(8, ' ') + " (*.cab)|"), std::string::npos);
}

}  // namespace
}  // namespace zelt::formats
