// The drive and folder windows opened from the real program's menu, in both languages: what
// each shows and returns, with screenshots (ZELT_GUI_SHOTS) to look at.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <set>
#include <string>

#include "AppDriver.h"
#include "base/Utf.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

using winui::kQueryDisplay;
using winui::kQueryTree;

// Control ids in the program's TfrmZeltMsg message window: TakeMessage reads the message text from
// idMsgTitle, and a question is confirmed by clicking idMsgOk.
enum { idMsgTitle = 101, idMsgOk = 102, idMsgClose = 104 };

// Each test gets its own program instance, started in SetUp and closed in TearDown. The parameter
// picks the language: false is English and true is Russian.
class DriveWindowsGui : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ru_ = GetParam();
    // The run name differs per language ("drives_en" or "drives_ru"). Only the Russian run writes
    // Language=1 under [Parameters]; the English run passes empty settings text.
    app_ = std::make_unique<AppDriver>(ru_ ? "drives_ru" : "drives_en",
                                       AppOptions{ru_, ru_ ? "[Parameters]\r\nLanguage=1\r\n" : ""});
    ASSERT_TRUE(app_->Start());
    // These are the windows that exist right after start. TearDown closes only what appeared
    // later, including windows a failed assertion left open.
    base_ = app_->WindowSet();
  }
  void TearDown() override {
    // Leftover windows are closed first, and the result is not checked. Only the main window's
    // exit is asserted.
    app_->CloseNewWindows(base_);
    PostMessageW(app_->MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app_->WaitForExit());
  }
  HWND WaitClass(const wchar_t* cls) const {
    HWND found = nullptr;
    // The empty title matches any caption. The result of WaitFor is ignored, so `found` is nullptr
    // if the window never came, and callers assert on that.
    AppDriver::WaitFor([&] { return (found = app_->FindTopWindow(L"", cls)) != nullptr; });
    return found;
  }
  HWND Open(const char* item, const wchar_t* cls) const {
    // The window is found by its class after the command, not by a new-window comparison. A window
    // of the same class already open would be returned instead.
    app_->PostCommand(AppDriver::CommandOf(item));
    return WaitClass(cls);
  }
  // For example, Shot("browse_drive") gives "browse_drive_ru" in the Russian run.
  std::string Shot(const std::string& name) const { return name + (ru_ ? "_ru" : "_en"); }
  // The program's information message: its text, then closed.
  std::wstring TakeMessage() const {
    HWND message = WaitClass(L"TfrmZeltMsg");
    // The marker text makes a missing message show up as a string mismatch in the caller's
    // EXPECT_EQ, not a crash.
    if (!message) return L"<no message>";
    const std::wstring text = AppDriver::TextOf(GetDlgItem(message, idMsgTitle));
    AppDriver::CloseAndWait(message);
    return text;
  }
  // Posting returns at once, so a click that opens a modal window does not block the test thread.
  static void Click(HWND w, int id) { PostMessageW(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static void SetText(HWND w, int id, const std::wstring& text) {
    // WM_SETTEXT is sent and handled before this returns. The text is therefore in place before a
    // following Click is posted.
    SendMessageW(GetDlgItem(w, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }

  bool ru_ = false;
  std::unique_ptr<AppDriver> app_;
  std::set<HWND> base_;
};

TEST_P(DriveWindowsGui, DeviceParametersReport) {
  app_->PostCommand(AppDriver::CommandOf("mnWin_Hard_Params"));
  std::string display;
  // The report is produced after the posted command runs, so the display is re-read on every poll
  // until the heading appears. The last text read becomes the failure message.
  ASSERT_TRUE(AppDriver::WaitFor([&] {
    display = WideToUtf8(app_->Query(app_->MainWindow(), kQueryDisplay));
    return display.find(ru_ ? "Параметры устройств" : "Device parameters") != std::string::npos;
  })) << display;
  EXPECT_NE(display.find(ru_ ? "Логический диск: C" : "Logical disk: C"), std::string::npos) << display;
  // This row text is expected in English in both languages.
  EXPECT_NE(display.find("Number of bytes on the disk"), std::string::npos);
  EXPECT_NE(display.find(ru_ ? "Параметр\tЗначение" : "Parameter\tValue"), std::string::npos);
  AppDriver::SaveScreenIfAsked(Shot("device_parameters"));
}

TEST_P(DriveWindowsGui, InfoAboutAFileFromTheMenu) {
  app_->PostCommand(AppDriver::CommandOf("mnZelt_Dlg_FileInfo"));
  HWND open = WaitClass(L"#32770");
  ASSERT_NE(open, nullptr);
  // The common open dialog is answered with the test executable in the program's folder.
  AppDriver::AnswerOpenDialog(open, app_->PathInFolder(L"ZeltUnitType.exe"));
  HWND info = WaitClass(L"TfrmInfoAbout");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(AppDriver::TextOf(info), ru_ ? L"Информация о файле" : L"Information about the file");
  // Value control 303 is the location row. It shows the folder with a trailing backslash.
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(info, 300 + 3)), app_->Folder() + L"\\");  // location
  AppDriver::SaveScreenIfAsked(Shot("info_about_file"));
  EXPECT_TRUE(AppDriver::CloseAndWait(info));
}

TEST_P(DriveWindowsGui, CalculatorsOpenAndCalculate) {
  HWND sizes = Open("mnZelt_FileSize", L"TfrmCalcFileSize");
  ASSERT_NE(sizes, nullptr);
  HWND open = WaitClass(L"#32770");  // the first activation asks for files
  ASSERT_NE(open, nullptr);
  AppDriver::AnswerOpenDialog(open, app_->PathInFolder(L"ZeltUnitType.exe"));
  // Answering the dialog with one file should give exactly one row in list 104 and a total other
  // than "0" in control 106.
  HWND list = GetDlgItem(sizes, 104);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return ListView_GetItemCount(list) == 1; }));
  EXPECT_NE(AppDriver::TextOf(GetDlgItem(sizes, 106)), L"0");
  AppDriver::SaveScreenIfAsked(Shot("calc_file_size"));
  ASSERT_TRUE(AppDriver::CloseAndWait(sizes));

  HWND blocks = Open("mnZelt_BlockSize", L"TfrmCalcBlockSize");
  ASSERT_NE(blocks, nullptr);
  SetText(blocks, 105, L"100");
  SetText(blocks, 107, L"199");
  Click(blocks, 108);
  HWND rows = GetDlgItem(blocks, 110);
  // The bounds are inclusive: 199 − 100 + 1 = 100 rows.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return ListView_GetItemCount(rows) == 100; }));
  AppDriver::SaveScreenIfAsked(Shot("calc_block_size"));
  // A minimum of 0 is refused with a message, and the list keeps the 100 rows of the last valid
  // run.
  SetText(blocks, 105, L"0");
  Click(blocks, 108);
  EXPECT_EQ(TakeMessage(), ru_ ? L"Некорректный размер записи (мин. и/или мах.)" : L"Incorrect record size (min. and/or max.)");
  EXPECT_EQ(ListView_GetItemCount(rows), 100);
  ASSERT_TRUE(AppDriver::CloseAndWait(blocks));
}

TEST_P(DriveWindowsGui, BrowseDriveReturnsTheChosenDrive) {
  HWND browse = Open("mnZelt_Dlg_Drives", L"TfrmBrowseDrv");
  ASSERT_NE(browse, nullptr);
  EXPECT_EQ(AppDriver::TextOf(browse), ru_ ? L"Обзор дисков" : L"Browse of drives");
  // The tree is queried as lines of "level\ttext": the root at level 0, and drives at level 1
  // starting with their bracketed letter.
  const std::wstring tree = app_->Query(browse, kQueryTree);
  EXPECT_NE(tree.find(ru_ ? L"0\tМой компьютер" : L"0\tMy computer"), std::wstring::npos) << WideToUtf8(tree);
  EXPECT_NE(tree.find(L"1\t[C]  "), std::wstring::npos) << WideToUtf8(tree);
  HWND view = GetDlgItem(browse, 101);
  const auto root = reinterpret_cast<HTREEITEM>(SendMessageW(view, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  auto node = reinterpret_cast<HTREEITEM>(SendMessageW(view, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
  // The children are in letter order: the one whose line is "[C]".
  size_t index = 0;
  // Counts the level-1 lines before the one whose text starts with "[C]". The + 3 skips "\n1\t".
  // For example, lines "[A]", "[C]" give index 1. Without a "[C]" line, index ends up as the
  // number of level-1 lines.
  for (size_t at = tree.find(L"\n1\t"); at != std::wstring::npos && tree.compare(at + 3, 3, L"[C]") != 0;
       at = tree.find(L"\n1\t", at + 1))
    ++index;
  // Steps from the root's first child to the index-th sibling.
  for (size_t i = 0; i < index; ++i)
    node = reinterpret_cast<HTREEITEM>(SendMessageW(view, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(node)));
  // TVGN_CARET makes the node the current selection. Button 102 then returns it, and the program
  // reports it in a message as "C:\".
  SendMessageW(view, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
  AppDriver::SaveScreenIfAsked(Shot("browse_drive"));
  Click(browse, 102);
  EXPECT_EQ(TakeMessage(), L"C:\\");
}

TEST_P(DriveWindowsGui, BrowseFolderCreatesATypedFolderAndRefusesAFileName) {
  HWND check = Open("mnZelt_Dlg_Folder", L"TfrmC_B_F");
  ASSERT_NE(check, nullptr);
  AppDriver::SaveScreenIfAsked(Shot("check_browse_folders"));
  SetText(check, 103, app_->Folder());
  // Go opens the folder browser starting at the folder typed into control 103.
  Click(check, 113);  // Go
  HWND browse = WaitClass(L"TfrmBrowseDir");
  ASSERT_NE(browse, nullptr);
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(browse, 103)), app_->Folder() + L"\\");  // the start folder selected
  AppDriver::SaveScreenIfAsked(Shot("browse_folder"));
  // A path ending in a file name is refused with a message. The browser stays open for the next
  // try.
  SetText(browse, 103, app_->PathInFolder(L"x.txt"));
  Click(browse, 106);
  EXPECT_EQ(TakeMessage(), ru_ ? L"Неправильное имя пути" : L"Incorrect path name");
  const std::wstring made = app_->PathInFolder(L"New\\Deeper");
  SetText(browse, 103, made);
  Click(browse, 106);
  // Before creating the typed folder, the program asks. Confirming closes the browser, creates the
  // folder on disk, and shows it with a trailing backslash in the check window's control 114.
  HWND question = WaitClass(L"TfrmZeltMsg");
  ASSERT_NE(question, nullptr);
  Click(question, idMsgOk);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(browse); }));
  EXPECT_NE(GetFileAttributesW(made.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return AppDriver::TextOf(GetDlgItem(check, 114)) == made + L"\\"; }));
  ASSERT_TRUE(AppDriver::CloseAndWait(check));
}

TEST_P(DriveWindowsGui, ShellBrowsersOpen) {
  app_->PostCommand(AppDriver::CommandOf("mnZelt_Dlg_DrivesEx"));
  // The extended drive browser is preceded by a question that must be confirmed before the browser
  // opens.
  HWND question = WaitClass(L"TfrmZeltMsg");
  ASSERT_NE(question, nullptr);
  Click(question, idMsgOk);
  HWND drives = WaitClass(L"TfrmBrwsDrv");
  ASSERT_NE(drives, nullptr);
  const std::wstring tree = app_->Query(drives, kQueryTree);
  EXPECT_NE(tree.find(L"C:"), std::wstring::npos) << WideToUtf8(tree);
  AppDriver::SaveScreenIfAsked(Shot("browse_drive_ex"));
  ASSERT_TRUE(AppDriver::CloseAndWait(drives));

  HWND check = Open("mnZelt_Dlg_FolderEx", L"TfrmCheck_BF");
  ASSERT_NE(check, nullptr);
  Click(check, 104);  // Output folder: mode 1
  HWND browse = WaitClass(L"TfrmBrwsDir");
  ASSERT_NE(browse, nullptr);
  // Control 100 holds the prompt that mode 1 shows.
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(browse, 100)), ru_ ? L"Пожалуйста, назначьте целевую папку" : L"Please assign target folder");
  AppDriver::SaveScreenIfAsked(Shot("browse_folder_ex"));
  const std::wstring made = app_->PathInFolder(L"Target");
  SetText(browse, 102, made);
  // As with the plain browser, the new folder is confirmed through a question. The chosen path
  // comes back into control 105 of the check window.
  Click(browse, 104);
  HWND q = WaitClass(L"TfrmZeltMsg");
  ASSERT_NE(q, nullptr);
  Click(q, idMsgOk);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(browse); }));
  EXPECT_TRUE(AppDriver::WaitFor([&] { return AppDriver::TextOf(GetDlgItem(check, 105)) == made + L"\\"; }));
  ASSERT_TRUE(AppDriver::CloseAndWait(check));
}

TEST_P(DriveWindowsGui, SelectFolderAnswersTheCrcWindow) {
  HWND select = Open("mnZelt_Dlg_SelectInfo", L"TfrmSelectFldrEx");
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(AppDriver::TextOf(select), ru_ ? L"Выбор папки" : L"Selecting a folder");
  AppDriver::SaveScreenIfAsked(Shot("select_folder"));
  ASSERT_TRUE(AppDriver::CloseAndWait(select));

  const auto before = app_->WindowSet();
  app_->PostCommand(AppDriver::CommandOf("mnZelt_CrcFile"));
  // The CRC window is found as the one new top-level window, since its class is not named here.
  HWND crc = app_->WaitNewWindow(before);
  ASSERT_NE(crc, nullptr);
  enum { idCreation = 101, idCreateOpen = 108 };  // the CRC folder window's page button and Open
  // The creation page is chosen first. Its Open button is expected to bring up TfrmSelectFldrEx.
  Click(crc, idCreation);
  Click(crc, idCreateOpen);
  HWND chooser = WaitClass(L"TfrmSelectFldrEx");
  ASSERT_NE(chooser, nullptr) << "the CRC window's Open did not reach SelectFolder";
  AppDriver::SaveScreenIfAsked(Shot("crc_select_folder"));
  ASSERT_TRUE(AppDriver::CloseAndWait(chooser));
  ASSERT_TRUE(AppDriver::CloseAndWait(crc));
}

// Runs every test once in English (false) and once in Russian (true).
INSTANTIATE_TEST_SUITE_P(Languages, DriveWindowsGui, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
