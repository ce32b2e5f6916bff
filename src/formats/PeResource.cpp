/*
 * Builds a lazy tree over a PE file's resource directory and turns resources into saveable bytes
 * and text. A tResourceList reads its directory on first Count, making one item per entry through
 * MakeItem by the list's resource type and charging each item to the image's budget. An item opens
 * a SubList only when its directory holds directories, and the chain of offsets passed down stops
 * deep or cyclic trees. The first top-level icon and cursor image types go to the image instead of
 * the list, and groups fetch their images from there by id. Helpers build icon, cursor, bitmap and
 * text files and list or search the tree.
 */
#include "formats/PeResource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "base/Utf.h"
#include "formats/PeImage.h"

namespace zelt::formats {
namespace {

// Real files nest three levels (type, name, language); a little room for odd but sound ones.
constexpr size_t kMaxDepth = 8;

// Indexed by numeric type id; ResourceTypeName rejects ids outside 0 to rtAniIcon before reading
// it.
constexpr const char* kTypeNames[] = {
    "Unknown0", "CursorEntry", "Bitmap", "IconEntry", "Menu", "Dialog", "String", "FontDir",
    "Font", "Accelerators", "RcData", "MessageTable", "Cursor", "Unknown13", "Icon", "Unknown15",
    "Version", "DlgInclude", "Unknown18", "PlugPlay", "VXD", "AniCursor", "AniIcon"};

// Always passes three long long arguments, so every %lld in a format must stand for one of them;
// snprintf cuts off text past 95 characters.
std::string Format(const char* format, long long a, long long b = 0, long long c = 0) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

// Writes the low byte first, little-endian, as the icon and bitmap headers below require.
void PutU16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
// Writes the low half first, so 0x12345678 comes out as 78 56 34 12.
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// The item class of a list's items follows the list's resource type.
std::unique_ptr<TResourceItem> MakeItem(tResourceList& list, uint32_t nameOrId, uint32_t offset) {
  // Lists whose type has no class of its own, including named types (type 0), get the base
  // TResourceItem.
  switch (list.ResourceType()) {
    case rtCursorEntry: return std::make_unique<tCursorResEntry>(list, nameOrId, offset);
    case rtBitmap: return std::make_unique<tBitMapResource>(list, nameOrId, offset);
    case rtIconEntry: return std::make_unique<tIconResEntry>(list, nameOrId, offset);
    case rtMenu: return std::make_unique<tMenuResource>(list, nameOrId, offset);
    case rtString: return std::make_unique<tStringResource>(list, nameOrId, offset);
    case rtCursor: return std::make_unique<tCursorResource>(list, nameOrId, offset);
    case rtIcon: return std::make_unique<tIconResource>(list, nameOrId, offset);
    default: return std::make_unique<TResourceItem>(list, nameOrId, offset);
  }
}

// A directory's 16-byte header holds the named-entry count at offset 12 and the id-entry count at
// offset 14; both kinds of 8-byte entries follow together, so 2 named plus 5 numbered gives 7
// entries. The sum is taken in 32 bits so that two full 16-bit counts do not wrap.
uint32_t DirectoryCount(ByteView view, uint64_t dir) {
  return uint32_t{view.U16(dir + 12)} + view.U16(dir + 14);
}

}  // namespace

std::string ResourceTypeName(int type) {
  // Negative ids and ids beyond rtAniIcon give an empty name.
  if (type < 0 || type > rtAniIcon) return {};
  return kTypeNames[type];
}

int ResourceImageIndex(int type) {
  // Cursor entries and groups share one image number, icon entries and groups another, and menus
  // and string tables a third; every other type gets 2.
  switch (type) {
    case rtCursorEntry: case rtCursor: return 3;
    case rtBitmap: return 5;
    case rtIconEntry: case rtIcon: return 4;
    case rtMenu: case rtString: return 6;
    default: return 2;
  }
}

SaveKind SaveKindOf(int type) {
  switch (type) {
    case rtCursorEntry: case rtCursor: return SaveKind::Cursor;
    case rtBitmap: return SaveKind::Bitmap;
    case rtIconEntry: case rtIcon: return SaveKind::Icon;
    case rtMenu: case rtString: return SaveKind::Text;
    default: return SaveKind::Binary;
  }
}

const char* SaveExtension(SaveKind kind) {
  // Every kind without an extension of its own, Binary included, falls through to "BIN".
  switch (kind) {
    case SaveKind::Cursor: return "CUR";
    case SaveKind::Bitmap: return "BMP";
    case SaveKind::Icon: return "ICO";
    case SaveKind::Text: return "TXT";
    case SaveKind::Binary: break;
  }
  return "BIN";
}

// ---- lists ----

tResourceList::tResourceList(tExeImage& image, uint32_t directory, int type,
                             std::vector<uint32_t> chain)
    : image_(image), directory_(directory), type_(type), chain_(std::move(chain)) {
  // The chain ends with this list's own directory offset, so the top list's chain is {0} and each
  // deeper list's chain names every directory from the top down to it.
  chain_.push_back(directory);
}

tResourceList::~tResourceList() = default;

size_t tResourceList::Count() {
  // Items are made on the first call only; created_ is set before CreateItems runs, so later calls
  // never read the directory again.
  if (!created_) {
    created_ = true;
    CreateItems();
  }
  return items_.size();
}

TResourceItem& tResourceList::Item(size_t index) {
  Count();
  // at throws std::out_of_range for an index that is not below Count().
  return *items_.at(index);
}

// The directory offset is relative to the resource base. The whole entry array is bounds-checked
// before the first entry is read, and CountItem runs before each item is made, so a runaway tree
// stops at the budget.
void tResourceList::CreateItems() {
  const ByteView view = image_.View();
  const uint64_t dir = image_.ResourceBase() + directory_;
  const uint32_t count = DirectoryCount(view, dir);
  if (!view.Has(dir + 16, uint64_t{count} * 8)) throw DamagedData("resource directory out of bounds");
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t entry = dir + 16 + uint64_t{i} * 8;
    image_.CountItem();
    // Each 8-byte entry holds the name-or-id word and the offset word; owned_ keeps every item,
    // including those handed to the image below, so the image's pointers stay valid as long as
    // this list lives.
    owned_.push_back(MakeItem(*this, view.U32(entry), view.U32(entry + 4)));
    TResourceItem* item = owned_.back().get();
    // Single icon and cursor images are shown under their groups, not as types of their own.
    if (IsTop() && !item->HasName() && item->Id() == rtIconEntry && !image_.IconEntries()) {
      image_.SetIconEntries(item);
    } else if (IsTop() && !item->HasName() && item->Id() == rtCursorEntry && !image_.CursorEntries()) {
      image_.SetCursorEntries(item);
    } else {
      items_.push_back(item);
    }
  }
}

tIconResourceList::tIconResourceList(tExeImage& image, TResourceItem& group,
                                     std::vector<uint32_t> chain, int type)
    : tResourceList(image, 0, type, std::move(chain)), group_(group) {}

// A group list owns no items: for each entry in the group's directory it borrows every image entry
// with that id from the image's index, so one image named by two group entries appears twice in
// items_.
void tIconResourceList::CreateItems() {
  auto& group = static_cast<tIconResource&>(group_);
  for (const GroupEntry& entry : group.GroupEntries()) {
    for (TResourceItem* item : image_.EntriesWithId(type_ == rtCursor, entry.id)) {
      image_.CountItem();  // groups may name the same entries again and again
      item->AttachGroupEntry(entry);
      items_.push_back(item);
    }
  }
}

// ---- items ----

TResourceItem::TResourceItem(tResourceList& owner, uint32_t nameOrId, uint32_t offsetToData)
    : owner_(owner), nameOrId_(nameOrId), offsetToData_(offsetToData) {}

TResourceItem::~TResourceItem() = default;

std::string TResourceItem::Name() const {
  if (!HasName()) return {};
  const ByteView view = owner_.Image().View();
  // A set high bit marks a name; the low 31 bits give its offset from the resource base, where a
  // 16-bit length is followed by that many UTF-16 units.
  const uint64_t at = owner_.Image().ResourceBase() + (nameOrId_ & 0x7FFFFFFFu);
  return Utf16ToUtf8(view.Utf16(at + 2, view.U16(at)));
}

std::string TResourceItem::ItemName() {
  if (HasName()) return Name();
  // At the top level, ids up to 16 show their type name, so 6 shows "String" while 21 shows "21";
  // numbered items below the top always show their number.
  if (owner_.IsTop() && nameOrId_ <= 16) return ResourceTypeName(static_cast<int>(nameOrId_));
  return std::to_string(nameOrId_);
}

bool TResourceItem::IsList() { return HasSubdirectories(); }

// An item is a list when it points to a directory whose first entry points to yet another
// directory. A directory of data entries (the language level) is a leaf, and an empty directory is
// not a list.
bool TResourceItem::HasSubdirectories() {
  if (!PointsToDirectory()) return false;
  const ByteView view = Image().View();
  const uint64_t dir = Image().ResourceBase() + SubdirectoryOffset();
  if (DirectoryCount(view, dir) == 0) return false;
  return (view.U32(dir + 16 + 4) & 0x80000000u) != 0;
}

// Throws when the chain already holds 8 directories or already contains the subdirectory about to
// be opened, as with a subdirectory at 0x18 under chain {0, 0x18}; otherwise it returns the chain
// unchanged, and the new list's constructor appends the offset.
std::vector<uint32_t> TResourceItem::ChildChain() const {
  const std::vector<uint32_t>& chain = owner_.Chain();
  if (chain.size() >= kMaxDepth) throw DamagedData("resource directory too deep");
  if (std::find(chain.begin(), chain.end(), SubdirectoryOffset()) != chain.end())
    throw DamagedData("resource directory cycle");
  return chain;
}

tResourceList* TResourceItem::SubList() {
  if (subList_) return subList_.get();
  if (!IsList()) return nullptr;
  // A type's list takes the type's id; deeper lists keep the type of the list above.
  int type = owner_.ResourceType();
  // At the top, id 3 gives a list of type 3 whose items are made as tIconResEntry; named types and
  // ids above 0xFFFF give type 0.
  if (owner_.IsTop()) type = HasName() ? 0 : static_cast<int>(nameOrId_ > 0xFFFF ? 0 : nameOrId_);
  subList_ = std::make_unique<tResourceList>(Image(), SubdirectoryOffset(), type, ChildChain());
  return subList_.get();
}

// A data entry holds the data's address and size in its first 8 bytes, at an offset relative to
// the resource base. An item that points to a language directory uses that directory's first entry
// and its language id, and fails if that entry is itself a directory; an item that points straight
// at data reports language 0.
bool TResourceItem::FirstDataEntry(ResourceLanguage* out) {
  const ByteView view = Image().View();
  const uint64_t base = Image().ResourceBase();
  uint32_t entryOffset = offsetToData_;
  uint32_t language = 0;
  if (PointsToDirectory()) {
    const uint64_t dir = base + SubdirectoryOffset();
    if (DirectoryCount(view, dir) == 0) return false;
    language = view.U32(dir + 16);
    entryOffset = view.U32(dir + 16 + 4);
    if (entryOffset & 0x80000000u) return false;
  }
  out->language = language;
  out->rva = view.U32(base + entryOffset);
  out->size = view.U32(base + entryOffset + 4);
  return true;
}

// List items give no languages; a leaf gives one record per language entry and skips entries that
// lead to further directories.
std::vector<ResourceLanguage> TResourceItem::Languages() {
  std::vector<ResourceLanguage> result;
  if (HasSubdirectories()) return result;
  const ByteView view = Image().View();
  const uint64_t base = Image().ResourceBase();
  if (!PointsToDirectory()) {
    ResourceLanguage one;
    if (FirstDataEntry(&one)) result.push_back(one);
    return result;
  }
  const uint64_t dir = base + SubdirectoryOffset();
  const uint32_t count = DirectoryCount(view, dir);
  if (!view.Has(dir + 16, uint64_t{count} * 8)) throw DamagedData("resource directory out of bounds");
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t entry = dir + 16 + uint64_t{i} * 8;
    const uint32_t offset = view.U32(entry + 4);
    if (offset & 0x80000000u) continue;
    ResourceLanguage language;
    language.language = view.U32(entry);
    language.rva = view.U32(base + offset);
    language.size = view.U32(base + offset + 4);
    result.push_back(language);
  }
  return result;
}

// Zero-size data gives an empty view without resolving the address; otherwise all the bytes must
// map into one section's raw data or into the headers, or DamagedData is thrown.
ByteView TResourceItem::DataOf(const ResourceLanguage& entry) {
  uint64_t offset = 0;
  if (entry.size == 0) return ByteView();
  if (!Image().RvaToOffset(entry.rva, entry.size, &offset))
    throw DamagedData("resource data out of bounds");
  return Image().View().Sub(offset, entry.size);
}

ByteView TResourceItem::Data() {
  ResourceLanguage entry;
  if (IsList() || !FirstDataEntry(&entry)) return ByteView();
  return DataOf(entry);
}

uint32_t TResourceItem::DataSize() {
  ResourceLanguage entry;
  if (IsList() || !FirstDataEntry(&entry)) return 0;
  return entry.size;
}

// A list reports its subdirectory offset within the resource directory; a leaf reports the address
// of its first data entry, not a file offset.
uint32_t TResourceItem::Offset() {
  if (IsList()) return SubdirectoryOffset();
  ResourceLanguage entry;
  return FirstDataEntry(&entry) ? entry.rva : 0;
}

// Copies the bytes out of the file view into a string of their own.
std::string TResourceItem::SaveToStream() {
  const ByteView data = Data();
  return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

// By default a saved file is the raw data; subclasses override this for formats that need a header
// or text.
std::string TResourceItem::FileBytes() { return SaveToStream(); }

// ---- icons and cursors ----

tResourceList* tIconResource::SubList() {
  // Unlike the base version, this always makes a list, even for a group that is a leaf, and it
  // passes the owner's chain without ChildChain's checks because a group list reads no directory
  // of its own.
  if (!subList_) {
    std::vector<uint32_t> chain = owner_.Chain();
    if (IsCursorGroup()) subList_ = std::make_unique<tCursorResourceList>(Image(), *this, chain);
    else subList_ = std::make_unique<tIconResourceList>(Image(), *this, chain, rtIcon);
  }
  return subList_.get();
}

// The group data has a 6-byte header with the entry count at offset 4, followed by 14-byte
// entries; the second entry starts at 20, and its image id is at 32. Icon entries hold byte-sized
// width, height and colour count, while cursor entries hold a 16-bit width and height.
std::vector<GroupEntry> tIconResource::GroupEntries() {
  // A group is a list in the tree, but its own data is the group directory.
  ResourceLanguage language;
  std::vector<GroupEntry> entries;
  if (!FirstDataEntry(&language)) return entries;
  const ByteView data = DataOf(language);
  const uint16_t count = data.U16(4);
  for (uint16_t i = 0; i < count; ++i) {
    const uint64_t at = 6 + uint64_t{i} * 14;
    GroupEntry e;
    if (IsCursorGroup()) {
      e.width = data.U16(at);
      e.height = data.U16(at + 2);
    } else {
      e.width = data.U8(at);
      e.height = data.U8(at + 1);
      e.colorCount = data.U8(at + 2);
    }
    e.planes = data.U16(at + 4);
    e.bitCount = data.U16(at + 6);
    e.bytesInRes = data.U32(at + 8);
    e.id = data.U16(at + 12);
    entries.push_back(e);
  }
  return entries;
}

namespace {

// The four hot-spot bytes go into the image's own fields; the rest become the image bits, whose
// header supplies the directory entry.
IconImage CursorImage(ByteView data) {
  // A cursor resource starts with its hot spot; the file keeps it in the directory entry.
  IconImage image;
  image.hotX = data.U16(0);
  image.hotY = data.U16(2);
  image.bits = data.Bytes(4, data.size() - 4);
  image.entry = EntryFromImage(data.Sub(4, data.size() - 4));
  image.entry.colorCount = 0;
  return image;
}

}  // namespace

// Assembles a whole icon or cursor file from the group's listed images. Icons take the directory
// entry their group attached, while cursors rebuild theirs from the image bits.
std::string tIconResource::GroupFileBytes() {
  std::vector<IconImage> images;
  tResourceList* list = SubList();
  // An icon file counts its images in 16 bits; a hostile group could name one image a million
  // times, so the file is also kept to a sane size.
  constexpr uint64_t kMaxIconFile = uint64_t{64} << 20;
  uint64_t total = 0;
  if (list->Count() > 0xFFFF) throw DamagedData("icon group too large");
  for (size_t i = 0; i < list->Count(); ++i) {
    TResourceItem& item = list->Item(i);
    const ByteView data = item.Data();
    // Each image adds its bytes plus its 16-byte directory entry to the running size that is
    // checked against the 64 MiB cap.
    total += data.size() + 16;
    if (total > kMaxIconFile) throw DamagedData("icon group too large");
    if (IsCursorGroup()) {
      images.push_back(CursorImage(data));
    } else {
      IconImage image;
      image.entry = item.AttachedEntry();
      image.bits = item.SaveToStream();
      images.push_back(image);
    }
  }
  return IconFile(images, IsCursorGroup());
}

std::string tIconResEntry::ItemName() {
  if (!Attached()) return TResourceItem::ItemName();
  // A 32 by 32 entry with 16 colours reads "32 X 32 16 Colors".
  return Format("%lld X %lld %lld Colors", group_.width, group_.height, group_.colorCount);
}

// Saves one image as a single-entry icon file; an entry that no group has named takes its
// directory entry from the image's own header.
std::string tIconResEntry::FileBytes() {
  IconImage image;
  image.bits = SaveToStream();
  image.entry = Attached() ? group_ : EntryFromImage(ByteView(image.bits));
  return IconFile({image}, false);
}

std::string tCursorResEntry::ItemName() {
  // Entries that no group has named keep the base item's name.
  if (!Attached()) return TResourceItem::ItemName();
  return Format("%lld X %lld %lld Bit(s)", group_.width, group_.width, group_.bitCount);
}

// Writes one image, with its hot spot, as a cursor file.
std::string tCursorResEntry::FileBytes() { return IconFile({CursorImage(Data())}, true); }

// Derives a directory entry from the image bytes. A PNG image, recognised by its signature read as
// a little-endian dword, takes its size from the big-endian IHDR fields at offsets 16 and 20 and
// is treated as 32-bit. A bitmap takes its size and depth from a 12-byte core header or a larger
// info header.
GroupEntry EntryFromImage(ByteView image) {
  GroupEntry e;
  e.planes = 1;
  if (image.Has(0, 24) && image.U32(0) == 0x474E5089u) {  // PNG: size from IHDR, big-endian
    const auto be32 = [&](uint64_t at) {
      return uint32_t{image.U8(at)} << 24 | uint32_t{image.U8(at + 1)} << 16 |
             uint32_t{image.U8(at + 2)} << 8 | image.U8(at + 3);
    };
    e.width = static_cast<uint16_t>(std::min<uint32_t>(be32(16), 0xFFFF));
    e.height = static_cast<uint16_t>(std::min<uint32_t>(be32(20), 0xFFFF));
    e.bitCount = 32;
    return e;
  }
  const uint32_t header = image.U32(0);
  if (header == 12) {
    e.width = image.U16(4);
    e.height = static_cast<uint16_t>(image.U16(6) / 2);  // colour and mask bitmaps stacked
    e.planes = image.U16(8);
    e.bitCount = image.U16(10);
  } else {
    const int32_t height = static_cast<int32_t>(image.U32(8));
    e.width = static_cast<uint16_t>(std::min<uint32_t>(image.U32(4), 0xFFFF));
    // Info-header heights may be negative, so the magnitude is halved: 64 and -64 both give 32,
    // capped at 0xFFFF.
    e.height = static_cast<uint16_t>(std::min<int64_t>(std::abs(int64_t{height}) / 2, 0xFFFF));
    e.planes = image.U16(12);
    e.bitCount = image.U16(14);
  }
  // Depths below 8 give a palette size, so 4 bits gives 16 colours; 8 bits or more gives 0.
  e.colorCount = e.bitCount < 8 ? static_cast<uint8_t>(1u << e.bitCount) : 0;
  return e;
}

// Writes the 6-byte header (reserved 0, type 1 for icons or 2 for cursors, image count), then one
// 16-byte entry per image, then every image's bits in the same order. Sizes of 256 or more are
// written as 0, and cursors store their hot spot where icons keep planes and bit count.
std::string IconFile(const std::vector<IconImage>& images, bool cursor) {
  std::string out;
  PutU16(out, 0);
  PutU16(out, cursor ? 2 : 1);
  PutU16(out, static_cast<uint32_t>(images.size()));
  // The first image starts after the header and all the entries, so two images of 100 and 200
  // bytes get offsets 38 and 138.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (const IconImage& image : images) {
    const GroupEntry& e = image.entry;
    out += static_cast<char>(e.width >= 256 ? 0 : e.width);
    out += static_cast<char>(e.height >= 256 ? 0 : e.height);
    out += static_cast<char>(e.colorCount);
    out += '\0';
    PutU16(out, cursor ? image.hotX : e.planes);
    PutU16(out, cursor ? image.hotY : e.bitCount);
    PutU32(out, static_cast<uint32_t>(image.bits.size()));
    PutU32(out, offset);
    offset += static_cast<uint32_t>(image.bits.size());
  }
  for (const IconImage& image : images) out += image.bits;
  return out;
}

// ---- bitmaps ----

uint32_t BitmapBitsOffset(ByteView dib) {
  // Works out where the pixel bits start in a saved bitmap file: after the 14-byte file header,
  // the DIB header, any colour masks and the palette. An 8-bit core header gives 14 + 12 + 768 =
  // 794, and a 40-byte header at 4 bits with no used-colour count gives 14 + 40 + 64 = 118. Other
  // header sizes below 40 are rejected.
  const uint32_t header = dib.U32(0);
  uint64_t colors = 0;
  uint64_t offset = 0;
  if (header == 12) {  // core header: 3-byte colour entries
    const uint16_t bits = dib.U16(10);
    colors = bits >= 1 && bits <= 8 ? uint64_t{1} << bits : 0;
    offset = 14 + 12 + 3 * colors;
  } else if (header >= 40) {
    const uint16_t bits = dib.U16(14);
    const uint32_t compression = dib.U32(16);
    const uint32_t used = dib.U32(32);
    colors = used ? used : (bits >= 1 && bits <= 8 ? uint64_t{1} << bits : 0);
    // A plain info header is followed by its colour masks; V4 and V5 headers hold them.
    uint64_t masks = 0;
    if (header == 40 && compression == 3) masks = 12;  // BI_BITFIELDS
    if (header == 40 && compression == 6) masks = 16;  // BI_ALPHABITFIELDS
    offset = 14 + uint64_t{header} + masks + 4 * colors;
  } else {
    throw DamagedData("unknown bitmap header");
  }
  // The offset may not pass the end of the file it describes, which is 14 header bytes plus the
  // DIB.
  if (offset > 14 + uint64_t{dib.size()}) throw DamagedData("bitmap colour table out of bounds");
  return static_cast<uint32_t>(offset);
}

std::string BitmapFileFromDib(ByteView dib) {
  const uint32_t bitsOffset = BitmapBitsOffset(dib);
  std::string out = "BM";
  // The file size is the DIB plus the 14-byte header; the two reserved words are written as one
  // zero dword.
  PutU32(out, static_cast<uint32_t>(dib.size() + 14));
  PutU32(out, 0);
  PutU32(out, bitsOffset);
  out.append(reinterpret_cast<const char*>(dib.data()), dib.size());
  return out;
}

std::string tBitMapResource::SaveToStream() { return BitmapFileFromDib(Data()); }

// ---- string tables and menus ----

std::vector<std::string> StringTableLines(ByteView data, uint32_t blockId) {
  // A string block holds 16 strings, each a 16-bit length followed by that many UTF-16 units with
  // no terminator. Block n carries ids (n - 1) * 16 through (n - 1) * 16 + 15, so index 3 of block
  // 2 is id 19. Empty strings use up an index but give no line.
  std::vector<std::string> lines;
  uint64_t at = 0;
  for (int index = 0; index < 16 && at < data.size(); ++index) {
    const uint16_t length = data.U16(at);
    at += 2;
    if (length == 0) continue;
    const std::string text = Utf16ToUtf8(data.Utf16(at, length));
    at += uint64_t{length} * 2;
    const long long id = (static_cast<long long>(blockId) - 1) * 16 + index;
    lines.push_back(std::to_string(id) + ",  \"" + text + "\"");
  }
  return lines;
}

namespace {

// The lines of a menu, item by item in the order the template holds them; both template
// formats feed it. Each popup opens a level; the item flagged last closes its level and,
// with it, every enclosing popup that was itself the last of its own level.
class MenuLineWriter {
 public:
  // False once the top level has closed (the rest of the data is not part of the menu).
  bool Add(bool popup, bool last, uint32_t id, const std::string& text) {
    static const std::string kOpen = "\xE2\x80\x9C", kClose = "\xE2\x80\x9D";  // “ ”
    // Indentation is two spaces per open popup.
    const std::string indent(2 * levels_.size(), ' ');
    if (popup) {
      lines.push_back(indent + "POPUP " + kOpen + text + kClose);
      levels_.push_back(last);
      return true;
    }
    if (text.empty()) lines.push_back(indent + "MENUITEM SEPARATOR");
    else lines.push_back(indent + "MENUITEM " + kOpen + text + kClose + ",  " + std::to_string(id));
    // Closing repeats while the level just closed belonged to a popup that was itself last. A last
    // popup at the top that holds a last item closes both levels and then finds none left, which
    // ends the menu.
    for (bool close = last; close;) {
      if (levels_.empty()) return false;
      close = levels_.back();
      levels_.pop_back();
      lines.push_back(std::string(2 * levels_.size(), ' ') + "ENDPOPUP");
    }
    return true;
  }
  std::vector<std::string> lines;

 private:
  std::vector<bool> levels_;  // one per open popup: whether that popup was the last of its level
};

// The plain template: flags word (0x10 popup, 0x80 last), a command id for non-popups, text.
std::vector<std::string> PlainMenuLines(ByteView data) {
  MenuLineWriter writer;
  // The template header is a version word followed, at offset 2, by the number of bytes to skip
  // before the first item.
  uint64_t at = 4 + uint64_t{data.U16(2)};
  while (at < data.size()) {
    const uint16_t flags = data.U16(at);
    at += 2;
    const bool popup = (flags & 0x10) != 0;
    uint16_t id = 0;
    if (!popup) {
      id = data.U16(at);
      at += 2;
    }
    // at is handed to Utf16z as its end position, which the loop then takes as the start of the
    // next item.
    const std::string text = Utf16ToUtf8(data.Utf16z(at, &at));
    if (!writer.Add(popup, (flags & 0x80) != 0, id, text)) break;
  }
  return writer.lines;
}

// The extended template (version 1): type, state and id as 32 bits, a flags word (0x01
// popup, 0x80 last), the text, padding to 4 bytes, and for a popup its help id before its
// items. Separators are marked by their type (0x800).
std::vector<std::string> ExtendedMenuLines(ByteView data) {
  MenuLineWriter writer;
  uint64_t at = 4 + uint64_t{data.U16(2)};
  while (at < data.size()) {
    const uint32_t type = data.U32(at);
    const uint32_t id = data.U32(at + 8);
    const uint16_t flags = data.U16(at + 12);
    std::string text = Utf16ToUtf8(data.Utf16z(at + 14, &at));
    // Items are aligned to 4 bytes after the text, so an end at 22 moves to 24.
    at = (at + 3) & ~uint64_t{3};
    const bool popup = (flags & 0x01) != 0;
    if (type & 0x800) text.clear();
    if (popup) at += 4;  // help id
    if (!writer.Add(popup, (flags & 0x80) != 0, id, text)) break;
  }
  return writer.lines;
}

}  // namespace

// A version word of 1 selects the extended layout; any other value is read as the plain one.
std::vector<std::string> MenuLines(ByteView data) {
  return data.U16(0) == 1 ? ExtendedMenuLines(data) : PlainMenuLines(data);
}

namespace {

// Strings match when they have equal length and are equal byte by byte, ignoring ASCII case.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Named items match by name, ignoring case, and numbered ones by their decimal id; type items also
// match their type name, so "icon", "ICON" and "14" all find type 14.
bool Matches(TResourceItem& item, const std::string& wanted, bool isType) {
  if (item.HasName()) return SameText(item.Name(), wanted);
  if (wanted == std::to_string(item.Id())) return true;
  return isType && SameText(ResourceTypeName(static_cast<int>(item.Id())), wanted);
}

// Adds one record per name and language under a type; a type without a sublist adds nothing.
void AddRecords(std::vector<ResourceRecord>& out, TResourceItem& type) {
  tResourceList* names = type.SubList();
  if (!names) return;
  for (size_t n = 0; n < names->Count(); ++n) {
    TResourceItem& item = names->Item(n);
    for (const ResourceLanguage& language : item.Languages()) {
      ResourceRecord r;
      if (type.HasName()) r.typeName = type.Name();
      else r.typeId = type.Id();
      if (item.HasName()) r.name = item.Name();
      else r.nameId = item.Id();
      r.language = language.language;
      r.rva = language.rva;
      r.size = language.size;
      out.push_back(r);
    }
  }
}

}  // namespace

// The stashed cursor and icon image types are appended after the listed types so that their images
// are recorded too; TopList must run first, since it is what stashes them.
std::vector<ResourceRecord> ListResources(tExeImage& image) {
  std::vector<ResourceRecord> out;
  tResourceList* top = image.TopList();
  if (!top) return out;
  std::vector<TResourceItem*> types;
  for (size_t i = 0; i < top->Count(); ++i) types.push_back(&top->Item(i));
  if (image.CursorEntries()) types.push_back(image.CursorEntries());
  if (image.IconEntries()) types.push_back(image.IconEntries());
  for (TResourceItem* type : types) AddRecords(out, *type);
  return out;
}

// Searches types in the same order as ListResources and returns the first matching name under a
// matching type; a type that matches but lacks the name does not stop the search.
TResourceItem* FindResource(tExeImage& image, const std::string& type, const std::string& name) {
  tResourceList* top = image.TopList();
  if (!top) return nullptr;
  std::vector<TResourceItem*> types;
  for (size_t i = 0; i < top->Count(); ++i) types.push_back(&top->Item(i));
  if (image.CursorEntries()) types.push_back(image.CursorEntries());
  if (image.IconEntries()) types.push_back(image.IconEntries());
  for (TResourceItem* t : types) {
    if (!Matches(*t, type, true)) continue;
    tResourceList* names = t->SubList();
    for (size_t n = 0; names && n < names->Count(); ++n)
      if (Matches(names->Item(n), name, false)) return &names->Item(n);
  }
  return nullptr;
}

// Icon and cursor groups build a whole file from their member images; everything else uses its own
// FileBytes.
std::string ResourceFileBytes(TResourceItem& item) {
  if (auto* group = dynamic_cast<tIconResource*>(&item)) return group->GroupFileBytes();
  return item.FileBytes();
}

std::string TextFileBytes(const std::vector<std::string>& lines) {
  std::string out;
  // Each line ends with CR LF.
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The item's id is its block number, which sets the string ids.
std::vector<std::string> tStringResource::Lines() { return StringTableLines(Data(), Id()); }
std::string tStringResource::FileBytes() { return TextFileBytes(Lines()); }
std::vector<std::string> tMenuResource::Lines() { return MenuLines(Data()); }
std::string tMenuResource::FileBytes() { return TextFileBytes(Lines()); }

}  // namespace zelt::formats
