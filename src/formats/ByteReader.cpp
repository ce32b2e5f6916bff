/*
 * Implements the bounded byte reading. ByteSource::Bytes clamps each request to the data and then
 * trims the result to what ReadAt really returned. LeCursor builds wider little-endian values from
 * U8. Any shortage clears ok(), moves the cursor to the end and yields zeros, so every later read
 * also fails quietly. Le16 and Le32 turn a failed read into 0.
 */
#include "formats/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace zelt::formats {

std::string ByteSource::Bytes(int64_t offset, size_t count) const {
  std::string out;
  if (offset < 0 || offset >= Size()) return out;
  // Example: offset 10 and count 100 on 50 bytes of data ask for only 40 bytes.
  count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), Size() - offset));
  out.resize(count);
  out.resize(ReadAt(offset, out.data(), count));
  return out;
}

size_t MemorySource::ReadAt(int64_t offset, void* buffer, size_t count) const {
  if (offset < 0 || static_cast<uint64_t>(offset) >= size_) return 0;
  size_t n = std::min(count, size_ - static_cast<size_t>(offset));
  std::memcpy(buffer, data_ + offset, n);
  return n;
}

uint8_t LeCursor::U8() {
  if (Left() < 1) { ok_ = false; pos_ = data_.size(); return 0; }
  return static_cast<uint8_t>(data_[pos_++]);
}

uint16_t LeCursor::U16() {
  uint16_t lo = U8();
  // The low byte is read in its own statement, so it is consumed before the high byte.
  return static_cast<uint16_t>(lo | (U8() << 8));
}

uint32_t LeCursor::U32() {
  uint32_t lo = U16();
  // With three bytes left, the second U16 gets one byte and then fails, so ok() turns false. Le32
  // then returns 0 instead of the partial value.
  return lo | (static_cast<uint32_t>(U16()) << 16);
}

uint64_t LeCursor::U64() {
  uint64_t lo = U32();
  return lo | (static_cast<uint64_t>(U32()) << 32);
}

std::string LeCursor::Take(size_t count) {
  size_t n = std::min(count, Left());
  if (n < count) ok_ = false;
  std::string out = data_.substr(pos_, n);
  pos_ += n;
  return out;
}

std::string LeCursor::ZeroTerminated() {
  size_t end = data_.find('\0', pos_);
  if (end == std::string::npos) {
    ok_ = false;
    std::string out = data_.substr(pos_);
    pos_ = data_.size();
    return out;
  }
  std::string out = data_.substr(pos_, end - pos_);
  pos_ = end + 1;
  return out;
}

void LeCursor::Skip(size_t count) {
  // An over-long skip moves to the end and clears ok(), so the reads after it return zeros.
  if (count > Left()) { ok_ = false; pos_ = data_.size(); return; }
  pos_ += count;
}

uint16_t Le16(const std::string& bytes, size_t pos) {
  LeCursor c(bytes, pos);
  uint16_t v = c.U16();
  return c.ok() ? v : 0;
}

uint32_t Le32(const std::string& bytes, size_t pos) {
  LeCursor c(bytes, pos);
  uint32_t v = c.U32();
  return c.ok() ? v : 0;
}

}  // namespace zelt::formats
