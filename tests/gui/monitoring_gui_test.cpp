// Folder monitoring through the real program in both languages: the standard mode logs one
// line for a created file and none for a size-only change; the extended mode names the file
// name, size and last-write changes; the notification choice keeps OK off with no event.
#include <gtest/gtest.h>

#include <string>

#include "AppDriver.h"
#include "base/Utf.h"

namespace zelt::gui {
namespace {

enum { idSubfolders = 103, idNotify, idStart, idStop, idLog };
enum { idNotifyBox = 100, idNotifyOk = 120 };
constexpr WPARAM kQueryLines = 11;

void PutFile(const std::wstring& path, const std::string& bytes, bool append) {
  HANDLE h = CreateFileW(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         append ? OPEN_EXISTING : CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

class MonitoringGui : public ::testing::TestWithParam<bool> {
 protected:
  static void TearDownTestSuite() { EXPECT_TRUE(SharedApp::EndAll()); }
  void SetUp() override {
    ru_ = GetParam();
    app_ = &SharedApp::Get(ru_ ? "monitoring_ru" : "monitoring_en",
                           AppOptions{ru_, ru_ ? "[Parameters]\r\nLanguage=1\r\nBeep=0\r\n" : "[Parameters]\r\nBeep=0\r\n"});
    ASSERT_TRUE(app_->Running());
  }
  void TearDown() override { EXPECT_TRUE(SharedApp::Release(*app_)); }
  void Shot(const std::string& name) const { AppDriver::SaveScreenIfAsked(name + (ru_ ? "_ru" : "_en")); }
  int LineCount(HWND window) const {
    const std::wstring text = app_->Query(window, kQueryLines);
    if (text.empty()) return 0;
    int n = 1;
    for (wchar_t c : text) n += c == L'\n';
    return n;
  }
  // Opens a monitoring window, answers its folder choice with a fresh folder, starts watching
  // and waits until a probe file shows the thread is up. The folder path ends in "\".
  HWND OpenAndStart(const char* command, const std::wstring& title, std::wstring& folder) {
    folder = app_->PathInFolder(Widen(std::string(command) + (ru_ ? "_ru" : "_en"))) + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    app_->PostCommand(AppDriver::CommandOf(command));
    HWND window = app_->WaitForTopWindow(title);
    HWND select = app_->WaitForTopWindow(ru_ ? L"Выбор папки" : L"Selecting a folder");
    if (!window || !select || !AppDriver::ChooseFolder(select, folder)) return nullptr;
    if (!AppDriver::WaitFor([&] { return IsWindowEnabled(GetDlgItem(window, idStart)) != FALSE; })) return nullptr;
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(idStart, BN_CLICKED), 0);
    for (int i = 0; i < 20 && LineCount(window) == 0; ++i) {
      PutFile(folder + L"probe" + std::to_wstring(i), "", false);
      AppDriver::WaitFor([&] { return LineCount(window) > 0; }, 1000);
    }
    return LineCount(window) > 0 ? window : nullptr;
  }
  // Waits until the log has more than `count` lines and then stops growing.
  int Settle(HWND window, int count) const {
    AppDriver::WaitFor([&] { return LineCount(window) > count; }, 10000);
    int last = -1;
    AppDriver::WaitFor([&] {
      const int n = LineCount(window);
      const bool same = n == last;
      last = n;
      return same;
    }, 10000);
    return last;
  }
  bool ru_ = false;
  AppDriver* app_ = nullptr;
};

TEST_P(MonitoringGui, StandardModeLogsACreatedFileButNotASizeChange) {
  std::wstring folder;
  HWND window = OpenAndStart("mnZelt_Monitoring", ru_ ? L"Мониторинг файлов и папок" : L"Monitoring of File and Folders",
                             folder);
  ASSERT_NE(window, nullptr);
  PutFile(folder + L"sized.txt", "a", false);
  const int before = Settle(window, LineCount(window) - 1);
  PutFile(folder + L"sized.txt", "longer", true);  // size only
  PutFile(folder + L"created.txt", "", false);
  const int after = Settle(window, before);
  EXPECT_EQ(after, before + 1);
  const std::wstring log = app_->Query(window, kQueryLines);
  const std::wstring want = ru_ ? L"Обнаружено изменение данных в текущей папке" : L"A change in the data in the current folder";
  EXPECT_EQ(log.substr(log.rfind(L'\n') + 1 + 12), want);
  Shot("monitoring");
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(idStop, BN_CLICKED), 0);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return IsWindowEnabled(GetDlgItem(window, idStart)) != FALSE; }));
  // The notification choice: clearing the only event leaves OK disabled.
  const auto before2 = app_->WindowSet();
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(idNotify, BN_CLICKED), 0);
  HWND notify = app_->WaitNewWindow(before2);
  ASSERT_NE(notify, nullptr);
  EXPECT_EQ(AppDriver::TextOf(notify), ru_ ? L"Уведомлять" : L"Notify");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(notify, idNotifyOk)));
  Shot("monitoring_notify");
  SendMessageTimeoutW(GetDlgItem(notify, idNotifyBox + 1), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, nullptr);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return !IsWindowEnabled(GetDlgItem(notify, idNotifyOk)); }));
  AppDriver::PressKey(notify, VK_ESCAPE);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(notify); }));
  EXPECT_TRUE(AppDriver::CloseAndWait(window));
}

TEST_P(MonitoringGui, ExtendedModeNamesFileNameSizeAndLastWrite) {
  std::wstring folder;
  HWND window = OpenAndStart("mnZelt_MonitoringEx",
                             ru_ ? L"Мониторинг файлов и папок - Расширенное" : L"Monitoring of File and Folders - Extended",
                             folder);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetDlgItem(window, idNotify), nullptr);  // no Notify in this mode
  const std::wstring name = ru_ ? L"Изменение имени файла" : L"Changing the file name";
  const std::wstring size = ru_ ? L"Изменение размера файла" : L"Changing the file size";
  const std::wstring write = ru_ ? L"Изменение времени последней записи в файл" : L"Changed the time of the last write to file";
  const auto logHas = [&](const std::wstring& text, size_t from) {
    return app_->Query(window, kQueryLines).find(text, from) != std::wstring::npos;
  };
  EXPECT_TRUE(AppDriver::WaitFor([&] { return logHas(name, 0); }));
  const size_t mark = app_->Query(window, kQueryLines).size();
  PutFile(folder + L"probe0", "more bytes", true);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return logHas(size, mark) && logHas(write, mark); }))
      << WideToUtf8(app_->Query(window, kQueryLines));
  Shot("monitoring_extended");
  EXPECT_TRUE(AppDriver::CloseAndWait(window));
}

// The test window lists a file copied into the shown folder without Refresh.
TEST_P(MonitoringGui, TestWindowListsACopiedInFile) {
  enum { idDrives = 100 };
  const std::wstring folder = app_->PathInFolder(ru_ ? L"shown_ru" : L"shown_en") + L"\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  PutFile(folder + L"first.txt", "one", false);
  PutFile(app_->PathInFolder(L"outside.txt"), "copied", false);
  app_->PostCommand(AppDriver::CommandOf("mnZelt_MonitoringCheck"));
  HWND window = app_->WaitForTopWindow(ru_ ? L"Тестирование функционирования мониторинга файлов и папок"
                                           : L"Testing the operation of the monitoring of files and folders");
  ASSERT_NE(window, nullptr);
  // The drive of the test folder (Wine's Z:, the last letter listed), then the folder itself.
  HWND drives = GetDlgItem(window, idDrives);
  DWORD_PTR count = 0;
  SendMessageTimeoutW(drives, CB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count);
  ASSERT_GT(count, 0u);
  SendMessageTimeoutW(drives, CB_SETCURSEL, count - 1, 0, SMTO_NORMAL, 5000, nullptr);
  SendMessageTimeoutW(window, WM_COMMAND, MAKEWPARAM(idDrives, CBN_SELCHANGE), reinterpret_cast<LPARAM>(drives),
                      SMTO_NORMAL, 20000, nullptr);
  // The drive box opened: each drive letter in bold Courier New (looked at in the screenshot).
  SendMessageTimeoutW(drives, CB_SHOWDROPDOWN, TRUE, 0, SMTO_NORMAL, 5000, nullptr);
  app_->Sync();
  Shot("monitor_test_drives");
  SendMessageTimeoutW(drives, CB_SHOWDROPDOWN, FALSE, 0, SMTO_NORMAL, 5000, nullptr);
  ASSERT_TRUE(AppDriver::ChooseFolder(window, folder));
  const auto listed = [&](const wchar_t* name) {
    return app_->Query(window, kQueryLines).find(name) != std::wstring::npos;
  };
  ASSERT_TRUE(AppDriver::WaitFor([&] { return listed(L"first"); })) << WideToUtf8(app_->Query(window, kQueryLines));
  EXPECT_FALSE(listed(L"copied"));
  ASSERT_TRUE(CopyFileW(app_->PathInFolder(L"outside.txt").c_str(), (folder + L"copied.txt").c_str(), TRUE));
  EXPECT_TRUE(AppDriver::WaitFor([&] { return listed(L"copied"); })) << WideToUtf8(app_->Query(window, kQueryLines));
  Shot("monitor_test");

  // The "Sort" menu: by name, the same again reverses, "Reversed Order" flips back, "Unsorted"
  // returns to the order of the rebuild.
  enum { cmByName = 202, cmByType, cmUnsorted, cmReverse };
  const auto sortBy = [&](UINT command) {
    PostMessageW(window, WM_COMMAND, command, 0);
    app_->Sync();
    const std::wstring lines = app_->Query(window, kQueryLines);
    return lines.find(L"copied") < lines.find(L"first") ? L"copied first" : L"first first";
  };
  const std::wstring rebuilt = app_->Query(window, kQueryLines);
  EXPECT_STREQ(sortBy(cmByName), L"copied first");
  EXPECT_STREQ(sortBy(cmByName), L"first first");
  EXPECT_STREQ(sortBy(cmReverse), L"copied first");
  sortBy(cmUnsorted);
  EXPECT_EQ(app_->Query(window, kQueryLines), rebuilt);
  EXPECT_TRUE(AppDriver::CloseAndWait(window));
}

INSTANTIATE_TEST_SUITE_P(Languages, MonitoringGui, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace zelt::gui
