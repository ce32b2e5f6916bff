// The RTF merge must take any pieces: cut at any byte, without braces, empty. The result never
// holds more than the pieces and the breaks between them, and the editor's rules on it stay
// inside the text.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "devaids/RichEditEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelt::devaids;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t cut; (cut = bytes.find('\0', start)) != std::string::npos; start = cut + 1)
    pieces.push_back(bytes.substr(start, cut - start));
  pieces.push_back(bytes.substr(start));
  const std::string merged = MergeRtf(pieces);
  if (merged.size() > bytes.size() + 15 * pieces.size()) std::abort();
  if (pieces.size() == 1 && merged != pieces[0]) std::abort();
  IsDosText(merged);
  if (DosToAnsi(merged).size() != merged.size()) std::abort();
  const TextStatistics s = CountText(merged);
  if (s.characters != static_cast<long>(merged.size()) || s.english + s.russian + s.numerals > s.characters) std::abort();

  std::u16string text(merged.begin(), merged.end());
  StringDocument doc(text);
  SearchSession search;
  const std::u16string find = text.substr(0, std::min<size_t>(text.size(), 1 + size % 3));
  const int replaced = search.Replace(doc, find, find + find, static_cast<uint32_t>(size & 6), true);
  if (replaced < 0 || static_cast<size_t>(replaced) > text.size()) std::abort();
  return 0;
}
