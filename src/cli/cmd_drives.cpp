// zelt drives: the device-parameters report (physical disks and logical drives) as the program's
// main window shows it, and each drive's record.
#include <iomanip>

#include "base/Json.h"
#include "cli/Command.h"
#include "sysinfo/DriveInfo.h"

namespace zelt::cli {
namespace {

using namespace zelt::sysinfo;

// Any row kind other than the three named ones is reported as "text".
const char* KindName(tReportRowKind kind) {
  switch (kind) {
    case rkHeader: return "header";
    case rkNumber: return "number";
    case rkEmpty: return "empty";
    default: return "text";
  }
}

void WriteDrive(JsonWriter& w, const DriveSource& source, char letter) {
  tDeviceInfo d;
  // The read result is written out as returned, but whether the detailed fields appear depends
  // only on the status ReadDriveInfo left in `d`.
  const bool read = ReadDriveInfo(source, letter, d);
  w.BeginObject().Field("letter", std::string(1, letter)).Field("type", source.DriveType(letter))
      .Field("status", static_cast<int>(d.status)).Field("read", read);
  if (StatusReadable(d.status)) {
    w.Field("volumeName", d.volumeName).Field("fileSystem", d.fileSystem).Field("serial", d.serial)
        .Field("bytesPerCluster", d.bytesPerCluster).Field("sectorsPerCluster", d.sectorsPerCluster)
        .Field("bytesPerSector", d.bytesPerSector).Field("freeClusters", d.freeClusters)
        .Field("totalClusters", d.totalClusters).Field("maxComponentLength", d.maxComponentLength)
        .Field("size", d.diskSize).Field("used", d.usedBytes).Field("free", d.freeBytes).Field("flags", d.flags);
  }
  w.EndObject();
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "drives", "unknown option " + args.UnknownOption(), 2);
  if (!args.Rest().empty()) return Fail(io, "drives", "usage: zelt drives [--json]", 2);
  const DriveSource* source = SystemDriveSource();
  // A null source means the platform has no drive letters; the command then fails rather than
  // print an empty report.
  if (!source) return Fail(io, "drives", "this system has no drive letters (zelt.exe only)");
  // The report is always built in English with the default number style.
  const DeviceReport report = DeviceParameterRows(*source, zplEnglish, formats::NumberStyle{});
  const std::string heading = DeviceParametersHeading(report.devices, zplEnglish);
  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("heading", heading).Key("rows").BeginArray();
    for (const auto& r : report.rows) {
      w.BeginObject().Field("kind", KindName(r.kind)).Field("caption", r.caption).Field("value", r.value);
      if (r.driveLetter) w.Field("drive", std::string(1, r.driveLetter));
      w.EndObject();
    }
    w.EndArray().Key("drives").BeginArray();
    const uint32_t mask = source->LogicalDrives();
    // Bit i of the mask stands for drive letter 'A' + i, so a set bit 2 lists drive C.
    for (int i = 0; i < 26; ++i)
      if (mask & (1u << i)) WriteDrive(w, *source, static_cast<char>('A' + i));
    w.EndArray().EndObject();
    return 0;
  }
  io.out << heading << "\n";
  for (const auto& r : report.rows) {
    // Empty rows give blank lines and header rows stand alone; all other rows pad the caption to
    // 44 columns, left-aligned, before the value.
    if (r.kind == rkEmpty) io.out << "\n";
    else if (r.kind == rkHeader) io.out << TerminalText(r.caption) << "\n";
    else io.out << std::left << std::setw(44) << r.caption << TerminalText(r.value) << "\n";
  }
  return 0;
}

}  // namespace

ZELT_COMMAND(drives, "drives [--json]", "the device-parameters report: physical disks and logical drives", Run);

}  // namespace zelt::cli
