// RAR 1.5 to 4.x: a chain of blocks, each a 7-byte header (CRC, type, flags, size),
// its own fields and, for file and service blocks, the packed data.
#include "formats/ArchiveReaders.h"

#include "base/Utf.h"

namespace zelt::formats {
namespace {

// Lists the entries of a RAR archive by walking its blocks from offset 0. ReadRar reads each
// block's 7-byte head, checks and skips the marker block, and passes file and service blocks to
// ReadFileFields. ReadFileFields fills an ArchiveEntry and decodes its name through
// DecodeUnicodeName and Utf16ToUtf8Simple. Files go to the listing, folders go to a FolderSet, and
// the comment service block only sets the comment size. Each step advances by the head size plus
// any data size, so a bad size stops the walk, and the reason goes to FinishListing with whatever
// was read so far.
constexpr uint8_t kMarkBlock = 0x72, kFileBlock = 0x74, kServiceBlock = 0x7A, kEndBlock = 0x7B;
constexpr uint16_t kLargeFile = 0x0100, kUnicodeName = 0x0200, kLongBlock = 0x8000;
constexpr uint16_t kDirectoryMask = 0x00E0;
constexpr uint8_t kRarHostUnix = 3;
const std::string kMarker("Rar!\x1A\x07\x00", 7);

// RAR's compact Unicode name form: `encoded` follows the OEM name `oem` after a zero byte.
std::u16string DecodeUnicodeName(const std::string& oem, const std::string& encoded) {
  std::u16string out;
  auto at = [&](size_t i) { return i < encoded.size() ? static_cast<uint8_t>(encoded[i]) : 0; };
  if (encoded.empty()) return out;
  size_t pos = 0;
  // The first encoded byte is the high byte given to every character built in mode 1 or by a
  // corrected copy.
  const uint8_t high = at(pos++);
  unsigned flags = 0, flagBits = 0;
  const size_t maxOut = oem.size() + 1024;
  // Each flags byte gives four 2-bit modes, top bits first: 0 is one byte, 1 is one byte plus the
  // high byte, 2 is two bytes little-endian, and 3 is a run copied from the OEM name. Output stops
  // at the OEM length plus 1024 units, so damaged input cannot make it grow without end.
  while (pos < encoded.size() && out.size() < maxOut) {
    if (flagBits == 0) { flags = at(pos++); flagBits = 8; }
    switch (flags >> 6) {
      case 0: out += static_cast<char16_t>(at(pos++)); break;
      case 1: out += static_cast<char16_t>(at(pos++) + (high << 8)); break;
      case 2: out += static_cast<char16_t>(at(pos) + (at(pos + 1) << 8)); pos += 2; break;
      default: {
        // Mode 3: the low seven bits plus 2 give the run length, so 0x03 copies 5 OEM bytes from
        // the current output position. With bit 7 set, a correction byte is added to each byte and
        // the high byte is put above it. The run ends early at the end of the OEM name.
        unsigned length = at(pos++);
        const bool corrected = length & 0x80;
        const uint8_t correction = corrected ? at(pos++) : 0;
        for (length = (length & 0x7F) + 2; length > 0 && out.size() < oem.size(); --length) {
          const uint8_t c = static_cast<uint8_t>(oem[out.size()]);
          out += corrected ? static_cast<char16_t>(((c + correction) & 0xFF) + (high << 8)) : static_cast<char16_t>(c);
        }
        break;
      }
    }
    // The shift by 2 brings the next mode into the top bits; after four modes a new flags byte is
    // read.
    flags = (flags << 2) & 0xFF;
    flagBits -= 2;
  }
  return out;
}

std::string Utf16ToUtf8Simple(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // A high surrogate followed by a low one joins into one code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. An unpaired surrogate becomes U+FFFD.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    else if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
    AppendUtf8(out, c);
  }
  return out;
}

struct FileBlock {
  ArchiveEntry entry;
  uint16_t blockFlags = 0;
};

// The fields shared by file blocks and service blocks; false when the header is too short.
bool ReadFileFields(const std::string& block, uint16_t flags, FileBlock& f) {
  // The cursor starts after the 7-byte common head. Reads past the block end are checked only
  // once, by c.ok() after the name.
  LeCursor c(block, 7);
  ArchiveEntry& e = f.entry;
  uint64_t packedLow = c.U32(), sizeLow = c.U32();
  e.hostOs = c.U8();
  e.crc = c.U32();
  e.dosTime = c.U32();
  e.version = c.U8();
  e.method = c.U8();
  const uint16_t nameSize = c.U16();
  e.attributes = c.U32();
  uint64_t packedHigh = 0, sizeHigh = 0;
  // The large-file flag adds high 32-bit halves of both sizes after the attributes.
  if (flags & kLargeFile) { packedHigh = c.U32(); sizeHigh = c.U32(); }
  e.packed = packedHigh << 32 | packedLow;
  e.size = sizeHigh << 32 | sizeLow;
  std::string name = c.Take(nameSize);
  if (!c.ok()) return false;
  size_t zero = name.find('\0');
  // With the Unicode flag, the name field holds the OEM name, a zero byte and the encoded form. If
  // there is no zero byte, the whole field is used and still marked UTF-8.
  if ((flags & kUnicodeName) && zero != std::string::npos) {
    e.name = Utf16ToUtf8Simple(DecodeUnicodeName(name.substr(0, zero), name.substr(zero + 1)));
    e.codePage = NameCodePage::Utf8;
  } else {
    e.name = name.substr(0, zero);
    e.codePage = (flags & kUnicodeName) ? NameCodePage::Utf8 : GuessCodePage(e.name, NameCodePage::Oem866);
  }
  e.encrypted = flags & 0x0004;
  f.blockFlags = flags;
  return true;
}

}  // namespace

ArchiveListing ReadRar(const ByteSource& src) {
  ArchiveListing listing;
  listing.kind = ArchiveKind::Rar;
  FolderSet folders;
  std::string problem;
  int64_t pos = 0;
  for (;;) {
    const std::string head = src.Bytes(pos, 7);
    // An empty read means the end of the source. It is a clean end when pos equals the size, and a
    // cut when the last block's data ran past it.
    if (head.empty()) {
      if (pos > src.Size()) problem = "RAR archive cut short before " + OffsetText(pos);
      break;
    }
    if (head.size() < 7) { problem = "RAR block header cut short at " + OffsetText(pos); break; }
    const uint8_t type = static_cast<uint8_t>(head[2]);
    const uint16_t flags = Le16(head, 3);
    const uint16_t size = Le16(head, 5);
    // A size under 7 cannot hold the head and would stall or rewind pos.
    if (size < 7) { problem = "bad RAR block size at " + OffsetText(pos); break; }
    // The marker block is only compared with the fixed signature and skipped; no data follows it.
    if (type == kMarkBlock) {
      if (head != kMarker) { problem = "bad RAR marker at " + OffsetText(pos); break; }
      pos += size;
      continue;
    }
    const std::string block = src.Bytes(pos, size);
    if (block.size() < size) { problem = "RAR block cut short at " + OffsetText(pos); break; }
    uint64_t data = 0;
    if (type == kFileBlock || type == kServiceBlock) {
      FileBlock f;
      if (!ReadFileFields(block, flags, f)) { problem = "bad RAR file header at " + OffsetText(pos); break; }
      data = f.entry.packed;
      ArchiveEntry& e = f.entry;
      // The Unix mode is converted before the directory test below, which reads attribute bit
      // 0x10.
      if (e.hostOs == kRarHostUnix) e.attributes = DosAttributesFromUnixMode(e.attributes);
      if (type == kServiceBlock) {
        // Service blocks also hold recovery records and access lists; only "CMT" is the comment.
        if (e.name == "CMT") listing.rarCommentSize = static_cast<uint32_t>(e.size);
      } else if ((flags & kDirectoryMask) == kDirectoryMask || (e.attributes & 0x10)) {
        folders.Add(e.name);
      } else {
        e.folderKey = FolderPart(e.name);
        listing.entries.push_back(std::move(e));
      }
    } else if (flags & kLongBlock) {
      // Other blocks with the long-block flag carry a 32-bit data size right after the head.
      data = Le32(block, 7);
    }
    // Checks pos + size + data against INT64_MAX before adding, so a huge size ends the walk with
    // a message instead of overflowing.
    if (data > static_cast<uint64_t>(INT64_MAX - pos - size)) { problem = "bad RAR data size at " + OffsetText(pos); break; }
    pos += size + static_cast<int64_t>(data);
    // The end block stops the walk even when bytes follow it.
    if (type == kEndBlock) break;
  }
  FinishListing(listing, folders, problem);
  return listing;
}

}  // namespace zelt::formats
