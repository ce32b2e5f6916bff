#include "viewers/TextSearch.h"

#include <gtest/gtest.h>

#include "viewers/FindParams.h"

namespace zelt::viewers {
namespace {

using O = TextSearchOutcome;

// A document searched through FindInString, counting the finder's calls.
struct Doc {
  explicit Doc(std::wstring t) : text(std::move(t)) {}
  std::wstring text;
  int calls = 0;
  TextRange lastRange;
  TextSearch search{[this](const std::wstring& t, TextRange r, int flags) {
    ++calls;
    lastRange = r;
    return FindInString(text, t, r, flags);
  }};
  int64_t size() const { return static_cast<int64_t>(text.size()); }
  O Find(const std::wstring& t, int flags = 0, TextRange sel = {}) { return search.FindNext(t, flags, sel, size()); }
};

TEST(FindInString, CaseAndWholeWordRules) {
  const std::wstring doc = L"Жук жуки ЖУК_x Beetle beetle2 ёлка ЁЛКА";
  struct Case {
    const wchar_t* text;
    int flags;
    int64_t from;
    int64_t want;
  };
  const Case cases[] = {
      {L"жук", 0, 0, 0},                             // Cyrillic folds
      {L"жук", kRichMatchCase, 0, 4},                // exact case
      {L"жук", kRichWholeWord, 1, -1},               // "жуки" and "ЖУК_x" are not whole words
      {L"beetle", kRichWholeWord, 0, 15},            // "Beetle", not "beetle2"
      {L"beetle", kRichWholeWord | kRichMatchCase, 0, -1},
      {L"ЁЛКА", 0, 0, 30},                           // Ё folds to ё
      {L"ёлка", kRichMatchCase, 31, -1},
      {L"", 0, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindInString(doc, c.text, {c.from, static_cast<int64_t>(doc.size())}, c.flags).start, c.want)
        << static_cast<int>(&c - cases);
  // The range's end bounds the match, not just its start.
  EXPECT_EQ(FindInString(L"abcabc", L"bc", {2, 5}, 0).start, -1);
  EXPECT_EQ(FindInString(L"abcabc", L"bc", {2, 6}, 0).start, 4);
}

TEST(TextSearch, FindNextWalksMatchesThenAsksToContinue) {
  Doc d(L"one two one two one");
  EXPECT_FALSE(d.search.AgainEnabled());
  ASSERT_EQ(d.Find(L"one"), O::Found);
  EXPECT_EQ(d.search.Match(), (TextRange{0, 3}));
  EXPECT_TRUE(d.search.AgainEnabled());
  // Find Next with the same text and options continues after the match, as Search Again does;
  // a different case of the text is the same text.
  ASSERT_EQ(d.Find(L"ONE", 0, d.search.Match()), O::Found);
  EXPECT_EQ(d.search.Match().start, 8);
  ASSERT_EQ(d.search.SearchAgain(d.size()), O::Found);
  EXPECT_EQ(d.search.Match().start, 16);
  EXPECT_EQ(d.search.SearchAgain(d.size()), O::NotFound);
  // Yes to the question: from the top once more.
  ASSERT_EQ(d.search.SearchFromTop(d.size()), O::Found);
  EXPECT_EQ(d.search.Match().start, 0);
  // After a "No", Search Again starts at the top: the kept position was cleared.
  d.search.SearchAgain(d.size());
  d.search.SearchAgain(d.size());
  EXPECT_EQ(d.search.SearchAgain(d.size()), O::NotFound);
  ASSERT_EQ(d.search.SearchAgain(d.size()), O::Found);
  EXPECT_EQ(d.search.Match().start, 0);
}

TEST(TextSearch, EmptyTextTurnsSearchAgainOff) {
  Doc d(L"abc");
  ASSERT_EQ(d.Find(L"b"), O::Found);
  EXPECT_EQ(d.Find(L"  \t "), O::EmptyText);
  EXPECT_FALSE(d.search.AgainEnabled());
  const int calls = d.calls;
  EXPECT_EQ(d.search.SearchAgain(d.size()), O::EmptyText);
  EXPECT_EQ(d.calls, calls);  // nothing searched
}

TEST(TextSearch, NewTextOrOptionsStartOverInTheUsersSelection) {
  Doc d(L"cat dog cat dog cat");
  // A selection made by the user limits the first search.
  ASSERT_EQ(d.Find(L"cat", 0, {4, 15}), O::Found);
  EXPECT_EQ(d.search.Match().start, 8);
  EXPECT_EQ(d.search.SearchAgain(d.size()), O::NotFound);  // 16 lies outside the selection
  // Another text starts over from the top; the selected last match does not limit it.
  ASSERT_EQ(d.Find(L"cat", 0, {4, 15}), O::Found);
  ASSERT_EQ(d.Find(L"dog", 0, d.search.Match()), O::Found);
  EXPECT_EQ(d.search.Match().start, 4);
  ASSERT_EQ(d.search.SearchAgain(d.size()), O::Found);
  EXPECT_EQ(d.search.Match().start, 12);
  // Changed options start a new search over the whole document (only the last match is selected).
  ASSERT_EQ(d.Find(L"dog", kRichMatchCase, d.search.Match()), O::Found);
  EXPECT_EQ(d.search.Match().start, 4);
  EXPECT_EQ(d.lastRange, (TextRange{0, d.size()}));
}

TEST(ContinueSearchQuestion, BothLanguages) {
  EXPECT_EQ(ContinueSearchQuestion(L"жук", zplEnglish), L"Cannot find string \u00ABжук\u00BB.\r\rContinue search?\r");
  EXPECT_EQ(ContinueSearchQuestion(L"%s", zplRussian),
            L"Не удается найти строку \u00AB%s\u00BB.\r\rПродолжить поиск?\r");
}

}  // namespace
}  // namespace zelt::viewers
