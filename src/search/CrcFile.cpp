/*
 * Writes, reads and checks checksum files and renders reports of them. BuildCrcFile writes a
 * header of signature, format byte, check byte and little-endian date. Each record that follows
 * holds the inverted CRC-32, a length byte and the name with every byte rotated, and ParseCrcFile
 * undoes each of these steps. CreateFolderCrcs and CheckFolderCrcs sum a folder's files, leaving
 * out ".crc" files and sharing one buffer, and MergeCrcCheck joins the computed entries with the
 * stored records by folded name. CrcReportRtf and CrcReportText both take their lines from
 * ReportLines.
 */
#include "search/CrcFile.h"

#include <algorithm>
#include <unordered_map>

#include "base/File.h"
#include "base/Utf.h"
#include "search/Crc.h"

namespace zelt::search {
namespace {

// Four bytes without a terminator, so every use passes the length 4.
const char kSignature[4] = {'Z', 'e', 'l', 't'};

// k is taken modulo 8, so any key works: RotateRight(0x81, 1) is 0xC0.
uint8_t RotateRight(uint8_t b, unsigned k) {
  k %= 8;
  return k ? static_cast<uint8_t>((b >> k) | (b << (8 - k))) : b;
}
// Rotating left by k is rotating right by 8 - k % 8, so with the same key this undoes RotateRight.
uint8_t RotateLeft(uint8_t b, unsigned k) { return RotateRight(b, 8 - k % 8); }

// Least significant byte first: 0x1234 with 2 bytes gives 0x34, 0x12.
void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
uint32_t GetLe(const std::string& in, size_t at, int bytes) {
  uint32_t v = 0;
  // The highest byte goes in first, so the byte at `at` ends up least significant; the caller
  // makes sure that all `bytes` bytes exist.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<size_t>(i)]);
  return v;
}

}  // namespace

uint16_t PackCrcDate(int year, int month, int day) {
  if (year < 1980 || year > 2107 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  // The day takes bits 0-4, the month bits 5-8 and the year minus 1980 bits 9-15. For example,
  // 2024-03-15 packs to 15 + 96 + 22528 = 22639. Any value out of range gives 0.
  return static_cast<uint16_t>(day + 32 * month + 512 * (year - 1980));
}

void UnpackCrcDate(uint16_t packed, int* year, int* month, int* day) {
  *day = packed & 31;
  *month = (packed >> 5) & 15;
  *year = packed ? 1980 + (packed >> 9) : 0;
}

bool BuildCrcFile(const std::vector<CrcRecord>& records, uint16_t date, std::string* bytes, std::string* error) {
  std::string out(kSignature, 4);
  out.push_back(static_cast<char>(kCrcFormat));
  out.push_back(static_cast<char>(kCrcCheckByte));
  PutLe(out, date, 2);
  for (const auto& r : records) {
    // The length must fit in one length byte. An empty name is refused as well, because
    // ParseCrcFile stops at a zero length.
    if (r.name.empty() || r.name.size() > kCrcMaxName) {
      if (error) *error = "file name too long for a checksum file (at most 255 bytes): " + r.name;
      return false;
    }
    // The CRC is stored inverted, and ParseCrcFile inverts it back.
    PutLe(out, ~r.crc, 4);
    out.push_back(static_cast<char>(r.name.size()));
    for (unsigned char c : r.name) out.push_back(static_cast<char>(RotateRight(c, kCrcNameKey)));
  }
  *bytes = std::move(out);
  // A refused record leaves *bytes untouched, because out is moved into it only here.
  return true;
}

bool WriteCrcFile(const std::string& path, const std::vector<CrcRecord>& records, uint16_t date,
                  std::string* error) {
  std::string bytes;
  if (!BuildCrcFile(records, date, &bytes, error)) return false;
  if (WriteFileBytes(path, bytes)) return true;
  // A build failure keeps the message BuildCrcFile set, and only a failed write sets this one.
  if (error) *error = "cannot write " + path;
  return false;
}

CrcFileContents ParseCrcFile(const std::string& bytes) {
  CrcFileContents result;
  if (bytes.size() < kCrcHeaderSize || bytes.compare(0, 4, kSignature, 4) != 0 ||
      static_cast<uint8_t>(bytes[4]) != kCrcFormat || static_cast<uint8_t>(bytes[5]) != kCrcCheckByte) {
    result.status = CrcFileStatus::kBadHeader;
    return result;
  }
  result.date = static_cast<uint16_t>(GetLe(bytes, 6, 2));
  result.status = CrcFileStatus::kOk;
  size_t at = kCrcHeaderSize;
  while (at < bytes.size()) {
    // A record needs 4 CRC bytes and a length byte, so a shorter tail ends the loop and is
    // reported as damage below.
    if (bytes.size() - at < 5) break;
    const size_t length = static_cast<unsigned char>(bytes[at + 4]);
    // A zero length, or a name that runs past the end, stops the reading, and the records read so
    // far stay.
    if (length == 0 || bytes.size() - at - 5 < length) break;
    CrcRecord r;
    r.crc = ~GetLe(bytes, at, 4);
    r.name.reserve(length);
    for (size_t i = 0; i < length; ++i)
      r.name.push_back(static_cast<char>(RotateLeft(static_cast<uint8_t>(bytes[at + 5 + i]), kCrcNameKey)));
    result.records.push_back(std::move(r));
    at += 5 + length;
  }
  // Leftover bytes mark the contents damaged without dropping the records already parsed; a 3-byte
  // tail after complete records is one example.
  if (at != bytes.size()) result.status = CrcFileStatus::kDamaged;
  return result;
}

CrcFileContents ReadCrcFile(const std::string& path) {
  const auto bytes = ReadFileBytes(path, kCrcMaxFileSize);
  // When ReadFileBytes gives nothing, the result is a default CrcFileContents.
  if (!bytes) return {};
  return ParseCrcFile(*bytes);
}

bool HasCrcExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  // Only ASCII letters are lowered, so "A.CRC" matches, and a name shorter than four characters
  // never matches.
  for (auto& c : ext) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
  return ext == ".crc";
}

namespace {

// The folder's files one level deep, all of them, "*.crc" excepted, in name order.
FoundList ListFolderFiles(const std::string& folder, const IconLookup& icons, const DirEnumerator* en) {
  FoundList files;
  FileWalkOptions options;
  options.includeHidden = true;
  options.icons = icons;
  options.enumerator = en;
  ListFilesInFolder(folder, files, options);
  // Checksum files are removed so that the folder's own ".crc" files are never summed.
  files.erase(std::remove_if(files.begin(), files.end(), [](const FoundLine& f) { return HasCrcExtension(f.text); }),
              files.end());
  SortFoundLines(files);
  return files;
}

}  // namespace

std::vector<CrcRow> CreateFolderCrcs(const std::string& folder, const IconLookup& icons, const RowAdded& added,
                                     const DirEnumerator* en) {
  const std::string base = WithPathDelimiter(folder);
  std::vector<CrcRow> rows;
  // One buffer serves every file, so the loop makes no allocation per file.
  std::vector<unsigned char> buffer(kCrcBlockFolder);
  for (const auto& f : ListFolderFiles(folder, icons, en)) {
    const auto crc = TryFileCrc32(base + f.text, buffer);
    // An unreadable file still gets a row, with 0 and a false flag.
    rows.push_back({f.text, crc.value_or(0), crc.has_value(), f.tag});
    // The callback can end the listing by returning false, and the row just added stays in the
    // result.
    if (added && !added(rows.back())) break;
  }
  return rows;
}

std::vector<tCrc_Data> MergeCrcCheck(std::vector<tCrc_Data> entries, const std::vector<CrcRecord>& stored) {
  std::unordered_map<std::u32string, size_t> byName;
  byName.reserve(entries.size() + stored.size());
  // When two folder entries fold to the same name, the map keeps the index of the first.
  for (size_t i = 0; i < entries.size(); ++i) byName.emplace(FoldName(entries[i].name), i);
  for (const auto& r : stored) {
    // entries.size() is the index a new entry gets when it is pushed below. If two stored records
    // fold to the same name, the later one's CRC overwrites the earlier one's.
    auto [it, added] = byName.emplace(FoldName(r.name), entries.size());
    if (added) {
      tCrc_Data d;
      d.name = r.name;
      entries.push_back(std::move(d));
    }
    tCrc_Data& d = entries[it->second];
    d.stored = r.crc;
    d.listed = true;
  }
  // Order by name; of several entries with one name only the first stays.
  std::vector<std::pair<std::u32string, size_t>> keys;
  keys.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) keys.emplace_back(FoldName(entries[i].name), i);
  // The stable sort keeps entries that share a key in index order, so unique keeps the earliest of
  // them, which is always a folder entry.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  keys.erase(std::unique(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
             keys.end());
  std::vector<tCrc_Data> ordered;
  ordered.reserve(keys.size());
  // Entries that unique dropped are discarded here.
  for (const auto& k : keys) ordered.push_back(std::move(entries[k.second]));
  return ordered;
}

std::vector<tCrc_Data> CheckFolderCrcs(const std::string& folder, const std::vector<CrcRecord>& stored,
                                       const IconLookup& icons, const DirEnumerator* en) {
  const std::string base = WithPathDelimiter(folder);
  std::vector<tCrc_Data> entries;
  std::vector<unsigned char> buffer(kCrcBlockFolder);
  for (const auto& f : ListFolderFiles(folder, icons, en)) {
    tCrc_Data d;
    d.icon = static_cast<int32_t>(TagIcon(f.tag));
    const auto crc = TryFileCrc32(base + f.text, buffer);
    d.current = crc.value_or(0);
    d.readable = crc.has_value();
    d.inFolder = true;
    d.name = f.text;
    entries.push_back(std::move(d));
  }
  return MergeCrcCheck(std::move(entries), stored);
}

// A side with no value gives empty text, so a file known to only one side never compares equal in
// ReportLines.
std::string CurrentText(const tCrc_Data& d) { return d.inFolder && d.readable ? Crc32Text(d.current) : ""; }
std::string StoredText(const tCrc_Data& d) { return d.listed ? Crc32Text(d.stored) : ""; }

// ---- Reports ----------------------------------------------------------------------------

namespace {

// Indexed by byte minus 0x80 and searched by ToCp1251.
constexpr char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The code page 1251 byte of a character, or 0 when it has none.
unsigned char ToCp1251(char16_t c) {
  // The contiguous Cyrillic block maps by offset: U+0410 gives 0xC0 and U+044F gives 0xFF.
  if (c >= 0x410 && c <= 0x44F) return static_cast<unsigned char>(c - 0x410 + 0xC0);
  for (int i = 0; i < 64; ++i)
    if (kCp1251High[i] == c) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

// Text for a rich-text document: the three special characters escaped, characters beyond
// ASCII as \'xx in code page 1251, and as \uN? when that code page has no byte for them.
std::string RtfText(const std::string& utf8) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (char16_t c : Utf8ToUtf16(utf8)) {
    if (c == '\\' || c == '{' || c == '}') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c < 0x20) {
      out.push_back(' ');
    } else if (const unsigned char b = ToCp1251(c)) {
      out += "\\'";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    } else {
      out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
    }
  }
  return out;
}

// One line of a report: one CRC text when creating and two when checking, the name, and whether to
// highlight it.
struct ReportLine {
  std::vector<std::string> crcs;
  std::string name;
  bool mismatch = false;
};

std::vector<ReportLine> ReportLines(const CrcReport& report) {
  std::vector<ReportLine> lines;
  if (report.checking) {
    for (const auto& d : report.entries) {
      const std::string cur = CurrentText(d), sto = StoredText(d);
      lines.push_back({{cur, sto}, d.name, cur != sto || d.Mismatch()});
    }
  } else {
    // Lines of a created report are never marked as mismatched.
    for (const auto& r : report.rows) lines.push_back({{Crc32Text(r.crc)}, r.name, false});
  }
  return lines;
}

}  // namespace

std::string CrcReportRtf(const CrcReport& report) {
  // Colour 1 (dark blue) is used for the folder, 2 (blue) for names and 3 (red) for mismatched
  // names. Charset 204 matches the code page 1251 declared for the \' escapes.
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0"
      "{\\fonttbl{\\f0\\fswiss\\fcharset204 MS Sans Serif;}{\\f1\\fmodern\\fcharset204 Courier New;}"
      "{\\f2\\froman\\fcharset204 Times New Roman;}}"
      "{\\colortbl;\\red0\\green0\\blue128;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}\r\n";
  // Tab stops at 66 points (and 132 when checking), in twips.
  rtf += report.checking ? "\\pard\\ql\\tx1320\\tx2640 " : "\\pard\\ql\\tx1320 ";
  rtf += "\\f0\\fs20\\cf1 " + RtfText(report.folder) + "\\par\r\n\\par\r\n";
  const auto& c = report.captions;
  rtf += "\\f0\\fs16\\cf0 ";
  rtf += report.checking ? RtfText(c.folder) + "\\tab " + RtfText(c.crc) : RtfText(c.crc);
  rtf += "\\tab " + RtfText(c.fileName) + "\\par\r\n";
  for (const auto& line : ReportLines(report)) {
    // The CRC texts are hexadecimal digits, so they need no escaping.
    for (const auto& crc : line.crcs) rtf += "\\f1\\fs20\\b\\cf0 " + crc + "\\b0\\tab ";
    rtf += line.mismatch ? "\\f2\\fs22\\cf3\\b " + RtfText(line.name) + "\\b0"
                         : "\\f2\\fs22\\cf2 " + RtfText(line.name);
    rtf += "\\par\r\n";
  }
  rtf += "}\r\n";
  return rtf;
}

std::string CrcReportText(const CrcReport& report) {
  // Begins with a UTF-8 byte order mark and uses CRLF line ends with tab-separated columns; names
  // go in as they are, unescaped.
  std::string text = "\xEF\xBB\xBF" + report.folder + "\r\n\r\n";
  const auto& c = report.captions;
  text += report.checking ? c.folder + "\t" + c.crc : c.crc;
  text += "\t" + c.fileName + "\r\n";
  for (const auto& line : ReportLines(report)) {
    for (const auto& crc : line.crcs) text += crc + "\t";
    text += line.name + "\r\n";
  }
  return text;
}

}  // namespace zelt::search
