// The main window's own display-area commands through the real program: the help text, the
// shortcut report (also after a language switch) and the first-aid message for what is shown.
#include <gtest/gtest.h>
#include <objbase.h>
#include <cstdio>
#include <set>
#include <shlobj.h>

#include "AppDriver.h"
#include "base/Utf.h"

namespace zelt::gui {
namespace {

constexpr WPARAM kQueryDisplay = 3;

std::string Display(const AppDriver& app) { return WideToUtf8(app.Query(app.MainWindow(), kQueryDisplay)); }

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = L"";
  GetClassNameW(hwnd, name, 63);
  return name;
}

// The system's open dialog, with its file-name field.
bool IsOpenDialog(HWND hwnd) { return hwnd && ClassOf(hwnd) == L"#32770" && AppDriver::FileNameField(hwnd); }

// The windows of `now` that were not in `before`.
size_t NewWindows(const std::set<HWND>& now, const std::set<HWND>& before) {
  size_t added = 0;
  for (HWND h : now) added += before.count(h) ? 0 : 1;
  return added;
}

// All the static texts of a message window, joined.
std::string AllTexts(HWND window) {
  std::wstring all;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all += AppDriver::TextOf(c) + L"\n";
  return WideToUtf8(all);
}

bool MakeShortcut(const std::wstring& link, const std::wstring& target) {
  CoInitialize(nullptr);
  IShellLinkW* shell = nullptr;
  IPersistFile* file = nullptr;
  bool ok = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                       reinterpret_cast<void**>(&shell)));
  if (ok) {
    shell->SetPath(target.c_str());
    shell->SetDescription(L"Notes of the day");
    shell->SetArguments(L"/p today.txt");
    shell->SetHotkey(MAKEWORD('N', HOTKEYF_CONTROL | HOTKEYF_ALT));
    ok = SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
         SUCCEEDED(file->Save(link.c_str(), TRUE));
  }
  if (file) file->Release();
  if (shell) shell->Release();
  CoUninitialize();
  return ok;
}

TEST(DisplayCommands, HelpTextShowsTheDocumentAndFirstAidFollowsTheContent) {
  AppDriver app("display_help");
  ASSERT_TRUE(app.Start());
  app.PostCommand(AppDriver::CommandOf("mnWindow_Help_0"));
  std::string shown;
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (shown = Display(app)).find("Closing application") != std::string::npos; }));
  EXPECT_EQ(shown.substr(0, 2), "2\n");
  EXPECT_NE(shown.find("Закрытие приложения"), std::string::npos);

  HWND aid = app.OpenFromMenu("mnFirstAid");
  ASSERT_NE(aid, nullptr);
  EXPECT_EQ(ClassOf(aid), L"TfrmZeltMsg");
  EXPECT_NE(AllTexts(aid).find("To copy the selected text:"), std::string::npos) << AllTexts(aid);
  ASSERT_TRUE(AppDriver::CloseAndWait(aid));
  EXPECT_TRUE(app.Sync());
  EXPECT_EQ(Display(app), shown);
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

TEST(DisplayCommands, ShortcutReportListsTheLinkAndFollowsTheLanguage) {
  AppDriver app("display_shortcut");
  ASSERT_TRUE(app.Start());
  const std::wstring link = app.PathInFolder(L"Notes.lnk");
  ASSERT_TRUE(MakeShortcut(link, L"C:\\windows\\notepad.exe"));

  HWND open = app.OpenFromMenu("mnPrg_Shortcut_Info");
  ASSERT_TRUE(IsOpenDialog(open));
  AppDriver::AnswerOpenDialog(open, link);
  std::string report;
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (report = Display(app)).rfind("3\n8\n", 0) == 0; })) << report;
  EXPECT_NE(report.find("Value from file shortcut\nParameter\tValue\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Object path\tC:\\windows\\notepad.exe\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Description \tNotes of the day\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Arguments\t/p today.txt\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Hotkeys\tCtrl+Alt+N\n"), std::string::npos) << report;
  AppDriver::SaveScreenIfAsked("shortcut_report_en");

  app.PostCommand(AppDriver::CommandOf("mnRussian"));
  ASSERT_TRUE(AppDriver::WaitFor([&] {
    return (report = Display(app)).find("Значение из файла ярлыка\nПараметр\tЗначение\n") != std::string::npos;
  })) << report;
  AppDriver::SaveScreenIfAsked("shortcut_report_ru");

  // Nothing to say about the shortcut report's rows: First Aid shows nothing.
  const auto before = app.WindowSet();
  app.PostCommand(AppDriver::CommandOf("mnFirstAid"));
  EXPECT_EQ(NewWindows(app.SettledWindowSet(), before), 0u);
  EXPECT_TRUE(app.Running());
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

TEST(DisplayCommands, UnreadableShortcutLeavesTheDisplayAsItWas) {
  AppDriver app("display_bad_shortcut");
  ASSERT_TRUE(app.Start());
  const std::wstring bad = app.PathInFolder(L"Broken.lnk");
  HANDLE f = CreateFileW(bad.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, "L\0\0\0garbage", 11, &written, nullptr);
  CloseHandle(f);
  const std::string before = Display(app);
  const auto windows = app.WindowSet();
  HWND open = app.OpenFromMenu("mnPrg_Shortcut_Info");
  ASSERT_TRUE(IsOpenDialog(open));
  AppDriver::AnswerOpenDialog(open, bad);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(open); }));
  EXPECT_EQ(NewWindows(app.SettledWindowSet(), windows), 0u);  // no message, no other window
  EXPECT_EQ(Display(app), before);
  EXPECT_TRUE(app.Running());
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

}  // namespace
}  // namespace zelt::gui

namespace zelt::gui {
namespace {

// Programs > Properties: the disk-or-folder command asks with its own title, the file command
// with the open dialog; after a file is chosen the program answers with the shell's sheet or,
// where the shell has none, with an error message, and keeps running.
TEST(ShellProperties, AsksForTheTargetThenShowsItsSheetOrSaysWhy) {
  AppDriver app("shell_properties");
  ASSERT_TRUE(app.Start());
  HWND browse = app.OpenFromMenu("mnPrg_Properties_Folder");
  ASSERT_NE(browse, nullptr);
  EXPECT_EQ(ClassOf(browse), L"#32770");
  EXPECT_NE(AllTexts(browse).find("Please select disk or folder"), std::string::npos) << AllTexts(browse);
  AppDriver::SaveScreenIfAsked("shell_properties_folder");
  ASSERT_TRUE(AppDriver::CloseAndWait(browse));

  HWND open = app.OpenFromMenu("mnPrg_Properties_File");
  ASSERT_TRUE(IsOpenDialog(open));
  const auto before = app.WindowSet();
  AppDriver::AnswerOpenDialog(open, app.PathInFolder(L"ZeltUnitType.exe"));
  ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(open); }));
  HWND answer = app.WaitNewWindow(before);
  ASSERT_NE(answer, nullptr) << "neither a sheet nor a message";
  // The shell's sheet (a dialog with tabs) or the program's error message.
  const bool sheet = ClassOf(answer) == L"#32770" && FindWindowExW(answer, nullptr, L"SysTabControl32", nullptr);
  EXPECT_TRUE(sheet || ClassOf(answer) == L"TfrmZeltMsg") << WideToUtf8(ClassOf(answer));
  std::printf("[ info     ] the answer: \"%s\"\n%s\n", WideToUtf8(AppDriver::TextOf(answer)).c_str(), AllTexts(answer).c_str());
  AppDriver::SaveScreenIfAsked("shell_properties_file");
  ASSERT_TRUE(AppDriver::CloseAndWait(answer));
  EXPECT_TRUE(app.CloseNewWindows(before));
  EXPECT_TRUE(app.Running());
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

}  // namespace
}  // namespace zelt::gui
