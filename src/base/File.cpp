/*
 * Wraps the platform's file calls behind UTF-8 paths: on Windows each path is converted to a wide
 * string for the _w* runtime calls, elsewhere it goes straight to the POSIX calls. ReadOnlyFile
 * owns one descriptor plus its own read position; ReadAt reads at an absolute offset and Read
 * advances that position through ReadAt. MappedFile opens a ReadOnlyFile only for the length of
 * Open, and the mapping stays valid after that descriptor closes. ReadFileBytes, WriteFileBytes
 * and the stat helpers are whole-file operations built on the same wrappers.
 */
#include "base/File.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#include "base/Utf.h"
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zelt {
namespace {

#ifdef _WIN32
using StatBuf = struct _stati64;
int OpenForRead(const std::string& path) {
  // _O_BINARY stops the runtime's text translation and _O_NOINHERIT keeps the descriptor out of
  // child processes.
  return _wopen(Utf8ToWide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int StatPath(const std::string& path, StatBuf* st) { return _wstati64(Utf8ToWide(path).c_str(), st); }
bool RenameOver(const std::string& from, const std::string& to) {
  // The runtime's rename fails when the destination exists, so the old file is removed first.
  _wremove(Utf8ToWide(to).c_str());
  return _wrename(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str()) == 0;
}
FILE* OpenForWrite(const std::string& path) { return _wfopen(Utf8ToWide(path).c_str(), L"wb"); }
void RemoveFile(const std::string& path) { _wremove(Utf8ToWide(path).c_str()); }
#else
using StatBuf = struct stat;
// O_CLOEXEC keeps the descriptor out of programs started with exec.
int OpenForRead(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }
int StatPath(const std::string& path, StatBuf* st) { return ::stat(path.c_str(), st); }
bool RenameOver(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}
FILE* OpenForWrite(const std::string& path) { return std::fopen(path.c_str(), "wb"); }
void RemoveFile(const std::string& path) { std::remove(path.c_str()); }
#endif

}  // namespace

ReadOnlyFile::~ReadOnlyFile() { Close(); }

bool ReadOnlyFile::Open(const std::string& path) {
  // Closing first lets one object be reopened without keeping its old descriptor, and the read
  // position restarts at 0.
  Close();
  fd_ = OpenForRead(path);
  position_ = 0;
  if (fd_ >= 0) {
    StatBuf st{};
    // Opening a directory read-only can succeed, so a path that stats as a directory is closed
    // again and Open reports false.
    if (StatPath(path, &st) == 0 && (st.st_mode & S_IFMT) == S_IFDIR) Close();
  }
  return fd_ >= 0;
}

void ReadOnlyFile::Close() {
  if (fd_ < 0) return;
#ifdef _WIN32
  _close(fd_);
#else
  ::close(fd_);
#endif
  fd_ = -1;
}

int64_t ReadOnlyFile::Size() const {
  // Returns -1 both when nothing is open and when the size query fails.
  if (fd_ < 0) return -1;
#ifdef _WIN32
  return _filelengthi64(fd_);
#else
  struct stat st {};
  return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
#endif
}

size_t ReadOnlyFile::ReadAt(int64_t offset, void* buffer, size_t count) const {
  // A closed file or a negative offset reads nothing, the same answer as the end of data.
  if (fd_ < 0 || offset < 0) return 0;
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
#ifdef _WIN32
  // Seeking moves the descriptor's shared file pointer, but position_ does not depend on it
  // because Read always passes its own offset.
  if (_lseeki64(fd_, offset, SEEK_SET) < 0) return 0;
  while (done < count) {
    // _read takes an unsigned count and returns an int, so each call asks for at most 1 GiB; a 3
    // GiB request takes three calls.
    const unsigned chunk = static_cast<unsigned>(std::min<size_t>(count - done, 1u << 30));
    const int got = _read(fd_, out + done, chunk);
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
#else
  while (done < count) {
    // pread takes the offset explicitly, so after a partial read the next call continues at offset
    // + done.
    const ssize_t got = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
#endif
  return done;
}

// Both members stay null for an empty file or a failed Open, so nothing is released then.
MappedFile::~MappedFile() {
#ifdef _WIN32
  if (data_) UnmapViewOfFile(data_);
  if (mapping_) CloseHandle(mapping_);
#else
  if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
#endif
}

MappedFile::Result MappedFile::Open(const std::string& path, int64_t maxSize) {
  ReadOnlyFile file(path);
  if (!file.IsOpen()) return kCannotOpen;
  const int64_t size = file.Size();
  // The SIZE_MAX test refuses sizes a 32-bit build cannot address.
  if (size < 0 || size > maxSize || static_cast<uint64_t>(size) > SIZE_MAX) return kCannotMap;
  // A zero-length mapping cannot be created, so an empty file counts as mapped with null data and
  // size 0.
  if (size == 0) return kMapped;
#ifdef _WIN32
  // The mapping needs the system handle behind the runtime descriptor; sizes of 0 and 0 map the
  // whole file.
  mapping_ = CreateFileMappingW(reinterpret_cast<HANDLE>(_get_osfhandle(file.Descriptor())), nullptr, PAGE_READONLY,
                                0, 0, nullptr);
  if (!mapping_) return kCannotMap;
  data_ = static_cast<const uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0));
#else
  void* view = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, file.Descriptor(), 0);
  // mmap reports failure with MAP_FAILED, not null, so it is converted for the shared check below.
  data_ = view == MAP_FAILED ? nullptr : static_cast<const uint8_t*>(view);
#endif
  if (!data_) return kCannotView;
  // size_ is set only after the view exists, so a failed Open leaves Size() at 0.
  size_ = static_cast<size_t>(size);
  return kMapped;
}

size_t ReadOnlyFile::Read(void* buffer, size_t count) {
  const size_t got = ReadAt(position_, buffer, count);
  position_ += static_cast<int64_t>(got);
  return got;
}

std::optional<std::string> ReadFileBytes(const std::string& path, int64_t maxSize) {
  ReadOnlyFile file;
  if (!file.Open(path)) return std::nullopt;
  const int64_t size = file.Size();
  if (size < 0 || size > maxSize) return std::nullopt;
  // The buffer is sized once from Size(); the resize trims it to what was actually read, so a file
  // that shrank meanwhile leaves no trailing zero bytes.
  std::string bytes(static_cast<size_t>(size), '\0');
  bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
  return bytes;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  // The temporary file sits beside the target, so the rename stays within one folder.
  const std::string temp = path + ".zelt-tmp";
  FILE* f = OpenForWrite(temp);
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  // fclose is checked because buffered bytes are flushed there and can still fail; on any failure
  // the temporary file is deleted and the target is left untouched.
  if (!written || !closed || !RenameOver(temp, path)) {
    RemoveFile(temp);
    return false;
  }
  return true;
}

bool FileExists(const std::string& path) {
  StatBuf st{};
  return StatPath(path, &st) == 0;
}

bool IsDirectory(const std::string& path) {
  StatBuf st{};
  return StatPath(path, &st) == 0 && (st.st_mode & S_IFMT) == S_IFDIR;
}

std::optional<int64_t> FileSizeOf(const std::string& path) {
  StatBuf st{};
  // A directory gives no size rather than its own st_size.
  if (StatPath(path, &st) != 0 || (st.st_mode & S_IFMT) == S_IFDIR) return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

}  // namespace zelt
