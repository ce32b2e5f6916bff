/*
 * Turns an ArchiveRequest into the command line, working folder and side files for ARJ, the
 * cabinet tool, LHA or RAR. Building runs nothing. BuildArchiveCommand runs CheckRequest first and
 * returns with only the error set when it fails, so each builder may index files[0] and may count
 * on the list and comment file names being present where it uses them. The path helpers split
 * names from folders and keep drive roots intact. CarriedArchiver counts the users of one archiver
 * program written to a temporary folder: the first Acquire writes it and names its comment and
 * list files, and the last Release deletes all three.
 */
#include "formats/ArchiveCommand.h"

#include <algorithm>
#include <cstdio>

#include "base/WinCommandLine.h"

namespace zelt::formats {
namespace {

std::string Q(const std::string& arg) { return QuoteWindowsArgument(arg); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return "";
  // Worked cases: "C:\a.txt" gives "C:\" because the slash is at index 2 after a drive letter,
  // "C:\dir\a.txt" gives "C:\dir", and "a.txt" gives "".
  if (slash == 2 && path[1] == ':') return path.substr(0, 3);  // "C:\" stays a root
  return path.substr(0, slash);
}

// Without its trailing backslash, except a drive root, which would mean the drive's current folder.
std::string NoTrailingSlash(std::string path) {
  while (!path.empty() && IsSeparator(path.back()) && !(path.size() == 3 && path[1] == ':')) path.pop_back();
  return path;
}

std::string WithTrailingSlash(const std::string& path) {
  const std::string bare = NoTrailingSlash(path);
  // Trailing separators are first reduced, so "C:\dir//" gives "C:\dir\". "C:\" keeps its own
  // backslash and gains no second one, and an empty path stays empty.
  return bare.empty() || IsSeparator(bare.back()) ? bare : bare + "\\";
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Whether `path` names the same file as `other`, or lies inside the folder `other`.
bool SameOrInside(const std::string& path, const std::string& other) {
  // Only ASCII letters are folded and both separator styles are unified. The appended backslash
  // keeps "c:\database.arj" from matching the folder "c:\data", while "C:\Data\x.arj" against
  // "c:/data/" matches.
  std::string a = Lower(path), b = Lower(NoTrailingSlash(other));
  std::replace(a.begin(), a.end(), '/', '\\');
  std::replace(b.begin(), b.end(), '/', '\\');
  if (a == b) return true;
  if (!b.empty() && b.back() != '\\') b += '\\';
  return a.size() > b.size() && a.compare(0, b.size(), b) == 0;
}

std::string Lines(const std::vector<std::string>& items, bool quoted) {
  std::string text;
  // Every item ends with CRLF, the last one included. The CAB and RAR list files get quoted full
  // paths, and ARJ gets bare names.
  for (const auto& item : items) text += (quoted ? Q(item) : item) + "\r\n";
  return text;
}

// The "-z" comment-file and password options of ARJ and RAR, each followed by a blank.
std::string CommentAndPassword(const ArchiveRequest& r, const char* passwordOption, ArchiveCommand& c) {
  std::string options;
  if (!r.comment.empty()) {
    options += "-z" + Q(r.commentFile) + " ";
    c.files.push_back({r.commentFile, r.comment});
  }
  if (!r.password.empty()) options += passwordOption + Q(r.password) + " ";
  return options;
}

std::string SourceFolder(const ArchiveRequest& r) {
  // An explicit folder wins, trimmed of trailing separators. Otherwise the folder of the first
  // file is used, which assumes all files share it.
  return r.folder.empty() && !r.files.empty() ? FolderOf(r.files[0]) : NoTrailingSlash(r.folder);
}

std::vector<std::string> Names(const std::vector<std::string>& files) {
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(NameOf(f));
  return names;
}

void BuildArj(const ArchiveRequest& r, ArchiveCommand& c) {
  // An out-of-range index is replaced by ArjLevel: index 7 gives "-m1 ".
  const std::string level = "-m" + std::to_string(ArjLevel(r.level)) + " ";
  const std::string exe = Q(r.exe), a = Q(r.archive);
  switch (r.operation) {
    case ArchiveOperation::AddOne:
      // Only the file name goes on the line, and the child runs in the file's folder, so the
      // archive stores the bare name.
      c.line = exe + " a " + level + CommentAndPassword(r, "-g", c) + a + " " + Q(NameOf(r.files[0]));
      c.workFolder = FolderOf(r.files[0]);
      break;
    case ArchiveOperation::AddSeveral:
      // The base folder comes before the "!" list, and the list holds bare names. The list is
      // named without its folder, which is why the work folder is set to the list file's folder.
      c.line = exe + " a -e1 " + level + CommentAndPassword(r, "-g", c) + a + " " + Q(WithTrailingSlash(SourceFolder(r))) +
               " !" + Q(NameOf(r.listFile));
      c.files.push_back({r.listFile, Lines(Names(r.files), false)});
      c.workFolder = FolderOf(r.listFile);
      break;
    case ArchiveOperation::AddFolder:
      // Comment and password options come after the recursion, level and "-e1" options and before
      // the archive name.
      c.line = exe + " a -r " + level + "-e1 " + CommentAndPassword(r, "-g", c) + a + " " + Q(WithTrailingSlash(r.folder));
      break;
    case ArchiveOperation::Unpack:
      c.line = exe + " x " + (r.answer == 1 ? "-y " : "") + (r.password.empty() ? "" : "-g" + Q(r.password) + " ") + a +
               " " + Q(WithTrailingSlash(r.folder));  // ARJ reads a target folder only by its backslash
      break;
  }
}

void BuildCab(const ArchiveRequest& r, ArchiveCommand& c) {
  const std::string exe = Q(r.exe), a = Q(r.archive);
  switch (r.operation) {
    case ArchiveOperation::AddOne:
      c.line = exe + " n " + a + " " + Q(NameOf(r.files[0]));
      c.workFolder = FolderOf(r.files[0]);
      break;
    case ArchiveOperation::AddSeveral:
      // The list is referenced by full path after "@" and holds full quoted paths, so no working
      // folder is needed.
      c.line = exe + " n " + a + " @" + Q(r.listFile);
      c.files.push_back({r.listFile, Lines(r.files, true)});
      break;
    case ArchiveOperation::AddFolder:
      // With subfolders, "-r -p" precedes the "n" command. The source is always given as the
      // folder followed by "*.*".
      c.line = exe + (r.subfolders ? " -r -p n " : " n ") + a + " " + Q(WithTrailingSlash(r.folder) + "*.*");
      break;
    case ArchiveOperation::Unpack:
      // Answer index 1 adds "-o" ahead of "-p x"; any other index leaves it out.
      c.line = exe + (r.answer == 1 ? " -o -p x " : " -p x ") + a + " " + Q(WithTrailingSlash(r.folder));
      break;
  }
}

void BuildLha(const ArchiveRequest& r, ArchiveCommand& c) {
  const std::string exe = Q(r.exe), a = Q(r.archive);
  switch (r.operation) {
    case ArchiveOperation::AddOne:
      c.line = exe + " a " + a + " " + Q(NameOf(r.files[0]));
      c.workFolder = FolderOf(r.files[0]);
      break;
    case ArchiveOperation::AddSeveral:
      // LHA gets no list file; CheckRequest exempts it. Every name goes on the line, and the child
      // runs in the source folder so that the names resolve.
      c.line = exe + " a " + a;
      for (const auto& name : Names(r.files)) c.line += " " + Q(name);
      c.workFolder = SourceFolder(r);
      break;
    case ArchiveOperation::AddFolder:
      c.line = exe + " a -x " + (r.subfolders ? "-r " : "") + a + " *.*";
      // The child runs inside the folder itself, so the "*.*" pattern is relative to it.
      c.workFolder = NoTrailingSlash(r.folder);
      break;
    case ArchiveOperation::Unpack:
      // Answer index 0 selects "-m1", and any other index selects "-m2".
      c.line = exe + " x -m" + (r.answer == 0 ? "1" : "2") + " " + a + " " + Q(WithTrailingSlash(r.folder));
      break;
  }
}

void BuildRar(const ArchiveRequest& r, ArchiveCommand& c) {
  const std::string exe = Q(r.exe), a = Q(r.archive);
  // This head is shared by the three add cases. Level index 9 is replaced by RarLevel and gives
  // "-m3 ".
  const std::string head = exe + " a -ep1 -m" + std::to_string(RarLevel(r.level)) + " ";
  switch (r.operation) {
    case ArchiveOperation::AddOne:
      // Unlike the other builders, RAR gets the file's full path and no working folder.
      c.line = head + CommentAndPassword(r, "-p", c) + a + " " + Q(r.files[0]);
      break;
    case ArchiveOperation::AddSeveral:
      c.line = head + CommentAndPassword(r, "-p", c) + a + " @" + Q(r.listFile);
      c.files.push_back({r.listFile, Lines(r.files, true)});
      break;
    case ArchiveOperation::AddFolder:
      c.line = head + (r.subfolders ? "-r " : "") + CommentAndPassword(r, "-p", c) + a + " " +
               Q(WithTrailingSlash(r.folder) + "*.*");
      break;
    case ArchiveOperation::Unpack:
      c.line = exe + " x " + (r.answer == 1 ? "-y " : "") + a + " " + Q(WithTrailingSlash(r.folder));
      break;
  }
}

std::string CheckRequest(const ArchiveRequest& r) {
  // Checks run in a fixed order and the first failure's text is returned; "" means the request can
  // be built. Kinds without a module number are rejected here, so BuildArchiveCommand's default
  // branch only meets RAR.
  if (CarriedModuleNumber(r.kind) < 0) return "no archiver program for this kind";
  if (r.exe.empty()) return "no archiver program";
  if (r.archive.empty()) return "no archive";
  const bool adding = r.operation != ArchiveOperation::Unpack;
  if ((r.operation == ArchiveOperation::AddOne && r.files.size() != 1) ||
      (r.operation == ArchiveOperation::AddSeveral && r.files.empty()))
    return "no files to pack";
  // A folder made only of separators counts as missing, but "C:\" survives the trim.
  if ((r.operation == ArchiveOperation::AddFolder || r.operation == ArchiveOperation::Unpack) &&
      NoTrailingSlash(r.folder).empty())
    return adding ? "no folder to pack" : "no target folder";
  for (const auto& f : r.files)
    if (f.empty()) return "an empty file name";
  if (adding) {
    // An archive equal to a source file, or inside a source folder, is refused. For example,
    // archive "C:\in\a.rar" with folder "C:\in" is refused.
    for (const auto& f : r.files)
      if (SameOrInside(r.archive, f)) return "the archive is one of the files to pack";
    if (r.operation == ArchiveOperation::AddFolder && SameOrInside(r.archive, r.folder))
      return "the archive is inside the folder to pack";
  }
  const bool lists = r.operation == ArchiveOperation::AddSeveral && r.kind != _aeArchveLha;
  if (lists && r.listFile.empty()) return "no list file";
  // Only the ARJ and RAR add paths call CommentAndPassword, so only they need a comment file name.
  if (!r.comment.empty() && r.commentFile.empty() && (r.kind == _aeArchveArj || r.kind == _aeArchveRar) && adding)
    return "no comment file";
  return "";
}

}  // namespace

int ArjLevel(int index) { return index >= 0 && index <= 4 ? index : 1; }
int RarLevel(int index) { return index >= 0 && index <= 5 ? index : 3; }

const char* ArchiverProgramName(tArchiveExecute kind) {
  switch (kind) {
    case _aeArchveArj: return "arj.exe";
    case _aeArchveCab: return "cabarc.exe";
    case _aeArchveLha: return "lha.exe";
    case _aeArchveRar: return "rar.exe";
    default: return "";
  }
}

int CarriedModuleNumber(tArchiveExecute kind) {
  switch (kind) {
    case _aeArchveArj: return 0;
    case _aeArchveCab: return 1;
    case _aeArchveLha: return 2;
    case _aeArchveRar: return 3;
    default: return -1;
  }
}

ArchiveCommand BuildArchiveCommand(const ArchiveRequest& request) {
  ArchiveCommand c;
  c.error = CheckRequest(request);
  // On failure the line, work folder and files stay empty.
  if (!c.ok()) return c;
  switch (request.kind) {
    case _aeArchveArj: BuildArj(request, c); break;
    case _aeArchveCab: BuildCab(request, c); break;
    case _aeArchveLha: BuildLha(request, c); break;
    default: BuildRar(request, c); break;
  }
  return c;
}

std::string CarriedBaseName(int number, const LocalTime& t) {
  char stamp[32];
  // Each field is masked to its digit count, which keeps the stamp at 16 hexadecimal digits. Month
  // 12 gives "C", milliseconds 999 give "03E7", and year 4096 wraps to "000".
  std::snprintf(stamp, sizeof stamp, "%03X%01X%02X%02X%02X%02X%04X", t.year & 0xFFF, t.month & 0xF, t.day & 0xFF,
                t.hour & 0xFF, t.minute & 0xFF, t.second & 0xFF, t.milliseconds & 0xFFFF);
  return "Zelt" + std::to_string(number) + stamp;
}

bool CarriedArchiver::Acquire(CarriedFileSystem& fs, const std::string& tempFolder, const LocalTime& now) {
  // Later Acquires only count a use; the program file is written once.
  if (uses_ > 0) {
    ++uses_;
    return true;
  }
  const std::string base = tempFolder + CarriedBaseName(CarriedModuleNumber(kind_), now);
  if (!fs.WriteFile(base + ".exe", bytes_)) {
    // After a failed write the partial file is removed and uses_ stays 0, so the next Acquire
    // tries again with a new stamp.
    fs.DeleteFile(base + ".exe");
    return false;
  }
  exe_ = base + ".exe";
  // The comment and list names share the program's base name. They exist for the same kinds
  // CheckRequest asks them of: a comment file for ARJ and RAR, and a list file for all but LHA.
  comment_ = kind_ == _aeArchveArj || kind_ == _aeArchveRar ? base + ".txt" : "";
  list_ = kind_ == _aeArchveLha ? "" : base + ".lst";
  uses_ = 1;
  return true;
}

void CarriedArchiver::Release(CarriedFileSystem& fs) {
  // A Release without a matching Acquire does nothing. Only the call that brings the count to zero
  // deletes the files and empties the paths.
  if (uses_ == 0 || --uses_ > 0) return;
  for (const std::string* path : {&exe_, &comment_, &list_})
    if (!path->empty()) fs.DeleteFile(*path);
  exe_.clear();
  comment_.clear();
  list_.clear();
}

}  // namespace zelt::formats
