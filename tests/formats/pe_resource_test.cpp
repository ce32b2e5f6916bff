/*
 * Tests for reading Windows PE images and their resources, run against small fixture executables
 * and against byte strings built or altered in place. Images are opened from a file or from bytes.
 * The tests then check the resource tree: type lists, items, icon and cursor groups, string
 * tables, menus, languages and the bytes saved for each item. Helpers decode menu templates,
 * string blocks and bitmap headers, and the export names are read as well. The damage tests cut or
 * overwrite fixture bytes and require each reader to refuse the image or throw DamagedData, never
 * return short data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/File.h"
#include "formats/PeImage.h"
#include "formats/PeResource.h"

namespace zelt::formats {
namespace {

// Built from the ZELT_SOURCE_DIR macro, so the fixture path does not depend on the directory the
// test runs in.
const std::string kDir = std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/pe/";

// Uses EXPECT rather than ASSERT, so a missing fixture is recorded as a failure and yields an
// empty string; the caller's later comparisons then fail on their own.
std::string Fixture(const std::string& name) {
  auto bytes = ReadFileBytes(kDir + name);
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes.value_or("");
}

// Writes the value low byte first, the byte order of PE fields; at + 3 must lie inside bytes.
void PutU32(std::string& bytes, uint64_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Names of a list's items, in order.
std::vector<std::string> Names(tResourceList& list) {
  std::vector<std::string> names;
  for (size_t i = 0; i < list.Count(); ++i) names.push_back(list.Item(i).ItemName());
  return names;
}

// Visits every item below a list, as the viewer's tree walk does.
void WalkAll(tResourceList& list, const std::function<void(TResourceItem&)>& visit) {
  for (size_t i = 0; i < list.Count(); ++i) {
    TResourceItem& item = list.Item(i);
    visit(item);
    // SubList may throw DamagedData for a damaged subdirectory; the throw passes up through every
    // level to the caller, which is how WalkResources finds damage.
    if (item.IsList()) WalkAll(*item.SubList(), visit);
  }
}

TEST(PeOpen, ErrorCodesForFilesThatAreNotPeImages) {
  std::string mz(256, '\0');
  mz[0] = 'M';
  mz[1] = 'Z';
  std::string farHeader = mz;
  // The MZ header's pointer to the PE header, at offset 60, is aimed far past the 256-byte buffer.
  PutU32(farHeader, 60, 0xFFFFFFF0u);
  std::string badSignature = mz;
  PutU32(badSignature, 60, 64);
  // Last signature byte is 1, so the four bytes are not a valid PE signature.
  badSignature.replace(64, 4, std::string("PE\0\1", 4));
  std::string noMagic = mz;
  PutU32(noMagic, 60, 64);
  // A correct signature, but the zero bytes after it give no PE32 or PE32+ optional-header magic.
  noMagic.replace(64, 4, std::string("PE\0\0", 4));
  std::string hugeSectionCount = Fixture("res32.exe");
  // Reads only the low 16 bits of the header offset at 60; the fixture's PE header lies within the
  // first 64 KiB.
  const uint32_t pe = static_cast<uint8_t>(hugeSectionCount[60]) | static_cast<uint8_t>(hugeSectionCount[61]) << 8;
  // The file header's section count, at pe + 6, becomes 0xFFFF, so the section table would run far
  // past the end of the file.
  hugeSectionCount[pe + 6] = hugeSectionCount[pe + 7] = static_cast<char>(0xFF);
  struct Case { const char* what; std::string bytes; int code; };
  const Case cases[] = {
      {"empty", "", peNotMz},
      {"text", "hello, world", peNotMz},
      {"MZ with a header offset past the end", farHeader, peNotPe},
      {"wrong signature", badSignature, peNotPe},
      {"signature without an optional header", noMagic, peNotPe},
      {"section table past the end", hugeSectionCount, peNotPe},
      {"truncated PE32", Fixture("res32.exe").substr(0, 200), peNotPe},
      {"PE32", Fixture("res32.exe"), peOk},
      {"PE32+", Fixture("res64.exe"), peOk},
  };
  for (const Case& c : cases) {
    // A fresh image for each case, so the result of one case cannot carry over to the next.
    tExeImage image;
    EXPECT_EQ(image.OpenBytes(c.bytes), c.code) << c.what;
  }
  tExeImage image;
  EXPECT_EQ(image.Open(kDir + "no-such-file.exe"), peCannotOpen);
  // The second argument picks between the English text and the localized text.
  EXPECT_EQ(PeOpenErrorText(peNotPe, false), "Not a PE (WIN32 Executable) file");
  EXPECT_EQ(PeOpenErrorText(peNotMz, true), "Нераспознанный формат файлаа");
}

TEST(PeOpen, FailedOpenKeepsThePreviousImage) {
  tExeImage image;
  ASSERT_EQ(image.Open(kDir + "res64.exe"), peOk);
  // The failed open must leave the earlier 64-bit image intact, with its type list still readable.
  EXPECT_EQ(image.OpenBytes("not an image"), peNotMz);
  EXPECT_TRUE(image.Is64());
  ASSERT_NE(image.TopList(), nullptr);
  EXPECT_GT(image.TopList()->Count(), 0u);
}

TEST(PeOpen, FileWithoutResourcesHasNoTopList) {
  for (const char* name : {"nores32.exe", "nores64.exe"}) {
    tExeImage image;
    ASSERT_EQ(image.Open(kDir + name), peOk);
    // An image with no resources still opens with peOk; it just has no top list and an empty flat
    // list.
    EXPECT_EQ(image.TopList(), nullptr) << name;
    EXPECT_TRUE(ListResources(image).empty());
  }
}

TEST(PeOpen, ResourceSectionNamedInCapitalsIsFoundWithoutItsDirectoryEntry) {
  std::string bytes = Fixture("res32.exe");
  tExeImage probe;
  ASSERT_EQ(probe.OpenBytes(bytes), peOk);
  const uint32_t pe = static_cast<uint8_t>(bytes[60]) | static_cast<uint8_t>(bytes[61]) << 8;
  // The optional header starts 24 bytes past pe (signature plus file header), and a PE32 header's
  // data directories start 96 bytes into it; entry 2 is resources, at 8 bytes per entry.
  PutU32(bytes, pe + 24 + 96 + 2 * 8, 0);  // clear the resource data-directory entry
  const uint16_t optionalSize = static_cast<uint8_t>(bytes[pe + 20]) | static_cast<uint8_t>(bytes[pe + 21]) << 8;
  bool renamed = false;
  for (size_t i = 0; i < probe.Sections().size(); ++i) {
    // The section table follows the optional header, 40 bytes per section.
    const size_t at = pe + 24 + optionalSize + i * 40;
    // Compares only five bytes, because the 8-byte name field pads ".rsrc" with zeros.
    if (bytes.compare(at, 5, ".rsrc") == 0) {
      bytes.replace(at, 5, ".RSRC");
      renamed = true;
    }
  }
  ASSERT_TRUE(renamed);
  tExeImage image;
  ASSERT_EQ(image.OpenBytes(bytes), peOk);
  ASSERT_NE(image.TopList(), nullptr);
  // Finding all 18 types shows the image falls back to the section name, matched regardless of
  // case, when the directory entry is zero.
  EXPECT_EQ(Names(*image.TopList()).size(), 18u);
}

// Each TEST_P runs once on the PE32 fixture and once on the PE32+ fixture.
class PeResources : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_EQ(image.Open(kDir + GetParam()), peOk); }
  TResourceItem& Find(const std::string& type, const std::string& name) {
    TResourceItem* item = FindResource(image, type, name);
    EXPECT_NE(item, nullptr) << type << "/" << name;
    // Throws after the failure is recorded, so the test stops here instead of dereferencing null;
    // gtest reports the exception as a failure.
    if (!item) throw std::runtime_error("missing fixture resource");
    return *item;
  }
  tExeImage image;
};

// The named type comes first, then numbered types in rising id. "Cursor" and "Icon" are the group
// types; the single icon and cursor types are left off the list and kept as IconEntries and
// CursorEntries.
TEST_P(PeResources, TopListNamesTypesAndHidesSingleIconsAndCursors) {
  const std::vector<std::string> expected = {
      "MYTYPE", "Bitmap", "Menu", "Dialog", "String", "Font", "Accelerators", "RcData",
      "MessageTable", "Cursor", "Icon", "Version", "17", "19", "20", "21", "22", "241"};
  EXPECT_EQ(Names(*image.TopList()), expected);
  ASSERT_NE(image.IconEntries(), nullptr);
  ASSERT_NE(image.CursorEntries(), nullptr);
  // Three icon entries: two for MAINICON and one for icon group 7.
  EXPECT_EQ(image.IconEntries()->SubList()->Count(), 3u);
}

TEST_P(PeResources, ItemsGetTheClassOfTheirType) {
  tResourceList& top = *image.TopList();
  struct Case { size_t index; std::string firstName; int type; bool list; };
  // Type 0 is what the named type MYTYPE gives. Index 17 is type 241, which has no class of its
  // own and reports its raw id. Only the icon and cursor groups are lists, one sub-item for each
  // linked entry.
  const Case cases[] = {
      {0, "HELLO", 0, false}, {1, "BITFIELDS16", rtBitmap, false}, {2, "MAINMENU", rtMenu, false},
      {4, "1", rtString, false}, {9, "POINTER", rtCursor, true}, {10, "MAINICON", rtIcon, true},
      {17, "1", 241, false},
  };
  for (const Case& c : cases) {
    TResourceItem& type = top.Item(c.index);
    EXPECT_TRUE(type.IsList());
    EXPECT_EQ(type.DataSize(), 0u);
    TResourceItem& first = type.SubList()->Item(0);
    EXPECT_EQ(first.ItemName(), c.firstName);
    EXPECT_EQ(first.ResourceType(), c.type);
    EXPECT_EQ(first.IsList(), c.list) << c.firstName;
    EXPECT_EQ(first.SubList() != nullptr, c.list);
  }
  // Checks the actual classes made for bitmap, menu, string and cursor items, beyond the
  // ResourceType numbers.
  EXPECT_NE(dynamic_cast<tBitMapResource*>(&top.Item(1).SubList()->Item(0)), nullptr);
  EXPECT_NE(dynamic_cast<tMenuResource*>(&top.Item(2).SubList()->Item(0)), nullptr);
  EXPECT_NE(dynamic_cast<tStringResource*>(&top.Item(4).SubList()->Item(0)), nullptr);
  EXPECT_NE(dynamic_cast<tCursorResource*>(&top.Item(9).SubList()->Item(0)), nullptr);
}

TEST_P(PeResources, GroupsLinkTheirIconAndCursorEntries) {
  // Group entries are named from their own headers. MAINICON links two icons and group 7 links
  // one.
  EXPECT_EQ(Names(*Find("Icon", "MAINICON").SubList()),
            (std::vector<std::string>{"16 X 16 16 Colors", "32 X 32 0 Colors"}));
  EXPECT_EQ(Names(*Find("Icon", "7").SubList()), (std::vector<std::string>{"16 X 16 2 Colors"}));
  TResourceItem& cursor = Find("Cursor", "POINTER");
  ASSERT_EQ(cursor.SubList()->Count(), 1u);
  TResourceItem& entry = cursor.SubList()->Item(0);
  EXPECT_EQ(entry.ItemName(), "32 X 32 1 Bit(s)");
  EXPECT_EQ(entry.ResourceType(), rtCursorEntry);
  EXPECT_EQ(entry.DataSize(), 308u);
}

TEST_P(PeResources, SavedIconsCursorsAndBitmapsEqualTheFilesTheyWereMadeFrom) {
  // The fixtures were compiled from these files, so a correct writer gives them back byte for
  // byte: this checks the icon directory, the cursor's hot spot and every bitmap bits offset.
  struct Case { std::string type, name, source; };
  const Case cases[] = {
      {"Icon", "MAINICON", "icon.ico"}, {"Icon", "7", "small.ico"},
      {"Cursor", "POINTER", "cursor.cur"}, {"Bitmap", "CORE8", "core8.bmp"},
      {"Bitmap", "INFO8", "info8.bmp"}, {"Bitmap", "INFO24", "info24.bmp"},
      {"Bitmap", "INFO4USED", "info4used.bmp"}, {"Bitmap", "BITFIELDS16", "bf16.bmp"},
      {"Bitmap", "V4", "v4.bmp"}, {"Bitmap", "V5", "v5.bmp"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResourceFileBytes(Find(c.type, c.name)), Fixture("src/" + c.source)) << c.name;
  // A single cursor entry keeps its hot spot (5, 7) too.
  TResourceItem& entry = Find("Cursor", "POINTER").SubList()->Item(0);
  // The cursor group holds one entry, so that entry's own file is the same as the whole cursor
  // file, hot spot included.
  EXPECT_EQ(entry.FileBytes(), Fixture("src/cursor.cur"));
  // A single icon entry becomes a one-image icon file.
  const std::string one = Find("Icon", "MAINICON").SubList()->Item(1).FileBytes();
  // Icon directory header: reserved 0, type 1 (icon), one image.
  EXPECT_EQ(one.substr(0, 6), std::string("\0\0\1\0\1\0", 6));
  // 6-byte header, one 16-byte directory entry, then the entry's 2216 image bytes.
  EXPECT_EQ(one.size(), 6u + 16u + 2216u);
}

TEST_P(PeResources, StringTablesGiveOneLinePerNonEmptyString) {
  // Block n holds ids 16*(n-1) to 16*(n-1)+15. Block 1 starts at id 0, which is empty and skipped,
  // so Open and Close are ids 1 and 2.
  EXPECT_EQ(Find("String", "1").Lines(), (std::vector<std::string>{"1,  \"Open\"", "2,  \"Close\""}));
  // Id 35 falls in block 3, which covers 32 to 47, as slot 3.
  EXPECT_EQ(Find("String", "3").Lines(), (std::vector<std::string>{"35,  \"Сохранить\""}));
  // Each line ends with CRLF, including the last.
  EXPECT_EQ(Find("String", "1").FileBytes(), "1,  \"Open\"\r\n2,  \"Close\"\r\n");
}

TEST_P(PeResources, MenusGiveNestedPopupsAndSeparators) {
  // Each nesting level indents by two spaces, and every POPUP is closed by an ENDPOPUP at its own
  // depth.
  const std::vector<std::string> expected = {
      "POPUP “&File”",
      "  MENUITEM “&Open”,  100",
      "  MENUITEM SEPARATOR",
      "  POPUP “Recent”",
      "    MENUITEM “One”,  110",
      "    MENUITEM “Two”,  111",
      "  ENDPOPUP",
      "  MENUITEM “E&xit”,  101",
      "ENDPOPUP",
      "POPUP “&Help”",
      "  MENUITEM “&About”,  200",
      "ENDPOPUP",
  };
  EXPECT_EQ(Find("Menu", "MAINMENU").Lines(), expected);
}

TEST_P(PeResources, OnlyTheFirstLanguageIsShownButEveryOneIsListed) {
  TResourceItem& data = Find("RcData", "DATA");
  // Only the first language's data is read: DATA's six bytes, trailing zero included.
  EXPECT_EQ(data.SaveToStream(), std::string("hello\0", 6));
  const std::vector<ResourceLanguage> languages = data.Languages();
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(languages[0].language, 1033u);
  EXPECT_EQ(languages[1].language, 1049u);
  // An item's offset is the first language's, the one its data is read from.
  EXPECT_EQ(data.Offset(), languages[0].rva);
  // The flat list has one record per language, so it counts more entries than the tree shows
  // items.
  EXPECT_EQ(ListResources(image).size(), 31u);  // as `wrestool -l` counts them
}

TEST_P(PeResources, SaveKindsFollowTheType) {
  struct Case { int type; SaveKind kind; const char* extension; };
  // Cursor and group cursor (1, 12) save as cursors, and icon and group icon (3, 14) as icons.
  // Menu and string tables (4, 6) save as text; version (16) and the unknown 241 save as binary.
  const Case cases[] = {{1, SaveKind::Cursor, "CUR"}, {12, SaveKind::Cursor, "CUR"},
                        {2, SaveKind::Bitmap, "BMP"}, {3, SaveKind::Icon, "ICO"},
                        {14, SaveKind::Icon, "ICO"}, {4, SaveKind::Text, "TXT"},
                        {6, SaveKind::Text, "TXT"}, {16, SaveKind::Binary, "BIN"},
                        {241, SaveKind::Binary, "BIN"}};
  for (const Case& c : cases) {
    EXPECT_EQ(SaveKindOf(c.type), c.kind) << c.type;
    EXPECT_STREQ(SaveExtension(SaveKindOf(c.type)), c.extension);
  }
}

INSTANTIATE_TEST_SUITE_P(Pe32AndPe32Plus, PeResources, ::testing::Values("res32.exe", "res64.exe"));

TEST(PeFormats, MenuExampleWithTwoTopLevelPopups) {
  // File { Open 100, Exit 101 (last) }, Help (last) { About 200 (last) }.
  std::u16string items;
  // A negative id adds no id word, as a plain template gives popups no id.
  auto add = [&](uint16_t flags, int id, const std::u16string& text) {
    items += static_cast<char16_t>(flags);
    if (id >= 0) items += static_cast<char16_t>(id);
    items += text;
    items += u'\0';
  };
  // 0x10 marks a popup; its items follow until one carries 0x80.
  add(0x10, -1, u"File");
  add(0, 100, u"Open");
  // 0x80 ends the current level, closing the File popup.
  add(0x80, 101, u"Exit");
  // 0x90 is a popup that is also the last top-level item.
  add(0x90, -1, u"Help");
  add(0x80, 200, u"About");
  // Four zero bytes: the plain template header, version 0 and header size 0.
  std::string data(4, '\0');
  // Stores each UTF-16 unit low byte first.
  for (char16_t unit : items) {
    data += static_cast<char>(unit & 0xFF);
    data += static_cast<char>(unit >> 8);
  }
  const std::vector<std::string> expected = {"POPUP “File”", "  MENUITEM “Open”,  100",
                                             "  MENUITEM “Exit”,  101", "ENDPOPUP", "POPUP “Help”",
                                             "  MENUITEM “About”,  200", "ENDPOPUP"};
  EXPECT_EQ(MenuLines(ByteView(data)), expected);
  // An item whose text runs off the end is damaged data, not a read past the buffer.
  EXPECT_THROW(MenuLines(ByteView(data.substr(0, data.size() - 2))), DamagedData);
}

// An extended (MENUEX) template: 32-bit type, state and id, a flags word, the text padded to
// 4 bytes, and a help id after each popup's text.
TEST(PeFormats, ExtendedMenuTemplateGivesTheSameLinesAsAPlainOne) {
  // The header's second word, 4, is the offset from its end to the first item, which skips the
  // 4-byte help id.
  std::string data = std::string("\1\0\4\0", 4) + std::string(4, '\0');  // version 1, help id
  auto u32 = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) data += static_cast<char>(value >> (8 * i));
  };
  auto add = [&](uint32_t type, uint32_t id, uint16_t flags, const std::u16string& text) {
    u32(type);
    u32(0);  // state
    u32(id);
    data += static_cast<char>(flags & 0xFF);
    data += static_cast<char>(flags >> 8);
    for (char16_t unit : text + u'\0') {
      data += static_cast<char>(unit & 0xFF);
      data += static_cast<char>(unit >> 8);
    }
    while (data.size() % 4) data += '\0';
    // Flag 0x01 marks a popup, and only popups carry this extra help id.
    if (flags & 0x01) u32(0);  // a popup's help id
  };
  add(0, 0, 0x01, u"File");
  add(0, 100, 0, u"Open");
  // Item type 0x800 with empty text is written out as MENUITEM SEPARATOR.
  add(0x800, 0, 0, u"");
  add(0, 101, 0x80, u"Exit");
  // 0x81: a popup that is also the last top-level item. Its child More is a popup too, and it
  // closes after Deep, which carries 0x80.
  add(0, 0, 0x81, u"Help");
  add(0, 0, 0x01, u"More");
  add(0, 201, 0x80, u"Deep");
  add(0, 200, 0x80, u"About");
  const std::vector<std::string> expected = {
      "POPUP “File”", "  MENUITEM “Open”,  100", "  MENUITEM SEPARATOR", "  MENUITEM “Exit”,  101",
      "ENDPOPUP", "POPUP “Help”", "  POPUP “More”", "    MENUITEM “Deep”,  201", "  ENDPOPUP",
      "  MENUITEM “About”,  200", "ENDPOPUP"};
  EXPECT_EQ(MenuLines(ByteView(data)), expected);
  // Cut inside an item: damaged, never a read past the data.
  EXPECT_THROW(MenuLines(ByteView(data.substr(0, 30))), DamagedData);
}

TEST(PeFormats, TreeImagesByType) {
  const int expected[23] = {2, 3, 5, 4, 6, 2, 6, 2, 2, 2, 2, 2, 3, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2};
  // Every type from 0 to 22 has an entry in the table.
  for (int type = 0; type < 23; ++type) EXPECT_EQ(ResourceImageIndex(type), expected[type]) << type;
  // Types outside the table, such as 241 or -1, get index 2.
  EXPECT_EQ(ResourceImageIndex(241), 2);
  EXPECT_EQ(ResourceImageIndex(-1), 2);
}

TEST(PeFormats, StringBlockWithEmptyFirstString) {
  // Slot 0 is empty (length 0), slot 1 is "Open" (length 4), and 28 zero bytes give the other 14
  // slots length 0.
  std::string data = std::string("\0\0\4\0O\0p\0e\0n\0", 12) + std::string(28, '\0');
  EXPECT_EQ(StringTableLines(ByteView(data), 1), (std::vector<std::string>{"1,  \"Open\""}));
  // A length that runs past the block is damaged.
  EXPECT_THROW(StringTableLines(ByteView(std::string("\xFF\x00O\x00", 4)), 1), DamagedData);
}

TEST(PeFormats, BitmapBitsOffsetForEveryHeaderKind) {
  auto header = [](uint32_t size, uint16_t bits, uint32_t compression, uint32_t used) {
    // At least 40 bytes, so the fields written below always fit; the 2048 trailing bytes leave
    // room for any colour table.
    std::string h(std::max<uint32_t>(size, 40), '\0');
    PutU32(h, 0, size);
    // A 12-byte core header keeps the bit count at 10. Larger headers keep it at 14, with
    // compression at 16 and colours used at 32.
    if (size == 12) {
      h[10] = static_cast<char>(bits);
    } else {
      h[14] = static_cast<char>(bits);
      PutU32(h, 16, compression);
      PutU32(h, 32, used);
    }
    return h + std::string(2048, '\0');
  };
  struct Case { const char* what; std::string dib; uint32_t offset; };
  // The offset is 14 (the file header) plus the header size plus the colour table. For 8 bits with
  // no count given: 14 + 40 + 256*4 = 1078. With 3 colours used: 14 + 40 + 3*4 = 66. Bit fields
  // add 3 masks (66) or 4 with alpha (70). Core tables use 3-byte entries: 14 + 12 + 256*3 = 794.
  // V4 holds its masks inside the header: 14 + 108 = 122.
  const Case cases[] = {
      {"256 colours, none used", header(40, 8, 0, 0), 1078},
      {"24 bits", header(40, 24, 0, 0), 54},
      {"4 bits, 3 used", header(40, 4, 0, 3), 66},
      {"16 bits with bit fields", header(40, 16, 3, 0), 66},
      {"32 bits with alpha bit fields", header(40, 32, 6, 0), 70},
      {"core, 8 bits", header(12, 8, 0, 0), 794},
      {"core, 24 bits", header(12, 24, 0, 0), 26},
      {"V4 with bit fields", header(108, 32, 3, 0), 122},
      {"V5, 8 bits", header(124, 8, 0, 0), 1162},
  };
  for (const Case& c : cases) EXPECT_EQ(BitmapBitsOffset(ByteView(c.dib)), c.offset) << c.what;
  // A header size of 20 matches none of the known header kinds.
  EXPECT_THROW(BitmapBitsOffset(ByteView(header(20, 8, 0, 0))), DamagedData);
  // A colour count larger than the data is refused rather than written as a bad offset.
  EXPECT_THROW(BitmapBitsOffset(ByteView(header(40, 8, 0, 0x40000000))), DamagedData);
}

TEST(PeDamaged, DirectoryCycleIsReportedNotFollowed) {
  std::string bytes = Fixture("res64.exe");
  tExeImage probe;
  ASSERT_EQ(probe.OpenBytes(bytes), peOk);
  ASSERT_NE(probe.TopList(), nullptr);
  // The first type now points back at the top directory.
  PutU32(bytes, probe.ResourceBase() + 16 + 4, 0x80000000u);
  tExeImage image;
  ASSERT_EQ(image.OpenBytes(bytes), peOk);
  TResourceItem& first = image.TopList()->Item(0);
  EXPECT_TRUE(first.IsList());
  // The image still opens, and the type still reads as a list; the cycle is found only when its
  // sublist is built.
  EXPECT_THROW(first.SubList(), DamagedData);
}

TEST(PeDamaged, IconGroupEntryWithoutMatchingIconAddsNothing) {
  std::string bytes = Fixture("res32.exe");
  tExeImage probe;
  ASSERT_EQ(probe.OpenBytes(bytes), peOk);
  uint64_t group = 0;
  for (const ResourceRecord& r : ListResources(probe))
    if (r.typeId == rtIcon && r.nameId == 7) {
      ASSERT_TRUE(probe.RvaToOffset(r.rva, r.size, &group));
    }
  ASSERT_NE(group, 0u);
  // A group holds a 6-byte header and then 14-byte entries, with each entry's icon id at byte 12;
  // the low byte 99 matches no icon in the fixture.
  bytes[group + 6 + 12] = 99;  // the only entry now names icon 99
  tExeImage image;
  ASSERT_EQ(image.OpenBytes(bytes), peOk);
  // An entry that names no icon is skipped, so the group is empty but still readable.
  EXPECT_EQ(FindResource(image, "Icon", "7")->SubList()->Count(), 0u);
}

// Everything the viewer reads of an image: names, languages, lines and saved bytes of every
// item, and the flat list; or that the image did not open, or that its resources are damaged.
enum class Walked { NotOpened, Damaged, Whole };
// gtest calls this overload to print a Walked in failure messages.
void PrintTo(Walked how, std::ostream* out) {
  *out << (how == Walked::NotOpened ? "not opened" : how == Walked::Damaged ? "damaged" : "read whole");
}
struct WalkResult {
  Walked how;
  std::string print;
};
// Takes the bytes by value and moves them into the image.
WalkResult WalkResources(std::string bytes) {
  tExeImage image;
  if (image.OpenBytes(std::move(bytes)) != peOk) return {Walked::NotOpened, ""};
  std::string print;
  try {
    tResourceList* top = image.TopList();
    // An image with no resources counts as read whole, with nothing printed.
    if (!top) return {Walked::Whole, ""};
    WalkAll(*top, [&](TResourceItem& item) {
      // The print records names, language counts, text lines and the saved bytes, so any item read
      // short changes it.
      print += item.ItemName() + "/" + std::to_string(item.Languages().size()) + "\n";
      if (item.IsList()) return;
      for (const std::string& line : item.Lines()) print += line + "\n";
      print += item.FileBytes();
    });
    for (const ResourceRecord& r : ListResources(image)) print += std::to_string(r.rva) + ":" + std::to_string(r.size) + "\n";
  } catch (const DamagedData&) {
    // Keeps whatever was printed before the damage was found.
    return {Walked::Damaged, print};
  }
  return {Walked::Whole, print};
}

TEST(PeDamaged, CutFilesAreRefusedOrReportedDamagedNeverReadShort) {
  // A file cut anywhere either does not open, or reports damaged resources, or reads exactly
  // as the whole file (cut after everything the resources use): no item comes out short. Cut
  // before its resource section it has no resources to show at all.
  const std::string original = Fixture("res32.exe");
  const WalkResult whole = WalkResources(original);
  ASSERT_EQ(whole.how, Walked::Whole);
  ASSERT_GT(whole.print.size(), 1000u);
  tExeImage probe;
  ASSERT_EQ(probe.OpenBytes(original), peOk);
  ASSERT_NE(probe.TopList(), nullptr);
  const uint64_t section = probe.ResourceBase();
  int refused = 0, damaged = 0;
  // Cuts at every 97th byte, sampling the whole file at a fraction of the cost of every length.
  for (size_t cut = 0; cut < original.size(); cut += 97) {
    const WalkResult r = WalkResources(original.substr(0, cut));
    if (r.how == Walked::NotOpened) ++refused;
    if (r.how == Walked::Damaged) ++damaged;
    if (r.how != Walked::Whole) continue;
    // Any cut that reads whole must match the full file's print exactly, or be empty if the
    // resource section is gone.
    if (cut <= section) EXPECT_EQ(r.print, "") << "cut at " << cut;
    else EXPECT_EQ(r.print, whole.print) << "cut at " << cut;
  }
  // 64 bytes hold the MZ header but cannot hold the PE header as well.
  EXPECT_EQ(WalkResources(original.substr(0, 64)).how, Walked::NotOpened);
  EXPECT_GT(refused, 0);
  EXPECT_GT(damaged, 0);
}

TEST(PeDamaged, ScribbledEntriesAreReportedDamaged) {
  const std::string original = Fixture("res32.exe");
  tExeImage probe;
  ASSERT_EQ(probe.OpenBytes(original), peOk);
  ASSERT_NE(probe.TopList(), nullptr);
  const uint64_t base = probe.ResourceBase();
  const auto u16 = [&](uint64_t at) { return static_cast<uint8_t>(original[at]) | static_cast<uint8_t>(original[at + 1]) << 8; };
  // Named entries are counted at +12 of the directory header and numbered entries at +14.
  const int entries = u16(base + 12) + u16(base + 14);
  ASSERT_GT(entries, 2);
  // Each top entry's offset pointed far outside the section: that type is damaged.
  for (int i = 0; i < entries; ++i) {
    std::string bytes = original;
    // Each entry's offset word gets the high bit (a subdirectory) and an offset far outside the
    // section.
    PutU32(bytes, base + 16 + 8 * i + 4, 0xFFFFFFF0u);
    EXPECT_EQ(WalkResources(bytes).how, Walked::Damaged) << "entry " << i;
  }
  // Each shown data entry's size (the first language's) grown past the end of the file: that
  // item is damaged, not short.
  std::set<std::string> shown;
  for (const ResourceRecord& r : ListResources(probe)) {
    // Joins both the numeric and the name part, so a named item and a numbered one never collide.
    // The set skips later languages of an item already seen.
    const std::string key = std::to_string(r.typeId) + r.typeName + "/" + std::to_string(r.nameId) + r.name;
    if (!shown.insert(key).second) continue;
    std::string entry(8, '\0');
    PutU32(entry, 0, r.rva);
    PutU32(entry, 4, r.size);
    // A data entry starts with its RVA and size, so the item's entry is found by searching for
    // these 8 bytes from the section start.
    const size_t at = original.find(entry, base);
    ASSERT_NE(at, std::string::npos) << r.rva;
    std::string bytes = original;
    // Adding the whole file size always puts the end past the file.
    PutU32(bytes, at + 4, r.size + static_cast<uint32_t>(original.size()));
    EXPECT_EQ(WalkResources(bytes).how, Walked::Damaged) << "data at " << r.rva;
  }
  // Any double word of the section overwritten: read as it is now, or reported damaged,
  // never a crash or a read outside the data (the fuzz target covers this at random).
  for (uint64_t at = base; at + 4 <= original.size(); at += 12) {
    std::string bytes = original;
    PutU32(bytes, at, 0xFFFFFFF0u);
    const Walked how = WalkResources(bytes).how;
    EXPECT_TRUE(how == Walked::Damaged || how == Walked::Whole) << "at " << at;
  }
}

TEST(PeExports, NamesAreReadFromTheFileInTableOrder) {
  for (const char* name : {"exports32.dll", "exports64.dll"}) {
    tExeImage image;
    ASSERT_EQ(image.Open(kDir + name), peOk);
    EXPECT_TRUE(image.IsDll());
    // Starts as true, so the check below shows ExportNames clears it.
    bool damaged = true;
    EXPECT_EQ(image.ExportNames(&damaged),
              (std::vector<std::string>{"ZeltAdd", "ZeltSubtract", "zeltVersion"})) << name;
    EXPECT_FALSE(damaged);
  }
  tExeImage noExports;
  ASSERT_EQ(noExports.Open(kDir + "res64.exe"), peOk);
  // Calls the overload with no damage flag.
  EXPECT_TRUE(noExports.ExportNames().empty());
}

TEST(PeExports, DamagedNamePointerEmptiesTheList) {
  std::string bytes = Fixture("exports64.dll");
  tExeImage probe;
  ASSERT_EQ(probe.OpenBytes(bytes), peOk);
  uint32_t rva = 0, size = 0;
  uint64_t directory = 0, table = 0;
  // Data directory 0 is the export table.
  ASSERT_TRUE(probe.DataDirectory(0, &rva, &size));
  // 40 bytes of export directory must map into the file.
  ASSERT_TRUE(probe.RvaToOffset(rva, 40, &directory));
  // The name pointer table's RVA is at +32 in the export directory.
  const uint32_t tableRva = probe.View().U32(directory + 32);
  ASSERT_TRUE(probe.RvaToOffset(tableRva, 12, &table));
  // The second name pointer becomes an RVA outside the image.
  PutU32(bytes, table + 4, 0x7FFFFFF0u);
  tExeImage image;
  ASSERT_EQ(image.OpenBytes(bytes), peOk);
  bool damaged = false;
  EXPECT_TRUE(image.ExportNames(&damaged).empty());
  EXPECT_TRUE(damaged);
  // A name count far beyond the file is damaged too, and is not allocated for.
  std::string many = Fixture("exports64.dll");
  // The name count at +24. The offset found from the probe still applies, because the bytes come
  // from the same fixture.
  PutU32(many, directory + 24, 0x7FFFFFFFu);
  // Reuses the same image object, so the new open replaces the earlier one.
  ASSERT_EQ(image.OpenBytes(many), peOk);
  EXPECT_TRUE(image.ExportNames(&damaged).empty());
  EXPECT_TRUE(damaged);
}

}  // namespace
}  // namespace zelt::formats
