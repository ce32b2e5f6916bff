// The text viewer's search: what Find Next and Search Again do over a document, apart from the
// control that holds it. The control's own find (a rich-edit control's) is handed in as a
// finder, so the same rules run natively over a plain string in the tests.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ui/Language.h"

namespace zelt::viewers {

// Character positions in the document; a range is [start, end).
struct TextRange {
  int64_t start = 0, end = 0;
  bool empty() const { return end <= start; }
  bool operator==(const TextRange& o) const { return start == o.start && end == o.end; }
};

// Finds `text` in `range`; the match's range, or an empty range at -1 when there is none.
// `flags` are the rich-edit find flags (kRichMatchCase, kRichWholeWord of FindParams.h).
using TextFinder = std::function<TextRange(const std::wstring& text, TextRange range, int flags)>;

enum class TextSearchOutcome {
  EmptyText,  // "The search string cannot be empty": Search Again goes off
  Found,      // select the match and bring it into view
  NotFound,   // ask the continue question; Yes calls SearchFromTop
};

class TextSearch {
 public:
  explicit TextSearch(TextFinder finder) : finder_(std::move(finder)) {}

  // Find Next in the find dialog. `selection` is the control's selection, `length` the
  // document's length in characters.
  TextSearchOutcome FindNext(const std::wstring& text, int flags, TextRange selection, int64_t length);
  // Search Again: the kept text and flags, from the kept position (or the top of the document).
  TextSearchOutcome SearchAgain(int64_t length);
  // Yes to the continue question: the whole document from its start, once.
  TextSearchOutcome SearchFromTop(int64_t length);

  bool AgainEnabled() const { return againEnabled_; }
  const TextRange& Match() const { return match_; }
  const std::wstring& Text() const { return text_; }

 private:
  TextSearchOutcome Run();

  TextFinder finder_;
  std::wstring text_;
  int flags_ = 0;
  bool againEnabled_ = false;
  bool kept_ = false;    // a search position is kept: the next search continues from it
  TextRange range_;      // where the search runs; range_.start is the next position
  TextRange match_{-1, -1};
};

// "Cannot find string «text»." + "\r\rContinue search?\r", in the interface language.
std::wstring ContinueSearchQuestion(const std::wstring& text, tZeltParam_Language language);
extern const TextPair kSearchTextEmpty;

// A finder over a plain string, for the console and the tests: the rich-edit rules of case
// (Latin and Cyrillic letters fold) and whole words (letters, digits and "_" are word characters).
TextRange FindInString(const std::wstring& document, const std::wstring& text, TextRange range, int flags);

}  // namespace zelt::viewers
