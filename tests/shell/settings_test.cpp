/*
 * Tests the INI text helpers IniLookup and IniAssign, the path and hex helpers, and the Settings
 * layer, which reads and writes typed options through a SettingsStore. Most Settings tests run
 * over TextStore, which keeps the INI document in a string. Each case can therefore seed the text
 * with IniAssign and inspect it afterwards, and the fixture tests repeat this over IniFileStore on
 * real files. Settings turns a missing, damaged or out-of-range value into its default, and keeps
 * a write failure until TakeWriteFailure collects it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/File.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"

namespace zelt {
namespace {

// Settings text kept in memory, through the same INI rules as the file.
struct TextStore : SettingsStore {
  std::string text;
  // When set, every Write fails and leaves text untouched, which drives the failure reporting of
  // Settings.
  bool failWrites = false;
  std::optional<std::string> Read(const std::string& s, const std::string& k) override {
    return IniLookup(text, s, k);
  }
  bool Write(const std::string& s, const std::string& k, const std::string& v) override {
    if (failWrites) return false;
    // IniAssign returns the whole new document, and the old text is replaced only on success.
    text = IniAssign(text, s, k, v);
    return true;
  }
};

// The text opens with a UTF-8 byte order mark and mixes CRLF and LF endings. Section and key names
// match without regard to case or surrounding blanks, and values lose their outer blanks unless
// quoted. A line without an equals sign counts as a key with an empty value.
TEST(IniText, LookupFollowsProfileRules) {
  const std::string text =
      "\xEF\xBB\xBF[Parameters]\r\n"
      "  language =  1  \r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Empty=\r\n"
      "NoEquals\r\n"
      "[Other]\n"
      "Language=0\n"
      "[ parameters ]\r\n"
      "Beep=0\r\n";
  EXPECT_EQ(IniLookup(text, "Parameters", "Language"), "1");  // case and blanks ignored
  EXPECT_EQ(IniLookup(text, "PARAMETERS", "quoted"), "  spaced  ");
  EXPECT_EQ(IniLookup(text, "Parameters", "Empty"), "");
  EXPECT_EQ(IniLookup(text, "Parameters", "NoEquals"), "");
  EXPECT_EQ(IniLookup(text, "Other", "Language"), "0");
  // A missing key or a missing section gives nullopt rather than an empty value, so callers can
  // tell absent from blank.
  EXPECT_EQ(IniLookup(text, "Parameters", "Missing"), std::nullopt);
  EXPECT_EQ(IniLookup(text, "Missing", "Language"), std::nullopt);
  EXPECT_EQ(IniLookup("", "Parameters", "Language"), std::nullopt);
}

TEST(IniText, AssignChangesOnlyItsOwnLine) {
  struct Case {
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  };
  const Case cases[] = {
      {"", "Parameters", "Language", "1", "[Parameters]\r\nLanguage=1\r\n"},
      // replaced in place, the foreign line ending and the comment kept
      {";c\n[Parameters]\nlanguage = 0\nBeep=1\n", "Parameters", "Language", "1",
       ";c\n[Parameters]\nLanguage=1\nBeep=1\n"},
      // a new key goes after the section's last key, before the blank line
      {"[Parameters]\r\nBeep=1\r\n\r\n[XML]\r\nFont=x\r\n", "Parameters", "Line", "0",
       "[Parameters]\r\nBeep=1\r\nLine=0\r\n\r\n[XML]\r\nFont=x\r\n"},
      // an unterminated last line is terminated before appending
      {"[Parameters]\r\nBeep=1", "Parameters", "Line", "0", "[Parameters]\r\nBeep=1\r\nLine=0\r\n"},
      {"[Parameters]\r\nBeep=1", "XML", "Font", "Arial",
       "[Parameters]\r\nBeep=1\r\n\r\n[XML]\r\nFont=Arial\r\n"},
      // a value cannot break into a second line
      {"", "XML", "Font", "Arial\r\n[Evil]", "[XML]\r\nFont=Arial\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IniAssign(c.before, c.section, c.key, c.value), c.after) << c.before;
}

// Only the part after the last dot of the last path component is replaced, and a name without a
// dot gets the extension appended. Both slash kinds separate components.
TEST(IniText, ReplaceExtension) {
  EXPECT_EQ(ReplaceExtension("C:\\Prog\\ZeltUnitType.exe", ".ini"), "C:\\Prog\\ZeltUnitType.ini");
  EXPECT_EQ(ReplaceExtension("C:\\a.b\\Zelt", ".log"), "C:\\a.b\\Zelt.log");
  EXPECT_EQ(ReplaceExtension("/x/y.tar.exe", ".ini"), "/x/y.tar.ini");
}

TEST(Hex, EncodeAndDecode) {
  // Encoding gives upper-case digits. Decoding takes either case but needs exactly two digits per
  // expected byte, and rejects any other character, an odd length, extra digits and empty text.
  EXPECT_EQ(HexEncode({0x00, 0x2C, 0xFF}), "002CFF");
  EXPECT_EQ(HexDecode("002cFf", 3), (std::vector<uint8_t>{0x00, 0x2C, 0xFF}));
  for (const char* bad : {"002CF", "002CFF0", "00 2CF", "0G2CFF", "", "-12CFF"})
    EXPECT_EQ(HexDecode(bad, 3), std::nullopt) << bad;
}

TEST(Settings, DefaultsFromEmptyStore) {
  TextStore store;
  Settings settings(store);
  const auto g = settings.ReadGeneral();
  EXPECT_EQ(g.language, zplEnglish);
  EXPECT_TRUE(g.runOne);
  EXPECT_TRUE(g.beep);
  EXPECT_TRUE(g.line);
  EXPECT_EQ(settings.ReadFontParameters(), DefaultFontParameters());
  const auto img = settings.ReadImage();
  EXPECT_TRUE(img.gifColor);
  EXPECT_EQ(img.jpgQuality, 100u);
  EXPECT_EQ(img.pngLevel, 6u);
  EXPECT_TRUE(img.pngColor);
  const auto xml = settings.ReadXml();
  EXPECT_EQ(xml.font, "Courier New");
  EXPECT_EQ(xml.styles, XmlViewerSettings::DefaultStyles());
  EXPECT_EQ(xml.fontSize, 10);
  EXPECT_EQ(xml.indent, 1);
}

// The value is eighteen hex digits, nine bytes; the damaged cases below show that any other length
// is refused.
TEST(Settings, DefaultFontParametersAreStoredAsDocumented) {
  TextStore store;
  Settings(store).WriteFontParameters(DefaultFontParameters());
  EXPECT_EQ(IniLookup(store.text, "Parameters", "FontParameters"), "0020292C242D213338");
}

TEST(Settings, DamagedValuesGiveDefaults) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Each case damages one stored value, and both readers are checked every time. The whole set of
  // font parameters or XML styles falls back together, not entry by entry.
  const Case cases[] = {
      {"Parameters", "FontParameters", "0020292C242D21333"},    // 17 digits
      {"Parameters", "FontParameters", "0020292C242D2133380"},  // 19 digits
      {"Parameters", "FontParameters", "0020292C242D2133ZZ"},   // not hex
      {"Parameters", "FontParameters", "F020292C242D213338"},   // style 15
      {"XML", "Parameters", "0C01090D0D330A0"},
      {"XML", "Parameters", "xx01090D0D330A01"},
  };
  for (const auto& c : cases) {
    TextStore store;
    store.text = IniAssign("", c.section, c.key, c.value);
    Settings settings(store);
    EXPECT_EQ(settings.ReadFontParameters(), DefaultFontParameters()) << c.value;
    const auto xml = settings.ReadXml();
    EXPECT_EQ(xml.styles, XmlViewerSettings::DefaultStyles()) << c.value;
    EXPECT_EQ(xml.fontSize, 10) << c.value;
    EXPECT_EQ(xml.indent, 1) << c.value;
  }
}

TEST(Settings, NumbersAreClampedAsDocumented) {
  struct Case {
    const char* quality;
    const char* level;
    uint32_t wantQuality, wantLevel;
  };
  // Quality keeps 0 to 100 and turns anything else, overflow and empty text included, into 100.
  // Level keeps 0 to 9 and turns anything else into its default 6, not into the nearest bound.
  // Blanks around a number are ignored, but trailing letters are not.
  const Case cases[] = {
      {"250", "-1", 100, 6},  {"0", "0", 0, 0},     {"100", "9", 100, 9}, {"101", "10", 100, 6},
      {"-5", "x", 100, 6},    {"75", " 3 ", 75, 3}, {"", "", 100, 6},     {"99999999999", "3a", 100, 6},
  };
  for (const auto& c : cases) {
    TextStore store;
    store.text = IniAssign(IniAssign("", "Image Params", "JPG_Quality", c.quality), "Image Params",
                           "PNG_Level", c.level);
    const auto img = Settings(store).ReadImage();
    EXPECT_EQ(img.jpgQuality, c.wantQuality) << c.quality;
    EXPECT_EQ(img.pngLevel, c.wantLevel) << c.level;
  }
}

TEST(Settings, BooleansReadAsIntegers) {
  struct Case {
    const char* value;
    bool want;  // default is true for RunOne
  };
  // Any whole number other than 0 reads as true, and text that is not a number keeps the default.
  const Case cases[] = {{"0", false}, {"1", true}, {"7", true}, {"-1", true}, {"no", true}, {"", true}};
  for (const auto& c : cases) {
    TextStore store;
    store.text = IniAssign("", "Parameters", "RunOne", c.value);
    EXPECT_EQ(Settings(store).ReadGeneral().runOne, c.want) << c.value;
  }
}

TEST(Settings, XmlSizeAndIndentFallBackSeparately) {
  TextStore store;
  // Parameters holds six style bytes, then the font size, then the indent, each as two hex digits;
  // the 0x48 used below is 72.
  store.text = IniAssign(IniAssign("", "XML", "Parameters", "200102030405" "07" "04"), "XML", "Font", "");
  auto xml = Settings(store).ReadXml();
  EXPECT_EQ(xml.font, "Courier New");           // empty font name
  EXPECT_EQ(xml.styles[0], (TextStyle{2, 0}));  // styles kept
  EXPECT_EQ(xml.fontSize, 10);                  // 7 is not a viewer size
  EXPECT_EQ(xml.indent, 1);                     // 4 is above 3
  // Rewriting only the Parameters line leaves the empty Font line in place.
  store.text = IniAssign(store.text, "XML", "Parameters", "200102030405" "48" "03");
  xml = Settings(store).ReadXml();
  EXPECT_EQ(xml.fontSize, 72);
  EXPECT_EQ(xml.indent, 3);
}

TEST(Settings, RoundTripAndLanguageSwitchedTwice) {
  TextStore store;
  Settings settings(store);
  GeneralSettings g;
  g.runOne = false;
  g.line = false;
  // WriteSwitches stores runOne, beep and line together; beep is left as GeneralSettings sets it
  // and reads back true.
  settings.WriteSwitches(g);
  // Writing the language twice must rewrite one Language line, not add a second one, so the text
  // ends with Language=0 and no Language=1.
  settings.WriteLanguage(zplRussian);
  settings.WriteLanguage(zplEnglish);
  FontParameters fp = DefaultFontParameters();
  fp[8] = {_fsItalic, _wscTeal};
  settings.WriteFontParameters(fp);
  XmlViewerSettings xml;
  xml.font = "Lucida Console";
  xml.fontSize = 14;
  xml.indent = 3;
  settings.WriteXml(xml);
  // The field order is gifColor, jpgQuality, pngLevel, pngColor, as the reads below confirm.
  ImageSettings img{false, 42, 9, false};
  settings.WriteImage(img);

  const auto g2 = settings.ReadGeneral();
  EXPECT_EQ(g2.language, zplEnglish);
  EXPECT_FALSE(g2.runOne);
  EXPECT_TRUE(g2.beep);
  EXPECT_FALSE(g2.line);
  EXPECT_EQ(settings.ReadFontParameters(), fp);
  const auto xml2 = settings.ReadXml();
  EXPECT_EQ(xml2.font, "Lucida Console");
  EXPECT_EQ(xml2.fontSize, 14);
  EXPECT_EQ(xml2.indent, 3);
  const auto img2 = settings.ReadImage();
  EXPECT_FALSE(img2.gifColor);
  EXPECT_EQ(img2.jpgQuality, 42u);
  EXPECT_EQ(img2.pngLevel, 9u);
  EXPECT_FALSE(img2.pngColor);
  EXPECT_EQ(store.text.find("Language=1"), std::string::npos);
  EXPECT_NE(store.text.find("Language=0\r\n"), std::string::npos);
}

// TakeWriteFailure reports whether a write failed and clears the mark. Two failed writes give a
// single true, and after that report a further failing write is not reported again.
TEST(Settings, WriteFailureIsReportedOnce) {
  TextStore store;
  store.failWrites = true;
  Settings settings(store);
  EXPECT_FALSE(settings.TakeWriteFailure());
  settings.WriteLanguage(zplRussian);
  settings.WriteSwitches({});
  EXPECT_TRUE(settings.TakeWriteFailure());
  settings.WriteLanguage(zplEnglish);
  EXPECT_FALSE(settings.TakeWriteFailure());
}

// Files live in a folder of the test's own working directory, never the shared temp folder.
class IniFileStoreTest : public ::testing::Test {
 protected:
  // Removing the folder first clears any files that an aborted earlier run left behind.
  void SetUp() override {
    dir_ = std::filesystem::current_path() / "settings_test_files";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "ZeltUnitType.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  std::string path_;
};

// Reading a missing file gives nullopt without creating it. The store reads the file again on each
// write, so after the deletion the next write starts from empty text.
TEST_F(IniFileStoreTest, MissingFileIsCreatedByFirstWrite) {
  IniFileStore store(path_);
  EXPECT_EQ(store.Read("Parameters", "Language"), std::nullopt);
  ASSERT_TRUE(store.Write("Parameters", "Language", "1"));
  EXPECT_EQ(ReadFileBytes(path_), "[Parameters]\r\nLanguage=1\r\n");
  std::filesystem::remove(path_);  // deleted while running: the next write starts afresh
  ASSERT_TRUE(store.Write("Parameters", "Beep", "0"));
  EXPECT_EQ(ReadFileBytes(path_), "[Parameters]\r\nBeep=0\r\n");
}

TEST_F(IniFileStoreTest, GarbageFileGivesDefaultsAndSurvivesWrites) {
  std::string garbage;
  // These bytes are fixed and repeatable; because 7919 is odd, every run of 256 of them holds each
  // byte value once.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
  ASSERT_TRUE(WriteFileBytes(path_, garbage));
  IniFileStore store(path_);
  Settings settings(store);
  EXPECT_EQ(settings.ReadFontParameters(), DefaultFontParameters());
  settings.WriteLanguage(zplRussian);
  EXPECT_FALSE(settings.TakeWriteFailure());
  EXPECT_EQ(settings.ReadGeneral().language, zplRussian);
  const auto after = ReadFileBytes(path_);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->substr(0, garbage.size()), garbage);  // the foreign bytes are kept
}

TEST_F(IniFileStoreTest, UnwritableFileFailsWithoutLosingIt) {
  // A folder in place of the file: it can be neither read nor replaced.
  std::filesystem::create_directories(path_);
  IniFileStore store(path_);
  Settings settings(store);
  // Reading a folder yields the defaults, and the failed write leaves the folder as it was.
  EXPECT_EQ(settings.ReadGeneral().language, zplEnglish);
  settings.WriteLanguage(zplRussian);
  EXPECT_TRUE(settings.TakeWriteFailure());
  EXPECT_TRUE(std::filesystem::is_directory(path_));
}

}  // namespace
}  // namespace zelt
