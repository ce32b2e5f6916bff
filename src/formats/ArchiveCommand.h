// Command lines of the external archivers (ARJ, cabinet tool, LHA, RAR) for every packing
// and unpacking operation of the archive tool window, and the carried archivers' files.
// Building runs nothing: it gives the line, the working folder and the files to write first.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zelt::formats {

enum tArchiveExecute : uint8_t {
  _aeArchveInfo = 0,
  _aeArchveArj = 1,
  _aeArchveCab = 2,
  _aeArchveLha = 3,
  _aeArchveRar = 4,
  _aeArchveZip = 5,
  _aeArchveZipVcl = 6,
  _aeArchveZelt = 7,
};

enum class ArchiveOperation { AddOne, AddSeveral, AddFolder, Unpack };

// What the window collected for one Go. Paths are full Windows paths, UTF-8.
struct ArchiveRequest {
  tArchiveExecute kind = _aeArchveArj;
  ArchiveOperation operation = ArchiveOperation::AddOne;
  std::string exe;                 // the archiver's full path
  std::string archive;             // the archive to make or unpack
  std::vector<std::string> files;  // AddOne, AddSeveral: full paths (all in one folder for ARJ, LZH)
  std::string folder;              // AddFolder: the source folder; Unpack: the target folder
  bool subfolders = false;         // AddFolder
  int level = 0;                   // the level list's item index
  int answer = 0;                  // Unpack: the answer list's item index
  std::string comment;             // ARJ, RAR: written to the comment file
  std::string password;            // ARJ, RAR
  std::string commentFile;         // the carried module's ".txt" and ".lst" names
  std::string listFile;
};

struct FileToWrite {
  std::string path;
  std::string text;  // UTF-8; written in the system's ANSI code page
};

struct ArchiveCommand {
  std::string line;                // the whole command line, program first
  std::string workFolder;          // the child's current folder; empty: the program's folder
  std::vector<FileToWrite> files;  // to write before the run and delete after it
  std::string error;               // why no line could be built (English)
  bool ok() const { return error.empty(); }
};

ArchiveCommand BuildArchiveCommand(const ArchiveRequest& request);

// The level digit the line carries for a level list index (ARJ above 4 gives 1, RAR above 5 gives 3).
int ArjLevel(int index);
int RarLevel(int index);

// The archiver's usual program name ("arj.exe", "cabarc.exe", "lha.exe", "rar.exe"), "" for others.
const char* ArchiverProgramName(tArchiveExecute kind);
// The carried module's number N (ARJ 0, CAB 1, LZH 2, RAR 3), -1 for others.
int CarriedModuleNumber(tArchiveExecute kind);

struct LocalTime {
  int year, month, day, hour, minute, second, milliseconds;
};
// "Zelt" + N + the time as upper-case hexadecimal: year (3 digits), month (1), day, hour,
// minute, second (2 each), milliseconds (4).
std::string CarriedBaseName(int number, const LocalTime& time);

// The file operations the carried archivers need; the Windows side writes real files.
struct CarriedFileSystem {
  virtual ~CarriedFileSystem() = default;
  virtual bool WriteFile(const std::string& path, const std::string& bytes) = 0;
  virtual void DeleteFile(const std::string& path) = 0;
};

// One carried archiver: the first Acquire writes the program into the temporary folder,
// the last Release deletes the program and its comment and list files.
class CarriedArchiver {
 public:
  CarriedArchiver(tArchiveExecute kind, std::string programBytes) : kind_(kind), bytes_(std::move(programBytes)) {}
  // `tempFolder` ends with a path separator. False when the program could not be written.
  bool Acquire(CarriedFileSystem& fs, const std::string& tempFolder, const LocalTime& now);
  void Release(CarriedFileSystem& fs);
  int UseCount() const { return uses_; }
  const std::string& Program() const { return exe_; }
  const std::string& CommentFile() const { return comment_; }
  const std::string& ListFile() const { return list_; }

 private:
  tArchiveExecute kind_;
  std::string bytes_;
  int uses_ = 0;
  std::string exe_, comment_, list_;
};

}  // namespace zelt::formats
