// The library's URL elements window and colour choice dialog, opened from the real program's
// menu in both languages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

// Keeps every piece, empty ones included: "a\tb\n" split at '\n' gives "a\tb" and "", text without
// the separator gives itself, and empty text gives one empty piece.
std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    // When end is npos, substr takes the rest of the text.
    parts.push_back(text.substr(start, end - start));
    if (end == std::wstring::npos) return parts;
    start = end + 1;
  }
}

// Each row of a window's kQueryLines answer split at its tabs (the last empty line left out).
std::vector<std::vector<std::wstring>> Rows(const AppDriver& app, HWND window) {
  std::vector<std::vector<std::wstring>> rows;
  for (const std::wstring& line : Split(app.Query(window, winui::kQueryLines), L'\n'))
    if (!line.empty()) rows.push_back(Split(line, L'\t'));
  return rows;
}

// Each test starts its own program in SetUp and closes it through the main window in TearDown.
class LibraryDialogs : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    russian_ = GetParam();
    app_ = std::make_unique<AppDriver>(russian_ ? "library_dialogs_ru" : "library_dialogs_en",
                                       AppOptions{russian_, russian_ ? "[Parameters]\r\nLanguage=1\r\n" : ""});
    ASSERT_TRUE(app_->Start());
  }
  void TearDown() override {
    PostMessageW(app_->MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app_->WaitForExit());
  }
  std::string Shot(const char* name) const { return std::string(name) + (russian_ ? "_ru" : "_en"); }

  bool russian_ = false;
  std::unique_ptr<AppDriver> app_;
};

// The names in the program's temporary folder.
std::set<std::wstring> TempEntries(const AppDriver& app) {
  // Trailing backslashes and line ends are dropped before "\*" is appended, so the pattern has a
  // single separator.
  std::wstring temp = app.Query(app.MainWindow(), winui::kQueryTempFolder);
  while (!temp.empty() && (temp.back() == L'\\' || temp.back() == L'\n')) temp.pop_back();
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((temp + L"\\*").c_str(), &found);
  // A folder that can't be listed gives one entry naming it, so the before-and-after comparison
  // still works and shows the path when it fails.
  if (h == INVALID_HANDLE_VALUE) return {L"<no folder: " + temp + L">"};
  do {
    if (wcscmp(found.cFileName, L".") && wcscmp(found.cFileName, L"..")) names.insert(found.cFileName);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return names;
}

enum { idUrlEdit = 100, idUrlGo, idUrlResult, idUrlList };

// Types `text` into the edit line and presses Go; waits until the list has `rows` rows.
std::vector<std::vector<std::wstring>> Go(const AppDriver& app, HWND window, const std::wstring& text, size_t rows) {
  SendMessageW(GetDlgItem(window, idUrlEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // Go turns on only once the edit holds text, so the click is not posted to a disabled button.
  AppDriver::WaitFor([&] { return IsWindowEnabled(GetDlgItem(window, idUrlGo)) != FALSE; });
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(idUrlGo, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, idUrlGo)));
  std::vector<std::vector<std::wstring>> got;
  // The list keeps earlier rows, so callers give running totals; the last read is returned even on
  // timeout, and the caller's ASSERT_EQ catches a short list.
  AppDriver::WaitFor([&] { return (got = Rows(app, window)).size() >= rows; });
  return got;
}

TEST_P(LibraryDialogs, UrlElementsRowsIconSeparatorAndErrorRows) {
  const std::set<std::wstring> tempBefore = TempEntries(*app_);
  HWND window = app_->OpenFromMenu("mnComp_UrlElement");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(AppDriver::TextOf(window),
            russian_ ? L"Разделение URL-адреса на элементы" : L"Splitting a URL into elements");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, idUrlGo)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, idUrlResult)));

  auto rows = Go(*app_, window, L"http://user:pw@example:8080/a/b.htm?x=1", 10);
  ASSERT_EQ(rows.size(), 10u);
  // In all, offset 7 starts "user", 12 "pw", 15 "example" and 27 "/a/b.htm"; the length column
  // counts these, such as 4 for "user" and 2 for "pw".
  const std::wstring all = L"http://user:pw@example:8080/a/b.htm?x=1";
  const std::vector<std::vector<std::wstring>> want = {
      {L"0", rows[0][1], L"Scheme name", L"4", all},
      {L"1", L"-1", L"Scheme type", L"3", L"Protocol type: http"},
      {L"0", L"-1", L"Host name", L"7", all.substr(15)},
      {L"0", L"-1", L"Port number", L"8080", L""},
      {L"0", L"-1", L"Pad", L"", L""},
      {L"0", L"-1", L"User name", L"4", all.substr(7)},
      {L"0", L"-1", L"Password", L"2", all.substr(12)},
      {L"0", L"-1", L"Url name", L"8", all.substr(27)},
      {L"2", L"-1", L"   File Ext", L"", L"htm"},
      {L"0", L"-1", L"Extra Info", L"4", L"?x=1"}};
  EXPECT_EQ(rows, want);
  EXPECT_GE(std::stoi(rows[0][1]), 0) << "no icon for .htm";
  // After Go the edit line is emptied and the result button becomes usable.
  EXPECT_TRUE(AppDriver::TextOf(GetDlgItem(window, idUrlEdit)).empty());
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, idUrlResult)));

  // A second Go: an empty separator row, then the rows; a path without a dot has no File Ext row,
  // an unknown extension gets the shell's icon for it without any file being made.
  rows = Go(*app_, window, L"sock://host:1080/x.zzq1", 10 + 1 + 10);
  // 10 rows from the first URL, one separator and 10 more, so the second URL's rows start at index
  // 11 and rows[19] is its ninth.
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows[10], (std::vector<std::wstring>{L"0", L"-1", L"", L"", L""}));
  EXPECT_EQ(rows[12][3], L"8");
  EXPECT_EQ(rows[12][4], L"Protocol type: sock");
  EXPECT_EQ(rows[19][4], L"zzq1");
  AppDriver::SaveScreenIfAsked(Shot("url_elements"));

  rows = Go(*app_, window, L"no colon", 23);
  // The input without a colon adds just two rows: one holding the input text and one with code 13
  // and "Error".
  ASSERT_EQ(rows.size(), 23u);
  EXPECT_EQ(rows[21], (std::vector<std::wstring>{L"0", L"-1", L"", L"", L"no colon"}));
  EXPECT_EQ(rows[22], (std::vector<std::wstring>{L"13", L"-1", L"", L"", L"Error"}));
  AppDriver::SaveScreenIfAsked(Shot("url_elements_error"));

  // Nothing was added to the temporary folder: icons come from the extension alone.
  EXPECT_EQ(TempEntries(*app_), tempBefore);

  // The result button empties the list and then disables itself.
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(idUrlResult, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, idUrlResult)));
  EXPECT_TRUE(AppDriver::WaitFor([&] { return Rows(*app_, window).empty(); }));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, idUrlResult)));
  ASSERT_TRUE(AppDriver::CloseAndWait(window));
}

// kMsgText and idColourClose are both 101 but belong to different windows: the message and the
// colour dialog.
enum { kMsgText = 101, idColourSave = 100, idColourClose = 101, idSwatch = 120 };

TEST_P(LibraryDialogs, ColourFromTheMenuShowsItsNameAndCancelShowsNothing) {
  const std::wstring caption = russian_ ? L"Выбор цвета" : L"Color choices";
  HWND dialog = app_->OpenFromMenu("mnZelt_Dlg_Color");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AppDriver::TextOf(dialog), caption);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, idColourSave)));
  // The click is posted as STN_CLICKED from swatch 9, which must report clRed and make Save
  // usable.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(idSwatch + 9, STN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, idSwatch + 9)));
  ASSERT_TRUE(AppDriver::WaitFor([&] { return IsWindowEnabled(GetDlgItem(dialog, idColourSave)) != FALSE; }));
  AppDriver::SaveScreenIfAsked(Shot("colour_dialog"));
  const auto before = app_->WindowSet();
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(idColourSave, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, idColourSave)));
  HWND message = app_->WaitNewWindow(before);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(message, kMsgText)), L"Color: clRed");
  AppDriver::SaveScreenIfAsked(Shot("colour_message"));
  ASSERT_TRUE(AppDriver::CloseAndWait(message));

  // Taken after the message is gone, so any window the cancel opened would make the sets differ.
  const auto idle = app_->SettledWindowSet();
  dialog = app_->OpenFromMenu("mnZelt_Dlg_Color");
  ASSERT_NE(dialog, nullptr);
  // Choosing swatch 12 and then closing without Save must open nothing.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(idSwatch + 12, STN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, idSwatch + 12)));
  ASSERT_TRUE(AppDriver::CloseAndWait(dialog));
  EXPECT_EQ(app_->SettledWindowSet(), idle);  // no message after a cancel
}

INSTANTIATE_TEST_SUITE_P(Languages, LibraryDialogs, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
