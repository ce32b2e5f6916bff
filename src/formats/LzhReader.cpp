// LHA/LZH: a run of headers, each followed by its packed data. Levels 1 and 2 carry the
// name and the folder in typed extended headers (type 1 name, type 2 folder).
#include <algorithm>

#include "formats/ArchiveReaders.h"

namespace zelt::formats {
namespace {

constexpr uint8_t kExtName = 0x01;
constexpr uint8_t kExtFolder = 0x02;
constexpr size_t kMaxExtChain = 4096;  // far more than any real header carries

struct LzhHeader {
  ArchiveEntry entry;
  std::string name, folder;
  std::string method;
  uint8_t level = 0;
  int64_t next = 0;
};

std::string FolderFromExt(std::string data) {
  std::replace(data.begin(), data.end(), '\xFF', '\\');
  if (!data.empty() && data.back() != '\\') data += '\\';
  return data;
}

// Walks a chain of extended headers held in `bytes` from `pos`, the first one `size`
// bytes long. `limit` is where the chain must end; returns the bytes it took, or -1.
int64_t ReadExtChain(const ByteSource& src, int64_t pos, uint16_t size, int64_t limit, LzhHeader& h) {
  int64_t start = pos;
  for (size_t n = 0; size != 0; ++n) {
    if (size < 3 || n > kMaxExtChain || pos + size > limit) return -1;
    const std::string ext = src.Bytes(pos, size);
    if (ext.size() < size) return -1;
    const uint8_t type = static_cast<uint8_t>(ext[0]);
    const std::string data = ext.substr(1, size - 3);
    if (type == kExtName) h.name = data;
    if (type == kExtFolder) h.folder = FolderFromExt(data);
    pos += size;
    size = Le16(ext, size - 2);
  }
  return pos - start;
}

// Reads the header starting at `start`; returns an empty problem on success.
std::string ReadHeader(const ByteSource& src, int64_t start, LzhHeader& h) {
  const std::string fixed = src.Bytes(start, 27);
  if (fixed.size() < 21) return "LZH header cut short at " + OffsetText(start);
  LeCursor c(fixed, 2);
  h.method = c.Take(5);
  uint32_t packed = c.U32();
  h.entry.size = c.U32();
  h.entry.dosTime = c.U32();
  c.Skip(1);
  h.level = c.U8();
  if (h.level == 1) {
    const size_t headerSize = static_cast<uint8_t>(fixed[0]);
    const std::string base = src.Bytes(start, 2 + headerSize);
    LeCursor b(base, 21);
    const size_t nameLen = b.U8();
    h.name = b.Take(nameLen);
    h.entry.crc = b.U16();
    h.entry.hostOs = b.U8();
    const uint16_t extSize = b.U16();
    if (!b.ok() || base.size() < 2 + headerSize || b.Pos() > 2 + headerSize) return "bad LZH level-1 header at " + OffsetText(start);
    const int64_t dataStart = start + 2 + static_cast<int64_t>(headerSize);
    const int64_t extBytes = ReadExtChain(src, dataStart, extSize, dataStart + packed, h);
    if (extBytes < 0) return "bad LZH extended header at " + OffsetText(start);
    h.entry.packed = packed - static_cast<uint64_t>(extBytes);
    h.next = dataStart + packed;
  } else if (h.level == 2) {
    if (fixed.size() < 26) return "LZH header cut short at " + OffsetText(start);
    const uint16_t total = Le16(fixed, 0);
    if (total < 26) return "bad LZH level-2 header size at " + OffsetText(start);
    h.entry.crc = Le16(fixed, 21);
    h.entry.hostOs = static_cast<uint8_t>(fixed[23]);
    if (ReadExtChain(src, start + 24 + 2, Le16(fixed, 24), start + total, h) < 0)
      return "bad LZH extended header at " + OffsetText(start);
    h.entry.packed = packed;
    h.next = start + total + packed;
  }
  return {};
}

}  // namespace

ArchiveListing ReadLzh(const ByteSource& src) {
  ArchiveListing listing;
  listing.kind = ArchiveKind::Lzh;
  FolderSet folders;
  std::string problem;
  int64_t start = 0;
  for (bool first = true;; first = false) {
    // A zero byte (or the end of the file) where a header would start ends the archive.
    const std::string lead = src.Bytes(start, 21);
    if (lead.size() < 21 || lead[0] == 0) break;
    LzhHeader h;
    problem = ReadHeader(src, start, h);
    if (first) {
      listing.lzh.method = h.method;
      listing.lzh.level = h.level;
      listing.lzh.os = h.entry.hostOs;
    }
    if (h.level != 1 && h.level != 2) {
      listing.status = ArchiveStatus::UnknownLevel;
      listing.unknownLevel = h.level;
      listing.entries.clear();
      return listing;
    }
    if (!problem.empty()) break;
    if (first) listing.lzh.os = h.entry.hostOs;
    ArchiveEntry& e = h.entry;
    e.name = h.folder + h.name;
    e.codePage = GuessCodePage(e.name, NameCodePage::Oem866);
    if (!h.folder.empty()) folders.Add(h.folder);
    start = h.next;
    if (h.method == "-lhd-") continue;  // a folder entry: its folder is in the set already
    e.folderKey = FolderPart(e.name);
    listing.entries.push_back(std::move(e));
  }
  if (listing.entries.empty() && !problem.empty() && start == 0) return FailedListing(ArchiveKind::Lzh, problem);
  FinishListing(listing, folders, problem);
  return listing;
}

}  // namespace zelt::formats
