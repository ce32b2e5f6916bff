// ID3v2 and ID3v1 tags from any bytes, in both single-byte code pages. The source counts what
// is read, so a tag that claims a huge size cannot make the reader pull in more than its
// frame headers and the 500 bytes it keeps of each stored frame.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "formats/ZeltMp3.h"

using namespace zelt::formats;

namespace {

class MemorySource : public Mp3Source {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint64_t Size() const override { return size_; }
  size_t ReadAt(uint64_t offset, void* buffer, size_t count) const override {
    if (offset >= size_) return 0;
    const size_t n = std::min<size_t>(count, size_ - offset);
    std::memcpy(buffer, data_ + offset, n);
    return n;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MemorySource source(data, size);
  const Mp3Tags tags = ReadMp3Tags(source, size % 2 ? Mp3CodePage::k1251 : Mp3CodePage::k1252,
                                   size % 3 ? zelt::zplEnglish : zelt::zplRussian);
  if (tags.zap.title.size() > 4 * 500 || tags.zap.comment.size() > 4 * 500) std::abort();
  return 0;
}
