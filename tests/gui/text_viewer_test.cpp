// The text viewer from the Module menu of the real program, in both languages: a UTF-8 and a
// code page 1251 file, find with Search Again and the continue question, saving as rich and
// plain text, Print without a printer, and a file that is not text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "base/Utf.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

enum { kMsgText = 101, kMsgYes = 102 };
// The viewer's menu commands.
enum { cmSave = 300, cmPrint, cmExplorer, cmProperties, cmClose, cmSelectAll, cmCopy, cmFind, cmAgain };
constexpr int kFindWhat = 0x480;  // the system find dialog's text box (edt1)

struct Texts {
  const wchar_t* caption;
  const wchar_t* notText;
  const wchar_t* empty;
  const wchar_t* notFound;
  const wchar_t* noPrinter;
};
const Texts kEnglish{L"View text file", L"The file is not a text", L"The search string cannot be empty",
                     L"Cannot find string «beetle».\r\n\r\nContinue search?\r\n", L"There is no printer to print on"};
const Texts kRussian{L"Просмотр текстового файла", L"Файл не текстовый", L"Строка для поиска не может быть пустой",
                     L"Не удается найти строку «beetle».\r\n\r\nПродолжить поиск?\r\n", L"Нет принтера для печати"};

// "Beetle и beetle.\r\nВторой beetle." in UTF-8 and in code page 1251. The search text is Latin:
// Wine's find dialog is an ANSI window, which holds no Cyrillic under an English code page.
const char kUtf8Text[] = "Beetle \xD0\xB8 beetle.\r\n\xD0\x92\xD1\x82\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB9 beetle.\r\n";
const char kAnsiText[] = "Beetle \xE8 beetle.\r\n\xC2\xF2\xEE\xF0\xEE\xE9 beetle.\r\n";

class TextViewer : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    russian_ = GetParam();
    app_ = std::make_unique<AppDriver>(russian_ ? "text_viewer_ru" : "text_viewer_en",
                                       AppOptions{russian_, russian_ ? "[Parameters]\r\nLanguage=1\r\n" : ""});
    ASSERT_TRUE(app_->Start());
  }
  void TearDown() override {
    PostMessageW(app_->MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app_->WaitForExit());
  }
  const Texts& T() const { return russian_ ? kRussian : kEnglish; }
  std::string Shot(const char* name) const { return std::string(name) + (russian_ ? "_ru" : "_en"); }

  HWND OpenWithFile(const char* menuItem, const std::wstring& file) {
    HWND dialog = app_->OpenFromMenu(menuItem);
    if (!dialog) return nullptr;
    const auto before = app_->WindowSet();
    AppDriver::AnswerOpenDialog(dialog, file);
    return app_->WaitNewWindow(before);
  }
  // The program's message window showing `text`, or null after the time-out.
  HWND WaitMessage(const std::wstring& text) {
    HWND message = nullptr;
    AppDriver::WaitFor([&] {
      message = app_->FindTopWindow(L"", L"TfrmZeltMsg");
      return message && AppDriver::TextOf(GetDlgItem(message, kMsgText)) == text;
    });
    return message && AppDriver::TextOf(GetDlgItem(message, kMsgText)) == text ? message : nullptr;
  }
  // Selection start, end and whether Search Again is on.
  std::vector<std::wstring> State(HWND viewer) { return SplitAt(app_->Query(viewer, winui::kQueryLines), L'\t'); }
  bool WaitSelection(HWND viewer, int start, int end) {
    return AppDriver::WaitFor([&] {
      const auto s = State(viewer);
      return s.size() == 3 && s[0] == std::to_wstring(start) && s[1] == std::to_wstring(end);
    });
  }
  void FindNext(HWND find, const std::wstring& text) {
    SendMessageTimeoutW(GetDlgItem(find, kFindWhat), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL,
                        5000, nullptr);
    PostMessageW(find, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(find, IDOK)));
  }
  void SaveAs(HWND viewer, const std::wstring& target) {
    const auto before = app_->WindowSet();
    PostMessageW(viewer, WM_COMMAND, cmSave, 0);
    HWND dialog = app_->WaitNewWindow(before);
    ASSERT_NE(dialog, nullptr);
    const std::wstring title = AppDriver::TextOf(dialog);
    AppDriver::AnswerOpenDialog(dialog, target);
    ASSERT_TRUE(AppDriver::WaitFor([&] { return !ReadBytes(target).empty(); })) << WideToUtf8(target) << " " << WideToUtf8(title);
  }

  bool russian_ = false;
  std::unique_ptr<AppDriver> app_;
};

TEST_P(TextViewer, Utf8FileFindSearchAgainContinueQuestionSaveAndPrint) {
  // A Latin name: Wine's save dialog faults in gdi32 on a proposed name in Cyrillic.
  const std::wstring file = app_->PathInFolder(L"beetles utf8.txt");
  WriteBytes(file, kUtf8Text);
  HWND viewer = OpenWithFile("mnZelt_ViewTextEx", file);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(AppDriver::TextOf(viewer), T().caption);
  std::wstring rich;
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (rich = app_->Query(viewer, winui::kQueryRichText)).find(L"Второй beetle.") != std::wstring::npos; }))
      << WideToUtf8(rich);
  EXPECT_EQ(State(viewer)[2], L"0");  // Search Again off until a search ran
  AppDriver::SaveScreenIfAsked(Shot("text_viewer_utf8"));

  // Find: "beetle" matches "Beetle" (0-6), then "beetle" (9-15), then the second line's (24-30).
  const auto before = app_->WindowSet();
  PostMessageW(viewer, WM_COMMAND, cmFind, 0);
  HWND find = app_->WaitNewWindow(before);
  ASSERT_NE(find, nullptr);
  ASSERT_NE(GetDlgItem(find, kFindWhat), nullptr);
  FindNext(find, L"beetle");
  ASSERT_TRUE(WaitSelection(viewer, 0, 6)) << WideToUtf8(app_->Query(viewer, winui::kQueryLines)) << " message: "
      << WideToUtf8(AppDriver::TextOf(GetDlgItem(app_->FindTopWindow(L"", L"TfrmZeltMsg"), kMsgText)));
  EXPECT_EQ(State(viewer)[2], L"1");
  AppDriver::SaveScreenIfAsked(Shot("text_viewer_find"));
  PostMessageW(viewer, WM_COMMAND, cmAgain, 0);
  ASSERT_TRUE(WaitSelection(viewer, 9, 15));
  FindNext(find, L"beetle");  // the same text: Find Next goes on
  ASSERT_TRUE(WaitSelection(viewer, 24, 30)) << WideToUtf8(app_->Query(viewer, winui::kQueryLines));
  // No more: the continue question; Yes finds the first one again.
  PostMessageW(viewer, WM_COMMAND, cmAgain, 0);
  HWND question = WaitMessage(T().notFound);
  ASSERT_NE(question, nullptr);
  AppDriver::SaveScreenIfAsked(Shot("text_viewer_continue"));
  PostMessageW(question, WM_COMMAND, kMsgYes, 0);
  ASSERT_TRUE(WaitSelection(viewer, 0, 6));
  // Blanks only: the error, and Search Again goes off.
  FindNext(find, L"   ");
  HWND error = WaitMessage(T().empty);
  ASSERT_NE(error, nullptr);
  ASSERT_TRUE(AppDriver::CloseAndWait(error));
  EXPECT_TRUE(AppDriver::WaitFor([&] { return State(viewer)[2] == L"0"; }));
  ASSERT_TRUE(AppDriver::CloseAndWait(find));

  // Save as rich text and as plain text: the plain text keeps the file's encoding and lines.
  const std::wstring rtf = app_->PathInFolder(L"saved.rtf"), txt = app_->PathInFolder(L"saved.txt");
  SaveAs(viewer, rtf);
  EXPECT_EQ(ReadBytes(rtf).substr(0, 5), "{\\rtf");
  SaveAs(viewer, txt);
  EXPECT_EQ(ReadBytes(txt), kUtf8Text);

  // No printer under Wine: a clear message, nothing else.
  PostMessageW(viewer, WM_COMMAND, cmPrint, 0);
  HWND printMessage = WaitMessage(T().noPrinter);
  ASSERT_NE(printMessage, nullptr);
  AppDriver::SaveScreenIfAsked(Shot("text_viewer_print"));
  ASSERT_TRUE(AppDriver::CloseAndWait(printMessage));

  // Moved and resized, the next viewer opens at the same place and size.
  SetWindowPos(viewer, nullptr, 40, 30, 500, 300, SWP_NOZORDER);
  RECT was{};
  GetWindowRect(viewer, &was);
  ASSERT_TRUE(AppDriver::CloseAndWait(viewer));
  viewer = OpenWithFile("mnZelt_ViewText", file);
  ASSERT_NE(viewer, nullptr);
  RECT now{};
  ASSERT_TRUE(AppDriver::WaitFor([&] { GetWindowRect(viewer, &now); return EqualRect(&was, &now) != FALSE; }))
      << now.left << "," << now.top << " " << now.right - now.left << "x" << now.bottom - now.top;
  ASSERT_TRUE(AppDriver::CloseAndWait(viewer));
}

TEST_P(TextViewer, AnsiFileReadsAsCyrillicAndBinaryIsNotText) {
  // The main window wrote the prefix pages into its temporary folder while it set itself up.
  std::wstring temp = app_->Query(app_->MainWindow(), winui::kQueryTempFolder);
  ASSERT_FALSE(temp.empty());
  if (temp.back() != L'\\') temp += L'\\';
  const std::string title = ReadBytes(temp + L"title.html"), data = ReadBytes(temp + L"data.html");
  EXPECT_EQ(std::count(title.begin(), title.end(), '\n'), 17);
  EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 464);
  EXPECT_NE(data.find("\xCF\xF0\xE8\xF1\xF2\xE0\xE2\xEA\xE8"), std::string::npos);  // "Приставки" in code page 1251

  const std::wstring file = app_->PathInFolder(L"жуки ansi.txt");
  WriteBytes(file, kAnsiText);
  HWND viewer = OpenWithFile("mnZelt_ViewText", file);
  ASSERT_NE(viewer, nullptr);
  std::wstring rich;
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (rich = app_->Query(viewer, winui::kQueryRichText)).find(L"Beetle и beetle.") != std::wstring::npos; }))
      << WideToUtf8(rich);
  AppDriver::SaveScreenIfAsked(Shot("text_viewer_1251"));
  // The secondary button over the text: the pop-up with Select All and Copy.
  HWND edit = FindWindowExW(viewer, nullptr, L"RichEdit20W", nullptr);
  ASSERT_NE(edit, nullptr);
  RECT r{};
  GetWindowRect(edit, &r);
  PostMessageW(viewer, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(r.left + 60, r.top + 40));
  HWND popup = nullptr;
  ASSERT_TRUE(AppDriver::WaitFor([&] {
    popup = FindWindowW(L"#32768", nullptr);
    return popup && IsWindowVisible(popup);
  }));
  AppDriver::SaveScreenIfAsked(Shot("text_viewer_popup"));
  PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindowVisible(popup); }));
  ASSERT_TRUE(AppDriver::CloseAndWait(viewer));

  const std::wstring binary = app_->PathInFolder(L"binary.bin");
  WriteBytes(binary, std::string("MZ\x90\0\x03\0\0\0\x04\0", 10));
  HWND dialog = app_->OpenFromMenu("mnZelt_ViewText");
  ASSERT_NE(dialog, nullptr);
  AppDriver::AnswerOpenDialog(dialog, binary);
  HWND message = WaitMessage(T().notText);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(app_->FindTopWindow(T().caption), nullptr);  // no viewer opened
  AppDriver::SaveScreenIfAsked(Shot("text_viewer_not_text"));
  ASSERT_TRUE(AppDriver::CloseAndWait(message));
}

// The viewing window with the real browser control: it opens, shows the page or the notice,
// and closes without hanging.
TEST_P(TextViewer, ViewingWindowOpensAndClosesWithTheRealControl) {
  const std::wstring page = app_->PathInFolder(L"страница с пробелом.html");
  WriteBytes(page, "<html><body><p>page</p></body></html>");
  HWND viewing = OpenWithFile("mnZelt_Viewing", page);
  ASSERT_NE(viewing, nullptr);
  const std::wstring caption = AppDriver::TextOf(viewing);
  EXPECT_NE(caption.find(russian_ ? L": Просмотр" : L": Viewing"), std::wstring::npos) << WideToUtf8(caption);
  // The wait label goes at the first activation, whatever the control can do.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindowVisible(GetDlgItem(viewing, 100)); }));
  // Wine has no engine to render with: the shared notice replaces the page.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return IsWindowVisible(GetDlgItem(viewing, 101)) != FALSE; }, 30000));
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(viewing, 101)), russian_ ? L"Веб-браузер недоступен" : L"The web browser is not available");
  AppDriver::SaveScreenIfAsked(Shot("viewing_window"));
  ASSERT_TRUE(AppDriver::CloseAndWait(viewing));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextViewer, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace zelt::gui
