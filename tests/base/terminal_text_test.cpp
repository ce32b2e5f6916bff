// What the console shows of names and text from files.
#include <gtest/gtest.h>

#include "base/TerminalText.h"

namespace zelt {
namespace {

TEST(TerminalText, ControlsBecomeVisibleEscapes) {
  struct Case {
    std::string in, name, fileText;
  };
  const Case cases[] = {
      {"plain name.txt", "plain name.txt", "plain name.txt"},
      {"\x1B]2;malicious\x07", "\\x1B]2;malicious\\x07", "\\x1B]2;malicious\\x07"},
      {"a\tb\r\nc", "a\\x09b\\x0D\\x0Ac", "a\tb\r\nc"},
      {"del\x7F", "del\\x7F", "del\\x7F"},
      {"csi\xC2\x9B" "31m", "csi\\x9B31m", "csi\\x9B31m"},           // U+009B, a C1 control
      {"nbsp\xC2\xA0ok", "nbsp\xC2\xA0ok", "nbsp\xC2\xA0ok"},          // U+00A0 is printable
      {"\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82", "Отчёт", "Отчёт"},  // Cyrillic stays
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},    // outside the BMP
      {"raw\x9B" "1", "raw\\x9B1", "raw\x9B" "1"},                     // a byte that is not UTF-8
      {"cut\xE2\x82", "cut\\xE2\\x82", "cut\xE2\x82"},                 // a truncated sequence
      {"long\xC0\x9B", "long\\xC0\\x9B", "long\xC0\x9B"},              // an overlong form of 0x1B
      {std::string("nul\0x", 5), "nul\\x00x", "nul\\x00x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalText(c.in), c.name) << c.in;
    EXPECT_EQ(TerminalText(c.in, TextKind::kFileText), c.fileText) << c.in;
  }
}

}  // namespace
}  // namespace zelt
