// The settings file, the error log and the main menu seen from outside the program.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "base/Utf.h"
#include "shell/ErrorLog.h"
#include "shell/MenuTable.h"

namespace zelt::gui {
namespace {

constexpr WPARAM kQueryMenuTree = 8;

std::string ReadFile(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct MenuLine {
  int depth;
  std::string name, caption, flags;
  UINT id;
};

std::vector<MenuLine> MenuTree(const AppDriver& app) {
  std::vector<MenuLine> lines;
  std::istringstream in(WideToUtf8(app.Query(app.MainWindow(), kQueryMenuTree)));
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    size_t pos = 0;
    for (size_t tab; (tab = line.find('\t', pos)) != std::string::npos; pos = tab + 1) f.push_back(line.substr(pos, tab - pos));
    f.push_back(line.substr(pos));
    if (f.size() < 5) continue;
    const std::string flags = f[f.size() - 2];
    // A caption with a shortcut carries one more tab: caption TAB shortcut.
    std::string caption = f[2];
    for (size_t i = 3; i + 2 < f.size(); ++i) caption += "\t" + f[i];
    lines.push_back({std::stoi(f[0]), f[1], caption, flags, static_cast<UINT>(std::stoul(f.back()))});
  }
  return lines;
}

// All the static texts of a message box or dialog, joined.
std::wstring AllTexts(HWND dialog) {
  std::wstring all;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all += AppDriver::TextOf(c) + L"\n";
  return all;
}

TEST(ShellSettings, LanguageSurvivesARestart) {
  std::string ini;
  {
    AppDriver app("settings_language");
    ASSERT_TRUE(app.Start());
    app.PostCommand(AppDriver::CommandOf("mnRussian"));
    ASSERT_TRUE(AppDriver::WaitFor([&] {
      const auto tree = MenuTree(app);
      return !tree.empty() && tree[0].caption == "Общие";
    }));
    // Twice in a row: the file follows the final choice.
    app.PostCommand(AppDriver::CommandOf("mnEnglish"));
    app.PostCommand(AppDriver::CommandOf("mnRussian"));
    ASSERT_TRUE(AppDriver::WaitFor([&] { return ReadFile(app.Folder() + L"\\ZeltUnitType.ini").find("Language=1") != std::string::npos; }));
    PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(app.WaitForExit());
    ini = ReadFile(app.Folder() + L"\\ZeltUnitType.ini");
  }
  EXPECT_EQ(ini, "[Parameters]\r\nLanguage=1\r\n");
  AppDriver again("settings_language", {false, ini});
  ASSERT_TRUE(again.Start());
  const auto tree = MenuTree(again);
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(tree[0].caption, "Общие");
  PostMessageW(again.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(again.WaitForExit());
}

TEST(ShellSettings, DamagedSettingsFileStartsWithDefaults) {
  const std::string damaged[] = {
      std::string("\x00\xFF[Parameters\r\nLanguage=\x01\x02\r\n\x7F\x80", 22),
      "[Parameters]\r\nLanguage=yes\r\nFontParameters=0020292C242D21333\r\n[XML]\r\nParameters=ZZ\r\n",
  };
  for (const auto& text : damaged) {
    AppDriver app("settings_damaged", {false, text});
    ASSERT_TRUE(app.Start());
    const auto tree = MenuTree(app);
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree[0].caption, "Common");
    PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app.WaitForExit());
  }
}

TEST(ShellErrorLog, DivisionByZeroIsLoggedAndTheProgramGoesOn) {
  AppDriver app("error_log_division");
  ASSERT_TRUE(app.Start());
  for (int round = 1; round <= 2; ++round) {
    HWND box = app.OpenFromMenu("mnDiv_Zero");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(AllTexts(box).find(L"Exception condition: EDivByZero"), std::wstring::npos) << WideToUtf8(AllTexts(box));
    ASSERT_TRUE(AppDriver::CloseAndWait(box));
    ASSERT_TRUE(app.Running());

    const std::string log = ReadFile(app.Folder() + L"\\ZeltUnitType.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), '\r');
    EXPECT_EQ(log.find('\n'), std::string::npos);
    const auto records = SplitLogRecords(log);
    ASSERT_EQ(records.size(), static_cast<size_t>(round));
    std::vector<std::string> fields;
    std::istringstream in(records.back());
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    ASSERT_EQ(fields.size(), 4u) << records.back();
    EXPECT_EQ(fields[0], "ZeltUnitType.exe");
    EXPECT_FALSE(fields[1].empty());
    EXPECT_EQ(fields[2].size() >= 8, true);
    EXPECT_EQ(fields[2].find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(fields[3], "Division by zero");
  }
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

class MenuSweep : public ::testing::TestWithParam<bool> {};

// Every caption against the table; every command clicked except shut-down, the outside
// programs and web pages: a window or notice appears and closes, the main window is back.
TEST_P(MenuSweep, CaptionsMatchAndEveryCommandAnswers) {
  const bool russian = GetParam();
  const tZeltParam_Language lang = russian ? zplRussian : zplEnglish;
  AppDriver app(russian ? "menu_sweep_ru" : "menu_sweep_en",
                {russian, russian ? "[Parameters]\r\nLanguage=1\r\n" : ""});
  ASSERT_TRUE(app.Start());
  const auto tree = MenuTree(app);
  ASSERT_GT(tree.size(), 100u);
  for (const auto& line : tree) {
    if (line.name.empty()) continue;  // CD drive items
    const MenuItemDef* item = FindMenuItem(line.name);
    ASSERT_NE(item, nullptr) << line.name;
    std::string want = item->caption[lang];
    if (item->shortcut == MenuShortcut::AltF4) want += "\tAlt+F4";
    if (item->shortcut == MenuShortcut::CtrlSpace) want += "\tCtrl+Space";
    EXPECT_EQ(line.caption, want) << line.name;
  }

  RECT home;
  GetWindowRect(app.MainWindow(), &home);
  static const std::set<std::string> skipped = {
      "mnWin_Dlg_ShutDown", "mnExit", "mnEnglish", "mnRussian", "mnDiv_Zero", "mnAboutWIN",
      "mnWin_Fld_Explorer", "mnWin_Fld_RecycleBin", "mnWin_Fld_TempWindow", "mnWin_Fld_TempInternet",
      "mnESC", "mnRxLib_Comp", "mnRxLib_Proc", "mnHomePage",
      "mnZelt_Dlg_FindHide",  // hides a dialog that is not shown
      "mnWindow_Help_0"};     // prints into the main window's display area
  // The system and drive reports print into the main window's display area too; their own
  // tests read the pages.
  static const std::set<std::string> reportEntries = {"SystemReport", "DeviceParametersReport"};
  int clicked = 0;
  for (const auto& line : tree) {
    const MenuItemDef* item = line.name.empty() ? nullptr : FindMenuItem(line.name);
    if (!item || item->handler == MenuHandler::None || skipped.count(item->name)) continue;
    if (item->entry && reportEntries.count(item->entry)) continue;
    // Every command is clicked in English; in Russian those whose window is built (the
    // "not available yet" notice is the same for all the others).
    if (russian && item->entry && !FindToolEntry(item->entry)->built) continue;
    if (item->handler == MenuHandler::mnPrograms_SytemClick || item->handler == MenuHandler::mnPrograms_SysCalcClick ||
        item->handler == MenuHandler::mnWindow_SnapshotClick)
      continue;
    const auto before = app.WindowSet();
    app.PostCommand(line.id);
    HWND shown = app.WaitNewWindow(before, 10000);
    ASSERT_NE(shown, nullptr) << "nothing appeared for " << item->name;
    // Windows with an entry movement (About) reach the screen a moment later.
    EXPECT_TRUE(AppDriver::WaitFor([&] { return AppDriver::OnScreen(shown); })) << item->name;
    const bool built = !item->entry || FindToolEntry(item->entry)->built;
    const std::wstring texts = AllTexts(shown);
    EXPECT_EQ(built, texts.find(L"not available yet") == std::wstring::npos &&
                         texts.find(L"пока недоступен") == std::wstring::npos)
        << item->name;
    // Some windows ask first (a question or an open dialog) or open one at once.
    ASSERT_TRUE(app.CloseNewWindows(before)) << item->name;
    ASSERT_TRUE(app.Running()) << item->name;
    ASSERT_TRUE(AppDriver::WaitFor([&] {
      RECT now;
      GetWindowRect(app.MainWindow(), &now);
      return now.left == home.left && now.top == home.top;
    })) << "main window not back after " << item->name;
    ++clicked;
  }
  EXPECT_GT(clicked, russian ? 5 : 150);
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuSweep, ::testing::Values(false, true));

// Each snapshot is a picture that ImageMagick reads, of the size of what it shows.
TEST(ShellSnapshots, BmpFilesBesideTheProgramHaveTheSizeOfWhatTheyShow) {
  AppDriver app("snapshots");
  ASSERT_TRUE(app.Start());
  RECT window, client, list;
  GetWindowRect(app.MainWindow(), &window);
  GetClientRect(app.MainWindow(), &client);
  HWND view = FindWindowExW(app.MainWindow(), nullptr, L"RichEdit20W", nullptr);
  ASSERT_NE(view, nullptr);
  GetClientRect(view, &list);  // the view's client area
  struct Shot {
    const char* command;
    const wchar_t* suffix;
    long width, height;
  };
  const Shot shots[] = {
      {"mnWin_SS_Screen", L"_SCR", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
      {"mnWin_SS_Applications", L"_APP", window.right - window.left, window.bottom - window.top},
      {"mnWin_SS_From", L"_FRM", client.right, client.bottom},
      {"mnWin_SS_Component", L"_CMP", list.right - list.left, list.bottom - list.top},
  };
  for (const auto& shot : shots) {
    app.PostCommand(AppDriver::CommandOf(shot.command));
    const std::wstring path = app.Folder() + L"\\ZeltUnitType" + shot.suffix + L".bmp";
    // The capture may wait for the menu to close first: wait for the file, not a fixed time.
    ASSERT_TRUE(AppDriver::WaitFor([&] { return ReadFile(path).size() > 54u; }, 10000)) << WideToUtf8(path);
    AppDriver::RunUnixShell(L"identify -format '%w %h' " + AppDriver::UnixPath(path) + L" > " +
                            AppDriver::UnixPath(path) + L".size");
    std::string size;
    AppDriver::WaitFor([&] { return !(size = ReadFile(path + L".size")).empty(); }, 20000);
    EXPECT_EQ(size, std::to_string(shot.width) + " " + std::to_string(shot.height)) << shot.command;
  }
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

}  // namespace
}  // namespace zelt::gui
