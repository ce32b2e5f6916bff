/*
 * Runs the real program from the test process to check its start, language switch, closing while
 * busy, single-copy rule, message boxes and display area. Each test starts its own AppDriver with
 * a settings text and ends by posting SC_CLOSE and waiting for the process to exit. The test
 * drives the main window with automation queries (`app.Query` with a WPARAM code), posted commands
 * and system commands, and WM_COPYDATA. It reads the results back from window texts, the settings
 * file, the clipboard and pixels taken from the screen. The parameterised suites run once in
 * English (false) and once in Russian (true).
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Screenshots.h"
#include "shell/MenuTable.h"

namespace zelt::gui {
namespace {

// Automation queries (winui/Automation.h) and shell commands (shell/MainMenu.h).
enum : WPARAM { kMenuBar = 1, kStatusBar = 2, kDisplay = 3, kSetBusy = 4, kClearBusy = 5, kMessageResult = 6,
                kTempFolder = 7, kShowGradient = 40, kLineList = 41, kCursors = 42, kShowMessage = 100 };
// `ShowLines` adds the content kind to one of these codes. For example, `kCopyDataShowLines` plus
// 3 asks for the hot-key list, and `kCopyDataShowReport` plus 8 asks for the report.
const ULONG_PTR kCopyDataShowLines = 0x5A4C0000, kCopyDataShowReport = 0x5A520000;
const int idReportList = 203, idLineList = 205;  // the main window's report and line lists
// The pointer difference is the item's index in kMenuItems, and that index is added to
// kMenuCommandBase. For example, the item at index 5 gets kMenuCommandBase + 5.
UINT CommandOf(const char* name) {
  return kMenuCommandBase + static_cast<UINT>(FindMenuItem(name) - kMenuItems);
}
const UINT cmdEnglish = CommandOf("mnEnglish");
const UINT cmdRussian = CommandOf("mnRussian");

// This is the `kMenuBar` query's answer: one top-level item per line, each followed by a tab. The
// field after the tab is "R" only for the last two items.
const wchar_t kMenuEn[] = L"Common\t\nWindows\t\nPrograms\t\nZelt\t\nComponents\t\nTools\tR\nHelp\tR\n";
const wchar_t kMenuRu[] = L"Общие\t\nWindows\t\nПрограммы\t\nZelt\t\nКомпоненты\t\nИнструменты\tR\nПомощь\tR\n";
const wchar_t kTitleEn[] = L"Checking all “Zelt Unit Type” functions and units";
const wchar_t kTitleRu[] = L"Проверка всех “Zelt Unit Type” функций и модулей";

// Returns false both for a missing path (INVALID_FILE_ATTRIBUTES) and for a path that is a file.
bool FolderExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The lambda stores each lookup in `found`, so the handle is kept when WaitFor succeeds. If
// WaitFor times out, nullptr is returned, and the callers assert on that.
HWND WaitForClass(const AppDriver& app, const wchar_t* cls) {
  HWND found = nullptr;
  AppDriver::WaitFor([&] { return (found = app.FindTopWindow(L"", cls)) != nullptr; });
  return found;
}

class MainWindowStart : public ::testing::TestWithParam<bool> {};

TEST_P(MainWindowStart, MenuRichTextViewAndTemporaryFolderInItsLanguage) {
  const bool russian = GetParam();
  // In these tests the Russian interface comes only from Language=1 in the settings text; the
  // first option stays false in both runs.
  AppDriver app(russian ? "start_ru" : "start_en", {false, russian ? "[Parameters]\r\nLanguage=1\r\n" : ""});
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(AppDriver::TextOf(app.MainWindow()), russian ? kTitleRu : kTitleEn);
  EXPECT_EQ(app.Query(app.MainWindow(), kMenuBar), russian ? kMenuRu : kMenuEn);
  const std::wstring display = app.Query(app.MainWindow(), kDisplay);
  // The first line of the `kDisplay` answer names the view: 2 is the rich-text view here, 4 the
  // line list, 3 the report and 1 the gradient, as later checks use them.
  EXPECT_EQ(display.substr(0, 2), L"2\n");  // the rich-text view
  // The system-information report, started without parameters.
  EXPECT_NE(display.find(L"Command line\t«None»"), std::wstring::npos) << display;
  EXPECT_NE(display.find(L"Operating system"), std::wstring::npos);
  const std::wstring temp = app.Query(app.MainWindow(), kTempFolder);
  ASSERT_FALSE(temp.empty());
  EXPECT_TRUE(FolderExists(temp));
  // The temporary folder must lie under the test's own program folder, in temp\Zelt.
  EXPECT_NE(temp.find(app.Folder() + L"\\temp\\Zelt"), std::wstring::npos) << temp;

  // The program's own cursors, the animated ones through a scratch file that is gone again.
  EXPECT_EQ(app.Query(app.MainWindow(), kCursors),
            L"1\tstill\n2\tstill\n3\tanimated\n4\tanimated\n5\tanimated\n6\tanimated\n7\tstill\n8\tstill\n");
  // By the time the cursors are reported, the animated-cursor scratch file must already be deleted
  // from the temporary folder.
  EXPECT_EQ(GetFileAttributesW((temp + L"ZeltCur.ani").c_str()), INVALID_FILE_ATTRIBUTES);

  PostMessageW(app.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(app.WaitForExit());
  // The program removes its temporary folder while exiting, so the folder must be gone once the
  // process has ended.
  EXPECT_FALSE(FolderExists(temp));
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowStart, ::testing::Values(false, true));

TEST(LanguageSwitch, RetranslatesMenuAndStatusBarAndRemembersTheChoice) {
  AppDriver app("switch", {});
  ASSERT_TRUE(app.Start());
  EXPECT_NE(app.Query(app.MainWindow(), kStatusBar).find(L"Size of the executable file"), std::wstring::npos);
  app.PostCommand(cmdRussian);
  // The posted command is handled later, so the test waits until the menu text changes rather than
  // checking it at once.
  EXPECT_TRUE(AppDriver::WaitFor([&] { return app.Query(app.MainWindow(), kMenuBar) == kMenuRu; }));
  const std::wstring status = app.Query(app.MainWindow(), kStatusBar);
  EXPECT_NE(status.find(L"Размер исполняемого файла"), std::wstring::npos) << status;
  EXPECT_NE(status.find(L" байтов"), std::wstring::npos);
  EXPECT_EQ(AppDriver::TextOf(app.MainWindow()), kTitleRu);
  app.PostCommand(cmdEnglish);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return app.Query(app.MainWindow(), kMenuBar) == kMenuEn; }));
  const std::wstring settings = app.Folder() + L"\\ZeltUnitType.ini";
  const auto language = [&] {
    wchar_t value[16] = {};
    GetPrivateProfileStringW(L"Parameters", L"Language", L"", value, 15, settings.c_str());
    return std::wstring(value);
  };
  // Switching back to English has already written Language=0 to the settings file.
  EXPECT_EQ(language(), L"0");
  app.PostCommand(cmdRussian);
  // Sync makes sure the posted command has been handled before the file is read, since the check
  // expects the value written while the program runs.
  ASSERT_TRUE(app.Sync());
  // The choice is in the settings file at once, while the program runs.
  EXPECT_EQ(language(), L"1");
  EXPECT_EQ(app.Query(app.MainWindow(), kMenuBar), kMenuRu);
  PostMessageW(app.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(app.WaitForExit());
  EXPECT_EQ(language(), L"1");
}

TEST(Closing, BusyShowsAbortIgnoredAndKeepsRunning) {
  AppDriver app("busy", {});
  ASSERT_TRUE(app.Start());
  // `kSetBusy` answers "1" once the program is marked busy, and `kClearBusy` answers "0" when the
  // mark is removed.
  EXPECT_EQ(app.Query(app.MainWindow(), kSetBusy), L"1");
  PostMessageW(app.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  // While busy, a close request shows the message box with "Abort ignored" instead of ending the
  // program.
  HWND message = WaitForClass(app, L"TfrmZeltMsg");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(message, 101)), L"Abort ignored");
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(message, 104)), L"Cancel");
  // Esc on button 104 (Cancel) dismisses the message, and the program must go on running with its
  // main window visible.
  AppDriver::PressKey(GetDlgItem(message, 104), VK_ESCAPE);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return app.FindTopWindow(L"", L"TfrmZeltMsg") == nullptr; }));
  EXPECT_TRUE(app.Running());
  EXPECT_TRUE(IsWindowVisible(app.MainWindow()));
  EXPECT_EQ(app.Query(app.MainWindow(), kClearBusy), L"0");
  PostMessageW(app.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(app.WaitForExit());
}

TEST(SingleInstance, SecondCopyShowsTheRunningNoticeAndHalts) {
  AppDriver first("instance_first", {});
  ASSERT_TRUE(first.Start());
  AppDriver second("instance_second", {});
  // The second copy is started with false because it is expected to show only the running notice
  // and never the main window.
  ASSERT_TRUE(second.Start(false));
  HWND notice = WaitForClass(second, L"TfrmRunning");
  ASSERT_NE(notice, nullptr);
  // The second copy must create neither the main form nor the loading form before it halts.
  EXPECT_EQ(second.FindTopWindow(L"", L"TfrmZ_U_T"), nullptr);
  EXPECT_EQ(second.FindTopWindow(L"", L"TfrmLoading"), nullptr);
  AppDriver::PressKey(notice, VK_ESCAPE);
  EXPECT_TRUE(second.WaitForExit());
  EXPECT_TRUE(first.Running());
  PostMessageW(first.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(first.WaitForExit());
}

// With "RunOne" off in the settings, a second copy starts as the first did.
TEST(SingleInstance, RunOneOffLetsTwoCopiesRun) {
  AppOptions options;
  options.settingsText = "[Parameters]\r\nRunOne=0\r\n";
  AppDriver first("instance_free_first", options);
  ASSERT_TRUE(first.Start());
  AppDriver second("instance_free_second", options);
  ASSERT_TRUE(second.Start());
  EXPECT_EQ(second.FindTopWindow(L"", L"TfrmRunning"), nullptr);
  EXPECT_TRUE(first.Running());
  for (AppDriver* app : {&second, &first}) {
    PostMessageW(app->MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(app->WaitForExit());
  }
}

// Every message kind, in both languages: caption, buttons, texts and the result of a button.
struct MessageCase {
  // `kind` selects the message through `kShowMessage + kind`. `closeEn` and `closeRu` are the
  // expected texts of button 104, and `ok` and `no` say whether Yes (102) and No (103) are
  // visible.
  int kind;
  const wchar_t* closeEn;
  const wchar_t* closeRu;
  bool ok, no;
};
const MessageCase kMessageCases[] = {
    {0, L"Close", L"Закрыть", false, false},  {1, L"Close", L"Закрыть", false, false},
    {2, L"Cancel", L"Отменить", true, false}, {3, L"No", L"Нет", true, false},
    {4, L"Cancel", L"Отменить", true, false}, {5, L"Cancel", L"Отменить", false, false},
    {6, L"Close", L"Закрыть", false, false},  {7, L"No", L"Нет", true, false},
    {8, L"Cancel", L"Отменить", false, false}, {9, L"Cancel", L"Отменить", true, true},
    {10, L"Close", L"Закрыть", false, false},
};

class MessageKinds : public ::testing::TestWithParam<bool> {};

TEST_P(MessageKinds, CaptionButtonsAndResults) {
  const bool russian = GetParam();
  AppDriver app(russian ? "messages_ru" : "messages_en", {russian, russian ? "[Parameters]\r\nLanguage=1\r\n" : ""});
  ASSERT_TRUE(app.Start());
  for (const auto& c : kMessageCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    // Each kind once per way out: Yes, No, the right button, Esc.
    struct Way { const char* name; int id; bool esc; bool confirmed; bool choseNo; };
    // Every kind is left through button 104 and through Esc, and both ways must report "0 0". Yes
    // and No are tried only where the kind shows them, so kind 9 is the only one run four times.
    std::vector<Way> ways{{"right button", 104, false, false, false}, {"Esc", 104, true, false, false}};
    if (c.ok) ways.push_back({"Yes", 102, false, true, false});
    if (c.no) ways.push_back({"No", 103, false, true, true});
    for (const auto& way : ways) {
      SCOPED_TRACE(way.name);
      app.Query(app.MainWindow(), kShowMessage + c.kind);
      HWND message = WaitForClass(app, L"TfrmZeltMsg");
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(AppDriver::TextOf(message), L"ZeltUnitType");
      EXPECT_EQ(AppDriver::TextOf(GetDlgItem(message, 104)), russian ? c.closeRu : c.closeEn);
      EXPECT_EQ(IsWindowVisible(GetDlgItem(message, 102)) != FALSE, c.ok);
      EXPECT_EQ(IsWindowVisible(GetDlgItem(message, 103)) != FALSE, c.no);
      if (c.ok) {
        EXPECT_EQ(AppDriver::TextOf(GetDlgItem(message, 102)), russian ? L"Да" : L"Yes");
      }
      if (c.no) {
        EXPECT_EQ(AppDriver::TextOf(GetDlgItem(message, 103)), russian ? L"Нет" : L"No");
      }
      // For looking at the windows: ZELT_GUI_PAUSE_MS keeps each one open that long.
      if (const char* pause = getenv("ZELT_GUI_PAUSE_MS"); pause && way.id == 104 && !way.esc) Sleep(atoi(pause));
      if (way.esc) AppDriver::PressKey(GetDlgItem(message, 104), VK_ESCAPE);
      else PostMessageW(message, WM_COMMAND, way.id, 0);
      ASSERT_TRUE(AppDriver::WaitFor([&] { return app.FindTopWindow(L"", L"TfrmZeltMsg") == nullptr; }));
      // The result query answers with "confirmed choseNo". For example, Yes gives "1 0", No gives
      // "1 1", and Cancel or Esc give "0 0".
      const std::wstring expected = std::wstring(way.confirmed ? L"1" : L"0") + L" " + (way.choseNo ? L"1" : L"0");
      EXPECT_EQ(app.Query(app.MainWindow(), kMessageResult), expected);
    }
  }
  PostMessageW(app.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(app.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Languages, MessageKinds, ::testing::Values(false, true));

// The display area's line list for the content kinds that draw it (3 hot keys in two columns,
// 6 and 7 plain lines), and the gradient view.
void ShowLines(const AppDriver& app, int kind, const std::wstring& text, ULONG_PTR code = kCopyDataShowLines) {
  // cbData is in bytes and has no terminator, so a 10-character text is sent as 20 bytes.
  // SendMessageW waits until the program has handled the copy.
  COPYDATASTRUCT data{code + static_cast<ULONG_PTR>(kind),
                      static_cast<DWORD>(text.size() * sizeof(wchar_t)), const_cast<wchar_t*>(text.data())};
  SendMessageW(app.MainWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

std::wstring ClipboardText() {
  std::wstring text;
  // An empty string is returned when the clipboard cannot be opened or holds no Unicode text.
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

// What one row of a list shows on the screen: the horizontal extent (client coordinates) of
// its reddish ink and of its bluish ink; -1 where there is none.
struct RowInk {
  // Each pair is the leftmost and rightmost x of pixels of that hue, in client coordinates. Both
  // stay -1 when the row has none.
  int redLeft = -1, redRight = -1, blueLeft = -1, blueRight = -1;
  bool Empty() const { return redLeft < 0 && blueLeft < 0; }
};

// Reads the list's rows from the screen (another process's window cannot be read through its
// own DC): one picture of the client area, each row classified by the hue of its pixels, so
// that smoothed glyph edges count with their letters.
std::vector<RowInk> DrawnRows(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  const int width = client.right, height = client.bottom;
  // The item height sets the row split. The program's own list height is read across processes
  // with LB_GETITEMHEIGHT.
  const int rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  std::vector<RowInk> rows;
  // A zero-sized client area or item height yields no rows, and the callers then report "the list
  // is too short".
  if (width <= 0 || height <= 0 || rowHeight <= 0) return rows;
  POINT origin{0, 0};
  ClientToScreen(list, &origin);
  BITMAPINFO info{};
  // The negative height makes a top-down DIB, so row 0 of `pixels` is the top screen line and
  // index y * width + x holds.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, picture);
  // Screen capture reads what is visible, so the list must be on screen and uncovered when this
  // runs.
  BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  // GdiFlush makes sure the BitBlt has finished before the DIB bits are read directly.
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  rows.resize(static_cast<size_t>(height / rowHeight));
  for (int y = 0; y < static_cast<int>(rows.size()) * rowHeight; ++y) {
    RowInk& row = rows[static_cast<size_t>(y / rowHeight)];
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];  // 0x00RRGGBB
      const int r = (p >> 16) & 0xFF, b = p & 0xFF;
      const auto mark = [x](int& left, int& right) {
        if (left < 0 || x < left) left = x;
        if (x > right) right = x;
      };
      // A pixel counts when one channel beats the other by more than 60. Grey, white and black
      // have r close to b and count as neither. For example, (128,0,0) counts as red, while
      // (200,150,140) does not.
      if (r > b + 60) mark(row.redLeft, row.redRight);
      if (b > r + 60) mark(row.blueLeft, row.blueRight);
    }
  }
  SelectObject(memory, old);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return rows;
}

// Hot keys: the key text in maroon fitted to 181 pixels, the code in navy right-aligned in the
// next 88 (each row drawn from 2 pixels in); an empty line is an empty row.
bool HotKeyRowsAsDrawn(const std::vector<RowInk>& rows, const std::vector<bool>& filled, std::string& why) {
  // At least one row beyond the expected lines must exist, so that the check "nothing below" has
  // something to look at.
  if (rows.size() < filled.size() + 1) {
    why = "the list is too short";
    return false;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const RowInk& row = rows[i];
    const bool want = i < filled.size() && filled[i];
    // `why` is rewritten for every row examined, so after a failure it describes the row that
    // failed.
    why = "row " + std::to_string(i) + ": red " + std::to_string(row.redLeft) + ".." + std::to_string(row.redRight) +
          ", blue " + std::to_string(row.blueLeft) + ".." + std::to_string(row.blueRight);
    if (!want) {
      if (!row.Empty()) return false;
      continue;
    }
    // The key text must start 2 to 12 pixels in and end before 183, which is 2 + 181.
    if (row.redLeft < 2 || row.redLeft > 12 || row.redRight >= 183) return false;
    // The code column runs from 183 to 271, which is 183 + 88. Its right-aligned ink must end in
    // 263..270.
    if (row.blueLeft < 183 || row.blueRight < 271 - 8 || row.blueRight >= 271) return false;
  }
  return true;
}

// Plain lines: blue text from the left edge, one row per line, nothing below.
bool PlainRowsAsDrawn(const std::vector<RowInk>& rows, size_t lines, std::string& why) {
  if (rows.size() < lines + 1) {
    why = "the list is too short";
    return false;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const RowInk& row = rows[i];
    why = "row " + std::to_string(i) + ": red " + std::to_string(row.redLeft) + ", blue " +
          std::to_string(row.blueLeft) + ".." + std::to_string(row.blueRight);
    if (i >= lines) {
      if (!row.Empty()) return false;
      continue;
    }
    // Plain lines may have no red ink at all. Their blue ink must start 2 to 12 pixels in and
    // reach at least x = 40.
    if (row.redLeft >= 0 || row.blueLeft < 2 || row.blueLeft > 12 || row.blueRight < 40) return false;
  }
  return true;
}

class DisplayArea : public ::testing::TestWithParam<bool> {};

TEST_P(DisplayArea, LineListForEachContentKindAndTheGradientView) {
  const bool russian = GetParam();
  AppDriver app(russian ? "display_ru" : "display_en", {russian, russian ? "[Parameters]\r\nLanguage=1\r\n" : ""});
  ASSERT_TRUE(app.Start());
  const std::wstring suffix = russian ? L"_ru" : L"_en";
  struct Case { int kind; std::wstring text; };
  const Case cases[] = {
      {3, L"[ 4 ]   List of hotkeys in Windows\n Alt+A\t32833\n Alt+B\t32834\n\n Ctrl+A\t16449\n"
          L" Ctrl+Shift+Alt+Page Down, a key text too long for its column\t65570"},
      {6, L"[2]   List of loaded drivers\nC:\\windows\\system32\\drivers\\disk.sys\tfirst field\n"
          L"C:\\windows\\system32\\ntoskrnl.exe"},
      {7, L"[3]   Running processes: by Name\n explorer.exe\n services.exe\n ZeltUnitType.exe"},
  };
  HWND list = GetDlgItem(app.MainWindow(), idLineList);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ShowLines(app, c.kind, c.text);
    // Every line-list kind switches the display to view 4.
    EXPECT_EQ(app.Query(app.MainWindow(), kDisplay).substr(0, 2), L"4\n");
    std::wstring expected = std::to_wstring(c.kind) + L"\n" + c.text + L"\n";
    EXPECT_EQ(app.Query(app.MainWindow(), kLineList), expected);
    // What the list draws, read from the screen.
    std::string why;
    // Counting '\n' gives the number of list rows, because the first text line is not a row. For
    // example, kind 7 has three newlines, so it has three process rows and every row below them
    // must be empty.
    const size_t lines = static_cast<size_t>(std::count(c.text.begin(), c.text.end(), L'\n'));
    // The list may not be painted yet after the WM_COPYDATA, so the screen is read again until the
    // rows match or 5 s pass.
    EXPECT_TRUE(AppDriver::WaitFor([&] {
      const auto rows = DrawnRows(list);
      // The third entry is false for the blank line between Alt+B and Ctrl+A, which must draw as
      // an empty row.
      return c.kind == 3 ? HotKeyRowsAsDrawn(rows, {true, true, false, true, true}, why)
                         : PlainRowsAsDrawn(rows, lines, why);
    }, 5000)) << why;
    OfferScreenshot(L"lines_kind" + std::to_wstring(c.kind) + suffix);
  }
  // A double click on a line copies its first field, trimmed.
  ShowLines(app, 3, cases[0].text);
  // Row 3 is " Ctrl+A\t16449", counting Alt+A, Alt+B and the empty line as rows 0 to 2. Copying it
  // must drop the leading space and everything from the tab on.
  SendMessageW(list, LB_SETCURSEL, 3, 0);
  SendMessageW(app.MainWindow(), WM_COMMAND, MAKEWPARAM(idLineList, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(ClipboardText(), L"Ctrl+A");

  // The report list: group rows, caption/value and caption/number rows, odd rows shaded.
  ShowLines(app, 8,
            L"Value from file shortcut\n1\tProgram\n2\tFile name\tZeltUnitType.exe\n3\tSize\t4928512\n"
            L"2\tHotkeys\tCtrl+Alt+Z\n0\n1\tFolders\n2\tWorking folder\tC:\\Zelt\\\n3\tIcon index\t12345678901",
            kCopyDataShowReport);
  EXPECT_EQ(app.Query(app.MainWindow(), kDisplay).substr(0, 2), L"3\n");
  // Each of the eight lines after the title becomes one list-view item, including the lone "0"
  // line.
  EXPECT_EQ(SendMessageW(GetDlgItem(app.MainWindow(), idReportList), LVM_GETITEMCOUNT, 0, 0), 8);
  OfferScreenshot(L"report_kind8" + suffix);

  // The gradient view: white at the top, black at the bottom until a colour is chosen.
  EXPECT_EQ(app.Query(app.MainWindow(), kShowGradient), L"1");
  EXPECT_EQ(app.Query(app.MainWindow(), kDisplay).substr(0, 2), L"1\n");
  HWND gradient = GetDlgItem(app.MainWindow(), 200);
  RECT area{};
  GetClientRect(gradient, &area);
  ASSERT_GT(area.bottom, 100);
  // Read from the screen: another process's window cannot be read through its own DC.
  POINT origin{0, 0};
  ClientToScreen(gradient, &origin);
  COLORREF top = CLR_INVALID, bottom = CLR_INVALID, middle = CLR_INVALID;
  AppDriver::WaitFor([&] {
    HDC dc = GetDC(nullptr);
    top = GetPixel(dc, origin.x + area.right / 2, origin.y + 1);
    bottom = GetPixel(dc, origin.x + area.right / 2, origin.y + area.bottom - 2);
    middle = GetPixel(dc, origin.x + area.right / 2, origin.y + area.bottom / 2);
    ReleaseDC(nullptr, dc);
    // The CLR_INVALID check is needed because GetRValue(CLR_INVALID) is 0xFF, which would pass the
    // brightness test on a failed read.
    return GetRValue(top) >= 0xF0 && top != CLR_INVALID;
  }, 5000);
  EXPECT_GE(GetRValue(top), 0xF0) << std::hex << top;
  EXPECT_LE(GetRValue(bottom), 0x10) << std::hex << bottom;
  // The middle pixel must lie between 0x60 and 0xA0, roughly halfway between the white top and the
  // black bottom.
  EXPECT_GT(GetRValue(middle), 0x60) << std::hex << middle;
  EXPECT_LT(GetRValue(middle), 0xA0) << std::hex << middle;
  OfferScreenshot(L"gradient" + suffix);

  PostMessageW(app.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(app.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Languages, DisplayArea, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
