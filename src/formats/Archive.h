// Archive information: the records the ARJ, CAB, LZH, RAR and ZIP header readers fill,
// and the entry points that recognise and read an archive without extracting anything.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ByteReader.h"

namespace zelt::formats {

enum class ArchiveKind { None, Arj, Cab, Lzh, Rar, Zip };

// How the bytes of names and comments are to be read.
enum class NameCodePage { Oem866, Ansi1251, Utf8 };

// One listed file. Which fields a kind fills is noted beside them.
struct ArchiveEntry {
  std::string name;           // full name as stored (folder part included)
  NameCodePage codePage = NameCodePage::Oem866;
  uint64_t size = 0;          // uncompressed (all kinds)
  uint64_t packed = 0;        // compressed (ARJ, LZH, RAR, ZIP)
  uint32_t dosTime = 0;       // MS-DOS date (high word) and time (low word); LZH: time stamp as stored
  uint32_t crc = 0;           // CRC-32 (ARJ, RAR, ZIP) or CRC-16 (LZH)
  uint32_t attributes = 0;    // MS-DOS attributes; ZIP: external attributes
  uint8_t hostOs = 0;         // ARJ, RAR; LZH: operating-system identifier
  uint8_t flags = 0;          // ARJ
  uint8_t method = 0;         // ARJ, RAR
  uint8_t fileType = 0;       // ARJ
  uint8_t version = 0;        // RAR: version needed to unpack
  uint16_t fileSpecPos = 0;   // ARJ
  bool encrypted = false;     // ZIP, RAR
  bool hasComment = false;    // ZIP
  std::string comment;        // ZIP file comment
  std::string methodName;     // ZIP method name
  // Display order: where the entry's folder stands in the sorted folder set.
  std::string folderKey;
  uint32_t folderIndex = 0;
};
using tZIP_FileParameter = ArchiveEntry;

struct tARJ_ArchiveParameter {
  uint32_t created = 0;       // MS-DOS form
  uint32_t modified = 0;
  uint32_t headerCrc = 0;
  std::string comment;
  uint8_t hostOs = 0;
  uint8_t flags = 0;
  uint8_t method = 0;         // the byte at offset 9 of the main header
  uint8_t fileType = 0;
};

struct tZip_ArchiveParameter {
  std::string comment;
  bool hasComment = false;
};

struct LzhArchiveParameter {
  std::string method;         // the first header's method identifier, "-lh5-"
  uint8_t level = 0;
  uint8_t os = 0;
};

enum class ArchiveStatus {
  Ok,            // read to its end
  Partial,       // a bad or cut header ended the walk; the entries before it are listed
  Failed,        // not readable as an archive of this kind
  UnknownLevel,  // LZH header of a level this reader does not know
};

struct ArchiveListing {
  ArchiveKind kind = ArchiveKind::None;
  ArchiveStatus status = ArchiveStatus::Failed;
  std::string problem;              // why the walk ended early or failed (English, for logs and zelt)
  uint32_t folderCount = 0;         // distinct folders, the no-folder group not counted
  std::vector<ArchiveEntry> entries;  // in display order
  NameCodePage codePage = NameCodePage::Oem866;  // of the archive comment
  tARJ_ArchiveParameter arj;
  tZip_ArchiveParameter zip;
  LzhArchiveParameter lzh;
  uint32_t rarCommentSize = 0;
  uint32_t unknownLevel = 0;
  bool ok() const { return status == ArchiveStatus::Ok || status == ArchiveStatus::Partial; }
};

// The kind chosen by the file-name extension (".arj", ".cab", ".lzh", ".rar", ".zip", any case).
ArchiveKind ArchiveKindFromName(const std::string& path);
const char* ArchiveKindName(ArchiveKind kind);
// Whether the first bytes carry the kind's signature.
bool HasArchiveSignature(ArchiveKind kind, const ByteSource& source);

ArchiveListing ReadArj(const ByteSource& source);
ArchiveListing ReadCab(const ByteSource& source);
ArchiveListing ReadLzh(const ByteSource& source);
ArchiveListing ReadRar(const ByteSource& source);
ArchiveListing ReadZip(const ByteSource& source);
ArchiveListing ReadArchive(ArchiveKind kind, const ByteSource& source);

// Opens the file read-only, checks the signature of `kind` and reads it.
// `signatureOk` tells a wrong signature apart from a reader failure.
ArchiveListing ReadArchiveFile(const std::string& path, ArchiveKind kind, bool* signatureOk = nullptr);

// Names and comments as UTF-8, from the code page they were stored in.
std::string ArchiveTextToUtf8(const std::string& bytes, NameCodePage codePage);

}  // namespace zelt::formats
