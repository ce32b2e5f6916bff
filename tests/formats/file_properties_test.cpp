// The file properties report: kinds, row rules, the header readers on small fixtures made by
// ffmpeg, cjpeg, ImageMagick, icotool and mutagen, and every fixture cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/File.h"
#include "formats/FileProperties.h"
#include "formats/MediaHeaders.h"
#include "ui/Language.h"

using namespace zelt;
using namespace zelt::formats;

namespace {

// Fixtures are found through the source directory given at build time, so the tests do not depend
// on the working directory.
const std::string kFixtures = std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/props/";

// caption (without ": ") → value of its first row
std::map<std::string, std::string> Rows(const PropertiesReport& report) {
  std::map<std::string, std::string> rows;
  for (const SummaryRow& row : report.rows) {
    std::string caption = row.caption;
    // Only a trailing ": " is stripped, so a caption without it, such as the single-space
    // continuation row, is kept as it is.
    if (caption.size() >= 2 && caption.compare(caption.size() - 2, 2, ": ") == 0) caption.resize(caption.size() - 2);
    // emplace does not overwrite, so when a caption repeats, the first row's value stays.
    rows.emplace(caption, row.value);
  }
  return rows;
}

// Every fixture report uses the 1252 code page, and no binary type unless one is passed.
PropertiesReport Report(const std::string& name, int binaryType = kNoBinaryType) {
  return BuildPropertiesReport(kFixtures + name, binaryType, Mp3CodePage::k1252);
}

// Restores the interface language on scope exit, so a failing assertion cannot leave a later test
// in another language.
class LanguageScope {
 public:
  explicit LanguageScope(tZeltParam_Language language) : saved_(InterfaceLanguage()) {
    SetInterfaceLanguage(language);
  }
  ~LanguageScope() { SetInterfaceLanguage(saved_); }

 private:
  tZeltParam_Language saved_;
};

TEST(FileProperties, KindFromExtensionConfirmedBySignature) {
  // The length is given because the signature holds zero bytes that would end a plain C string.
  const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  struct Case {
    const char* name;
    std::string head;
    FilePropertyKind kind;
  } cases[] = {{"a.avi", "RIFFxxxxAVI ", fpkAvi},  {"a.AVI", "RIFX", fpkOther},
               {"a.mp3", "", fpkMp3},              {"a.Ico", "", fpkIco},
               {"a.bmp", "BM", fpkBmp},            {"a.bmp", "MB", fpkOther},
               {"a.jpg", "\xFF\xD8\xFF", fpkJpg},  {"a.jpeg", "\xFF\xD8\xFF", fpkJpeg},
               {"a.jpg", "\xFF\xD8", fpkOther},    {"a.gif", "GIF89a", fpkGif},
               {"a.png", png, fpkPng},             {"a.png", png.substr(0, 12) + "IDAT", fpkOther},
               {"a.pif", "", fpkPif},              {"a.exe", "", fpkExe},
               {"dir.avi/a", "RIFF", fpkOther},    {"a.txt", "", fpkOther}};
  for (const Case& c : cases) EXPECT_EQ(FileKindOf(c.name, &c.head), c.kind) << c.name;
  // With no head bytes the extension alone decides.
  EXPECT_EQ(FileKindOf("unreadable.bmp", nullptr), fpkBmp);
}

TEST(FileProperties, RowRules) {
  SummaryRows rows;
  rows.Add("Caption: ", "  ");
  rows.Add("", "");
  rows.AddNumber("N: ", "");
  rows.AddNumber("N: ", "5");
  rows.AddHeading("Head");
  // Of the five additions only three rows may remain, in the order checked below: a row with an
  // empty caption, a row flagged as a number, and a heading.
  ASSERT_EQ(rows.Rows().size(), 3u);
  EXPECT_EQ(rows.Rows()[0].caption, "");
  EXPECT_TRUE(rows.Rows()[1].number);
  EXPECT_TRUE(rows.Rows()[2].heading);
}

TEST(FileProperties, FixtureRows) {
  struct Case {
    const char* file;
    std::map<std::string, std::string> expected;
  } cases[] = {
      {"av.avi", {{"Width", "16 pixel"}, {"Frame rate", "5 frames/second"}, {"Duration", "00:00:01"},
                  {"Bit Rate", "64 kBit/s"}, {"AudioFormat", "MPEG Layer-3"}, {"Compression", "MJPG"}}},
      {"audio.avi", {{"AudioFormat", "PCM"}, {"Bit Rate", "31 kBit/s"}}},
      {"video.avi", {{"Height", "16 pixel"}, {"Compression", "MJPG"}}},
      {"q50.jpg", {{"Width", "16 pixel"}, {"Height", "12 pixel"}, {"Compression", "50%"},
                   {"Pixel format", "24  bit"}, {"Color scale", "RGB"}}},
      {"gray.jpg", {{"Compression", "85%"}, {"Pixel format", "8  bit"}, {"Color scale", "Grayscale"}}},
      {"anim.gif", {{"Width", "4 pixel"}, {"Looping", "True"}, {"Repeat count", "2"},
                    {"Comment", "two"}, {" ", "lines"}, {"Version", "89a"}}},
      {"p.png", {{"Width", "5 pixel"}, {"Height", "3 pixel"}}},
      {"b.bmp", {{"Width", "6 pixel"}, {"Horizontal resolution", "300 DPI"}, {"Bit Depth", "24"},
                 {"Frame count", "1"}}},
      {"icon.ico", {{"Width", "8 pixel"}, {"Icon count", "1"}, {"Color count", "2"}, {"Bit count", "1"}}},
      {"arrow.cur", {{"Cursor count", "1"}, {"X - Hot spot", "3"}, {"Y - Hot spot", "5"}}},
      {"tags.mp3", {{"Title", "Песня"}, {"Performer", "Artist"}, {"Genre", "Rock"}, {"Comment", "Note"}}},
  };
  for (const Case& c : cases) {
    const PropertiesReport report = Report(c.file);
    EXPECT_TRUE(report.media) << c.file;
    const auto rows = Rows(report);
    for (const auto& [caption, value] : c.expected) {
      const auto found = rows.find(caption);
      EXPECT_TRUE(found != rows.end() && found->second == value)
          << c.file << " " << caption << ": " << (found == rows.end() ? "<none>" : found->second);
    }
  }
  // Without video there are no video rows, without audio no audio rows.
  EXPECT_EQ(Rows(Report("audio.avi")).count("Frame rate"), 0u);
  EXPECT_EQ(Rows(Report("video.avi")).count("AudioFormat"), 0u);
}

TEST(FileProperties, ExecutableAndPifRows) {
  // The same PIF file gives different executable types for binary type 3 and 5, so that text comes
  // from the argument passed in.
  const auto rows = Rows(Report("game.pif", 3));
  EXPECT_EQ(rows.at("Type executable"), "Program Information File");
  EXPECT_EQ(rows.at("Title"), "Old title");
  EXPECT_EQ(rows.at("File name"), "C:\\GAME.EXE");
  EXPECT_EQ(rows.at("Directory"), "C:\\GAME");
  EXPECT_FALSE(Report("game.pif").executable);
  // Without a binary type a PIF file gives neither the executable flag nor any rows.
  EXPECT_TRUE(Report("game.pif").rows.empty());
  EXPECT_EQ(Rows(Report("game.pif", 5)).at("Type executable"), "OS/2 16 bit");
}

// Builds a RIFF chunk with a little-endian 32-bit size that counts only the data; odd data gets
// one zero pad byte, so 3 bytes of data make an 11-byte chunk.
std::string RiffChunk(const std::string& id, const std::string& data) {
  std::string size(4, '\0');
  for (int i = 0; i < 4; ++i) size[i] = static_cast<char>(data.size() >> (8 * i));
  return id + size + data + (data.size() % 2 ? std::string(1, '\0') : "");
}

// Little-endian 32-bit value, as RIFF and bitmap headers store it.
std::string U32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

TEST(FileProperties, AviStreamsInAnyOrderAndZeroTimes) {
  // Frame time sits at offset 0 and the frame count at offset 16, with width and height at 32 and
  // 36; 40000 per frame gives 25 frames per second, and 100 frames make 4 seconds.
  auto avih = [](uint32_t frameTime, uint32_t frames) {
    return RiffChunk("avih", U32(frameTime) + std::string(12, '\0') + U32(frames) + std::string(12, '\0') +
                                 U32(320) + U32(240) + std::string(16, '\0'));
  };
  // The audio stream list comes before the video one; its format block stores 24000 bytes per
  // second, which is expected to show as 192 kBit/s.
  const std::string audio = RiffChunk("LIST", "strl" + RiffChunk("strh", "auds" + std::string(52, '\0')) +
                                                  RiffChunk("strf", std::string("\x55\0\1\0", 4) + U32(44100) + U32(24000) + std::string(6, '\0')));
  // The handler code after "vids" is what becomes the video codec name checked below.
  const std::string video = RiffChunk("LIST", "strl" + RiffChunk("strh", "vidsdiv3" + std::string(48, '\0')) +
                                                  RiffChunk("strf", std::string(40, '\0')));
  auto file = [](const std::string& header) {
    // The body starts with the form type, and the RIFF size counts the whole body.
    const std::string body = "AVI " + RiffChunk("LIST", "hdrl" + header) + RiffChunk("LIST", "movi");
    return "RIFF" + U32(static_cast<uint32_t>(body.size())) + body;
  };
  const std::string bytes = file(avih(40000, 100) + audio + video);
  const auto avi = ReadAviHeader(ByteView(bytes));
  ASSERT_TRUE(avi);
  EXPECT_TRUE(avi->hasAudio && avi->hasVideo);
  EXPECT_EQ(avi->videoCodec, "MPEG4 v3");
  EXPECT_DOUBLE_EQ(avi->frameRate, 25);
  EXPECT_EQ(avi->durationText, "00:00:04");
  EXPECT_EQ(AviAudioBitRateText(avi->audioBytesPerSecond, "kBit/s"), "192 kBit/s");
  // A zero frame time or a zero frame count must give duration 0 and no text, rather than a
  // division by zero.
  for (const std::string& header : {avih(0, 100), avih(40000, 0)}) {
    const std::string zero = file(header + video);
    const auto z = ReadAviHeader(ByteView(zero));
    ASSERT_TRUE(z);
    EXPECT_EQ(z->duration, 0);
    EXPECT_EQ(z->durationText, "");
  }
  // A RIFF file of another form type is not read as AVI.
  EXPECT_FALSE(ReadAviHeader(ByteView(std::string("RIFF\0\0\0\0WAVE", 12))));
  // Each bit-rate window shows its own rate.
  EXPECT_EQ(AviAudioBitRateText(8000, "kBit/s"), "64 kBit/s");
  EXPECT_EQ(AviAudioBitRateText(32000, "kBit/s"), "256 kBit/s");
  EXPECT_EQ(AviAudioBitRateText(40000, "kBit/s"), "313 kBit/s");
  // An unknown format tag gives the fallback name with the tag in parentheses.
  EXPECT_EQ(AviAudioFormatName(7, "Unknown"), "Unknown (7)");
}

TEST(FileProperties, BitmapHeaders) {
  auto write = [](const std::string& bytes) {
    // Every call overwrites the same temporary file, which the last line of the test deletes.
    const std::string path = testing::TempDir() + "zelt_props.bmp";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  // Core header: 16-bit width and height, no resolution (96 DPI).
  std::string core = "BM" + std::string(12, '\0') + U32(12) + std::string("\x20\0\x10\0\1\0\x18\0", 8);
  auto rows = Rows(BuildPropertiesReport(write(core), kNoBinaryType, Mp3CodePage::k1252));
  EXPECT_EQ(rows.at("Width"), "32 pixel");
  EXPECT_EQ(rows.at("Height"), "16 pixel");
  EXPECT_EQ(rows.at("Bit Depth"), "24");
  EXPECT_EQ(rows.at("Vertical resolution"), "96 DPI");
  // A top-down bitmap (negative height) and zero resolution fields.
  std::string info = "BM" + std::string(12, '\0') + U32(40) + U32(10) + U32(static_cast<uint32_t>(-7)) +
                     std::string("\1\0\x08\0", 4) + std::string(8, '\0') + U32(0) + U32(0);
  rows = Rows(BuildPropertiesReport(write(info), kNoBinaryType, Mp3CodePage::k1252));
  // The report shows the magnitude of a negative height.
  EXPECT_EQ(rows.at("Height"), "7 pixel");
  EXPECT_EQ(rows.at("Horizontal resolution"), "96 DPI");
  // Writing an empty string first leaves a path to delete.
  std::remove(write("").c_str());
}

TEST(FileProperties, VersionLabelsSortedInTheInterfaceLanguage) {
  std::vector<std::string> labels;
  {
    LanguageScope russian(zplRussian);
    // Labels are collected while Russian is active, so the order is the Russian sort and not the
    // English one.
    for (const auto& label : SortedVersionLabels()) labels.push_back(label.first);
  }
  const std::vector<std::string> expected = {
      "Авторское право", "Версия продукта", "Версия файла", "Внутреннее имя",
      "Имя продукта", "Исходное имя файла", "Комментарии", "Компания",
      "Описание файла", "Товарные знаки", "Язык"};
  EXPECT_EQ(labels, expected);
  // This scope lasts to the end of the test, so English is active for both calls below.
  LanguageScope english(zplEnglish);
  EXPECT_EQ(SortedVersionLabels().front().first, "Comments");
  EXPECT_EQ(SortedVersionLabels().back().first, "Trademarks");
}

TEST(FileProperties, VersionSectionOfAProgram) {
  LanguageScope russian(zplRussian);
  // Binary type 0 is expected to show as Win32.
  const PropertiesReport report = BuildPropertiesReport(
      std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/pe/res32.exe", 0, Mp3CodePage::k1251);
  EXPECT_TRUE(report.executable && report.version);
  EXPECT_FALSE(report.media);
  std::vector<std::string> captions;
  // Caption and value are joined, so an empty entry means a row with neither, which marks the
  // edges of the version block.
  for (const SummaryRow& row : report.rows) captions.push_back(row.caption + row.value);
  ASSERT_GE(captions.size(), 6u);
  EXPECT_EQ(captions[0], "Тип исполняемого: Win32");
  EXPECT_EQ(captions[1], "");
  // The version rows follow the Russian label order, so "Авторское право" comes before "Версия
  // файла".
  EXPECT_EQ(captions[2], "Авторское право: (c) nobody");
  EXPECT_EQ(captions[3], "Версия файла: 1.2.3.4 (fixture)");
  EXPECT_NE(std::find(captions.begin(), captions.end(), "Атрибуты модуля: Debug"), captions.end());
  EXPECT_EQ(captions.back(), "");
}

TEST(FileProperties, DateTimeText) {
  LanguageScope english(zplEnglish);
  const DateTimeParts t{2024, 3, 5, 2, 14, 3, 9};
  // Day and second are zero-padded to two digits (5 becomes 05, 3 becomes 03).
  EXPECT_EQ(FileDateTimeText(t, true), "Tuesday, March 05, 2024, 14:03:09");
  EXPECT_EQ(FileDateTimeText(t, false), "Tuesday, March 05, 2024");
}

TEST(FileProperties, EveryFixtureCutAtEvery7thByte) {
  const std::string cutDir = testing::TempDir() + "zelt_props_cuts/";
  std::filesystem::create_directories(cutDir);
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
    const std::string name = entry.path().filename().string();
    // The row count of the intact file is the upper bound for each of its cuts.
    const std::string bytes = *ReadFileBytes(entry.path().string());
    const size_t full = Report(name, 3).rows.size();
    // The cut copy keeps the fixture's extension, so the same reader is chosen from its name.
    const std::string cut = cutDir + "cut" + entry.path().extension().string();
    // Cuts run from 0 bytes up to but not including the full size, in steps of 7.
    for (size_t size = 0; size < bytes.size(); size += 7) {
      std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes.substr(0, size);
      size_t rows = 0;
      EXPECT_NO_THROW(rows = BuildPropertiesReport(cut, 3, Mp3CodePage::k1252).rows.size()) << name << size;
      EXPECT_LE(rows, full) << name << " cut at " << size;
    }
    // Reading the reports must leave the fixture itself unchanged.
    EXPECT_EQ(*ReadFileBytes(entry.path().string()), bytes);
  }
  std::filesystem::remove_all(cutDir);
}

}  // namespace
