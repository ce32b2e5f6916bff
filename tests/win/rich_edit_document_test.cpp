// The editor's search rules on the real rich-edit control give what they give on a string.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "devaids/win/RichEditDocument.h"

namespace zelt::devaids {
namespace {

class RichEditSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loading the library registers the RichEdit20W window class; without it CreateWindowExW below
    // fails and the assertion stops the test.
    LoadLibraryW(L"riched20.dll");
    // WS_POPUP without WS_VISIBLE gives a hidden top-level control, so nothing has to be shown on
    // screen. ES_MULTILINE makes it hold text across lines.
    edit_ = CreateWindowExW(0, L"RichEdit20W", L"", WS_POPUP | ES_MULTILINE, 0, 0, 400, 200, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit_, nullptr);
  }
  void TearDown() override { DestroyWindow(edit_); }
  void SetText(const std::u16string& text) {
    // Widens each char16_t to a wchar_t one code unit at a time; on Windows both are 16-bit, so
    // the text reaches the control unchanged.
    const std::wstring w(text.begin(), text.end());
    SetWindowTextW(edit_, w.c_str());
  }
  std::u16string Text() const {
    // The extra element leaves room for the terminating null that GetWindowTextW writes.
    std::wstring w(static_cast<size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
    // Trims the buffer to the count GetWindowTextW returns, which excludes the null.
    w.resize(static_cast<size_t>(GetWindowTextW(edit_, w.data(), static_cast<int>(w.size()))));
    return std::u16string(w.begin(), w.end());
  }
  HWND edit_ = nullptr;
};

TEST_F(RichEditSearch, ReplaceAllAndFindAgreeWithTheStringDocument) {
  const struct {
    const char16_t* text;
    const char16_t* find;
    const char16_t* replacement;
    uint32_t options;
    long selStart, selEnd;
  } cases[] = {
      {u"a a a", u"a", u"aa", 0, 0, 0},
      {u"ab ab ab ab", u"ab", u"abab", 0, 3, 8},
      {u"Cat cat CAT", u"cat", u"dog", soMatchCase, 0, 0},
      {u"one bone one_x one", u"one", u"1", soWholeWord, 0, 0},
      {u"Привет ПРИВЕТ", u"привет", u"мир", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SetText(c.text);
    RichEditDocument control(edit_);
    control.Select(c.selStart, c.selEnd);
    StringDocument model(c.text);
    model.Select(c.selStart, c.selEnd);
    // Fresh sessions on every pass keep state from the previous case out of the comparison.
    SearchSession onControl, onModel;
    // Both sessions get the same text, selection and options, so the control and the string model
    // must agree on the return value and on the text left behind.
    EXPECT_EQ(onControl.Replace(control, c.find, c.replacement, c.options, true),
              onModel.Replace(model, c.find, c.replacement, c.options, true));
    EXPECT_EQ(Text(), model.Text());
  }
  // In "x one two one" the matches sit at [2,5) and [10,13). Find takes the first one and Again
  // moves to the second, which the selection check below confirms. A further Again reports
  // NotFound rather than starting over from the top.
  SetText(u"x one two one");
  RichEditDocument control(edit_);
  control.Select(0, 0);
  SearchSession search;
  ASSERT_EQ(search.Find(control, u"one", 0), SearchOutcome::Found);
  ASSERT_EQ(search.Again(control), SearchOutcome::Found);
  long a = 0, b = 0;
  control.Selection(a, b);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 13);
  EXPECT_EQ(search.Again(control), SearchOutcome::NotFound);
}

}  // namespace
}  // namespace zelt::devaids
