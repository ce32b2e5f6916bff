// The reference browser (six tabs, find with its hit list, letter menus, families and copying,
// the Delphi reference address) and the C/Pascal type table, from the real program's menus in
// both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "devaids/win/RttiWindows.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

using devaids::kRttiQueryDelphiOffline;
using devaids::kRttiQueryDelphiOnline;
using devaids::kRttiQueryDoubleClick;
using devaids::kRttiQueryFind;
using devaids::kRttiQueryLetter;
using devaids::kRttiQuerySelect;
using devaids::kRttiQueryTab;

// Cuts `text` at every `separator`, so the result always holds at least one part. When no
// separator is left, `end` is npos and substr takes the rest. For example, L"a\tb" gives
// {"a","b"}, L"a\n" gives {"a",""} and L"" gives {""}.
std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::wstring::npos) return parts;
    start = end + 1;
  }
}

// Returns an empty string when the clipboard cannot be opened or holds no Unicode text. Once
// opened, the clipboard is closed on every path.
std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      text = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return text;
}

// The user's decimal separator, kept in the shared Wine prefix's registry.
std::wstring UserDecimal() {
  // The size is passed in bytes (32 for 16 wide chars). If the value is missing or unreadable,
  // `text` stays empty, which TearDown takes as "nothing to restore".
  wchar_t text[16] = L"";
  DWORD size = sizeof text;
  RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", RRF_RT_REG_SZ, nullptr, text, &size);
  return text;
}
void SetUserDecimal(const std::wstring& value) {
  // The length is in bytes and includes the terminating null, so L"," is written as 4 bytes.
  RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// The defaults (-1, -1, 0) remain whenever the window's first line is not exactly three
// tab-separated numbers.
struct State {
  int tab = -1, row = -1, rows = 0;
  std::vector<std::wstring> cells;  // of the selected row
};

class RttiWindows : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The parameter is true for the Russian run and false for the English one.
    russian_ = GetParam();
    // The Russian run uses the Russian decimal comma, whatever the prefix was made with.
    decimal_ = UserDecimal();
    // The previous separator is read first so that TearDown can put it back.
    if (russian_) SetUserDecimal(L",");
    // Each language gets its own driver name. The Russian run also gets a settings text that
    // selects language 1.
    app_ = std::make_unique<AppDriver>(russian_ ? "rtti_ru" : "rtti_en",
                                       AppOptions{russian_, russian_ ? "[Parameters]\r\nLanguage=1\r\n" : ""});
    ASSERT_TRUE(app_->Start());
  }
  void TearDown() override {
    // The window is closed by posting rather than sending, then the test waits for the process to
    // end. The registry is restored only afterwards.
    PostMessageW(app_->MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app_->WaitForExit());
    if (!decimal_.empty()) SetUserDecimal(decimal_);
  }
  // Screenshot names carry the language suffix so the two runs do not overwrite each other.
  std::string Shot(const std::string& name) const { return name + (russian_ ? "_ru" : "_en"); }

  State StateOf(HWND window) const {
    State s;
    // The lines query returns a header "tab\trow\trows", then the selected row's cells. Split
    // guarantees that lines[0] exists.
    const auto lines = Split(app_->Query(window, winui::kQueryLines), L'\n');
    const auto head = Split(lines[0], L'\t');
    // A header that is not exactly three fields is ignored. A non-numeric field would make
    // std::stoi throw.
    if (head.size() == 3) {
      s.tab = std::stoi(head[0]);
      s.row = std::stoi(head[1]);
      s.rows = std::stoi(head[2]);
    }
    if (lines.size() > 1) s.cells = Split(lines[1], L'\t');
    return s;
  }
  std::wstring SelectedName(HWND window) const {
    const State s = StateOf(window);
    // An empty name means no row is selected or no cells were reported.
    return s.cells.empty() ? L"" : s.cells[0];
  }

  // Types `text` into the system find dialog and presses Find Next.
  void FindText(HWND browser, const std::wstring& text, bool wholeWord) {
    const auto before = app_->WindowSet();
    // Asks the browser to open its find dialog. The wait below recognises the dialog as a visible
    // top window that has both a child with id 0x480 and an OK button.
    app_->Query(browser, kRttiQueryFind);
    HWND dialog = nullptr;
    ASSERT_TRUE(AppDriver::WaitFor([&] {
      for (HWND w : app_->TopWindows())
        if (GetDlgItem(w, 0x480) && GetDlgItem(w, IDOK) && IsWindowVisible(w)) dialog = w;
      return dialog != nullptr;
    }));
    if (!russian_) {  // Wine's dialog shows the Russian caption as "?"
      EXPECT_EQ(AppDriver::TextOf(dialog), L"Find");
    }
    // The search text and the whole-word box are set directly, then Find Next is posted. Sync
    // waits for the program to handle it.
    SendMessageW(GetDlgItem(dialog, 0x480), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(GetDlgItem(dialog, 0x410), BM_SETCHECK, wholeWord ? BST_CHECKED : BST_UNCHECKED, 0);  // chx1
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    app_->Sync();
  }

  // The program's message window opened since `before`: its text, then closed.
  std::wstring TakeMessage(const std::set<HWND>& before, DWORD timeoutMs = 15000) {
    // Waits for a top window that is not in `before`. On timeout a screenshot is saved and an
    // empty string returned, which makes the caller's text comparison fail.
    HWND message = app_->WaitNewWindow(before, timeoutMs);
    if (!message) {
      AppDriver::SaveScreenIfAsked(Shot("rtti_no_message"));
      return L"";
    }
    // The message text is read from the child with id 101 before the window is closed.
    const std::wstring text = AppDriver::TextOf(GetDlgItem(message, 101));
    AppDriver::SaveScreenIfAsked(Shot("rtti_message"));
    EXPECT_TRUE(AppDriver::CloseAndWait(message));
    return text;
  }

  bool russian_ = false;
  std::wstring decimal_;
  std::unique_ptr<AppDriver> app_;
};

TEST_P(RttiWindows, TabsOpenOnTheirFirstRowsWithLocaleValuesAndDetails) {
  HWND browser = app_->OpenFromMenu("mnComp_Delphi");
  ASSERT_NE(browser, nullptr);
  State s;
  // Polls until the browser reports rows, keeping the last state for the checks below.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (s = StateOf(browser)).rows > 0; }));
  EXPECT_EQ(s.tab, 0);
  EXPECT_EQ(s.row, 0);
  EXPECT_EQ(s.cells[0], L"PathDelim");
  EXPECT_EQ(AppDriver::TextOf(browser), russian_ ? L"Delphi:  Константы" : L"Delphi:  Constants");
  // The decimal separator is the running locale's.
  app_->Query(browser, kRttiQuerySelect + 6);
  s = StateOf(browser);
  ASSERT_EQ(s.cells.size(), 3u);
  EXPECT_EQ(s.cells[0], L"DecimalSeparator");
  EXPECT_EQ(s.cells[1], russian_ ? L"," : L".");
  AppDriver::SaveScreenIfAsked(Shot("rtti_tab0"));

  // Indexed by tab number. Tabs 3 and 4 are checked by selecting a row instead, and tab 0 was
  // checked above.
  const wchar_t* firstRows[] = {L"", L"Char", L"tCharDelimiter", L"", L"BitFullMask", L"ZeltAbout"};
  for (int tab = 1; tab < 6; ++tab) {
    const std::wstring caption = app_->Query(browser, kRttiQueryTab + tab);
    // rfind at position 0 tests that the caption starts with the prefix.
    EXPECT_EQ(caption.rfind(L"Delphi:  ", 0), 0u) << caption;
    s = StateOf(browser);
    EXPECT_EQ(s.tab, tab);
    if (tab == 3 || tab == 4) {
      // Tab 3 selects row 1 because row 0 is a separator; tab 4 selects row 0.
      app_->Query(browser, kRttiQuerySelect + (tab == 3 ? 1 : 0));  // tab 3 starts with a separator
      EXPECT_EQ(SelectedName(browser), tab == 3 ? L"_hread" : L"AccessToFileIsPermitted") << tab;
    } else {
      EXPECT_EQ(s.row, 0) << tab;
      EXPECT_EQ(SelectedName(browser), firstRows[tab]);
    }
    AppDriver::SaveScreenIfAsked(Shot("rtti_tab" + std::to_string(tab)));
  }
  // A type's details read back through the rich-text query.
  app_->Query(browser, kRttiQueryTab + 1);
  // The type shown first on tab 1 lists its defining unit and name in tab-separated rich text.
  const std::wstring details = app_->Query(browser, winui::kQueryRichText);
  EXPECT_NE(details.find(russian_ ? L"Определен в  " : L"Defined in  "), std::wstring::npos) << details;
  EXPECT_NE(details.find(L"\tSystem"), std::wstring::npos) << details;
  EXPECT_NE(details.find(L"\tChar"), std::wstring::npos) << details;
  // A dialog's description with its emphasised words.
  app_->Query(browser, kRttiQueryTab + 5);
  app_->Query(browser, kRttiQuerySelect + 3);
  const std::wstring form = app_->Query(browser, winui::kQueryRichText);
  // Row 3 of tab 5 must contain this tab-separated fragment in both languages.
  EXPECT_NE(form.find(L"\tB\t10\t“Обзор дисков”"), std::wstring::npos) << form;
  ASSERT_TRUE(AppDriver::CloseAndWait(browser));
}

TEST_P(RttiWindows, FindSelectsOneHitOrListsSeveral) {
  HWND browser = app_->OpenFromMenu("mnComp_Delphi");
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return StateOf(browser).rows > 0; }));
  // The find checks below run on tab 4.
  app_->Query(browser, kRttiQueryTab + 4);

  // Errors: one character.
  auto before = app_->WindowSet();
  FindText(browser, L"a", false);
  // A one-character search is refused with a message rather than searched.
  EXPECT_EQ(TakeMessage(before), russian_ ? L"Минимальный размер строки поиска 2" : L"Minimum search string size is 2");

  // One hit is selected at once.
  FindText(browser, L"TEUDATZEUT", false);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return SelectedName(browser) == L"TeudatZeutNumberIsReal"; }));

  // Several open the hit list; a double click there selects the row.
  before = app_->WindowSet();
  // This text matches several names, so the hit list window opens instead.
  FindText(browser, L"clipboard_", false);
  HWND hits = nullptr;
  ASSERT_TRUE(AppDriver::WaitFor([&] {
    hits = app_->FindTopWindow(russian_ ? L"Delphi:  Результаты поиска" : L"Delphi:  Search results");
    return hits && IsWindowVisible(hits);
  }));
  const auto names = Split(app_->Query(hits, winui::kQueryLines), L'\n');
  // The hit list holds exactly 13 names, one per line.
  ASSERT_EQ(names.size(), 13u);
  EXPECT_EQ(names[0], L"Clipboard_Clear");
  AppDriver::SaveScreenIfAsked(Shot("rtti_find_hits"));
  // Double-clicking hit 4 must make it the browser's selected row.
  app_->Query(hits, kRttiQueryDoubleClick + 4);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return SelectedName(browser) == names[4]; })) << SelectedName(browser);

  // Whole word on tab 3: the first Delphi routine starting with the text.
  app_->Query(browser, kRttiQueryTab + 3);
  // With whole word on, "aB" selects the first routine starting with it, again ignoring case.
  FindText(browser, L"aB", true);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return SelectedName(browser) == L"Abort"; })) << SelectedName(browser);
  // Letter menu.
  app_->Query(browser, kRttiQueryLetter + 'W');
  EXPECT_EQ(SelectedName(browser).substr(0, 1), L"W");
  ASSERT_TRUE(AppDriver::CloseAndWait(browser));
  // Once the browser is closed, the hit list still exists as a window but is hidden.
  EXPECT_FALSE(IsWindowVisible(hits));  // the hit list is hidden with the browser, not freed
  EXPECT_TRUE(IsWindow(hits));
}

TEST_P(RttiWindows, FamilyDoubleClickListsAndCopiesAndNamesAreCopied) {
  HWND browser = app_->OpenFromMenu("mnComp_Delphi");
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return StateOf(browser).rows > 0; }));
  app_->Query(browser, kRttiQueryTab + 3);
  FindText(browser, L"ListView_", true);
  State s;
  // The family row's name starts with "ListView_ " (with a space), unlike a single routine's name.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (s = StateOf(browser)).cells.size() > 0 && s.cells[0].rfind(L"ListView_ ", 0) == 0; }));
  const auto before = app_->WindowSet();
  // Double-clicking a family row opens a new window listing its members.
  app_->Query(browser, kRttiQueryDoubleClick + s.row);
  HWND family = app_->WaitNewWindow(before);
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(AppDriver::TextOf(family), russian_ ? L"CommCtrl: функции" : L"CommCtrl: function");
  const auto members = Split(app_->Query(family, winui::kQueryLines), L'\n');
  ASSERT_GT(members.size(), 5u);
  // Every member line must start with the family prefix.
  for (const auto& m : members) EXPECT_EQ(m.rfind(L"ListView_", 0), 0u) << m;
  AppDriver::SaveScreenIfAsked(Shot("rtti_family"));
  app_->Query(family, kRttiQueryDoubleClick + 2);
  // Double-clicking member 2 puts its name on the clipboard.
  EXPECT_TRUE(AppDriver::WaitFor([&] { return ClipboardText() == members[2]; })) << ClipboardText();
  ASSERT_TRUE(AppDriver::CloseAndWait(family));

  // Without "…" the name is copied.
  app_->Query(browser, kRttiQueryLetter + 'Z');
  const std::wstring name = SelectedName(browser);
  // A row without "…" copies its own name when double-clicked.
  app_->Query(browser, kRttiQueryDoubleClick + StateOf(browser).row);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return ClipboardText() == name; })) << name;
  ASSERT_TRUE(AppDriver::CloseAndWait(browser));
}

TEST_P(RttiWindows, DelphiReferenceOfflineAndOnline) {
  HWND browser = app_->OpenFromMenu("mnComp_Delphi");
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return StateOf(browser).rows > 0; }));
  // Wine has no network here: the connection check fails (its name lookup may take a while).
  const auto before = app_->WindowSet();
  app_->Query(browser, kRttiQueryDelphiOffline);
  // The longer 30-second timeout covers the slow name lookup.
  EXPECT_EQ(TakeMessage(before, 30000), russian_ ? L"Компьютер не подключен к Интернету" : L"Computer is not connected to Internet");
  // The online query returns the reference address instead of opening it.
  EXPECT_EQ(app_->Query(browser, kRttiQueryDelphiOnline), L"https://www.freepascal.org/docs.html");
  ASSERT_TRUE(AppDriver::CloseAndWait(browser));
}

TEST_P(RttiWindows, TypeTableHas52BandedRows) {
  HWND table = app_->OpenFromMenu("mnTool_Compliance");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(AppDriver::TextOf(table),
            russian_ ? L"Соответствие типов “С” и “Pascal”" : L"Correspondence of types “С” and “Pascal”");
  std::vector<std::wstring> rows;
  // Polls until exactly 52 lines are reported. The row texts below are the same in both languages.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (rows = Split(app_->Query(table, winui::kQueryLines), L'\n')).size() == 52; }));
  EXPECT_EQ(rows[0], L" LPSTR\t pAnsiChar\t Строка > Указатель");
  EXPECT_EQ(rows[51], L" COLORREF\t DWORD\t Справочное значение цвета Windows");
  EXPECT_EQ(app_->Query(table, kRttiQueryDelphiOnline), L"https://wiki.freepascal.org/Windows_Programming_Tips");
  AppDriver::SaveScreenIfAsked(Shot("compliance"));
  ASSERT_TRUE(AppDriver::CloseAndWait(table));
}

// Bool() runs the suite with false and then true. The name generator labels the runs "English" and
// "Russian".
INSTANTIATE_TEST_SUITE_P(Languages, RttiWindows, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace zelt::gui
