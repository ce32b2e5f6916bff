/*
 * Builds the archive information list as typed lines. When the listing is not ok, only failure
 * lines are returned. Otherwise the list holds head lines, then each entry's name and details with
 * the detail lines indented by kDetailIndent, then a notice if the walk was partial. The local
 * Lines helper gives every line it adds one kind and looks up captions by code and language. Each
 * archive kind chooses which fields it shows. ArchiveOpenFilter builds the open dialog's filter,
 * with the kind names padded to one width in the dialog's font.
 */
#include "formats/ArchiveLines.h"

#include "formats/ArchiveFolders.h"

namespace zelt::formats {
namespace {

enum Caption {
  kFileType = 1, kFolders = 2, kFiles = 3, kPassword = 4, kProtected = 5, kSize = 6, kPacked = 7,
  kPercent = 8, kAttributes = 9, kCrc = 10, kComment = 14, kDateTime = 15, kCreated = 16,
  kModified = 17, kOs = 18, kMethod = 19, kNextVolume = 20, kPosition = 21, kPathConverted = 22,
  kBackup = 23,
};

class Lines {
 public:
  Lines(tZeltParam_Language lang, ArchiveLineKind kind) : lang_(lang), kind_(kind) { out_.reserve(12); }
  void Add(const std::string& text) { out_.push_back({kind_, text}); }
  // Labelled uses the caption's labelled form, while Caption returns the bare form used for flag
  // names.
  void Labelled(int caption, const std::string& value) { Add(ArchiveCaption(caption, lang_, true) + value); }
  // "Flags: " before the first flag name, 13 spaces before the others.
  void Flags(uint8_t flags, const std::vector<std::pair<uint8_t, std::string>>& names) {
    bool first = true;
    for (const auto& [bit, name] : names) {
      if (!(flags & bit)) continue;
      // Flags 0x0C with names for 0x04 and 0x08 give "Flags: " plus the first name, then 13 spaces
      // plus the second. With no matching bit set, no line is added.
      Add((first ? "Flags: " : std::string(13, ' ')) + name);
      first = false;
    }
  }
  std::string Caption(int code) const { return ArchiveCaption(code, lang_, false); }
  std::vector<ArchiveLine>& out() { return out_; }

 private:
  tZeltParam_Language lang_;
  ArchiveLineKind kind_;
  std::vector<ArchiveLine> out_;
};

// CR, LF and CRLF each end a line. "a\r\nb\n" gives {"a","b"}, inner empty lines stay "", and an
// empty text gives {" "}.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out.push_back(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  if (!line.empty() || out.empty()) out.push_back(line.empty() ? " " : line);
  return out;
}

void ArjHead(const ArchiveListing& l, tZeltParam_Language lang, const LineStyle& style, Lines& out) {
  const auto& a = l.arj;
  out.Labelled(kCreated, DosDateTimeText(a.created, 0, lang));
  out.Labelled(kModified, DosDateTimeText(a.modified, 0, lang));
  out.Labelled(kCrc, HexText(a.headerCrc, 8));
  const std::string label = ArchiveCaption(kComment, lang, true);
  const auto comment = SplitLines(ArchiveTextToUtf8(a.comment, l.codePage));
  // Continuation lines of a multi-line comment are indented to the label's width, so they line up
  // under its first line. Without a measure, the label's byte count is used.
  const std::string indent(style.spacesFor ? style.spacesFor(label) : label.size(), ' ');
  for (size_t i = 0; i < comment.size(); ++i) out.Add((i == 0 ? label : indent) + comment[i]);
  out.Labelled(kPassword, (a.flags & 0x01) ? (lang == zplRussian ? "Да" : "Yes") : (lang == zplRussian ? "Нет" : "No"));
  out.Flags(a.flags, {{0x04, out.Caption(kNextVolume)}, {0x08, out.Caption(kPosition)}, {0x10, out.Caption(kPathConverted)}});
  out.Labelled(kMethod, ArjMethodName(a.method, lang));
  out.Add("");
}

void SizeLines(const ArchiveEntry& e, const LineStyle& style, Lines& out, bool withPacked) {
  out.Labelled(kSize, CountText(e.size, style.numbers));
  if (!withPacked) return;
  out.Labelled(kPacked, CountText(e.packed, style.numbers));
  out.Labelled(kPercent, PercentText(e.size, e.packed, style.numbers));
}

}  // namespace

LineStyle PlainLineStyle() {
  LineStyle style;
  style.spacesFor = [](const std::string& text) {
    size_t n = 0;
    // Continuation bytes are not counted, so the result is code points: the 4-byte "Да" gives 2.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
  };
  return style;
}

std::string ArchiveErrorText(tZeltParam_Language lang) {
  return lang == zplRussian ? "Ошибка в архивном файле" : "Error in archive file";
}

std::string LzhLevelText(uint32_t level, tZeltParam_Language lang) {
  return (lang == zplRussian ? "Я не знаю структуру LZH-файла для уровня " : "I do not know the structure of LZH-file for level ") +
         std::to_string(level);
}

std::vector<ArchiveLine> ArchiveFailureLines(const ArchiveListing& l, tZeltParam_Language lang) {
  if (l.status == ArchiveStatus::UnknownLevel) return {{alkNotice, LzhLevelText(l.unknownLevel, lang)}};
  return {{alkError, ArchiveErrorText(lang)}};
}

std::vector<ArchiveLine> ArchiveHeadLines(const ArchiveListing& l, tZeltParam_Language lang, const LineStyle& style) {
  Lines out(lang, alkArchiveDetail);
  switch (l.kind) {
    case ArchiveKind::Arj:
      ArjHead(l, lang, style, out);
      break;
    case ArchiveKind::Lzh:
      out.Labelled(kOs, LzhOsName(l.lzh.os));
      out.Labelled(kMethod, LzhMethodDescription(l.lzh.method));
      out.Add("");
      break;
    case ArchiveKind::Rar:
      if (l.rarCommentSize != 0) {
        // A RAR comment is shown only by its size, in English.
        out.Add("Comment: " + std::to_string(l.rarCommentSize) + " bytes");
        out.Add("");
      }
      break;
    case ArchiveKind::Zip:
      if (l.zip.hasComment) {
        out.Labelled(kComment, ArchiveTextToUtf8(l.zip.comment, l.codePage));
        out.Add("");
      }
      break;
    default:
      break;
  }
  // The folder count appears only when there are folders, and the file count always does.
  if (l.folderCount != 0) out.Labelled(kFolders, CountText(l.folderCount, style.numbers));
  out.Labelled(kFiles, CountText(l.entries.size(), style.numbers));
  out.Add("");
  return std::move(out.out());
}

std::vector<ArchiveLine> ArchiveEntryLines(const ArchiveListing& l, const ArchiveEntry& e, tZeltParam_Language lang,
                                           const LineStyle& style) {
  Lines out(lang, alkFileDetail);
  // The name line is pushed directly, because Lines would stamp it with the detail kind.
  out.out().push_back({alkFileName, ArchiveTextToUtf8(e.name, e.codePage)});
  switch (l.kind) {
    case ArchiveKind::Arj:
      SizeLines(e, style, out, true);
      out.Labelled(kDateTime, DosDateTimeText(e.dosTime, 8, lang));
      out.Labelled(kCrc, HexText(e.crc, 8));
      out.Labelled(kAttributes, AttributeText(e.attributes));
      out.Flags(e.flags, {{0x01, out.Caption(kProtected)}, {0x02, "«NOT USED»"}, {0x04, out.Caption(kNextVolume)},
                          {0x08, out.Caption(kPosition)}, {0x10, out.Caption(kPathConverted)}, {0x20, out.Caption(kBackup)}});
      out.Labelled(kMethod, ArjMethodName(e.method, lang));
      out.Labelled(kFileType, ArjFileTypeName(e.fileType));
      break;
    case ArchiveKind::Cab:
      // CAB entries show their size but no packed size or percentage.
      SizeLines(e, style, out, false);
      out.Labelled(kDateTime, DosDateTimeText(e.dosTime, 8, lang));
      out.Labelled(kAttributes, AttributeText(e.attributes));
      break;
    case ArchiveKind::Lzh:
      SizeLines(e, style, out, true);
      // The date line is shown only for LZH level 1 archives.
      if (l.lzh.level == 1) out.Labelled(kDateTime, DosDateTimeText(e.dosTime, 8, lang));
      out.Labelled(kCrc, HexText(e.crc, 4));
      break;
    case ArchiveKind::Rar:
      SizeLines(e, style, out, true);
      out.Labelled(kDateTime, DosDateTimeText(e.dosTime, 8, lang));
      out.Labelled(kCrc, HexText(e.crc, 8));
      out.Labelled(kAttributes, AttributeText(e.attributes));
      out.Labelled(kMethod, RarMethodName(e.method, lang));
      break;
    case ArchiveKind::Zip:
      if (e.hasComment) out.Labelled(kComment, ArchiveTextToUtf8(e.comment, e.codePage));
      SizeLines(e, style, out, true);
      out.Labelled(kCrc, HexText(e.crc, 8));
      out.Labelled(kDateTime, ZipDateTimeText(e.dosTime, style.numbers));
      out.Labelled(kAttributes, AttributeText(e.attributes & 0xFF));
      out.Labelled(kMethod, e.methodName);
      break;
    default:
      break;
  }
  return std::move(out.out());
}

std::vector<ArchiveLine> ArchiveTailLines(const ArchiveListing& l, tZeltParam_Language lang) {
  // Only a walk that stopped early gets tail lines: an empty separator line and the notice.
  if (l.status != ArchiveStatus::Partial) return {};
  return {{alkArchiveDetail, ""}, {alkNotice, ArchiveErrorText(lang) + ": " + l.problem}};
}

std::vector<ArchiveLine> ArchiveLines(const ArchiveListing& l, tZeltParam_Language lang, const LineStyle& style) {
  if (!l.ok()) return ArchiveFailureLines(l, lang);
  std::vector<ArchiveLine> lines = ArchiveHeadLines(l, lang, style);
  // The reserve assumes about nine lines per entry plus the two tail lines.
  lines.reserve(lines.size() + l.entries.size() * 9 + 2);
  const std::string indent(kDetailIndent, ' ');
  for (const auto& e : l.entries) {
    for (auto& line : ArchiveEntryLines(l, e, lang, style)) {
      // Only detail lines get the indent; name lines stay at the left edge.
      if (line.kind == alkFileDetail) line.text = indent + line.text;
      lines.push_back(std::move(line));
    }
  }
  for (auto& line : ArchiveTailLines(l, lang)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace zelt::formats

namespace zelt::formats {

std::string ArchiveOpenFilter(tZeltParam_Language lang, const std::function<int(const std::string&)>& width) {
  const std::string file = lang == zplRussian ? "-файл" : "-file";
  std::string out = lang == zplRussian ? "Все поддерживаемые файлы" : "All Supported Files";
  out += "|*.arj;*.cab;*.lzh;*.rar; *.zip|";
  const int target = width("ARJ" + file + std::string(8, ' '));
  for (const char* ext : {"arj", "cab", "lzh", "rar", "zip"}) {
    std::string name = UpperCase1251(ext) + file;
    // The loop stops once the name is as wide as the target, or after 200 spaces if `width` never
    // reaches it. With equal-width characters "ARJ-file" gains exactly 8 spaces.
    for (int guard = 0; width(name) < target && guard < 200; ++guard) name += ' ';
    out += name + " (*." + ext + ")|*." + ext + "|";
  }
  return out;
}

}  // namespace zelt::formats
