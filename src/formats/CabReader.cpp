// Cabinet files: a fixed header that counts the file entries and points at the first;
// each entry is 16 bytes and a zero-terminated name.
#include "formats/ArchiveReaders.h"

namespace zelt::formats {
namespace {
// The longest name one entry may carry; each read takes the fixed 16 bytes, this many name bytes
// and a terminator.
constexpr size_t kMaxCabName = 256;   // CB_MAX_FILENAME
constexpr uint16_t kNameIsUtf8 = 0x80;
}  // namespace

ArchiveListing ReadCab(const ByteSource& src) {
  const std::string head = src.Bytes(0, 36);
  if (head.size() < 36 || head.compare(0, 4, "MSCF") != 0) return FailedListing(ArchiveKind::Cab, "no cabinet header");
  ArchiveListing listing;
  listing.kind = ArchiveKind::Cab;
  // The header gives the offset of the first file entry at byte 16 and the entry count at byte 28.
  int64_t pos = Le32(head, 16);
  const unsigned count = Le16(head, 28);
  FolderSet folders;
  std::string problem;
  for (unsigned i = 0; i < count; ++i) {
    const std::string block = src.Bytes(pos, 16 + kMaxCabName + 1);
    LeCursor c(block);
    ArchiveEntry e;
    e.size = c.U32();
    c.Skip(6);
    uint16_t date = c.U16();
    uint16_t time = c.U16();
    e.attributes = c.U16();
    e.name = c.ZeroTerminated();
    if (!c.ok()) {
      // If the block is shorter than the fixed part plus the name and its zero, the data ended.
      // Otherwise the name ran past the length limit without a terminator.
      problem = (block.size() < 16 + e.name.size() + 1 ? "cabinet cut short in file entry " : "file name without terminator in entry ") + std::to_string(i + 1);
      break;
    }
    e.dosTime = static_cast<uint32_t>(date) << 16 | time;
    // Attribute bit 0x80 marks a UTF-8 name; other names get their code page guessed, with 1251 as
    // the fallback.
    e.codePage = (e.attributes & kNameIsUtf8) ? NameCodePage::Utf8 : GuessCodePage(e.name, NameCodePage::Ansi1251);
    e.folderKey = FolderPart(e.name);
    folders.Add(e.folderKey);
    listing.entries.push_back(std::move(e));
    // Advances by the bytes the cursor consumed, i.e. 16 plus the name length plus its terminator.
    pos += static_cast<int64_t>(c.Pos());
  }
  FinishListing(listing, folders, problem);
  return listing;
}

}  // namespace zelt::formats
