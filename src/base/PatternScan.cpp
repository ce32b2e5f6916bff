/*
 * The pattern is mapped once at construction, and two probe positions are chosen whose bytes are
 * least frequent, each with up to two raw bytes that map to it. Find dispatches to the SSE2 scan
 * when the probes are usable and the processor has SSE2, to a memchr jump over the rarest byte
 * when there is no map, and otherwise to FindSimple. Every candidate is confirmed by Matches,
 * which applies the map to the data.
 */
#include "base/PatternScan.h"

#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define ZELT_SCAN_SSE2 1
#include <emmintrin.h>
#endif

namespace zelt {
namespace {

// Rough frequency of bytes in ordinary files, text and binary (higher: more common).
int ByteFrequency(uint8_t c) {
  // A byte's place in this string sets its score, from 100 for the space downwards.
  static const char common[] = " etaoinsrhldcumfpgwybvk\r\n.,-01";
  // Zero is kept out of strchr, which would otherwise find the string's terminating null.
  const char* at = c != 0 ? std::strchr(common, c) : nullptr;
  if (at) return 100 - static_cast<int>(at - common);
  if (c == 0 || c == 0xFF) return 90;
  if (c >= 'A' && c <= 'Z') return 40;
  if ((c >= 'a' && c <= 'z') || (c >= '2' && c <= '9')) return 50;
  if (c >= 0xE0) return 45;  // Cyrillic small letters of code page 1251
  return 10;
}

}  // namespace

PatternScanner::PatternScanner(const std::string& pattern, const uint8_t* map) : pattern_(pattern), map_(map) {
  if (map_)
    for (char& c : pattern_) c = static_cast<char>(map_[static_cast<uint8_t>(c)]);
  const size_t m = pattern_.size();
  if (m == 0) return;
  // Cost of a pattern position: how often any byte that maps to it turns up; -1 when more
  // than two bytes do (the vector loop compares two forms).
  auto cost = [&](size_t i) {
    const uint8_t want = static_cast<uint8_t>(pattern_[i]);
    if (!map_) return ByteFrequency(want);
    int forms = 0, sum = 0;
    for (int b = 0; b < 256; ++b)
      if (map_[b] == want) ++forms, sum += ByteFrequency(static_cast<uint8_t>(b));
    // A byte that no raw byte maps to can never match and is not used as a probe.
    return forms > 2 || forms == 0 ? -1 : sum;
  };
  int best[2] = {-1, -1};
  for (size_t i = 0; i < m; ++i) {
    const int c = cost(i);
    if (c < 0) continue;
    // Keeps the two lowest costs, with a new lowest pushing the old best to second place: costs
    // 50, 10, 30 leave probes at positions 1 and 2.
    if (best[0] < 0 || c < best[0]) {
      probes_[1] = probes_[0], best[1] = best[0];
      probes_[0].at = i, best[0] = c;
    } else if (best[1] < 0 || c < best[1]) {
      probes_[1].at = i, best[1] = c;
    }
  }
  // With no usable position vectorOk_ stays false and Find uses a slower path.
  if (best[0] < 0) return;
  if (best[1] < 0) probes_[1] = probes_[0];  // one usable position: probe it twice
  for (Probe& probe : probes_) {
    const uint8_t want = static_cast<uint8_t>(pattern_[probe.at]);
    int n = 0;
    for (int b = 0; b < 256 && n < 2; ++b)
      if ((map_ ? map_[b] : b) == want) probe.forms[n++] = static_cast<uint8_t>(b);
    // A single form is repeated so the two-form compare still works.
    if (n == 1) probe.forms[1] = probe.forms[0];
  }
  vectorOk_ = true;
}

bool PatternScanner::Matches(const uint8_t* start) const {
  if (!map_) return std::memcmp(start, pattern_.data(), pattern_.size()) == 0;
  for (size_t i = 0; i < pattern_.size(); ++i)
    if (map_[start[i]] != static_cast<uint8_t>(pattern_[i])) return false;
  return true;
}

size_t PatternScanner::FindSimple(const uint8_t* data, size_t size, size_t from) const {
  const size_t m = pattern_.size();
  // Also guards the size - from subtraction, so it cannot wrap when from passes size.
  if (m == 0 || from > size || size - from < m) return npos;
  for (size_t s = from; s + m <= size; ++s)
    if (Matches(data + s)) return s;
  return npos;
}

#ifdef ZELT_SCAN_SSE2
namespace {

__attribute__((target("sse2"))) inline int ProbeMask(const uint8_t* at, __m128i a, __m128i b) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  // Bit k is set when byte at + k equals either form.
  return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b)));
}

bool HasSse2() {
#ifdef __SSE2__
  return true;
#else
  // Without SSE2 guaranteed at compile time, the processor is asked once and the answer is cached.
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") != 0;
  }();
  return has;
#endif
}

}  // namespace

__attribute__((target("sse2"))) size_t PatternScanner::FindVector(const uint8_t* data, size_t size, size_t from) const {
  // Find has already checked that size - from is at least the pattern length, so this does not
  // wrap.
  const size_t last = size - pattern_.size();  // the last possible start
  // p0 + s points at the first probe's byte for start s, so bit k of its mask speaks for start s +
  // k.
  const uint8_t* p0 = data + probes_[0].at;
  const uint8_t* p1 = data + probes_[1].at;
  const __m128i a0 = _mm_set1_epi8(static_cast<char>(probes_[0].forms[0]));
  const __m128i b0 = _mm_set1_epi8(static_cast<char>(probes_[0].forms[1]));
  const __m128i a1 = _mm_set1_epi8(static_cast<char>(probes_[1].forms[0]));
  const __m128i b1 = _mm_set1_epi8(static_cast<char>(probes_[1].forms[1]));
  size_t s = from;
  // Sixteen starts per step; a load reaches at most start + 15 + (pattern length - 1), which
  // lies inside the data while start + 15 <= last.
  for (; s <= last && last - s >= 15; s += 16) {
    // Both probes must be present; a mask of 0b100100 gives candidates s + 2 and s + 5, lowest
    // first, so the earliest match is returned.
    unsigned mask = static_cast<unsigned>(ProbeMask(p0 + s, a0, b0) & ProbeMask(p1 + s, a1, b1));
    while (mask) {
      const size_t start = s + static_cast<size_t>(__builtin_ctz(mask));
      if (Matches(data + start)) return start;
      // Clears the lowest set bit to move to the next candidate.
      mask &= mask - 1;
    }
  }
  // Fewer than 16 starts remain: with last = 20 and from = 0 the loop covers starts 0 to 15, and
  // FindSimple checks 16 to 20.
  return s <= last ? FindSimple(data, size, s) : npos;
}
#endif

size_t PatternScanner::Find(const uint8_t* data, size_t size, size_t from) const {
  const size_t m = pattern_.size();
  if (m == 0 || from > size || size - from < m) return npos;
#ifdef ZELT_SCAN_SSE2
  if (vectorOk_ && HasSse2()) return FindVector(data, size, from);
#endif
  if (!map_) {
    // Portable path: jump between occurrences of the rarest byte.
    const size_t at = probes_[0].at;
    const uint8_t key = static_cast<uint8_t>(pattern_[at]);
    for (size_t s = from; s + m <= size;) {
      // Searches the probe byte of every start from s to the last start: size - m - s + 1
      // positions.
      const void* hit = std::memchr(data + s + at, key, size - m - s + 1);
      if (!hit) return npos;
      // Turns the probe hit back into the start of the pattern.
      s = static_cast<size_t>(static_cast<const uint8_t*>(hit) - data) - at;
      if (Matches(data + s)) return s;
      // Moves past a failed candidate so memchr does not find it again.
      ++s;
    }
    return npos;
  }
  return FindSimple(data, size, from);
}

}  // namespace zelt
