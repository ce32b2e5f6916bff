// The walk's mask language: "*" any run, "?" one character, "[a-z]" / "[!0-9]" one character
// of (or not of) a set, letters compared without regard to case (Latin and Cyrillic).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelt::search {

// Case folding used wherever file names are compared: masks, the checksum merge, sorting.
std::u32string FoldName(const std::string& utf8);
// Case-insensitive order of file names (by folded code points).
bool NameLess(const std::string& a, const std::string& b);
// Appends the folded name as bytes that compare (byte by byte) in the order of the folded code
// points, so sorting can compare flat byte strings instead of decoding names again.
void AppendFoldedKey(std::string_view utf8, std::string& out);

// Matches one bare file name against one mask. A "[" without a closing "]" is an ordinary
// character, so no mask text is an error.
bool MatchesMask(const std::string& name, const std::string& mask);

// A list of masks set from one text with ";" between masks. Masks are kept as written
// (blanks included); an empty or blank text, or a text that begins with "*.*", matches all.
class MaskList {
 public:
  MaskList() = default;
  explicit MaskList(const std::string& text) { Set(text); }
  void Set(const std::string& text);
  bool Matches(const std::string& name) const;
  const std::vector<std::string>& Masks() const { return masks_; }

 private:
  std::vector<std::u32string> folded_;
  std::vector<std::string> masks_;
  bool matchAll_ = true;
};

}  // namespace zelt::search
