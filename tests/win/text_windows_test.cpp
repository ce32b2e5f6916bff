// The windows of the code-page conversions, Russian text tools and number tools, in English
// and Russian: each one's main path.
#include <gtest/gtest.h>

#include "WindowTestKit.h"
#include "base/File.h"
#include "ui/Language.h"
#include "text/CodePages.h"
#include "text/win/ConvertWindows.h"
#include "text/win/NumberWindows.h"
#include "text/win/RussianWindows.h"
#include "winui/Form.h"

namespace zelt::text {
namespace {

using namespace zelt::testkit;

// One run's setting: the interface language to switch to, and the tag appended to screenshot and
// scratch-file names so the English and Russian runs never share a file.
struct Lang {
  tZeltParam_Language language;
  const char* tag;
};

// Every test runs once per language. Each scratch file registered through File or Remember is
// deleted when the fixture is destroyed, so a failing assertion still cleans up.
class TextWindows : public ::testing::TestWithParam<Lang> {
 protected:
  // The language is switched before any window is built, so the captions and prompts checked below
  // come out in that language. TearDown sets English back so later suites start from the same
  // state.
  void SetUp() override { SetInterfaceLanguage(GetParam().language); }
  void TearDown() override { SetInterfaceLanguage(zplEnglish); }
  bool Ru() const { return GetParam().language == zplRussian; }
  // For example, "sort" in the Russian run becomes "sort_ru".
  std::string Shot(const std::string& name) const { return name + "_" + GetParam().tag; }
  // A scratch file of this test and language.
  std::string File(const std::string& name, const std::string& bytes) const {
    // For example, "oem.txt" becomes "en_oem.txt" in the English run, so the two instantiations
    // write different files.
    const std::string path = ScratchPath(std::string(GetParam().tag) + "_" + name);
    // EXPECT rather than ASSERT: a failed write marks the test failed but still returns the path,
    // so the later reads show the bad contents instead of stopping here.
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    created_.push_back(path);
    return path;
  }
  // Registers a file that a window writes itself, so the destructor removes it as well. Both
  // helpers are const and change only the mutable list.
  std::string Remember(const std::string& path) const {
    created_.push_back(path);
    return path;
  }
  ~TextWindows() override {
    // Each char is widened to one wchar_t for DeleteFileW. The result is ignored, so a path that
    // was never written is simply passed over.
    for (const auto& p : created_) DeleteFileW(std::wstring(p.begin(), p.end()).c_str());
  }
  mutable std::vector<std::string> created_;
};

// The "<missing>" text compares unequal to any expected content and shows up in the failure
// message when the file was not written.
std::string Read(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }

TEST_P(TextWindows, OemToAnsiConvertsAndSaves) {
  PromptRecorder prompts;
  const std::string source = File("oem.txt", "\x8F\xE0\xA8\xA2\xA5\xE2\r\n");   // "Привет" in code page 866
  TfrmOemAnsi form;
  // The form has no message loop of its own, so Pump runs the pending messages before the
  // screenshot and the text checks.
  ASSERT_TRUE(form.ShowModeless(SW_SHOW));
  form.OpenFile(source);
  Pump();
  Screenshot(form.Handle(), Shot("oemansi"));
  EXPECT_EQ(ControlText(form.Handle(), TfrmOemAnsi::idConverted), L"Привет\r\n");
  // The view control's caption follows the interface language set in SetUp.
  EXPECT_EQ(ControlText(form.Handle(), TfrmOemAnsi::idView), Ru() ? L"Перекодированный текст" : L"Transcoded text");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(form.Handle(), TfrmOemAnsi::idSave)));
  const std::string target = Remember(ScratchPath(std::string(GetParam().tag) + "_oem_ANSI.txt"));
  ASSERT_TRUE(form.SaveTo(target));
  EXPECT_EQ(Read(target), Utf8ToAnsi("Привет\r\n"));
  EXPECT_FALSE(form.SaveTo(source));   // never over its own source
  // The refused save reports one prompt. PromptRecorder records it instead of showing a message
  // box.
  EXPECT_EQ(prompts.texts.size(), 1u);
  EXPECT_EQ(Read(source), "\x8F\xE0\xA8\xA2\xA5\xE2\r\n");
  form.Close();
}

// The constructor argument picks the mode. As the checks show, 0 turns ANSI into UTF-8, 1 turns
// UTF-8 into ANSI, and 2 rewrites JSON escapes into ANSI bytes.
TEST_P(TextWindows, ConvertWindowInEveryMode) {
  PromptRecorder prompts;
  const std::string ansi = File("ansi.txt", Utf8ToAnsi("Ёжик\r\nline\r\n"));
  {
    TfrmConvert form(0);
    ASSERT_TRUE(form.ShowModeless(SW_SHOW));
    form.OpenFile(ansi);
    // With the BOM option on, the output starts with the UTF-8 byte order mark expected below.
    form.SetBom(true);
    Pump();
    Screenshot(form.Handle(), Shot("convert_ansi_utf8"));
    const std::string target = Remember(ansi + ".utf8");
    ASSERT_TRUE(form.ConvertTo(target));
    EXPECT_EQ(Read(target), "\xEF\xBB\xBF" "Ёжик\r\nline\r\n");
    // After a successful conversion, GO is disabled until another source is opened.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(form.Handle(), TfrmConvert::idGo)));
    form.Close();
  }
  {
    TfrmConvert form(1);
    ASSERT_TRUE(form.ShowModeless(SW_SHOW));
    form.OpenFile(File("utf8.txt", "\xEF\xBB\xBF" "Ёжик"));
    const std::string target = Remember(ansi + ".ansi");
    ASSERT_TRUE(form.ConvertTo(target));
    EXPECT_EQ(Read(target), Utf8ToAnsi("Ёжик"));
    // Not a text file: an error; this mode reads its source again, still the previous one.
    form.OpenFile(File("binary1.bin", std::string("\x01\x02", 2)));
    const std::string again = Remember(ansi + ".again.ansi");
    ASSERT_TRUE(form.ConvertTo(again));
    EXPECT_EQ(Read(again), Utf8ToAnsi("Ёжик"));
    // Pure ASCII is "not UTF"; "no" keeps GO disabled.
    prompts.answer = IDNO;
    form.OpenFile(File("ascii.txt", "plain"));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(form.Handle(), TfrmConvert::idGo)));
    form.Close();
  }
  {
    TfrmConvert form(2);
    ASSERT_TRUE(form.ShowModeless(SW_SHOW));
    form.OpenFile(File("json.txt", "{\"\\u0414\\u0430\": 1}\n"));
    Pump();
    Screenshot(form.Handle(), Shot("convert_json"));
    const std::string target = Remember(ansi + ".json");
    ASSERT_TRUE(form.ConvertTo(target));
    // The source's "\n" line ending is written as "\r\n".
    EXPECT_EQ(Read(target), "{\"\xC4\xE0\": 1}\r\n");
    // Not a text file: an error, the previous source stays and converts as before.
    form.OpenFile(File("binary.bin", std::string("\x01\x02", 2)));
    const std::string again = Remember(ansi + ".again.json");
    ASSERT_TRUE(form.ConvertTo(again));
    EXPECT_EQ(Read(again), "{\"\xC4\xE0\": 1}\r\n");
    // The list still holds one entry: the rejected binary file did not add a second one.
    EXPECT_EQ(SendMessageW(GetDlgItem(form.Handle(), TfrmConvert::idList), LB_GETCOUNT, 0, 0), 1);
    form.Close();
  }
  ASSERT_EQ(prompts.texts.size(), 3u);   // "not text", "not UTF" and "not text"
  // The first and last prompts are the same "not text" message, from the two refused binary files.
  EXPECT_EQ(prompts.texts.front(), prompts.texts.back());
  EXPECT_EQ(prompts.texts.back(), Ru() ? L"Исходный файл не текстовый" : L"The source file is not text");
}

TEST_P(TextWindows, SortShowsAndSavesTheRussianOrder) {
  PromptRecorder prompts;
  // The list mixes Latin and Cyrillic words in both cases and includes ё, so the expected order
  // below tests all three rules.
  const std::string source = File("words.txt", Utf8ToAnsi("ёлка\r\nеда\r\nжук\r\nZebra\r\napple\r\n"));
  TfrmSort form;
  ASSERT_TRUE(form.ShowModeless(SW_SHOW));
  form.OpenFile(source);
  Pump();
  Screenshot(form.Handle(), Shot("sort"));
  // The proposed target comes from the source name: "<tag>_words.txt" gives
  // "<tag>_words_Sort.txt".
  const std::string target = Remember(form.Target());
  EXPECT_EQ(target, ScratchPath(std::string(GetParam().tag) + "_words_Sort.txt"));
  ASSERT_TRUE(form.Save());
  // Latin words come first, ordered without regard to case, and ёлка sorts between еда and жук.
  EXPECT_EQ(Read(target), Utf8ToAnsi("apple\r\nZebra\r\nеда\r\nёлка\r\nжук\r\n"));
  form.OpenFile(source);   // the second time proposes Copy 1
  EXPECT_EQ(form.Target(), ScratchPath(std::string(GetParam().tag) + "_words_Sort (Copy 1).txt"));
  // An empty file gives exactly one prompt and no other message.
  form.OpenFile(File("empty.txt", ""));
  ASSERT_EQ(prompts.texts.size(), 1u);
  EXPECT_EQ(prompts.texts[0], Ru() ? L"Список пустой!!!" : L"List is empty!!!");
  form.Close();
}

TEST_P(TextWindows, FirstCapitalsAndLineNumbering) {
  const std::string source = File("caps.txt", Utf8ToAnsi("яблоко\r\n\r\nёж\r\napple\r\n"));
  {
    TfrmFChar form;
    ASSERT_TRUE(form.ShowModeless(SW_SHOW));
    form.OpenFile(source);
    // The first Action converts the text and relabels the button Save. The second Action saves and
    // then hides the button, as checked below.
    form.Action();
    Pump();
    Screenshot(form.Handle(), Shot("firstchar"));
    EXPECT_EQ(ControlText(form.Handle(), TfrmFChar::idAction), Ru() ? L"Сохранить" : L"Save");
    form.Action();
    // Only the first letter of each Cyrillic line is raised. The empty line and the Latin line
    // stay as they were.
    EXPECT_EQ(Read(Remember(form.Saved())), Utf8ToAnsi("Яблоко\r\n\r\nЁж\r\napple\r\n"));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(form.Handle(), TfrmFChar::idAction)));
    form.Close();
  }
  const std::string lines = File("num.txt", "a: b\r\n\r\nc\r\n");
  TfrmNumber form;
  ASSERT_TRUE(form.ShowModeless(SW_SHOW));
  form.OpenFile(lines);
  // The comment box is cleared before numbering. With it cleared, "a: b" becomes "000 : b".
  SendMessageW(GetDlgItem(form.Handle(), TfrmNumber::idComment), BM_SETCHECK, BST_UNCHECKED, 0);
  form.Action();
  Pump();
  Screenshot(form.Handle(), Shot("numbering"));
  form.Action();
  // The output name is the source stem followed by "_OUT".
  EXPECT_EQ(form.Saved(), ScratchPath(std::string(GetParam().tag) + "_num_OUT.txt"));
  // Numbering starts at 000. The empty line is kept, gets no number and does not count, so "c"
  // becomes 001.
  EXPECT_EQ(Read(Remember(form.Saved())), "000 : b\r\n\r\n001 c\r\n");
  form.Close();
}

TEST_P(TextWindows, IdentityNumberPairLengthAndStringWidth) {
  {
    TfrmTZ form;
    ASSERT_TRUE(form.ShowModeless(SW_SHOW));
    HWND edit = GetDlgItem(form.Handle(), TfrmTZ::idEdit);
    SetWindowTextW(edit, L"000000019");
    // Check shows its answer in idCode. For this 9-digit entry the answer is 8.
    form.Check();
    Pump();
    Screenshot(form.Handle(), Shot("tz"));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(form.Handle(), TfrmTZ::idCode)));
    EXPECT_EQ(ControlText(form.Handle(), TfrmTZ::idCode), L"8");
    SetWindowTextW(edit, L"000000018");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(form.Handle(), TfrmTZ::idCode)));   // any change hides the result
    form.Check();
    // After the second entry is checked, idOk is shown.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(form.Handle(), TfrmTZ::idOk)));
    form.Close();
  }
  {
    TfrmZPL form;
    ASSERT_TRUE(form.ShowModeless(SW_SHOW));
    SetWindowTextW(GetDlgItem(form.Handle(), TfrmZPL::idEdit1), L"twelve chars");
    SetWindowTextW(GetDlgItem(form.Handle(), TfrmZPL::idEdit2), L"пятнадцать букв");
    Pump();
    Screenshot(form.Handle(), Shot("zpl"));
    EXPECT_EQ(ControlText(form.Handle(), TfrmZPL::idEngLength), L"12");
    EXPECT_EQ(ControlText(form.Handle(), TfrmZPL::idRusLength), L"15");
    // With entries of 12 and 15 characters, idSize shows 15.
    EXPECT_EQ(ControlText(form.Handle(), TfrmZPL::idSize), L"15");
    form.Close();
  }
  TfrmCalcStrSize form;
  ASSERT_TRUE(form.ShowModeless(SW_SHOW));
  // An empty edit measures 0 pixels.
  EXPECT_EQ(form.Width(), 0);
  SetWindowTextW(GetDlgItem(form.Handle(), TfrmCalcStrSize::idEdit), L"Width");
  const int narrow = form.Width();
  SetWindowTextW(GetDlgItem(form.Handle(), TfrmCalcStrSize::idEdit), L"Width Width");
  // narrow was read before the text was doubled, so the second width must be larger.
  EXPECT_GT(narrow, 0);
  EXPECT_GT(form.Width(), narrow);
  // The result label always shows the same number that Width() returns.
  EXPECT_EQ(ControlText(form.Handle(), TfrmCalcStrSize::idResult), std::to_wstring(form.Width()));
  LOGFONTW bold{};
  // A negative lfHeight asks for a character height of 20 logical units rather than a cell height.
  bold.lfHeight = -20;
  bold.lfWeight = FW_BOLD;
  bold.lfItalic = TRUE;
  wcscpy(bold.lfFaceName, L"Tahoma");
  form.SetFont(bold);
  Pump();
  Screenshot(form.Handle(), Shot("strsize"));
  // Bold together with italic is shown as a set of both style names.
  EXPECT_EQ(ControlText(form.Handle(), TfrmCalcStrSize::idFontStyle), L"[fsBold, fsItalic]");
  form.Close();
}

// The generator names each instance after its tag, so test names end in "en" or "ru".
INSTANTIATE_TEST_SUITE_P(Languages, TextWindows, ::testing::Values(Lang{zplEnglish, "en"}, Lang{zplRussian, "ru"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace zelt::text
