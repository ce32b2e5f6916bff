// zelt crc: CRC-32 and CRC-16 of files, and the folder checksum files (.crc).
#include <ctime>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "base/TerminalText.h"
#include "search/Crc.h"
#include "search/CrcFile.h"

namespace zelt::cli {
namespace {

using namespace zelt::search;

// Returns an empty string for a packed value of zero, which stands for no date; otherwise it
// formats the unpacked parts as YYYY-MM-DD, zero-padded, so year 7, month 3, day 9 gives
// "0007-03-09".
std::string DateText(uint16_t packed) {
  int y, m, d;
  UnpackCrcDate(packed, &y, &m, &d);
  if (!packed) return "";
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

// Packs today's local calendar date; std::tm counts years from 1900 and months from 0, hence the
// two corrections.
uint16_t Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The thread-safe forms of localtime differ by platform: Windows takes the output first, POSIX
  // takes it last.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return PackCrcDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Both sums per file, or only the CRC-32 with `only32` (one pass over the file either way).
int Sums(const std::vector<std::string>& files, bool only32, bool json, Io io) {
  // Stays 0 unless a file cannot be read; then it takes what Fail returns, and the loop goes on
  // with the next file.
  int status = 0;
  JsonWriter* w = nullptr;
  // The writer is built in both modes but only emits anything when `w` points at it, so plain
  // output never gets JSON brackets.
  JsonWriter writer(io.out);
  if (json) (w = &writer)->BeginArray();
  std::vector<unsigned char> buffer(kCrcBlockConsole);
  for (const auto& file : files) {
    std::optional<FileCrcs> sums;
    if (only32) {
      // With only the CRC-32 asked for, the CRC-16 slot is filled with 0 and never printed.
      if (const auto crc = TryFileCrc32(file, buffer)) sums = FileCrcs{*crc, 0};
    } else {
      sums = TryFileCrcs(file, buffer);
    }
    if (!sums) {
      status = Fail(io, "crc", "cannot read " + file);
      continue;
    }
    // In `only32` mode the CRC-16 text stays empty, and the plain line drops both that column and
    // its two trailing spaces.
    const std::string crc32 = Crc32Text(sums->crc32), crc16 = only32 ? "" : Crc16Text(sums->crc16);
    if (w) {
      w->BeginObject().Field("file", file).Field("crc32", crc32);
      if (!only32) w->Field("crc16", crc16);
      w->EndObject();
    } else {
      io.out << crc32 << "  " << (only32 ? "" : crc16 + "  ") << TerminalText(file) << "\n";
    }
  }
  if (w) w->EndArray();
  return status;
}

int Create(const std::string& dir, const std::string& output, bool json, Io io) {
  // Both checks run before the folder is scanned, so a wrong extension costs no reading.
  if (!IsDirectory(dir)) return Fail(io, "crc", "not a folder: " + dir);
  if (!HasCrcExtension(output)) return Fail(io, "crc", "Incorrect file extension: " + output);
  const auto rows = CreateFolderCrcs(dir);
  std::vector<CrcRecord> records;
  for (const auto& r : rows) records.push_back({r.name, r.crc});
  std::string error;
  // The file is written before anything is printed, so a write failure leaves stdout empty and
  // returns Fail's status.
  if (!WriteCrcFile(output, records, Today(), &error)) return Fail(io, "crc", error);
  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("folder", dir).Field("output", output).Key("files").BeginArray();
    for (const auto& r : rows)
      w.BeginObject().Field("name", r.name).Field("crc32", Crc32Text(r.crc)).Field("readable", r.readable).EndObject();
    w.EndArray().EndObject();
  } else {
    for (const auto& r : rows) io.out << Crc32Text(r.crc) << "  " << TerminalText(r.name) << "\n";
  }
  // Unreadable files are reported on the error stream after the listing, but Fail's result is
  // ignored and the command still returns 0.
  for (const auto& r : rows)
    if (!r.readable) Fail(io, "crc", "cannot read " + r.name + " (stored as 00000000)");
  return 0;
}

// Reads a checksum file; a damaged one is reported on stderr but its readable records are used.
bool Load(const std::string& path, CrcFileContents* contents, Io io) {
  *contents = ReadCrcFile(path);
  // kCannotOpen and kBadHeader stop the caller; kDamaged only warns, with the count of records
  // that could be read, and lets the caller go on.
  switch (contents->status) {
    case CrcFileStatus::kOk: return true;
    case CrcFileStatus::kCannotOpen: Fail(io, "crc", "cannot read " + path); return false;
    case CrcFileStatus::kBadHeader: Fail(io, "crc", "Incorrect header value. " + path); return false;
    case CrcFileStatus::kDamaged:
      Fail(io, "crc", "damaged checksum file, " + std::to_string(contents->records.size()) +
                          " records could be read: " + path);
      return true;
  }
  return false;
}

// The order of the tests sets the precedence: a record absent from the folder is "missing"
// whatever else holds, and a file not in the checksum file is "extra" even when unreadable; only
// readable, listed files compare current and stored CRCs.
const char* CheckState(const tCrc_Data& d) {
  if (!d.inFolder) return "missing";
  if (!d.listed) return "extra";
  if (!d.readable) return "unreadable";
  return d.current == d.stored ? "ok" : "changed";
}

int Check(const std::string& crcFile, const std::string& dir, bool json, Io io) {
  if (!IsDirectory(dir)) return Fail(io, "crc", "not a folder: " + dir);
  CrcFileContents contents;
  if (!Load(crcFile, &contents, io)) return 1;
  const auto entries = CheckFolderCrcs(dir, contents.records);
  // A damaged checksum file counts as a difference by itself, so the exit status is 1 even when
  // every surviving record matches.
  bool differs = contents.status != CrcFileStatus::kOk;
  for (const auto& d : entries) differs |= d.Mismatch();
  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("folder", dir).Field("crcFile", crcFile).Field("damaged", contents.status == CrcFileStatus::kDamaged);
    w.Key("files").BeginArray();
    for (const auto& d : entries)
      w.BeginObject().Field("name", d.name).Field("current", CurrentText(d)).Field("stored", StoredText(d))
          .Field("state", CheckState(d)).EndObject();
    w.EndArray().Field("differs", differs).EndObject();
  } else {
    for (const auto& d : entries) {
      const std::string cur = CurrentText(d), sto = StoredText(d);
      // A missing CRC is shown as eight dashes, the width of an eight-digit CRC text, which keeps
      // the columns aligned.
      io.out << (cur.empty() ? "--------" : cur) << "  " << (sto.empty() ? "--------" : sto) << "  "
             << CheckState(d) << "  " << TerminalText(d.name) << "\n";
    }
  }
  return differs ? 1 : 0;
}

int View(const std::string& crcFile, bool json, Io io) {
  CrcFileContents contents;
  if (!Load(crcFile, &contents, io)) return 1;
  if (json) {
    JsonWriter w(io.out);
    w.BeginObject().Field("crcFile", crcFile).Field("date", DateText(contents.date))
        .Field("damaged", contents.status == CrcFileStatus::kDamaged).Key("files").BeginArray();
    for (const auto& r : contents.records) w.BeginObject().Field("name", r.name).Field("crc32", Crc32Text(r.crc)).EndObject();
    w.EndArray().EndObject();
  } else {
    // In JSON an undated file gets an empty date string; the plain listing prints "-" instead.
    io.out << "Created: " << (contents.date ? DateText(contents.date) : "-") << "\n";
    for (const auto& r : contents.records) io.out << Crc32Text(r.crc) << "  " << TerminalText(r.name) << "\n";
  }
  // A damaged file still lists its readable records but ends with status 1.
  return contents.status == CrcFileStatus::kOk ? 0 : 1;
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  const bool only32 = args.Flag("--crc32");
  // Each mode option sets its own flag; added as integers, the flags count how many modes were
  // asked for.
  bool create = false, check = false, view = false, haveOutput = false;
  const std::string createDir = args.Option("--create", &create);
  const std::string checkFile = args.Option("--check", &check);
  const std::string viewFile = args.Option("--view", &view);
  const std::string output = args.Option("-o", &haveOutput);
  // Usage errors return 2, which keeps them apart from status 1, the status Check and View use for
  // differences and damage.
  if (!args.UnknownOption().empty()) return Fail(io, "crc", "unknown option " + args.UnknownOption(), 2);
  const auto& rest = args.Rest();
  if (create + check + view > 1) return Fail(io, "crc", "choose one of --create, --check, --view", 2);
  if (create) {
    // --create takes its folder as the option value, so any further argument is an error, and -o
    // is required.
    if (!haveOutput || !rest.empty()) return Fail(io, "crc", "usage: zelt crc --create DIR -o FILE.crc", 2);
    return Create(createDir, output, json, io);
  }
  if (check) {
    if (rest.size() != 1) return Fail(io, "crc", "usage: zelt crc --check FILE.crc DIR", 2);
    return Check(checkFile, rest[0], json, io);
  }
  if (view) {
    if (!rest.empty()) return Fail(io, "crc", "usage: zelt crc --view FILE.crc", 2);
    return View(viewFile, json, io);
  }
  // The plain mode needs at least one file and refuses -o, which belongs to --create; --crc32 has
  // an effect only here.
  if (rest.empty() || haveOutput) return Fail(io, "crc", "usage: zelt crc FILE...", 2);
  return Sums(rest, only32, json, io);
}

}  // namespace

ZELT_COMMAND(crc,
             "crc FILE... [--crc32] | crc --create DIR -o FILE.crc | crc --check FILE.crc DIR | crc --view FILE.crc [--json]",
             "CRC-32 and CRC-16 of files; make, check (status 1 on any difference) or show a folder checksum file",
             Run);

}  // namespace zelt::cli
