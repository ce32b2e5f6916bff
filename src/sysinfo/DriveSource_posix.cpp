// The native build has no drive letters; paths are answered by stat and statvfs.
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "search/DirEnum.h"
#include "sysinfo/DriveInfo.h"

namespace zelt::sysinfo {

// No drive letters exist here, so callers get a null source and must not read drives through it.
const DriveSource* SystemDriveSource() { return nullptr; }

// Windows-style attributes are built from stat: folders get the directory bit and files the
// archive bit; read-only means this process cannot write the path (access W_OK), and hidden means
// a name of two or more characters starting with a dot, ".." excluded. A failed stat returns the
// defaults, with exists false.
PathFacts ReadPathFacts(const std::string& path) {
  PathFacts facts;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return facts;
  facts.exists = true;
  facts.folder = S_ISDIR(st.st_mode);
  facts.attributes = facts.folder ? search::kAttrDirectory : search::kAttrArchive;
  if (!facts.folder) facts.size = static_cast<uint64_t>(st.st_size);
  if (access(path.c_str(), W_OK) != 0) facts.attributes |= search::kAttrReadOnly;
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 1 && name[0] == '.' && name != "..") facts.attributes |= search::kAttrHidden;
  return facts;
}

uint32_t ClusterSizeOfPath(const std::string& path) {
  struct statvfs fs {};
  if (statvfs(path.c_str(), &fs) != 0) return 0;
  // f_frsize is used, falling back to f_bsize when it reads 0.
  return static_cast<uint32_t>(fs.f_frsize ? fs.f_frsize : fs.f_bsize);
}

}  // namespace zelt::sysinfo
#endif
