// The three files-in-folders windows of the real program, in both languages: the list-box
// windows in each mode (window thread with labels or progress bar, worker thread, progress
// window, "Display" off) and Stop giving the cancel line; the criteria window by date, size and
// attribute.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "AppDriver.h"
#include "base/Utf.h"
#include "search/win/FilesInDirWindows.h"
#include "search/win/SearchFilesWindow.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

using search::FilesListForm;
using search::TfrmSearchFiles;
// Control id clicked on the question window that Stop opens, to confirm; the test then expects the
// cancel line in the list.
enum { idMsgOk = 102 };

// Each test runs once per bool parameter: false runs the program in English, true in Russian, and
// every expected text and screenshot name follows that choice.
class FilesInFoldersGui : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ru_ = GetParam();
    // Each language gets its own profile name, so the two runs never share settings; the Russian
    // run gets an ini text whose [Parameters] section sets Language=1, the English run gets an
    // empty one.
    app_ = std::make_unique<AppDriver>(ru_ ? "files_ru" : "files_en",
                                       AppOptions{ru_, ru_ ? "[Parameters]\r\nLanguage=1\r\n" : ""});
    ASSERT_TRUE(app_->Start());
    // Windows that exist before the test opens anything; TearDown closes only the windows added
    // since, then the main window.
    base_ = app_->WindowSet();
    tree_ = app_->PathInFolder(L"tree");
    // The tree holds a.txt (10 bytes), sub\b.txt (10,240), .dot.txt (5) and big.bin (50,000); the
    // size test relies on these exact sizes, and no expected listing contains the dot file.
    CreateDirectoryW(tree_.c_str(), nullptr);
    CreateDirectoryW((tree_ + L"\\sub").c_str(), nullptr);
    Write(L"a.txt", 10);
    Write(L"sub\\b.txt", 10240);
    Write(L".dot.txt", 5);
    Write(L"big.bin", 50000);
  }
  void TearDown() override {
    app_->CloseNewWindows(base_);
    PostMessageW(app_->MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app_->WaitForExit());
  }
  void Write(const std::wstring& name, DWORD size) const {
    // CREATE_ALWAYS truncates an existing file, so a rewrite leaves exactly `size` bytes.
    HANDLE f = CreateFileW((tree_ + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // The file is filled with 'x' bytes; a size of 0 creates an empty file, as the Stop test does
    // 3000 times.
    std::string bytes(size, 'x');
    DWORD written = 0;
    WriteFile(f, bytes.data(), size, &written, nullptr);
    CloseHandle(f);
  }
  HWND WaitClass(const wchar_t* cls) const {
    HWND found = nullptr;
    // Matches any title and only the class. If WaitFor gives up, the last lookup's nullptr is
    // returned, which the callers assert against.
    AppDriver::WaitFor([&] { return (found = app_->FindTopWindow(L"", cls)) != nullptr; });
    return found;
  }
  HWND Open(const char* item, const wchar_t* cls) const {
    app_->PostCommand(AppDriver::CommandOf(item));
    return WaitClass(cls);
  }
  // PostMessage returns without waiting for the handler, so a button that opens a question window
  // does not hold up the test thread.
  static void Click(HWND w, int id) { PostMessageW(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void SetCheck(HWND w, int id, bool on) const {
    // The check state is set first and BN_CLICKED is sent after it, so the form's click handler
    // reads the new state; Sync then lets the program handle the click before the test goes on.
    SendMessageW(GetDlgItem(w, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    Click(w, id);
    app_->Sync();
  }
  static void SendCopy(HWND w, ULONG_PTR kind, const std::wstring& text) {
    // cbData counts bytes without a terminator, e.g. 5 characters give 10; WM_COPYDATA has to be
    // sent, not posted, because the data lives on this stack frame.
    COPYDATASTRUCT data{kind, static_cast<DWORD>(text.size() * sizeof(wchar_t)), const_cast<wchar_t*>(text.data())};
    SendMessageW(w, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }
  std::wstring Lines(HWND w) const { return app_->Query(w, winui::kQueryLines); }
  // The hint a control of `w` shows (empty when it has none).
  std::wstring HintOf(HWND w, int id) const {
    // Both strings get a leading newline, so the first entry can match and id 12 cannot match
    // inside 112: "\n12\t" is not found in "\n112\t".
    const std::wstring all = L"\n" + app_->Query(w, winui::kQueryHints), key = L"\n" + std::to_wstring(id) + L"\t";
    const size_t at = all.find(key);
    if (at == std::wstring::npos) return L"";
    const size_t from = at + key.size();
    // For the last entry with no trailing newline, find returns npos and substr stops at the end
    // of the string.
    return all.substr(from, all.find(L'\n', from) - from);
  }
  bool Idle(HWND w) const {
    const std::wstring s = app_->Query(w, winui::kQueryStatusBar);
    return s.size() >= 4 && s.compare(s.size() - 4, 4, L"idle") == 0;
  }
  // Runs and waits until the window is idle again with a result in its list.
  std::wstring RunAndWait(HWND w, int runId) const {
    Click(w, runId);
    // The window is idle before the click as well, so a result only counts once the root line is
    // present; the wait allows 30000.
    AppDriver::WaitFor([&] { return app_->Sync() && Idle(w) && Lines(w).find(L"root\t") != std::wstring::npos; }, 30000);
    return Lines(w);
  }
  std::string Shot(const std::string& name) const { return name + (ru_ ? "_ru" : "_en"); }
  // A right click on line `line` of a list-box window and "Information" in its pop-up menu;
  // false when no menu came.
  bool InformationOn(HWND w, int line) const {
    HWND list = GetDlgItem(w, FilesListForm::idList);
    const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    POINT at{12, height * line + height / 2};
    ClientToScreen(list, &at);
    // WM_CONTEXTMENU takes the control's handle in wParam and screen coordinates in lParam, which
    // is why the point was converted first.
    PostMessageW(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(at.x, at.y));
    // #32768 is the system class of pop-up menus.
    HWND menu = WaitClass(L"#32768");
    if (!menu) return false;
    AppDriver::SaveScreenIfAsked(Shot("files_in_dir_information_menu"));
    AppDriver::PressKey(menu, VK_DOWN);
    AppDriver::PressKey(menu, VK_RETURN);
    // Waiting for the menu to hide and then syncing makes sure the chosen command has been handled
    // before the caller compares window sets.
    return AppDriver::WaitFor([&] { return !IsWindowVisible(menu); }) && app_->Sync();
  }
  std::wstring Expected() const {
    // The root line ends with a backslash; files below the root are shown with a "..\" prefix, and
    // the sub folder's line comes before its file.
    return L"root\t" + tree_ + L"\\\nfile\t..\\a.txt\nfile\t..\\big.bin\nfolder\t..\\sub\\\nfile\t..\\b.txt\n";
  }

  bool ru_ = false;
  std::unique_ptr<AppDriver> app_;
  std::set<HWND> base_;
  std::wstring tree_;
};

TEST_P(FilesInFoldersGui, FilesInDirInEveryMode) {
  HWND w = Open("mnZelt_FilesInFolders", L"TfrmFilesInDir");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(AppDriver::TextOf(w), ru_ ? L"Поиск файлов в каталоге" : L"Search files in directory");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, FilesListForm::idRun)));
  SendCopy(w, search::kCopyDataChooseFolder, tree_);
  EXPECT_EQ(Lines(w), ru_ ? L"prompt\tПожалуйста, нажмите на кнопку “Поехали” или “В окне” для запуска сканирования\n"
                          : L"prompt\tPlease click button “Let's go” or “In window” for start scanning\n");
  AppDriver::SaveScreenIfAsked(Shot("files_in_dir_prompt"));
  // "Information" on the prompt line: it carries no path, so nothing opens.
  const std::set<HWND> withList = app_->SettledWindowSet();
  ASSERT_TRUE(InformationOn(w, 0));
  EXPECT_EQ(app_->SettledWindowSet(), withList) << "Information on the prompt line opened a window";
  SetCheck(w, FilesListForm::idSubDir, true);
  // "In thread" shows only with subfolders, display and indication.
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(w, FilesListForm::idThread)));

  // The first run uses the window's settings as opened, with only subfolders turned on.
  EXPECT_EQ(RunAndWait(w, FilesListForm::idRun), Expected()) << "labels";
  AppDriver::SaveScreenIfAsked(Shot("files_in_dir_result"));
  // "Information" on a file line: the file page of the properties window.
  ASSERT_TRUE(InformationOn(w, 1));
  HWND properties = WaitClass(L"TfrmDisplayDriveInfo");
  ASSERT_NE(properties, nullptr) << "Information on a file line opened no properties window";
  AppDriver::SaveScreenIfAsked(Shot("files_in_dir_information"));
  ASSERT_TRUE(AppDriver::CloseAndWait(properties));
  SetCheck(w, FilesListForm::idThread, true);
  SetCheck(w, FilesListForm::idLabel, true);
  EXPECT_EQ(SendMessageW(GetDlgItem(w, FilesListForm::idThread), BM_GETCHECK, 0, 0), BST_UNCHECKED)
      << "the progress bar turns the thread off";
  // Display is turned off only to check which options hide, and is turned back on before the next
  // run.
  SetCheck(w, FilesListForm::idDisplay, false);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, FilesListForm::idThread))) << "no thread without display";
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, FilesListForm::idIcons))) << "no icons without display";
  SetCheck(w, FilesListForm::idDisplay, true);
  EXPECT_EQ(RunAndWait(w, FilesListForm::idRun), Expected()) << "progress bar";
  SetCheck(w, FilesListForm::idLabel, false);
  SetCheck(w, FilesListForm::idThread, true);
  EXPECT_EQ(RunAndWait(w, FilesListForm::idRun), Expected()) << "worker thread";
  SetCheck(w, FilesListForm::idIcons, true);
  EXPECT_EQ(RunAndWait(w, FilesListForm::idInWindow), Expected()) << "progress window";
  AppDriver::SaveScreenIfAsked(Shot("files_in_dir_icons"));
  SetCheck(w, FilesListForm::idSubDir, false);
  // Without subfolders the files appear with no "..\" prefix and there is no folder line.
  EXPECT_EQ(RunAndWait(w, FilesListForm::idRun),
            L"root\t" + tree_ + L"\\\nfile\ta.txt\nfile\tbig.bin\n") << "one level";

  // "Display" off: the start folder only, and the statistics at once.
  SetCheck(w, FilesListForm::idDisplay, false);
  Click(w, FilesListForm::idRun);
  HWND stats = WaitClass(L"TfrmZeltMsg");
  ASSERT_NE(stats, nullptr) << "no statistics with Display off";
  AppDriver::SaveScreenIfAsked(Shot("files_in_dir_statistics"));
  // Control 101 of the message window holds its text.
  const std::wstring text = AppDriver::TextOf(GetDlgItem(stats, 101));
  EXPECT_NE(text.find(ru_ ? L"Найдено" : L"Found"), std::wstring::npos) << WideToUtf8(text);
  ASSERT_TRUE(AppDriver::CloseAndWait(stats));
  // With Display off the list keeps only the root line.
  EXPECT_EQ(Lines(w), L"root\t" + tree_ + L"\\\n");
  ASSERT_TRUE(AppDriver::CloseAndWait(w));
}

TEST_P(FilesInFoldersGui, StopGivesTheCancelLine) {
  // Enough files that the walk is still running when the posted Stop is seen.
  for (int i = 0; i < 3000; ++i) Write(L"sub\\many" + std::to_wstring(i) + L".dat", 0);
  HWND w = Open("mnZelt_FilesInFolders", L"TfrmFilesInDir");
  ASSERT_NE(w, nullptr);
  SendCopy(w, search::kCopyDataChooseFolder, tree_);
  SetCheck(w, FilesListForm::idSubDir, true);
  Click(w, FilesListForm::idRun);
  // Run and Stop are posted one after the other, so Stop waits in the queue while the walk is
  // still going.
  Click(w, FilesListForm::idStop);
  HWND question = WaitClass(L"TfrmZeltMsg");
  ASSERT_NE(question, nullptr) << "Stop did not ask";
  AppDriver::SaveScreenIfAsked(Shot("files_in_dir_stop"));
  Click(question, idMsgOk);
  // The wait ends on the "user" line that the confirmed Stop adds, not on the root line.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return app_->Sync() && Idle(w) && Lines(w).find(L"user\t") != std::wstring::npos; }, 30000));
  const std::wstring lines = Lines(w);
  EXPECT_NE(lines.find(ru_ ? L"user\tСканирование было отменено пользователем\n"
                           : L"user\tThe scanning was cancelled by user\n"),
            std::wstring::npos);
  AppDriver::SaveScreenIfAsked(Shot("files_in_dir_cancelled"));
  ASSERT_TRUE(AppDriver::CloseAndWait(w));
}

TEST_P(FilesInFoldersGui, FilesInDirExWithAndWithoutIndication) {
  HWND w = Open("mnZelt_FilesInFoldersEx", L"TfrmFilesInDirEx");
  ASSERT_NE(w, nullptr);
  // Before a folder is chosen, the list holds only this request line.
  EXPECT_EQ(Lines(w), ru_ ? L"user\tПожалуйста, выберите исходную папку  для сканирования\n"
                          : L"user\tPlease select source folder  for scanning\n");
  SendCopy(w, search::kCopyDataChooseFolder, tree_);
  // The extended window lists each folder's files by their bare names under its header.
  EXPECT_EQ(RunAndWait(w, FilesListForm::idRun),
            L"root\t" + tree_ + L"\\\nfile\ta.txt\nfile\tbig.bin\nfolder\t..\\sub\\\nfile\tb.txt\n");
  AppDriver::SaveScreenIfAsked(Shot("files_in_dir_ex"));
  // With the progress option off the list keeps only the root line, and the counts go to the
  // status bar instead.
  SetCheck(w, FilesListForm::idProgress, false);
  EXPECT_EQ(RunAndWait(w, FilesListForm::idRun), L"root\t" + tree_ + L"\\\n");
  const std::wstring counts = app_->Query(w, winui::kQueryStatusBar);
  // Three files: a.txt, big.bin and b.txt; the dot file is not counted.
  EXPECT_NE(counts.find(L"\n3\n"), std::wstring::npos) << "three files found: " << WideToUtf8(counts);
  Click(w, FilesListForm::idStats);
  HWND stats = WaitClass(L"TfrmZeltMsg");
  ASSERT_NE(stats, nullptr);
  EXPECT_NE(AppDriver::TextOf(GetDlgItem(stats, 101)).find(ru_ ? L"Поиск" : L"Searching"), std::wstring::npos);
  AppDriver::SaveScreenIfAsked(Shot("files_in_dir_ex_statistics"));
  ASSERT_TRUE(AppDriver::CloseAndWait(stats));
  ASSERT_TRUE(AppDriver::CloseAndWait(w));
}

TEST_P(FilesInFoldersGui, SearchFilesByDateSizeAndAttribute) {
  // Modified dates: a.txt on 3 March 2024, big.bin on 10 March, b.txt today.
  auto date = [&](const wchar_t* name, WORD day) {
    // Noon local time on the given March day; it is converted to UTC because file times are stored
    // in UTC, and only the last-write time is changed.
    SYSTEMTIME t{2024, 3, 0, day, 12, 0, 0, 0};
    FILETIME local, utc;
    SystemTimeToFileTime(&t, &local);
    LocalFileTimeToFileTime(&local, &utc);
    HANDLE f = CreateFileW((tree_ + L"\\" + name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(f, nullptr, nullptr, &utc);
    CloseHandle(f);
  };
  date(L"a.txt", 3);
  date(L"big.bin", 10);
  // big.bin is the only read-only file, which the attribute search relies on; the attribute is
  // cleared at the end of the test.
  SetFileAttributesW((tree_ + L"\\big.bin").c_str(), FILE_ATTRIBUTE_READONLY);

  const auto before = app_->WindowSet();
  app_->PostCommand(AppDriver::CommandOf("mnZelt_FindingFiles"));
  HWND w = WaitClass(L"TfrmSearchFiles");
  ASSERT_NE(w, nullptr);
  // The first activation opens the shell's folder browser: cancel it, then give the folder.
  HWND browser = nullptr;
  // #32770 is the dialog class; the browser may not appear, so its absence after 10000 is not a
  // failure.
  AppDriver::WaitFor([&] { return (browser = app_->FindTopWindow(L"", L"#32770")) != nullptr; }, 10000);
  if (browser) {
    AppDriver::SaveScreenIfAsked(Shot("search_files_browser"));
    PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
    AppDriver::WaitFor([&] { return !IsWindow(browser); });
  }
  EXPECT_EQ(AppDriver::TextOf(w), ru_ ? L"Поиск файлов по критериям поиска" : L"Finding files by search criteria");
  SendCopy(w, search::kCopyDataChooseFolder, tree_);
  // A drive that is not ready: the error message, and the folder stays.
  std::thread choice([&] { SendCopy(w, search::kCopyDataChooseFolder, L"Q:\\"); });
  HWND notReady = WaitClass(L"TfrmZeltMsg");
  ASSERT_NE(notReady, nullptr) << "no message for a drive that is not ready";
  AppDriver::SaveScreenIfAsked(Shot("search_files_not_ready"));
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(notReady, 101)), ru_ ? L"Устройство не готово" : L"The device is not read");
  AppDriver::CloseAndWait(notReady);
  choice.join();
  // The folder label keeps the earlier folder, shown after a leading space.
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(w, TfrmSearchFiles::idFolder)), L" " + tree_);

  // Hints: the fold buttons tell what a click does to which group.
  EXPECT_EQ(HintOf(w, TfrmSearchFiles::idOptionsToggle),
            ru_ ? L"скрыть параметры \r расширенного поиска " : L"hide advanced \r search options ");
  EXPECT_EQ(HintOf(w, TfrmSearchFiles::idSizeHeader),
            ru_ ? L"показать \r настройки “Поиск по размеру файла” " : L"show settings \r “Search by file size” ");
  // One click on each of the three group headers opens the date, size and attribute groups; the
  // size header's hint then changes from "show" to "hide".
  for (int header : {TfrmSearchFiles::idDateHeader, TfrmSearchFiles::idSizeHeader, TfrmSearchFiles::idAttrHeader})
    Click(w, header);
  app_->Sync();
  EXPECT_EQ(HintOf(w, TfrmSearchFiles::idSizeHeader),
            ru_ ? L"скрыть \r настройки “Поиск по размеру файла” " : L"hide settings \r “Search by file size” ");
  // An edit shows its whole text as its hint only while the text is cut off.
  const std::wstring longMask = L"*.first;*.second;*.third;*.fourth;*.fifth;*.sixth;*.seventh;*.eighth";
  SendMessageW(GetDlgItem(w, TfrmSearchFiles::idMask), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longMask.c_str()));
  app_->Sync();
  // The long mask no longer fits in the edit, so its hint is the full text; once the edit is empty
  // the hint is empty too.
  EXPECT_EQ(HintOf(w, TfrmSearchFiles::idMask), longMask);
  SendMessageW(GetDlgItem(w, TfrmSearchFiles::idMask), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  app_->Sync();
  EXPECT_EQ(HintOf(w, TfrmSearchFiles::idMask), L"");
  AppDriver::SaveScreenIfAsked(Shot("search_files_options"));

  auto names = [&]() {
    Click(w, TfrmSearchFiles::idRun);
    AppDriver::WaitFor([&] { return app_->Sync() && Idle(w); });
    std::wstring all, rows = Lines(w);
    // The text before the first tab of each row is kept, followed by ";". Rows
    // "a.txt\t…\nbig.bin\t…\n" give "a.txt;big.bin;", and an empty list gives "".
    for (size_t at = 0; at < rows.size();) {
      const size_t end = rows.find(L'\n', at);
      all += rows.substr(at, rows.find(L'\t', at) - at) + L";";
      at = end + 1;
    }
    return all;
  };
  auto choose = [&](int first, int count, int id) {
    // The whole group of `count` buttons starting at `first` is unchecked directly, without
    // clicks, and then only `id` is checked with a click.
    for (int i = 0; i < count; ++i) SendMessageW(GetDlgItem(w, first + i), BM_SETCHECK, BST_UNCHECKED, 0);
    SetCheck(w, id, true);
  };
  // Everything but the dot file, in the order the system returns it.
  const std::wstring all = names();
  for (const wchar_t* n : {L"a.txt;", L"big.bin;", L"b.txt;"}) EXPECT_NE(all.find(n), std::wstring::npos) << n;
  EXPECT_EQ(all.find(L".dot"), std::wstring::npos);

  // By date: 1 to 5 March 2024.
  choose(TfrmSearchFiles::idDate0, 4, TfrmSearchFiles::idDate1);
  SendCopy(w, search::kCopyDataSetDates, L"2024-03-04\t2024-03-05");
  // No file falls between 4 and 5 March: a.txt is dated 3 March, big.bin 10 March and b.txt today.
  EXPECT_EQ(names(), L"");
  // The earliest date through the date dialog: one month back, to 4 February.
  enum { idDateMonthBack = 101, idDateSet = 105 };
  Click(w, TfrmSearchFiles::idFromButton);
  HWND dialog = WaitClass(L"TfrmZeltDateDialog");
  ASSERT_NE(dialog, nullptr) << "the date button did not open the date dialog";
  Click(dialog, idDateMonthBack);
  app_->Sync();
  AppDriver::SaveScreenIfAsked(Shot("search_files_date_dialog"));
  Click(dialog, idDateSet);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(w, TfrmSearchFiles::idFrom)), ru_ ? L"Февраль 4, 2024" : L"February 4, 2024");
  // One month back moves the start from 4 March to 4 February, so the range now covers a.txt's 3
  // March and nothing else.
  EXPECT_EQ(names(), L"a.txt;");
  AppDriver::SaveScreenIfAsked(Shot("search_files_by_date"));
  // Checking idDate0 again turns off the date filter for the tests that follow.
  choose(TfrmSearchFiles::idDate0, 4, TfrmSearchFiles::idDate0);

  // By size: "Small" (10 - 100 KB) holds 10,240 and 50,000 bytes.
  choose(TfrmSearchFiles::idSize0, 8, TfrmSearchFiles::idSize0 + 3);
  const std::wstring small = names();
  EXPECT_NE(small.find(L"big.bin;"), std::wstring::npos);
  EXPECT_NE(small.find(L"b.txt;"), std::wstring::npos);
  EXPECT_EQ(small.find(L"a.txt;"), std::wstring::npos);
  AppDriver::SaveScreenIfAsked(Shot("search_files_by_size"));
  choose(TfrmSearchFiles::idSize0, 8, TfrmSearchFiles::idSize0);

  // By attribute: read-only.
  SetCheck(w, TfrmSearchFiles::idAttr0, false);
  SetCheck(w, TfrmSearchFiles::idAttrR, true);
  EXPECT_EQ(names(), L"big.bin;");
  AppDriver::SaveScreenIfAsked(Shot("search_files_by_attribute"));
  const std::wstring status = app_->Query(w, winui::kQueryStatusBar);
  EXPECT_NE(status.find(ru_ ? L"Найдено: 1" : L"Found: 1"), std::wstring::npos) << WideToUtf8(status);
  // big.bin stays read-only otherwise, and CreateFileW with CREATE_ALWAYS would then fail if the
  // same tree were written again.
  SetFileAttributesW((tree_ + L"\\big.bin").c_str(), FILE_ATTRIBUTE_NORMAL);
  // Closes every window opened since `before`, including the search window.
  ASSERT_TRUE(app_->CloseNewWindows(before));
}

// Runs every test twice: false for English, true for Russian.
INSTANTIATE_TEST_SUITE_P(Languages, FilesInFoldersGui, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
