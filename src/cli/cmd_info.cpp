// zelt info: what the information window shows about a file or folder: kind, size, size on disk,
// attributes, and for a folder the totals of its whole tree.
#include "base/Json.h"
#include "cli/Command.h"
#include "formats/DiskSize.h"
#include "sysinfo/DriveInfo.h"
#include "sysinfo/FileRecords.h"
#include "sysinfo/FolderTotals.h"

namespace zelt::cli {
namespace {

using namespace zelt::sysinfo;

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  bool clusterGiven = false;
  const std::string clusterText = args.Option("--cluster", &clusterGiven);
  if (!args.UnknownOption().empty()) return Fail(io, "info", "unknown option " + args.UnknownOption(), 2);
  if (args.Rest().size() != 1) return Fail(io, "info", "usage: zelt info PATH [--cluster N] [--json]", 2);
  const std::string& path = args.Rest()[0];
  unsigned long long cluster = 0;
  // A cluster size must be 1 to 0x80000000 (2 GiB). 0 is refused because elsewhere 0 means the
  // size is unknown.
  if (clusterGiven && (!ParseNumber(clusterText, &cluster) || cluster == 0 || cluster > 0x80000000ull))
    return Fail(io, "info", "bad cluster size: " + TerminalText(clusterText));
  const PathFacts facts = ReadPathFacts(path);
  if (!facts.exists) return Fail(io, "info", "no such file or folder: " + TerminalText(path));
  // Without --cluster the cluster size comes from the path's volume. It may be 0, which the
  // outputs show as unknown.
  if (!clusterGiven) cluster = ClusterSizeOfPath(path);
  const char* kind = facts.folder ? "folder" : "file";

  tFolderTotals totals;
  // For a folder the whole tree is walked with the chosen cluster size, which the totals use for
  // their size on disk.
  if (facts.folder && !CountFolderTotals(path, static_cast<uint32_t>(cluster), totals))
    return Fail(io, "info", "cannot read folder: " + TerminalText(path));
  // The totals are read with load(), after CountFolderTotals has returned.
  const uint64_t size = facts.folder ? totals.size.load() : facts.size;
  // For a single file, the on-disk size is derived from its byte size and the cluster size.
  const uint64_t onDisk = facts.folder ? totals.sizeOnDisk.load() : formats::SizeOnDisk(facts.size, cluster);
  const std::string attributes = HexAttributes(facts.attributes, "0x");
  const std::string letters = AttributeLetters(facts.attributes, LetterOrder::InfoAbout);

  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("path", path).Field("kind", kind).Field("exists", true)
        .Field("attributes", attributes).Field("letters", letters).Field("clusterSize", static_cast<uint64_t>(cluster))
        .Field("size", size);
    // With cluster 0 the on-disk size is null in JSON and "unknown" in the listing.
    if (cluster) w.Field("sizeOnDisk", onDisk);
    else w.Key("sizeOnDisk").Null();
    // File and folder counts are reported only for folders.
    if (facts.folder) w.Field("files", totals.files.load()).Field("folders", totals.folders.load());
    w.EndObject();
    // JSON mode returns here, so the plain listing below is never mixed with it.
    return 0;
  }
  io.out << "path          " << TerminalText(path) << "\n"
         << "kind          " << kind << "\n"
         << "attributes    " << attributes << "   " << letters << "\n"
         << "cluster size  " << (cluster ? std::to_string(cluster) : "unknown") << "\n";
  if (facts.folder)
    io.out << "files         " << totals.files.load() << "\n"
           << "folders       " << totals.folders.load() << "\n";
  io.out << "size          " << size << "\n"
         << "size on disk  " << (cluster ? std::to_string(onDisk) : "unknown") << "\n";
  return 0;
}

}  // namespace

ZELT_COMMAND(info, "info PATH [--cluster N] [--json]",
             "kind, size, size on disk and attributes of a file, or the totals of a folder tree", Run);

}  // namespace zelt::cli
