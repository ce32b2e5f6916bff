/*
 * Drives the CRC folder window, the single-file CRC window and the search progress window inside
 * the test process, in English and Russian. ScriptedDialogs replaces the folder chooser, the file
 * chooser and the prompt handler with lambdas that read an Answers record and log prompt texts.
 * Each test steers a window by setting answers and sending WM_COMMAND ids, then checks rows,
 * enabled buttons and logged messages. The progress test feeds the walk an endless fake tree, and
 * a thread timer firing inside the modal loop stops or closes the window. The globals g_progress,
 * g_postOnTick and g_pressAfter pass state between the test body, the form subclass and that timer
 * callback.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/File.h"
#include "base/Utf.h"
#include "search/CrcFile.h"
#include "search/win/CrcWindows.h"
#include "search/win/SearchProgress.h"
#include "search/win/SearchUi.h"
#include "winui/UserPrompt.h"
#include "winui/App.h"

namespace zelt::search {
namespace {

namespace fs = std::filesystem;

// Keeps a window on screen for a while when ZELT_HOLD_MS is set, so it can be photographed.
void HoldForScreenshot() {
  // The variable holds milliseconds parsed with atoi. A non-numeric value parses as 0, so the loop
  // ends at once.
  if (const char* ms = std::getenv("ZELT_HOLD_MS")) {
    const DWORD until = GetTickCount() + static_cast<DWORD>(std::atoi(ms));
    // Messages are pumped every 20 ms so the window keeps painting and answering while it waits.
    while (GetTickCount() < until) {
      winui::ProcessMessages();
      Sleep(20);
    }
  }
}

// Reads at most 511 characters into a zeroed 512-slot buffer, so the text always ends in a
// terminator. Longer control text comes back cut short.
std::wstring TextOf(HWND form, int id) {
  wchar_t text[512] = {};
  GetDlgItemTextW(form, id, text, 511);
  return text;
}

// Holds what the scripted choosers return and every prompt text, converted to UTF-8, in the order
// the prompts were raised.
struct Answers {
  std::string folder, file;
  std::vector<std::string> messages;
};

// Answers the folder and file choosers and records messages instead of showing them.
class ScriptedDialogs {
 public:
  // The lambdas capture `a` by reference, so the Answers object must outlive this object. A test
  // can change `folder` or `file` between clicks and the next chooser call sees the new value.
  explicit ScriptedDialogs(Answers& a) {
    SetFolderChooser([&a](HWND, const std::string&) { return a.folder; });
    SetFileChooser([&a](HWND, const FileDialogRequest&) { return a.file; });
    winui::SetPromptHandler([&a](tZeltMessage, const std::wstring& text) {
      a.messages.push_back(WideToUtf8(text));
      // Every prompt is answered Yes, so confirmation questions such as the abort question of the
      // progress window let the action go ahead.
      return IDYES;
    });
  }
  // Clears all three hooks so later tests get the program's default dialogs again.
  ~ScriptedDialogs() {
    SetFolderChooser(nullptr);
    SetFileChooser(nullptr);
    winui::SetPromptHandler(nullptr);
  }
};

// Runs once per interface language. Each run has its own temporary folder, named after the
// language value.
class CrcFolderWindowTest : public ::testing::TestWithParam<tZeltParam_Language> {
 protected:
  void SetUp() override {
    SetInterfaceLanguage(GetParam());
    // The language value in the folder name keeps the two parameter runs from sharing files.
    dir_ = fs::temp_directory_path() / ("zelt-crc-window-" + std::to_string(GetParam()));
    // Removes leftovers of an earlier aborted run so the folder starts with exactly the three
    // files below.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // The files cover plain ASCII, a Cyrillic name and braces in a name. "123456789" is the input
    // whose checksums the single-file test below compares.
    Write("digits.txt", "123456789");
    Write("Отчёт.doc", "report");
    Write("a{b}.txt", "braces");
  }
  // Uses the error_code overload of remove_all so a folder still held open makes cleanup fail
  // quietly instead of throwing.
  void TearDown() override {
    SetInterfaceLanguage(zplEnglish);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& name, const std::string& bytes) {
    // Through the program's UTF-8 helper: the C++ library mangles Cyrillic names under code page 1251.
    WriteFileBytes(Data() + "\\" + name, bytes);
  }
  std::string Data() const { return (dir_ / "data").u8string(); }
  std::string Out(const std::string& name) const { return (dir_ / name).u8string(); }
  // The id travels in wParam with notification code 0 and no control handle, which the form treats
  // as a click on that button.
  void Click(TfrmCrcFolder& form, int id) { SendMessageW(form.Handle(), WM_COMMAND, id, 0); }

  fs::path dir_;
};

// Walks the start page, creation, saving, checking and viewing in one run, because each later page
// uses the .crc file the earlier steps wrote.
TEST_P(CrcFolderWindowTest, CreateSaveThenCheckShowsTheChangedFile) {
  const bool ru = GetParam() == zplRussian;
  Answers answers;
  ScriptedDialogs dialogs(answers);
  TfrmCrcFolder form;
  ASSERT_TRUE(form.ShowModeless(SW_SHOWNORMAL));
  EXPECT_EQ(form.CurrentPage(), TfrmCrcFolder::pgStart);
  EXPECT_EQ(WideToUtf8(TextOf(form.Handle(), TfrmCrcFolder::idCreation)), ru ? "Создание" : "Creation");
  HoldForScreenshot();

  Click(form, TfrmCrcFolder::idCreation);
  // Save stays disabled until a folder has been opened and listed.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(form.Handle(), TfrmCrcFolder::idCreateSave)));
  answers.folder = Data();
  Click(form, TfrmCrcFolder::idCreateOpen);
  // One row for each of the three files written in SetUp.
  EXPECT_EQ(form.RowCount(TfrmCrcFolder::pgCreate), 3);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(form.Handle(), TfrmCrcFolder::idCreateSave)));
  HoldForScreenshot();

  // A wrong extension is refused with the error text of the interface language.
  answers.file = Out("list.txt");
  Click(form, TfrmCrcFolder::idCreateSave);
  ASSERT_EQ(answers.messages.size(), 1u);
  EXPECT_EQ(answers.messages[0], ru ? "Неверное расширение файла" : "Incorrect file extension");
  // The refused save writes nothing.
  EXPECT_FALSE(FileExists(Out("list.txt")));

  answers.file = Out("list.crc");
  Click(form, TfrmCrcFolder::idCreateSave);
  // Still one message: the save with the .crc extension raises no prompt.
  EXPECT_EQ(answers.messages.size(), 1u);
  const auto saved = ReadCrcFile(Out("list.crc"));
  ASSERT_EQ(saved.status, CrcFileStatus::kOk);
  EXPECT_EQ(saved.records.size(), 3u);

  // Changes one byte and keeps the length, so only the checksum of digits.txt differs from the
  // saved list.
  Write("digits.txt", "123456780");
  Click(form, TfrmCrcFolder::idChecking);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(form.Handle(), TfrmCrcFolder::idCheckGo)));
  // Both choosers still answer Data() and list.crc from the steps above, so these two clicks pick
  // the same folder and list. Go becomes enabled only after both are chosen.
  Click(form, TfrmCrcFolder::idCheckFolder);
  Click(form, TfrmCrcFolder::idCheckCrc);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(form.Handle(), TfrmCrcFolder::idCheckGo)));
  Click(form, TfrmCrcFolder::idCheckGo);
  ASSERT_EQ(form.RowCount(TfrmCrcFolder::pgCheck), 3);
  // Rows are in name order: a{b}.txt, digits.txt, Отчёт.doc; only the changed one is red.
  EXPECT_FALSE(form.RowIsMismatch(0));
  EXPECT_TRUE(form.RowIsMismatch(1));
  EXPECT_FALSE(form.RowIsMismatch(2));
  HoldForScreenshot();

  Click(form, TfrmCrcFolder::idViewing);
  // The file chooser still answers list.crc, so viewing lists the three saved records.
  Click(form, TfrmCrcFolder::idViewOpen);
  EXPECT_EQ(form.RowCount(TfrmCrcFolder::pgView), 3);
  HoldForScreenshot();

  // A damaged header is refused with its message.
  std::ofstream(Out("bad.crc"), std::ios::binary) << "Zelt\x06";
  // The damaged file is only five bytes, too short and wrong for a valid header.
  answers.file = Out("bad.crc");
  Click(form, TfrmCrcFolder::idViewOpen);
  // The second message in the log is the header error, after the extension error from earlier.
  ASSERT_EQ(answers.messages.size(), 2u);
  EXPECT_EQ(answers.messages[1], ru ? "Неправильное значение заголовка." : "Incorrect header value.");
  form.Close();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CrcFolderWindowTest, ::testing::Values(zplEnglish, zplRussian));

// Runs both languages in one loop. It creates and closes a fresh window per language and resets
// English at the end.
TEST(CrcWindow, ShowsBothChecksumsOfTheChosenFile) {
  const fs::path file = fs::temp_directory_path() / "zelt-crc-single.txt";
  std::ofstream(file, std::ios::binary) << "123456789";
  for (auto lang : {zplEnglish, zplRussian}) {
    SetInterfaceLanguage(lang);
    TfrmCRC form;
    ASSERT_TRUE(form.ShowModeless(SW_SHOWNORMAL));
    // The copy button stays hidden until a file has been shown.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(form.Handle(), TfrmCRC::idCopy32)));
    form.ShowFile(file.u8string());
    // Both checksums of "123456789" are shown as uppercase hexadecimal without a prefix: eight
    // digits for CRC-32 and four for CRC-16.
    EXPECT_EQ(TextOf(form.Handle(), TfrmCRC::idCrc32), L"CBF43926");
    EXPECT_EQ(TextOf(form.Handle(), TfrmCRC::idCrc16), L"31C3");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(form.Handle(), TfrmCRC::idCopy32)));
    HoldForScreenshot();
    form.Close();
  }
  SetInterfaceLanguage(zplEnglish);
  fs::remove(file);
}

// A tree that never ends unless stopped.
class EndlessTree : public DirEnumerator {
 public:
  // Ignores the path and the flag and reports 20 files plus a folder named "deeper" on every call.
  // A walk that descends into "deeper" therefore meets another "deeper" each time and ends only
  // when it is stopped. The return value of `visit` is ignored.
  bool ForEach(const std::string&, bool, const std::function<bool(const DirEntry&)>& visit) const override {
    for (int i = 0; i < 20; ++i) visit({"file" + std::to_string(i) + ".txt", kAttrArchive, 0, 0});
    visit({"deeper", kAttrDirectory, 0, 0});
    // The 1 ms pause slows each call so the timer gets a chance to run between calls.
    Sleep(1);
    return true;
  }
};

// Handle of the progress window, set by ProgressForm on first activation. The timer waits while it
// is null.
HWND g_progress = nullptr;
// Which message PressLater posts: WM_CLOSE closes the window, and any other value sends the Stop
// command.
UINT g_postOnTick = 0;

// Earliest tick count at which PressLater may act. It is pushed out by ZELT_HOLD_MS so a
// screenshot can be taken while the walk runs.
DWORD g_pressAfter = 0;

void CALLBACK PressLater(HWND, UINT, UINT_PTR id, DWORD) {
  // Acts only when three things hold: the window exists, at least 100 entries are found and the
  // hold time is over. This guarantees that the results checked after the modal loop hold at least
  // 100 entries.
  if (!g_progress || ScanCounters.Found < 100 || GetTickCount() < g_pressAfter) return;
  // Kills its own timer first, so exactly one stop or close is posted even if the timer fires
  // again before the window reacts.
  KillTimer(nullptr, id);
  if (g_postOnTick == WM_CLOSE)
    PostMessageW(g_progress, WM_CLOSE, 0, 0);
  else
    PostMessageW(g_progress, WM_COMMAND, TfrmZelt_SFID::idStop, 0);
}

class ProgressForm : public TfrmZelt_SFID {
 public:
  using TfrmZelt_SFID::TfrmZelt_SFID;
 protected:
  // Records the handle before the base activation. The walk may start inside the base call, and
  // the timer must be able to reach the window from then on.
  void OnFirstActivate() override {
    g_progress = Handle();
    TfrmZelt_SFID::OnFirstActivate();
  }
};

// The parameter pairs the interface language with the message PressLater posts.
class ProgressTest : public ::testing::TestWithParam<std::pair<tZeltParam_Language, UINT>> {};

TEST_P(ProgressTest, StopsOnStopOrCloseAndKeepsWhatWasFound) {
  SetInterfaceLanguage(GetParam().first);
  g_postOnTick = GetParam().second;
  Answers answers;
  ScriptedDialogs dialogs(answers);
  // Static so the tree outlives the form, which holds it only through the pointer in the options.
  static const EndlessTree tree;
  FileWalkOptions options;
  options.enumerator = &tree;
  ProgressForm form("root", options);
  // Cleared after the form is built so no handle left from an earlier parameter run is used before
  // this window activates.
  g_progress = nullptr;
  const char* hold = std::getenv("ZELT_HOLD_MS");  // keeps the walk running for a screenshot
  g_pressAfter = GetTickCount() + (hold ? static_cast<DWORD>(std::atoi(hold)) : 0);
  // A thread timer with no window. It is dispatched by the modal loop of ShowModal, so PressLater
  // runs while the form is open.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, PressLater);
  form.ShowModal();
  KillTimer(nullptr, timer);
  // After the modal loop the walk has ended and the stop flag is set, and everything found before
  // the stop is kept in the results.
  EXPECT_FALSE(ScanBusy);
  EXPECT_TRUE(StopRequested);
  EXPECT_GE(form.Results().size(), 100u);
  // Only the Stop command asks for confirmation. The close path raises no prompt that needs
  // checking.
  if (g_postOnTick != WM_CLOSE) {
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0], GetParam().first == zplRussian ? "Вы уверены, что хотите прервать этот процесс?"
                                                                  : "Are you sure you want to abort this process?");
  }
  // StopRequested is global and would otherwise stop the next walk at once.
  StopRequested = false;
  SetInterfaceLanguage(zplEnglish);
}

// Three runs: Stop in both languages and closing the window in English.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ProgressTest,
                         ::testing::Values(std::make_pair(zplEnglish, UINT{WM_COMMAND}),
                                           std::make_pair(zplRussian, UINT{WM_COMMAND}),
                                           std::make_pair(zplEnglish, UINT{WM_CLOSE})));

}  // namespace
}  // namespace zelt::search
