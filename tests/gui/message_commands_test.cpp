// The main menu's message showcase through the real program, in both languages: each command
// of Common > Messages, Warning and Archive and of Components > Message Dialog Box opens its
// window with the command's own texts.
#include <gtest/gtest.h>

#include "AppDriver.h"
#include "Screenshots.h"

namespace zelt::gui {
namespace {

// Control identifiers of the message family's windows (winui/ZeltMsg.cpp, ZeltWarn.cpp).
enum { idMsgTitle = 101, idMsgOk = 102, idMsgNo = 103, idMsgClose = 104 };
// These values overlap the message window's identifiers, but they are looked up only in windows of
// class TfrmZeltWarn.
enum { idWarnTitle = 101, idWarnSubtitle = 102, idWarnNo = 106, idCheckBox = 108, idCheckYes = 109 };
// The system message box gives its text control this identifier.
const int kMessageBoxText = 0xFFFF;  // the text of a system message box

// The Russian run passes Language=1 under [Parameters]; the English run passes an empty settings
// text.
AppOptions OptionsFor(bool russian) { return {russian, russian ? "[Parameters]\r\nLanguage=1\r\n" : ""}; }

// Gives null if no window of that class appears before WaitFor gives up.
HWND WaitForClass(const AppDriver& app, const wchar_t* cls) {
  HWND found = nullptr;
  AppDriver::WaitFor([&] { return (found = app.FindTopWindow(L"", cls)) != nullptr; });
  return found;
}

// Returns whether the window of that class was gone before WaitFor gave up.
bool WaitGone(const AppDriver& app, const wchar_t* cls) {
  return AppDriver::WaitFor([&] { return app.FindTopWindow(L"", cls) == nullptr; });
}

// The two halves, separated by a tab, make one line; the Info message shows it four times, joined
// by CRLF.
const std::wstring kInfoLineEn = L"Request confirmation operations\tAutomatically create new folders";
const std::wstring kInfoLineRu = L"Запрашивать подтверждения операций\tАвтоматически создавать новые каталоги";

struct MessageCommand {
  const char* item;
  std::wstring en, ru;  // the message text as the window shows it ("\r" shown as "\r\n")
  // The test checks this as the visibility of the idMsgOk button.
  bool yes;             // the kind has a Yes button
};

// The commands run in this order on one program, so each window must close before the next
// command.
const MessageCommand kMessageCommands[] = {
    {"mnComMsg_Info", kInfoLineEn + L"\r\n" + kInfoLineEn + L"\r\n" + kInfoLineEn + L"\r\n" + kInfoLineEn,
     kInfoLineRu + L"\r\n" + kInfoLineRu + L"\r\n" + kInfoLineRu + L"\r\n" + kInfoLineRu, false},
    {"mnComMsg_Error", L"Functionality «ZeltMsg» with code “Error”", L"Функциональность «ZeltMsg» с кодом “Error”", false},
    // Second in the menu, but its own kind (sub-command 10), not the error kind.
    {"mnComMsg_WarNote", L"Functionality «ZeltMsg» with code “WarNote”", L"Функциональность «ZeltMsg» с кодом “WarNote”",
     false},
    {"mnComMsg_Warning", L"Functionality «ZeltMsg» with code “Warning”", L"Функциональность «ZeltMsg» с кодом “Warning”",
     true},
    {"mnComMsg_Question", L"Functionality «ZeltMsg» with code “Question”",
     L"Функциональность «ZeltMsg» с кодом “Question”", true},
    {"mnComMsg_Confirmation", L"Functionality «ZeltMsg» with code “Confirmation”",
     L"Функциональность «ZeltMsg» с кодом “Confirmation”", true},
    {"mnComMsg_CloseMessage", L"Are you sure do you want to close this application\r\n\t     and Exit from program?",
     L"Вы действительно хотите закрыть это приложение\r\n\t        и выйти из программы?", true},
    {"mnComMsg_UserAbort", L"User abort!", L"Прервано пользователем!", false},
    {"mnComMsg_AbortIgnored", L"Abort ignored", L"Завершение игнорируется", false},
    {"mnComMsg_StopProcess", L"Do you really want to stop this process?",
     L"Вы действительно хотите остановить этот процесс?", true},
    {"mnComMsg_StopScanning", L"If you really want to stop this process,\r\nplease click button «STOP»",
     L"Если вы действительно хотите остановить этот процесс,\r\nпожалуйста нажмите на кнопку «СТОП»", false},
};

struct WarningCommand {
  const char* item;
  const wchar_t *en, *ru;
};
const WarningCommand kWarningCommands[] = {
    {"mnWar_Exit", L"Do you really want to close the program and “Exit” ?",
     L"Вы действительно хотите закрыть программу и “Выйти” ?"},
    {"mnWar_Close", L"Do you really want to close this application?", L"Вы действительно хотите закрыть это приложение?"},
    {"mnWar_Save", L"Save changes?", L"Сохранить изменения?"},
    {"mnWar_Continue", L"Continue?", L"Продолжить?"},
    {"mnWar_Command", L"Undo command?", L"Отменить команду?"},
    {"mnWar_Function", L"Undo function?", L"Отменить функцию?"},
    {"mnWar_Operation", L"Undo operation?", L"Отменить операцию?"},
    {"mnWar_Procedure", L"Undo procedure?", L"Отменить процедуру?"},
    {"mnWar_Zelt", L"Main text", L"Main text"},
};

// One program per language for the whole suite: each test opens and closes its own windows.
class MessageCommands : public ::testing::TestWithParam<bool> {
 protected:
  static void TearDownTestSuite() { EXPECT_TRUE(SharedApp::EndAll()); }
  // The same program per language serves every test of the suite; SharedApp::EndAll ends it
  // afterwards.
  static AppDriver& App(bool russian) { return SharedApp::Get(russian ? "msgcmd_ru" : "msgcmd_en", OptionsFor(russian)); }
};

TEST_P(MessageCommands, EachMessageKindWithItsText) {
  const bool russian = GetParam();
  AppDriver& app = App(russian);
  ASSERT_TRUE(app.Running());
  for (const auto& c : kMessageCommands) {
    SCOPED_TRACE(c.item);
    // Each command is found by its menu item's name and posted to the main window.
    app.PostCommand(AppDriver::CommandOf(c.item));
    HWND message = WaitForClass(app, L"TfrmZeltMsg");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(AppDriver::TextOf(GetDlgItem(message, idMsgTitle)), russian ? c.ru : c.en);
    // IsWindowVisible returns a BOOL, so it is turned into bool before being compared with c.yes.
    EXPECT_EQ(IsWindowVisible(GetDlgItem(message, idMsgOk)) != FALSE, c.yes);
    OfferScreenshot(Widen(c.item) + (russian ? L"_ru" : L"_en"));
    AppDriver::PressKey(GetDlgItem(message, idMsgClose), VK_ESCAPE);
    // Waiting until the window is gone keeps WaitForClass from finding this message again for the
    // next command.
    ASSERT_TRUE(WaitGone(app, L"TfrmZeltMsg"));
  }
  for (const auto& c : kWarningCommands) {
    SCOPED_TRACE(c.item);
    app.PostCommand(AppDriver::CommandOf(c.item));
    HWND warning = WaitForClass(app, L"TfrmZeltWarn");
    ASSERT_NE(warning, nullptr);
    // Every warning shares one title; only the subtitle is the command's own text.
    EXPECT_EQ(AppDriver::TextOf(GetDlgItem(warning, idWarnTitle)),
              russian ? L"Было обнаружено изменение данных." : L"Was detected modification data.");
    EXPECT_EQ(AppDriver::TextOf(GetDlgItem(warning, idWarnSubtitle)), russian ? c.ru : c.en);
    OfferScreenshot(Widen(c.item) + (russian ? L"_ru" : L"_en"));
    // Posting No to the warning closes it without a choice being confirmed.
    PostMessageW(warning, WM_COMMAND, idWarnNo, 0);
    ASSERT_TRUE(WaitGone(app, L"TfrmZeltWarn"));
  }
  // Handed back only after both loops; a failed ASSERT returns earlier and skips this.
  EXPECT_TRUE(SharedApp::Release(app));
}

TEST_P(MessageCommands, ArchiveNoticeShowsAWhileThenGivesTheMainWindowBack) {
  const bool russian = GetParam();
  AppDriver& app = App(russian);
  ASSERT_TRUE(app.Running());
  struct Case { const char* item; const wchar_t *en, *ru; };
  const Case cases[] = {{"mnComMsg_Pack", L"Packing files, please wait...", L"Упаковка файлов, пожалуйста, подождите..."},
                        {"mnComMsg_UnPack", L"Unpacking files, please wait...",
                         L"Распаковка файлов, пожалуйста, подождите..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    app.PostCommand(AppDriver::CommandOf(c.item));
    HWND notice = WaitForClass(app, L"TfrmArchiveMsg");
    ASSERT_NE(notice, nullptr);
    // 107 is the notice's text control.
    EXPECT_EQ(AppDriver::TextOf(GetDlgItem(notice, 107)), russian ? c.ru : c.en);
    // While the notice shows, the main window must be disabled.
    EXPECT_FALSE(IsWindowEnabled(app.MainWindow()));
    OfferScreenshot(Widen(c.item) + (russian ? L"_ru" : L"_en"));
    ASSERT_TRUE(WaitGone(app, L"TfrmArchiveMsg"));  // removed by itself
    // The main window must become usable again once the notice has removed itself.
    EXPECT_TRUE(AppDriver::WaitFor([&] { return IsWindowEnabled(app.MainWindow()) != FALSE; }));
  }
  EXPECT_TRUE(SharedApp::Release(app));
}

TEST_P(MessageCommands, MessageDialogsWithCheckBoxAndAtEachPosition) {
  const bool russian = GetParam();
  AppDriver& app = App(russian);
  ASSERT_TRUE(app.Running());
  // With the box ticked, Yes reports the box's state as information.
  app.PostCommand(AppDriver::CommandOf("mnComp_MsgDlgBox_ADD"));
  HWND dialog = WaitForClass(app, L"TfrmCheckDialog");
  ASSERT_NE(dialog, nullptr);
  OfferScreenshot(std::wstring(L"mnComp_MsgDlgBox_ADD") + (russian ? L"_ru" : L"_en"));
  // BM_CLICK is sent, not posted, so the box is ticked before Yes is posted.
  SendMessageW(GetDlgItem(dialog, idCheckBox), BM_CLICK, 0, 0);
  PostMessageW(dialog, WM_COMMAND, idCheckYes, 0);
  HWND info = WaitForClass(app, L"TfrmZeltMsg");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(AppDriver::TextOf(GetDlgItem(info, idMsgTitle)), L"CheckBox in: True");
  AppDriver::PressKey(GetDlgItem(info, idMsgClose), VK_ESCAPE);
  ASSERT_TRUE(WaitGone(app, L"TfrmZeltMsg"));

  // Centred on the screen (4), the desktop (5), the main window (6) or the owner (7, the
  // main window here too).
  RECT main{};
  // The main window's rectangle is read once, before the loop, so the main and owner cases both
  // expect its centre.
  GetWindowRect(app.MainWindow(), &main);
  RECT work{};
  // The work area leaves out the taskbar, so its centre can differ from the screen's centre in the
  // previous case.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  struct Case { const char* item; POINT centre; };
  const Case cases[] = {
      {"mnComp_MsgDlgBox_SCR", {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2}},
      {"mnComp_MsgDlgBox_DSK", {(work.left + work.right) / 2, (work.top + work.bottom) / 2}},
      {"mnComp_MsgDlgBox_Main", {(main.left + main.right) / 2, (main.top + main.bottom) / 2}},
      {"mnComp_MsgDlgBox_Owner", {(main.left + main.right) / 2, (main.top + main.bottom) / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const auto before = app.WindowSet();
    app.PostCommand(AppDriver::CommandOf(c.item));
    // The box is the one window that the command adds.
    HWND box = app.WaitNewWindow(before);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(AppDriver::TextOf(GetDlgItem(box, kMessageBoxText)),
              russian ? L"Центрирование “Диалогового окна сообщений” в …" : L"Centering “Message dialogs” in …");
    RECT r{};
    // Polled for up to 3000 ms, so a box that is placed after it appears still passes; a 2-pixel
    // tolerance allows for rounding of the halved sums.
    EXPECT_TRUE(AppDriver::WaitFor([&] {
      GetWindowRect(box, &r);
      return std::abs((r.left + r.right) / 2 - c.centre.x) <= 2 && std::abs((r.top + r.bottom) / 2 - c.centre.y) <= 2;
    }, 3000)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    OfferScreenshot(Widen(c.item) + (russian ? L"_ru" : L"_en"));
    // IDNO closes the box, and the loop waits until its handle is no longer a window.
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(box); }));
  }
  EXPECT_TRUE(SharedApp::Release(app));
}

INSTANTIATE_TEST_SUITE_P(Languages, MessageCommands, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
