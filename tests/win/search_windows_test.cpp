// The comparison progress window, the duplicate-file dialog, the comparison test window and the
// text-in-file window, in English and Russian.
#include <gtest/gtest.h>

#include "WindowTestKit.h"
#include "base/File.h"
#include "search/DuplicateFile.h"
#include "search/win/CompDuplWindow.h"
#include "search/win/CompareWindow.h"
#include "search/win/DuplicateFileDialog.h"
#include "search/win/TextInFileWindow.h"
#include "ui/Language.h"
#include "winui/Form.h"

namespace zelt::search {
namespace {

using namespace zelt::testkit;

// Pairs an interface language with the short tag used in screenshot names and in the generated
// test names.
struct Lang {
  tZeltParam_Language language;
  const char* tag;
};

class SearchWindows : public ::testing::TestWithParam<Lang> {
 protected:
  void SetUp() override { SetInterfaceLanguage(GetParam().language); }
  // Switches back to English so later tests, which compare English texts, do not inherit Russian.
  void TearDown() override { SetInterfaceLanguage(zplEnglish); }
  bool Ru() const { return GetParam().language == zplRussian; }
  // For example "compare_progress" under the Russian parameter becomes "compare_progress_ru".
  std::string Shot(const std::string& name) const { return name + "_" + GetParam().tag; }
};

// Two identical files of many blocks, so the comparison runs long enough to be stopped.
struct BigPair {
  std::string a = ScratchPath("big_a"), b = ScratchPath("big_b");
  BigPair() {
    // 48 << 20 is 50,331,648 bytes of 'q' in each file.
    const std::string data(48 << 20, 'q');
    EXPECT_TRUE(WriteFileBytes(a, data));
    EXPECT_TRUE(WriteFileBytes(b, data));
  }
  // Deletes both scratch files even when an expectation in the constructor or the test has failed.
  ~BigPair() {
    DeleteFileA(a.c_str());
    DeleteFileA(b.c_str());
  }
};

TEST_P(SearchWindows, CompareWindowRunsAndCanBeStopped) {
  BigPair files;
  PromptRecorder prompts;
  // Runs with no window interaction, so the comparison of the identical files completes and
  // reports true.
  EXPECT_TRUE(ZeltCompareFiles(nullptr, files.a, files.b, 444, true));   // runs to the end
  int shownBlocks = -1;
  {
    WhenWindowAppears stop(Ru() ? L"Сравнение файлов" : L"Comparing files", [&](HWND w) {
      Screenshot(w, Shot("compare_progress"));
      // PBM_GETRANGE with wParam FALSE returns the progress bar's upper limit, which is the number
      // of blocks the window will count.
      shownBlocks = static_cast<int>(SendMessageW(GetDlgItem(w, 103), PBM_GETRANGE, FALSE, 0));
      // Clicking Stop raises the confirmation prompt. Under the recorder's default answer, the
      // comparison then ends early and returns false.
      Click(w, 104);   // Stop
    });
    EXPECT_FALSE(ZeltCompareFiles(nullptr, files.a, files.b, 444, true));
    EXPECT_TRUE(stop.Done());
  }
  // One block per 65,535 bytes, rounded up: (50,331,648 + 65,534) / 65,535 = 769 blocks.
  EXPECT_EQ(shownBlocks, static_cast<int>(((48 << 20) + 65534) / 65535));
  // Exactly one prompt is expected: the confirmation raised by the Stop click.
  ASSERT_EQ(prompts.texts.size(), 1u);
  EXPECT_EQ(prompts.texts[0], Ru() ? L"Вы уверены, что хотите прервать этот процесс?"
                                   : L"Are you sure you want to abort this process?");
  // "No" lets the comparison finish.
  prompts.answer = IDNO;
  {
    WhenWindowAppears stop(Ru() ? L"Сравнение файлов" : L"Comparing files", [&](HWND w) { Click(w, 104); });
    // With the prompt answered "No", Stop is ignored and the comparison still runs to the end and
    // returns true.
    EXPECT_TRUE(ZeltCompareFiles(nullptr, files.a, files.b, 444, false));
  }
}

TEST_P(SearchWindows, DuplicateDialogReturnsEveryResponse) {
  const std::string a = ScratchPath("dup_a.txt"), b = ScratchPath("dup_b.txt");
  ASSERT_TRUE(WriteFileBytes(a, "same bytes"));
  ASSERT_TRUE(WriteFileBytes(b, "same bytes"));
  const std::wstring caption = Ru() ? L"Повторяющийся файл" : L"Duplicate file";
  // Walks every response value from drStop to drSkipAll. This relies on the enum values being
  // contiguous and on the button for each response having the identifier 200 + response.
  for (int response = drStop; response <= drSkipAll; ++response) {
    WhenWindowAppears press(caption, [&](HWND w) {
      // Only one screenshot per language is taken, on the drReplace pass.
      if (response == drReplace) Screenshot(w, Shot("duplicate_full"));
      Click(w, 200 + response);
    });
    EXPECT_EQ(ZeltDuplicateFile(nullptr, a, b), response);
  }
  {
    // Closing the dialog any other way is "stop".
    WhenWindowAppears close(caption, [&](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); });
    EXPECT_EQ(ZeltDuplicateFile(nullptr, a, b), drStop);
  }
  {
    // Equal sizes offer Compare, which reports in a message.
    PromptRecorder prompts;
    WhenWindowAppears compare(caption, [&](HWND w) {
      // A failed fatal assertion here only leaves the callback, not the test.
      ASSERT_NE(GetDlgItem(w, 110), nullptr);
      // BM_CLICK is sent rather than posted, so the compare and its message finish before Skip is
      // pressed. That keeps the recorded prompt count at exactly one.
      SendMessageW(GetDlgItem(w, 110), BM_CLICK, 0, 0);
      Click(w, 200 + drSkip);
    });
    EXPECT_EQ(ZeltDuplicateFile(nullptr, a, b), drSkip);
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_EQ(prompts.texts[0], Ru() ? L"Файлы идентичны!" : L"Files are identical!");
  }
  {
    // A second file that does not exist gives the short form without Compare.
    HWND shortForm = nullptr;
    // Both flags start true, so they only turn false if the callback actually runs and finds those
    // controls missing.
    bool hasCompare = true, hasOpen = true;
    WhenWindowAppears look(caption, [&](HWND w) {
      shortForm = w;
      hasCompare = GetDlgItem(w, 110) != nullptr;
      hasOpen = GetDlgItem(w, 109) != nullptr;
      Screenshot(w, Shot("duplicate_short"));
      Click(w, 200 + drAdd);
    });
    // The second path names a file that is never created.
    EXPECT_EQ(ZeltDuplicateFile(nullptr, a, ScratchPath("no_such_file.txt")), drAdd);
    EXPECT_NE(shortForm, nullptr);
    EXPECT_FALSE(hasCompare);
    EXPECT_FALSE(hasOpen);
  }
  DeleteFileA(a.c_str());
  DeleteFileA(b.c_str());
}

TEST_P(SearchWindows, TestWindowReportsComparisonsAndResponses) {
  const std::string a = ScratchPath("cd_a"), b = ScratchPath("cd_b");
  ASSERT_TRUE(WriteFileBytes(a, "abc"));
  ASSERT_TRUE(WriteFileBytes(b, "abd"));
  PromptRecorder prompts;
  // The form is shown modeless and filled with paths. Pump() lets it process pending messages so
  // the screenshot shows the paths.
  TfrmCompDupl form;
  ASSERT_TRUE(form.ShowModeless(SW_SHOW));
  form.SetPaths(a, b);
  Pump();
  Screenshot(form.Handle(), Shot("compdupl"));
  // The files differ in their last byte ("abc" against "abd"), so the comparison reports "NOT
  // identical" as the first prompt.
  SendMessageW(GetDlgItem(form.Handle(), TfrmCompDupl::idCompareFiles), BM_CLICK, 0, 0);
  {
    WhenWindowAppears press(Ru() ? L"Повторяющийся файл" : L"Duplicate file",
                            [&](HWND w) { Click(w, 200 + drSkipAll); });
    // The Duplicate button opens the duplicate-file dialog, where Skip all is pressed. The form
    // then reports that response as the second prompt.
    SendMessageW(GetDlgItem(form.Handle(), TfrmCompDupl::idDuplicate), BM_CLICK, 0, 0);
  }
  ASSERT_EQ(prompts.texts.size(), 2u);
  EXPECT_EQ(prompts.texts[0], Ru() ? L"Файлы НЕ идентичны!" : L"Files are NOT identical!");
  EXPECT_EQ(prompts.texts[1], Ru() ? L"Ответ оператора: Пропустить все" : L"Operator's response: Skip all");
  form.Close();
  DeleteFileA(a.c_str());
  DeleteFileA(b.c_str());
}

// Reads one list-view cell. cchTextMax of 511 in a zeroed 512-element buffer keeps the last
// element null, so the result is always terminated, and it is empty if the message fails.
std::wstring Cell(HWND list, int item, int sub) {
  wchar_t buffer[512] = {};
  LVITEMW lv{};
  lv.iSubItem = sub;
  lv.pszText = buffer;
  lv.cchTextMax = 511;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
  return buffer;
}

TEST_P(SearchWindows, TextSearchListsHitsAndSavesTheReport) {
  const std::string path = ScratchPath("find_me.txt");
  // "first line\r\n" takes 12 bytes and "find " 5 more, so "HIT" starts at byte 17 (hex 11) and at
  // column 6 of its line. That is where the expected "00000011" and "   6" cells come from.
  ASSERT_TRUE(WriteFileBytes(path, "first line\r\nfind HIT here\r\nand hit <again> & more\r\n"));
  PromptRecorder prompts;
  TfrmTextInFile form;
  ASSERT_TRUE(form.ShowModeless(SW_SHOW));
  form.OpenFile(path);
  // The lower-case pattern still matches "HIT" on the second line, as the first row's expectations
  // show.
  form.SetSearch(L"hit", false);
  form.Go();
  Pump();
  Screenshot(form.Handle(), Shot("textinfile"));
  HWND list = GetDlgItem(form.Handle(), TfrmTextInFile::idList);
  ASSERT_TRUE(IsWindowVisible(list));
  // The first three rows are checked by index: two matches, then a blank row. The elapsed-time row
  // is at index 3.
  ASSERT_EQ(ListView_GetItemCount(list), 4);   // two hits, a blank line, the elapsed time
  EXPECT_EQ(Cell(list, 0, 1), L"00000011");
  EXPECT_EQ(Cell(list, 0, 2), L"   6");
  EXPECT_EQ(Cell(list, 0, 3), L"find HIT here");
  EXPECT_EQ(Cell(list, 1, 3), L"and hit <again> & more");
  // rfind(prefix, 0) == 0 tests that the cell begins with the prefix. The elapsed time that
  // follows varies from run to run.
  EXPECT_EQ(Cell(list, 3, 3).rfind(Ru() ? L"Затраченное время: " : L"Elapsed time: ", 0), 0u);
  ASSERT_TRUE(form.CanSave());
  const std::string report = ScratchPath("report.html");
  ASSERT_TRUE(form.SaveReport(report));
  const auto html = ReadFileBytes(report);
  ASSERT_TRUE(html.has_value());
  // The report must escape <, > and & in the matched line.
  EXPECT_NE(html->find("and hit &lt;again&gt; &amp; more"), std::string::npos);

  // Hexadecimal: an odd count asks first; "no" searches nothing.
  prompts.answer = IDNO;
  // Three hex digits is an odd count, which raises a question. Answering "No" runs no search and
  // leaves the list hidden.
  form.SetSearch(L"686", true);
  form.Go();
  EXPECT_FALSE(IsWindowVisible(list));
  ASSERT_EQ(prompts.texts.size(), 1u);
  prompts.answer = IDYES;
  // Even length, so no odd-count question is asked this time. Only the "not hexadecimal" message
  // is added, which brings the count to two.
  form.SetSearch(L"6869zz", true);
  form.Go();
  ASSERT_EQ(prompts.texts.size(), 2u);
  EXPECT_EQ(prompts.texts[1], Ru() ? L"Текст не является шестнадцатеричным значением" : L"Text is not a hexadecimal value");
  // A valid even-length hex value that the file's bytes do not contain. The list stays hidden,
  // saving is disabled and the time field reports no data found.
  form.SetSearch(L"7A7A", true);
  form.Go();
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_FALSE(form.CanSave());
  EXPECT_EQ(ControlText(form.Handle(), TfrmTextInFile::idTime),
            Ru() ? L"Не найдены исходные данные" : L"Not found source data");
  form.Close();
  DeleteFileA(path.c_str());
  DeleteFileA(report.c_str());
}

// The third argument names each instance by its tag, giving test names ending in "/en" and "/ru".
INSTANTIATE_TEST_SUITE_P(Languages, SearchWindows,
                         ::testing::Values(Lang{zplEnglish, "en"}, Lang{zplRussian, "ru"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace zelt::search
