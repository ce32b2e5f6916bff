// The text readers must accept any bytes: UTF-8 test, mark detection, JSON escapes (cut short
// at any point), line splitting and the code-page conversions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/CodePages.h"
#include "text/RussianText.h"
#include "text/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelt::text;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool whole = IsBufferUtf8(bytes, false);
  if (whole && !IsBufferUtf8(bytes, true)) std::abort();   // allowing a cut end only widens
  size_t mark = 0;
  DetectBom(bytes, &mark);
  if (mark > bytes.size()) std::abort();
  const std::string json = JSON_ConvertLanguage(bytes, kJsonCyrillicRule);
  if (json.size() > bytes.size()) std::abort();   // every escape shrinks
  size_t total = 0;
  for (const auto& line : SplitLines(bytes)) total += line.size();
  if (total > bytes.size()) std::abort();
  if (OemToAnsiText(bytes).size() != bytes.size()) std::abort();
  if (Utf8ToAnsi(AnsiToUtf8(bytes)) != bytes) std::abort();   // code page 1251 round trip
  Utf8ToAnsiHtml(bytes);
  CompareRussian(bytes, json);
  return 0;
}
