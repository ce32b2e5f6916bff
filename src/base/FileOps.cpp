/*
 * Changes the file system through UTF-8 paths, each function having one Windows branch (the path
 * widened by W, then Win32 calls) and one POSIX branch. Times cross the interface as Unix seconds
 * and attributes as MS-DOS bits, which the POSIX side derives from, and applies to, the write
 * permission bits. MakeFolders climbs through Parent and creates the missing ancestors before the
 * folder itself.
 */
#include "base/FileOps.h"

#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#include "base/Utf.h"
#else
#include <sys/time.h>
#include <unistd.h>
#endif

namespace zelt {
namespace {

// Drops trailing separators, then cuts at the last one: "a/b/c/" gives "a/b", while "a" and "/x"
// both give "", so the root itself is never created.
std::string Parent(const std::string& path) {
  size_t end = path.size();
  while (end > 0 && (path[end - 1] == '/' || path[end - 1] == '\\')) --end;
  const size_t slash = path.find_last_of("\\/", end ? end - 1 : 0);
  return slash == std::string::npos || slash == 0 ? "" : path.substr(0, slash);
}

#ifdef _WIN32
constexpr int64_t kEpochDifference = 11644473600LL;  // 1601 to 1970, seconds
std::wstring W(const std::string& path) { return Utf8ToWide(path); }
#endif

}  // namespace

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
#ifdef _WIN32
  const DWORD attr = GetFileAttributesW(W(path).c_str());
  // An existing path succeeds only when it is a folder; a file of that name fails.
  if (attr != INVALID_FILE_ATTRIBUTES) return (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const std::string parent = Parent(path);
  // A bare drive such as "C:" (the parent of "C:\a") cannot be created, so it is not recursed
  // into.
  if (!parent.empty() && !(parent.size() == 2 && parent[1] == ':') && !MakeFolders(parent)) return false;
  // ERROR_ALREADY_EXISTS counts as success, so a folder that appears between the check and the
  // call is accepted.
  return CreateDirectoryW(W(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
#else
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = Parent(path);
  if (!parent.empty() && !MakeFolders(parent)) return false;
  // EEXIST is accepted for the same reason; the 0777 mode is narrowed by the process umask.
  return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
#endif
}

std::FILE* OpenForWriting(const std::string& path) {
#ifdef _WIN32
  return _wfopen(W(path).c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

std::optional<int64_t> FileWriteTime(const std::string& path) {
#ifdef _WIN32
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(W(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  const uint64_t ticks = (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  // FILETIME counts 100-nanosecond ticks since 1601; dividing by 10^7 gives seconds, and the epoch
  // difference shifts them to 1970, dropping any fraction. The tick count for 1970-01-01 gives
  // 11644473600 - 11644473600 = 0.
  return int64_t(ticks / 10000000) - kEpochDifference;
#else
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return int64_t(st.st_mtime);
#endif
}

bool SetFileWriteTime(const std::string& path, int64_t unixTime) {
#ifdef _WIN32
  // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder too, and FILE_WRITE_ATTRIBUTES is
  // the access that SetFileTime needs.
  HANDLE h = CreateFileW(W(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // Reverses FileWriteTime: unixTime 0 gives 116444736000000000 ticks, which are then split into
  // the low and high halves.
  const uint64_t ticks = uint64_t(unixTime + kEpochDifference) * 10000000;
  FILETIME ft{DWORD(ticks), DWORD(ticks >> 32)};
  // The null creation and access times are left as they were.
  const bool ok = SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
  return ok;
#else
  // Access and modification times are both set to unixTime, with zero microseconds.
  struct timeval times[2] = {{time_t(unixTime), 0}, {time_t(unixTime), 0}};
  return ::utimes(path.c_str(), times) == 0;
#endif
}

std::optional<uint32_t> FileDosAttributes(const std::string& path) {
#ifdef _WIN32
  const DWORD attr = GetFileAttributesW(W(path).c_str());
  if (attr == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return uint32_t(attr);
#else
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // 0x10 marks a folder and 0x20 any other entry; 0x01 is added when no one has write permission.
  uint32_t attr = S_ISDIR(st.st_mode) ? 0x10 : 0x20;
  if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) attr |= 0x01;
  return attr;
#endif
}

bool SetFileDosAttributes(const std::string& path, uint32_t attributes) {
#ifdef _WIN32
  // 0x27 keeps only read-only, hidden, system and archive; when none are left,
  // FILE_ATTRIBUTE_NORMAL is passed because it is the value that clears all attributes.
  const DWORD kept = attributes & 0x27;
  return SetFileAttributesW(W(path).c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL) != 0;
#else
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  // The permission bits are kept, and the read-only bit removes every write bit; without it the
  // mode is written back as it was.
  mode_t mode = st.st_mode & 07777;
  if (attributes & 0x01) mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
  return ::chmod(path.c_str(), mode) == 0;
#endif
}

bool ReplaceFileWith(const std::string& from, const std::string& to) {
#ifdef _WIN32
  // A read-only target would block the replacement, so its attributes are cleared first; this
  // result is ignored because the target may not exist.
  SetFileAttributesW(W(to).c_str(), FILE_ATTRIBUTE_NORMAL);
  // MOVEFILE_COPY_ALLOWED lets a move across volumes be done as a copy followed by a delete.
  return MoveFileExW(W(from).c_str(), W(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

bool RemoveFile(const std::string& path) {
#ifdef _WIN32
  // DeleteFileW refuses read-only files, so that attribute is cleared first.
  SetFileAttributesW(W(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFileW(W(path).c_str()) != 0;
#else
  return ::unlink(path.c_str()) == 0;
#endif
}

}  // namespace zelt
