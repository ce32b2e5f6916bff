// The system reports and the Applications windows through the real program, in both
// languages: the pages are read through the automation channel, a helper program with a known
// window title and class stands for "another application".
#include <gtest/gtest.h>

#include <fstream>

#include "AppDriver.h"
#include "base/Utf.h"

namespace zelt::gui {
namespace {

// Query codes passed to AppDriver::Query; the tests only check the leading lines and fragments of
// the text each one returns.
constexpr WPARAM kDisplay = 3, kLines = 11, kLineList = 41;

// Converts the wide text from the automation channel to UTF-8, so it can be compared with the
// narrow literals below, Cyrillic included.
std::string Ask(const AppDriver& app, HWND window, WPARAM query) { return WideToUtf8(app.Query(window, query)); }
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs a System command and waits until the page it fills starts with `start` and shows `heading`.
std::string Page(const AppDriver& app, const char* command, WPARAM query, const std::string& start,
                 const std::string& heading) {
  // The command is posted rather than sent, so the wait below keeps polling while the program
  // fills the page. A page still left from the previous command fails the prefix or the heading
  // test.
  app.PostCommand(AppDriver::CommandOf(command));
  std::string page;
  // rfind(start, 0) == 0 is a prefix test: start "3\n4\n" accepts "3\n4\n..." but not a page that
  // begins "3\n5\n". Both tests run on the same reading. If WaitFor gives up, the last text read
  // is returned and the caller's checks fail on it.
  AppDriver::WaitFor([&] { return (page = Ask(app, app.MainWindow(), query)).rfind(start, 0) == 0 && Has(page, heading); });
  return page;
}

std::wstring HelperPath() {
  // ZELT_EXE_PATH is given the Z: drive and its slashes become backslashes, so
  // "/build/bin/zelt.exe" turns into "Z:\build\bin\zelt.exe".
  std::wstring path = L"Z:" + Widen(ZELT_EXE_PATH);
  for (auto& c : path)
    if (c == L'/') c = L'\\';
  // Keeps everything up to the last backslash, so the helper is looked for in the program's own
  // folder. With no backslash, npos + 1 wraps to 0 and only the bare helper name is left.
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"zelt_window_helper.exe";
}

// The helper window program; ended when the test is done.
class Helper {
 public:
  // The arguments follow the quoted helper path unchanged; the tests below pass the title, then
  // the class, then any options.
  explicit Helper(const std::wstring& arguments) {
    std::wstring line = L"\"" + HelperPath() + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    // CreateProcessW may write into the command line, hence the writable line.data(). A failed
    // start leaves started_ false, and the destructor then does nothing.
    started_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_);
  }
  // Kills the helper and waits up to five seconds for it to end, so its windows are gone before a
  // later test looks for the same class. Both handles returned by CreateProcessW are closed here.
  ~Helper() {
    if (!started_) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool Started() const { return started_; }
  // Zero if the start failed; the Processes test looks for this id in the listed rows.
  DWORD Id() const { return process_.dwProcessId; }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// Polls until a top-level window with this class and title exists; a null title matches any title.
// Returns null if WaitFor gives up.
HWND WaitForWindow(const wchar_t* cls, const wchar_t* title) {
  HWND found = nullptr;
  AppDriver::WaitFor([&] { return (found = FindWindowW(cls, title)) != nullptr; });
  return found;
}

class SystemReports : public ::testing::TestWithParam<bool> {};

TEST_P(SystemReports, EveryPageOfTheSystemMenu) {
  const bool ru = GetParam();
  const std::string suffix = ru ? "_ru" : "_en";
  // The Russian run puts Language=1 under [Parameters] in the program's settings text; the English
  // run passes none. Each run gets its own name.
  AppDriver app(ru ? "sysreports_ru" : "sysreports_en", {ru, ru ? "[Parameters]\r\nLanguage=1\r\n" : ""});
  ASSERT_TRUE(app.Start());

  // The start-up page is the system-information report.
  const std::string start = Ask(app, app.MainWindow(), kDisplay);
  // The start-up page begins with a line holding "2"; the later System pages begin with "3" or "7"
  // lines, which is what Page waits for.
  EXPECT_EQ(start.substr(0, 2), "2\n");
  for (const char* part : {"Command line\t«None»", "Registered", "\tComputer name\t", "Operating system",
                           "\tProduct name\tMicrosoft Windows 7", "\tCSD version\tService Pack 1", " MHz",
                           "Printer is present\tFalse", "Windows system paths", "\tWindows\tC:\\windows\\"})
    EXPECT_TRUE(Has(start, part)) << part << "\n" << start;
  AppDriver::SaveScreenIfAsked("sysinfo_start" + suffix);
  // Asked again, the report is written anew: the same but for the processor speed, measured
  // each time. The next command waits until it is complete.
  const auto withoutSpeed = [](std::string text) {
    // Erases from "CPU speed\t" up to but not including the newline, so "CPU speed\t2394\nX"
    // becomes "\nX". With no newline after it, the count npos - at erases to the end.
    const size_t at = text.find("CPU speed\t");
    if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
    return text;
  };
  app.PostCommand(AppDriver::CommandOf("mnWin_SysInfo"));
  // Sync returns only once the posted command has been handled, so the query below reads the
  // rewritten report and not the old one.
  ASSERT_TRUE(app.Sync());
  EXPECT_EQ(withoutSpeed(Ask(app, app.MainWindow(), kDisplay)), withoutSpeed(start));

  // The hotkey page is read with the line-list query, not the display query used for the other
  // pages.
  std::string page = Page(app, "mnWin_Sys_Hotkeys", kLineList, "3\n", ru ? "Список горячих" : "List of hotkeys");
  EXPECT_TRUE(Has(page, ru ? " ]   Список горячих клавиш в Windows\n" : " ]   List of hotkeys in Windows\n")) << page.substr(0, 200);
  // The Ctrl+A entry must appear with a tab and its number on a line of its own.
  EXPECT_TRUE(Has(page, "\n Ctrl+A\t16449\n")) << page.substr(0, 400);
  EXPECT_FALSE(Has(page, "\n A\t")) << "one-character texts are left out";
  // Child 205 of the main window has to become visible with this page.
  EXPECT_TRUE(AppDriver::WaitFor([&] { return IsWindowVisible(GetDlgItem(app.MainWindow(), 205)) != FALSE; }));
  AppDriver::SaveScreenIfAsked("sys_hotkeys" + suffix);

  page = Page(app, "mnWin_Sys_Environment", kDisplay, "3\n4\n", ru ? "Среда Windows" : "Windows environment");
  EXPECT_TRUE(Has(page, ru ? "]   Среда Windows\nПараметр\tЗначение\n" : "]   Windows environment\nParameter\tValue\n")) << page;
  EXPECT_TRUE(Has(page, ru ? "\tИмя компьютера\n" : "\tComputer name\n")) << page;
  AppDriver::SaveScreenIfAsked("sys_environment" + suffix);

  page = Page(app, "mnWin_Sys_Privileges", kDisplay, "3\n5\n", ru ? "Список привилегий" : "List of privileges");
  EXPECT_TRUE(Has(page, ru ? "[21]   Список привилегий\n" : "[21]   List of privileges\n")) << page;
  EXPECT_TRUE(Has(page, "\nSeShutdownPrivilege\t")) << page;
  AppDriver::SaveScreenIfAsked("sys_privileges" + suffix);

  page = Page(app, "mnWin_Sys_Drivers", kDisplay, "3\n6\n", ru ? "Список загруженных" : "List of loaded");
  EXPECT_TRUE(Has(page, ru ? "[3]   Список загруженных драйверов\n" : "[3]   List of loaded drivers\n")) << page;
  EXPECT_TRUE(Has(page, "ntoskrnl.exe")) << page;
  AppDriver::SaveScreenIfAsked("sys_drivers" + suffix);

  page = Page(app, "mnWin_Sys_Run_Name", kLineList, "7\n", ru ? "по Имени" : "by Name");
  EXPECT_TRUE(Has(page, ru ? "]   Запущенные процессы: по Имени\n" : "]   Running processes: by Name\n")) << page;
  EXPECT_TRUE(Has(page, "\n ZeltUnitType.exe\n")) << page;
  EXPECT_FALSE(Has(page, "services.exe")) << "the snapshot's first entry is not listed";
  AppDriver::SaveScreenIfAsked("sys_processes" + suffix);

  page = Page(app, "mnWin_Sys_Run_Title", kDisplay, "3\n7\n", ru ? "по Названию" : "by Title");
  EXPECT_TRUE(Has(page, ru ? "]   по Названию\nНазвание\tКласс\n" : "]   by Title\nTitle\tClass\n")) << page;
  EXPECT_TRUE(Has(page, "\tTfrmZ_U_T\n")) << page;
  AppDriver::SaveScreenIfAsked("sys_windows" + suffix);

  // The INI report of a file chosen in the open dialog.
  const std::wstring ini = app.PathInFolder(L"plain.ini");
  // Binary mode keeps the CRLF line ends as written. The temporary stream is flushed and closed at
  // the end of the statement, before the dialog is answered.
  std::ofstream(ini.c_str(), std::ios::binary) << "[General]\r\nName=Zelt Unit Type\r\n\r\n[Recent]\r\nFile1=C:\\one.txt\r\n";
  HWND open = app.OpenFromMenu("mnWin_Sys_INI");
  ASSERT_NE(open, nullptr);
  AppDriver::AnswerOpenDialog(open, ini);
  // The assignment inside the lambda keeps the last text read, so a failure prints what was
  // actually shown.
  EXPECT_TRUE(AppDriver::WaitFor([&] { return Has(page = Ask(app, app.MainWindow(), kDisplay), "Name=Zelt Unit Type"); })) << page;
  EXPECT_TRUE(Has(page, "General")) << page;
  EXPECT_TRUE(Has(page, "File1=C:\\one.txt")) << page;
  AppDriver::SaveScreenIfAsked("sys_ini" + suffix);

  // The heading is "Favorites" in both languages, so the same fragment serves both runs.
  page = Page(app, "mnWin_Sys_IE", kDisplay, "2\n", "Favorites");
  EXPECT_TRUE(Has(page, "Favorites")) << page;
  AppDriver::SaveScreenIfAsked("sys_favorites" + suffix);

  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

TEST(SystemReports, HotKeyPageOpensOnlyWebAddresses) {
  // HotKeysPage points to a local program instead of a web address; the menu command must refuse
  // it.
  AppDriver app("sysreports_hotkeypage", {false, "[Parameters]\r\nHotKeysPage=C:\\windows\\notepad.exe\r\n"});
  ASSERT_TRUE(app.Start());
  HWND message = app.OpenFromMenu("mnWin_Sys_HotkeyHelp");
  ASSERT_NE(message, nullptr) << "a refused address is reported";
  std::wstring texts;
  // Gathers the texts of all the message window's child controls, one per line, since the notice
  // may sit in any of them.
  for (HWND c = GetWindow(message, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) texts += AppDriver::TextOf(c) + L"\n";
  EXPECT_NE(texts.find(L"Not a web address"), std::wstring::npos) << WideToUtf8(texts);
  AppDriver::SaveScreenIfAsked("sys_hotkeypage_refused");
  EXPECT_TRUE(AppDriver::CloseAndWait(message));
  // No Notepad window may have been opened by the refused command.
  EXPECT_EQ(FindWindowW(L"Notepad", nullptr), nullptr);
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

// Runs each parameterized test once with false (English) and once with true (Russian).
INSTANTIATE_TEST_SUITE_P(Languages, SystemReports, ::testing::Values(false, true));

class Applications : public ::testing::TestWithParam<bool> {};

TEST_P(Applications, ClassProbeRunningApplicationsAndProcesses) {
  const bool ru = GetParam();
  const std::string suffix = ru ? "_ru" : "_en";
  // Only this copy loads msimg32.dll, which the Processes check below looks for.
  Helper shown(L"ZeltHelperShown ZeltHelperClass --load msimg32.dll");
  ASSERT_TRUE(shown.Started()) << WideToUtf8(HelperPath());
  HWND helperWindow = WaitForWindow(L"ZeltHelperClass", L"ZeltHelperShown");
  ASSERT_NE(helperWindow, nullptr);
  Helper hidden(L"ZeltHelperHidden ZeltHelperClass --hidden");
  // An empty title argument, so this window's class is ZeltHelperUntitled and it has no title; it
  // is found below by class alone.
  Helper untitled(L"\"\" ZeltHelperUntitled");
  ASSERT_NE(WaitForWindow(L"ZeltHelperUntitled", nullptr), nullptr);
  ASSERT_NE(WaitForWindow(L"ZeltHelperClass", L"ZeltHelperHidden"), nullptr);

  AppDriver app(ru ? "apps_ru" : "apps_en", {ru, ru ? "[Parameters]\r\nLanguage=1\r\n" : ""});
  ASSERT_TRUE(app.Start());

  // Running applications: the switches and the list they give.
  HWND info = app.OpenFromMenu("mnWin_AppInfo");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(WideToUtf8(AppDriver::TextOf(info)),
            ru ? "Информация о запущенных приложениях" : "Information about running applications");
  std::string rows;
  // The first line of the Lines query holds the switch states, compared as a whole; the rows
  // follow as title, tab, class.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return Has(rows = Ask(app, info, kLines), "\nZeltHelperShown\t"); })) << rows;
  EXPECT_EQ(rows.substr(0, rows.find('\n')), "0 0 0 0 0");
  EXPECT_FALSE(Has(rows, "ZeltHelperHidden"));
  EXPECT_FALSE(Has(rows, "ZeltHelperUntitled"));
  EXPECT_FALSE(Has(rows, "“Zelt Unit Type”")) << "the program's own main window is never listed";
  AppDriver::SaveScreenIfAsked("app_info" + suffix);
  // BM_CLICK is sent, so the switch has handled the click before the next wait starts.
  const auto click = [&](int id) { SendMessageW(GetDlgItem(info, id), BM_CLICK, 0, 0); };
  click(103);  // Class
  EXPECT_TRUE(AppDriver::WaitFor([&] { return Has(rows = Ask(app, info, kLines), "\nZeltHelperShown\tZeltHelperClass\n"); })) << rows;
  EXPECT_EQ(rows.substr(0, rows.find('\n')), "0 1 0 222 1");
  click(104);  // No name
  EXPECT_TRUE(AppDriver::WaitFor([&] { return Has(rows = Ask(app, info, kLines), "\n\tZeltHelperUntitled\n"); })) << rows;
  click(102);  // Invisible
  EXPECT_TRUE(AppDriver::WaitFor([&] { return Has(rows = Ask(app, info, kLines), "\nZeltHelperHidden\tZeltHelperClass\n"); })) << rows;
  AppDriver::SaveScreenIfAsked("app_info_all" + suffix);
  click(103);  // Class off: No name goes off and is disabled
  EXPECT_TRUE(AppDriver::WaitFor([&] { return (rows = Ask(app, info, kLines)).rfind("1 0 0 0 0\n", 0) == 0; })) << rows;
  EXPECT_FALSE(Has(rows, "ZeltHelperUntitled"));

  // The floating bar (id 101) is dragged far up and left, then let go: it comes back inside the
  // window, and its switches come with it.
  HWND bar = GetDlgItem(info, 101);
  ASSERT_NE(bar, nullptr);
  RECT dragged, client, box;
  GetClientRect(info, &client);
  // Converts the client rectangle's two corners to screen coordinates, the space GetWindowRect
  // uses.
  MapWindowPoints(info, nullptr, reinterpret_cast<POINT*>(&client), 2);
  // The window's first activation places the bar over the middle of the list (it is made in the
  // top left corner); a drag before that would be undone by it.
  ASSERT_TRUE(AppDriver::WaitFor([&] {
    RECT r;
    GetWindowRect(bar, &r);
    return r.left > client.left + 20 && r.top > client.top + 20;
  }));
  // The WORD casts keep only the low 16 bits, so -2000 is packed as 0xF830 without sign-extending
  // into the other half.
  const auto at = [](int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); };
  // The messages are sent one after another, so the rectangle is read while the button is still
  // down and again after it is let go.
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at(10, 10));
  SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, at(-2000, -2000));
  GetWindowRect(bar, &dragged);
  SendMessageW(bar, WM_LBUTTONUP, 0, at(-2000, -2000));
  RECT settled;
  GetWindowRect(bar, &settled);
  EXPECT_LT(dragged.left, client.left) << "while dragged the bar follows the mouse out of the window";
  // The dragged bar's right edge stays at least 5 pixels to the right of the client's left edge.
  EXPECT_GE(dragged.right, client.left + 5) << "at least 5 pixels of it stay in the window";
  EXPECT_GE(settled.left, client.left);
  EXPECT_GE(settled.top, client.top);
  EXPECT_LE(settled.right, client.right);
  GetWindowRect(GetDlgItem(info, 102), &box);
  // The Invisible switch (102) must lie inside the settled bar, to the right of its left edge and
  // between its top and bottom.
  EXPECT_TRUE(box.left > settled.left && box.top > settled.top && box.bottom < settled.bottom)
      << "the Invisible switch moved with the bar";
  AppDriver::SaveScreenIfAsked("app_info_dragged" + suffix);
  EXPECT_TRUE(AppDriver::CloseAndWait(info));

  // Processes: the helper twice (the first copy with an extra DLL); either shows the first's modules.
  Helper second(L"ZeltHelperSecond ZeltHelperClass");
  ASSERT_NE(WaitForWindow(L"ZeltHelperClass", L"ZeltHelperSecond"), nullptr);
  HWND proc = app.OpenFromMenu("mnWin_AppProc");
  ASSERT_NE(proc, nullptr);
  EXPECT_EQ(WideToUtf8(AppDriver::TextOf(proc)), ru ? "Информация о запущенных процессах" : "Information about running processes");
  const std::string lines = Ask(app, proc, kLines);
  // Each helper row ends with a tab, the process id and a newline.
  EXPECT_TRUE(Has(lines, "\tzelt_window_helper.exe\t" + std::to_string(shown.Id()) + "\n")) << lines;
  EXPECT_TRUE(Has(lines, "\tzelt_window_helper.exe\t" + std::to_string(second.Id()) + "\n")) << lines;
  HWND list = GetDlgItem(proc, 101);
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  LRESULT last = -1;
  // Keeps the index of the last entry whose item data equals the second copy's id.
  for (LRESULT i = 0; i < count; ++i)
    if (static_cast<DWORD>(SendMessageW(list, LB_GETITEMDATA, i, 0)) == second.Id()) last = i;
  ASSERT_GE(last, 0);
  SendMessageW(list, LB_SETCURSEL, last, 0);
  // LB_SETCURSEL does not notify the parent, so the selection-change notice is sent by hand.
  SendMessageW(proc, WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  std::string modules;
  ASSERT_TRUE(AppDriver::WaitFor([&] { return Has(modules = Ask(app, proc, kLines), "kernel32.dll"); })) << modules;
  EXPECT_TRUE(Has(modules, ru ? "Подключенные модули: " : "Connected modules: ")) << modules;
  EXPECT_TRUE(Has(modules, "msimg32.dll")) << "the modules of the copy the snapshot lists first\n" << modules;
  AppDriver::SaveScreenIfAsked("app_proc" + suffix);
  EXPECT_TRUE(AppDriver::CloseAndWait(proc));

  // The class probe: the helper's class with the cursor over it, nothing over the probe itself.
  HWND probe = app.OpenFromMenu("mnWin_AppClass");
  ASSERT_NE(probe, nullptr);
  RECT r;
  GetWindowRect(helperWindow, &r);
  // The helper is brought forward before the cursor is placed at its centre, so the probe finds
  // the helper's window under the cursor.
  SetForegroundWindow(helperWindow);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  HWND label = GetDlgItem(probe, 101);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return AppDriver::TextOf(label) == L"ZeltHelperClass"; })) << WideToUtf8(AppDriver::TextOf(label));
  AppDriver::SaveScreenIfAsked("app_class" + suffix);
  GetWindowRect(probe, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // With the cursor over the probe window itself, the label must become empty.
  EXPECT_TRUE(AppDriver::WaitFor([&] { return AppDriver::TextOf(label).empty(); }));
  EXPECT_TRUE(AppDriver::CloseAndWait(probe));
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

// Same two runs for the Applications windows: English, then Russian.
INSTANTIATE_TEST_SUITE_P(Languages, Applications, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
