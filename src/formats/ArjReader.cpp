// ARJ: a main header, then local headers each followed by the packed data. Every header
// is a basic header (id 0xEA60, size, CRC) plus a chain of extended headers.
#include <zlib.h>

#include "formats/ArchiveReaders.h"

namespace zelt::formats {
namespace {

constexpr size_t kMaxBasicHeader = 2600;  // the format's own limit
constexpr uint8_t kArjHostUnix = 2;
constexpr uint8_t kArjDirectory = 3;

struct ArjHeader {
  std::string block;  // the basic header from offset 4
  std::string name, comment;
  int64_t next = 0;   // where the extended headers end
  bool end = false;
};

// Reads the header at `pos`; on a fault returns false with `problem` set.
bool ReadHeader(const ByteSource& src, int64_t pos, ArjHeader& h, std::string& problem) {
  const std::string fixed = src.Bytes(pos, 4);
  if (fixed.size() < 4) { problem = "archive ends without an end header"; return false; }
  if (Le16(fixed, 0) != 0xEA60) { problem = "no ARJ header at " + OffsetText(pos); return false; }
  size_t size = Le16(fixed, 2);
  if (size == 0) { h.end = true; return true; }
  if (size < 30 || size > kMaxBasicHeader) { problem = "bad ARJ header size at " + OffsetText(pos); return false; }
  h.block = src.Bytes(pos + 4, size);
  if (h.block.size() < size) { problem = "ARJ header cut short at " + OffsetText(pos); return false; }
  size_t firstSize = static_cast<uint8_t>(h.block[0]);
  if (firstSize < 30 || firstSize > size) { problem = "bad ARJ header size at " + OffsetText(pos); return false; }
  LeCursor c(h.block, firstSize);
  h.name = c.ZeroTerminated();
  h.comment = c.ZeroTerminated();
  if (!c.ok()) { problem = "ARJ name or comment without terminator at " + OffsetText(pos); return false; }
  // After the basic header: its CRC-32 and the extended headers, each with its own CRC.
  const uint32_t storedCrc = Le32(src.Bytes(pos + 4 + size, 4), 0);
  if (storedCrc != static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(h.block.data()),
                                                static_cast<uInt>(size)))) {
    problem = "ARJ header CRC mismatch at " + OffsetText(pos);
    return false;
  }
  int64_t p = pos + 4 + static_cast<int64_t>(size) + 4;
  for (;;) {
    const std::string ext = src.Bytes(p, 2);
    if (ext.size() < 2) { problem = "ARJ header cut short at " + OffsetText(pos); return false; }
    uint16_t extSize = Le16(ext, 0);
    p += 2;
    if (extSize == 0) break;
    p += extSize + 4;
    if (p > src.Size()) { problem = "ARJ extended header cut short at " + OffsetText(pos); return false; }
  }
  h.next = p;
  return true;
}

}  // namespace

ArchiveListing ReadArj(const ByteSource& src) {
  ArchiveListing listing;
  listing.kind = ArchiveKind::Arj;
  ArjHeader main;
  std::string problem;
  if (!ReadHeader(src, 0, main, problem) || main.end) return FailedListing(ArchiveKind::Arj, problem.empty() ? "no ARJ main header" : problem);
  LeCursor m(main.block);
  m.Skip(3);
  auto& a = listing.arj;
  a.hostOs = m.U8();
  a.flags = m.U8();
  a.method = m.U8();
  a.fileType = m.U8();
  m.Skip(1);
  a.created = m.U32();
  a.modified = m.U32();
  if (a.hostOs == kArjHostUnix) {  // ARJ for Unix stores Unix time stamps
    a.created = DosTimeFromUnix(a.created);
    a.modified = DosTimeFromUnix(a.modified);
  }
  a.headerCrc = Le32(src.Bytes(4 + static_cast<int64_t>(main.block.size()), 4), 0);
  a.comment = main.comment;
  listing.codePage = GuessCodePage(main.comment, NameCodePage::Oem866);

  FolderSet folders;
  int64_t pos = main.next;
  while (problem.empty()) {
    ArjHeader h;
    if (!ReadHeader(src, pos, h, problem) || h.end) break;
    LeCursor c(h.block);
    c.Skip(3);
    ArchiveEntry e;
    e.hostOs = c.U8();
    e.flags = c.U8();
    e.method = c.U8();
    e.fileType = c.U8();
    c.Skip(1);
    e.dosTime = c.U32();
    e.packed = c.U32();
    e.size = c.U32();
    e.crc = c.U32();
    e.fileSpecPos = c.U16();
    e.attributes = c.U16();
    if (e.hostOs == kArjHostUnix) {
      e.attributes = DosAttributesFromUnixMode(e.attributes);
      e.dosTime = DosTimeFromUnix(e.dosTime);
    }
    e.name = h.name;
    if (e.flags & 0x10)
      for (char& ch : e.name) if (ch == '/') ch = '\\';
    e.codePage = GuessCodePage(e.name, NameCodePage::Oem866);
    e.encrypted = e.flags & 0x01;
    pos = h.next + static_cast<int64_t>(e.packed);
    if (e.fileType == kArjDirectory || (e.attributes & 0x10)) continue;
    e.folderKey = FolderPart(e.name);
    folders.Add(e.folderKey);
    listing.entries.push_back(std::move(e));
  }
  FinishListing(listing, folders, problem);
  return listing;
}

}  // namespace zelt::formats
