/*
 * Tests the UTF conversions and the JSON writer. They check that Cyrillic and a four-byte
 * character survive a round trip, that malformed UTF-8 becomes U+FFFD, and that JsonWriter escapes
 * quotes, backslashes, newlines and control bytes while nesting an array in an object.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "base/Json.h"
#include "base/Utf.h"

namespace zelt {
namespace {

TEST(Utf, RoundTripsCyrillicAndSupplementaryCharacters) {
  // The four-byte sequence becomes a surrogate pair in UTF-16, so the round trip covers pairs too.
  const std::string text = "Файл \xF0\x9F\x98\x80 a";
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_EQ(WideToUtf8(Utf8ToWide(text)), text);
  EXPECT_EQ(Utf8ToUtf16("Я"), u"Я");
}

TEST(Utf, InvalidSequencesBecomeReplacementCharacters) {
  struct Case { std::string in; std::u16string out; };
  const Case cases[] = {
      {"\xC0\xAF", u"\uFFFD\uFFFD"},      // overlong lead byte
      {"\xE0\x80\xAF", u"\uFFFD"},        // overlong three-byte form
      {"a\xD0", u"a\uFFFD"},              // lone lead byte at the end
      {"\xED\xA0\x80", u"\uFFFD"},        // encoded surrogate
      {"\xFF", u"\uFFFD"},
  };
  // The input bytes are streamed with each failure to show which case broke.
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;
}

TEST(Json, EscapesControlCharactersAndNestsContainers) {
  std::ostringstream out;
  {
    JsonWriter w(out, false);
    w.BeginObject().Field("name", std::string("a\"b\\\n\x01")).Key("list").BeginArray();
    // 5000000000 exceeds 32 bits, so the uint64_t value must come out whole.
    w.Value(1).Value(true).Null().EndArray().Field("size", static_cast<uint64_t>(5000000000ULL));
    w.EndObject();
  }
  EXPECT_EQ(out.str(), "{\"name\":\"a\\\"b\\\\\\n\\u0001\",\"list\":[1,true,null],\"size\":5000000000}");
}

}  // namespace
}  // namespace zelt
