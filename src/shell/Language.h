// The interface language and translatable text pairs.
#pragma once
#include <cstdint>

namespace zelt {

enum tZeltParam_Language : uint8_t { zplEnglish = 0, zplRussian = 1 };

// Every translatable text exists in English and Russian (UTF-8 in the source).
struct TextPair {
  const char* en;
  const char* ru;
  const char* operator[](tZeltParam_Language lang) const { return lang == zplRussian ? ru : en; }
};

}  // namespace zelt
