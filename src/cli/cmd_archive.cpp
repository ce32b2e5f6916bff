// zelt archive FILE [--json]: lists an ARJ, CAB, LZH, RAR or ZIP archive header by header,
// as the archive information window shows it, without extracting anything.
#include "base/Json.h"
#include "cli/Command.h"
#include "base/TerminalText.h"
#include "formats/Archive.h"
#include "formats/ArchiveLines.h"

namespace zelt::cli {
namespace {

using namespace zelt::formats;

// The text listing is written out whenever its buffer reaches this size. The reserve below adds
// room for the line that crosses it.
constexpr size_t kOutputBlock = 64 * 1024;

// Only ok and partial reach the JSON output, because Run returns earlier for Failed and
// UnknownLevel.
const char* StatusName(ArchiveStatus s) {
  switch (s) {
    case ArchiveStatus::Ok: return "ok";
    case ArchiveStatus::Partial: return "partial";
    case ArchiveStatus::UnknownLevel: return "unknown-level";
    default: return "failed";
  }
}

// The kind by extension; a file with another extension is recognised by its signature.
ArchiveKind ChooseKind(const std::string& path) {
  ArchiveKind kind = ArchiveKindFromName(path);
  if (kind != ArchiveKind::None) return kind;
  // A file that cannot be opened keeps the kind None, and Run reports it as not an archive.
  ReadOnlyFile file;
  if (!file.Open(path)) return kind;
  FileSource source(file);
  // Signatures are tried in this fixed order, and the first match wins.
  for (ArchiveKind k : {ArchiveKind::Zip, ArchiveKind::Rar, ArchiveKind::Arj, ArchiveKind::Cab, ArchiveKind::Lzh})
    if (HasArchiveSignature(k, source)) return k;
  return kind;
}

// Archive-level fields, which differ by kind. CAB and any other kind get an empty object.
void WriteArchiveRecord(JsonWriter& j, const ArchiveListing& l) {
  j.Key("archive").BeginObject();
  switch (l.kind) {
    case ArchiveKind::Arj:
      j.Field("created", DosDateTimeText(l.arj.created, 0, zplEnglish));
      j.Field("modified", DosDateTimeText(l.arj.modified, 0, zplEnglish));
      j.Field("headerCrc", HexText(l.arj.headerCrc, 8));
      j.Field("comment", ArchiveTextToUtf8(l.arj.comment, l.codePage));
      j.Field("hostOs", unsigned(l.arj.hostOs)).Field("flags", unsigned(l.arj.flags));
      j.Field("method", ArjMethodName(l.arj.method, zplEnglish)).Field("fileType", unsigned(l.arj.fileType));
      break;
    case ArchiveKind::Lzh:
      j.Field("method", l.lzh.method).Field("level", unsigned(l.lzh.level)).Field("os", LzhOsName(l.lzh.os));
      break;
    case ArchiveKind::Rar:
      j.Field("commentSize", unsigned(l.rarCommentSize));
      break;
    case ArchiveKind::Zip:
      j.Field("hasComment", l.zip.hasComment).Field("comment", ArchiveTextToUtf8(l.zip.comment, l.codePage));
      break;
    default:
      break;
  }
  j.EndObject();
}

// Which fields appear depends on the kind. CAB entries have no packed size, percent or CRC, LZH
// entries have no attributes, and only ZIP, RAR and ARJ entries report encryption.
void WriteEntry(JsonWriter& j, const ArchiveListing& l, const ArchiveEntry& e, const LineStyle& style) {
  j.BeginObject();
  j.Field("name", ArchiveTextToUtf8(e.name, e.codePage));
  j.Field("size", uint64_t(e.size));
  if (l.kind != ArchiveKind::Cab) j.Field("packed", uint64_t(e.packed)).Field("percent", PercentText(e.size, e.packed, style.numbers));
  // ZIP dates use their own formatter. LZH headers of any level other than 1 keep the raw number
  // under timeStamp instead of a DOS date text.
  if (l.kind == ArchiveKind::Zip) j.Field("dateTime", ZipDateTimeText(e.dosTime, style.numbers));
  else if (l.kind != ArchiveKind::Lzh || l.lzh.level == 1) j.Field("dateTime", DosDateTimeText(e.dosTime, 0, zplEnglish));
  else j.Field("timeStamp", unsigned(e.dosTime));
  // LZH CRCs print as 4 hex digits, all others as 8.
  if (l.kind != ArchiveKind::Cab) j.Field("crc", HexText(e.crc, l.kind == ArchiveKind::Lzh ? 4 : 8));
  // For ZIP only the low byte of the attributes is shown.
  if (l.kind != ArchiveKind::Lzh) j.Field("attributes", AttributeText(l.kind == ArchiveKind::Zip ? e.attributes & 0xFF : e.attributes));
  if (l.kind == ArchiveKind::Arj) j.Field("method", ArjMethodName(e.method, zplEnglish)).Field("flags", unsigned(e.flags)).Field("fileType", ArjFileTypeName(e.fileType));
  if (l.kind == ArchiveKind::Rar) j.Field("method", RarMethodName(e.method, zplEnglish)).Field("hostOs", unsigned(e.hostOs)).Field("version", unsigned(e.version));
  if (l.kind == ArchiveKind::Zip) j.Field("method", e.methodName).Field("comment", ArchiveTextToUtf8(e.comment, e.codePage));
  if (l.kind == ArchiveKind::Lzh) j.Field("os", LzhOsName(e.hostOs));
  if (l.kind == ArchiveKind::Zip || l.kind == ArchiveKind::Rar || l.kind == ArchiveKind::Arj) j.Field("encrypted", e.encrypted);
  j.Key("details").BeginArray();
  // Only the detail lines of the text listing are repeated here, so the JSON details match what
  // the text output indents.
  for (const auto& line : ArchiveEntryLines(l, e, zplEnglish, style))
    if (line.kind == alkFileDetail) j.Value(line.text);
  j.EndArray();
  j.EndObject();
}

// Returns exit 2 for usage errors and 1 for a missing, unrecognised, broken or partly read
// archive. A partial listing is still printed before its failure message.
int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  // --json is taken before this check, so it is not reported as unknown.
  if (!args.UnknownOption().empty()) return Fail(io, "archive", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, "archive", "usage: zelt archive FILE [--json]", 2);
  const std::string& path = args.Rest()[0];
  if (!FileExists(path)) return Fail(io, "archive", path + ": no such file");
  const ArchiveKind kind = ChooseKind(path);
  if (kind == ArchiveKind::None) return Fail(io, "archive", path + ": not an ARJ, CAB, LZH, RAR or ZIP archive");
  bool signatureOk = false;
  // The reader sets signatureOk. False means the signature of the chosen kind is absent, for
  // example a .zip name on a file of another format, and l.problem gives the reason.
  const ArchiveListing l = ReadArchiveFile(path, kind, &signatureOk);
  if (!signatureOk) return Fail(io, "archive", path + ": not a " + ArchiveKindName(kind) + " archive (" + l.problem + ")");
  if (l.status == ArchiveStatus::Failed) return Fail(io, "archive", path + ": error in archive file: " + l.problem);
  if (l.status == ArchiveStatus::UnknownLevel)
    return Fail(io, "archive", path + ": " + LzhLevelText(l.unknownLevel, zplEnglish));
  // One plain style serves both JSON and text, so percent and date texts are the same in both.
  const LineStyle style = PlainLineStyle();
  if (json) {
    JsonWriter j(io.out);
    j.BeginObject();
    j.Field("file", path).Field("kind", ArchiveKindName(kind)).Field("status", StatusName(l.status));
    if (!l.problem.empty()) j.Field("problem", l.problem);
    j.Field("folders", unsigned(l.folderCount)).Field("files", uint64_t(l.entries.size()));
    WriteArchiveRecord(j, l);
    j.Key("entries").BeginArray();
    for (const auto& e : l.entries) WriteEntry(j, l, e, style);
    j.EndArray();
    j.EndObject();
    io.out << "\n";
  } else {
    // Written in blocks: a listing of ten thousand files is a hundred thousand lines.
    std::string text;
    text.reserve(kOutputBlock + 4096);
    // Each line passes through TerminalText, so control characters in names or comments reach the
    // terminal as '?'. Detail lines are indented by kDetailIndent spaces.
    auto put = [&](const ArchiveLine& line) {
      if (line.kind == alkFileDetail) text.append(kDetailIndent, ' ');
      text += TerminalText(line.text);
      text += '\n';
      // As an example, 100000 lines of about 60 bytes come to about 6 MB, which goes out in
      // roughly 92 writes instead of 100000.
      if (text.size() >= kOutputBlock) {
        io.out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
      }
    };
    for (const auto& line : ArchiveHeadLines(l, zplEnglish, style)) put(line);
    for (const auto& e : l.entries)
      for (const auto& line : ArchiveEntryLines(l, e, zplEnglish, style)) put(line);
    for (const auto& line : ArchiveTailLines(l, zplEnglish)) put(line);
    // Writes whatever is left under one block after the tail lines. An empty buffer writes
    // nothing.
    io.out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // This comes after the output, so the listing is shown first and then why it is incomplete, with
  // exit 1.
  if (l.status == ArchiveStatus::Partial) return Fail(io, "archive", path + ": listing incomplete: " + l.problem);
  return 0;
}

}  // namespace

ZELT_COMMAND(archive, "archive FILE [--json]", "lists an ARJ, CAB, LZH, RAR or ZIP archive's headers", Run);

}  // namespace zelt::cli
