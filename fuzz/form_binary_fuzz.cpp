// Binary form files come from outside: any bytes give a text or a clear error, never a crash,
// a hang or a huge allocation, and a converted text goes through the form view.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "devaids/SyntaxView.h"

using namespace zelt::devaids;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const FormConversion conversion = FormBinaryToText(bytes);
  if (conversion.ok == (conversion.error != FormError::kNone)) std::abort();
  if (!conversion.ok) {
    if (!conversion.text.empty() || conversion.offset > size) std::abort();
    return 0;
  }
  if (conversion.text.empty()) std::abort();
  const HighlightResult view = HighlightBytes(bytes, SyntaxFileKind::kForm, HighlightOptions{});
  if (view.status != HighlightStatus::kOk || !view.view.converted) std::abort();
  return 0;
}
