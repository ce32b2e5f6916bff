// zelt res: the resource tree of a Windows executable, and extraction of one resource.
#include <cstdio>
#include <ostream>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "base/TerminalText.h"
#include "formats/PeImage.h"
#include "formats/PeResource.h"

namespace zelt::cli {
namespace {

using namespace zelt::formats;

// Opens a file as a PE image and either prints its resource tree, as indented text or as JSON, or
// writes one resource to a file. Run opens the image before touching any resources. Listing and
// extraction both run inside one try block, so DamagedData thrown anywhere in them becomes a
// reported failure naming the file. PrintTree and JsonTree recurse into every sublist, while
// JsonRecords adds the flat list from ListResources. --extract and -o must be given together.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

void PrintTree(std::ostream& out, tResourceList& list, int depth) {
  for (size_t i = 0; i < list.Count(); ++i) {
    TResourceItem& item = list.Item(i);
    // Each depth level adds two spaces of indent. A list prints only its name and then its
    // children one level deeper.
    out << std::string(2 * depth, ' ') << TerminalText(item.ItemName());
    if (item.IsList()) {
      out << "\n";
      PrintTree(out, *item.SubList(), depth + 1);
      continue;
    }
    // A leaf line shows the type, every language, the size and the hex offset, for example "
    // [type 3, language 1033, 744 bytes at 0x2A0]".
    out << "  [type " << item.ResourceType() << ", ";
    for (const ResourceLanguage& language : item.Languages())
      out << "language " << language.language << ", ";
    out << item.DataSize() << " bytes at " << Hex(item.Offset()) << "]\n";
  }
}

void JsonTree(JsonWriter& json, tResourceList& list) {
  json.BeginArray();
  for (size_t i = 0; i < list.Count(); ++i) {
    TResourceItem& item = list.Item(i);
    json.BeginObject().Field("name", item.ItemName()).Field("type", item.ResourceType());
    // Named items get stringName and the others a numeric id; both kinds also carry the display
    // name from ItemName.
    if (item.HasName()) json.Field("stringName", item.Name());
    else json.Field("id", static_cast<unsigned>(item.Id()));
    // The offset is written for lists as well as for leaves.
    json.Field("offset", static_cast<unsigned>(item.Offset()));
    if (item.IsList()) {
      json.Key("items");
      JsonTree(json, *item.SubList());
    } else {
      json.Field("size", static_cast<unsigned>(item.DataSize()));
      json.Key("languages").BeginArray();
      for (const ResourceLanguage& language : item.Languages())
        json.BeginObject().Field("language", static_cast<unsigned>(language.language))
            .Field("size", static_cast<unsigned>(language.size)).EndObject();
      json.EndArray();
    }
    json.EndObject();
  }
  json.EndArray();
}

void JsonRecords(JsonWriter& json, tExeImage& image) {
  json.BeginArray();
  // In the flat view, type and name are written as strings when they have text and as numbers
  // otherwise.
  for (const ResourceRecord& r : ListResources(image)) {
    json.BeginObject();
    if (r.typeName.empty()) json.Field("type", static_cast<unsigned>(r.typeId));
    else json.Field("type", r.typeName);
    if (r.name.empty()) json.Field("name", static_cast<unsigned>(r.nameId));
    else json.Field("name", r.name);
    json.Field("language", static_cast<unsigned>(r.language)).Field("size", static_cast<unsigned>(r.size));
    json.EndObject();
  }
  json.EndArray();
}

int Extract(Io io, tExeImage& image, const std::string& path, const std::string& output) {
  // The path is split at the first slash only, so ICON/A/B gives type ICON and name A/B. A path
  // with no slash is a usage error.
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return Fail(io, "res", "--extract wants TYPE/NAME", 2);
  TResourceItem* item = FindResource(image, path.substr(0, slash), path.substr(slash + 1));
  if (!item) return Fail(io, "res", "no resource " + path);
  // What is written is whatever ResourceFileBytes builds for the item.
  if (!WriteFileBytes(output, ResourceFileBytes(*item))) return Fail(io, "res", "cannot write " + output);
  return 0;
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  bool extract = false, haveOutput = false;
  const std::string path = args.Option("--extract", &extract);
  const std::string output = args.Option("-o", &haveOutput);
  if (!args.UnknownOption().empty()) return Fail(io, "res", "unknown option " + args.UnknownOption(), 2);
  // --extract without -o, or -o without --extract, is refused. With neither option the resources
  // are listed.
  if (args.Rest().size() != 1 || extract != haveOutput)
    return Fail(io, "res", "usage: zelt res FILE [--json] | zelt res FILE --extract TYPE/NAME -o OUT", 2);
  const std::string& file = args.Rest()[0];
  tExeImage image;
  // Nothing is read unless the image opens; the message comes from PeOpenErrorText.
  if (const int code = image.Open(file); code != peOk)
    return Fail(io, "res", file + ": " + PeOpenErrorText(code, false));
  try {
    // Extraction returns before any listing, so --json has no effect together with --extract.
    if (extract) return Extract(io, image, path, output);
    tResourceList* top = image.TopList();
    if (json) {
      JsonWriter writer(io.out);
      writer.BeginObject().Field("file", file).Field("pe32plus", image.Is64());
      // A file without resources still gets a complete JSON object, with hasResources false, an
      // empty tree and the records from ListResources.
      writer.Field("hasResources", top != nullptr);
      writer.Key("tree");
      if (top) JsonTree(writer, *top);
      else writer.BeginArray().EndArray();
      writer.Key("resources");
      JsonRecords(writer, image);
      writer.EndObject();
      // The JSON object is followed by a newline.
      io.out << "\n";
    } else if (!top) {
      io.out << "No resources in this file\n";
    } else {
      PrintTree(io.out, *top, 0);
    }
  } catch (const DamagedData& e) {
    return Fail(io, "res", file + ": damaged resource data (" + e.what() + ")");
  }
  return 0;
}

}  // namespace

ZELT_COMMAND(res, "res FILE [--json] [--extract TYPE/NAME -o OUT]",
             "list the resources of a Windows executable, or save one as .ico/.cur/.bmp/.txt/raw", Run);

}  // namespace zelt::cli
