// Binary form files (a resource header and a "TPF0" component stream) turned into the text
// form, so that the form view shows them like text form files. Binary form files come from
// outside: every length is checked against the data and damage gives an error, never a crash.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/Language.h"

namespace zelt::devaids {

enum class FormError : uint8_t {
  kNone,
  kTruncated,          // the data ends inside a value
  kBadResourceHeader,  // starts with FF 0A but the resource header is damaged
  kBadSignature,       // no "TPF0" where the component stream should start
  kBadValueType,       // a value type byte this reader does not know
  kTooDeep,            // objects or lists nested deeper than any real form
  kTooLarge,           // the text would grow beyond what the viewer takes
};

struct FormConversion {
  bool ok = false;
  std::string text;  // lines end with CR LF, two blanks of indent per level
  FormError error = FormError::kNone;
  uint64_t offset = 0;  // where in the file the error was found
};

// A binary form resource starts with FF 0A (resource type 10 as an ordinal); a bare component
// stream starts with "TPF0".
bool IsBinaryForm(std::string_view bytes);
FormConversion FormBinaryToText(std::string_view bytes);

// "The form file is damaged: ..." in the interface language (UTF-8), with the offset.
std::string FormErrorText(FormError error, uint64_t offset, tZeltParam_Language language);

}  // namespace zelt::devaids
