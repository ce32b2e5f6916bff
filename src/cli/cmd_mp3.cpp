// zelt mp3: the ID3 tags of MP3 files as the properties report shows them.
#include <optional>
#include <ostream>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "formats/ZeltMp3.h"

namespace zelt::cli {
namespace {

using namespace zelt::formats;

// Links a JSON key and a printed label to one string member of tMp3Zap through a pointer to
// member, so both outputs walk the same table.
struct Field {
  const char* key;
  const char* label;
  std::string tMp3Zap::*member;
};

// The order here is the order of the fields in both the plain and the JSON output.
constexpr Field kFields[] = {
    {"title", "Title", &tMp3Zap::title},         {"performer", "Performer", &tMp3Zap::performer},
    {"album", "Album", &tMp3Zap::album},         {"year", "Year", &tMp3Zap::year},
    {"track", "Track", &tMp3Zap::track},         {"genre", "Genre", &tMp3Zap::genre},
    {"comment", "Comment", &tMp3Zap::comment},   {"composer", "Composer", &tMp3Zap::composer},
    {"encoder", "Encoder", &tMp3Zap::encoder},   {"copyright", "Copyright", &tMp3Zap::copyright},
    {"language", "Language", &tMp3Zap::language}, {"link", "Link", &tMp3Zap::link}};

void PrintHuman(std::ostream& out, const std::string& file, const Mp3Tags& tags) {
  out << TerminalText(file) << "\n";
  if (tags.id3v2)
    out << "  ID3v2:            2." << unsigned{tags.majorVersion} << ", " << tags.tagSize << " bytes\n";
  out << "  ID3v1:            " << (tags.id3v1 ? "yes" : "no") << "\n";
  for (const Field& field : kFields) {
    const std::string& value = tags.zap.*field.member;
    // Empty fields are skipped in the plain listing. Each label is padded to 17 columns after its
    // colon, so "Title" gets 12 spaces and values line up with the ID3 lines above.
    if (!value.empty())
      out << "  " << field.label << ":" << std::string(17 - std::string(field.label).size(), ' ')
          << TerminalText(value) << "\n";
  }
  // The genre number is printed even when the text fields are empty.
  out << "  Genre number:     " << tags.zap.genreNumber << "\n";
}

void JsonTags(JsonWriter& json, const std::string& file, const Mp3Tags& tags) {
  json.BeginObject().Field("file", file);
  // JSON writes every field, empty ones included, unlike the plain listing.
  for (const Field& field : kFields) json.Field(field.key, tags.zap.*field.member);
  json.Field("genreNumber", unsigned{tags.zap.genreNumber})
      .Field("found", tags.zap.found)
      .Field("id3v2", tags.id3v2)
      .Field("majorVersion", unsigned{tags.majorVersion})
      .Field("tagSize", unsigned{tags.tagSize})
      .Field("id3v1", tags.id3v1)
      .EndObject();
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  bool hasCodePage = false, hasLang = false;
  const std::string codePage = args.Option("--codepage", &hasCodePage);
  const std::string lang = args.Option("--lang", &hasLang);
  if (!args.UnknownOption().empty()) return Fail(io, "mp3", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().empty()) return Fail(io, "mp3", "no file given", 2);
  if (hasCodePage && codePage != "1251" && codePage != "1252")
    return Fail(io, "mp3", "--codepage wants 1251 or 1252", 2);
  if (hasLang && lang != "en" && lang != "ru") return Fail(io, "mp3", "--lang wants en or ru", 2);
  // Code page 1252 is used unless 1251 is given, and English unless ru is given.
  const Mp3CodePage page = codePage == "1251" ? Mp3CodePage::k1251 : Mp3CodePage::k1252;
  const tZeltParam_Language language = lang == "ru" ? zplRussian : zplEnglish;

  int status = 0;
  std::optional<JsonWriter> writer;
  if (json) writer.emplace(io.out).BeginArray();
  for (const std::string& file : args.Rest()) {
    Mp3Tags tags;
    // Folders and files that cannot be read are reported and skipped. status keeps the failure
    // code for the rest of the loop.
    if (IsDirectory(file) || !ReadMp3File(file, page, language, &tags)) {
      status = Fail(io, "mp3", "cannot open " + TerminalText(file));
      continue;
    }
    if (writer) JsonTags(*writer, file, tags);
    else PrintHuman(io.out, file, tags);
  }
  if (writer) writer->EndArray();
  return status;
}

}  // namespace

ZELT_COMMAND(mp3, "mp3 FILE... [--json] [--codepage 1251|1252] [--lang en|ru]",
             "ID3v2 and ID3v1 tags of MP3 files", Run);

}  // namespace zelt::cli
