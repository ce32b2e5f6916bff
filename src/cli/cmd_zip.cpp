// zelt zip --pack SOURCE... -o A.zip [--level N] [--comment T] [--no-subfolders]
// zelt zip --unpack A.zip -d DIR [--overwrite MODE]
// Packs files or one folder into a new ZIP archive, or unpacks one, as the archive tool
// window does. A password is read only from standard input (--password-stdin).
#include <iostream>

#include "base/File.h"
#include "base/Json.h"
#include "cli/Command.h"
#include "cli/Printable.h"
#include "formats/ZipEngine.h"

namespace zelt::cli {
namespace {

using namespace zelt::formats;

// Reads a single line from standard input and strips trailing CR and LF; end of input or an empty
// line counts as no password.
bool ReadPassword(std::string& password) {
  if (!std::getline(std::cin, password)) return false;
  while (!password.empty() && (password.back() == '\r' || password.back() == '\n')) password.pop_back();
  return !password.empty();
}

// Names match exactly and case-sensitively; on no match, mode is left as it was and false is
// returned.
bool ParseOverwrite(const std::string& text, tZipOverwrite& mode) {
  const std::pair<const char*, tZipOverwrite> modes[] = {
      {"always", zoAlways}, {"never", zoNever}, {"if-newer", zoIfNewer}, {"if-older", zoIfOlder}};
  for (const auto& [name, value] : modes)
    if (text == name) {
      mode = value;
      return true;
    }
  return false;
}

// With a writer, adds a "skipped" array to the object the caller has open; without one, prints one
// line per skipped entry with its problem.
void PrintSkipped(JsonWriter* j, Io io, const std::vector<ZipSkipped>& skipped) {
  if (j) {
    j->Key("skipped").BeginArray();
    for (const auto& s : skipped) j->BeginObject().Field("name", s.name).Field("problem", s.problem).EndObject();
    j->EndArray();
    return;
  }
  for (const auto& s : skipped) io.out << "skipped: " << TerminalText(s.name) << " (" << s.problem << ")\n";
}

int Pack(Args& args, Io io, bool json) {
  bool hasOut = false, hasLevel = false;
  const std::string archive = args.Option("-o", &hasOut);
  const std::string levelText = args.Option("--level", &hasLevel);
  ZipPackOptions options;
  options.comment = args.Option("--comment");
  const bool noSubfolders = args.Flag("--no-subfolders");
  const bool passwordStdin = args.Flag("--password-stdin");
  if (!args.UnknownOption().empty()) return Fail(io, "zip", "unknown option " + args.UnknownOption(), 2);
  // Level 6 unless --level is given; the text must parse and be at most 9, so "--level 12" exits
  // with status 2.
  unsigned long long level = 6;
  if (hasLevel && (!ParseNumber(levelText, &level) || level > 9)) return Fail(io, "zip", "--level takes 0 to 9", 2);
  options.level = int(level);
  const auto& sources = args.Rest();
  if (!hasOut || archive.empty() || sources.empty()) return Fail(io, "zip", "usage: zelt zip --pack SOURCE... -o A.zip", 2);
  ZipPackPlan plan;
  // A single source that is a folder is packed as a folder, with subfolders unless
  // --no-subfolders; otherwise every source must be an existing file, so a folder among several
  // sources fails.
  if (sources.size() == 1 && IsDirectory(sources[0])) {
    plan = PlanZipFolder(sources[0], !noSubfolders);
  } else {
    for (const auto& s : sources)
      if (!FileExists(s) || IsDirectory(s)) return Fail(io, "zip", TerminalText(s) + ": no such file (one folder or files)");
    plan = PlanZipFiles(sources);
  }
  // The empty-plan check comes before the password is read, so standard input is not consumed when
  // there is nothing to pack.
  if (plan.items.empty()) return Fail(io, "zip", "no files to pack in " + TerminalText(sources[0]));
  if (passwordStdin && !ReadPassword(options.password)) return Fail(io, "zip", "no password on standard input");
  const ZipResult r = ZipPack(archive, plan, options);
  // The password is wiped as soon as packing returns, before either outcome is reported.
  WipeSecret(options.password);
  if (!r.ok) return Fail(io, "zip", TerminalText(r.error));
  if (json) {
    JsonWriter j(io.out);
    // bytes comes from the plan's total, files from the pack result.
    j.BeginObject().Field("archive", archive).Field("files", r.files).Field("bytes", plan.totalBytes).EndObject();
    io.out << "\n";
  } else {
    io.out << "packed " << r.files << " files into " << TerminalText(archive) << "\n";
  }
  return 0;
}

int Unpack(Args& args, Io io, bool json) {
  bool hasDir = false;
  const std::string target = args.Option("-d", &hasDir);
  bool hasMode = false;
  const std::string modeText = args.Option("--overwrite", &hasMode);
  const bool passwordStdin = args.Flag("--password-stdin");
  if (!args.UnknownOption().empty()) return Fail(io, "zip", "unknown option " + args.UnknownOption(), 2);
  ZipUnpackOptions options;
  // Without --overwrite the options keep their default mode.
  if (hasMode && !ParseOverwrite(modeText, options.overwrite))
    return Fail(io, "zip", "--overwrite takes always, never, if-newer or if-older", 2);
  if (!hasDir || target.empty() || args.Rest().size() != 1) return Fail(io, "zip", "usage: zelt zip --unpack A.zip -d DIR", 2);
  const std::string& archive = args.Rest()[0];
  // The archive must exist before any password is read from standard input.
  if (!FileExists(archive)) return Fail(io, "zip", TerminalText(archive) + ": no such file");
  if (passwordStdin && !ReadPassword(options.password)) return Fail(io, "zip", "no password on standard input");
  const ZipUnpackResult r = ZipUnpack(archive, target, options);
  WipeSecret(options.password);
  // The report is written even when unpacking failed: JSON carries ok false with the skipped list;
  // text prints the skipped entries, but the summary only on success.
  if (json) {
    JsonWriter j(io.out);
    j.BeginObject().Field("archive", archive).Field("ok", r.ok).Field("files", r.files).Field("kept", r.kept);
    PrintSkipped(&j, io, r.skipped);
    j.EndObject();
    io.out << "\n";
  } else {
    PrintSkipped(nullptr, io, r.skipped);
    if (r.ok) io.out << "unpacked " << r.files << " files, kept " << r.kept << " existing\n";
  }
  // On failure r.error goes through Fail after the report, and Fail's status becomes the exit
  // status.
  return r.ok ? 0 : Fail(io, "zip", TerminalText(r.error));
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  const bool pack = args.Flag("--pack"), unpack = args.Flag("--unpack");
  // Both flags or neither are refused; --json is read before dispatch, and Pack or Unpack reads
  // its remaining options from the same Args.
  if (pack == unpack) return Fail(io, "zip", "give --pack or --unpack", 2);
  return pack ? Pack(args, io, json) : Unpack(args, io, json);
}

}  // namespace

ZELT_COMMAND(zip, "zip --pack SOURCE... -o A.zip [--level N] [--comment T] | --unpack A.zip -d DIR [--overwrite MODE]",
             "packs files or a folder into a ZIP archive, or unpacks one (password: --password-stdin)", Run);

}  // namespace zelt::cli
