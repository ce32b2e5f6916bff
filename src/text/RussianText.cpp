#include "text/RussianText.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/CodePages.h"

namespace zelt::text {
namespace {

using Table = std::array<unsigned char, 256>;

// Lower-case letter of a Cyrillic or Latin capital of code page 1251, or the character itself.
char32_t LowerOf(char32_t ch) {
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 0x0410 && ch <= 0x042F)) return ch + 0x20;
  if (ch >= 0x0400 && ch <= 0x040F) return ch + 0x50;
  if (ch == 0x0490) return 0x0491;  // Ґ
  return ch;
}

// The folding tables follow from the code page's own table, so they cannot disagree with it.
std::pair<Table, Table> MakeSystemTables() {
  Table lower{}, upper{};
  for (int b = 0; b < 256; ++b) lower[b] = upper[b] = static_cast<unsigned char>(b);
  for (int b = 0; b < 256; ++b) {
    uint8_t small = 0;
    const char32_t ch = Cp1251ToUnicode(static_cast<uint8_t>(b));
    if (LowerOf(ch) != ch && UnicodeToCp1251(LowerOf(ch), &small)) {
      lower[b] = small;
      upper[small] = static_cast<unsigned char>(b);
    }
  }
  return {lower, upper};
}

const std::pair<Table, Table>& SystemTables() {
  static const std::pair<Table, Table> tables = MakeSystemTables();
  return tables;
}

constexpr unsigned char kSmallYo = 0xB8, kCapitalYo = 0xA8, kSmallYe = 0xE5;

// The byte a line contributes at `i` to the Russian comparison.
unsigned char CollationByte(const std::string& s, size_t i) {
  if (i >= s.size()) return 0;
  const unsigned char c = SystemTables().first[static_cast<unsigned char>(s[i])];
  return c == kSmallYo ? kSmallYe : c;
}

}  // namespace

char AnsiLowerChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 0x41 && u <= 0x5A) || (u >= 0xC0 && u <= 0xDF)) return static_cast<char>(u + 0x20);
  if (u == kCapitalYo) return static_cast<char>(kSmallYo);
  return c;
}

char AnsiUpperChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 0x61 && u <= 0x7A) || u >= 0xE0) return static_cast<char>(u - 0x20);
  if (u == kSmallYo) return static_cast<char>(kCapitalYo);
  return c;
}

std::string AnsiLowerStr(std::string s) {
  for (char& c : s) c = AnsiLowerChar(c);
  return s;
}

std::string AnsiUpperStr(std::string s) {
  for (char& c : s) c = AnsiUpperChar(c);
  return s;
}

char SystemLower1251(char c) { return static_cast<char>(SystemTables().first[static_cast<unsigned char>(c)]); }
char SystemUpper1251(char c) { return static_cast<char>(SystemTables().second[static_cast<unsigned char>(c)]); }
const unsigned char* SystemLower1251Table() { return SystemTables().first.data(); }

int CompareRussian(const std::string& a, const std::string& b) {
  constexpr size_t kSignificant = 255;
  const size_t length = std::min(kSignificant, std::max(a.size(), b.size()));
  for (size_t i = 0; i < length; ++i) {
    const int d = CollationByte(a, i) - CollationByte(b, i);
    if (d != 0) return d;
  }
  return 0;
}

void SortRussian(std::vector<std::string>& lines) {
  if (lines.size() < 2) return;
  // The two parts of each partition are disjoint, so sorting the smaller one first (recursion)
  // and the larger one next (loop) gives the same result as recursing on both, with a stack
  // depth that stays logarithmic.
  struct Sorter {
    std::vector<std::string>& v;
    void Sort(long lo, long hi) {
      while (lo < hi) {
        long i = lo, j = hi;
        const std::string pivot = v[static_cast<size_t>((lo + hi) / 2)];
        do {
          while (CompareRussian(v[static_cast<size_t>(i)], pivot) < 0) ++i;
          while (CompareRussian(v[static_cast<size_t>(j)], pivot) > 0) --j;
          if (i <= j) {
            std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(j)]);
            ++i;
            --j;
          }
        } while (i <= j);
        if (j - lo < hi - i) {
          if (lo < j) Sort(lo, j);
          lo = i;
        } else {
          if (i < hi) Sort(i, hi);
          hi = j;
        }
      }
    }
  };
  Sorter{lines}.Sort(0, static_cast<long>(lines.size()) - 1);
}

std::string FirstCapital(const std::string& line) {
  if (line.empty()) return line;
  const unsigned char first = static_cast<unsigned char>(line[0]);
  if (first < 0xE0 && first != kSmallYo) return line;
  std::string out = line;
  out[0] = SystemUpper1251(line[0]);
  return out;
}

size_t ZplLength(size_t englishLength, size_t russianLength) { return std::max(englishLength, russianLength); }

}  // namespace zelt::text

