/*
 * Checks the CRC code against bit-by-bit definitions and fixed check values. It covers the CRC-16
 * kernels over short lengths, alignments and starting sums, the file sums over many block sizes,
 * and the binary list format both byte for byte and through a round trip. It also checks how
 * damaged lists are rejected, the folder create-then-check flow with its merge of stored and
 * current sums, and the rich-text and plain-text reports. Files live in TempFolder folders that
 * are removed when each test ends.
 */
#include <gtest/gtest.h>

#include <random>

#include "TempFolder.h"
#include "base/File.h"
#include "search/Crc.h"
#include "search/Crc16.h"
#include "search/CrcFile.h"

namespace zelt::search {
namespace {

// The byte-wise table definition of CRC-32, to check the fast path against.
uint32_t ReferenceCrc32(const std::string& bytes) {
  // Reflected CRC-32: start from all ones, shift right, and apply the reversed polynomial whenever
  // the bit shifted out is set; invert at the end.
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    crc ^= b;
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // masked in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// CRC-16/XMODEM bit by bit, straight from the polynomial.
uint16_t ReferenceCrc16(uint16_t crc, const unsigned char* p, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Each byte enters the high byte of the sum and is shifted out from the top. There is no
    // inversion at either end, so the caller's sum carries straight through.
    crc ^= static_cast<uint16_t>(p[i] << 8);
    for (int k = 0; k < 8; ++k) crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

// The table kernels and the carry-less one (from 128 bytes on) take different paths for every
// length and alignment; all give the value of the plain definition, from any running sum.
TEST(Crc, Crc16KernelsAgreeWithTheDefinition) {
  // 64 spare bytes leave room for start offsets up to 15 with the longest length, 4096.
  std::vector<unsigned char> data(4096 + 64);
  std::mt19937 random(3);
  for (auto& c : data) c = static_cast<unsigned char>(random());
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 300; ++n) lengths.push_back(n);
  for (size_t n : {511u, 512u, 513u, 1000u, 4096u}) lengths.push_back(n);
  for (size_t start = 0; start < 16; ++start)
    for (size_t n : lengths)
      for (uint16_t init : {uint16_t{0}, uint16_t{0x1D0F}, uint16_t{0xFFFF}}) {
        // Offsets 0 to 15 put the first byte at every position within 16 bytes.
        const unsigned char* p = data.data() + start;
        const uint16_t expected = ReferenceCrc16(init, p, n);
        ASSERT_EQ(Crc16Update(init, p, n), expected) << "start " << start << " length " << n << " init " << init;
        ASSERT_EQ(Crc16Sliced(init, p, n), expected) << "start " << start << " length " << n;
        ASSERT_EQ(Crc16Bytewise(init, p, n), expected) << "start " << start << " length " << n;
      }
  // Running sums over pieces of any size give the sum of the whole.
  uint16_t running = 0;
  // Piece sizes run 1, 4, 13, 40, 121, 107, 65 and so on, so the joins fall at irregular offsets;
  // std::min trims the last piece.
  for (size_t at = 0, piece = 1; at < data.size(); at += piece, piece = piece * 3 % 257 + 1)
    running = Crc16Update(running, data.data() + at, std::min(piece, data.size() - at));
  EXPECT_EQ(running, ReferenceCrc16(0, data.data(), data.size()));
}

TEST(Crc, CheckValuesOfTheNineDigits) {
  // The standard check values of CRC-32 and CRC-16/XMODEM for the ASCII digits 1 to 9; the text
  // forms are upper-case hex zero-padded to eight or four digits.
  EXPECT_EQ(Crc32Update(0, "123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc16Update(0, "123456789", 9), 0x31C3);
  EXPECT_EQ(Crc32Text(0xCBF43926u), "CBF43926");
  EXPECT_EQ(Crc32Text(0x1A), "0000001A");
  EXPECT_EQ(Crc16Text(0x31C3), "31C3");
  EXPECT_EQ(Crc16Text(0xA), "000A");
}

TEST(Crc, FileSumsDoNotDependOnTheBlockSize) {
  testing::TempFolder tmp("crc-blocks");
  // The 12345-byte tail past 1 MiB leaves a partial last read for 4093. A block of 8 MiB is larger
  // than the whole file, and a block of 0 must still give the right sums.
  std::string data(1048576 + 12345, '\0');
  std::mt19937 random(7);
  for (auto& c : data) c = static_cast<char>(random());
  tmp.Write("data.bin", data);
  tmp.Write("digits.txt", "123456789");
  const uint32_t expected = ReferenceCrc32(data);
  for (size_t block : {size_t{4093}, kCrcBlockSingle, kCrcBlockFolder, size_t{8} << 20, size_t{0}}) {
    EXPECT_EQ(FileCrc32(tmp.Path("data.bin"), block), expected) << block;
    EXPECT_EQ(FileCrc16(tmp.Path("data.bin"), block), ReferenceCrc16(0, reinterpret_cast<const unsigned char*>(data.data()), data.size())) << block;
  }
  std::vector<unsigned char> buffer(kCrcBlockFolder);
  // One read through the caller's buffer fills both sums.
  const auto both = TryFileCrcs(tmp.Path("data.bin"), buffer);  // one pass, both sums
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(both->crc32, expected);
  EXPECT_EQ(both->crc16, ReferenceCrc16(0, reinterpret_cast<const unsigned char*>(data.data()), data.size()));
  // On the nine-byte file, blocks of 1, 2 and 8 split it into pieces, 9 reads it in one go, and
  // the folder block is larger than it.
  for (size_t block : {size_t{1}, size_t{2}, size_t{8}, size_t{9}, kCrcBlockFolder}) {
    EXPECT_EQ(FileCrc32(tmp.Path("digits.txt"), block), 0xCBF43926u) << block;
    EXPECT_EQ(FileCrc16(tmp.Path("digits.txt"), block), 0x31C3) << block;
  }
}

TEST(Crc, EmptyAndUnreadableFilesGiveZero) {
  testing::TempFolder tmp("crc-empty");
  tmp.Write("empty", "");
  std::vector<unsigned char> buffer;
  // An empty file, a missing file and a folder all give 0 here, so 0 alone cannot tell them apart;
  // TryFileCrc32 gives no value for a missing file.
  for (const std::string& path : {tmp.Path("empty"), tmp.Path("missing"), tmp.Path()}) {
    EXPECT_EQ(FileCrc32(path), 0u) << path;
    EXPECT_EQ(FileCrc16(path), 0) << path;
  }
  EXPECT_EQ(TryFileCrc32(tmp.Path("empty"), buffer), 0u);
  EXPECT_FALSE(TryFileCrc32(tmp.Path("missing"), buffer).has_value());
}

TEST(CrcFile, ExactByteLayout) {
  std::string bytes, error;
  ASSERT_TRUE(BuildCrcFile({{"ab", 0xCBF43926u}}, PackCrcDate(2024, 3, 15), &bytes, &error));
  const std::string expected = std::string("Zelt\x07\x5A", 6) + "\x6F\x58" +  // 15 + 32*3 + 512*44 = 0x586F
                               std::string("\xD9\xC6\x0B\x34\x02", 5) +          // ~CBF43926 LE, length 2
                               std::string("\x2C\x4C", 2);                        // 'a','b' rotated right by 3
  EXPECT_EQ(bytes, expected);
  int y, m, d;
  // Unpacking reverses the packing. A year before 1980, or month 0, has no packed form and packs
  // to 0.
  UnpackCrcDate(0x586F, &y, &m, &d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240315);
  EXPECT_EQ(PackCrcDate(1979, 1, 1), 0);
  EXPECT_EQ(PackCrcDate(2024, 0, 1), 0);
}

TEST(CrcFile, RoundTripKeepsCyrillicAndLongNames) {
  testing::TempFolder tmp("crc-roundtrip");
  // A Cyrillic name, a 204-byte name, and braces with a backslash, paired with the lowest and
  // highest CRC values.
  const std::vector<CrcRecord> records = {
      {"Отчёт за январь.doc", 0x12345678}, {std::string(200, 'n') + ".txt", 0}, {"a{b}\\c.txt", 0xFFFFFFFF}};
  std::string error;
  ASSERT_TRUE(WriteCrcFile(tmp.Path("list.crc"), records, PackCrcDate(2026, 12, 13), &error)) << error;
  const auto read = ReadCrcFile(tmp.Path("list.crc"));
  ASSERT_EQ(read.status, CrcFileStatus::kOk);
  EXPECT_EQ(read.date, PackCrcDate(2026, 12, 13));
  ASSERT_EQ(read.records.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(read.records[i].name, records[i].name);
    EXPECT_EQ(read.records[i].crc, records[i].crc);
  }
}

TEST(CrcFile, NamesTheFormatCannotHoldAreRefusedAndNothingIsWritten) {
  testing::TempFolder tmp("crc-long");
  std::string error;
  // The length is stored in one byte, so a 256-byte name cannot be held; no file is left behind
  // even though the first record is valid.
  EXPECT_FALSE(WriteCrcFile(tmp.Path("x.crc"), {{"ok", 1}, {std::string(256, 'x'), 2}}, 0, &error));
  EXPECT_NE(error.find("too long"), std::string::npos);
  EXPECT_FALSE(FileExists(tmp.Path("x.crc")));
}

TEST(CrcFile, BadHeadersAndDamagedRecords) {
  std::string good;
  ASSERT_TRUE(BuildCrcFile({{"one.txt", 1}, {"two.txt", 2}}, 0, &good, nullptr));
  struct Case { std::string bytes; CrcFileStatus status; size_t records; };
  auto with = [&](size_t at, char c) { std::string b = good; b[at] = c; return b; };
  // The header is 8 bytes and the first record 12 (4 CRC bytes, a length byte and "one.txt"). So 8
  // + 4 is its length byte, and 8 + 12 + 3 cuts into the second record's CRC. Records read before
  // the damage are kept.
  const Case cases[] = {
      {good, CrcFileStatus::kOk, 2},
      {with(0, 'z'), CrcFileStatus::kBadHeader, 0},            // signature
      {with(4, 6), CrcFileStatus::kBadHeader, 0},              // format byte
      {with(5, 0), CrcFileStatus::kBadHeader, 0},              // check byte
      {good.substr(0, 7), CrcFileStatus::kBadHeader, 0},       // shorter than a header
      {good.substr(0, 8), CrcFileStatus::kOk, 0},              // header only: an empty list
      {good.substr(0, good.size() - 1), CrcFileStatus::kDamaged, 1},  // last name cut short
      {good.substr(0, 8 + 12 + 3), CrcFileStatus::kDamaged, 1},       // cut inside the CRC
      {with(8 + 4, '\xFF'), CrcFileStatus::kDamaged, 0},              // length beyond the end
      {with(8 + 4, '\0'), CrcFileStatus::kDamaged, 0},                // empty name
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto r = ParseCrcFile(cases[i].bytes);
    EXPECT_EQ(r.status, cases[i].status) << i;
    EXPECT_EQ(r.records.size(), cases[i].records) << i;
  }
  EXPECT_EQ(ReadCrcFile("/no/such/file.crc").status, CrcFileStatus::kCannotOpen);
}

std::string RowSummary(const tCrc_Data& d) {
  // An empty CRC field means the file has no sum on that side.
  return d.name + "|" + CurrentText(d) + "|" + StoredText(d) + (d.Mismatch() ? "|x" : "");
}

TEST(CrcFolder, CreateThenCheckReportsChangedMissingAndExtraFiles) {
  testing::TempFolder tmp("crc-folder");
  tmp.Write("digits.txt", "123456789");
  tmp.Write("Ёлка.txt", "abc");
  tmp.Write("empty.bin", "");
  tmp.Write("gone.txt", "bye");
  tmp.Write("OLD.CRC", "not listed");
  tmp.Write(".hidden", "dot entries are never listed");
  tmp.MakeFolder("sub");
  // Only four files are listed: OLD.CRC, the dot entry and the folder sub are left out. Rows come
  // in name order, with the Cyrillic name after the ASCII ones.
  const auto rows = CreateFolderCrcs(tmp.Path());
  std::vector<CrcRecord> records;
  for (const auto& r : rows) records.push_back({r.name, r.crc});
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].name, "digits.txt");  // name order
  EXPECT_EQ(records[0].crc, 0xCBF43926u);
  EXPECT_EQ(records[3].name, "Ёлка.txt");
  std::string error;
  ASSERT_TRUE(WriteCrcFile(tmp.Path("list.crc"), records, 0, &error));

  const auto unchanged = CheckFolderCrcs(tmp.Path(), ReadCrcFile(tmp.Path("list.crc")).records);
  for (const auto& d : unchanged) EXPECT_FALSE(d.Mismatch()) << RowSummary(d);

  tmp.Write("digits.txt", "123456780");
  tmp.Remove("gone.txt");
  tmp.Remove("empty.bin");  // CRC 0 on both sides: still reported as missing
  tmp.Write("new.txt", "123456789");
  std::vector<std::string> got;
  for (const auto& d : CheckFolderCrcs(tmp.Path(), ReadCrcFile(tmp.Path("list.crc")).records))
    got.push_back(RowSummary(d));
  // Missing and new files are merged into name order. A changed sum, a file gone from the folder
  // and a file absent from the list are all mismatches; the unchanged file is not.
  const std::vector<std::string> expected = {
      "digits.txt|" + Crc32Text(Crc32Update(0, "123456780", 9)) + "|CBF43926|x",
      "empty.bin||00000000|x",
      "gone.txt||" + Crc32Text(Crc32Update(0, "bye", 3)) + "|x",
      "new.txt|CBF43926||x",
      "Ёлка.txt|" + Crc32Text(Crc32Update(0, "abc", 3)) + "|" + Crc32Text(Crc32Update(0, "abc", 3)),
  };
  EXPECT_EQ(got, expected);
}

TEST(CrcFolder, MergeMatchesNamesWithoutCaseAndDropsDuplicates) {
  std::vector<tCrc_Data> folder(2);
  folder[0].name = "ФАЙЛ.TXT";
  folder[0].current = 5;
  folder[0].inFolder = true;
  folder[1].name = "b";
  folder[1].current = 7;
  folder[1].inFolder = true;
  // ФАЙЛ.TXT matches файл.txt regardless of Cyrillic case and keeps the folder's spelling. B meets
  // b with a different sum. c and C collapse into one row that holds the later record's sum, 2.
  const auto merged = MergeCrcCheck(folder, {{"файл.txt", 5}, {"B", 8}, {"c", 1}, {"C", 2}});
  std::vector<std::string> got;
  for (const auto& d : merged) got.push_back(RowSummary(d));
  EXPECT_EQ(got, (std::vector<std::string>{"b|00000007|00000008|x", "c||00000002|x", "ФАЙЛ.TXT|00000005|00000005"}));
}

TEST(CrcReport, RichTextEscapesWhatItEmbeds) {
  CrcReport report;
  report.folder = "C:\\Папка {1}";
  report.rows = {{"a{b}\\c.txt", 0xCBF43926u}, {"日本.txt", 1}};
  const std::string rtf = CrcReportRtf(report);
  EXPECT_NE(rtf.find("C:\\\\\\'cf\\'e0\\'ef\\'ea\\'e0 \\{1\\}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("a\\{b\\}\\\\c.txt"), std::string::npos);
  EXPECT_NE(rtf.find("\\u26085?\\u26412?.txt"), std::string::npos);
  EXPECT_NE(rtf.find("CBF43926\\b0\\tab"), std::string::npos);
  // Skipping the character after each backslash ignores escaped braces. The remaining braces must
  // never close more groups than are open, and must balance at the end.
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') { ++i; continue; }
    depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
    ASSERT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0);
}

TEST(CrcReport, CheckingMarksMismatchesInRedAndTextHasColumns) {
  CrcReport report;
  report.folder = "/data";
  report.checking = true;
  // A stored record with no file in the folder, which makes it a mismatch.
  report.entries = MergeCrcCheck({}, {{"only-stored.txt", 0x1234}});
  const std::string rtf = CrcReportRtf(report);
  EXPECT_NE(rtf.find("\\tx1320\\tx2640"), std::string::npos);
  EXPECT_NE(rtf.find("\\cf3\\b only-stored.txt"), std::string::npos);
  // The text starts with a UTF-8 byte order mark. The Folder column of the row is empty because
  // the file is not in the folder.
  EXPECT_EQ(CrcReportText(report), "\xEF\xBB\xBF/data\r\n\r\nFolder\tCRC\tFile name\r\n\t00001234\tonly-stored.txt\r\n");
}

}  // namespace
}  // namespace zelt::search
