// The vector scan for a pattern against the plain byte-by-byte scan.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/PatternScan.h"
#include "text/RussianText.h"

namespace zelt {
namespace {

// Every hit of the plain scan from every start, for data where hits and near misses are
// common (a small alphabet with both cases of Latin and Cyrillic letters).
void ExpectSameHits(const std::vector<uint8_t>& data, const std::string& pattern, const uint8_t* map) {
  const PatternScanner scanner(pattern, map);
  for (size_t from = 0; from <= data.size() + 1; ++from) {
    ASSERT_EQ(scanner.Find(data.data(), data.size(), from), scanner.FindSimple(data.data(), data.size(), from))
        << "pattern size " << pattern.size() << ", from " << from << ", data size " << data.size()
        << (map ? ", folded" : "");
  }
}

TEST(PatternScanner, AgreesWithThePlainScanEverywhere) {
  const uint8_t* fold = text::SystemLower1251Table();
  const std::string alphabet = "aAbB\xE5\xC5\xB8\xA8\x01\xFF zZ";  // е Е ё Ё, a control, 0xFF
  std::mt19937 random(11);
  auto pick = [&] { return alphabet[random() % alphabet.size()]; };
  for (size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 33u, 100u, 257u}) {
    std::vector<uint8_t> data(size);
    for (auto& b : data) b = static_cast<uint8_t>(pick());
    for (size_t m : {1u, 2u, 3u, 5u, 16u, 20u}) {
      std::string pattern;
      for (size_t i = 0; i < m; ++i) pattern += pick();
      ExpectSameHits(data, pattern, nullptr);
      ExpectSameHits(data, pattern, fold);
      if (size >= m) {  // a pattern taken from the data: at least one hit
        const std::string taken(data.begin() + static_cast<long>(size - m), data.end());
        ExpectSameHits(data, taken, nullptr);
        ExpectSameHits(data, taken, fold);
      }
    }
  }
}

TEST(PatternScanner, HitsAtTheEdgesOfSixteenBytePieces) {
  // The pattern ends exactly at the end of the data, starts at every place of a vector step,
  // and is made only of bytes the frequency guess calls rare.
  for (const std::string& pattern : {std::string("\x01\x02"), std::string("\x01"), std::string("\x02\x02\x02")}) {
    for (size_t at = 0; at < 48; ++at) {
      std::vector<uint8_t> data(at + pattern.size(), 'x');
      std::copy(pattern.begin(), pattern.end(), data.begin() + static_cast<long>(at));
      const PatternScanner scanner(pattern);
      EXPECT_EQ(scanner.Find(data.data(), data.size(), 0), at);
      EXPECT_EQ(scanner.Find(data.data(), data.size(), at + 1), PatternScanner::npos);
      data.push_back('x');
      EXPECT_EQ(scanner.Find(data.data(), data.size(), 0), at);
    }
  }
}

TEST(PatternScanner, FoldsCyrillicAndYo) {
  const uint8_t* fold = text::SystemLower1251Table();
  // "ЁЛКА" found in "...ёлка...", and "ёлка" in "ЁЛКА", at offset 40 (past the first vector step).
  for (const auto& [text, pattern] : {std::pair<std::string, std::string>{"\xB8\xEB\xEA\xE0", "\xA8\xCB\xCA\xC0"},
                                      {"\xA8\xCB\xCA\xC0", "\xB8\xEB\xEA\xE0"}}) {
    std::string data(40, '.');
    data += text + std::string(40, '.');
    const std::vector<uint8_t> bytes(data.begin(), data.end());
    EXPECT_EQ(PatternScanner(pattern, fold).Find(bytes.data(), bytes.size(), 0), 40u);
    EXPECT_EQ(PatternScanner(pattern).Find(bytes.data(), bytes.size(), 0), PatternScanner::npos);
  }
  const PatternScanner empty("");
  const uint8_t byte = 0;
  EXPECT_EQ(empty.Find(&byte, 1, 0), PatternScanner::npos);
}

}  // namespace
}  // namespace zelt
