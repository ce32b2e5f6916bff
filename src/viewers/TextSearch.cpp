/*
 * Keeps one search session's state. FindNext stores the text, flags and range; Run asks the finder
 * once and moves the range start past each match; SearchAgain and SearchFromTop reuse what is
 * stored. FindInString is a finder over a plain string with the same case folding and word rules.
 */
#include "viewers/TextSearch.h"

#include "base/Utf.h"
#include "viewers/FindParams.h"

namespace zelt::viewers {
namespace {

const TextPair kNotFoundQuestion{"Cannot find string \u00AB%s\u00BB.\r\rContinue search?\r",
                                 "Не удается найти строку \u00AB%s\u00BB.\r\rПродолжить поиск?\r"};

// Lower case of Latin and Cyrillic letters (with Ё and the other letters of 0400-040F).
wchar_t Fold(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
  // 0x410..0x42F maps to 0x430..0x44F, and 0x400..0x40F maps to 0x450..0x45F, so 0x401 folds to
  // 0x451.
  if (c >= 0x410 && c <= 0x42F) return static_cast<wchar_t>(c + 0x20);
  if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 0x50);
  return c;
}

bool IsWordChar(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' ||
         (c >= 0x400 && c <= 0x45F);
}

bool SameText(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

}  // namespace

const TextPair kSearchTextEmpty{"The search string cannot be empty", "Строка для поиска не может быть пустой"};

TextSearchOutcome TextSearch::FindNext(const std::wstring& text, int flags, TextRange selection, int64_t length) {
  if (TrimBlanks(text).empty()) {
    againEnabled_ = false;
    return TextSearchOutcome::EmptyText;
  }
  againEnabled_ = true;
  // The comparison ignores case, so a text that differs only in letter case keeps the current
  // position.
  if (!SameText(text, text_)) kept_ = false;  // another text starts over
  text_ = text;
  // With the same flags and a kept position, the search continues from range_.start and the
  // selection is ignored. A change of flags sets a new range.
  if (flags == flags_ && kept_) return Run();
  flags_ = flags;
  // A selection the user made limits the search; the last match, still selected, does not.
  range_ = !selection.empty() && !(selection == match_) ? selection : TextRange{0, length};
  kept_ = true;
  return Run();
}

TextSearchOutcome TextSearch::SearchAgain(int64_t length) {
  if (!againEnabled_) return TextSearchOutcome::EmptyText;
  if (!kept_) {
    range_ = {0, length};
    kept_ = true;
  }
  return Run();
}

TextSearchOutcome TextSearch::SearchFromTop(int64_t length) {
  range_ = {0, length};
  kept_ = true;
  return Run();
}

TextSearchOutcome TextSearch::Run() {
  // A range whose start has passed its end is never handed to the finder.
  const TextRange found = range_.start <= range_.end ? finder_(text_, range_, flags_) : TextRange{-1, -1};
  if (found.start < 0 || found.end <= found.start) {
    // Clearing kept_ makes the next SearchAgain start again from the top. After a match, range
    // {0,100} with match {10,15} continues as {15,100}.
    kept_ = false;
    match_ = {-1, -1};
    return TextSearchOutcome::NotFound;
  }
  match_ = found;
  range_.start = found.end;  // the next search starts after the match, within the same range
  return TextSearchOutcome::Found;
}

std::wstring ContinueSearchQuestion(const std::wstring& text, tZeltParam_Language language) {
  std::wstring question = Utf8ToWide(kNotFoundQuestion[language]);
  // Only the first "%s" is replaced.
  question.replace(question.find(L"%s"), 2, text);
  return question;
}

TextRange FindInString(const std::wstring& document, const std::wstring& text, TextRange range, int flags) {
  const bool matchCase = (flags & kRichMatchCase) != 0, wholeWord = (flags & kRichWholeWord) != 0;
  const int64_t size = static_cast<int64_t>(document.size()), n = static_cast<int64_t>(text.size());
  // The end is clamped to the document size and a negative start is treated as 0, so a match must
  // lie wholly inside the range.
  const int64_t end = range.end < size ? range.end : size;
  if (n == 0) return {-1, -1};
  for (int64_t at = range.start < 0 ? 0 : range.start; at + n <= end; ++at) {
    int64_t i = 0;
    while (i < n && (matchCase ? document[at + i] == text[i] : Fold(document[at + i]) == Fold(text[i]))) ++i;
    if (i < n) continue;
    // Neighbouring characters are checked even outside the range. In "concat cat", "cat" at 3 is
    // skipped because it follows 'n', and the match at 7 is returned.
    if (wholeWord && ((at > 0 && IsWordChar(document[at - 1])) || (at + n < size && IsWordChar(document[at + n]))))
      continue;
    return {at, at + n};
  }
  return {-1, -1};
}

}  // namespace zelt::viewers
