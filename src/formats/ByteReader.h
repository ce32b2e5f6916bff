// Bounds-checked little-endian reading of archive headers. Every reader pulls bytes
// through a ByteSource (a file or a memory block); a short read is a normal end of data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/File.h"

namespace zelt::formats {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int64_t Size() const = 0;
  // Reads up to `count` bytes at `offset`; returns how many were read (0 past the end).
  virtual size_t ReadAt(int64_t offset, void* buffer, size_t count) const = 0;
  // Up to `count` bytes at `offset` (fewer at the end of the data).
  std::string Bytes(int64_t offset, size_t count) const;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(const ReadOnlyFile& file) : file_(file), size_(file.Size()) {}
  int64_t Size() const override { return size_; }
  size_t ReadAt(int64_t offset, void* buffer, size_t count) const override {
    return file_.ReadAt(offset, buffer, count);
  }

 private:
  const ReadOnlyFile& file_;
  int64_t size_;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  explicit MemorySource(const std::string& bytes) : MemorySource(bytes.data(), bytes.size()) {}
  int64_t Size() const override { return static_cast<int64_t>(size_); }
  size_t ReadAt(int64_t offset, void* buffer, size_t count) const override;

 private:
  const uint8_t* data_;
  size_t size_;
};

// Reads fields from a block of bytes held in memory. Reading past the end yields zeros
// and clears ok(); callers check ok() once after a group of reads.
class LeCursor {
 public:
  explicit LeCursor(const std::string& bytes, size_t pos = 0) : data_(bytes), pos_(pos) {
    if (pos_ > data_.size()) { pos_ = data_.size(); ok_ = false; }
  }
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  uint64_t U64();
  // `count` raw bytes; fewer (and ok() false) when the block ends first.
  std::string Take(size_t count);
  // Bytes up to a zero byte, which is consumed. No terminator before the end is a fault.
  std::string ZeroTerminated();
  void Skip(size_t count);
  size_t Pos() const { return pos_; }
  size_t Left() const { return data_.size() - pos_; }
  bool ok() const { return ok_; }

 private:
  const std::string& data_;
  size_t pos_;
  bool ok_ = true;
};

uint16_t Le16(const std::string& bytes, size_t pos);  // 0 when out of range
uint32_t Le32(const std::string& bytes, size_t pos);

}  // namespace zelt::formats
