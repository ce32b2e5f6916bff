/*
 * Tests the Form base class through TestForm, which counts its language passes and first
 * activations and can post one key to its edit control when first activated. The tests check that
 * a language switch rewrites the label, button, caption and column texts by id and runs OnLanguage
 * once more, that the system menu loses its sizing items and ends with About, and that the form
 * centres in an owner placement. They also check that Esc and F1 typed into a control reach a
 * modal form, and that MainWindowOffScreen puts the main window back when an exception leaves its
 * scope.
 */
#include <gtest/gtest.h>

#include "winui/Form.h"

namespace zelt::winui {
namespace {

enum { idLabel = 100, idEdit, idList, idClose };

class TestForm : public Form {
 public:
  TestForm() : Form({"Test window", "Тестовое окно"}, 300, 160) {}
  // Zero posts nothing; any other value is posted once as WM_KEYDOWN to the edit control from
  // OnFirstActivate.
  WPARAM keyToSend = 0;
  int firstActivations = 0;
  int languagePasses = 0;

 protected:
  void OnCreate() override {
    AddLabel(idLabel, {"Name", "Имя"}, {8, 8, 100, 16});
    AddEdit(idEdit, {8, 28, 284, 22}, akTopWide);
    AddListView(idList, {8, 56, 284, 60});
    AddColumn(idList, {"Caption", "Заголовок"}, 100);
    AddColumn(idList, {"Value", "Значение"}, 100);
    AddCloseButton(idClose);
  }
  void OnLanguage() override { ++languagePasses; }
  void OnFirstActivate() override {
    ++firstActivations;
    // Keys typed into a control reach the form's key preview.
    if (keyToSend) PostMessageW(Item(idEdit), WM_KEYDOWN, keyToSend, 1);
  }
  // Only the Close button is handled here; false for every other id reports the command as not
  // handled.
  bool OnCommand(int id, int, HWND) override {
    if (id != idClose) return false;
    Close(IDOK);
    return true;
  }
};

// The 64-slot buffer starts zeroed and cchTextMax is 63, so the text is always terminated; if the
// call fails the result is an empty string.
std::wstring ColumnText(HWND list, int index) {
  wchar_t buffer[64] = {};
  LVCOLUMNW lc{};
  lc.mask = LVCF_TEXT;
  lc.pszText = buffer;
  lc.cchTextMax = 63;
  ListView_GetColumn(list, index, &lc);
  return buffer;
}

TEST(Form, LanguagePassSetsTextsByIdAndRerunsOnSwitch) {
  SetInterfaceLanguage(zplEnglish);
  TestForm form;
  ASSERT_TRUE(form.ShowModeless(SW_SHOWNOACTIVATE));
  HWND hwnd = form.Handle();
  wchar_t text[64] = {};
  GetDlgItemTextW(hwnd, idLabel, text, 63);
  EXPECT_STREQ(text, L"Name");
  GetDlgItemTextW(hwnd, idClose, text, 63);
  EXPECT_STREQ(text, L"Close");
  EXPECT_EQ(ColumnText(GetDlgItem(hwnd, idList), 1), L"Value");
  // Taken after showing, so the check below needs exactly one more pass caused by the switch
  // itself, whatever passes showing ran.
  const int passes = form.languagePasses;

  SetInterfaceLanguage(zplRussian);
  GetDlgItemTextW(hwnd, idLabel, text, 63);
  EXPECT_STREQ(text, L"Имя");
  GetDlgItemTextW(hwnd, idClose, text, 63);
  EXPECT_STREQ(text, L"Закрыть");
  GetWindowTextW(hwnd, text, 63);
  EXPECT_STREQ(text, L"Тестовое окно");
  EXPECT_EQ(ColumnText(GetDlgItem(hwnd, idList), 0), L"Заголовок");
  EXPECT_EQ(form.languagePasses, passes + 1);
  // English is restored before closing because the other tests here, such as the About caption
  // check, expect English texts.
  SetInterfaceLanguage(zplEnglish);
  form.Close();
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Form, SystemMenuIsRewrittenWithAbout) {
  TestForm form;
  ASSERT_TRUE(form.ShowModeless(SW_SHOWNOACTIVATE));
  HMENU menu = GetSystemMenu(form.Handle(), FALSE);
  // GetMenuState returns -1 as a UINT for an item that is not in the menu, so these lines need the
  // sizing and restore items gone while Close and the about command remain.
  EXPECT_EQ(GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_NE(GetMenuState(menu, kAboutCommand, MF_BYCOMMAND), static_cast<UINT>(-1));
  const int count = GetMenuItemCount(menu);
  wchar_t last[32] = {};
  GetMenuStringW(menu, static_cast<UINT>(count - 1), last, 31, MF_BYPOSITION);
  EXPECT_STREQ(last, L"&About...");
  form.Close();
}

TEST(Form, CentresInTheOwnerPlacement) {
  TestForm form;
  form.SetOwnerPlacement({100, 80, 400, 600});
  ASSERT_TRUE(form.ShowModeless(SW_SHOWNOACTIVATE));
  RECT r{};
  GetWindowRect(form.Handle(), &r);
  // The placement's third value acts as the height and its fourth as the width: a window 300 wide
  // gives left 100 + (600 - 300) / 2 = 250.
  EXPECT_EQ(r.left, 100 + (600 - (r.right - r.left)) / 2);
  EXPECT_EQ(r.top, 80 + (400 - (r.bottom - r.top)) / 2);
  form.Close();
}

TEST(Form, EscClosesAModalFormFromAControlAndFirstActivationRunsOnce) {
  TestForm form;
  form.keyToSend = VK_ESCAPE;
  // The key goes to the edit control, not the form, so IDCANCEL shows the form's key preview saw
  // it; after ShowModal returns the handle is null.
  EXPECT_EQ(form.ShowModal(), IDCANCEL);
  EXPECT_EQ(form.firstActivations, 1);
  EXPECT_EQ(form.Handle(), nullptr);
}

TEST(Form, AboutSlotRunsOnF1) {
  int abouts = 0;
  // The handler must post WM_CLOSE to its owner, or the modal loop would never end; closing this
  // way also returns IDCANCEL.
  SetAboutHandler([&](HWND owner) {
    ++abouts;
    PostMessageW(owner, WM_CLOSE, 0, 0);
  });
  TestForm form;
  form.keyToSend = VK_F1;
  EXPECT_EQ(form.ShowModal(), IDCANCEL);
  EXPECT_EQ(abouts, 1);
  // The handler is global and captures a local, so it is cleared before `abouts` goes out of
  // scope.
  SetAboutHandler(nullptr);
}

TEST(Form, MainWindowOffScreenIsRestoredWhenTheToolThrows) {
  HWND main = CreateWindowExW(0, L"STATIC", L"main", WS_POPUP | WS_VISIBLE, 50, 60, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
  SetMainWindowHandle(main);
  try {
    // While `off` lives the window sits one pixel below the screen height; the throw makes its
    // destructor restore top 60 during unwinding.
    MainWindowOffScreen off(true);
    RECT r{};
    GetWindowRect(main, &r);
    EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) + 1);
    throw 1;
  } catch (int) {
  }
  RECT r{};
  GetWindowRect(main, &r);
  EXPECT_EQ(r.top, 60);
  SetMainWindowHandle(nullptr);
  DestroyWindow(main);
}

}  // namespace
}  // namespace zelt::winui
