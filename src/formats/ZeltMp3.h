// MP3 tags: the ID3v2 tag at the start of a file (major versions 2, 3 and 4) read into sixteen
// frame slots, completed from the ID3v1 tag in the last 128 bytes, and the genre names.
// Memory stays bounded whatever a tag claims: frame headers are read, at most 500 bytes of a
// stored frame, and every other frame (pictures too) is stepped over unread.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ui/Language.h"

namespace zelt::formats {

// Where the tag bytes come from: a file, or memory in tests and fuzzing.
class Mp3Source {
 public:
  virtual ~Mp3Source() = default;
  virtual uint64_t Size() const = 0;
  // Reads up to `count` bytes at `offset`; fewer at the end or on an error.
  virtual size_t ReadAt(uint64_t offset, void* buffer, size_t count) const = 0;
};

// The single-byte code page of texts stored with encoding 0 and of ID3v1 tags (the system's
// ANSI code page in the program).
enum class Mp3CodePage { k1252, k1251 };

// The ID3v2 reader's working record.
struct tID3_TagInfo {
  static constexpr int kSlotCount = 16;
  uint8_t header[10] = {};  // "ID3", major version, revision, flags, four size bytes
  uint64_t fileSize = 0;
  // Frame data as stored (at most 500 bytes; unsynchronisation, grouping byte and data-length
  // indicator already removed); slot order of kMp3FrameIds.
  std::array<std::string, kSlotCount> frames;
};

// Frame ids of the sixteen slots: [slot][0 for versions 3 and 4, 1 for version 2].
extern const char* const kMp3FrameIds[tID3_TagInfo::kSlotCount][2];

// The tags of one file as the ID3v2 reader decodes them (texts in UTF-8).
class tZeltMp3 {
 public:
  bool tagFound = false;
  uint8_t majorVersion = 0;
  uint32_t tagSize = 0;  // header included, 0 when it would pass the end of the file
  std::string title, performer, album;
  uint16_t trackNumber = 0;
  std::string trackText, year, genreText;
  uint16_t genreNumber = 0;
  std::string comment, composer, encoder, copyright, language, link;

  void Clear() { *this = tZeltMp3(); }
  // False when the first 10 bytes cannot be read; sets tagFound when they start with "ID3"
  // and decodes the frames of versions 2, 3 and 4.
  bool ReadFromSource(const Mp3Source& source, Mp3CodePage codePage);
  bool ReadFromFile(const std::string& path, Mp3CodePage codePage);
  // The raw slots of the last read.
  const tID3_TagInfo& TagInfo() const { return info_; }

 private:
  tID3_TagInfo info_;
};

// The tag result shown in the properties report.
struct tMp3Zap {
  std::string title, performer, album, year, track, genre, comment, composer, encoder,
      copyright, language, link;
  uint16_t genreNumber = 0;
  bool found = false;
};

// What the whole read gives: the result plus the ID3v2 facts the console tool shows.
struct Mp3Tags {
  tMp3Zap zap;
  bool id3v2 = false;
  uint8_t majorVersion = 0;
  uint32_t tagSize = 0;
  bool id3v1 = false;
  uint8_t id3v1Genre = 255;
};

// Reads both tags. Genre names come in `language`.
Mp3Tags ReadMp3Tags(const Mp3Source& source, Mp3CodePage codePage, tZeltParam_Language language);
// False when the file cannot be opened.
bool ReadMp3File(const std::string& path, Mp3CodePage codePage, tZeltParam_Language language,
                 Mp3Tags* tags);

// Single-byte text up to its first zero byte, as UTF-8.
std::string DecodeSingleByte(const std::string& bytes, Mp3CodePage codePage);

// The name of a genre number: 0 to 147 from the list of `language`, above "(%d)".
std::string Mp3GenreName(uint8_t genre, tZeltParam_Language language);
constexpr int kMp3GenreCount = 148;

}  // namespace zelt::formats
