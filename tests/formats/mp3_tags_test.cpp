// ID3v2 (2.2, 2.3, 2.4) and ID3v1 tags built byte by byte in memory.
#include <gtest/gtest.h>

#include <cstring>

#include "formats/ZeltMp3.h"

using namespace zelt;
using namespace zelt::formats;

namespace {

// Serves tag bytes from memory and counts what is read, so a test can check that large frames are
// skipped without reading them.
class MemorySource : public Mp3Source {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t Size() const override { return bytes_.size(); }
  size_t ReadAt(uint64_t offset, void* buffer, size_t count) const override {
    // A read at or past the end gives 0 bytes, and a read that runs past the end is shortened to
    // what is left.
    if (offset >= bytes_.size()) return 0;
    const size_t n = std::min<size_t>(count, bytes_.size() - offset);
    std::memcpy(buffer, bytes_.data() + offset, n);
    // mutable because ReadAt is const but still adds to the counter.
    bytesRead += n;
    return n;
  }
  mutable uint64_t bytesRead = 0;

 private:
  std::string bytes_;
};

// Writes count digits of the given bit width, most significant first; with 7 bits this is the
// synchsafe form, so 200 becomes 00 00 01 48, while 8 bits gives 00 00 00 C8.
std::string BigEndian(uint32_t value, int count, int bits) {
  std::string out(count, '\0');
  for (int i = count - 1; i >= 0; --i, value >>= bits) out[i] = static_cast<char>(value & ((1u << bits) - 1));
  return out;
}

// A version 2.2 frame has a three-letter id and a 3-byte size with no flags; 2.3 and 2.4 frames
// have a 4-byte size, synchsafe only in 2.4, then a zero status byte and the format flags byte.
std::string Frame(int version, const std::string& id, const std::string& data, uint8_t flags = 0) {
  if (version == 2) return id + BigEndian(static_cast<uint32_t>(data.size()), 3, 8) + data;
  return id + BigEndian(static_cast<uint32_t>(data.size()), 4, version == 4 ? 7 : 8) +
         std::string(1, '\0') + std::string(1, static_cast<char>(flags)) + data;
}

// The tag size is always synchsafe and counts the frames and padding but not the 10-byte header;
// the revision byte is 0.
std::string Tag(int version, const std::string& frames, uint8_t flags = 0, size_t padding = 0) {
  return "ID3" + std::string(1, static_cast<char>(version)) + std::string(1, '\0') +
         std::string(1, static_cast<char>(flags)) +
         BigEndian(static_cast<uint32_t>(frames.size() + padding), 4, 7) + frames +
         std::string(padding, '\0');
}

// Cuts the text to the field width, or pads it there with zero bytes.
std::string Field(const std::string& text, size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, '\0');
  return out;
}

// Makes a 128-byte ID3v1 tag: "TAG", three 30-byte fields, a 4-byte year, a 30-byte comment and a
// genre byte.
std::string V1(const std::string& title, const std::string& artist, const std::string& album,
               const std::string& year, const std::string& comment, uint8_t genre) {
  return "TAG" + Field(title, 30) + Field(artist, 30) + Field(album, 30) + Field(year, 4) +
         Field(comment, 30) + std::string(1, static_cast<char>(genre));
}

const std::string kAudio(300, '\x55');  // stands for the MPEG frames between the tags

// Prefixes text encoding 0, the single-byte encoding.
std::string Latin(const std::string& text) { return std::string(1, '\0') + text; }

Mp3Tags Read(const std::string& bytes, Mp3CodePage page = Mp3CodePage::k1252,
             tZeltParam_Language language = zplEnglish) {
  return ReadMp3Tags(MemorySource(bytes), page, language);
}

TEST(Mp3Tags, Version3TrackAndGenreNumberFilledFromVersion1) {
  const std::string v2 = Tag(3, Frame(3, "TIT2", Latin("Song")) + Frame(3, "TRCK", Latin("3/12")) +
                                    Frame(3, "TCON", Latin("(17)")), 0, 64);
  Mp3Tags tags = Read(v2 + kAudio);
  EXPECT_TRUE(tags.id3v2);
  EXPECT_EQ(tags.majorVersion, 3);
  EXPECT_EQ(tags.tagSize, v2.size());
  EXPECT_EQ(tags.zap.title, "Song");
  // Only the part before the slash is kept as the track.
  EXPECT_EQ(tags.zap.track, "3");
  EXPECT_EQ(tags.zap.genreNumber, 17);
  // A parenthesised number sets genreNumber, but the genre text stays "(255)" until an ID3v1 genre
  // is found.
  EXPECT_EQ(tags.zap.genre, "(255)");  // no ID3v1 tag
  EXPECT_TRUE(tags.zap.found);

  // The ID3v1 genre 9 is named in the language passed in, here Russian.
  tags = Read(v2 + kAudio + V1("Other", "Band", "", "1999", "", 9), Mp3CodePage::k1252, zplRussian);
  EXPECT_EQ(tags.zap.genre, "Метал");
  EXPECT_EQ(tags.zap.title, "Song");      // ID3v2 wins
  EXPECT_EQ(tags.zap.performer, "Band");  // ID3v1 completes
  EXPECT_EQ(tags.zap.year, "1999");
  EXPECT_EQ(tags.zap.genreNumber, 17);
}

TEST(Mp3Tags, GenreWordsAndNumbers) {
  struct Case {
    const char* stored;
    const char* genre;
    uint16_t number;
  } cases[] = {{"Rock", "Rock", 0xFFFF},          {"(17)", "(255)", 17},
               {"17", "17", 17},                  {"(17)Rock", "(17)Rock", 0xFFFF},
               {"", "(255)", 0xFFFF}};
  for (const Case& c : cases) {
    const Mp3Tags tags = Read(Tag(3, Frame(3, "TCON", Latin(c.stored))) + kAudio);
    EXPECT_EQ(tags.zap.genre, c.genre) << c.stored;
    EXPECT_EQ(tags.zap.genreNumber, c.number) << c.stored;
  }
  // 147 names a genre in both languages, while 148 gives just the number in parentheses.
  EXPECT_EQ(Mp3GenreName(147, zplEnglish), "SynthPop");
  EXPECT_EQ(Mp3GenreName(147, zplRussian), "Синти-поп");
  EXPECT_EQ(Mp3GenreName(0, zplRussian), "Блюз");
  EXPECT_EQ(Mp3GenreName(148, zplEnglish), "(148)");
}

TEST(Mp3Tags, Version2ThreeLetterFrames) {
  const std::string frames = Frame(2, "TT2", Latin("Title")) + Frame(2, "TP1", Latin("Artist")) +
                             Frame(2, "TAL", Latin("Album")) + Frame(2, "TYE", Latin("2001")) +
                             Frame(2, "COM", Latin(std::string("eng") + "desc" + '\0' + "Note")) +
                             Frame(2, "TCO", Latin("(8)"));
  const Mp3Tags tags = Read(Tag(2, frames) + kAudio);
  EXPECT_EQ(tags.majorVersion, 2);
  EXPECT_EQ(tags.zap.title, "Title");
  EXPECT_EQ(tags.zap.performer, "Artist");
  EXPECT_EQ(tags.zap.album, "Album");
  EXPECT_EQ(tags.zap.year, "2001");
  EXPECT_EQ(tags.zap.comment, "Note");
  EXPECT_EQ(tags.zap.genreNumber, 8);
}

TEST(Mp3Tags, EveryEncoding) {
  // "ÿé" in each encoding: U+00FF must survive (its UTF-16LE low byte is FF).
  const std::string le = std::string("\xFF\xFE\xFF\x00\xE9\x00\x00\x00", 8);
  const std::string be = std::string("\xFE\xFF\x00\xFF\x00\xE9\x00\x00", 8);
  struct Case {
    const char* what;
    std::string data;
  } cases[] = {{"latin", std::string("\0\xFF\xE9", 3)},
               {"utf16 le", "\x01" + le},
               {"utf16 be mark", "\x01" + be},
               {"utf16be", std::string("\x02\x00\xFF\x00\xE9", 5)},
               {"utf8", "\x03\xC3\xBF\xC3\xA9"},
               {"utf16 no mark", std::string("\x01\xFF\x00\xE9\x00", 5)}};
  for (const Case& c : cases) {
    for (int version : {3, 4}) {
      const Mp3Tags tags = Read(Tag(version, Frame(version, "TIT2", c.data)) + kAudio);
      EXPECT_EQ(tags.zap.title, "ÿé") << c.what << " v2." << version;
    }
  }
  // Encodings above 3 are not texts: nothing stored.
  EXPECT_EQ(Read(Tag(3, Frame(3, "TIT2", "\x04xyz")) + kAudio).zap.title, "");
}

TEST(Mp3Tags, SingleByteTextsInTheChosenCodePage) {
  const std::string v2 = Tag(3, Frame(3, "TIT2", Latin("\xCF\xF0\xE8\xE2\xE5\xF2")));
  const std::string v1 = V1("", "\xC3\xF0\xF3\xEF\xEF\xE0", "", "", "", 255);
  // The same bytes read with code page 1251 here and 1252 below give different titles, and the
  // ID3v1 artist is read with the chosen page too.
  EXPECT_EQ(Read(v2 + kAudio + v1, Mp3CodePage::k1251).zap.title, "Привет");
  EXPECT_EQ(Read(v2 + kAudio + v1, Mp3CodePage::k1251).zap.performer, "Группа");
  EXPECT_EQ(Read(v2 + kAudio, Mp3CodePage::k1252).zap.title, "Ïðèâåò");
  EXPECT_EQ(Read(Tag(3, Frame(3, "TIT2", Latin("\x80\x99"))) + kAudio).zap.title, "€™");
}

TEST(Mp3Tags, CommentAndLinkDescriptionsEndOnTheirTerminator) {
  // UTF-16 description "a" is 61 00 then the terminator 00 00: the zero pair at offset 1 is
  // not a terminator.
  const std::string comm = std::string("\x01" "eng" "\xFF\xFE" "a\0\0\0" "\xFF\xFE" "b\0c\0", 17);
  // The URL after the UTF-16 description is read as single-byte text, so E9 becomes é.
  const std::string wxxx = std::string("\x01" "\xFF\xFE" "d\0\0\0" "http://x.org/\xE9", 21);
  const Mp3Tags tags = Read(Tag(3, Frame(3, "COMM", comm) + Frame(3, "WXXX", wxxx)) + kAudio);
  EXPECT_EQ(tags.zap.comment, "bc");
  EXPECT_EQ(tags.zap.link, "http://x.org/é");
  // A Latin comment with an empty description ends it on the single zero right after the language.
  const Mp3Tags latin = Read(Tag(4, Frame(4, "COMM", Latin(std::string("eng\0Text", 8)))) + kAudio);
  EXPECT_EQ(latin.zap.comment, "Text");
}

TEST(Mp3Tags, Version4SynchsafeSizesAndFallbacks) {
  // A 200-byte frame: read as a plain number its size would be 328 and derail the walk.
  const std::string frames = Frame(4, "TIT1", Latin(std::string(199, 'x'))) +
                             Frame(4, "TOPE", Latin("Original")) + Frame(4, "TDRC", Latin("2004-05-06")) +
                             Frame(4, "TOAL", Latin("Old album"));
  const Mp3Tags tags = Read(Tag(4, frames) + kAudio);
  EXPECT_EQ(tags.zap.title, std::string(199, 'x'));
  EXPECT_EQ(tags.zap.performer, "Original");
  EXPECT_EQ(tags.zap.year, "2004");
  EXPECT_EQ(tags.zap.album, "Old album");
}

TEST(Mp3Tags, FrameFlagsPerVersion) {
  const std::string title = Latin("Kept");
  struct Case {
    int version;
    uint8_t flags;
    std::string data;
    const char* title;
  } cases[] = {
      {3, 0x80, title, ""},                  // compressed
      {3, 0x40, title, ""},                  // encrypted
      {3, 0x20, "G" + title, "Kept"},        // grouping byte
      {4, 0x08, title, ""},                  // compressed
      {4, 0x04, title, ""},                  // encrypted
      {4, 0x40, "G" + title, "Kept"},        // grouping byte
      {4, 0x01, std::string("\0\0\0\5", 4) + title, "Kept"},        // data-length indicator
      {4, 0x41, std::string("G\0\0\0\5", 5) + title, "Kept"},       // both, in that order
      {4, 0x02, std::string("\0A\xFF\0B", 5), "A\xC3\xBF" "B"},     // unsynchronised frame
  };
  for (const Case& c : cases) {
    const std::string frames = Frame(c.version, "TIT2", c.data, c.flags) +
                               Frame(c.version, "TPE1", Latin("After"));
    const Mp3Tags tags = Read(Tag(c.version, frames) + kAudio);
    EXPECT_EQ(tags.zap.title, c.title) << c.version << " " << int{c.flags};
    EXPECT_EQ(tags.zap.performer, "After") << c.version << " " << int{c.flags};
  }
}

TEST(Mp3Tags, ExtendedHeaderAndWholeTagUnsynchronisation) {
  const std::string frames = Frame(3, "TIT2", Latin("T")) + Frame(3, "TPE1", Latin("P"));
  // A 2.3 extended header is 10 bytes, and its size of 6 leaves out the size field itself; flag
  // 0x40 in the tag header says it is there.
  const std::string v3ext = std::string("\0\0\0\6\0\0\0\0\0\0", 10) + frames;
  EXPECT_EQ(Read(Tag(3, v3ext, 0x40) + kAudio).zap.performer, "P");
  const std::string v4frames = Frame(4, "TIT2", Latin("T")) + Frame(4, "TPE1", Latin("P"));
  // A 2.4 extended header is 6 bytes with its size counting itself: the size, a flag count of 1
  // and one zero flag byte.
  const std::string v4ext = std::string("\0\0\0\6\1\0", 6) + v4frames;
  EXPECT_EQ(Read(Tag(4, v4ext, 0x40) + kAudio).zap.performer, "P");

  // Before v2.4 the whole tag is unsynchronised: frame sizes count the bytes after undoing it.
  std::string plain = Frame(3, "TIT2", std::string("\0A\xFF\xE9", 4)) + Frame(3, "TPE1", Latin("P"));
  std::string stored;
  // Puts a zero after every FF, so the stored title frame grows while its size field still says 4.
  for (char c : plain) {
    stored += c;
    if (static_cast<uint8_t>(c) == 0xFF) stored += '\0';
  }
  const Mp3Tags tags = Read(Tag(3, stored, 0x80) + kAudio);
  EXPECT_EQ(tags.zap.title, "A\xC3\xBF\xC3\xA9");
  EXPECT_EQ(tags.zap.performer, "P");
}

TEST(Mp3Tags, NoTagsVersion1OnlyAndSmallFiles) {
  Mp3Tags none = Read(kAudio);
  EXPECT_FALSE(none.id3v2);
  EXPECT_FALSE(none.id3v1);
  EXPECT_EQ(none.zap.genre, "(255)");
  // With no tags at all genreNumber is 0, unlike the 0xFFFF given for an empty TCON frame.
  EXPECT_EQ(none.zap.genreNumber, 0);
  EXPECT_TRUE(none.zap.found);

  const Mp3Tags v1 = Read(kAudio + V1("T", "P", "A", "1987", "C", 147));
  EXPECT_TRUE(v1.id3v1);
  EXPECT_EQ(v1.zap.title, "T");
  EXPECT_EQ(v1.zap.comment, "C");
  EXPECT_EQ(v1.zap.genre, "SynthPop");
  // An ID3v1 genre sets the genre name but leaves genreNumber at 0.
  EXPECT_EQ(v1.zap.genreNumber, 0);

  for (size_t size : {0, 5, 9, 10, 127}) {
    // A "TAG" at offset 10 of a file shorter than 128 bytes must not be taken for an ID3v1 tag.
    const Mp3Tags small = Read(std::string("ID3\3\0\0\0\0\0\0TAG", 13).substr(0, size) + std::string(size > 13 ? size - 13 : 0, 'x'));
    EXPECT_FALSE(small.id3v1) << size;
    EXPECT_EQ(small.zap.genre, "(255)") << size;
  }
  tZeltMp3 mp3;
  // Four bytes are too short for a tag header, so reading fails, while ten bytes without a tag
  // succeed but find no tag.
  EXPECT_FALSE(mp3.ReadFromSource(MemorySource("ID3\3"), Mp3CodePage::k1252));
  EXPECT_TRUE(mp3.ReadFromSource(MemorySource(std::string(10, 'x')), Mp3CodePage::k1252));
  EXPECT_FALSE(mp3.tagFound);
}

TEST(Mp3Tags, TagLargerThanTheFileIsNotWalked) {
  std::string tag = Tag(3, Frame(3, "TIT2", Latin("Lost")));
  // Byte 9 is the lowest byte of the tag size, and 0x7F there makes the tag larger than the file,
  // so the reported size is 0 and no frame is read.
  tag[9] = 0x7F;  // claims more than the file holds
  const Mp3Tags tags = Read(tag);
  EXPECT_TRUE(tags.id3v2);
  EXPECT_EQ(tags.tagSize, 0u);
  EXPECT_EQ(tags.zap.title, "");
}

TEST(Mp3Tags, PicturesAreSteppedOverUnreadAndFramesKeepAt500Bytes) {
  const std::string picture(1 << 20, '\xAB');
  const std::string frames = Frame(4, "APIC", picture) + Frame(4, "TIT2", Latin(std::string(5000, 'y')));
  const MemorySource source(Tag(4, frames) + kAudio);
  tZeltMp3 mp3;
  ASSERT_TRUE(mp3.ReadFromSource(source, Mp3CodePage::k1252));
  // Each frame's data is kept to 500 bytes, so the 5001-byte title becomes 499 characters once its
  // encoding byte is gone, and the 1 MiB picture is skipped without reading it.
  EXPECT_EQ(mp3.TagInfo().frames[0].size(), 500u);
  EXPECT_EQ(mp3.title, std::string(499, 'y'));
  EXPECT_LT(source.bytesRead, 64u * 1024);

  // A frame whose size passes the end of the tag gives what the tag holds.
  const std::string longFrame = "TIT2" + BigEndian(1000, 4, 8) + std::string(2, '\0') + Latin("Cut short");
  EXPECT_EQ(Read(Tag(3, longFrame) + kAudio).zap.title, "Cut short");
}

TEST(Mp3Tags, EveryCutOfATagGivesFewerFieldsNeverACrash) {
  // The full file has a whole-tag unsynchronisation flag, 20 bytes of padding, a UTF-16 title, a
  // 3000-byte picture and an ID3v1 tag, and each cut every 7 bytes must read without throwing.
  const std::string full = Tag(3, Frame(3, "TIT2", "\x01\xFF\xFE" "T\0i\0" "\0\0") +
                                      Frame(3, "COMM", Latin(std::string("eng\0Note", 8))) +
                                      Frame(3, "APIC", std::string(3000, 'p')) +
                                      Frame(3, "TPE1", Latin("P")), 0x80, 20) +
                           kAudio + V1("T", "P", "A", "1", "C", 3);
  for (size_t size = 0; size < full.size(); size += 7) EXPECT_NO_THROW(Read(full.substr(0, size)));
}

}  // namespace
