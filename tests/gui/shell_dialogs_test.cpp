// The small dialogs of the shell driven from outside: what they accept and return.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppDriver.h"
#include "base/Utf.h"
#include "shell/MenuTable.h"

namespace zelt::gui {
namespace {

constexpr int kConfirm = 90;  // the framed dialogs' confirm button

// Scans only the dialog's direct children, comparing class names without regard to case. The
// buffer holds 31 characters plus the null.
std::vector<HWND> Edits(HWND dialog) {
  std::vector<HWND> edits;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    wchar_t cls[32] = L"";
    GetClassNameW(c, cls, 31);
    if (lstrcmpiW(cls, L"Edit") == 0) edits.push_back(c);
  }
  return edits;
}

std::wstring AllTexts(HWND dialog) {
  std::wstring all;
  // Each child's text ends with a newline, so a search can match any one control's text.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all += AppDriver::TextOf(c) + L"\n";
  return all;
}

// A picture of the screen for looking at the dialogs (BMP in the test's folder).
void SaveScreen(const std::wstring& path) {
  HDC screen = GetDC(nullptr);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  // The bitmap is deselected from the memory DC before GetDIBits reads it.
  SelectObject(mem, old);
  BITMAPINFOHEADER bih{sizeof bih, w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<BYTE> px(static_cast<size_t>((w * 3 + 3) / 4 * 4) * h);
  GetDIBits(mem, bmp, 0, h, px.data(), reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS);
  // The file starts with the BMP signature. Pixel data begins right after the two headers.
  BITMAPFILEHEADER bfh{0x4D42, static_cast<DWORD>(sizeof bfh + sizeof bih + px.size()), 0, 0, sizeof bfh + sizeof bih};
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n;
  WriteFile(f, &bfh, sizeof bfh, &n, nullptr);
  WriteFile(f, &bih, sizeof bih, &n, nullptr);
  WriteFile(f, px.data(), static_cast<DWORD>(px.size()), &n, nullptr);
  CloseHandle(f);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

void TypeChars(HWND edit, const std::wstring& text) {
  // Each character is posted as WM_CHAR with a repeat count of 1, so the edit's key filtering runs
  // as it does for typing. Because the messages are posted, callers must wait for the result.
  for (wchar_t c : text) PostMessageW(edit, WM_CHAR, c, 1);
}

void CloseAndWait(HWND h) {
  // The wait result is not checked: a window that stays open only costs the wait's timeout.
  PostMessageW(h, WM_CLOSE, 0, 0);
  AppDriver::WaitFor([&] { return !IsWindow(h); });
}

class ShellDialogs : public ::testing::TestWithParam<bool> {
 protected:
  // One program per language for the whole suite: each test opens and closes its own windows.
  static void TearDownTestSuite() { EXPECT_TRUE(SharedApp::EndAll()); }
  void SetUp() override {
    russian_ = GetParam();
    // Every test of one language uses the same running program. Each test gets it in SetUp and
    // releases it in TearDown.
    app_ = &SharedApp::Get(russian_ ? "dialogs_ru" : "dialogs_en",
                           AppOptions{russian_, russian_ ? "[Parameters]\r\nLanguage=1\r\n" : ""});
    ASSERT_TRUE(app_->Running());
  }
  void TearDown() override { EXPECT_TRUE(SharedApp::Release(*app_)); }
  // Posts the named menu command and returns the first new top window, or null if none appears.
  HWND Open(const char* command) {
    const auto before = app_->WindowSet();
    app_->PostCommand(AppDriver::CommandOf(command));
    return app_->WaitNewWindow(before);
  }
  std::wstring Shot(const char* name) {
    // The shot is saved one folder above the program's, with a language suffix.
    const std::wstring path = app_->Folder() + L"\\..\\shot_" + Widen(name) + (russian_ ? L"_ru.bmp" : L"_en.bmp");
    SaveScreen(path);
    return path;
  }
  bool russian_ = false;
  AppDriver* app_ = nullptr;
};

TEST_P(ShellDialogs, NumberBoxDropsLettersAndReturnsTheDigits) {
  HWND box = Open("mnInputBoxNum");
  ASSERT_NE(box, nullptr);
  const auto edits = Edits(box);
  ASSERT_EQ(edits.size(), 1u);
  // The confirm button stays disabled until something is typed.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(box, kConfirm)));  // nothing typed yet
  TypeChars(edits[0], L"1a2-3");
  // Letters and the minus sign are dropped, so "1a2-3" leaves "123".
  ASSERT_TRUE(AppDriver::WaitFor([&] { return AppDriver::TextOf(edits[0]) == L"123"; }));
  Shot("input_number");
  const auto before = app_->WindowSet();
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(kConfirm, BN_CLICKED), 0);
  // Confirming opens a window whose texts show the digits.
  HWND info = app_->WaitNewWindow(before);
  ASSERT_NE(info, nullptr);
  EXPECT_NE(AllTexts(info).find(L"123"), std::wstring::npos);
  CloseAndWait(info);
}

TEST_P(ShellDialogs, HexBoxKeepsCaseAndRefusesOtherKeys) {
  HWND box = Open("mnInputBoxHex");
  ASSERT_NE(box, nullptr);
  const auto edits = Edits(box);
  ASSERT_EQ(edits.size(), 1u);
  TypeChars(edits[0], L"aFg0z9");
  // Hex digits keep their case and other letters are dropped, so "aFg0z9" becomes "aF09".
  ASSERT_TRUE(AppDriver::WaitFor([&] { return AppDriver::TextOf(edits[0]) == L"aF09"; }));
  Shot("input_hex");
  CloseAndWait(box);
}

TEST_P(ShellDialogs, PasswordMismatchIsRefusedAndClearsBothFields) {
  HWND box = Open("mnComPsw_Input");
  ASSERT_NE(box, nullptr);
  const auto edits = Edits(box);
  ASSERT_EQ(edits.size(), 2u);
  // WM_SETTEXT fills the fields directly, without the key filtering of typed input.
  SendMessageW(edits[0], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"secret1"));
  SendMessageW(edits[1], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"secret2"));
  Shot("password_input");
  auto before = app_->WindowSet();
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(kConfirm, BN_CLICKED), 0);
  HWND error = app_->WaitNewWindow(before);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(AllTexts(error).find(russian_ ? L"Пароли не совпадают" : L"Passwords do not match"), std::wstring::npos);
  CloseAndWait(error);
  // After a mismatch both fields are emptied.
  EXPECT_EQ(AppDriver::TextOf(edits[0]), L"");
  EXPECT_EQ(AppDriver::TextOf(edits[1]), L"");

  SendMessageW(edits[0], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"same"));
  SendMessageW(edits[1], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"same"));
  before = app_->WindowSet();
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(kConfirm, BN_CLICKED), 0);
  HWND info = app_->WaitNewWindow(before);
  ASSERT_NE(info, nullptr);
  // Matching passwords are reported back as "Password = same".
  EXPECT_NE(AllTexts(info).find(L"Password = same"), std::wstring::npos);
  CloseAndWait(info);
}

TEST_P(ShellDialogs, EmptyPasswordIsRefused) {
  HWND box = Open("mnComPsw_Enter");
  ASSERT_NE(box, nullptr);
  const auto edits = Edits(box);
  ASSERT_EQ(edits.size(), 1u);
  // A password of only spaces is refused as empty.
  SendMessageW(edits[0], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"   "));
  const auto before = app_->WindowSet();
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(kConfirm, BN_CLICKED), 0);
  HWND error = app_->WaitNewWindow(before);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(AllTexts(error).find(russian_ ? L"Пароль не может быть пустой строкой" : L"The password cannot be empty"),
            std::wstring::npos);
  CloseAndWait(error);
  CloseAndWait(box);
}

TEST_P(ShellDialogs, FileExistsAndOptionsOpen) {
  HWND box = Open("mnFileName_Yes_MSG");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(AllTexts(box).find(russian_ ? L"Файл “ZeltUnitType.exe” уже существует." : L"The file “ZeltUnitType.exe” already exist."),
            std::wstring::npos);
  Shot("file_exists");
  CloseAndWait(box);
  box = Open("mnTool_Options");
  ASSERT_NE(box, nullptr);
  HWND set = GetDlgItem(box, 104), runOne = GetDlgItem(box, 101);
  // The button with id 104 is disabled before any option changes.
  EXPECT_FALSE(IsWindowEnabled(set));  // "Set" before any change
  PostMessageW(runOne, BM_CLICK, 0, 0);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return IsWindowEnabled(set) != FALSE; }));
  Shot("options");
  // A second click on option 101 restores the original setting, so the button is disabled again.
  PostMessageW(runOne, BM_CLICK, 0, 0);  // toggled back: nothing to set
  EXPECT_TRUE(AppDriver::WaitFor([&] { return !IsWindowEnabled(set); }));
  CloseAndWait(box);
}

TEST_P(ShellDialogs, DiskFullAndNoInternetNotices) {
  HWND notice = Open("mnDiskFull_Max");
  ASSERT_NE(notice, nullptr);
  const std::wstring texts = AllTexts(notice);
  // The Max notice shows both sizes.
  EXPECT_NE(texts.find(L"987"), std::wstring::npos);
  EXPECT_NE(texts.find(L"123"), std::wstring::npos);
  Shot("disk_full");
  CloseAndWait(notice);
  notice = Open("mnDiskFull_Min");
  ASSERT_NE(notice, nullptr);
  // The Min notice does not show the sizes line.
  EXPECT_EQ(AllTexts(notice).find(L"987"), std::wstring::npos);  // no sizes line
  CloseAndWait(notice);
  notice = Open("mnNotInet");
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(AllTexts(notice).find(russian_ ? L"Компьютер не подключен к Интернету" : L"Computer is not connected to Internet"),
            std::wstring::npos);
  Shot("no_internet");
  CloseAndWait(notice);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShellDialogs, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
