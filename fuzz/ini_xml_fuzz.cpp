// Any bytes as a text file of any encoding, read as an INI file and written as XML: the
// document must stay well-formed as far as names and escapes go.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Utf.h"
#include "devaids/XmlFromIni.h"
#include "shell/IniFile.h"
#include "text/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelt;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const text::AnyEncodingText decoded = text::DecodeTextAnyEncoding(bytes);
  if (!decoded.Ok() && !decoded.text.empty()) std::abort();
  const std::string utf8 = Utf16ToUtf8(decoded.text);
  const std::vector<IniSection> sections = IniSectionsInOrder(utf8);
  devaids::CheckIniNames(utf8, size % 2 == 0);
  devaids::XmlFromIniOptions options;
  options.packed = size % 3 == 0;
  const std::string xml = devaids::BuildXmlFromIni(sections, utf8.substr(0, 20), options);
  // Every "<" starts markup: values never bring one of their own.
  size_t tags = 0;
  for (char c : xml) tags += c == '<';
  size_t expected = 3;  // declaration and root element
  for (const IniSection& s : sections) expected += 2 + 2 * s.entries.size();
  if (tags != expected) std::abort();
  for (const IniSection& s : sections)
    if (!devaids::IsIniXmlName(devaids::XmlNameOf(s.name))) std::abort();
  devaids::XmlFileBytes(xml, size % 5 == 0);
  return 0;
}
