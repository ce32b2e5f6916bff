/*
 * Builds the summary rows of a file's properties dialog. BuildPropertiesReport reads the first
 * kMediaHeaderBytes bytes and closes the file. It then decides the kind from the extension checked
 * against a leading signature, and adds rows in a fixed order: executable type, version resource,
 * then media details. SummaryRows drops any row that has a caption but a blank value, so the
 * helpers add fields without testing them. Fixed-offset media fields are read from zero-filled
 * copies of the header bytes, so short files give zeros instead of throwing.
 */
#include "formats/FileProperties.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Numbers.h"
#include "base/File.h"
#include "formats/MediaHeaders.h"
#include "formats/VersionInfo.h"
#include "ui/Language.h"
#include "shell/Startup.h"
#include "shell/TextTables.h"
#include "text/CodePages.h"
#include "text/RussianText.h"

namespace zelt::formats {
namespace {

const TextPair kWidth = {"Width", "Ширина"}, kHeight = {"Height", "Высота"},
               kPixel = {" pixel", " пиксель"}, kBit = {" bit", " бит"},
               kKBits = {"kBit/s", "Кбит/сек"}, kUnknown = {"Unknown", "Неизвестно"},
               kTitle = {"Title", "Название"}, kComment = {"Comment", "Комментарий"},
               kVersion = {"Version", "Версия"}, kColorCount = {"Color count", "Количество цветов"},
               kBitRate = {"Bit Rate", "Скорость звука"}, kCompression = {"Compression", "Сжатие"},
               kPixelFormat = {"Pixel format", "Формат пикселей"};

// Strips bytes up to and including space, control characters too. The cast to uint8_t keeps high
// bytes of Cyrillic or UTF-8 text from counting as blanks.
std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<uint8_t>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<uint8_t>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string Count(int64_t value) { return FormatCount(value, ","); }

// The first bytes of a file, zero-filled to `size` when it is shorter.
std::string Head(const std::string& bytes, size_t size) {
  // Zero-filling to `size` keeps the fixed-offset substr and ByteView reads below inside the
  // string even for tiny files. For example, a 10-byte icon is read as 22 bytes.
  std::string head = bytes.substr(0, size);
  head.resize(size, '\0');
  return head;
}

void SizeRows(SummaryRows& rows, uint32_t width, uint32_t height) {
  rows.Add(Tr(kWidth) + ": ", std::to_string(width) + Tr(kPixel));
  rows.Add(Tr(kHeight) + ": ", std::to_string(height) + Tr(kPixel));
}

void ExecutableRows(SummaryRows& rows, int binaryType, FilePropertyKind kind,
                    const std::string& bytes, Mp3CodePage codePage) {
  static const char* const kTypes[] = {"Win32", "DOS", "Win16", "Program Information File", "POSIX",
                                       nullptr, "Win64"};
  // Indexed by binaryType 0 to 6, the range the caller checks. Slot 5 holds no text and is
  // replaced by the OS/2 wording here.
  const std::string type = binaryType == 5 ? "OS/2 16" + Tr({" bit", "-битный"}) : kTypes[binaryType];
  rows.Add(Tr({"Type executable", "Тип исполняемого"}) + ": ", type);
  rows.AddBlank();
  // Only PIF files go on to list title, file name and directory.
  if (kind != fpkPif) return;
  // 441 bytes cover the last field read here: 64 bytes from offset 101.
  const std::string pif = Head(bytes, 441);
  rows.Add(Tr(kTitle) + ": ", Trimmed(DecodeSingleByte(pif.substr(2, 30), codePage)));
  rows.Add(Tr({"File name", "Имя файла"}) + ": ", Trimmed(DecodeSingleByte(pif.substr(36, 63), codePage)));
  rows.Add(Tr({"Directory", "Директория"}) + ": ", Trimmed(DecodeSingleByte(pif.substr(101, 64), codePage)));
}

const TextPair kVersionLabels[11] = {
    {"Company", "Компания"},           {"File Description", "Описание файла"},
    {"File Version", "Версия файла"},  {"Internal Name", "Внутреннее имя"},
    {"Copyright", "Авторское право"},  {"Original Filename", "Исходное имя файла"},
    {"Product Name", "Имя продукта"},  {"Product Version", "Версия продукта"},
    {"Comments", "Комментарии"},       {"Trademarks", "Товарные знаки"},
    {"Language", "Язык"}};

void VersionRows(SummaryRows& rows, const tFileProperty& p) {
  for (const auto& [label, index] : SortedVersionLabels())
    rows.Add(label + ": ", index < kVersionKeyCount ? p.strings[index] : p.language);
  rows.Add(Tr({"Sub type", "Подкатегория"}) + ": ", p.fileKind);
  const std::pair<bool, const char*> flags[] = {
      {p.debugBuild, "Debug"},      {p.infoInferred, "Info inferred"}, {p.patched, "Patched"},
      {p.preRelease, "Pre-realease"}, {p.privateBuild, "Private build"}, {p.specialBuild, "Special build"}};
  bool first = true;
  for (const auto& [set, name] : flags) {
    if (!set) continue;
    // Only set flags are listed. The caption goes on the first one and later rows get an empty
    // caption, which Add keeps.
    rows.Add(first ? Tr({"Module attributes", "Атрибуты модуля"}) + ": " : "", name);
    first = false;
  }
  rows.AddBlank();
}

void AviRows(SummaryRows& rows, const tVideoHeader_AVI& avi) {
  const std::string kbits = Tr(kKBits);
  if (avi.hasVideo) {
    rows.AddHeading(Tr({"Image", "Изображение"}));
    SizeRows(rows, avi.width, avi.height);
    rows.AddBlank();
  }
  if (avi.hasAudio) {
    rows.AddHeading(Tr({"Audio", "Аудио"}));
    rows.AddNumber(Tr({"Duration", "Продолжительность"}) + ": ", avi.durationText);
    rows.Add(Tr(kBitRate) + ": ", AviAudioBitRateText(avi.audioBytesPerSecond, kbits));
    rows.Add(Tr({"Audio", "Аудио"}) + Tr({"Format", "Формат"}) + ": ",
             AviAudioFormatName(avi.audioFormatTag, Tr(kUnknown)));
    rows.AddBlank();
  }
  if (avi.hasVideo) {
    rows.AddHeading(Tr({"Video", "Видео"}));
    // A frame rate of zero or less gives no row.
    if (avi.frameRate > 0)
      rows.Add(Tr({"Frame rate", "Частота кадров"}) + ": ",
               Count(std::llround(avi.frameRate)) + " " + Tr({"frames/second", "кадр/сек"}));
    // The video bit rate row is added only when the file has a positive duration.
    if (avi.duration > 0)
      rows.Add(Tr(kBitRate) + ": ", Count(std::llround(avi.videoBitRate)) + " " + kbits);
    rows.Add(Tr(kCompression) + ": ", avi.videoCodec);
  }
}

// The genre the file holds: the name of the ID3v2 number, else its word, else the ID3v1
// byte's name; empty when there is none.
std::string GenreShown(const Mp3Tags& tags, tZeltParam_Language language) {
  // An ID3v2 genre number within the genre table wins. Otherwise a stored genre equal to the name
  // of byte 255 counts as no genre.
  if (tags.id3v2 && tags.zap.genreNumber < kMp3GenreCount)
    return Mp3GenreName(static_cast<uint8_t>(tags.zap.genreNumber), language);
  return tags.zap.genre == Mp3GenreName(255, language) ? "" : tags.zap.genre;
}

void Mp3Rows(SummaryRows& rows, const Mp3Tags& tags) {
  const tMp3Zap& z = tags.zap;
  // Files without a tag give no rows; empty fields are dropped by Add.
  if (!z.found) return;
  const std::pair<TextPair, std::string> fields[] = {
      {kTitle, z.title},
      {{"Performer", "Исполнитель"}, z.performer},
      {{"Album", "Альбом"}, z.album},
      {{"Year", "Год"}, z.year},
      {{"Track", "Трек"}, z.track},
      {{"Genre", "Жанр"}, GenreShown(tags, InterfaceLanguage())},
      {kComment, z.comment},
      {{"Composer", "Композитор"}, z.composer},
      {{"Encoder", "Кодировщик"}, z.encoder},
      {{"Copyright", "Авторское право"}, z.copyright},
      {{"Language", "Язык"}, z.language},
      {{"Link", "Ссылка"}, z.link}};
  for (const auto& [label, value] : fields) rows.Add(Tr(label) + ": ", value);
}

void IconRows(SummaryRows& rows, const std::string& bytes, bool cursor) {
  const std::string h = Head(bytes, 22);
  const ByteView v(h);
  // A width or height byte of 0 stands for 256 pixels.
  SizeRows(rows, v.U8(6) ? v.U8(6) : 256, v.U8(7) ? v.U8(7) : 256);
  const uint8_t colors = v.U8(8);
  if (cursor) {
    rows.Add(Tr({"Cursor count", "Количество курсоров"}) + ": ", std::to_string(v.U16(4)));
    rows.Add(Tr(kColorCount) + ": ", std::to_string(colors));
    rows.Add(Tr({"X - Hot spot", "X - Горячая точка"}) + ": ", std::to_string(v.U16(10)));
    rows.Add(Tr({"Y - Hot spot", "Y - Горячая точка"}) + ": ", std::to_string(v.U16(12)));
    return;
  }
  rows.Add(Tr({"Icon count", "Количество иконок"}) + ": ", std::to_string(v.U16(4)));
  rows.Add(Tr(kColorCount) + ": ", colors == 0 ? "256" : std::to_string(colors));
  rows.Add(Tr({"Planes", "Плоскостей"}) + ": ", std::to_string(v.U16(10)));
  rows.Add(Tr({"Bit count", "Разрядность"}) + ": ", std::to_string(v.U16(12)));
}

std::string Dpi(uint32_t pixelsPerMetre) {
  // Pixels per metre times 0.0254 gives dots per inch; for example, 3780 gives 96. A zero field is
  // shown as 96 DPI.
  return std::to_string(pixelsPerMetre ? std::lround(pixelsPerMetre * 0.0254) : 96) + " DPI";
}

void BitmapRows(SummaryRows& rows, const std::string& bytes) {
  const std::string h = Head(bytes, 54);
  const ByteView v(h);
  // A header size of 12 selects the old layout with 16-bit width and height at 18 and 20;
  // otherwise both are 32-bit at 18 and 22.
  const bool core = v.U32(14) == 12;  // BITMAPCOREHEADER: 16-bit fields
  const int32_t height = core ? v.U16(20) : static_cast<int32_t>(v.U32(22));
  // The height is widened before std::abs so that the most negative 32-bit value does not
  // overflow; negative heights mark top-down bitmaps.
  SizeRows(rows, core ? v.U16(18) : v.U32(18), static_cast<uint32_t>(std::abs(int64_t{height})));
  rows.Add(Tr({"Horizontal resolution", "Горизонтальное разрешение"}) + ": ", Dpi(core ? 0 : v.U32(38)));
  rows.Add(Tr({"Vertical resolution", "Вертикальное разрешение"}) + ": ", Dpi(core ? 0 : v.U32(42)));
  rows.Add(Tr({"Bit Depth", "Глубина цвета"}) + ": ", std::to_string(core ? v.U16(24) : v.U16(28)));
  rows.Add(Tr({"Frame count", "Количество кадров"}) + ": ", std::to_string(core ? v.U16(22) : v.U16(26)));
}

void JpegRows(SummaryRows& rows, const JpegHeader& jpeg) {
  SizeRows(rows, jpeg.width, jpeg.height);
  // One component is treated as 8-bit grayscale; any other count as 24-bit RGB.
  rows.Add(Tr(kPixelFormat) + ": ", (jpeg.components == 1 ? "8 " : "24 ") + Tr(kBit));
  rows.Add(Tr({"Scale", "Масштаб"}) + ": ", Tr({"Full size", "Полный размер"}));
  rows.Add(Tr({"Color scale", "Цветовая шкала"}) + ": ",
           jpeg.components == 1 ? Tr({"Grayscale", "Шкала серого"}) : "RGB");
  rows.Add(Tr({"Performance", "Исполнение"}) + ": ", Tr({"Best quality", "Лучшее качество"}));
  if (jpeg.quality > 0) rows.Add(Tr(kCompression) + ": ", std::to_string(jpeg.quality) + "%");
}

void GifRows(SummaryRows& rows, const GifHeader& gif, Mp3CodePage codePage) {
  SizeRows(rows, gif.width, gif.height);
  rows.Add(Tr({"Looping", "Циклы"}) + ": ", gif.looping ? "True" : "False");
  rows.Add(Tr({"Repeat count", "Количество повторений"}) + ": ", std::to_string(gif.repeatCount));
  const int bits = gif.bitsPerPixel;
  // Bit depths are shown in buckets: 1 stays 1, 2 to 4 show as 4, and 5 or more show as 8.
  rows.Add(Tr(kPixelFormat) + ": ", bits == 0   ? Tr(kUnknown)
                                    : bits == 1 ? "1 " + Tr(kBit)
                                    : bits <= 4 ? "4 " + Tr(kBit)
                                                : "8 " + Tr(kBit));
  bool first = true;
  for (const std::string& comment : gif.comments) {
    std::string text = DecodeSingleByte(comment, codePage);
    // Splits each comment at CR, LF or CRLF into its own row, and only the first row carries the
    // caption. The " " caption trims to empty, so blank lines are kept, and an empty comment still
    // yields one row. Example: "a\r\nb" gives rows "a" and "b".
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find_first_of("\r\n", start);
      if (end == std::string::npos) end = text.size();
      rows.Add(first ? Tr(kComment) + ": " : " ", text.substr(start, end - start));
      first = false;
      // After the last piece, `end` equals the size and `start` passes it, which ends the loop.
      start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
  }
  rows.Add(Tr(kVersion) + ": ", gif.version == "Unknown" ? Tr(kUnknown) : gif.version);
}

void PngRows(SummaryRows& rows, const PngHeader& png) {
  SizeRows(rows, png.width, png.height);
  // A negative compression level means none was found and gives no row.
  if (png.compressionLevel >= 0)
    rows.AddNumber(Tr({"Compression level", "Уровень сжатия"}) + ": ", std::to_string(png.compressionLevel));
}

void MediaRows(SummaryRows& rows, FilePropertyKind kind, const std::string& path,
               const std::string& bytes, Mp3CodePage codePage) {
  const ByteView view(bytes);
  switch (kind) {
    case fpkAvi:
      // Each header reader returns an empty result for data it cannot parse, and then no rows are
      // added.
      if (const auto avi = ReadAviHeader(view)) AviRows(rows, *avi);
      break;
    case fpkMp3: {
      Mp3Tags tags;
      // MP3 tags are read through the path rather than from the header bytes already read.
      if (ReadMp3File(path, codePage, InterfaceLanguage(), &tags)) Mp3Rows(rows, tags);
      break;
    }
    case fpkIco: case fpkCur: IconRows(rows, bytes, kind == fpkCur); break;
    case fpkBmp: BitmapRows(rows, bytes); break;
    case fpkJpg: case fpkJpeg:
      if (const auto jpeg = ReadJpegHeader(view)) JpegRows(rows, *jpeg);
      break;
    case fpkGif:
      if (const auto gif = ReadGifHeader(view)) GifRows(rows, *gif, codePage);
      break;
    case fpkPng:
      if (const auto png = ReadPngHeader(view)) PngRows(rows, *png);
      break;
    default: break;
  }
}

}  // namespace

FilePropertyKind FileKindOf(const std::string& fileName, const std::string* head) {
  static const char* const kExtensions[] = {"",     ".AVI", ".MP3", ".ICO", ".CUR",
                                            ".BMP", ".JPG", ".JPEG", ".GIF", ".PNG",
                                            ".BAT", ".PIF", ".CMD", ".COM", ".EXE"};
  const size_t dot = fileName.rfind('.');
  const size_t slash = fileName.find_last_of("/\\");
  // A dot before the last slash or backslash belongs to a folder name, so the file has no
  // extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fpkOther;
  std::string extension = fileName.substr(dot);
  // Upper-cases ASCII only, so ".jpg" matches ".JPG".
  for (char& c : extension) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  int kind = 0;
  for (int k = 1; k <= fpkExe; ++k)
    if (extension == kExtensions[k]) kind = k;
  // Without header bytes the kind comes from the extension alone.
  if (!head) return static_cast<FilePropertyKind>(kind);
  // A file must begin with these 16 bytes to count as PNG.
  static const std::string kPng("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  const std::string signature = kind == fpkAvi ? "RIFF" : kind == fpkBmp ? "BM"
                              : kind == fpkJpg || kind == fpkJpeg ? "\xFF\xD8\xFF"
                              : kind == fpkGif ? "GIF" : kind == fpkPng ? kPng : "";
  // Kinds without a signature compare zero bytes and always pass. A header shorter than its
  // signature fails and gives fpkOther.
  if (head->compare(0, signature.size(), signature) != 0) return fpkOther;
  return static_cast<FilePropertyKind>(kind);
}

void SummaryRows::Add(const std::string& caption, const std::string& value) {
  // Rows with an empty or blank caption are kept even when the value is blank; this is what
  // continuation rows rely on.
  if (!Trimmed(caption).empty() && Trimmed(value).empty()) return;
  rows_.push_back({caption, value});
}

void SummaryRows::AddHeading(const std::string& caption) {
  rows_.push_back({caption, "", true, false});
}

// Same filtering as Add, but the row is flagged as a number.
void SummaryRows::AddNumber(const std::string& caption, const std::string& value) {
  if (!Trimmed(caption).empty() && Trimmed(value).empty()) return;
  rows_.push_back({caption, value, false, true});
}

std::vector<std::pair<std::string, int>> SortedVersionLabels() {
  std::vector<std::pair<std::string, int>> labels;
  for (int i = 0; i < 11; ++i) labels.emplace_back(Tr(kVersionLabels[i]), i);
  const bool russian = InterfaceLanguage() == zplRussian;
  // Russian labels are compared by the Russian collation after conversion from UTF-8 to ANSI;
  // English labels use plain byte order. Each label keeps its original index for VersionRows.
  std::sort(labels.begin(), labels.end(), [russian](const auto& a, const auto& b) {
    return russian ? text::CompareRussian(text::Utf8ToAnsi(a.first), text::Utf8ToAnsi(b.first)) < 0
                   : a.first < b.first;
  });
  return labels;
}

PropertiesReport BuildPropertiesReport(const std::string& path, int binaryType, Mp3CodePage codePage) {
  PropertiesReport report;
  std::string bytes;
  ReadOnlyFile file(path);
  // Directories are opened but not read, so their kind is found from the name alone.
  const bool opened = file.IsOpen() && !IsDirectory(path);
  if (opened) {
    bytes.resize(kMediaHeaderBytes);
    bytes.resize(file.ReadAt(0, &bytes[0], bytes.size()));
  }
  // The file is closed before any parser runs; the MP3 reader opens the path again on its own.
  file.Close();
  report.kind = FileKindOf(path, opened ? &bytes : nullptr);
  // Only binary types 0 to 6 count as executables, matching the type table in ExecutableRows.
  report.executable = binaryType >= 0 && binaryType <= 6;
  tFileProperty property;
  report.version = GetFileProperty(path, property, 0);
  // Media means any kind from fpkAvi to fpkPng, which relies on those kinds being numbered in one
  // run.
  report.media = report.kind >= fpkAvi && report.kind <= fpkPng;
  SummaryRows rows;
  if (report.executable) ExecutableRows(rows, binaryType, report.kind, bytes, codePage);
  if (report.version) VersionRows(rows, property);
  if (report.media) MediaRows(rows, report.kind, path, bytes, codePage);
  report.rows = rows.Rows();
  return report;
}

std::string FileDateTimeText(const DateTimeParts& t, bool withTime) {
  char date[32];
  // The % 100 and % 10000 keep the fields to at most two and four digits, e.g. " 07, 2004".
  std::snprintf(date, sizeof date, " %02d, %04d", t.day % 100, t.year % 10000);
  std::string text = DayNameSundayFirst(t.dayOfWeek + 1) + ", " + MonthName(t.month) + date;
  if (withTime) {
    char time[32];
    // Appends ", 09:05:00" style time only when `withTime` is set.
    std::snprintf(time, sizeof time, ", %02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    text += time;
  }
  return text;
}

}  // namespace zelt::formats
