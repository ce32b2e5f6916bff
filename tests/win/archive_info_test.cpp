/*
 * Opens the archive information window modelessly on ZIP and RAR fixtures and on a broken file,
 * pumps messages until its first activation has filled the list, then checks the listed lines, the
 * first header column and the caption in both interface languages. The texts come from the form's
 * Lines, after a check that the list box holds as many items. The progress test installs two
 * thread hooks whose callbacks share g_progressWindows and g_remaining; the test resets both
 * before each fixture and reads them after unhooking. Tests that switch the language set English
 * back at their end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "formats/win/ArchiveInfoWindow.h"

namespace zelt {
namespace {

const std::string kFixtures = std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/archive/";

// Pumps messages until the window has listed something (its first activation does that).
bool WaitForLines(const TfrmArcInf& form, DWORD timeoutMs = 10000) {
  const DWORD start = GetTickCount();
  MSG msg;
  // Unsigned subtraction keeps the elapsed time right even across a tick-count wrap; on time-out
  // the caller gets false and its ASSERT fails instead of hanging.
  while (GetTickCount() - start < timeoutMs) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!form.Lines().empty()) return true;
    Sleep(10);
  }
  return false;
}

// Keeps the window up for a screenshot when ZELT_SHOT_PAUSE_MS is set.
void PauseForScreenshot() {
  const char* pause = std::getenv("ZELT_SHOT_PAUSE_MS");
  if (!pause) return;
  // A value atoi cannot read gives 0, so the deadline is now and the loop below does not run.
  const DWORD until = GetTickCount() + static_cast<DWORD>(std::atoi(pause));
  MSG msg;
  while (GetTickCount() < until) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(20);
  }
}

// The lines the window's list draws (it holds no strings of its own).
std::vector<std::wstring> ListTexts(const TfrmArcInf& form) {
  // Fails when the list box holds a different number of items than Lines, so the texts returned
  // below match what is drawn.
  EXPECT_EQ(SendMessageW(GetDlgItem(form.Handle(), TfrmArcInf::idList), LB_GETCOUNT, 0, 0),
            static_cast<LRESULT>(form.Lines().size()));
  std::vector<std::wstring> out;
  for (const auto& line : form.Lines()) out.push_back(Utf8ToWide(line.text));
  return out;
}

std::wstring HeaderText(HWND header, int index) {
  wchar_t buffer[64] = {};
  HDITEMW item{};
  item.mask = HDI_TEXT;
  item.pszText = buffer;
  // One character fewer than the buffer keeps room for the terminator; the buffer starts zeroed,
  // so a failed request yields an empty string.
  item.cchTextMax = 63;
  SendMessageW(header, HDM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
  return buffer;
}

struct ListingCase {
  const char* file;
  tZeltParam_Language lang;
  std::vector<std::wstring> expected;  // lines that must appear
};

class ArchiveInfoWindowTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ArchiveInfoWindowTest, ListsTheArchiveInTheInterfaceLanguage) {
  const ListingCase& c = GetParam();
  SetInterfaceLanguage(c.lang);
  TfrmArcInf form(Utf8ToWide(kFixtures + c.file));
  ASSERT_TRUE(form.ShowModeless(SW_SHOW));
  ASSERT_TRUE(WaitForLines(form));
  PauseForScreenshot();
  const auto texts = ListTexts(form);
  size_t at = 0;
  for (const auto& want : c.expected) {
    while (at < texts.size() && texts[at] != want) ++at;
    EXPECT_LT(at, texts.size()) << "missing: " << WideToUtf8(want);
    // Going back to the start makes each expected line a presence check anywhere in the list, in
    // any order, not an ordered sequence.
    at = 0;
  }
  const bool ru = c.lang == zplRussian;
  EXPECT_EQ(HeaderText(GetDlgItem(form.Handle(), TfrmArcInf::idHeader), 0), ru ? L"Имя файла" : L"File name");
  wchar_t title[128] = {};
  GetWindowTextW(form.Handle(), title, 127);
  EXPECT_STREQ(title, ru ? L"Просмотр информации из архивного файла" : L"View information from backup file");
  form.Close();
  // Sets English back so the next case and later tests start from the same language.
  SetInterfaceLanguage(zplEnglish);
}

// The depth at which a file's detail lines are indented under its name.
const std::wstring kIndent(25, L' ');

INSTANTIATE_TEST_SUITE_P(
    ZipAndRar, ArchiveInfoWindowTest,
    ::testing::Values(
        ListingCase{"basic.zip", zplEnglish,
                    {L"Comment:  Archive comment line", L"Folders number:  3", L"Files number:  5", L"readme.txt",
                     kIndent + L"Comment:  A file comment", kIndent + L"UnCompressed file size:  960",
                     kIndent + L"Compression method:  DEF", L"Документы/отчёт.txt"}},
        ListingCase{"basic.zip", zplRussian,
                    {L"Комментарий:  Archive comment line", L"Число папок:  3", L"Число файлов:  5", L"readme.txt",
                     kIndent + L"Размер несжатого файла:  960", kIndent + L"Атрибуты:  r..."}},
        ListingCase{"basic.rar", zplEnglish,
                    {L"Comment: 19 bytes", L"Folders number:  1", L"Files number:  4", L"docs\\report.txt",
                     kIndent + L"Date / Time:  March 7, 2004  09:05:00", kIndent + L"Attributes:  ra..",
                     kIndent + L"Compression method:  Saving without compression", L"Документы\\отчёт.txt"}},
        ListingCase{"basic.rar", zplRussian,
                    {L"Число папок:  1", L"Число файлов:  4", kIndent + L"Дата / Время:  Март 7, 2004  09:05:00",
                     kIndent + L"Метод сжатия:  Сохранение без сжатия", L"Документы\\отчёт.txt"}}));

TEST(ArchiveInfoWindow, BrokenArchiveShowsTheErrorLine) {
  SetInterfaceLanguage(zplEnglish);
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string path = std::string(temp) + "zelt-broken.zip";
  // The file begins with the ZIP local header signature followed by plain text, so it is taken for
  // a ZIP but cannot be read.
  std::ofstream(path, std::ios::binary) << "PK\x03\x04 and nothing else";
  TfrmArcInf form(Utf8ToWide(path));
  ASSERT_TRUE(form.ShowModeless(SW_SHOW));
  ASSERT_TRUE(WaitForLines(form));
  PauseForScreenshot();
  // The whole listing must be the one error line.
  ASSERT_EQ(form.Lines().size(), 1u);
  EXPECT_EQ(form.Lines()[0].kind, formats::alkError);
  EXPECT_EQ(ListTexts(form)[0], L"Error in archive file");
  form.Close();
  DeleteFileA(path.c_str());
}

// Progress windows created on this thread while the hooks are installed, and the remaining
// counts they showed, in order.
int g_progressWindows = 0;
std::vector<std::wstring> g_remaining;
// Checks the parent's class, so it matches controls inside a TZeltProgress window, where the
// counts are set; a window without a parent gets an empty name and does not match.
bool InProgressWindow(HWND hwnd) {
  wchar_t name[32] = {};
  GetClassNameW(GetParent(hwnd), name, 31);
  return std::wstring(name) == L"TZeltProgress";
}
LRESULT CALLBACK CountProgressWindows(int code, WPARAM wParam, LPARAM lParam) {
  // The class is known at creation time, so every TZeltProgress window made on this thread while
  // hooked is counted.
  if (code == HCBT_CREATEWND) {
    wchar_t name[32] = {};
    GetClassNameW(reinterpret_cast<HWND>(wParam), name, 31);
    if (std::wstring(name) == L"TZeltProgress") ++g_progressWindows;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
LRESULT CALLBACK RecordRemaining(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  // Only non-empty, all-digit texts set on controls of a progress window are kept, so labels are
  // skipped: "67" is recorded, "Files: 67" is not.
  if (code == HC_ACTION && call->message == WM_SETTEXT && call->lParam && InProgressWindow(call->hwnd)) {
    const std::wstring text = reinterpret_cast<const wchar_t*>(call->lParam);
    if (!text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos) g_remaining.push_back(text);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(ArchiveInfoWindow, CountsDownSixtySevenFilesOrMoreInTheProgressWindow) {
  SetInterfaceLanguage(zplEnglish);
  // The fixture with 66 entries must show no progress window, the one with 67 exactly one.
  for (const auto& [file, shown] : {std::pair{"entries66.zip", 0}, std::pair{"entries67.zip", 1}}) {
    g_progressWindows = 0;
    g_remaining.clear();
    // Both hooks are limited to this thread and installed before the form exists, so its creation
    // and listing are seen; they are removed once lines appear.
    HHOOK hook = SetWindowsHookExW(WH_CBT, CountProgressWindows, nullptr, GetCurrentThreadId());
    HHOOK counts = SetWindowsHookExW(WH_CALLWNDPROC, RecordRemaining, nullptr, GetCurrentThreadId());
    TfrmArcInf form(Utf8ToWide(kFixtures + file));
    ASSERT_TRUE(form.ShowModeless(SW_SHOW));
    ASSERT_TRUE(WaitForLines(form));
    UnhookWindowsHookEx(counts);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(g_progressWindows, shown) << file;
    if (shown) {
      // It starts from the number of files and only goes down.
      ASSERT_FALSE(g_remaining.empty());
      EXPECT_EQ(g_remaining.front(), L"67");
      // Each count must be no greater than the one before: 67, 60, 60 passes, 67, 68 fails.
      for (size_t i = 1; i < g_remaining.size(); ++i) EXPECT_LE(std::stoi(g_remaining[i]), std::stoi(g_remaining[i - 1]));
    }
    // The form must be enabled again once the progress window is done.
    EXPECT_TRUE(IsWindowEnabled(form.Handle())) << file;  // given back when the count is done
    const auto texts = ListTexts(form);
    // The last entry's compression line ends the listing in both fixtures.
    EXPECT_EQ(texts.back(), kIndent + L"Compression method:  STOR") << file;
    form.Close();
  }
}

}  // namespace
}  // namespace zelt
