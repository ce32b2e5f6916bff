// The search, checksum and text tool windows opened from the main menu of the real program, in
// both languages: each opens over the main window with its own title, closes, and the main
// window comes back.
#include <gtest/gtest.h>

#include "AppDriver.h"
#include "base/Utf.h"

namespace zelt::gui {
namespace {

// One tool window: the menu item's name and its expected title in each language, as UTF-8.
struct ToolWindowCase {
  const char* menuItem;
  const char* english;
  const char* russian;
};

// The windows are opened in this order. The last entry expects the same title in both languages.
const ToolWindowCase kToolWindows[] = {
    {"mnZelt_CRC32", "CRC [32-16]:   Cyclic redundancy check", "CRC [32-16]:   Циклический избыточный код"},
    {"mnZelt_CrcFile", "Cyclic redundancy code", "CRC:  Циклический избыточный код"},
    {"mnZelt_TextInFile", "Search text in a file", "Поиск текста в файле"},
    {"mnZelt_Duplicate", "Compare and duplicate files", "Сравнение и дубликаты файлов"},
    {"mnFileName_Dbl", "Duplicate file", "Повторяющийся файл"},
    {"mnZelt_OEM", "Converting “OEM” text to “ANSI”", "Преобразование текста “OEM” в “ANSI”"},
    {"mnZelt_Utf8", "Converting text file from ANSI code in UTF8 code",
     "Преобразование текстового файла из кода ANSI в код UTF8"},
    {"mnZelt_Ansi", "Converting text file from UTF8 code in ANSI code",
     "Преобразование текстового файла из кода UTF8 в код ANSI"},
    {"mnZelt_JSON", "Converting text file with JavaScript Object Notation",
     "Преобразование текстового файла в формате JavaScript Object Notation"},
    {"mnZelt_ZPL", "Calculate length “ZPL” text", "Вычислить длину “ZPL” текста"},
    {"mnZelt_SortRusText", "Sorting  (short string)", "Сортировка  (короткая строка)"},
    {"mnZelt_FirstChar", "Set first character to Uppercase", "Установить первый символ в верхний регистр"},
    {"mnZelt_TZ", "Checking “Identity card”", "Проверка “Удостоверение личности”"},
    {"mnZelt_Numbering", "Line numbering", "Нумерация строк"},
    {"mnZelt_CalcStrSize", "Calculate string size", "Calculate string size"},
};

class SearchTextWindows : public ::testing::TestWithParam<bool> {};

TEST_P(SearchTextWindows, OpenFromTheMenuWithTheirTitleAndGiveTheMainWindowBack) {
  const bool russian = GetParam();
  AppDriver app(russian ? "tool_windows_ru" : "tool_windows_en",
                {russian, russian ? "[Parameters]\r\nLanguage=1\r\n" : ""});
  ASSERT_TRUE(app.Start());
  RECT home;
  // The main window's position before any tool opens. After each tool closes, the main window must
  // return to it.
  GetWindowRect(app.MainWindow(), &home);
  for (const auto& c : kToolWindows) {
    // The window set is taken fresh for each case, so only that case's windows are closed.
    const auto before = app.WindowSet();
    HWND window = app.OpenFromMenu(c.menuItem);
    ASSERT_NE(window, nullptr) << c.menuItem;
    // The title is converted to UTF-8 to compare with the table's narrow strings.
    EXPECT_EQ(WideToUtf8(AppDriver::TextOf(window)), russian ? c.russian : c.english) << c.menuItem;
    EXPECT_TRUE(AppDriver::OnScreen(window)) << c.menuItem;
    AppDriver::SaveScreenIfAsked(std::string(c.menuItem) + (russian ? "_ru" : "_en"));
    // Closes every window opened since `before`, including any extra ones a tool opened.
    ASSERT_TRUE(app.CloseNewWindows(before)) << c.menuItem;
    // Only the top-left corner is compared, by polling until the main window is back.
    EXPECT_TRUE(AppDriver::WaitFor([&] {
      RECT now;
      GetWindowRect(app.MainWindow(), &now);
      return now.left == home.left && now.top == home.top;
    })) << "main window not back after " << c.menuItem;
  }
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Languages, SearchTextWindows, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
