#include "search/Crc16.h"

#include <array>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define ZELT_CRC16_CLMUL 1
#include <immintrin.h>
#endif

namespace zelt::search {
namespace {

constexpr uint32_t kPoly = 0x1021;  // x^16 + x^12 + x^5 + 1, most significant bit first

// tables[k][b]: the CRC of byte b followed by k zero bytes (tables[0] is the byte-wise table).
using SliceTables = std::array<std::array<uint16_t, 256>, 16>;
const SliceTables& Tables() {
  static const SliceTables tables = [] {
    SliceTables t{};
    for (unsigned i = 0; i < 256; ++i) {
      uint16_t v = static_cast<uint16_t>(i << 8);
      for (int k = 0; k < 8; ++k) v = static_cast<uint16_t>((v & 0x8000) ? (v << 1) ^ kPoly : v << 1);
      t[0][i] = v;
    }
    for (size_t k = 1; k < t.size(); ++k)
      for (unsigned i = 0; i < 256; ++i) {
        const uint16_t prev = t[k - 1][i];
        t[k][i] = static_cast<uint16_t>(t[0][prev >> 8] ^ (prev << 8));
      }
    return t;
  }();
  return tables;
}

}  // namespace

uint16_t Crc16Bytewise(uint16_t crc, const unsigned char* p, size_t count) {
  const auto& table = Tables()[0];
  for (size_t i = 0; i < count; ++i) crc = static_cast<uint16_t>(table[((crc >> 8) ^ p[i]) & 0xFF] ^ (crc << 8));
  return crc;
}

uint16_t Crc16Sliced(uint16_t crc, const unsigned char* p, size_t count) {
  // The running sum lines up with the first two bytes of each 16-byte step; every byte then
  // contributes the CRC of itself followed by the zero bytes after it in the step.
  const auto& t = Tables();
  for (; count >= 16; count -= 16, p += 16) {
    uint32_t v = t[15][p[0] ^ (crc >> 8)] ^ t[14][p[1] ^ (crc & 0xFF)];
    for (int i = 2; i < 16; ++i) v ^= t[15 - i][p[i]];
    crc = static_cast<uint16_t>(v);
  }
  return Crc16Bytewise(crc, p, count);
}

#ifdef ZELT_CRC16_CLMUL
namespace {

// x^n mod P(x), as a 64-bit carry-less multiplier.
uint64_t PowerMod(unsigned n) {
  uint32_t r = 1;  // x^0
  for (unsigned i = 0; i < n; ++i) {
    r <<= 1;
    if (r & 0x10000) r ^= 0x10000 | kPoly;
  }
  return r;
}

// Folding keeps a 128-bit remainder congruent to the message read so far (modulo P): the
// remainder times x^128 plus the next 16 bytes, with its two 64-bit halves multiplied by
// x^192 mod P and x^128 mod P. At the end the CRC of the remainder's 16 bytes is the CRC of
// everything folded into it. Four remainders run side by side (x^512 apart) to hide latency.
struct FoldKeys {
  uint64_t by128[2] = {PowerMod(128), PowerMod(192)};  // low half, high half
  uint64_t by512[2] = {PowerMod(512), PowerMod(576)};
};

__attribute__((target("sse2,ssse3,pclmul"))) inline __m128i Fold(__m128i acc, __m128i keys) {
  return _mm_xor_si128(_mm_clmulepi64_si128(acc, keys, 0x11), _mm_clmulepi64_si128(acc, keys, 0x00));
}

__attribute__((target("sse2,ssse3,pclmul"))) inline __m128i Reverse() {
  return _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// 16 bytes as a polynomial: the first byte holds the highest powers.
__attribute__((target("sse2,ssse3,pclmul"))) inline __m128i Load(const unsigned char* at) {
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), Reverse());
}

__attribute__((target("sse2,ssse3,pclmul"))) uint16_t Crc16Clmul(uint16_t crc, const unsigned char* p, size_t count) {
  static const FoldKeys fold;
  const __m128i by128 = _mm_set_epi64x(static_cast<long long>(fold.by128[1]), static_cast<long long>(fold.by128[0]));
  const __m128i by512 = _mm_set_epi64x(static_cast<long long>(fold.by512[1]), static_cast<long long>(fold.by512[0]));
  const __m128i reverse = Reverse();
  // The running sum goes into the first two message bytes (the top of the first remainder).
  __m128i acc[4] = {_mm_xor_si128(Load(p), _mm_set_epi64x(static_cast<long long>(uint64_t{crc} << 48), 0)),
                    Load(p + 16), Load(p + 32), Load(p + 48)};
  p += 64;
  count -= 64;
  for (; count >= 64; count -= 64, p += 64) {
    for (int i = 0; i < 4; ++i) acc[i] = _mm_xor_si128(Fold(acc[i], by512), Load(p + 16 * i));
  }
  __m128i sum = acc[0];
  for (int i = 1; i < 4; ++i) sum = _mm_xor_si128(Fold(sum, by128), acc[i]);
  for (; count >= 16; count -= 16, p += 16) sum = _mm_xor_si128(Fold(sum, by128), Load(p));
  alignas(16) unsigned char bytes[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(bytes), _mm_shuffle_epi8(sum, reverse));
  return Crc16Sliced(Crc16Sliced(0, bytes, 16), p, count);
}

bool HasClmul() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
  }();
  return has;
}

}  // namespace
#endif

uint16_t Crc16Fast(uint16_t crc, const unsigned char* p, size_t count) {
#ifdef ZELT_CRC16_CLMUL
  if (count >= 128 && HasClmul()) return Crc16Clmul(crc, p, count);
#endif
  return Crc16Sliced(crc, p, count);
}

}  // namespace zelt::search
