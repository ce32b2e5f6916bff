/*
 * Tests the version record readers on the PE fixtures and on built blocks. They cover the fixed
 * part, translations and string tables, the per-property reader with its key numbers, the summary
 * shown for a file and the file-kind names. The damage tests require a record that is too short to
 * give no value, and one whose lengths disagree to throw DamagedData.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/ByteView.h"
#include "formats/VersionInfo.h"

namespace zelt::formats {
namespace {

// Fixtures are found through the ZELT_SOURCE_DIR macro, the same way as in the PE tests.
const std::string kDir = std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/pe/";

TEST(VersionRecord, FixedPartTranslationsAndEveryStringTable) {
  for (const char* name : {"res32.exe", "res64.exe"}) {
    const auto record = ReadVersionRecord(kDir + name);
    ASSERT_TRUE(record.has_value()) << name;
    ASSERT_TRUE(record->hasFixed);
    // Joins the two 32-bit halves into four dotted numbers.
    EXPECT_EQ(VersionText(record->fixed.fileVersionMS, record->fixed.fileVersionLS), "1.2.3.4");
    EXPECT_EQ(VersionText(record->fixed.productVersionMS, record->fixed.productVersionLS), "5.6.7.8");
    EXPECT_EQ(record->fixed.flags, 0x0Bu);
    EXPECT_EQ(record->fixed.flagsMask, 0x3Fu);
    EXPECT_EQ(record->fixed.os, 0x40004u);
    ASSERT_EQ(record->translations.size(), 2u);
    EXPECT_EQ(TranslationKey(record->translations[0]), "040904B0");
    EXPECT_EQ(TranslationKey(record->translations[1]), "041904E3");
    ASSERT_EQ(record->tables.size(), 2u);
    // Asked for in lower case while the key reads in upper case, so table lookup ignores case.
    const VersionStringTable* russian = record->Table("041904e3");
    ASSERT_NE(russian, nullptr);
    ASSERT_NE(russian->Find("CompanyName"), nullptr);
    EXPECT_EQ(*russian->Find("CompanyName"), "Компания Зельт");
  }
}

TEST(VersionRecord, PropertyReaderUsesTheFirstTranslationAndDropsOneCharacterValues) {
  tFileProperty p;
  ASSERT_TRUE(GetFileProperty(kDir + "res64.exe", p, 0));
  EXPECT_EQ(p.strings[0], "Zelt Test Company");
  EXPECT_EQ(p.strings[2], "1.2.3.4 (fixture)");
  // A value holding only its terminating zero comes out empty, while a single real character is
  // kept.
  EXPECT_EQ(p.strings[8], "");   // Comments: only its terminating zero
  EXPECT_EQ(p.strings[9], "T");  // LegalTrademarks: one real character
  EXPECT_EQ(p.language, "English (United States)");
  EXPECT_EQ(p.fileKind, "");  // applications have no text in this table
  EXPECT_TRUE(p.debugBuild);
  EXPECT_TRUE(p.preRelease);
  EXPECT_TRUE(p.privateBuild);
  EXPECT_FALSE(p.patched);
  EXPECT_FALSE(p.infoInferred);
  EXPECT_FALSE(p.specialBuild);
  // A key number reads only that string.
  tFileProperty one;
  // Key 7 fills only strings[6], so keys count from 1; the other strings and the language stay
  // empty.
  ASSERT_TRUE(GetFileProperty(kDir + "res64.exe", one, 7));
  EXPECT_EQ(one.strings[6], "Zelt fixtures");
  EXPECT_EQ(one.strings[0], "");
  EXPECT_EQ(one.language, "");
}

TEST(VersionRecord, MissingRecordLeavesThePropertyCleared) {
  tFileProperty p;
  p.strings[0] = "stale";
  // A failed read clears what the property held before.
  EXPECT_FALSE(GetFileProperty(kDir + "nores64.exe", p, 0));
  EXPECT_EQ(p.strings[0], "");
  EXPECT_FALSE(GetFileProperty(kDir + "no-such-file.dll", p, 0));
}

TEST(VersionRecord, SummaryFallsBackToFixedVersionsWithoutStrings) {
  const auto dll = ReadVersionRecord(kDir + "exports32.dll");
  ASSERT_TRUE(dll.has_value());
  // The file name's extension picks the kind, and the upper-case ".DLL" still gives the DLL text.
  VersionSummary s = SummarizeVersion(&*dll, "C:\\x\\EXPORTS.DLL", false);
  EXPECT_TRUE(s.hasVersion);
  // With no version strings in the DLL, both versions come from the fixed part.
  EXPECT_EQ(s.strings[2], "2.0.0.1");
  EXPECT_EQ(s.strings[7], "2.0.0.0");
  EXPECT_EQ(s.strings[0], "Zelt Test Company");
  EXPECT_EQ(s.fileKind, "Dynamic Link Library (DLL)");
  EXPECT_EQ(s.maskedFlags, 0x20u);
  EXPECT_EQ(s.structVersion, "1.0");
  EXPECT_EQ(s.language, "Language Neutral");
  EXPECT_EQ(SummarizeVersion(&*dll, "exports.ocx", false).fileKind, "Application");
  // A language the system does not name is shown as neutral, in the interface language.
  auto unnamed = [](uint16_t) { return std::string("<unknown>"); };
  // true selects the interface language; a name the namer gives that is not recognized is shown as
  // neutral.
  EXPECT_EQ(SummarizeVersion(&*dll, "a.dll", true, unnamed).language, "Язык Нейтральный");
  const auto exe = ReadVersionRecord(kDir + "res32.exe");
  EXPECT_EQ(SummarizeVersion(&*exe, "res32.exe", false).strings[2], "1.2.3.4 (fixture)");
}

TEST(VersionRecord, FileKindTables) {
  struct Case { uint32_t type, subtype; const char* file; const char* property; const char* information; };
  const Case cases[] = {
      {1, 0, "a.exe", "", "Application"},
      {2, 0, "A.DLL", "Dynamic-Link Library", "Dynamic Link Library (DLL)"},
      {2, 0, "a.drv", "Dynamic-Link Library", "Application"},
      {3, 0, "a.sys", "Unknown", "Unknown Driver"},
      {3, 1, "a.sys", "Printer", "Printer Driver"},
      {3, 10, "a.sys", "Comm", "Communications Driver"},
      {3, 11, "a.sys", "", "Unknown Driver"},
      {4, 3, "a.ttf", "TrueType", "TrueType Font"},
      {4, 9, "a.fon", "Unknown", "Unknown Font"},
      {5, 0, "a.vxd", "", "Virtual Defice Identifier"},
      {7, 0, "a.lib", "Static-Link Library", "Static Link Library"},
      {0, 0, "a", "", "Unknown File Type"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PropertyFileKind(c.type, c.subtype), c.property) << c.type << "/" << c.subtype;
    // For type 2 the information text depends on the extension: a.drv gives Application.
    EXPECT_EQ(InformationFileKind(c.type, c.subtype, c.file), c.information) << c.type << "/" << c.subtype;
  }
}

TEST(VersionRecord, DamagedRecordsAreRefusedOrReportedNeverOverread) {
  const std::string key = std::string("V\0S\0_\0V\0E\0R\0S\0I\0O\0N\0_\0I\0N\0F\0O\0\0\0", 32);
  // A 6-byte header (length, value length and a zero type), the 32-byte key with its zero, then 2
  // bytes of padding: 40 bytes in all.
  auto block = [&](uint16_t length, uint16_t valueLength) {
    std::string b(6, '\0');
    b[0] = static_cast<char>(length & 0xFF);
    b[1] = static_cast<char>(length >> 8);
    b[2] = static_cast<char>(valueLength & 0xFF);
    b[3] = static_cast<char>(valueLength >> 8);
    return b + key + std::string(2, '\0');
  };
  // Two bytes cannot hold a header, so there is no record, but no throw either.
  EXPECT_FALSE(ParseVersionRecord(ByteView(std::string("xx"))).has_value());
  // A claimed length of 0xFFFF against 40 bytes of data.
  EXPECT_THROW(ParseVersionRecord(ByteView(block(0xFFFF, 52))), DamagedData);  // longer than the data
  // A length of 4 is less than the 6-byte header.
  EXPECT_THROW(ParseVersionRecord(ByteView(block(4, 0))), DamagedData);       // shorter than a header
  // A root without a fixed part still parses; the readers then answer false.
  const auto bare = ParseVersionRecord(ByteView(block(40, 0)));
  ASSERT_TRUE(bare.has_value());
  EXPECT_FALSE(bare->hasFixed);
  tFileProperty p;
  EXPECT_FALSE(ReadFileProperty(&*bare, p, 0));
  // The key may not run past its block.
  EXPECT_THROW(ParseVersionRecord(ByteView(block(20, 0))), DamagedData);
}

}  // namespace
}  // namespace zelt::formats
