// The small dialogs and notices the Common and Help menus open, through the real program in
// both languages: About (from the menu, F1, the system menu and the caption), the running
// copy, comment and password, the separators, English only, please wait, font options,
// notation and loaded icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "base/Utf.h"

namespace zelt::gui {
namespace {

constexpr int kConfirm = 90;          // the framed dialogs' confirm button
constexpr UINT kAboutCommand = 2024;  // "&About..." of every system menu

std::vector<HWND> ChildrenOfClass(HWND window, const wchar_t* className) {
  std::vector<HWND> found;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    wchar_t cls[32] = L"";
    GetClassNameW(c, cls, 31);
    if (lstrcmpiW(cls, className) == 0) found.push_back(c);
  }
  return found;
}

std::wstring AllTexts(HWND window) {
  std::wstring all;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all += AppDriver::TextOf(c) + L"\n";
  return all;
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

std::wstring ClassOf(HWND hwnd) {
  wchar_t cls[64] = L"";
  GetClassNameW(hwnd, cls, 63);
  return cls;
}

bool EscCloses(HWND window) {
  AppDriver::PressKey(window, VK_ESCAPE);
  return AppDriver::WaitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

void SetText(HWND edit, const std::wstring& text) {
  SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 5000, nullptr);
}

class SmallDialogs : public ::testing::TestWithParam<bool> {
 protected:
  // One program per language for the whole suite: each test opens and closes its own windows.
  static void TearDownTestSuite() { EXPECT_TRUE(SharedApp::EndAll()); }
  void SetUp() override {
    russian_ = GetParam();
    app_ = &SharedApp::Get(russian_ ? "small_dialogs_ru" : "small_dialogs_en",
                           AppOptions{russian_, russian_ ? "[Parameters]\r\nLanguage=1\r\nBeep=0\r\n"
                                                         : "[Parameters]\r\nBeep=0\r\n"});
    ASSERT_TRUE(app_->Running());
  }
  void TearDown() override { EXPECT_TRUE(SharedApp::Release(*app_)); }
  const wchar_t* L10n(const wchar_t* en, const wchar_t* ru) const { return russian_ ? ru : en; }
  void Shot(const std::string& name) const { AppDriver::SaveScreenIfAsked(name + (russian_ ? "_ru" : "_en")); }
  // Confirms a framed dialog and returns the window that appears then (a message).
  HWND Confirm(HWND dialog) const {
    const auto before = app_->WindowSet();
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(kConfirm, BN_CLICKED), 0);
    return app_->WaitNewWindow(before, 5000);
  }
  bool russian_ = false;
  AppDriver* app_ = nullptr;
};

// The About box comes from the menu, F1, the system menu's "About..." and a double click on
// a caption; after its entry it stands centred on the work area or in the main window.
TEST_P(SmallDialogs, AboutBoxFromEveryWayIn) {
  HWND main = app_->MainWindow();
  const struct {
    const char* how;
    std::function<void()> open;
  } ways[] = {
      {"menu", [&] { app_->PostCommand(AppDriver::CommandOf("mnAboutMain")); }},
      {"F1", [&] { AppDriver::PressKey(main, VK_F1); }},
      {"system menu", [&] { PostMessageW(main, WM_SYSCOMMAND, kAboutCommand, 0); }},
  };
  for (const auto& way : ways) {
    const bool first = &way == &ways[0];
    const auto before = app_->WindowSet();
    way.open();
    HWND about = app_->WaitNewWindow(before);
    ASSERT_NE(about, nullptr) << way.how;
    EXPECT_EQ(ClassOf(about), L"TfrmAbout") << way.how;
    EXPECT_EQ(AppDriver::TextOf(about), L10n(L"About for ”ZeltUnitType”...", L"О ”ZeltUnitType”...")) << way.how;
    const std::wstring texts = AllTexts(about);
    for (const wchar_t* part : {L"ZeltUnitType", L"6.6.6", L"© 2004-2019", L" bit, ", L" MHz", L"SysInfo..."})
      EXPECT_TRUE(Contains(texts, part)) << way.how << ": " << WideToUtf8(part);
    // The test runs the program of its own build: a 64-bit one says "64 bit" (Wine's 64-bit
    // prefix is a 64-bit system).
    if (sizeof(void*) == 8) {
      EXPECT_TRUE(Contains(texts, L"64 bit, ")) << way.how;
    }
    EXPECT_TRUE(Contains(texts, L10n(L"Close", L"Закрыть")));
    // The beta label exists but is not shown.
    bool betaShown = false;
    for (HWND c = GetWindow(about, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (AppDriver::TextOf(c) == L" BETA") betaShown = IsWindowVisible(c) != FALSE;
    EXPECT_FALSE(betaShown);
    // The entry movement ends on screen, centred on the work area or in the main window.
    RECT work{}, main{}, box{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(app_->MainWindow(), &main);
    const auto centred = [](const RECT& outer, const RECT& inner) {
      const long dx = (outer.left + outer.right) - (inner.left + inner.right);
      const long dy = (outer.top + outer.bottom) - (inner.top + inner.bottom);
      return dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;
    };
    EXPECT_TRUE(AppDriver::WaitFor([&] {
      GetWindowRect(about, &box);
      return centred(work, box) || centred(main, box);
    })) << way.how << " at " << box.left << "," << box.top;
    // The speed measurement gave the process its own priority back.
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, app_->ProcessId());
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(GetPriorityClass(process), static_cast<DWORD>(NORMAL_PRIORITY_CLASS)) << way.how;
    CloseHandle(process);
    if (first) Shot("about");
    // F1 in the About box does not open a second one.
    AppDriver::PressKey(about, VK_F1);
    const auto now = app_->SettledWindowSet();
    EXPECT_EQ(std::count_if(now.begin(), now.end(), [&](HWND h) { return !before.count(h); }), 1) << way.how;
    EXPECT_TRUE(EscCloses(about)) << way.how;
  }
  // A double click on a tool window's caption opens it too.
  HWND note = app_->OpenFromMenu("mnNotation");
  ASSERT_NE(note, nullptr);
  const auto before = app_->WindowSet();
  PostMessageW(note, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  HWND about = app_->WaitNewWindow(before);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(ClassOf(about), L"TfrmAbout");
  EXPECT_TRUE(EscCloses(about));
  EXPECT_TRUE(EscCloses(note));
}

TEST_P(SmallDialogs, RunningNoticeFromTheMenu) {
  HWND notice = app_->OpenFromMenu("mnRunning");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(ClassOf(notice), L"TfrmRunning");
  EXPECT_TRUE(Contains(AllTexts(notice), L10n(L"Close", L"Закрыть")));
  Shot("running");
  EXPECT_TRUE(EscCloses(notice));
}

// What the comment-and-password box refuses, what it clears, and what it returns.
TEST_P(SmallDialogs, CommentAndPasswordBox) {
  struct Case {
    std::wstring comment, password, confirmation;
    std::vector<std::wstring> messagesEn, messagesRu;  // empty: accepted
    bool commentCleared, passwordCleared;
  };
  const Case cases[] = {
      {L"\r\n\r\n", L"", L"", {L"The comment string can not be empty"}, {L"Строка комментария не может быть пустой"}, true, false},
      {L"note", L"abc", L"abd", {L"Passwords do not match"}, {L"Пароли не совпадают"}, false, true},
      {L"  ", L"   ", L"   ",
       {L"The comment string can not be empty", L"The password cannot be empty"},
       {L"Строка комментария не может быть пустой", L"Пароль не может быть пустой строкой"}, true, true},
      {L"", L"", L"", {}, {}, false, false},
      {L"a", L"secret", L"secret", {}, {}, false, false},
  };
  for (const Case& c : cases) {
    HWND box = app_->OpenFromMenu("mnComPsw_Comment");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ClassOf(box), L"TfrmCmntPswrd");
    const std::wstring texts = AllTexts(box);
    EXPECT_TRUE(Contains(texts, L10n(L" Comment \n", L" Комментарий \n")));
    EXPECT_TRUE(Contains(texts, L10n(L" Password \n", L" Пароль \n")));
    const auto edits = ChildrenOfClass(box, L"Edit");
    ASSERT_EQ(edits.size(), 3u);  // comment, password, confirmation
    if (c.comment == L"note") Shot("comment_password");
    SetText(edits[0], c.comment);
    SetText(edits[1], c.password);
    SetText(edits[2], c.confirmation);
    HWND answer = Confirm(box);
    ASSERT_NE(answer, nullptr);
    const std::wstring said = AllTexts(answer);
    const auto& messages = russian_ ? c.messagesRu : c.messagesEn;
    if (messages.empty()) {
      EXPECT_FALSE(IsWindow(box) && IsWindowVisible(box));
      EXPECT_TRUE(Contains(said, L"Password = " + c.password)) << WideToUtf8(said);
      EXPECT_TRUE(Contains(said, L"Comment = " + c.comment));
      EXPECT_TRUE(AppDriver::CloseAndWait(answer));
      continue;
    }
    for (const auto& m : messages) EXPECT_TRUE(Contains(said, m)) << WideToUtf8(said);
    EXPECT_TRUE(AppDriver::CloseAndWait(answer));
    EXPECT_EQ(AppDriver::TextOf(edits[0]).empty(), c.commentCleared || c.comment.empty());
    EXPECT_EQ(AppDriver::TextOf(edits[1]).empty(), c.passwordCleared || c.password.empty());
    EXPECT_EQ(AppDriver::TextOf(edits[2]).empty(), c.passwordCleared || c.confirmation.empty());
    EXPECT_TRUE(EscCloses(box));
  }
}

// The five separator commands: each notice names its separator, shows the character in the
// description and, in Russian, is wider by the kind's widening.
TEST_P(SmallDialogs, SeparatorNotices) {
  const struct {
    const char* command;
    const wchar_t *en, *ru;
    int widening;
  } kinds[] = {
      {"mnSep_Date", L"Date separator", L"Разделитель даты", 0},
      {"mnSep_Time", L"Time separator", L"Разделитель времени", 66},
      {"mnSep_Decimal", L"Decimal separator", L"Десятичный разделитель", 141},
      {"mnSep_Thousand", L"Thousand separator", L"Разделитель тысяч", 0},
      {"mnSep_List", L"List separator", L"Разделитель списка", 13},
  };
  int dateWidth = 0;
  for (const auto& kind : kinds) {
    HWND notice = app_->OpenFromMenu(kind.command);
    ASSERT_NE(notice, nullptr) << kind.command;
    EXPECT_EQ(ClassOf(notice), L"TfrmSeparator");
    const std::wstring texts = AllTexts(notice);
    EXPECT_TRUE(Contains(texts, std::wstring(L10n(kind.en, kind.ru)) + L"\n")) << kind.command;
    EXPECT_TRUE(Contains(texts, L10n(L" - it's necessary «", L" - необходимо «"))) << kind.command;
    EXPECT_TRUE(Contains(texts, L10n(L"Standard separator specified in the ", L"Стандартный разделитель, указан в ")));
    EXPECT_TRUE(Contains(texts, L10n(L"Control panel", L"Панели управления")));
    RECT r{};
    GetWindowRect(notice, &r);
    if (!dateWidth) dateWidth = r.right - r.left;
    EXPECT_EQ(r.right - r.left - dateWidth, russian_ ? kind.widening : 0) << kind.command;
    if (std::string(kind.command) == "mnSep_Decimal") Shot("separator_decimal");
    EXPECT_TRUE(EscCloses(notice)) << kind.command;
  }
}

// Russian texts whatever the interface language; "OK" only once the switch was changed.
TEST_P(SmallDialogs, EnglishOnlyNotice) {
  HWND notice = app_->OpenFromMenu("mnOnlyEnglish");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(ClassOf(notice), L"TfrmOnlyEng");
  const std::wstring texts = AllTexts(notice);
  for (const wchar_t* part : {L"Результат работы программы сохраняется только на \n", L"английском\n", L" языке\n",
                              L"Показывать это сообщение вновь\n", L"Закрыть\n"})
    EXPECT_TRUE(Contains(texts, part));
  HWND ok = GetDlgItem(notice, kConfirm);
  EXPECT_FALSE(IsWindowEnabled(ok));
  HWND label = nullptr;
  for (HWND c = GetWindow(notice, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (AppDriver::TextOf(c) == L"Показывать это сообщение вновь") label = c;
  ASSERT_NE(label, nullptr);
  PostMessageW(notice, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), STN_CLICKED), reinterpret_cast<LPARAM>(label));
  EXPECT_TRUE(AppDriver::WaitFor([&] { return IsWindowEnabled(ok) != FALSE; }));
  Shot("only_english");
  PostMessageW(notice, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), STN_CLICKED), reinterpret_cast<LPARAM>(label));
  EXPECT_TRUE(AppDriver::WaitFor([&] { return !IsWindowEnabled(ok); }));
  EXPECT_TRUE(EscCloses(notice));
}

// The notice stands over a disabled main window and goes by itself; the main window is
// usable again afterwards.
TEST_P(SmallDialogs, PleaseWaitNotice) {
  HWND notice = app_->OpenFromMenu("mnPleaseWait");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(ClassOf(notice), L"TfrmPleaseWait");
  EXPECT_TRUE(Contains(AllTexts(notice), L10n(L"Please wait\n", L"Пожалуйста, подождите\n")));
  EXPECT_FALSE(IsWindowEnabled(app_->MainWindow()));
  Shot("please_wait");
  EXPECT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(notice) || !IsWindowVisible(notice); }, 20000));
  EXPECT_TRUE(AppDriver::WaitFor([&] { return IsWindowEnabled(app_->MainWindow()) != FALSE; }));
  // Esc ends it early, and the main window comes back at once.
  notice = app_->OpenFromMenu("mnPleaseWait");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(EscCloses(notice));
  EXPECT_TRUE(AppDriver::WaitFor([&] { return IsWindowEnabled(app_->MainWindow()) != FALSE; }, 2000));
}

// Changing one style enables "Set" and "Default"; "Set" writes the value; "Default" puts back
// the defaults.
TEST_P(SmallDialogs, FontOptionsWriteFontParameters) {
  enum { idDefault = 100, idSet = 101, idStyle0 = 300, idColor8 = 408 };
  HWND form = app_->OpenFromMenu("mnZelt_Dlg_Font");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(AppDriver::TextOf(form), L10n(L"Font parameters", L"Параметры шрифта"));
  const std::wstring texts = AllTexts(form);
  for (const wchar_t* part : {L10n(L"Element\n", L"Элемент\n"), L10n(L"Font style\n", L"Стиль шрифта\n"),
                              L10n(L"Color\n", L"Цвет\n"), L10n(L"Hexdecimal data\n", L"16-ричные данные\n")})
    EXPECT_TRUE(Contains(texts, part));
  HWND set = GetDlgItem(form, idSet), defaults = GetDlgItem(form, idDefault);
  EXPECT_FALSE(IsWindowEnabled(set));
  EXPECT_FALSE(IsWindowEnabled(defaults));
  HWND style0 = GetDlgItem(form, idStyle0), color8 = GetDlgItem(form, idColor8);
  EXPECT_EQ(SendMessageW(style0, CB_GETCURSEL, 0, 0), 0);   // Parameters: regular
  EXPECT_EQ(SendMessageW(color8, CB_GETCURSEL, 0, 0), 8);   // Comment: silver
  const auto choose = [&](HWND combo, int index) {
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    PostMessageW(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  };
  choose(style0, 1);  // italic
  EXPECT_TRUE(AppDriver::WaitFor([&] { return IsWindowEnabled(set) && IsWindowEnabled(defaults); }));
  Shot("font_options");
  PostMessageW(form, WM_COMMAND, MAKEWPARAM(idSet, BN_CLICKED), reinterpret_cast<LPARAM>(set));
  ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(form); }));
  // Written once the window is gone.
  wchar_t value[64] = L"";
  EXPECT_TRUE(AppDriver::WaitFor([&] {
    GetPrivateProfileStringW(L"Parameters", L"FontParameters", L"", value, 63,
                             app_->PathInFolder(L"ZeltUnitType.ini").c_str());
    return value[0] != 0;
  }));
  EXPECT_STREQ(value, L"1020292C242D213338");

  form = app_->OpenFromMenu("mnZelt_Dlg_Font");
  ASSERT_NE(form, nullptr);
  set = GetDlgItem(form, idSet);
  defaults = GetDlgItem(form, idDefault);
  EXPECT_EQ(SendMessageW(GetDlgItem(form, idStyle0), CB_GETCURSEL, 0, 0), 1);
  EXPECT_FALSE(IsWindowEnabled(set));
  EXPECT_TRUE(IsWindowEnabled(defaults));
  PostMessageW(form, WM_COMMAND, MAKEWPARAM(idDefault, BN_CLICKED), reinterpret_cast<LPARAM>(defaults));
  EXPECT_TRUE(AppDriver::WaitFor([&] { return IsWindowEnabled(set) && !IsWindowEnabled(defaults); }));
  EXPECT_EQ(SendMessageW(GetDlgItem(form, idStyle0), CB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(EscCloses(form));
}

TEST_P(SmallDialogs, NotationLegend) {
  HWND note = app_->OpenFromMenu("mnNotation");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(ClassOf(note), L"TfrmNote");
  EXPECT_EQ(AppDriver::TextOf(note), L10n(L"Notation", L"Обозначения"));
  const std::wstring texts = AllTexts(note);
  EXPECT_TRUE(Contains(texts, L10n(L"Work with the - Disabled\n", L"Работа с параметром - Выключена\n")));
  EXPECT_TRUE(Contains(texts, L10n(L"Work with the - Enabled\n", L"Работа с параметром - Включена\n")));
  EXPECT_TRUE(Contains(texts, L10n(L"Close\n", L"Закрыть\n")));
  Shot("notation");
  EXPECT_TRUE(EscCloses(note));
}

TEST_P(SmallDialogs, LoadedIcons) {
  HWND icons = app_->OpenFromMenu("mnLoadIco");
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(ClassOf(icons), L"TfrmLoadIco");
  const std::wstring caption = AppDriver::TextOf(icons);
  const std::wstring prefix = L"Image List of System Icon: ";
  ASSERT_EQ(caption.rfind(prefix, 0), 0u) << WideToUtf8(caption);
  const int count = std::stoi(caption.substr(prefix.size()));
  EXPECT_GE(count, 0);
  EXPECT_LE(count, 20);
  RECT client{};
  GetClientRect(icons, &client);
  EXPECT_GE(client.right, 402);
  EXPECT_GE(client.bottom, 237);
  Shot("loaded_icons");
  EXPECT_TRUE(EscCloses(icons));
}

INSTANTIATE_TEST_SUITE_P(Languages, SmallDialogs, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
