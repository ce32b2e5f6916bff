// The file properties window of the real program, opened from Programs > Properties >
// "Parameters of file " in both languages: the General page of a program, a text file, a file
// opened by a program and one no program opens; the Summary rows of a program's version record (labels sorted in the
// interface language), an MP3, a JPEG and an AVI file; a text file gets no Summary page.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "base/Utf.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

// Control ids of TfrmFileProperties (formats/win/FilePropertiesWindow.h).
enum { idTabs = 100, idName = 102, idOpensIcon = 104, idSummary = 105, idCaption0 = 200, idValue0 = 300, idAttribute0 = 400 };
// These are row indexes of the General page. Row n has its caption at idCaption0 + n and its value
// at idValue0 + n. For a program with a version record, the grOpensWith caption reads
// "Description: ".
enum { grType, grOpensWith, grLocation, grSize, grOnDisk, grCreated, grModified, grAccessed };
// Attribute ticks are at idAttribute0 + index. Index 1 is checked as the hidden tick in the
// text-file test.
constexpr int kReadOnlyTick = 0, kArchiveTick = 2;

// The Russian run sets Language=1; the English run passes empty settings text.
AppOptions OptionsFor(bool russian) { return {russian, russian ? "[Parameters]\r\nLanguage=1\r\n" : ""}; }

// One line of the kQueryLines query, split at tabs. In these tests a kind of "0" marks a blank
// separator row.
struct Row {
  std::wstring kind, caption, value;
};

// One running program per language is shared through SharedApp. It is taken in SetUp, released in
// TearDown, and all instances are ended once after the suite.
class FilePropertiesGui : public ::testing::TestWithParam<bool> {
 protected:
  bool Russian() const { return GetParam(); }
  const wchar_t* Pick(const wchar_t* en, const wchar_t* ru) const { return Russian() ? ru : en; }
  std::string Shot(const std::string& name) const { return "file_properties_" + name + (Russian() ? "_ru" : "_en"); }

  static void TearDownTestSuite() { EXPECT_TRUE(SharedApp::EndAll()); }
  void SetUp() override {
    app_ = &SharedApp::Get(Russian() ? "fileprops_ru" : "fileprops_en", OptionsFor(Russian()));
    ASSERT_TRUE(app_->Running());
  }
  void TearDown() override { EXPECT_TRUE(SharedApp::Release(*app_)); }

  std::wstring Fixture(const std::string& name) const {
    const std::wstring target = app_->PathInFolder(Widen(name));
    const std::wstring source = L"Z:" + Widen(std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/props/" + name);
    // Passing FALSE overwrites an earlier copy. The target path is returned even if the copy
    // failed, so a failure surfaces later as a missing window or wrong rows.
    CopyFileW(source.c_str(), target.c_str(), FALSE);
    return target;
  }

  // Runs the menu command, answers its open dialog with `file` and returns the window.
  HWND Open(const std::wstring& file) const {
    // The snapshot is taken before the command so the open dialog is the one new window. Returns
    // nullptr if the dialog or the properties window never appears.
    const auto before = app_->WindowSet();
    app_->PostCommand(AppDriver::CommandOf("mnPrg_Properties_Zelt"));
    HWND dialog = app_->WaitNewWindow(before);
    if (!dialog) return nullptr;
    AppDriver::AnswerOpenDialog(dialog, file);
    HWND window = nullptr;
    AppDriver::WaitFor([&] { return (window = app_->FindTopWindow(L"", L"TfrmFileProperties")) != nullptr; });
    return window;
  }

  std::vector<Row> Rows(HWND window) const {
    std::vector<Row> rows;
    // An empty query result yields no rows. A line with fewer than three fields leaves the missing
    // members empty.
    std::wstringstream in(app_->Query(window, winui::kQueryLines));
    for (std::wstring line; std::getline(in, line, L'\n');) {
      std::wstringstream fields(line);
      Row row;
      std::getline(fields, row.kind, L'\t');
      std::getline(fields, row.caption, L'\t');
      std::getline(fields, row.value, L'\t');
      rows.push_back(row);
    }
    return rows;
  }
  // The value of the first row captioned `caption` (": " added), or "<none>".
  std::wstring RowValue(HWND window, const std::wstring& caption) const {
    for (const Row& row : Rows(window))
      if (row.caption == caption + L": ") return row.value;
    return L"<none>";
  }

  static std::wstring Value(HWND window, int row) { return AppDriver::TextOf(GetDlgItem(window, idValue0 + row)); }
  static bool Ticked(HWND window, int tick) {
    return SendMessageW(GetDlgItem(window, idAttribute0 + tick), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  // Shows the Summary page as the keyboard does and waits until its list is up.
  static bool ShowSummary(HWND window) {
    HWND tabs = GetDlgItem(window, idTabs);
    // VK_RIGHT on the tab control moves the selection to the second tab.
    AppDriver::PressKey(tabs, VK_RIGHT);
    return AppDriver::WaitFor([&] {
      // The switch counts as done only when tab 1 is selected, the Summary list is visible, and
      // the General page's type value is hidden. The wait is 5000 ms.
      return TabCtrl_GetCurSel(tabs) == 1 && IsWindowVisible(GetDlgItem(window, idSummary)) &&
             !IsWindowVisible(GetDlgItem(window, idValue0 + grType));
    }, 5000);
  }

  AppDriver* app_ = nullptr;
};

TEST_P(FilePropertiesGui, ProgramWithAVersionRecord) {
  const std::wstring program = app_->PathInFolder(L"ZeltUnitType.exe");
  HWND window = Open(program);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(AppDriver::TextOf(window), Pick(L"Properties: ZeltUnitType.exe", L"Cвойства: ZeltUnitType.exe"));
  EXPECT_EQ(TabCtrl_GetItemCount(GetDlgItem(window, idTabs)), 2);
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(window, idCaption0 + grOpensWith)), Pick(L"Description: ", L"Описание: "));
  EXPECT_EQ(Value(window, grOpensWith), L"ZeltUnitType - utility library showcase");
  EXPECT_NE(Value(window, grType).find(L"(.exe)"), std::wstring::npos) << WideToUtf8(Value(window, grType));
  EXPECT_EQ(Value(window, grLocation), app_->Folder() + L"\\");
  AppDriver::SaveScreenIfAsked(Shot("program_general"));

  const std::vector<Row> rows = Rows(window);
  // Type, blank, nine version rows, blank: an application has no "Sub type" text.
  ASSERT_EQ(rows.size(), 12u);
  // The expected platform follows the test build's own pointer size: 8 bytes gives Win64.
  EXPECT_EQ(rows[0].caption + rows[0].value,
            Pick(L"Type executable: ", L"Тип исполняемого: ") + std::wstring(sizeof(void*) == 8 ? L"Win64" : L"Win32"));
  EXPECT_EQ(rows[1].kind, L"0");
  // The version labels the record has, in the alphabetical order of the interface language.
  const std::vector<std::wstring> english = {L"Company", L"Copyright", L"File Description", L"File Version",
                                             L"Internal Name", L"Language", L"Original Filename", L"Product Name",
                                             L"Product Version"};
  const std::vector<std::wstring> russian = {L"Авторское право", L"Версия продукта", L"Версия файла",
                                             L"Внутреннее имя", L"Имя продукта", L"Исходное имя файла",
                                             L"Компания", L"Описание файла", L"Язык"};
  const auto& labels = Russian() ? russian : english;
  // The version rows are rows 2 to 10. For example, in English rows[2] is "Company: " and rows[10]
  // is "Product Version: ".
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(rows[2 + i].caption, labels[i] + L": ") << i;
  EXPECT_EQ(rows[11].kind, L"0");
  EXPECT_EQ(RowValue(window, Pick(L"File Version", L"Версия файла")), L"6.6.6.0");

  ASSERT_TRUE(ShowSummary(window));
  // The Summary list has one item per query line, blank separator rows included.
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(window, idSummary)), static_cast<int>(rows.size()));
  AppDriver::SaveScreenIfAsked(Shot("program_summary"));
  EXPECT_TRUE(AppDriver::CloseAndWait(window));
}

TEST_P(FilePropertiesGui, Mp3JpegAndAviSummaries) {
  HWND window = Open(Fixture("tags.mp3"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(RowValue(window, Pick(L"Title", L"Название")), L"Песня");
  EXPECT_EQ(RowValue(window, Pick(L"Performer", L"Исполнитель")), L"Artist");
  EXPECT_EQ(RowValue(window, Pick(L"Genre", L"Жанр")), Pick(L"Rock", L"Рок"));
  EXPECT_EQ(RowValue(window, Pick(L"Album", L"Альбом")), L"<none>");
  ASSERT_TRUE(ShowSummary(window));
  AppDriver::SaveScreenIfAsked(Shot("mp3"));
  ASSERT_TRUE(AppDriver::CloseAndWait(window));

  window = Open(Fixture("q50.jpg"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(RowValue(window, Pick(L"Width", L"Ширина")), Pick(L"16 pixel", L"16 пиксель"));
  EXPECT_EQ(RowValue(window, Pick(L"Height", L"Высота")), Pick(L"12 pixel", L"12 пиксель"));
  // This is the quality the fixture q50.jpg was made with, reported as a percentage.
  EXPECT_EQ(RowValue(window, Pick(L"Compression", L"Сжатие")), L"50%");
  ASSERT_TRUE(ShowSummary(window));
  AppDriver::SaveScreenIfAsked(Shot("jpeg"));
  ASSERT_TRUE(AppDriver::CloseAndWait(window));

  window = Open(Fixture("av.avi"));
  ASSERT_NE(window, nullptr);
  const std::vector<Row> rows = Rows(window);
  ASSERT_FALSE(rows.empty());
  // The first row is a heading of kind "1". Kind and caption are joined so one comparison checks
  // both.
  EXPECT_EQ(rows[0].kind + rows[0].caption, Pick(L"1Image", L"1Изображение"));
  EXPECT_EQ(RowValue(window, Pick(L"Duration", L"Продолжительность")), L"00:00:01");
  EXPECT_EQ(RowValue(window, Pick(L"AudioFormat", L"АудиоФормат")), L"MPEG Layer-3");
  EXPECT_EQ(RowValue(window, Pick(L"Frame rate", L"Частота кадров")), Pick(L"5 frames/second", L"5 кадр/сек"));
  EXPECT_EQ(RowValue(window, Pick(L"Compression", L"Сжатие")), L"MJPG");
  ASSERT_TRUE(ShowSummary(window));
  AppDriver::SaveScreenIfAsked(Shot("avi"));
  EXPECT_TRUE(AppDriver::CloseAndWait(window));
}

TEST_P(FilePropertiesGui, TextFileHasOnlyTheGeneralPage) {
  const std::wstring file = app_->PathInFolder(L"notes.txt");
  // 2000 bytes gives a known size line: 2000 / 1024 ≈ 1.95 KB.
  const std::string bytes(2000, 'x');
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));

  HWND window = Open(file);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TabCtrl_GetItemCount(GetDlgItem(window, idTabs)), 1);
  // For a text file the Summary control is never created, not merely hidden.
  EXPECT_EQ(GetDlgItem(window, idSummary), nullptr);
  EXPECT_TRUE(Rows(window).empty());
  // find returning 0 means the name field starts with "notes".
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(window, idName)).find(L"notes"), 0u);
  EXPECT_NE(Value(window, grType).find(L"(.txt)"), std::wstring::npos);
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(window, idCaption0 + grOpensWith)), Pick(L"Opens with: ", L"Открывается: "));
  const std::wstring size = Value(window, grSize);
  EXPECT_NE(size.find(Pick(L" bytes)", L" байтов)")), std::wstring::npos) << WideToUtf8(size);
  if (!Russian()) {
    EXPECT_EQ(size, L"1.95 KB (2,000 bytes)");
  }
  EXPECT_FALSE(Value(window, grOnDisk).empty());
  EXPECT_FALSE(Value(window, grCreated).empty());
  // The accessed row shows the date without a time, so it has no colon.
  EXPECT_EQ(Value(window, grAccessed).find(L':'), std::wstring::npos);  // the date alone
  EXPECT_TRUE(Ticked(window, kReadOnlyTick));
  EXPECT_TRUE(Ticked(window, kArchiveTick));
  EXPECT_FALSE(Ticked(window, 1));  // hidden
  // A click on a tick does not change the file's attribute.
  PostMessageW(GetDlgItem(window, idAttribute0 + kReadOnlyTick), BM_CLICK, 0, 0);
  // Sync comes before the tick is read again, so the posted click has been handled. The tick must
  // stay set, and after the window closes the file must still be read-only.
  ASSERT_TRUE(app_->Sync());
  EXPECT_TRUE(Ticked(window, kReadOnlyTick));
  AppDriver::SaveScreenIfAsked(Shot("text_file"));
  EXPECT_TRUE(AppDriver::CloseAndWait(window));
  EXPECT_EQ(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // A read-only file makes CREATE_ALWAYS fail, so the attribute is cleared for the next run in the
  // same folder.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// An extension of the test's own, opened by Wine's Notepad (registered for the test), and one
// that no program opens.
TEST_P(FilePropertiesGui, OpensWithTheAssociatedProgramOrUndefined) {
  // The destructor removes both keys when the test leaves, including on an early return from a
  // failed ASSERT.
  struct ClassesCleanup {
    ~ClassesCleanup() {
      RegDeleteTreeW(HKEY_CLASSES_ROOT, L".zeltnote");
      RegDeleteTreeW(HKEY_CLASSES_ROOT, L"ZeltNoteTest");
    }
  } cleanup;
  auto setDefault = [](const wchar_t* key, const std::wstring& value) {
    // The byte count includes the terminating null: (size + 1) × 2 bytes.
    return RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value.c_str(),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  };
  ASSERT_TRUE(setDefault(L".zeltnote", L"ZeltNoteTest"));
  ASSERT_TRUE(setDefault(L"ZeltNoteTest\\shell\\open\\command",
                         L"\"C:\\windows\\system32\\notepad.exe\" \"%1\""));
  // Both files are created empty, since only their extensions matter here.
  for (const wchar_t* name : {L"memo.zeltnote", L"page.html"}) {
    const std::wstring file = app_->PathInFolder(name);
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
  }
  HWND window = Open(app_->PathInFolder(L"memo.zeltnote"));
  ASSERT_NE(window, nullptr);
  const std::wstring program = Value(window, grOpensWith);
  EXPECT_FALSE(program.empty());
  EXPECT_NE(program, Pick(L"Undefined", L"Неопределенно"));
  // A program found for the extension also gives an icon. Undefined gives none.
  EXPECT_NE(SendMessageW(GetDlgItem(window, idOpensIcon), STM_GETICON, 0, 0), 0);
  AppDriver::SaveScreenIfAsked(Shot("opens_with"));
  ASSERT_TRUE(AppDriver::CloseAndWait(window));

  window = Open(app_->PathInFolder(L"page.html"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Value(window, grOpensWith), Pick(L"Undefined", L"Неопределенно"));
  EXPECT_EQ(SendMessageW(GetDlgItem(window, idOpensIcon), STM_GETICON, 0, 0), 0);
  // An HTML file also gets no Summary page, only General.
  EXPECT_EQ(TabCtrl_GetItemCount(GetDlgItem(window, idTabs)), 1);
  AppDriver::SaveScreenIfAsked(Shot("undefined"));
  EXPECT_TRUE(AppDriver::CloseAndWait(window));
}

INSTANTIATE_TEST_SUITE_P(Languages, FilePropertiesGui, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
