// The ".crc" checksum file and the three folder operations of the checksum window
// (creation, checking, viewing) with their text and rich-text reports.
//
// Layout, little-endian, no padding: "Zelt", format byte 7, check byte, packed date
// (day + 32 * month + 512 * (year - 1980)), then records to the end of the file:
// complement of the CRC-32 (4 bytes), name length N (1 byte), N name bytes (UTF-8, each
// rotated right by the name key).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "search/Walk.h"

namespace zelt::search {

constexpr uint8_t kCrcFormat = 7;
constexpr uint8_t kCrcCheckByte = 0x5A;
constexpr uint8_t kCrcNameKey = 3;     // bits of rotation, taken modulo 8
constexpr size_t kCrcHeaderSize = 8;
constexpr size_t kCrcMaxName = 255;
constexpr int64_t kCrcMaxFileSize = int64_t{256} << 20;  // far beyond any real folder list

struct CrcRecord {
  std::string name;
  uint32_t crc = 0;
};

// Packed date; 0 when any part is 0 or the year is outside 1980..2107.
uint16_t PackCrcDate(int year, int month, int day);
void UnpackCrcDate(uint16_t packed, int* year, int* month, int* day);

// The file bytes for `records`. Fails (empty result, `error` set) when a name is longer than
// 255 bytes, since the format cannot hold it; nothing is then written by the callers.
bool BuildCrcFile(const std::vector<CrcRecord>& records, uint16_t date, std::string* bytes,
                  std::string* error);
bool WriteCrcFile(const std::string& path, const std::vector<CrcRecord>& records, uint16_t date,
                  std::string* error);

enum class CrcFileStatus {
  kOk,
  kCannotOpen,   // missing, unreadable or too large
  kBadHeader,    // "Incorrect header value."
  kDamaged,      // header fine, but the records end inside a record (the ones before it are kept)
};

struct CrcFileContents {
  CrcFileStatus status = CrcFileStatus::kCannotOpen;
  uint16_t date = 0;
  std::vector<CrcRecord> records;  // what could be read, also when damaged
};

CrcFileContents ParseCrcFile(const std::string& bytes);
CrcFileContents ReadCrcFile(const std::string& path);

// The ".crc" extension test of Save and of the listings (any case).
bool HasCrcExtension(const std::string& name);

// ---- Folder operations ----------------------------------------------------------------

struct CrcRow {
  std::string name;
  uint32_t crc = 0;
  bool readable = true;  // false: the file could not be read (CRC shown as 0)
  uint32_t tag = FoundItemTag(kNoIcon, 0);
};

// Called after each row is added, so a window can show it and pump messages; answering false
// stops the operation (rows so far are kept).
using RowAdded = std::function<bool(const CrcRow& row)>;

// Creation: every file of the folder one level deep (hidden and system included, "*.crc"
// left out), sorted by name, with its CRC-32 read in 1 MiB blocks.
std::vector<CrcRow> CreateFolderCrcs(const std::string& folder, const IconLookup& icons = {},
                                     const RowAdded& added = {}, const DirEnumerator* en = nullptr);

// tCrc_Data: one entry of a check. A side that is absent is flagged, so a deleted empty file
// (CRC 0) still shows as missing rather than as matching.
struct tCrc_Data {
  int32_t icon = -1;         // -1: the file is only in the checksum file
  uint32_t current = 0;
  uint32_t stored = 0;
  std::string name;
  bool inFolder = false;     // `current` is valid
  bool readable = true;      // the folder's file could be read
  bool listed = false;       // `stored` is valid
  bool Mismatch() const { return !inFolder || !listed || !readable || current != stored; }
};

// Merges the folder's files with the stored records: names are matched without regard to case
// through a hash of folded names (the first entry of a name wins); entries come back ordered
// by name with later duplicates of a name dropped.
std::vector<tCrc_Data> MergeCrcCheck(std::vector<tCrc_Data> folderFiles, const std::vector<CrcRecord>& stored);
std::vector<tCrc_Data> CheckFolderCrcs(const std::string& folder, const std::vector<CrcRecord>& stored,
                                       const IconLookup& icons = {}, const DirEnumerator* en = nullptr);

// Column texts of a check: empty when that side is absent.
std::string CurrentText(const tCrc_Data& d);
std::string StoredText(const tCrc_Data& d);

// ---- Reports ----------------------------------------------------------------------------

struct CrcReportCaptions {
  std::string crc = "CRC";
  std::string fileName = "File name";
  std::string folder = "Folder";
};

struct CrcReport {
  std::string folder;
  bool checking = false;
  CrcReportCaptions captions;
  std::vector<tCrc_Data> entries;    // checking
  std::vector<CrcRow> rows;          // creation
};

// Rich text (code page 1251; "\", "{", "}" escaped, other characters as \'xx or \uN).
std::string CrcReportRtf(const CrcReport& report);
// Plain text, UTF-8 with a byte-order mark and CR LF line ends.
std::string CrcReportText(const CrcReport& report);

}  // namespace zelt::search
