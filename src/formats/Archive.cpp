/*
 * Provides shared helpers for the archive header readers: code-page conversion and guessing,
 * listing status, and MS-DOS attribute and time conversion, as well as recognising an archive by
 * name and signature. ReadArchiveFile opens the file, wraps it as a FileSource, checks the kind's
 * signature with HasArchiveSignature, and only then calls ReadArchive, which dispatches to the
 * reader for that kind. A listing ends as Failed through FailedListing, or as Ok or Partial
 * through FinishListing, depending on whether a problem was recorded.
 */
#include "formats/Archive.h"

#include <algorithm>
#include <cctype>

#include "base/Utf.h"
#include "formats/ArchiveReaders.h"
#include "formats/ArchiveTables.h"

namespace zelt::formats {
namespace {

// Code page 866 and 1251, bytes 0x80-0xFF, as Unicode code points.
const char16_t kCp866[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};
// Only bytes 0x80-0xBF are looked up here; ArchiveTextToUtf8 computes bytes 0xC0-0xFF for this
// code page.
const char16_t kCp1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

bool IsValidUtf8(const std::string& s, bool* hasNonAscii) {
  *hasNonAscii = false;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) { ++i; continue; }
    *hasNonAscii = true;
    // A lead byte 0xF0-0xF4 takes three continuation bytes, 0xE0-0xEF two, and 0xC2-0xDF one; any
    // other byte of 0x80 or above fails.
    size_t n = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : 0;
    // A sequence cut off by the end of the string fails; e.g. "\xC3" alone has i + 1 equal to the
    // size.
    if (n == 0 || i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

std::string ArchiveTextToUtf8(const std::string& bytes, NameCodePage codePage) {
  // UTF-8 text is passed through unchanged.
  if (codePage == NameCodePage::Utf8) return bytes;
  const char16_t* table = codePage == NameCodePage::Ansi1251 ? kCp1251 : kCp866;
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    // Under 1251, bytes from 0xC0 map to consecutive code points from 0x0410, e.g. 0xC1 gives
    // 0x0411; ASCII bytes map to themselves.
    AppendUtf8(out, c < 0x80 ? c : (c >= 0xC0 && codePage == NameCodePage::Ansi1251) ? 0x0410 + (c - 0xC0) : table[c - 0x80]);
  }
  return out;
}

NameCodePage GuessCodePage(const std::string& bytes, NameCodePage fallback) {
  bool nonAscii = false;
  // Pure ASCII gets the fallback even though it is valid UTF-8; only text with valid multi-byte
  // sequences is read as UTF-8.
  return IsValidUtf8(bytes, &nonAscii) && nonAscii ? NameCodePage::Utf8 : fallback;
}

void FinishListing(ArchiveListing& listing, const FolderSet& folders, const std::string& problem) {
  // The folder set orders the entries and its count is stored; the status then depends only on
  // whether a problem was given.
  listing.folderCount = folders.Arrange(listing.entries);
  listing.problem = problem;
  listing.status = problem.empty() ? ArchiveStatus::Ok : ArchiveStatus::Partial;
}

ArchiveListing FailedListing(ArchiveKind kind, const std::string& problem) {
  ArchiveListing listing;
  listing.kind = kind;
  listing.status = ArchiveStatus::Failed;
  listing.problem = problem;
  return listing;
}

uint32_t DosAttributesFromUnixMode(uint32_t mode) {
  // Without the owner write bit the entry is read-only (0x01); a directory file type adds 0x10.
  uint32_t attr = (mode & 0200) ? 0 : 0x01;
  if ((mode & 0170000) == 0040000) attr |= 0x10;
  return attr;
}

uint32_t DosTimeFromUnix(uint32_t seconds) {
  // Days to a civil date (proleptic Gregorian calendar).
  const int64_t days = seconds / 86400, rest = seconds % 86400;
  // The day count is shifted into 400-year eras whose years start in March, so leap days fall at
  // the end of a year.
  const int64_t z = days + 719468, era = z / 146097, doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
  // Months 1 and 2 belong to the next calendar year in this March-based count.
  const int64_t year = yoe + era * 400 + (month <= 2);
  // The DOS date holds years 1980-2107 in seven bits; anything outside, such as seconds 0 (1970),
  // returns 0.
  if (year < 1980 || year > 2107) return 0;
  const uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  // Seconds are stored halved; e.g. rest 3661 gives hour 1, minute 1, second field 0, i.e. time
  // 2080.
  const uint32_t time = static_cast<uint32_t>(((rest / 3600) << 11) | (((rest / 60) % 60) << 5) | ((rest % 60) / 2));
  return date << 16 | time;
}

std::string OffsetText(int64_t offset) { return "offset " + std::to_string(offset); }

ArchiveKind ArchiveKindFromName(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t sep = path.find_last_of("\\/");
  // A dot before the last path separator belongs to a folder name, e.g. "a.b\c" has no extension.
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return ArchiveKind::None;
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".arj") return ArchiveKind::Arj;
  if (ext == ".cab") return ArchiveKind::Cab;
  if (ext == ".lzh") return ArchiveKind::Lzh;
  if (ext == ".rar") return ArchiveKind::Rar;
  if (ext == ".zip") return ArchiveKind::Zip;
  return ArchiveKind::None;
}

const char* ArchiveKindName(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::Arj: return "ARJ";
    case ArchiveKind::Cab: return "CAB";
    case ArchiveKind::Lzh: return "LZH";
    case ArchiveKind::Rar: return "RAR";
    case ArchiveKind::Zip: return "ZIP";
    default: return "";
  }
}

bool HasArchiveSignature(ArchiveKind kind, const ByteSource& source) {
  const std::string head = source.Bytes(0, 36);
  switch (kind) {
    case ArchiveKind::Arj:
      // Beyond the fixed leading bytes, a nonzero 16-bit value at offset 2 is required.
      return head.size() >= 34 && head.compare(0, 2, "\x60\xEA") == 0 && Le16(head, 2) != 0;
    case ArchiveKind::Cab:
      // A nonzero 16-bit value at offset 28 is also required.
      return head.size() >= 36 && head.compare(0, 4, "MSCF") == 0 && Le16(head, 28) != 0;
    case ArchiveKind::Lzh:
      // For LZH the five bytes at offset 2 must be a method identifier the readers know.
      return head.size() >= 7 && LzhMethodKnown(head.substr(2, 5));
    case ArchiveKind::Rar:
      return head.size() >= 7 && head.compare(0, 7, std::string("Rar!\x1A\x07\x00", 7)) == 0;
    case ArchiveKind::Zip:
      return head.size() >= 4 && head.compare(0, 4, "PK\x03\x04") == 0;
    default:
      return false;
  }
}

ArchiveListing ReadArchive(ArchiveKind kind, const ByteSource& source) {
  switch (kind) {
    case ArchiveKind::Arj: return ReadArj(source);
    case ArchiveKind::Cab: return ReadCab(source);
    case ArchiveKind::Lzh: return ReadLzh(source);
    case ArchiveKind::Rar: return ReadRar(source);
    case ArchiveKind::Zip: return ReadZip(source);
    default: return FailedListing(kind, "not an archive of a known kind");
  }
}

ArchiveListing ReadArchiveFile(const std::string& path, ArchiveKind kind, bool* signatureOk) {
  // Cleared first so every early return reports that no signature was confirmed.
  if (signatureOk) *signatureOk = false;
  ReadOnlyFile file;
  if (!file.Open(path)) return FailedListing(kind, "cannot open the file");
  FileSource source(file);
  if (!HasArchiveSignature(kind, source)) {
    std::string rar5("Rar!\x1A\x07\x01\x00", 8);
    // A RAR file that fails the check but carries the 8-byte form gets its own message instead of
    // "no RAR signature".
    if (kind == ArchiveKind::Rar && source.Bytes(0, 8) == rar5)
      return FailedListing(kind, "RAR 5 archives are not supported");
    return FailedListing(kind, std::string("no ") + ArchiveKindName(kind) + " signature");
  }
  if (signatureOk) *signatureOk = true;
  return ReadArchive(kind, source);
}

}  // namespace zelt::formats
