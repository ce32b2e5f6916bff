// Files addressed by UTF-8 paths, with 64-bit sizes and offsets on every platform.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zelt {

// A file opened for reading only. Readers of outside files use this, so they cannot
// modify what they read. A short read is the normal end of data.
class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  explicit ReadOnlyFile(const std::string& path) { Open(path); }
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int64_t Size() const;
  // Reads up to `count` bytes at `offset`; returns the number of bytes read (0 at the end or on error).
  size_t ReadAt(int64_t offset, void* buffer, size_t count) const;
  // Sequential read from the current position.
  size_t Read(void* buffer, size_t count);
  int64_t Position() const { return position_; }
  int Descriptor() const { return fd_; }
  void Seek(int64_t offset) { position_ = offset; }

 private:
  int fd_ = -1;
  int64_t position_ = 0;
};

// A whole file seen in memory without copying it (a read-only mapping); readers of large
// files address it through a bounds-checked view. An empty file gives an empty view.
class MappedFile {
 public:
  enum Result { kMapped, kCannotOpen, kCannotMap, kCannotView };
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Files larger than `maxSize` are refused with kCannotMap.
  Result Open(const std::string& path, int64_t maxSize);
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  void* mapping_ = nullptr;  // the mapping object where the system has one
};

// Whole-file helpers. ReadFileBytes refuses files larger than `maxSize`.
std::optional<std::string> ReadFileBytes(const std::string& path, int64_t maxSize = INT64_MAX);
// Writes through a temporary name and renames, so a failed write leaves the old file intact.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
std::optional<int64_t> FileSizeOf(const std::string& path);

}  // namespace zelt
