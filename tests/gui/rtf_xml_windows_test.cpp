// The RTF information window, XML building from INI files and the XML viewer and web view,
// opened from the Components menu of the real program in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDriver.h"
#include "base/Utf.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

// Takes the path by value and turns every forward slash into a backslash, so "Z:/src/tests/"
// becomes "Z:\src\tests\"; the drive letter has to be part of the argument already.
std::wstring WindowsPath(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}
// The fixture folder as a Windows path on drive Z:, ending in a backslash so that names such as
// L"rtf\\lo_full.rtf" can simply be appended.
const std::wstring kFixtures = WindowsPath(L"Z:" + Utf8ToWide(std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/devaids/"));

// The captions and messages the program shows in one language; T() returns the English or the
// Russian set according to the test parameter.
struct Texts {
  const wchar_t* rtfCaption;
  const wchar_t* docCaption;
  const wchar_t* notFound;
  const wchar_t* buildCaption;
  const wchar_t* invalid;
  const wchar_t* viewCaption;
  const wchar_t* webCaption;
  const wchar_t* noBrowser;
  const wchar_t* reload;
};
// The program's message window: its text and its Yes button.
enum { kMsgText = 101, kMsgYes = 102 };

// Initialised in field order, so each string must stay at the position of its field; the view and
// web captions are the same text.
const Texts kEnglish{L"«Rich Text Format» file properties", L"«Microsoft Word» file properties",
                     L"Not found source data",
                     L"“eXtensible Markup Language” building from “Initialization file”",
                     L"Invalid identifier value syntax", L"Viewing  «eXtensible Markup Language»  file",
                     L"Viewing  «eXtensible Markup Language»  file", L"The web browser is not available",
                     L"The update will take place after the reboot.\r\n\r\nReload?"};
const Texts kRussian{L"Свойства файла «Rich Text Format»", L"Свойства файла «Microsoft Word»",
                     L"Не найдены исходные данные",
                     L"Создание  “eXtensible Markup Language” из “Файла инициализации”",
                     L"Неверный синтаксис значения идентификатора", L"Просмотр  «eXtensible Markup Language»  файла",
                     L"Просмотр  «eXtensible Markup Language»  файла", L"Веб-браузер недоступен",
                     L"Обновление произойдет после перезагрузки.\r\n\r\nПерезагрузить?"};

// Each test starts its own program and TearDown posts WM_CLOSE to its main window and waits for it
// to exit, so no window or setting carries over between tests. The parameter picks the language:
// true runs the Russian build with a "[Parameters] Language=1" text in its options, false runs
// English with an empty one.
class RtfXmlWindows : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    russian_ = GetParam();
    app_ = std::make_unique<AppDriver>(russian_ ? "rtf_xml_ru" : "rtf_xml_en",
                                       AppOptions{russian_, russian_ ? "[Parameters]\r\nLanguage=1\r\n" : ""});
    ASSERT_TRUE(app_->Start());
  }
  void TearDown() override {
    PostMessageW(app_->MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app_->WaitForExit());
  }
  // Every comparison with program text goes through this, so an English and a Russian run check
  // the same cases.
  const Texts& T() const { return russian_ ? kRussian : kEnglish; }
  std::string Shot(const char* name) const { return std::string(name) + (russian_ ? "_ru" : "_en"); }

  // Runs a menu command that asks for a file first and answers with `file`; the window it opens.
  HWND OpenWithFile(const char* menuItem, const std::wstring& file) {
    // OpenFromMenu hands back the open dialog the menu command raises first, not the window that
    // follows; with no dialog the helper returns nullptr.
    HWND dialog = app_->OpenFromMenu(menuItem);
    if (!dialog) return nullptr;
    // Taken after the dialog exists, so the dialog itself does not count as new and WaitNewWindow
    // returns the window that opens once the file is answered.
    const auto before = app_->WindowSet();
    AppDriver::AnswerOpenDialog(dialog, file);
    return app_->WaitNewWindow(before);
  }
  // Answers the open or save dialog a window shows itself.
  void AnswerNextDialog(const std::set<HWND>& before, const std::wstring& file, int filterIndex = 0) {
    // The caller snapshots the window set before the action that raises the dialog. A failed
    // ASSERT here only leaves this helper, and the test goes on.
    HWND dialog = app_->WaitNewWindow(before);
    ASSERT_NE(dialog, nullptr);
    if (filterIndex > 0) {
      HWND types = GetDlgItem(dialog, 0x470);  // the file-type box
      ASSERT_NE(types, nullptr);
      // filterIndex counts from 1 and 0 keeps the default filter; the combo box counts from 0, so
      // filter 2 selects item 1.
      SendMessageTimeoutW(types, CB_SETCURSEL, static_cast<WPARAM>(filterIndex - 1), 0, SMTO_NORMAL, 5000, nullptr);
      // As a user's choice does: the dialog takes the new filter item on CBN_SELENDOK.
      for (WORD code : {CBN_SELCHANGE, CBN_SELENDOK})
        SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(0x470, code), reinterpret_cast<LPARAM>(types),
                            SMTO_NORMAL, 5000, nullptr);
    }
    AppDriver::AnswerOpenDialog(dialog, file);
  }

  bool russian_ = false;
  std::unique_ptr<AppDriver> app_;
};

TEST_P(RtfXmlWindows, RtfInformationShowsPropertiesOrTheNotFoundMessage) {
  HWND window = OpenWithFile("mnComp_RichEditInfo", kFixtures + L"rtf\\lo_full.rtf");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(AppDriver::TextOf(window), T().rtfCaption);
  std::vector<std::wstring> lines;
  ASSERT_TRUE(AppDriver::WaitFor([&] {
    lines = SplitAt(app_->Query(window, winui::kQueryLines), L'\n');
    // The query is polled until its first line reads "111"; `lines` keeps the last answer so a
    // timeout still reports what was seen.
    return !lines.empty() && lines[0] == L"111";
  })) << (lines.empty() ? L"" : lines[0]);
  // No statistics in this file; the custom properties sorted by name, yes/no in the language.
  const std::vector<std::wstring> expected = {
      L"111", L"--", std::wstring(L"Approved\t") + (russian_ ? L"Да" : L"Yes"), L"Budget\t1250",
      std::wstring(L"Draft\t") + (russian_ ? L"Нет" : L"No"), L"Project\tZelt tools", L"--"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(window, 300)), L"Annual report");  // the title field
  AppDriver::SaveScreenIfAsked(Shot("rtf_info_general"));
  for (int tab : {1, 2}) {
    // Tabs 1 and 2 are the statics 101 and 102, clicked through STN_CLICKED; each shows pane 113
    // or 114. The WaitFor result is not checked, so the screenshot is taken even if the pane never
    // appears.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(100 + tab, STN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, 100 + tab)));
    AppDriver::WaitFor([&] { return IsWindowVisible(GetDlgItem(window, tab == 1 ? 113 : 114)) != FALSE; });
    AppDriver::SaveScreenIfAsked(Shot(tab == 1 ? "rtf_info_statistics" : "rtf_info_custom"));
  }
  ASSERT_TRUE(AppDriver::CloseAndWait(window));

  // A binary Word file: only the message, no tabs.
  const std::wstring doc = app_->PathInFolder(L"binary.doc");
  // The explicit length of 16 is needed because the literal holds zero bytes, and a plain
  // std::string would stop at the first of them.
  WriteBytes(doc, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0{\\inf", 16));
  window = OpenWithFile("mnComp_RichEditInfo", doc);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(AppDriver::TextOf(window), T().docCaption);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return AppDriver::TextOf(GetDlgItem(window, 110)) == T().notFound; }));
  // Only the first line of the answer is checked here: "000" for this file against "111" for the
  // RTF file above.
  EXPECT_EQ(SplitAt(app_->Query(window, winui::kQueryLines), L'\n')[0], L"000");
  AppDriver::SaveScreenIfAsked(Shot("rtf_info_not_found"));
  ASSERT_TRUE(AppDriver::CloseAndWait(window));
}

TEST_P(RtfXmlWindows, XmlBuildingMarksBadNamesAndWritesUtf8AndUtf16) {
  const auto before = app_->WindowSet();
  HWND window = app_->OpenFromMenu("mnComp_Xml_Build");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(AppDriver::TextOf(window), T().buildCaption);
  // The snapshot is taken after the build window is open, so the new window awaited is the open
  // dialog the window raises itself.
  AnswerNextDialog(app_->WindowSet(), kFixtures + L"ini\\bad_names.ini");
  std::wstring rich;
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (rich = app_->Query(window, winui::kQueryRichText)).find(T().invalid) != std::wstring::npos; }));
  EXPECT_NE(rich.find(std::wstring(L"FF0000\tI\t")), std::wstring::npos) << rich;  // red italic mark
  // The first character of the lines answer reflects the GO button: "0" while the names are
  // invalid, "1" once a good file is loaded.
  EXPECT_EQ(app_->Query(window, winui::kQueryLines).substr(0, 1), L"0");  // GO disabled
  AppDriver::SaveScreenIfAsked(Shot("xml_build_invalid"));

  // A good file, then GO in UTF-16 and in UTF-8.
  const std::wstring source = app_->PathInFolder(L"cyr.ini");
  // The fixture is copied into the program's folder and opened from there.
  WriteBytes(source, ReadBytes(kFixtures + L"ini\\cyr_1251.ini"));
  auto dialogs = app_->WindowSet();
  // Button 100 asks for the source file; its dialog is answered with the copied INI.
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), 0);
  AnswerNextDialog(dialogs, source);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return app_->Query(window, winui::kQueryLines).substr(0, 1) == L"1"; }));
  AppDriver::SaveScreenIfAsked(Shot("xml_build_valid"));
  const std::wstring utf16 = app_->PathInFolder(L"out16.xml"), utf8 = app_->PathInFolder(L"out8.xml");
  // GO (button 101) runs twice: filter 2 with the UTF-16 target, then filter 1 with UTF-8. Each
  // pass waits until its file has content before the next click.
  for (const auto& [target, filter] : {std::pair{utf16, 2}, std::pair{utf8, 1}}) {
    dialogs = app_->WindowSet();
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), 0);
    AnswerNextDialog(dialogs, target, filter);
    ASSERT_TRUE(AppDriver::WaitFor([&] { return !ReadBytes(target).empty(); })) << WideToUtf8(target);
  }
  // UTF-16 little-endian output starts with the FF FE byte order mark, then '<' as the two bytes
  // '<' and zero.
  EXPECT_EQ(ReadBytes(utf16).substr(0, 4), std::string("\xFF\xFE<\0", 4));
  const std::string xml8 = ReadBytes(utf8);
  // The UTF-8 output starts with the three-byte EF BB BF mark, and the Cyrillic text from the 1251
  // source must come out as UTF-8.
  EXPECT_EQ(xml8.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(xml8.find("<Quote>«цитата» № 5</Quote>"), std::string::npos) << xml8;

  // A read-only target stays as it is: the file-exists dialog can only make a numbered copy.
  const std::wstring locked = app_->PathInFolder(L"locked.xml");
  WriteBytes(locked, "old");
  // Made read-only so that the save cannot overwrite it; the file-exists dialog must then fall
  // back to a numbered copy.
  SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  dialogs = app_->WindowSet();
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), 0);
  AnswerNextDialog(dialogs, locked);
  HWND exists = nullptr;
  ASSERT_TRUE(AppDriver::WaitFor([&] {
    // The file-exists dialog is recognised as any enabled top window holding control 90; if
    // several match, the last one found is used.
    for (HWND w : app_->TopWindows())
      if (GetDlgItem(w, 90) && IsWindowEnabled(w)) exists = w;
    return exists != nullptr;
  }));
  AppDriver::SaveScreenIfAsked(Shot("xml_build_exists"));
  PostMessageW(exists, WM_COMMAND, MAKEWPARAM(90, BN_CLICKED), 0);
  const std::wstring copy = app_->PathInFolder(L"locked (Copy 1).xml");
  ASSERT_TRUE(AppDriver::WaitFor([&] { return !ReadBytes(copy).empty(); }));
  EXPECT_EQ(ReadBytes(locked), "old");
  // The read-only attribute is cleared again before the windows are closed.
  SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(app_->CloseNewWindows(before));
}

TEST_P(RtfXmlWindows, XmlViewerColoursReRendersAndKeepsItsSettings) {
  const std::wstring file = app_->PathInFolder(L"view.xml");
  // One sample of each coloured class: markup, names, a namespace value, another attribute value,
  // element text and a comment.
  WriteBytes(file, "<?xml version=\"1.0\"?>\r\n<root xmlns:a=\"http://x/\" b=\"s\">\r\n<!-- note -->\r\n"
                   "<item>text</item><empty/></root>\r\n");
  const auto before = app_->WindowSet();
  HWND window = app_->OpenFromMenu("mnComp_Xml_View");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(AppDriver::TextOf(window), T().viewCaption);
  AnswerNextDialog(app_->WindowSet(), file);
  // The caption changes to the file name only once the file has been loaded, so this wait orders
  // the colour checks after the load.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return AppDriver::TextOf(window) == L"XML: view.xml"; }));
  std::wstring rich;
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (rich = app_->Query(window, winui::kQueryRichText)).find(L"item") != std::wstring::npos; }));
  // Markup blue, names maroon, the namespace value red, other values fuchsia, text black, the
  // comment olive bold italic; all in Courier New 10.
  for (const wchar_t* run : {L"0000FF\t\t10\t<", L"800000\t\t10\titem", L"FF0000\t\t10\thttp://x/",
                             L"FF00FF\t\t10\ts", L"000000\t\t10\ttext", L"808000\tBI\t10\t<!-- note -->"})
    EXPECT_NE(rich.find(run), std::wstring::npos) << WideToUtf8(run) << "\n" << WideToUtf8(rich);
  AppDriver::SaveScreenIfAsked(Shot("xml_view"));

  // A new size re-renders without reading the file again.
  HWND size = GetDlgItem(window, 102);
  // CB_SETCURSEL sends no notification, so the CBN_SELCHANGE a user's choice would cause is sent
  // by hand.
  SendMessageTimeoutW(size, CB_SETCURSEL, 4, 0, SMTO_NORMAL, 5000, nullptr);  // 12
  SendMessageTimeoutW(window, WM_COMMAND, MAKEWPARAM(102, CBN_SELCHANGE), reinterpret_cast<LPARAM>(size), SMTO_NORMAL,
                      5000, nullptr);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return app_->Query(window, winui::kQueryRichText).find(L"\t12\titem") != std::wstring::npos; }));
  // The first tab field of the lines answer counts file reads; it stays at 1 because a size change
  // renders again from memory.
  EXPECT_EQ(SplitAt(app_->Query(window, winui::kQueryLines), L'\t')[0], L"1");  // one read

  // A new indentation asks first; yes reads the file again.
  HWND indent = GetDlgItem(window, 103);
  SendMessageTimeoutW(indent, CB_SETCURSEL, 3, 0, SMTO_NORMAL, 5000, nullptr);
  // Posted rather than sent: the handler brings up a question window, and the test must stay free
  // to find and answer that window.
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(103, CBN_SELCHANGE), reinterpret_cast<LPARAM>(indent));
  HWND question = nullptr;
  ASSERT_TRUE(AppDriver::WaitFor([&] {
    question = app_->FindTopWindow(L"", L"TfrmZeltMsg");
    return question && AppDriver::TextOf(GetDlgItem(question, kMsgText)) == T().reload;
  })) << (question ? WideToUtf8(AppDriver::TextOf(GetDlgItem(question, kMsgText))) : "no question");
  AppDriver::SaveScreenIfAsked(Shot("xml_view_question"));
  PostMessageW(question, WM_COMMAND, kMsgYes, 0);
  // Yes makes the viewer read the file again, so the read count goes from 1 to 2.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return SplitAt(app_->Query(window, winui::kQueryLines), L'\t')[0] == L"2"; }));

  // The style dialog opens over the viewer; text in red, Set re-renders.
  auto dialogs = app_->WindowSet();
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(104, BN_CLICKED), 0);
  HWND styles = app_->WaitNewWindow(dialogs);
  ASSERT_NE(styles, nullptr);
  EXPECT_EQ(WideToUtf8(AppDriver::TextOf(styles)), russian_ ? "Параметры шрифта" : "Font parameters");
  AppDriver::SaveScreenIfAsked(Shot("xml_font"));
  HWND textColour = GetDlgItem(styles, 403);  // the colour box of the "Text" row
  // The check below expects the text run in FF0000, so item 9 of the colour box is taken as red.
  SendMessageTimeoutW(textColour, CB_SETCURSEL, 9, 0, SMTO_NORMAL, 5000, nullptr);
  SendMessageTimeoutW(styles, WM_COMMAND, MAKEWPARAM(403, CBN_SELCHANGE), reinterpret_cast<LPARAM>(textColour),
                      SMTO_NORMAL, 5000, nullptr);
  PostMessageW(styles, WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), 0);  // Set
  ASSERT_TRUE(AppDriver::WaitFor([&] { return app_->Query(window, winui::kQueryRichText).find(L"FF0000\t\t12\ttext") != std::wstring::npos; }));
  ASSERT_TRUE(app_->CloseNewWindows(before));

  // The settings are written when the program ends.
  PostMessageW(app_->MainWindow(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(app_->WaitForExit());
  const std::string settings = ReadBytes(app_->PathInFolder(L"ZeltUnitType.ini"));
  EXPECT_NE(settings.find("[XML]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Parameters=0C0109090D330C03"), std::string::npos) << settings;
  // Started again because TearDown posts WM_CLOSE to a running program and waits for it to exit.
  ASSERT_TRUE(app_->Start());  // for TearDown
}

TEST_P(RtfXmlWindows, XmlWebViewWithoutBrowserShowsTheNoticeAndCloses) {
  const std::wstring file = app_->PathInFolder(L"web.xml");
  WriteBytes(file, "<a>b</a>");
  const auto before = app_->WindowSet();
  HWND window = app_->OpenFromMenu("mnComp_Xml_Web");
  ASSERT_NE(window, nullptr);
  AnswerNextDialog(app_->WindowSet(), file);
  // A longer 30-second wait than elsewhere before the notice in control 102 becomes visible.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return IsWindowVisible(GetDlgItem(window, 102)) != FALSE; }, 30000));
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(window, 102)), T().noBrowser);
  AppDriver::SaveScreenIfAsked(Shot("xml_web"));
  ASSERT_TRUE(AppDriver::CloseAndWait(window));
  ASSERT_TRUE(app_->CloseNewWindows(before));
}

// Each test runs twice: with false (English) and with true (Russian).
INSTANTIATE_TEST_SUITE_P(Languages, RtfXmlWindows, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
