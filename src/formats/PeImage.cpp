/*
 * Parses a Windows PE32 or PE32+ image, held either as a mapped file or as owned bytes, without
 * loading it. Open and OpenBytes both go through Adopt, which checks the bytes in a temporary
 * image with Check and only then moves the parsed headers and section table into this one,
 * resetting every resource cache. RvaToOffset and DataDirectory turn header values into file
 * offsets. TopList finds the resource directory once and builds the resource tree lazily,
 * EntriesWithId indexes the icon and cursor images set aside while that tree is built, and
 * ExportNames walks the export name pointers.
 */
#include "formats/PeImage.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "base/File.h"
#include "formats/PeResource.h"

namespace zelt::formats {
namespace {

// Handed to MappedFile::Open as the largest size it may map, one gibibyte.
constexpr int64_t kMaxImageSize = int64_t{1} << 30;  // larger files are not executables we read
// Budget for CountItem; the counter spans the whole resource tree of one image and is reset only
// when Adopt takes new bytes.
constexpr size_t kMaxResourceItems = size_t{1} << 20;

// Compares byte by byte ignoring ASCII case after an equal-length test, so ".RSRC" matches ".rsrc"
// but ".rsrc2" does not; bytes are cast to unsigned char because std::tolower is undefined for
// negative values other than EOF.
bool SameSectionName(const std::string& name, const char* wanted) {
  std::string a = name;
  std::string b = wanted;
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string PeOpenErrorText(int code, bool russian) {
  static const char* const kTexts[][2] = {
      {"Couldn't open", "Не удалось открыть"},
      {"Failed to create mapping file", "Не удалось создать файл отображения"},
      {"Failed to create a map file", "Не удалось создать карту файла"},
      {"Unrecognized file format", "Нераспознанный формат файлаа"},
      {"Not a PE (WIN32 Executable) file", "Не является файлом PE (WIN32 исполняемые)"},
  };
  // Code 0 (peOk) and anything above 5 have no row, so they give an empty string; codes 1 to 5
  // pick row code - 1, column 1 for Russian.
  if (code < 1 || code > 5) return {};
  return kTexts[code - 1][russian ? 1 : 0];
}

tExeImage::tExeImage() = default;
tExeImage::~tExeImage() = default;

// Maps the file and turns the three mapping failures into codes 1 to 3, then lets Adopt check it;
// the path is stored only after Adopt succeeds, because Adopt clears fileName_.
int tExeImage::Open(const std::string& path) {
  auto mapped = std::make_shared<MappedFile>();
  switch (mapped->Open(path, kMaxImageSize)) {
    case MappedFile::kCannotOpen: return peCannotOpen;
    case MappedFile::kCannotMap: return peCannotMap;
    case MappedFile::kCannotView: return peCannotView;
    case MappedFile::kMapped: break;
  }
  const int code = Adopt(std::string(), std::move(mapped));
  if (code == peOk) fileName_ = path;
  return code;
}

// The string is moved into the image and the view is built over that owned copy; FileName stays
// empty.
int tExeImage::OpenBytes(std::string bytes) { return Adopt(std::move(bytes), nullptr); }

// The view is rebuilt from the member after every move, because a moved string (for example one
// short enough for the small-string buffer) may no longer hold its bytes at the old address; a
// mapped file, when present, takes priority over owned bytes.
void tExeImage::SetSource(std::string owned, std::shared_ptr<const MappedFile> mapped) {
  owned_ = std::move(owned);
  mapped_ = std::move(mapped);
  view_ = mapped_ ? ByteView(mapped_->Data(), mapped_->Size()) : ByteView(owned_);
}

// Checks the new bytes in a separate image so that a failure leaves this one untouched; on success
// it takes over the bytes, header fields and sections.
int tExeImage::Adopt(std::string owned, std::shared_ptr<const MappedFile> mapped) {
  tExeImage fresh;
  fresh.SetSource(std::move(owned), std::move(mapped));
  const int code = fresh.Check();
  if (code != peOk) return code;  // a failed open leaves this image as it was
  SetSource(std::move(fresh.owned_), std::move(fresh.mapped_));
  is64_ = fresh.is64_;
  machine_ = fresh.machine_;
  characteristics_ = fresh.characteristics_;
  optionalHeader_ = fresh.optionalHeader_;
  optionalSize_ = fresh.optionalSize_;
  sizeOfHeaders_ = fresh.sizeOfHeaders_;
  sections_ = std::move(fresh.sections_);
  // Open sets the name again after this returns; OpenBytes leaves it empty.
  fileName_.clear();
  // The resource tree, the stashed icon and cursor entries and their id indexes all describe the
  // old bytes, so they are dropped together; iconEntries_ and cursorEntries_ point into items
  // owned through topList_, which is reset below, and the item budget starts over.
  resourceSearched_ = resourceFound_ = false;
  resourceBase_ = 0;
  itemsMade_ = 0;
  iconEntries_ = cursorEntries_ = nullptr;
  for (int k = 0; k < 2; ++k) {
    entryIndex_[k].clear();
    entryIndexed_[k] = false;
  }
  topList_.reset();
  return peOk;
}

int tExeImage::Check() {
  const ByteView view = view_;
  // The DOS header is 64 bytes; its first word must be the MZ signature, and the dword at offset
  // 60 gives the PE header's file offset.
  if (!view.Has(0, 64) || view.U16(0) != 0x5A4D) return peNotMz;
  const uint32_t pe = view.U32(60);
  // Signature, file header and the optional header's magic must be there.
  if (!view.Has(pe, 24 + 2) || view.U32(pe) != 0x00004550) return peNotPe;
  // Machine, section count, optional-header size and characteristics sit at offsets 4, 6, 20 and
  // 22 from the signature; the optional header starts 24 bytes in.
  machine_ = view.U16(pe + 4);
  const uint16_t sectionCount = view.U16(pe + 6);
  optionalSize_ = view.U16(pe + 20);
  characteristics_ = view.U16(pe + 22);
  optionalHeader_ = uint64_t{pe} + 24;
  const uint16_t magic = view.U16(optionalHeader_);
  // The optional header's magic picks the layout: 0x10B is PE32, 0x20B is PE32+, and anything else
  // is rejected.
  if (magic == 0x10B) is64_ = false;
  else if (magic == 0x20B) is64_ = true;
  else return peNotPe;
  // The fixed part up to the data-directory count must be present in both layouts.
  const uint32_t fixedPart = is64_ ? 112 : 96;
  // The whole declared optional header must lie inside the file, so DataDirectory can later read
  // any entry below optionalSize_ without a further check.
  if (optionalSize_ < fixedPart || !view.Has(optionalHeader_, optionalSize_)) return peNotPe;
  // SizeOfHeaders is at offset 60 in both layouts; RvaToOffset uses it for addresses that fall
  // inside the headers.
  sizeOfHeaders_ = view.U32(optionalHeader_ + 60);
  // Section headers follow the optional header, whatever its length.
  const uint64_t table = optionalHeader_ + optionalSize_;
  // Each section header is 40 bytes, so 3 sections need 120 bytes after the optional header; the
  // product is computed in 64 bits.
  if (!view.Has(table, uint64_t{sectionCount} * 40)) return peNotPe;
  sections_.clear();
  for (uint16_t i = 0; i < sectionCount; ++i) {
    const uint64_t at = table + uint64_t{i} * 40;
    PeSection s;
    const std::string raw = view.Bytes(at, 8);
    // The 8-byte name is cut at the first NUL; a name that uses all 8 bytes has no NUL and is kept
    // whole.
    s.name = raw.substr(0, raw.find('\0'));
    s.virtualSize = view.U32(at + 8);
    s.virtualAddress = view.U32(at + 12);
    s.rawSize = view.U32(at + 16);
    s.rawOffset = view.U32(at + 20);
    sections_.push_back(s);
  }
  return peOk;
}

// Walks the sections in table order and uses the first whose raw data contains rva; the virtual
// size is not consulted. For a section at address 0x1000 with raw offset 0x400 and raw size 0x200,
// rva 0x1010 with count 16 gives offset 0x410, while count 0x200 runs past the raw size and fails.
// Only when no section holds rva are the headers tried, and then the whole range must stay below
// SizeOfHeaders and inside the file.
bool tExeImage::RvaToOffset(uint32_t rva, uint32_t count, uint64_t* offset) const {
  for (const PeSection& s : sections_) {
    if (rva < s.virtualAddress) continue;
    const uint64_t inside = uint64_t{rva} - s.virtualAddress;
    if (inside >= s.rawSize) continue;
    if (inside + count > s.rawSize) return false;  // runs off the section's raw data
    const uint64_t at = uint64_t{s.rawOffset} + inside;
    if (!View().Has(at, count)) return false;
    *offset = at;
    return true;
  }
  // Headers are mapped at their own offsets.
  if (rva < sizeOfHeaders_ && View().Has(rva, count) && uint64_t{rva} + count <= sizeOfHeaders_) {
    *offset = rva;
    return true;
  }
  return false;
}

// The entry count is at optional-header offset 92 (PE32) or 108 (PE32+), and 8-byte entries follow
// it. For resources in PE32, index 2 sits at offset 112 and needs an optional header of at least
// 120 bytes. The outputs are written even when the address is zero, which still returns false.
bool tExeImage::DataDirectory(unsigned index, uint32_t* rva, uint32_t* size) const {
  const ByteView view = View();
  const uint32_t countAt = is64_ ? 108 : 92;
  const uint32_t first = countAt + 4;
  // The count lies inside the fixed part that Check verified, so reading it cannot leave the
  // optional header.
  if (index >= view.U32(optionalHeader_ + countAt)) return false;
  const uint64_t at = first + uint64_t{index} * 8;
  if (at + 8 > optionalSize_) return false;
  *rva = view.U32(optionalHeader_ + at);
  *size = view.U32(optionalHeader_ + at + 4);
  return *rva != 0;
}

bool tExeImage::FindResources() {
  // The data directory says where the resources are in both PE32 and PE32+; a file whose entry
  // is missing may still name its section ".rsrc".
  uint32_t rva = 0, size = 0;
  uint64_t offset = 0;
  // Sixteen bytes is the resource directory's fixed header, which DirectoryCount reads before any
  // entry.
  if (DataDirectory(2, &rva, &size) && RvaToOffset(rva, 16, &offset)) {
    resourceBase_ = offset;
    return true;
  }
  for (const PeSection& s : sections_) {
    if (SameSectionName(s.name, ".rsrc") && View().Has(s.rawOffset, 16)) {
      resourceBase_ = s.rawOffset;
      return true;
    }
  }
  return false;
}

tResourceList* tExeImage::TopList() {
  // The search runs once per image, even when it finds nothing; a failed search keeps returning
  // null until Adopt resets the flags.
  if (!resourceSearched_) {
    resourceSearched_ = true;
    resourceFound_ = FindResources();
  }
  if (!resourceFound_) return nullptr;
  // The top list is the directory at offset 0 from the resource base, with type 0 and an empty
  // chain, to which its constructor adds that offset.
  if (!topList_) topList_ = std::make_unique<tResourceList>(*this, 0, 0, std::vector<uint32_t>{});
  topList_->Count();  // the icon and cursor entries are taken out while the types are listed
  return topList_.get();
}

const std::vector<TResourceItem*>& tExeImage::EntriesWithId(bool cursor, uint16_t id) {
  static const std::vector<TResourceItem*> kNone;
  // Builds the index for one kind on its first call, from the sublist of the type item that
  // CreateItems set aside; only numeric-id items are indexed, and items sharing an id are kept
  // together in list order. TopList must have run first; otherwise no type item is set yet, and
  // the index stays empty for the life of this image. A missing id gets the shared empty vector.
  auto& index = entryIndex_[cursor ? 1 : 0];
  if (!entryIndexed_[cursor ? 1 : 0]) {
    entryIndexed_[cursor ? 1 : 0] = true;
    TResourceItem* source = cursor ? cursorEntries_ : iconEntries_;
    tResourceList* images = source ? source->SubList() : nullptr;
    for (size_t i = 0; images && i < images->Count(); ++i) {
      TResourceItem& item = images->Item(i);
      if (!item.HasName()) index[item.Id()].push_back(&item);
    }
  }
  const auto found = index.find(id);
  return found == index.end() ? kNone : found->second;
}

void tExeImage::CountItem() {
  // Throws on item number 1,048,577, so at most kMaxResourceItems items are made per image.
  if (++itemsMade_ > kMaxResourceItems) throw DamagedData("too many resource items");
}

// Reads NumberOfNames at offset 24 and AddressOfNames at offset 32 of the 40-byte export
// directory, then resolves each 4-byte name pointer to a file offset. An absent directory gives an
// empty list with damaged false. Any bad pointer throws inside the try, which clears the names
// already read and sets damaged.
std::vector<std::string> tExeImage::ExportNames(bool* damaged) const {
  std::vector<std::string> names;
  if (damaged) *damaged = false;
  uint32_t rva = 0, size = 0;
  uint64_t directory = 0;
  if (!DataDirectory(0, &rva, &size) || !RvaToOffset(rva, 40, &directory)) return names;
  const ByteView view = View();
  try {
    const uint32_t count = view.U32(directory + 24);
    const uint32_t table = view.U32(directory + 32);
    uint64_t tableAt = 0;
    // Each name pointer is 4 bytes; a count larger than the section cannot be honest.
    if (count > 0 && (count > view.size() / 4 || !RvaToOffset(table, count * 4, &tableAt)))
      throw DamagedData("export name table out of bounds");
    // The count was capped by the file size above, so count * 4 cannot wrap and this reservation
    // is bounded.
    names.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      uint64_t nameAt = 0;
      // Each name needs at least one byte inside a section; Asciiz reads the text itself up to its
      // terminator.
      if (!RvaToOffset(view.U32(tableAt + uint64_t{i} * 4), 1, &nameAt))
        throw DamagedData("export name out of bounds");
      names.push_back(view.Asciiz(nameAt));
    }
  } catch (const DamagedData&) {
    names.clear();
    if (damaged) *damaged = true;
  }
  return names;
}

}  // namespace zelt::formats
