/*
 * Reads drive and disk data through a DriveSource and turns it into report rows and display texts.
 * DeviceParameterRows walks the physical disks, then every logical drive in the source's drive
 * mask, and each Add function feeds a ReportBuilder, which indents captions, formats numbers with
 * the given NumberStyle and counts devices. ReadDriveInfo gathers one drive's volume, space and
 * cluster data into a tDeviceInfo; ReadClusterSize keeps the last drive's cluster size in a
 * one-entry cache until ForgetClusterSize clears it.
 */
#include "sysinfo/DriveInfo.h"

#include <cinttypes>
#include <cstdio>

namespace zelt::sysinfo {
namespace {

using formats::CountText;
using formats::NumberStyle;

// Indexed by the status code; DriveStatusText sends any code above 4 to the last entry.
const TextPair kStatusTexts[5] = {
    {"At least one file was found", "Как минимум один файл был найден"},
    {"Disk empty", "Диск пустой"},
    {"Device is not ready", "Устройство не готово"},
    {"Disk is not formatted", "Диск не отформатирован"},
    {"Status is not defined", "Статус не определен"},
};

// Indexed by the drive type; DriveTypeText sends any code above 6 to the first entry.
const TextPair kTypeTexts[7] = {
    {"The drive type cannot be determined", "Тип диска не может быть определен"},
    {"The root directory does not exist", "Корневой каталог не существует"},
    {"The drive can be removed from the drive", "Диск может быть удален"},
    {"The disk cannot be removed from the drive", "Диск не может быть удален"},
    {"The drive is a remote (network) drive", "Привод удаленного (сетевого) диска"},
    {"The drive is a CD-ROM drive", "Привод для компакт-дисков"},
    {"The drive is a RAM disk", "Диск RAM-диска"},
};

constexpr const char* kIndent = "        ";

// "%.2n": two decimals, thousands grouped.
std::string TwoDecimals(double value, const NumberStyle& style) {
  // Rounds to whole hundredths: 3.14159 gives 314, printed as 3, the decimal separator and "14".
  const uint64_t hundredths = static_cast<uint64_t>(value * 100.0 + 0.5);
  char decimals[8];
  std::snprintf(decimals, sizeof decimals, "%02u", static_cast<unsigned>(hundredths % 100));
  return CountText(hundredths / 100, style) + style.decimal + decimals;
}

std::string SizeWithWords(uint64_t size, const NumberStyle& style) {
  return CountText(size, style) + "   (" + SizeInWords(size, style) + ")";
}

class ReportBuilder {
 public:
  ReportBuilder(tZeltParam_Language lang, const NumberStyle& style) : lang_(lang), style_(style) {}
  // Headers of logical disks carry their drive letter, those of physical disks 0.
  void Header(const std::string& text, char letter = 0) { Add(rkHeader, text, "", letter); }
  void Text(const std::string& caption, const std::string& value) { Add(rkText, kIndent + caption, value); }
  void Number(const std::string& caption, uint64_t value) {
    Add(rkNumber, kIndent + caption, CountText(value, style_));
  }
  void Size(const std::string& caption, uint64_t value) { Text(caption, SizeWithWords(value, style_)); }
  void Empty() { Add(rkEmpty, "", ""); }
  // Picks the text in the report's language.
  std::string T(const TextPair& p) const { return p[lang_]; }
  tZeltParam_Language Lang() const { return lang_; }
  // Filled row by row; `devices` is counted by the Add functions, not by the builder.
  DeviceReport report;

 private:
  void Add(tReportRowKind kind, const std::string& caption, const std::string& value, char letter = 0) {
    report.rows.push_back({kind, caption, value, letter});
  }
  tZeltParam_Language lang_;
  // Held by reference, so the style must outlive the builder.
  const NumberStyle& style_;
};

void AddPhysicalDisks(const DriveSource& source, ReportBuilder& b, const NumberStyle& style) {
  // Disk numbers 0 to 255 are probed; those the source cannot describe are skipped, the rest are
  // shown numbered from 1.
  for (int n = 0; n < 256; ++n) {
    DiskGeometry g;
    if (!source.Geometry(n, g)) continue;
    ++b.report.devices;
    b.Header(b.T({"Physical disk: ", "Физический диск: "}) + std::to_string(n + 1));
    b.Text("Media type", g.mediaType == 11   ? "Removable media"
                         : g.mediaType == 12 ? "Fixed hard media"
                                             : "Format is unknown");
    b.Number("Cylinders", g.cylinders);
    b.Number("Tracks Per Cylinder", g.tracksPerCylinder);
    b.Number("Sectors Per Track", g.sectorsPerTrack);
    b.Number("Bytes Per Sector", g.bytesPerSector);
    // Widening the first factor makes the whole product 64-bit, so large disks do not overflow 32
    // bits.
    const uint64_t total = uint64_t{g.bytesPerSector} * g.sectorsPerTrack * g.tracksPerCylinder * g.cylinders;
    b.Text("Total size", CountText(total, style) + " bytes   (" + SizeInWords(total, style) + ")");
  }
}

void AddLogicalDrive(const DriveSource& source, char letter, ReportBuilder& b) {
  tDeviceInfo d;
  ReadDriveInfo(source, letter, d);
  const uint32_t type = source.DriveType(letter);
  ++b.report.devices;
  // An empty row separates each logical drive from the rows before it.
  b.Empty();
  b.Header(b.T({"Logical disk: ", "Логический диск: "}) + letter, letter);
  b.Text("Media type", DriveTypeText(type, b.Lang()));
  if (type == dtCdRom) b.Text("Burning CD / DVD", std::string(source.HasCdRecorder() ? "Has" : "No") + "  recorder");
  b.Text("Status", DriveStatusText(d.status, b.Lang()));
  // Drives that cannot be read show only media type and status.
  if (!StatusReadable(d.status)) return;
  b.Text("Name of the volume", d.volumeName);
  b.Text("File system", d.fileSystem);
  b.Text("Volume serial number", d.serial);
  b.Size("Size of sector", d.bytesPerCluster);
  b.Number("Sectors per cluster", d.sectorsPerCluster);
  b.Number("Bytes per sector", d.bytesPerSector);
  b.Number("Number of free clusters", d.freeClusters);
  b.Number("Total number of clusters", d.totalClusters);
  b.Number("System's maximum filename length", d.maxComponentLength);
  b.Size("Number of bytes on the disk", d.diskSize);
  b.Size("Number of bytes used in the disk.", d.usedBytes);
  b.Size("Number of free bytes on a drive.", d.freeBytes);
}

}  // namespace

const TextPair kParameterColumn{"Parameter", "Параметр"};
const TextPair kValueColumn{"Value", "Значение"};

std::string DriveStatusText(uint8_t status, tZeltParam_Language lang) {
  return kStatusTexts[status < 5 ? status : 4][lang];
}

std::string DriveTypeText(uint32_t type, tZeltParam_Language lang) { return kTypeTexts[type < 7 ? type : 0][lang]; }

std::string SizeInWords(uint64_t size, const NumberStyle& style) {
  static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
  // Below 1024 the exact count is shown in bytes.
  if (size < 1024) return CountText(size, style) + " byte";
  double value = static_cast<double>(size);
  int unit = -1;
  // Divides by 1024 until under 1024 or at YB: 1536 becomes 1.5 at unit 0, giving "1.50 KB"; the
  // cap keeps the index inside kUnits.
  while (value >= 1024.0 && unit < 7) {
    value /= 1024.0;
    ++unit;
  }
  return TwoDecimals(value, style) + " " + kUnits[unit];
}

std::string SerialText(uint32_t serial) {
  char text[16];
  // High and low 16 bits in hex: 0x1234ABCD gives "1234-ABCD".
  std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(serial >> 16), static_cast<unsigned>(serial & 0xFFFF));
  return text;
}

// Month name, two-digit day and the year, then hour, minute and second with two digits each,
// joined by `timeSeparator`.
std::string DriveDateTimeText(const LocalDateTime& t, tZeltParam_Language lang, const std::string& timeSeparator) {
  char day[8], time[16], minute[8], second[8];
  std::snprintf(day, sizeof day, "%02d", t.day);
  std::snprintf(time, sizeof time, "%02d", t.hour);
  std::snprintf(minute, sizeof minute, "%02d", t.minute);
  std::snprintf(second, sizeof second, "%02d", t.second);
  return formats::MonthName(t.month, lang) + " " + day + ", " + std::to_string(t.year) + ", " + time +
         timeSeparator + minute + timeSeparator + second;
}

std::string PercentOf(uint64_t part, uint64_t whole) {
  // A zero whole gives empty text instead of a division by zero.
  if (whole == 0) return {};
  const double percent = static_cast<double>(part) * 100.0 / static_cast<double>(whole);
  // Rounded to the nearest whole percent: 1 of 3 is 33.33, shown as "33".
  return std::to_string(static_cast<uint64_t>(percent + 0.5));
}

bool ReadDriveInfo(const DriveSource& source, char letter, tDeviceInfo& info) {
  // Reset first, so fields whose data cannot be read stay at their defaults.
  info = tDeviceInfo();
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  info.letter = letter;
  info.status = source.ProbeStatus(letter);
  // An unreadable drive returns with only letter and status filled.
  if (!StatusReadable(info.status)) return false;
  VolumeData volume;
  uint64_t size = 0, free = 0;
  ClusterData clusters;
  // The three reads are independent: each fills its own fields when it succeeds, but the result is
  // true only when all three did.
  const bool haveVolume = source.Volume(letter, volume);
  const bool haveSpace = source.Space(letter, size, free);
  const bool haveClusters = source.Clusters(letter, clusters);
  if (haveVolume) {
    info.volumeName = volume.name;
    info.fileSystem = volume.fileSystem;
    info.serial = SerialText(volume.serial);
    info.maxComponentLength = volume.maxComponentLength;
    info.flags = volume.flags;
    info.casePreserved = volume.flags & kFsCasePreserved;
    info.caseSensitive = volume.flags & kFsCaseSensitive;
    info.unicodeOnDisk = volume.flags & kFsUnicodeOnDisk;
    info.persistentAcls = volume.flags & kFsPersistentAcls;
    info.fileCompression = volume.flags & kFsFileCompression;
    info.volumeCompressed = volume.flags & kFsVolumeCompressed;
  }
  if (haveSpace) {
    info.diskSize = size;
    info.freeBytes = free;
    // Clamped so a free count above the size gives 0 instead of wrapping around.
    info.usedBytes = size >= free ? size - free : 0;
  }
  if (haveClusters) {
    info.sectorsPerCluster = clusters.sectorsPerCluster;
    info.bytesPerSector = clusters.bytesPerSector;
    // Sectors times sector size, e.g. 8 sectors of 512 bytes give 4096.
    info.bytesPerCluster = clusters.sectorsPerCluster * clusters.bytesPerSector;
    info.freeClusters = clusters.freeClusters;
    info.totalClusters = clusters.totalClusters;
  }
  return haveVolume && haveSpace && haveClusters;
}

DeviceReport DeviceParameterRows(const DriveSource& source, tZeltParam_Language lang, const NumberStyle& style) {
  ReportBuilder b(lang, style);
  AddPhysicalDisks(source, b, style);
  const uint32_t mask = source.LogicalDrives();
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i)) AddLogicalDrive(source, static_cast<char>('A' + i), b);
  return b.report;
}

std::string DeviceParametersHeading(int devices, tZeltParam_Language lang) {
  return "[" + std::to_string(devices) + "]   " + TextPair{"Device parameters", "Параметры устройств"}[lang];
}

namespace {
struct ClusterCache {
  char letter = 0;
  uint32_t size = 0;
};
ClusterCache g_clusterCache;
}  // namespace

uint32_t ReadClusterSize(const DriveSource& source, char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  // A cached zero is not served, so a failed read is tried again on the next call.
  if (g_clusterCache.letter == letter && g_clusterCache.size != 0) return g_clusterCache.size;
  ClusterData clusters;
  // The cache is taken over by this letter before the read, so after a failure it holds the letter
  // with size 0.
  g_clusterCache = {letter, 0};
  if (source.Clusters(letter, clusters)) g_clusterCache.size = clusters.sectorsPerCluster * clusters.bytesPerSector;
  return g_clusterCache.size;
}

// Makes the next ReadClusterSize read from the source again, whatever letter it asks for.
void ForgetClusterSize() { g_clusterCache = {}; }

}  // namespace zelt::sysinfo
