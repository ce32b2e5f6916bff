#include "search/Masks.h"

#include <algorithm>

#include "base/Utf.h"

namespace zelt::search {
namespace {

char32_t FoldChar(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;          // Latin-1 capitals
  if (c >= 0x410 && c <= 0x42F) return c + 32;                        // А..Я
  if (c >= 0x400 && c <= 0x40F) return c + 80;                        // Ѐ..Џ, Ё
  if (c >= 0x100 && c <= 0x17F && !(c & 1) && c != 0x130) return c + 1;  // Latin Extended-A pairs
  return c;
}

// Decodes UTF-8 leniently: an invalid byte stands for itself (as U+DC80..U+DCFF), so two
// different names never fold to the same text.
// Calls `take` with each code point of `s`.
template <typename Take>
void DecodeEach(std::string_view s, Take take) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t extra = b < 0x80 ? 0 : b < 0xC2 ? 9 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF5 ? 3 : 9;
    char32_t c = extra == 0 ? b : static_cast<char32_t>(b & (0x3F >> extra));
    bool ok = extra != 9 && i + extra < s.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      ok = (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3F);
    }
    if (ok) {
      take(c);
      i += extra + 1;
    } else {
      take(static_cast<char32_t>(0xDC00 + b));
      ++i;
    }
  }
}

std::u32string Decode(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  DecodeEach(s, [&](char32_t c) { out.push_back(c); });
  return out;
}

// One character against the set that starts after "[" at `p`; `end` is the closing "]".
bool InSet(char32_t c, const std::u32string& mask, size_t p, size_t end) {
  bool negate = false;
  if (p < end && mask[p] == '!') {
    negate = true;
    ++p;
  }
  bool found = false;
  while (p < end) {
    if (p + 2 < end && mask[p + 1] == '-') {
      if (c >= mask[p] && c <= mask[p + 2]) found = true;
      p += 3;
    } else {
      if (c == mask[p]) found = true;
      ++p;
    }
  }
  return found != negate;
}

// Length of the mask token at `p` and whether it matches `c` (mask and name already folded).
size_t MatchToken(const std::u32string& mask, size_t p, char32_t c, bool* matches) {
  if (mask[p] == '?') {
    *matches = true;
    return 1;
  }
  if (mask[p] == '[') {
    const size_t close = mask.find(U']', p + 1);
    if (close != std::u32string::npos) {
      *matches = InSet(c, mask, p + 1, close);
      return close - p + 1;
    }
  }
  *matches = mask[p] == c;
  return 1;
}

// Greedy match with one backtracking point per "*": every other token takes exactly one
// character, so the classic linear-backtrack algorithm is exact.
bool MatchFolded(const std::u32string& name, const std::u32string& mask) {
  size_t n = 0, m = 0;
  size_t starMask = std::u32string::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = ++m;
      starName = n;
      continue;
    }
    bool ok = false;
    size_t len = 0;
    if (m < mask.size()) len = MatchToken(mask, m, name[n], &ok);
    if (ok) {
      m += len;
      ++n;
    } else if (starMask != std::u32string::npos) {
      m = starMask;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

std::u32string FoldName(const std::string& utf8) {
  std::u32string s = Decode(utf8);
  for (auto& c : s) c = FoldChar(c);
  return s;
}

bool NameLess(const std::string& a, const std::string& b) { return FoldName(a) < FoldName(b); }

void AppendFoldedKey(std::string_view utf8, std::string& out) {
  size_t i = 0;
  while (i < utf8.size()) {
    // Runs of ASCII (most names) fold byte by byte; the rest is decoded.
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>((b >= 'A' && b <= 'Z') ? b + 32 : b);
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) ++end;
    DecodeEach(utf8.substr(i, end - i), [&](char32_t c) { AppendUtf8(out, FoldChar(c)); });
    i = end;
  }
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  return MatchFolded(FoldName(name), FoldName(mask));
}

void MaskList::Set(const std::string& text) {
  masks_.clear();
  folded_.clear();
  const auto first = text.find_first_not_of(" \t\r\n");
  matchAll_ = first == std::string::npos || text.compare(0, 3, "*.*") == 0;
  if (first == std::string::npos) return;
  size_t start = 0;
  while (true) {
    const size_t semi = text.find(';', start);
    std::string mask = text.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    if (!mask.empty()) {
      masks_.push_back(mask);
      folded_.push_back(FoldName(mask));
    }
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
}

bool MaskList::Matches(const std::string& name) const {
  if (matchAll_) return true;
  const std::u32string folded = FoldName(name);
  return std::any_of(folded_.begin(), folded_.end(),
                     [&](const std::u32string& mask) { return MatchFolded(folded, mask); });
}

}  // namespace zelt::search
