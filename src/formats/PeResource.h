// The resource directory of a PE image as a lazily built tree: lists of items, each item of a
// class chosen by its resource type, which names it and turns its data into lines of text or
// into the bytes of an .ico, .cur, .bmp, .txt or raw file. Every list and item points into the
// image, so none may outlive it. Damaged directories throw DamagedData.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/ByteView.h"

namespace zelt::formats {

class tExeImage;

enum tResourceType : int {
  rtUnknown0, rtCursorEntry, rtBitmap, rtIconEntry, rtMenu, rtDialog, rtString, rtFontDir,
  rtFont, rtAccelerators, rtRcData, rtMessageTable, rtCursor, rtUnknown13, rtIcon, rtUnknown15,
  rtVersion, rtDlgInclude, rtUnknown18, rtPlugPlay, rtVXD, rtAniCursor, rtAniIcon
};

// "Bitmap", "IconEntry", ... for 0 to 22; empty for any other id.
std::string ResourceTypeName(int type);

// The viewer's picture for a data item of a type: 2 plain data, 3 cursor, 4 icon, 5 bitmap,
// 6 menu or string table; types outside 0 to 22 as type 0. (0 and 1 are the folder pictures
// of directories.)
int ResourceImageIndex(int type);

// What a data item of a type is saved as, with the save dialog's extension.
enum class SaveKind { Cursor, Bitmap, Icon, Text, Binary };
SaveKind SaveKindOf(int type);
const char* SaveExtension(SaveKind kind);  // "CUR", "BMP", "ICO", "TXT", "BIN"

struct ResourceLanguage {
  uint32_t language = 0;  // the language level's id
  uint32_t rva = 0;
  uint32_t size = 0;
};

// One entry of an icon or cursor group (cursor groups store width and height in 16 bits and
// no colour count).
struct GroupEntry {
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t colorCount = 0;
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t bytesInRes = 0;
  uint16_t id = 0;
};

class TResourceItem;

class tResourceList {
 public:
  // `directory` is the list's offset from the resource base; `chain` the directories above it.
  tResourceList(tExeImage& image, uint32_t directory, int type, std::vector<uint32_t> chain);
  virtual ~tResourceList();
  tResourceList(const tResourceList&) = delete;
  tResourceList& operator=(const tResourceList&) = delete;

  size_t Count();
  TResourceItem& Item(size_t index);
  int ResourceType() const { return type_; }
  bool IsTop() const { return chain_.size() == 1 && type_ == 0; }
  tExeImage& Image() { return image_; }
  uint32_t Directory() const { return directory_; }
  const std::vector<uint32_t>& Chain() const { return chain_; }

 protected:
  virtual void CreateItems();
  tExeImage& image_;
  uint32_t directory_;
  int type_;
  std::vector<uint32_t> chain_;  // this directory and every one above it
  bool created_ = false;
  std::vector<TResourceItem*> items_;                // shown, in order
  std::vector<std::unique_ptr<TResourceItem>> owned_;  // made by this list
};

// An icon or cursor group's entries: items of the image's entry list whose id matches.
class tIconResourceList : public tResourceList {
 public:
  tIconResourceList(tExeImage& image, TResourceItem& group, std::vector<uint32_t> chain, int type);

 protected:
  void CreateItems() override;
  TResourceItem& group_;
};

class tCursorResourceList : public tIconResourceList {
 public:
  tCursorResourceList(tExeImage& image, TResourceItem& group, std::vector<uint32_t> chain)
      : tIconResourceList(image, group, std::move(chain), rtCursor) {}
};

class TResourceItem {
 public:
  TResourceItem(tResourceList& owner, uint32_t nameOrId, uint32_t offsetToData);
  virtual ~TResourceItem();
  TResourceItem(const TResourceItem&) = delete;
  TResourceItem& operator=(const TResourceItem&) = delete;

  virtual std::string ItemName();
  // The item's sub-list, made on first use; null for data items.
  virtual tResourceList* SubList();
  virtual bool IsList();
  // The raw resource data.
  virtual std::string SaveToStream();
  // The text conversion of string tables and menus; empty for other kinds.
  virtual std::vector<std::string> Lines() { return {}; }
  // The bytes of the file this item is saved as (SaveKindOf its type).
  virtual std::string FileBytes();

  int ResourceType() const { return owner_.ResourceType(); }
  bool HasName() const { return (nameOrId_ & 0x80000000u) != 0; }
  uint32_t Id() const { return nameOrId_ & 0xFFFFu; }
  std::string Name() const;  // the string name, empty for ids
  // The data of the first language (empty for lists).
  ByteView Data();
  uint32_t DataSize();
  // Subdirectory offset for lists, the data's relative address for data items.
  uint32_t Offset();
  // Every language of a data item, first one first.
  std::vector<ResourceLanguage> Languages();
  tExeImage& Image() { return owner_.Image(); }

  // Icon and cursor entries shown under a group carry that group's entry.
  void AttachGroupEntry(const GroupEntry& entry) { group_ = entry; attached_ = true; }
  bool Attached() const { return attached_; }
  const GroupEntry& AttachedEntry() const { return group_; }

 protected:
  // The directory notion of "list", whatever the class says (icon groups are lists in the tree).
  bool HasSubdirectories();
  bool PointsToDirectory() const { return (offsetToData_ & 0x80000000u) != 0; }
  uint32_t SubdirectoryOffset() const { return offsetToData_ & 0x7FFFFFFFu; }
  // The first language's data entry, or false when the item is a list or has none.
  bool FirstDataEntry(ResourceLanguage* out);
  std::vector<uint32_t> ChildChain() const;
  ByteView DataOf(const ResourceLanguage& entry);

  tResourceList& owner_;
  uint32_t nameOrId_;
  uint32_t offsetToData_;
  std::unique_ptr<tResourceList> subList_;
  GroupEntry group_;
  bool attached_ = false;
};

class tIconResource : public TResourceItem {
 public:
  using TResourceItem::TResourceItem;
  bool IsList() override { return true; }
  tResourceList* SubList() override;
  // The group's own entries, read from its data.
  std::vector<GroupEntry> GroupEntries();
  // The whole group as an .ico (or .cur) file with every linked image.
  std::string GroupFileBytes();

 protected:
  virtual bool IsCursorGroup() const { return false; }
};

class tCursorResource : public tIconResource {
 public:
  using tIconResource::tIconResource;

 protected:
  bool IsCursorGroup() const override { return true; }
};

class tIconResEntry : public TResourceItem {
 public:
  using TResourceItem::TResourceItem;
  std::string ItemName() override;
  std::string FileBytes() override;  // a one-image .ico
};

class tCursorResEntry : public tIconResEntry {
 public:
  using tIconResEntry::tIconResEntry;
  std::string ItemName() override;
  std::string FileBytes() override;  // a one-image .cur keeping the hot spot
};

class tBitMapResource : public TResourceItem {
 public:
  using TResourceItem::TResourceItem;
  std::string SaveToStream() override;  // a .bmp file
  std::string FileBytes() override { return SaveToStream(); }
};

class tStringResource : public TResourceItem {
 public:
  using TResourceItem::TResourceItem;
  std::vector<std::string> Lines() override;
  std::string FileBytes() override;
};

class tMenuResource : public TResourceItem {
 public:
  using TResourceItem::TResourceItem;
  std::vector<std::string> Lines() override;
  std::string FileBytes() override;
};

// Every resource of the image as the directory holds it (types 1 and 3 included), one record
// per language, in directory order.
struct ResourceRecord {
  uint32_t typeId = 0;    // when the type has no name
  std::string typeName;   // a named type
  uint32_t nameId = 0;
  std::string name;
  uint32_t language = 0;
  uint32_t rva = 0;
  uint32_t size = 0;
};
std::vector<ResourceRecord> ListResources(tExeImage& image);

// Finds a data item or an icon/cursor group by "TYPE/NAME": TYPE a type name ("Bitmap",
// "Icon"), a number or a named type; NAME a name or a number. Null when there is none.
TResourceItem* FindResource(tExeImage& image, const std::string& type, const std::string& name);
// The bytes an item is saved as: an icon/cursor group as a whole .ico/.cur, else FileBytes().
std::string ResourceFileBytes(TResourceItem& item);

// Format helpers, also used by the windows.
// The bitmap file of a DIB resource (header, colour table and bits); throws DamagedData when
// the header is too short or its colour table does not fit.
std::string BitmapFileFromDib(ByteView dib);
// Offset of the pixel bits in a bitmap file made from this DIB.
uint32_t BitmapBitsOffset(ByteView dib);
// String-table and menu texts.
std::vector<std::string> StringTableLines(ByteView data, uint32_t blockId);
std::vector<std::string> MenuLines(ByteView data);
// Lines joined with CR LF, each ended by one.
std::string TextFileBytes(const std::vector<std::string>& lines);
// Icon or cursor file from images; `hotSpots` only for cursors (x, y per image).
struct IconImage {
  GroupEntry entry;       // width, height, colours, planes, bit count
  std::string bits;       // the image data (DIB or PNG) without a cursor's hot spot
  uint16_t hotX = 0, hotY = 0;
};
std::string IconFile(const std::vector<IconImage>& images, bool cursor);
// The entry a lone icon/cursor image would get, read from its own DIB or PNG header.
GroupEntry EntryFromImage(ByteView image);

}  // namespace zelt::formats
