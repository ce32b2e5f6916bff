// Finding a byte pattern in memory, exactly or through a byte map (case folding). The scan
// looks for two of the pattern's rarest bytes, in every form the map folds together, sixteen
// positions at a time, and compares the whole pattern only where both are present.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zelt {

class PatternScanner {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // `map` (256 entries, or nullptr for none) is applied to the pattern and to the data before
  // they are compared; it must stay valid while the scanner is used.
  explicit PatternScanner(const std::string& pattern, const uint8_t* map = nullptr);
  size_t Length() const { return pattern_.size(); }
  // The first start in [from, size - Length()] where the pattern matches, or npos.
  size_t Find(const uint8_t* data, size_t size, size_t from) const;
  // The same with the plain byte-by-byte scan (the reference for the fast one).
  size_t FindSimple(const uint8_t* data, size_t size, size_t from) const;

 private:
  struct Probe {
    size_t at = 0;        // index in the pattern
    uint8_t forms[2]{};   // the raw bytes that map to the pattern byte there
  };
  bool Matches(const uint8_t* start) const;
  size_t FindVector(const uint8_t* data, size_t size, size_t from) const;

  std::string pattern_;      // after the map
  const uint8_t* map_;
  bool vectorOk_ = false;    // every probe byte has at most two raw forms
  Probe probes_[2];
};

}  // namespace zelt
