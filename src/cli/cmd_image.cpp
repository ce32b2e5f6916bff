// zelt image: picture sizes as the image viewer's size label reads them, and picture saving
// as the image window does it (kind by the target's extension, the "Image Params" options).
#include <optional>
#include <ostream>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "viewers/ImageSize.h"
#include "viewers/Picture.h"

namespace zelt::cli {
namespace {

using namespace zelt::viewers;

// "image size": Rest()[0] is the subcommand word itself, so the file list starts at Rest()[1].
int Size(Args& args, Io io) {
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "image", "unknown option " + args.UnknownOption(), 2);
  const std::vector<std::string> files(args.Rest().begin() + 1, args.Rest().end());
  if (files.empty()) return Fail(io, "image", "no file given", 2);
  int status = 0;
  std::optional<JsonWriter> writer;
  // emplace returns the new writer, so the top-level array is opened as the writer is built.
  if (json) writer.emplace(io.out).BeginArray();
  for (const std::string& file : files) {
    // Missing paths and folders are reported and skipped. status takes Fail's code and keeps it
    // for the rest of the loop.
    if (!FileExists(file) || IsDirectory(file)) {
      status = Fail(io, "image", "cannot open " + TerminalText(file));
      continue;
    }
    const PictureSize size = ReadImageSize(file, DecoderPictureSize);
    // A size of 0 x 0 counts as no size found in the header.
    if (size.width == 0 && size.height == 0) {
      status = Fail(io, "image", "no picture size found in " + TerminalText(file));
      continue;
    }
    if (writer)
      writer->BeginObject().Field("file", file).Field("width", size.width).Field("height", size.height).EndObject();
    else
      io.out << size.width << " x " << size.height << "  " << TerminalText(file) << "\n";
  }
  if (writer) writer->EndArray();
  return status;
}

// Parses "--name N" within [0, max]; false (after the usage line) when it is not such a number.
bool NumberOption(Args& args, Io io, const std::string& name, unsigned long long max, int* value) {
  bool present = false;
  const std::string text = args.Option(name, &present);
  // An absent option leaves *value at its default and counts as success.
  if (!present) return true;
  unsigned long long n = 0;
  if (!ParseNumber(text, &n) || n > max) {
    Fail(io, "image", name + " wants a number from 0 to " + std::to_string(max), 2);
    return false;
  }
  *value = static_cast<int>(n);
  return true;
}

int Save(Args& args, Io io) {
  SaveOptions options;
  // NumberOption has already printed the usage line, so only the exit code 2 is returned here.
  if (!NumberOption(args, io, "--quality", 100, &options.jpegQuality) ||
      !NumberOption(args, io, "--level", 9, &options.pngLevel))
    return 2;
  bool hasTransparency = false;
  const std::string transparency = args.Option("--transparency", &hasTransparency);
  if (hasTransparency && transparency != "on" && transparency != "off")
    return Fail(io, "image", "--transparency wants on or off", 2);
  // Transparency is on unless "off" is given. Without the option the text is empty, which also
  // leaves it on.
  options.transparency = transparency != "off";
  if (!args.UnknownOption().empty()) return Fail(io, "image", "unknown option " + args.UnknownOption(), 2);
  // Rest holds "save", IN and OUT, in that order.
  if (args.Rest().size() != 3) return Fail(io, "image", "save wants IN and OUT", 2);
  const std::string& in = args.Rest()[1];
  const std::string& out = args.Rest()[2];
  // The picture kind comes from OUT's extension. An unknown extension is refused before the input
  // is loaded.
  if (PictureKindOfName(out) == PictureKind::kNone)
    return Fail(io, "image", "OUT must end in .bmp, .jpg, .jpeg, .gif or .png");
  // Identical path strings are refused before any loading or writing.
  if (in == out) return Fail(io, "image", "OUT must not be IN");
  const LoadResult loaded = LoadPictureFile(in);
  // A picture that fails to load carries its reason in loaded.error, which is shown after the
  // input name.
  if (!loaded.picture) return Fail(io, "image", TerminalText(in) + ": " + TerminalText(loaded.error));
  std::string error;
  if (!SavePictureFile(*loaded.picture, out, options, &error))
    return Fail(io, "image", TerminalText(out) + ": " + error);
  return 0;
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  // argv[0] is the subcommand. An empty argv gives an empty word, which falls through to the usage
  // failure.
  const std::string sub = argv.empty() ? std::string() : argv[0];
  if (sub == "size") return Size(args, io);
  if (sub == "save") return Save(args, io);
  return Fail(io, "image", "wants size or save", 2);
}

}  // namespace

ZELT_COMMAND(image,
             "image size FILE... [--json] | image save IN OUT [--quality N] [--level N] "
             "[--transparency on|off]",
             "picture sizes from their headers; a picture saved as BMP, JPEG, GIF or PNG", Run);

}  // namespace zelt::cli
