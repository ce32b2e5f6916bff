// zelt arcline KIND OPERATION ARCHIVE [SOURCE...] [options] [--json]
// Prints the command line the archive tool window would run for an ARJ, CAB, LZH or RAR
// operation, its working folder and the list and comment files it writes first. Runs nothing.
#include <iostream>

#include "base/Json.h"
#include "base/WinCommandLine.h"
#include "cli/Command.h"
#include "cli/Printable.h"
#include "formats/ArchiveCommand.h"

namespace zelt::cli {
namespace {

using namespace zelt::formats;

constexpr const char* kUsage =
    "usage: zelt arcline arj|cab|lzh|rar add-one|add-several|add-folder|unpack ARCHIVE [FILE...|FOLDER] "
    "[--exe PATH] [--temp DIR] [--level N] [--answer N] [--subfolders] [--comment T] [--password-stdin]";

// Maps the kind names to tArchiveExecute values. "lzh" selects _aeArchveLha.
bool ParseKind(const std::string& text, tArchiveExecute& kind) {
  const std::pair<const char*, tArchiveExecute> kinds[] = {
      {"arj", _aeArchveArj}, {"cab", _aeArchveCab}, {"lzh", _aeArchveLha}, {"rar", _aeArchveRar}};
  for (const auto& [name, value] : kinds)
    if (text == name) {
      kind = value;
      return true;
    }
  return false;
}

bool ParseOperation(const std::string& text, ArchiveOperation& op) {
  const std::pair<const char*, ArchiveOperation> ops[] = {{"add-one", ArchiveOperation::AddOne},
                                                          {"add-several", ArchiveOperation::AddSeveral},
                                                          {"add-folder", ArchiveOperation::AddFolder},
                                                          {"unpack", ArchiveOperation::Unpack}};
  for (const auto& [name, value] : ops)
    if (text == name) {
      op = value;
      return true;
    }
  return false;
}

// Reads an optional list index. When the option is absent, value is untouched and the call
// succeeds. A given value must parse as 0 to 99 (hex allowed), so "--level 100" or "--level x"
// fails.
bool Index(Args& args, const char* name, int& value) {
  bool present = false;
  const std::string text = args.Option(name, &present);
  unsigned long long n = 0;
  if (!present) return true;
  if (!ParseNumber(text, &n) || n > 99) return false;
  value = int(n);
  return true;
}

int Run(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  ArchiveRequest r;
  bool hasExe = false;
  // hasExe records whether --exe was given at all, even with an empty value. If it was not given,
  // the path is derived from the temp folder below.
  r.exe = args.Option("--exe", &hasExe);
  std::string temp = args.Option("--temp");
  // A missing or empty --temp falls back to C:\Temp\. A trailing backslash is added so that D:\t
  // gives D:\t\Zelt<n>.exe, .txt and .lst.
  if (temp.empty()) temp = "C:\\Temp\\";
  if (temp.back() != '\\') temp += '\\';
  r.comment = args.Option("--comment");
  r.subfolders = args.Flag("--subfolders");
  const bool passwordStdin = args.Flag("--password-stdin");
  // Both options are taken before UnknownOption, so their names are not reported as unknown.
  if (!Index(args, "--level", r.level) || !Index(args, "--answer", r.answer))
    return Fail(io, "arcline", "--level and --answer take a list index", 2);
  if (!args.UnknownOption().empty()) return Fail(io, "arcline", "unknown option " + args.UnknownOption(), 2);
  const auto& rest = args.Rest();
  if (rest.size() < 3 || !ParseKind(rest[0], r.kind) || !ParseOperation(rest[1], r.operation))
    return Fail(io, "arcline", kUsage, 2);
  r.archive = rest[2];
  // Folder operations take exactly one source after the archive. File operations take any number
  // of sources, zero included.
  if (r.operation == ArchiveOperation::AddFolder || r.operation == ArchiveOperation::Unpack) {
    if (rest.size() != 4) return Fail(io, "arcline", kUsage, 2);
    r.folder = rest[3];
  } else {
    r.files.assign(rest.begin() + 3, rest.end());
  }
  // Only the first line of standard input is read, so the password need not appear among the
  // arguments. An empty line or end of input gives exit 1.
  if (passwordStdin && (!std::getline(std::cin, r.password) || r.password.empty()))
    return Fail(io, "arcline", "no password on standard input");
  // One base name per kind, from CarriedModuleNumber, is shared by the executable, the comment
  // file and the list file in the temp folder.
  const std::string base = temp + "Zelt" + std::to_string(CarriedModuleNumber(r.kind));
  if (!hasExe) r.exe = base + ".exe";
  r.commentFile = base + ".txt";
  r.listFile = base + ".lst";
  const ArchiveCommand c = BuildArchiveCommand(r);
  // When building fails, only c.error is printed. No line or files are shown.
  if (!c.ok()) return Fail(io, "arcline", c.error);
  if (json) {
    JsonWriter j(io.out);
    j.BeginObject().Field("line", c.line).Field("workFolder", c.workFolder).Key("argv").BeginArray();
    // argv is the line split back by the Windows rules, so the quoting can be checked argument by
    // argument.
    for (const auto& a : SplitWindowsCommandLine(c.line)) j.Value(a);
    j.EndArray().Key("files").BeginArray();
    for (const auto& f : c.files) j.BeginObject().Field("path", f.path).Field("text", f.text).EndObject();
    j.EndArray().EndObject();
    io.out << "\n";
  } else {
    // All text output passes through TerminalText, so any line breaks in the file texts print as
    // '?'.
    io.out << TerminalText(c.line) << "\n";
    if (!c.workFolder.empty()) io.out << "working folder: " << TerminalText(c.workFolder) << "\n";
    for (const auto& f : c.files) io.out << "file " << TerminalText(f.path) << ": " << TerminalText(f.text) << "\n";
  }
  return 0;
}

}  // namespace

ZELT_COMMAND(arcline, "arcline KIND OPERATION ARCHIVE [SOURCE...] [--json]",
             "prints the archiver command line the archive tool window would run", Run);

}  // namespace zelt::cli
