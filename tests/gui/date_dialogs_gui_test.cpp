// The date dialog ("Date Dialog") and the date-time chooser (Help > "Date and Time") through
// the real program in both languages.
#include <gtest/gtest.h>

#include <string>

#include "AppDriver.h"
#include "base/Utf.h"

namespace zelt::gui {
namespace {

enum { idMonthBack = 101, idMonthForward = 103, idCell = 130 };
constexpr WPARAM kQueryLines = 11;

std::vector<std::wstring> Split(const std::wstring& text) {
  std::vector<std::wstring> parts(1);
  for (wchar_t c : text) {
    if (c == L'\n') parts.emplace_back();
    else parts.back().push_back(c);
  }
  return parts;
}

// Sent, not posted: the automation query that follows is a sent message too and would overtake it.
void Command(HWND window, int id, int code, HWND control = nullptr) {
  SendMessageTimeoutW(window, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control), SMTO_NORMAL, 5000,
                      nullptr);
}

class DateDialogsGui : public ::testing::TestWithParam<bool> {
 protected:
  static void TearDownTestSuite() { EXPECT_TRUE(SharedApp::EndAll()); }
  void SetUp() override {
    ru_ = GetParam();
    app_ = &SharedApp::Get(ru_ ? "date_dialogs_ru" : "date_dialogs_en",
                           AppOptions{ru_, ru_ ? "[Parameters]\r\nLanguage=1\r\nBeep=0\r\n" : "[Parameters]\r\nBeep=0\r\n"});
    ASSERT_TRUE(app_->Running());
  }
  void TearDown() override { EXPECT_TRUE(SharedApp::Release(*app_)); }
  void Shot(const std::string& name) const { AppDriver::SaveScreenIfAsked(name + (ru_ ? "_ru" : "_en")); }
  std::vector<std::wstring> Lines(HWND window) const { return Split(app_->Query(window, kQueryLines)); }
  bool ru_ = false;
  AppDriver* app_ = nullptr;
};

// From today back to March, the 31st, one month forward: April with the 30th selected.
TEST_P(DateDialogsGui, MarchThirtyFirstPlusOneMonthShowsAprilThirtieth) {
  HWND dialog = app_->OpenFromMenu("mnZelt_Dlg_Date");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(AppDriver::TextOf(dialog), ru_ ? L" Выберите дату" : L" Select a date");
  const std::wstring march = ru_ ? L"Март, " : L"March, ";
  for (int i = 0; i < 12 && Lines(dialog)[0].rfind(march, 0) != 0; ++i)
    Command(dialog, idMonthBack, BN_CLICKED);
  auto lines = Lines(dialog);
  ASSERT_EQ(lines.size(), 7u);
  ASSERT_EQ(lines[0].rfind(march, 0), 0u) << lines[0];
  const std::wstring year = lines[0].substr(march.size());
  // The cell of the 31st: row and column in the answer.
  int cell = -1;
  for (int row = 0; row < 6 && cell < 0; ++row) {
    const auto line = lines[row + 1];
    int column = 0;
    for (size_t at = 0; at <= line.size(); ++column) {
      const size_t blank = line.find(L' ', at);
      const std::wstring text = line.substr(at, blank == std::wstring::npos ? std::wstring::npos : blank - at);
      if (text == L"31" || text == L"[31]") cell = row * 7 + column;
      if (blank == std::wstring::npos) break;
      at = blank + 1;
    }
  }
  ASSERT_GE(cell, 0);
  Command(dialog, idCell + cell, STN_CLICKED, GetDlgItem(dialog, idCell + cell));
  Command(dialog, idMonthForward, BN_CLICKED);
  lines = Lines(dialog);
  EXPECT_EQ(lines[0], (ru_ ? L"Апрель, " : L"April, ") + year);
  std::wstring all;
  for (const auto& l : lines) all += l + L"\n";
  EXPECT_NE(all.find(L"[30]"), std::wstring::npos) << all;
  Shot("date_dialog");
  EXPECT_TRUE(AppDriver::CloseAndWait(dialog));
}

// The chooser lists the formats with the first selected; Escape closes it and nothing follows.
TEST_P(DateDialogsGui, CancelledChooserGivesNothing) {
  const auto before = app_->WindowSet();
  HWND chooser = app_->OpenFromMenu("mnDateTime");
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(AppDriver::TextOf(chooser), ru_ ? L"Дата и Время" : L"Date and Time");
  const auto lines = Lines(chooser);
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(lines[0], L"0");
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i][0], L' ') << i;
  int named = 0;  // the four forms with names: " Monday, ..." and the like
  for (const auto& l : lines) named += l.find(L", ") != std::wstring::npos;
  EXPECT_EQ(named, 4);
  Shot("date_time");
  AppDriver::PressKey(chooser, VK_ESCAPE);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(chooser); }));
  EXPECT_EQ(app_->SettledWindowSet(), before);
}

INSTANTIATE_TEST_SUITE_P(Languages, DateDialogsGui, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace zelt::gui
