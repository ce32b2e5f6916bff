// zelt walk: the folder walk's result lines (folder TAB name for --subfolders, else names).
#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "base/TerminalText.h"
#include "search/FilesInFolders.h"
#include "search/Walk.h"

namespace zelt::cli {
namespace {

using namespace zelt::search;

// A result line for the console: "folder<delimiter> TAB name" keeps its one separating tab.
std::string ShownLine(const std::string& text) {
  // Searches backwards from the end for a tab whose preceding byte is '/' or '\\'; tabs preceded
  // by anything else are skipped, so a name that itself holds a tab still splits where the folder
  // ends.
  size_t tab = text.size();
  while ((tab = text.rfind('\t', tab == 0 ? 0 : tab - 1)) != std::string::npos && tab > 0 &&
         text[tab - 1] != '/' && text[tab - 1] != '\\') {}
  // With no such tab, or one at the very start, the whole line goes through TerminalText as one
  // piece.
  if (tab == std::string::npos || tab == 0) return TerminalText(text);
  // Example: "a/b/\tx\ty" splits at index 4, giving TerminalText("a/b/"), a raw tab, then
  // TerminalText("x\ty").
  return TerminalText(std::string_view(text).substr(0, tab)) + '\t' + TerminalText(std::string_view(text).substr(tab + 1));
}

// Indexes by the LineKind value, so this list must follow the enum's numbering starting at lkRoot.
const char* KindName(LineKind kind) {
  static const char* const names[] = {"root", "folder", "file", "user", "prompt"};
  return names[kind];
}

// The list-box lines the files-in-folders window forms from the walk: the start folder, then
// folder headers and files.
int PrintFormed(const std::string& dir, FoundList& found, bool subfolders, bool json, Io io) {
  // The start folder is printed first, ahead of every line FormListLines delivers, at depth 0 with
  // kind lkRoot.
  ListLine root{WithPathDelimiter(dir), 0, lkRoot};
  if (json) {
    JsonWriter w(io.out);
    w.BeginArray();
    // One JSON object per line, root included, with the kind written as its name rather than its
    // number.
    auto put = [&](const ListLine& l) { w.BeginObject().Field("kind", KindName(l.kind)).Field("text", l.text).EndObject(); };
    put(root);
    FormListLines(dir, found, subfolders, false, {}, [&](ListLine&& l) { put(l); });
    w.EndArray();
    return 0;
  }
  LineWriter out(io.out);
  out.Shown(root.text);
  FormListLines(dir, found, subfolders, false, {}, [&](ListLine&& l) { out.Shown(l.text); });
  return 0;
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  const bool subfolders = args.Flag("--subfolders");
  const bool hidden = args.Flag("--hidden");
  const bool formed = args.Flag("--lines");
  const std::string masks = args.Option("--mask");
  if (!args.UnknownOption().empty()) return Fail(io, "walk", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, "walk", "usage: zelt walk DIR [--mask M] [--subfolders]", 2);
  const std::string& dir = args.Rest()[0];
  if (!IsDirectory(dir)) return Fail(io, "walk", "not a folder: " + dir);

  FoundList lines;
  FileWalkOptions options;
  options.includeHidden = hidden;
  options.masks = masks;
  if (subfolders)
    CollectFilesRecursive(dir, lines, options);
  else
    ListFilesInFolder(dir, lines, options);
  // --lines takes over the output and passes --json on, so neither result format below runs.
  if (formed) return PrintFormed(dir, lines, subfolders, json, io);

  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("folder", dir).Field("masks", masks).Field("subfolders", subfolders);
    // The counts come from the shared ScanCounters, not from the list, and are narrowed to int for
    // the writer.
    w.Field("folders", static_cast<int>(ScanCounters.Folders)).Field("files", static_cast<int>(ScanCounters.Files))
        .Field("found", static_cast<int>(ScanCounters.Found));
    w.Key("lines").BeginArray();
    // attributes holds only the bits of tag above bit 23.
    for (const auto& l : lines) w.BeginObject().Field("text", l.text).Field("attributes", l.tag >> 24).EndObject();
    w.EndArray().EndObject();
    return 0;
  }
  LineWriter out(io.out);
  // Each line goes through ShownLine so the folder/name separator stays a real tab.
  for (const auto& l : lines) out.Line(ShownLine(l.text));
  return 0;
}

}  // namespace

ZELT_COMMAND(walk, "walk DIR [--mask M] [--subfolders] [--hidden] [--lines] [--json]",
             "list the files of a folder (and its subfolders) as the program's folder walk finds them", Run);

}  // namespace zelt::cli
