// A Windows executable (PE32 or PE32+) read from its file without loading it: the header
// checks, the section table, relative-address lookup, the resource directory and the export
// names. Nothing here runs or modifies the file.
#pragma once
#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "formats/ByteView.h"

namespace zelt {
class MappedFile;
}

namespace zelt::formats {

class tResourceList;
class TResourceItem;

// Opening results; the numbers are the codes the viewer reports.
enum PeOpenError : int {
  peOk = 0,
  peCannotOpen = 1,     // "Couldn't open"
  peCannotMap = 2,      // "Failed to create mapping file"
  peCannotView = 3,     // "Failed to create a map file"
  peNotMz = 4,          // "Unrecognized file format"
  peNotPe = 5,          // "Not a PE (WIN32 Executable) file"
};

// English and Russian texts of an opening error code; empty for peOk and unknown codes.
std::string PeOpenErrorText(int code, bool russian);

struct PeSection {
  std::string name;  // up to 8 characters
  uint32_t virtualAddress = 0;
  uint32_t virtualSize = 0;
  uint32_t rawOffset = 0;
  uint32_t rawSize = 0;
};

class tExeImage {
 public:
  tExeImage();
  ~tExeImage();
  tExeImage(const tExeImage&) = delete;
  tExeImage& operator=(const tExeImage&) = delete;

  // Reads and checks a file; returns one of PeOpenError.
  int Open(const std::string& path);
  // Checks bytes already in memory (tests, fuzzing); the bytes are copied.
  int OpenBytes(std::string bytes);

  const std::string& FileName() const { return fileName_; }
  ByteView View() const { return view_; }
  bool Is64() const { return is64_; }
  uint16_t Machine() const { return machine_; }
  uint16_t Characteristics() const { return characteristics_; }
  bool IsDll() const { return (characteristics_ & 0x2000) != 0; }
  const std::vector<PeSection>& Sections() const { return sections_; }

  // File offset of a relative virtual address, or false when no section holds `count` bytes there.
  bool RvaToOffset(uint32_t rva, uint32_t count, uint64_t* offset) const;
  // The data-directory entry `index` (0 exports, 2 resources); false when absent or empty.
  bool DataDirectory(unsigned index, uint32_t* rva, uint32_t* size) const;

  // The resource types, created on first use; null when the file has no resource section.
  // Throws DamagedData when the top directory cannot be read.
  tResourceList* TopList();
  // Items of types 3 and 1, kept out of the top list for the icon and cursor groups.
  TResourceItem* IconEntries() { return iconEntries_; }
  TResourceItem* CursorEntries() { return cursorEntries_; }
  void SetIconEntries(TResourceItem* item) { iconEntries_ = item; }
  void SetCursorEntries(TResourceItem* item) { cursorEntries_ = item; }
  // The icon (or cursor) entries with a numeric id, looked up once per image so that groups
  // with many entries link in linear time.
  const std::vector<TResourceItem*>& EntriesWithId(bool cursor, uint16_t id);

  // Export names in table order. Returns false only when the file is not usable; damaged names
  // empty the list (`damaged` tells which case it was).
  std::vector<std::string> ExportNames(bool* damaged = nullptr) const;

  // Resource-walk bookkeeping: file offset of the resource directory and a budget on the number
  // of items made, so directories that share subdirectories cannot blow up the tree.
  uint64_t ResourceBase() const { return resourceBase_; }
  void CountItem();

 private:
  int Check();
  bool FindResources();

  std::string fileName_;
  // The file's bytes: mapped for files, owned for images given as bytes.
  void SetSource(std::string owned, std::shared_ptr<const MappedFile> mapped);
  int Adopt(std::string owned, std::shared_ptr<const MappedFile> mapped);
  std::string owned_;
  std::shared_ptr<const MappedFile> mapped_;
  ByteView view_;
  bool is64_ = false;
  uint16_t machine_ = 0;
  uint16_t characteristics_ = 0;
  uint64_t optionalHeader_ = 0;  // file offset
  uint16_t optionalSize_ = 0;
  uint32_t sizeOfHeaders_ = 0;
  std::vector<PeSection> sections_;

  bool resourceSearched_ = false;
  bool resourceFound_ = false;
  uint64_t resourceBase_ = 0;
  size_t itemsMade_ = 0;
  std::unique_ptr<tResourceList> topList_;
  TResourceItem* iconEntries_ = nullptr;
  TResourceItem* cursorEntries_ = nullptr;
  std::map<uint16_t, std::vector<TResourceItem*>> entryIndex_[2];  // icons, cursors
  bool entryIndexed_[2] = {false, false};
};

}  // namespace zelt::formats
