// A read-only, bounds-checked window over bytes read from an outside file. Every read names
// its offset; a read that would leave the window throws DamagedData instead of touching memory
// outside it, so a reader can walk hostile data with straight-line code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zelt::formats {

class DamagedData : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ByteView {
 public:
  ByteView() = default;
  ByteView(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit ByteView(const std::string& bytes)
      : data_(reinterpret_cast<const uint8_t*>(bytes.data())), size_(bytes.size()) {}

  size_t size() const { return size_; }
  const uint8_t* data() const { return data_; }
  bool Has(uint64_t offset, uint64_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }
  // The part [offset, offset + count); throws when it does not fit.
  ByteView Sub(uint64_t offset, uint64_t count) const {
    Need(offset, count);
    return ByteView(data_ + offset, static_cast<size_t>(count));
  }
  std::string Bytes(uint64_t offset, uint64_t count) const {
    Need(offset, count);
    return std::string(reinterpret_cast<const char*>(data_ + offset), static_cast<size_t>(count));
  }
  uint8_t U8(uint64_t offset) const {
    Need(offset, 1);
    return data_[offset];
  }
  uint16_t U16(uint64_t offset) const {
    Need(offset, 2);
    return static_cast<uint16_t>(data_[offset] | data_[offset + 1] << 8);
  }
  uint32_t U32(uint64_t offset) const {
    Need(offset, 4);
    return static_cast<uint32_t>(data_[offset]) | static_cast<uint32_t>(data_[offset + 1]) << 8 |
           static_cast<uint32_t>(data_[offset + 2]) << 16 |
           static_cast<uint32_t>(data_[offset + 3]) << 24;
  }
  // UTF-16 text of `units` code units.
  std::u16string Utf16(uint64_t offset, uint64_t units) const {
    Need(offset, units * 2);
    std::u16string text(static_cast<size_t>(units), u'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(U16(offset + 2 * i));
    return text;
  }
  // UTF-16 text up to a zero unit; `next` receives the offset after the zero. Throws when the
  // text is not terminated inside the window.
  std::u16string Utf16z(uint64_t offset, uint64_t* next) const {
    std::u16string text;
    for (uint64_t at = offset;; at += 2) {
      const char16_t unit = static_cast<char16_t>(U16(at));
      if (unit == 0) {
        *next = at + 2;
        return text;
      }
      text += unit;
    }
  }
  // Zero-terminated 8-bit text (export names); throws when not terminated.
  std::string Asciiz(uint64_t offset) const {
    Need(offset, 1);
    const auto* begin = data_ + offset;
    for (size_t i = 0; i < size_ - offset; ++i)
      if (begin[i] == 0) return std::string(reinterpret_cast<const char*>(begin), i);
    throw DamagedData("unterminated text");
  }

 private:
  void Need(uint64_t offset, uint64_t count) const {
    if (!Has(offset, count)) throw DamagedData("data out of bounds");
  }
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace zelt::formats
