/*
 * Reads the ID3v2 tag at the start of an MP3 source and the ID3v1 tag in its last 128 bytes,
 * giving UTF-8 texts. ReadFromSource checks the ten-byte header and builds a TagStream over the
 * tag's bytes. It skips any extended header, then calls ReadFrame until a frame header fails; each
 * frame whose id has a slot keeps up to 500 bytes in info_.frames. Decode turns those slots into
 * the tZeltMp3 fields, falling back to the alternate slot when the main one is empty. ReadMp3Tags
 * copies the result into tMp3Zap and fills empty fields from ID3v1 when any of six main fields is
 * empty.
 */
#include "formats/ZeltMp3.h"

#include <algorithm>

#include "base/File.h"
#include "base/Utf.h"
#include "text/CodePages.h"

namespace zelt::formats {

// Rows follow the Slot enum order below, so row n is slot n. SlotOf compares exactly 3 or 4
// characters, so an id's terminator is never compared against the frame header.
const char* const kMp3FrameIds[tID3_TagInfo::kSlotCount][2] = {
    {"TIT2", "TT2"}, {"TPE1", "TP1"}, {"TALB", "TAL"}, {"TRCK", "TRK"},
    {"TYER", "TYE"}, {"TCON", "TCO"}, {"COMM", "COM"}, {"TCOM", "TCM"},
    {"TENC", "TEN"}, {"TCOP", "TCR"}, {"TLAN", "TLA"}, {"WXXX", "WXX"},
    {"TDRC", "TOR"}, {"TOPE", "TOA"}, {"TIT1", "TT1"}, {"TOAL", "TOT"}};

namespace {

// Must stay in the row order of kMp3FrameIds. The slots ending in 2 are alternates that Decode
// reads only when the matching main slot decodes to an empty text.
enum Slot { kTitle, kPerformer, kAlbum, kTrack, kYear, kGenre, kComment, kComposer, kEncoder,
            kCopyright, kLanguage, kLink, kYear2, kPerformer2, kTitle2, kAlbum2 };

// Per-frame cap on stored bytes; the rest of a frame is skipped, so memory stays bounded whatever
// size a frame claims.
constexpr size_t kStoredBytes = 500;
// Bits of header byte 5. A footer adds another 10 bytes to the tag size. 0x80 is whole-tag
// unsynchronisation. 0x40 is an extended header in versions 3 and 4, and compression in version 2.
constexpr uint8_t kFooterFlag = 0x10, kUnsyncFlag = 0x80, kExtendedFlag = 0x40;

// Adapts ReadOnlyFile to Mp3Source. A zero or negative file size is reported as 0, so ReadId3v1
// sees a source too small for a tag.
class FileSource : public Mp3Source {
 public:
  explicit FileSource(const std::string& path) : file_(path) {}
  bool IsOpen() const { return file_.IsOpen(); }
  uint64_t Size() const override {
    const int64_t size = file_.Size();
    return size > 0 ? static_cast<uint64_t>(size) : 0;
  }
  size_t ReadAt(uint64_t offset, void* buffer, size_t count) const override {
    return file_.ReadAt(static_cast<int64_t>(offset), buffer, count);
  }

 private:
  ReadOnlyFile file_;
};

// The tag's bytes from offset 10 to its end through a small buffer, with unsynchronisation
// (every FF 00 stored for FF) undone when the whole tag was unsynchronised.
class TagStream {
 public:
  // start and end are absolute offsets into the source, end exclusive; ReadFromSource passes 10
  // and tagSize.
  TagStream(const Mp3Source& source, uint64_t start, uint64_t end, bool unsync)
      : source_(source), position_(start), end_(end), unsync_(unsync) {}
  bool AtEnd() const { return position_ >= end_; }

  // Returns fewer than count when the stream ends or a read fails; callers compare the result with
  // what they asked for.
  size_t Read(uint8_t* out, size_t count) {
    size_t done = 0;
    while (done < count && Next(&out[done])) ++done;
    return done;
  }
  // Without unsynchronisation the position simply jumps, clamped to end_, with nothing read. With
  // it, count is in decoded bytes and a stored FF 00 is one byte, so each byte has to go through
  // Next.
  void Skip(uint64_t count) {
    if (!unsync_) {
      position_ = std::min(end_, position_ + count);
      return;
    }
    uint8_t byte;
    while (count-- > 0 && Next(&byte)) {
    }
  }

 private:
  // A zero straight after FF is dropped and the byte after it returned instead. afterFF_ then
  // follows the byte actually returned, so stored FF 00 00 decodes to FF 00.
  bool Next(uint8_t* byte) {
    if (!Raw(byte)) return false;
    if (unsync_ && afterFF_ && *byte == 0 && !Raw(byte)) return false;
    afterFF_ = *byte == 0xFF;
    return true;
  }
  // Refills the 4096-byte buffer whenever the position leaves it, reading no further than end_. A
  // read that returns nothing moves end_ back to the position, so AtEnd turns true and every later
  // read fails.
  bool Raw(uint8_t* byte) {
    if (position_ >= end_) return false;
    if (position_ < bufferStart_ || position_ >= bufferStart_ + bufferSize_) {
      bufferStart_ = position_;
      bufferSize_ = source_.ReadAt(position_, buffer_, static_cast<size_t>(
                                                           std::min<uint64_t>(sizeof buffer_, end_ - position_)));
      if (bufferSize_ == 0) {
        end_ = position_;  // a read error ends the walk
        return false;
      }
    }
    *byte = buffer_[position_++ - bufferStart_];
    return true;
  }

  const Mp3Source& source_;
  uint64_t position_, end_;
  bool unsync_;
  bool afterFF_ = false;
  uint8_t buffer_[4096];
  uint64_t bufferStart_ = 0;
  size_t bufferSize_ = 0;
};

// bitsPerByte 7 reads syncsafe sizes, dropping the top bit of each byte. Example: bytes 00 00 02
// 01 with 7 bits give 2 << 7 | 1 = 257; with 8 bits they give 513.
uint32_t BigEndian(const uint8_t* p, int count, int bitsPerByte) {
  uint32_t value = 0;
  const uint8_t mask = static_cast<uint8_t>((1u << bitsPerByte) - 1);
  for (int i = 0; i < count; ++i) value = value << bitsPerByte | (p[i] & mask);
  return value;
}

// Per-frame form of the stream's unsynchronisation: each 00 after an FF is dropped. Example: FF 00
// 00 becomes FF 00, since only the first zero follows the FF.
std::string UndoUnsync(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    out += bytes[i];
    if (static_cast<uint8_t>(bytes[i]) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == 0) ++i;
  }
  return out;
}

// Linear search of the slot table. It returns -1 for any id without a slot, and ReadFrame then
// skips that frame.
int SlotOf(const char* id, uint8_t version) {
  const int column = version == 2 ? 1 : 0;
  const size_t length = version == 2 ? 3 : 4;
  for (int slot = 0; slot < tID3_TagInfo::kSlotCount; ++slot)
    if (std::equal(id, id + length, kMp3FrameIds[slot][column])) return slot;
  return -1;
}

// Version 3 stores the size without its own 4 bytes. Version 4 stores a syncsafe size that
// includes them; the max keeps a stored value under 4 from wrapping below zero.
void SkipExtendedHeader(TagStream& stream, uint8_t version) {
  uint8_t size[4];
  if (stream.Read(size, 4) < 4) return;
  if (version == 3) stream.Skip(BigEndian(size, 4, 8));       // size without its own 4 bytes
  else stream.Skip(std::max<uint32_t>(BigEndian(size, 4, 7), 4) - 4);  // size with them
}

// Reads one frame; false when the walk ends here.
bool ReadFrame(TagStream& stream, uint8_t version, uint8_t tagFlags, tID3_TagInfo& info) {
  // Version 2 headers are 6 bytes: a 3-letter id and a 3-byte size, with no flags. Versions 3 and
  // 4 use a 4-letter id, a 4-byte size and 2 flag bytes.
  uint8_t header[10];
  const size_t headerSize = version == 2 ? 6 : 10;
  if (stream.Read(header, headerSize) < headerSize) return false;
  // Padding after the last frame starts with zero bytes, so any first character outside A to Z
  // ends the walk.
  if (header[0] < 'A' || header[0] > 'Z') return false;
  const uint32_t size = version == 2 ? BigEndian(header + 3, 3, 8)
                        : version == 3 ? BigEndian(header + 4, 4, 8)
                                       : BigEndian(header + 4, 4, 7);
  const uint8_t flags = version == 2 ? 0 : header[9];
  bool skip = false, frameUnsync = false;
  uint32_t prefix = 0;  // grouping byte, data-length indicator
  // Version 3 flags: 0x80 compressed, 0x40 encrypted, 0x20 a grouping byte before the data.
  // Version 4 flags: 0x08 compressed, 0x04 encrypted, 0x40 grouping byte, 0x01 a 4-byte
  // data-length indicator, 0x02 unsynchronised. Version 4 applies the tag's unsync flag per frame,
  // which is why ReadFromSource leaves it off the stream for version 4.
  if (version == 3) {
    skip = (flags & 0xC0) != 0;  // compressed or encrypted
    prefix = (flags & 0x20) ? 1 : 0;
  } else if (version == 4) {
    skip = (flags & 0x0C) != 0;
    prefix = ((flags & 0x40) ? 1 : 0) + ((flags & 0x01) ? 4 : 0);
    frameUnsync = (flags & 0x02) || (tagFlags & kUnsyncFlag);
  }
  const int slot = SlotOf(reinterpret_cast<const char*>(header), version);
  // Frames without a slot, compressed or encrypted frames, and prefixes longer than the frame are
  // stepped over whole. The walk then goes on to the next frame.
  if (slot < 0 || skip || prefix > size) {
    stream.Skip(size);
    return true;
  }
  stream.Skip(prefix);
  const uint32_t rest = size - prefix;
  // At most 500 bytes are read; the remainder is skipped. The cap counts bytes before the
  // per-frame unsynchronisation below is undone.
  std::string data(std::min<size_t>(rest, kStoredBytes), '\0');
  data.resize(stream.Read(reinterpret_cast<uint8_t*>(&data[0]), data.size()));
  stream.Skip(rest - data.size());
  if (frameUnsync) data = UndoUnsync(data);
  // The first byte must be a text encoding from 0 to 3, or the slot is left as it was. A later
  // frame with the same slot replaces an earlier one.
  if (!data.empty() && static_cast<uint8_t>(data[0]) <= 3) info.frames[slot] = data;
  return true;
}

void AppendUtf16(std::string& out, std::u16string& units) {
  out += Utf16ToUtf8(units);
  units.clear();
}

// Decodes one value of `encoding` from `p`, up to its terminator (one zero byte, or two on a
// 2-byte boundary for UTF-16); `used` receives the bytes taken with the terminator.
std::string DecodeValue(const uint8_t* p, size_t size, uint8_t encoding, Mp3CodePage codePage,
                        size_t* used) {
  std::string out;
  if (encoding == 1 || encoding == 2) {
    bool bigEndian = encoding == 2;
    size_t at = 0;
    // A byte-order mark overrides the order implied by the encoding. Without one, encoding 1 is
    // read little-endian and encoding 2 big-endian.
    if (size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
      bigEndian = p[0] == 0xFE;
      at = 2;
    }
    std::u16string units;
    // Stops at a zero unit or when fewer than two bytes remain, so a trailing odd byte is ignored.
    // used then covers the terminator, limited to size.
    for (; at + 1 < size; at += 2) {
      const char16_t unit = bigEndian ? static_cast<char16_t>(p[at] << 8 | p[at + 1])
                                      : static_cast<char16_t>(p[at + 1] << 8 | p[at]);
      if (unit == 0) {
        at += 2;
        break;
      }
      units += unit;
    }
    *used = std::min(at, size);
    AppendUtf16(out, units);
    return out;
  }
  // For single-byte and UTF-8 text the value ends at the first zero or at size. Example: "ab\0c"
  // with size 4 gives end 2 and used 3. With no zero, used is size.
  const size_t end = std::find(p, p + size, 0) - p;
  *used = std::min(end + 1, size);
  if (encoding == 3) return Utf16ToUtf8(Utf8ToUtf16(std::string(reinterpret_cast<const char*>(p), end)));
  std::u16string units;
  // Encoding 0 maps each byte through the chosen Windows code page.
  for (size_t i = 0; i < end; ++i)
    units += codePage == Mp3CodePage::k1251 ? text::Cp1251ToUnicode(p[i]) : text::Cp1252ToUnicode(p[i]);
  AppendUtf16(out, units);
  return out;
}

// Removes bytes up to and including space, control characters too, from both ends. UTF-8
// multi-byte sequences are 0x80 or above and stay untouched.
std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<uint8_t>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<uint8_t>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The first byte is the encoding. Only the first value, up to its terminator, is kept.
std::string DecodeText(const std::string& frame, Mp3CodePage codePage) {
  if (frame.empty()) return {};
  size_t used;
  return Trim(DecodeValue(Bytes(frame) + 1, frame.size() - 1, Bytes(frame)[0], codePage, &used));
}

// A frame of a description then a value: COMM (with a language before the description) and
// WXXX (whose URL is always single-byte).
std::string DecodeAfterDescription(const std::string& frame, size_t descriptionAt, bool url,
                                   Mp3CodePage codePage) {
  // descriptionAt is 4 for COMM (encoding byte plus a 3-letter language) and 1 for WXXX. The
  // description is decoded only so that used gives its length; the value after it is then decoded,
  // as encoding 0 for a URL.
  if (frame.size() <= descriptionAt) return {};
  const uint8_t encoding = Bytes(frame)[0];
  size_t used;
  DecodeValue(Bytes(frame) + descriptionAt, frame.size() - descriptionAt, encoding, codePage, &used);
  const size_t at = descriptionAt + used;
  return Trim(DecodeValue(Bytes(frame) + at, frame.size() - at, url ? 0 : encoding, codePage, &used));
}

// A whole decimal number that fits 16 bits.
bool ParseWord(const std::string& text, uint16_t* value) {
  // Five digits at most, so the number cannot overflow before the 0xFFFF check. "65536" is
  // rejected and "00042" gives 42.
  if (text.empty() || text.size() > 5) return false;
  uint32_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  if (number > 0xFFFF) return false;
  *value = static_cast<uint16_t>(number);
  return true;
}

// Counts UTF-8 lead bytes and cuts before the one that would exceed count. Example: "2004-05-06"
// with 4 gives "2004", the year taken from the alternate year slot.
std::string FirstCharacters(const std::string& utf8, size_t count) {
  size_t at = 0;
  for (; at < utf8.size(); ++at)
    if ((static_cast<uint8_t>(utf8[at]) & 0xC0) != 0x80 && count-- == 0) break;
  return utf8.substr(0, at);
}

void Decode(const tID3_TagInfo& info, Mp3CodePage codePage, tZeltMp3& tags) {
  std::array<std::string, tID3_TagInfo::kSlotCount> text;
  for (int slot = 0; slot < tID3_TagInfo::kSlotCount; ++slot)
    text[slot] = DecodeText(info.frames[slot], codePage);
  tags.title = text[kTitle].empty() ? text[kTitle2] : text[kTitle];
  tags.performer = text[kPerformer].empty() ? text[kPerformer2] : text[kPerformer];
  tags.album = text[kAlbum].empty() ? text[kAlbum2] : text[kAlbum];
  tags.trackText = text[kTrack];
  // Only the part before a slash is parsed, so "3/12" gives 3. A missing or non-numeric track
  // gives 0.
  if (!ParseWord(tags.trackText.substr(0, tags.trackText.find('/')), &tags.trackNumber))
    tags.trackNumber = 0;
  tags.year = text[kYear].empty() ? FirstCharacters(text[kYear2], 4) : text[kYear];
  tags.genreText = text[kGenre];
  // The first character and the last ')' are removed when the text has a '(', so "(17)" parses as
  // 17. Anything that is not a plain number leaves genreNumber at 0xFFFF.
  std::string number = tags.genreText;
  if (number.find('(') != std::string::npos) {
    number.erase(0, 1);
    const size_t close = number.rfind(')');
    if (close != std::string::npos) number.erase(close, 1);
  }
  if (!ParseWord(number, &tags.genreNumber)) tags.genreNumber = 0xFFFF;
  // Comment and link keep a description before the value, so they are decoded from the raw frames
  // rather than from text.
  tags.comment = DecodeAfterDescription(info.frames[kComment], 4, false, codePage);
  tags.link = DecodeAfterDescription(info.frames[kLink], 1, true, codePage);
  tags.composer = text[kComposer];
  tags.encoder = text[kEncoder];
  tags.copyright = text[kCopyright];
  tags.language = text[kLanguage];
}

// The last 128 bytes when they are an ID3v1 tag.
struct Id3v1 {
  bool present = false;
  std::string title, performer, album, year, comment;
  // Stays 255 when no ID3v1 tag was found.
  uint8_t genre = 255;
};

// Fixed layout after "TAG": title, performer and album of 30 bytes, year of 4, comment of 30,
// genre in the last byte. Each field is decoded as encoding 0 up to its first zero within its
// width.
Id3v1 ReadId3v1(const Mp3Source& source, Mp3CodePage codePage) {
  Id3v1 tag;
  uint8_t bytes[128];
  const uint64_t size = source.Size();
  if (size < sizeof bytes || source.ReadAt(size - sizeof bytes, bytes, sizeof bytes) < sizeof bytes ||
      !std::equal(bytes, bytes + 3, "TAG"))
    return tag;
  auto field = [&](size_t offset, size_t width) {
    size_t used;
    return Trim(DecodeValue(bytes + offset, width, 0, codePage, &used));
  };
  tag.present = true;
  tag.title = field(3, 30);
  tag.performer = field(33, 30);
  tag.album = field(63, 30);
  tag.year = field(93, 4);
  tag.comment = field(97, 30);
  tag.genre = bytes[127];
  return tag;
}

void FillEmpty(std::string& field, const std::string& value) {
  if (field.empty()) field = value;
}

}  // namespace

// Encoding 0 through DecodeValue, so the text stops at the first zero byte.
std::string DecodeSingleByte(const std::string& bytes, Mp3CodePage codePage) {
  size_t used;
  return DecodeValue(Bytes(bytes), bytes.size(), 0, codePage, &used);
}

bool tZeltMp3::ReadFromSource(const Mp3Source& source, Mp3CodePage codePage) {
  Clear();
  info_ = tID3_TagInfo();
  info_.fileSize = source.Size();
  // Only a short read of the header returns false. A source that does not start with "ID3" returns
  // true with tagFound still false.
  if (source.ReadAt(0, info_.header, sizeof info_.header) < sizeof info_.header) return false;
  const uint8_t* h = info_.header;
  if (!std::equal(h, h + 3, "ID3")) return true;
  tagFound = true;
  majorVersion = h[3];
  // The header's syncsafe size plus 10 for the header, plus 10 more with a footer. Example: size
  // bytes 00 00 02 01 give 257 + 10 = 267. A size past the end of the file sets tagSize to 0, and
  // no frames are read.
  const uint64_t size = uint64_t{BigEndian(h + 6, 4, 7)} + ((h[5] & kFooterFlag) ? 20 : 10);
  tagSize = size > info_.fileSize ? 0 : static_cast<uint32_t>(size);
  if (majorVersion < 2 || majorVersion > 4 || tagSize == 0) return true;
  if (majorVersion == 2 && (h[5] & kExtendedFlag)) return true;  // v2.2: a compressed tag
  // The stream undoes whole-tag unsynchronisation only for versions 2 and 3; ReadFrame handles
  // version 4 per frame.
  TagStream stream(source, 10, tagSize, majorVersion < 4 && (h[5] & kUnsyncFlag));
  if (majorVersion > 2 && (h[5] & kExtendedFlag)) SkipExtendedHeader(stream, majorVersion);
  // Stops at the end of the tag, a read error, padding, a short header or an invalid first id
  // character.
  while (!stream.AtEnd() && ReadFrame(stream, majorVersion, h[5], info_)) {
  }
  Decode(info_, codePage, *this);
  return true;
}

bool tZeltMp3::ReadFromFile(const std::string& path, Mp3CodePage codePage) {
  FileSource source(path);
  return source.IsOpen() && ReadFromSource(source, codePage);
}

Mp3Tags ReadMp3Tags(const Mp3Source& source, Mp3CodePage codePage, tZeltParam_Language language) {
  Mp3Tags result;
  tMp3Zap& zap = result.zap;
  tZeltMp3 mp3;
  // ID3v2 values are copied only when the header was read and a tag was found. A track number of 0
  // leaves track empty.
  if (mp3.ReadFromSource(source, codePage) && mp3.tagFound) {
    result.id3v2 = true;
    result.majorVersion = mp3.majorVersion;
    result.tagSize = mp3.tagSize;
    zap.title = mp3.title;
    zap.performer = mp3.performer;
    zap.album = mp3.album;
    zap.year = mp3.year;
    if (mp3.trackNumber != 0) zap.track = std::to_string(mp3.trackNumber);
    const std::string& genre = mp3.genreText;
    // A genre that is only a parenthesised code such as "(17)" is not copied. genre then stays
    // empty, so the ID3v1 step below fills it from the genre name table.
    if (!(genre.size() > 2 && genre.front() == '(' && genre.back() == ')')) zap.genre = genre;
    zap.genreNumber = mp3.genreNumber;
    zap.comment = mp3.comment;
    zap.composer = mp3.composer;
    zap.encoder = mp3.encoder;
    zap.copyright = mp3.copyright;
    zap.language = mp3.language;
    zap.link = mp3.link;
  }
  // The ID3v1 tag is read only when one of these six fields is empty, and it fills only the fields
  // that are still empty.
  if (zap.title.empty() || zap.performer.empty() || zap.album.empty() || zap.year.empty() ||
      zap.genre.empty() || zap.comment.empty()) {
    const Id3v1 v1 = ReadId3v1(source, codePage);
    result.id3v1 = v1.present;
    result.id3v1Genre = v1.genre;
    FillEmpty(zap.title, v1.title);
    FillEmpty(zap.performer, v1.performer);
    FillEmpty(zap.album, v1.album);
    FillEmpty(zap.year, v1.year);
    FillEmpty(zap.comment, v1.comment);
    FillEmpty(zap.genre, Mp3GenreName(v1.genre, language));
  }
  // found turns true when any of the twelve fields holds text.
  for (const std::string* field : {&zap.title, &zap.performer, &zap.album, &zap.year, &zap.track,
                                   &zap.genre, &zap.comment, &zap.composer, &zap.encoder,
                                   &zap.copyright, &zap.language, &zap.link})
    zap.found = zap.found || !field->empty();
  return result;
}

bool ReadMp3File(const std::string& path, Mp3CodePage codePage, tZeltParam_Language language,
                 Mp3Tags* tags) {
  FileSource source(path);
  if (!source.IsOpen()) return false;
  *tags = ReadMp3Tags(source, codePage, language);
  return true;
}

}  // namespace zelt::formats
