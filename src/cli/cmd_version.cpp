// zelt version: the version record, file kind and export names of a Windows executable.
#include <cstdio>
#include <ostream>

#include "base/Json.h"
#include "cli/Command.h"
#include "base/TerminalText.h"
#include "formats/PeImage.h"
#include "formats/PeResource.h"
#include "formats/VersionInfo.h"

namespace zelt::cli {
namespace {

using namespace zelt::formats;

// Opens a file as a PE image, reads its version record and export names, and prints them as text
// or JSON. The image must open before anything else is read. The version record is read from the
// file path separately; when it is absent, the output says "No version record" or sets hasVersion
// false, and the exports are still listed. SummarizeVersion supplies the struct version, file
// kind, language and standard strings that are printed beside the raw fixed fields and string
// tables.
std::string Hex(uint32_t value, int digits) {
  char text[16];
  // %0*X pads with zeros up to the given digit count without ever cutting: Hex(0x409, 4) gives
  // 0x0409, and Hex(0x12345, 4) gives 0x12345.
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// Joins, with commas, the first text of each kFileFlagNames entry whose bit is set. Bits without
// an entry are left out, and no set bits give an empty string.
std::string FlagNames(uint32_t flags) {
  std::string text;
  for (const FileFlagName& flag : kFileFlagNames)
    if (flags & flag.bit) text += (text.empty() ? "" : ", ") + std::string(flag.text[0]);
  return text;
}

void PrintHuman(std::ostream& out, const std::string& file, const VersionRecord* record,
                const std::vector<std::string>& exports) {
  if (!record) {
    out << "No version record\n";
  } else {
    const VersionSummary summary = SummarizeVersion(record, file, false);
    const FixedFileInfo& f = record->fixed;
    // The fixed block prints only when the record has one; the summary is computed in either case.
    if (record->hasFixed) {
      out << "File version:       " << VersionText(f.fileVersionMS, f.fileVersionLS) << "\n"
          << "Product version:    " << VersionText(f.productVersionMS, f.productVersionLS) << "\n"
          << "Structure version:  " << summary.structVersion << "\n"
          << "File flags:         " << Hex(f.flags, 2) << " of mask " << Hex(f.flagsMask, 2)
          << " " << FlagNames(f.flags) << "\n"
          << "File OS:            " << Hex(f.os, 8) << "\n"
          << "File type:          " << f.type << ", subtype " << f.subtype << "\n"
          << "File kind:          " << summary.fileKind << "\n"
          << "Library kind:       " << PropertyFileKind(f.type, f.subtype) << "\n";
    }
    // The language line appears only when the record has at least one translation, and each
    // translation then gets its own line.
    if (!record->translations.empty())
      out << "Language:           " << Hex(summary.languageId, 4) << " " << TerminalText(summary.language) << "\n";
    for (uint32_t t : record->translations) out << "Translation:        " << TranslationKey(t) << "\n";
    // Each string table prints its key in brackets, followed by its pairs indented by two spaces.
    for (const VersionStringTable& table : record->tables) {
      out << "[" << TerminalText(table.key) << "]\n";
      for (const auto& [key, value] : table.values)
        out << "  " << TerminalText(key) << ": " << TerminalText(value) << "\n";
    }
  }
  // Exports print whether or not a version record exists. The damaged flag appears only in the
  // JSON form.
  out << "Exports: " << exports.size() << "\n";
  for (const std::string& name : exports) out << "  " << TerminalText(name) << "\n";
}

void PrintJson(std::ostream& out, const std::string& file, const VersionRecord* record,
               const std::vector<std::string>& exports, bool damagedExports) {
  JsonWriter json(out);
  json.BeginObject().Field("file", file).Field("hasVersion", record != nullptr);
  if (record) {
    const VersionSummary summary = SummarizeVersion(record, file, false);
    const FixedFileInfo& f = record->fixed;
    if (record->hasFixed) {
      json.Key("fixed").BeginObject()
          .Field("fileVersion", VersionText(f.fileVersionMS, f.fileVersionLS))
          .Field("productVersion", VersionText(f.productVersionMS, f.productVersionLS))
          .Field("structVersion", summary.structVersion)
          .Field("flagsMask", static_cast<unsigned>(f.flagsMask))
          .Field("flags", static_cast<unsigned>(f.flags))
          .Field("flagNames", FlagNames(f.flags))
          .Field("os", static_cast<unsigned>(f.os))
          .Field("type", static_cast<unsigned>(f.type))
          .Field("subtype", static_cast<unsigned>(f.subtype))
          .EndObject();
      // File kind and property kind are written only together with the fixed block.
      json.Field("fileKind", summary.fileKind).Field("propertyKind", PropertyFileKind(f.type, f.subtype));
    }
    // Language fields are written for every record, even one without translations.
    json.Field("languageId", static_cast<unsigned>(summary.languageId)).Field("language", summary.language);
    json.Key("translations").BeginArray();
    for (uint32_t t : record->translations) json.Value(TranslationKey(t));
    json.EndArray();
    json.Key("strings").BeginObject();
    // There is one field for each of the kVersionKeyCount standard keys, so empty strings still
    // appear.
    for (int k = 0; k < kVersionKeyCount; ++k) json.Field(kVersionKeys[k], summary.strings[k]);
    json.EndObject();
    json.Key("tables").BeginObject();
    for (const VersionStringTable& table : record->tables) {
      json.Key(table.key).BeginObject();
      for (const auto& [key, value] : table.values) json.Field(key, value);
      json.EndObject();
    }
    json.EndObject();
  }
  // This is the flag ExportNames set when it read the export names.
  json.Field("exportsDamaged", damagedExports);
  json.Key("exports").BeginArray();
  for (const std::string& name : exports) json.Value(name);
  json.EndArray().EndObject();
  out << "\n";
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "version", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, "version", "usage: zelt version FILE [--json]", 2);
  const std::string& file = args.Rest()[0];
  tExeImage image;
  if (const int code = image.Open(file); code != peOk)
    return Fail(io, "version", file + ": " + PeOpenErrorText(code, false));
  const std::optional<VersionRecord> record = ReadVersionRecord(file);
  bool damaged = false;
  // ExportNames reports damage through the flag instead of failing, so a damaged export table
  // still leaves the version output intact.
  const std::vector<std::string> exports = image.ExportNames(&damaged);
  // The optional record becomes a pointer, where null means the file has no version record.
  if (json) PrintJson(io.out, file, record ? &*record : nullptr, exports, damaged);
  else PrintHuman(io.out, file, record ? &*record : nullptr, exports);
  return 0;
}

}  // namespace

ZELT_COMMAND(version, "version FILE [--json]",
             "show the version record, file kind and exported names of a Windows executable", Run);

}  // namespace zelt::cli
