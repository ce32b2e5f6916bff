// ZIP through its central directory: the end record (and the ZIP64 end record when the
// archive needs it) locates the directory, whose entries carry every listed field.
#include <zlib.h>

#include <algorithm>

#include "formats/ArchiveReaders.h"

namespace zelt::formats {
namespace {

// Fixed part of the end-of-central-directory record; with a comment of up to 0xFFFF bytes, the
// record must lie within the last 22 + 65535 bytes.
constexpr size_t kEndSize = 22;
constexpr size_t kMaxComment = 0xFFFF;
// Fixed part of one central directory header, before its name, extra field and comment.
constexpr size_t kEntrySize = 46;
constexpr int64_t kMaxDirectory = int64_t(1) << 30;  // a larger directory is refused, not allocated
// General-purpose flag bit 11: the stored name and comment are UTF-8.
constexpr uint16_t kUtf8Names = 0x0800;
constexpr uint16_t kZip64Extra = 0x0001, kUnicodePathExtra = 0x7075;

struct Directory {
  int64_t offset = 0, size = 0;
  uint64_t count = 0;
  std::string comment;
};

// Method ids 0 to 9 index the table directly, and a few higher ids come from the switch. Any other
// id gives an empty name.
const char* MethodName(uint16_t method) {
  static const char* const kNames[] = {"STOR", "SHR", "RED1", "RED2", "RED3", "RED4", "IMP", "TOK", "DEF", "DEF64"};
  if (method < std::size(kNames)) return kNames[method];
  switch (method) {
    case 12: return "BZIP2";
    case 14: return "LZMA";
    case 93: return "ZSTD";
    case 95: return "XZ";
    case 98: return "PPMD";
    case 99: return "AES";
    default: return "";
  }
}

// Finds the end-of-central-directory record; false when there is none.
bool FindDirectory(const ByteSource& src, Directory& dir, std::string& problem) {
  const int64_t size = src.Size();
  // For a file of 100 bytes, tailStart is 0 and the whole file is searched.
  const int64_t tailStart = std::max<int64_t>(0, size - static_cast<int64_t>(kEndSize + kMaxComment));
  const std::string tail = src.Bytes(tailStart, static_cast<size_t>(size - tailStart));
  size_t at = std::string::npos;
  // Scans backwards so the last signature wins. A candidate is taken only when its declared
  // comment fits in the bytes after it, which passes over stray signature bytes that sit too close
  // to the end.
  for (size_t i = tail.size() >= kEndSize ? tail.size() - kEndSize + 1 : 0; i-- > 0;) {
    if (tail.compare(i, 4, "PK\x05\x06") == 0 && i + kEndSize + Le16(tail, i + 20) <= tail.size()) { at = i; break; }
  }
  if (at == std::string::npos) { problem = "no end of central directory record"; return false; }
  // Offset 10 skips the signature, the two disk numbers and the per-disk count. What follows is
  // the total count, the directory size, the directory offset and the comment length.
  LeCursor c(tail, at + 10);
  dir.count = c.U16();
  dir.size = c.U32();
  dir.offset = c.U32();
  dir.comment = c.Take(c.U16());
  const int64_t endPos = tailStart + static_cast<int64_t>(at);
  // ZIP64: a locator just before the end record points at the 64-bit end record.
  const std::string locator = src.Bytes(endPos - 20, 20);
  if (endPos >= 20 && locator.compare(0, 4, "PK\x06\x07") == 0) {
    // Bytes 8 to 15 of the locator hold the 64-bit position of the ZIP64 end record, read as two
    // 32-bit halves.
    const uint64_t end64 = Le32(locator, 8) | uint64_t(Le32(locator, 12)) << 32;
    const std::string rec = end64 < uint64_t(size) ? src.Bytes(static_cast<int64_t>(end64), 56) : std::string();
    if (rec.size() < 56 || rec.compare(0, 4, "PK\x06\x06") != 0) { problem = "bad ZIP64 end record"; return false; }
    // In the 56-byte ZIP64 end record, the total entry count sits at 32, followed by the directory
    // size at 40 and its offset at 48.
    LeCursor r(rec, 32);
    dir.count = r.U64();
    const uint64_t dsize = r.U64(), doffset = r.U64();
    // Both values are bounded by the file size before the signed casts, so neither can become
    // negative.
    if (dsize > uint64_t(size) || doffset > uint64_t(size)) { problem = "bad ZIP64 directory position"; return false; }
    dir.size = static_cast<int64_t>(dsize);
    dir.offset = static_cast<int64_t>(doffset);
  }
  // The size is checked before src.Bytes allocates the directory.
  if (dir.size > kMaxDirectory) { problem = "central directory too large"; return false; }
  // The directory must end at or before the end record that describes it.
  if (dir.offset + dir.size > endPos) {
    problem = "central directory lies outside the file";
    return false;
  }
  // Data put before the archive (a self-extractor) shifts every offset by the same amount.
  if (src.Bytes(dir.offset, 4) != "PK\x01\x02" && dir.count != 0) {
    // Assumes the directory sits directly before the end record, and adopts that position only
    // when a header signature is really found there.
    const int64_t shifted = endPos - dir.size;
    if (src.Bytes(shifted, 4) == "PK\x01\x02") dir.offset = shifted;
  }
  return true;
}

// Walks the extra field as records of id, length and data, and stops at the first record cut
// short. The ZIP64 record holds 64-bit values only for the 32-bit fields that were saturated, size
// first. So when only the packed size is 0xFFFFFFFF, the first value read is the packed size.
void ApplyExtra(const std::string& extra, const std::string& rawName, uint32_t size32, uint32_t packed32,
                ArchiveEntry& e) {
  LeCursor x(extra);
  while (x.Left() >= 4) {
    const uint16_t id = x.U16();
    const uint16_t len = x.U16();
    const std::string field = x.Take(len);
    if (!x.ok()) break;
    LeCursor f(field);
    if (id == kZip64Extra) {
      if (size32 == 0xFFFFFFFF) { uint64_t v = f.U64(); if (f.ok()) e.size = v; }
      if (packed32 == 0xFFFFFFFF) { uint64_t v = f.U64(); if (f.ok()) e.packed = v; }
    } else if (id == kUnicodePathExtra && field.size() > 5 && field[0] == 1) {
      const uint32_t nameCrc = Le32(field, 1);
      if (nameCrc == static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(rawName.data()), static_cast<uInt>(rawName.size())))) {
        e.name = field.substr(5);
        e.codePage = NameCodePage::Utf8;
      }
    }
  }
}

}  // namespace

// Reads the whole central directory into memory and walks its headers in order. Folder entries are
// left out of the entries, but their paths still go into the folder set.
ArchiveListing ReadZip(const ByteSource& src) {
  Directory dir;
  std::string problem;
  if (!FindDirectory(src, dir, problem)) return FailedListing(ArchiveKind::Zip, problem);
  const std::string cd = src.Bytes(dir.offset, static_cast<size_t>(dir.size));
  if (static_cast<int64_t>(cd.size()) < dir.size) return FailedListing(ArchiveKind::Zip, "central directory cut short");
  ArchiveListing listing;
  listing.kind = ArchiveKind::Zip;
  listing.zip.comment = dir.comment;
  listing.zip.hasComment = !dir.comment.empty();
  listing.codePage = GuessCodePage(dir.comment, NameCodePage::Oem866);
  FolderSet folders;
  // The reservation is capped by how many fixed-size headers the directory could hold, so a false
  // count cannot reserve a huge vector.
  listing.entries.reserve(static_cast<size_t>(std::min<uint64_t>(dir.count, cd.size() / kEntrySize)));
  LeCursor c(cd);
  uint64_t seen = 0;
  while (c.Left() > 0) {
    const size_t at = c.Pos();
    if (c.Left() < kEntrySize || cd.compare(at, 4, "PK\x01\x02") != 0) {
      problem = "bad central directory entry " + std::to_string(seen + 1);
      break;
    }
    // The 8 skipped bytes are the signature and the two version fields. The later skips pass the
    // disk number and internal attributes, then the local header offset.
    c.Skip(8);
    ArchiveEntry e;
    const uint16_t flags = c.U16();
    const uint16_t method = c.U16();
    const uint16_t time = c.U16();
    const uint16_t date = c.U16();
    e.crc = c.U32();
    const uint32_t packed32 = c.U32(), size32 = c.U32();
    const uint16_t nameLen = c.U16(), extraLen = c.U16(), commentLen = c.U16();
    c.Skip(4);
    e.attributes = c.U32();
    c.Skip(4);
    const std::string rawName = c.Take(nameLen);
    const std::string extra = c.Take(extraLen);
    e.comment = c.Take(commentLen);
    if (!c.ok()) { problem = "central directory entry " + std::to_string(seen + 1) + " cut short"; break; }
    ++seen;
    e.size = size32;
    e.packed = packed32;
    // The DOS date goes in the high 16 bits and the time in the low 16 bits.
    e.dosTime = static_cast<uint32_t>(date) << 16 | time;
    e.encrypted = flags & 0x0001;
    e.hasComment = !e.comment.empty();
    e.methodName = MethodName(method);
    e.method = static_cast<uint8_t>(method);
    e.name = rawName;
    // Without the UTF-8 flag, the code page is guessed from the raw name bytes, with OEM 866 as
    // the default.
    e.codePage = (flags & kUtf8Names) ? NameCodePage::Utf8 : GuessCodePage(rawName, NameCodePage::Oem866);
    ApplyExtra(extra, rawName, size32, packed32, e);
    // The folder key is everything up to and including the last separator: "docs/a.txt" gives
    // "docs/". For "docs/" the key equals the whole name, which marks a folder entry.
    const size_t cut = e.name.find_last_of("\\/");
    const std::string path = cut == std::string::npos ? std::string() : e.name.substr(0, cut + 1);
    if (!path.empty()) folders.Add(path);
    if (path.size() == e.name.size()) continue;  // a folder entry
    e.folderKey = path;
    listing.entries.push_back(std::move(e));
  }
  // Only the low 16 bits are compared because the end record's 16-bit count wraps. 70000 entries
  // without a ZIP64 record are stored as 4464, and 70000 & 0xFFFF is 4464 too.
  if (problem.empty() && (seen & 0xFFFF) != (dir.count & 0xFFFF))
    problem = "central directory holds " + std::to_string(seen) + " entries, the end record says " + std::to_string(dir.count);
  FinishListing(listing, folders, problem);
  return listing;
}

}  // namespace zelt::formats
