// The one URL opener and the default-browser lookup through the real shell: a stand-in program
// (the recording archiver stand-in) is registered for http, https, mailto and ".html" for the
// current user and writes the command line it got.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowTestKit.h"
#include "base/File.h"
#include "base/Utf.h"
#include "dialogs/win/Internet.h"
#include "winui/UrlOpener.h"

namespace zelt::winui {
namespace {

// A registry value of the machine's classes set for one test and put back afterwards (the
// shell reads the protocol and file-type keys from there).
class ClassValue {
 public:
  // The old default value is read from HKEY_LOCAL_MACHINE\Software\Classes\<key> into a
  // 1024-character buffer. had_ records whether it could be read, and then the new value is
  // written.
  ClassValue(const std::wstring& key, const std::wstring& value) : key_(L"Software\\Classes\\" + key) {
    wchar_t old[1024] = {};
    DWORD size = sizeof old;
    had_ = RegGetValueW(HKEY_LOCAL_MACHINE, key_.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS;
    old_ = old;
    Set(value);
  }
  // The earlier value is written back if one was read. Otherwise the default value is deleted; the
  // key itself is left in place.
  ~ClassValue() {
    if (had_) Set(old_);
    else RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key_.c_str(), nullptr);
  }
  // The object cannot be copied, so exactly one object puts each value back.
  ClassValue(const ClassValue&) = delete;
  ClassValue& operator=(const ClassValue&) = delete;

 private:
  void Set(const std::wstring& value) {
    // The size is given in bytes and includes the terminating null.
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, key_.c_str(), nullptr, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  std::wstring key_, old_;
  bool had_ = false;
};

class UrlOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t cwd[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, cwd);
    standin_ = std::wstring(cwd) + L"\\archiver_standin.exe";
    log_ = std::wstring(cwd) + L"\\url_standin.log";
    ASSERT_TRUE(FileExists(WideToUtf8(standin_)));
    SetEnvironmentVariableW(L"ZELT_STANDIN_LOG", log_.c_str());
    const std::wstring command = L"\"" + standin_ + L"\" \"%1\"";
    for (const wchar_t* scheme : {L"http", L"https", L"mailto"})
      values_.push_back(std::make_unique<ClassValue>(std::wstring(scheme) + L"\\shell\\open\\command", command));
    values_.push_back(std::make_unique<ClassValue>(L".html", L"ZeltTestPage"));
    values_.push_back(std::make_unique<ClassValue>(L"ZeltTestPage\\shell\\open\\command", command));
    // An old log is removed, so NextCommandLine sees only launches from this test.
    DeleteFileW(log_.c_str());
  }
  void TearDown() override {
    // Clearing values_ runs each ClassValue destructor, restoring the earlier values. The
    // ZeltTestPage key is then removed, because the destructor only removes its value.
    values_.clear();
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\ZeltTestPage");
    SetEnvironmentVariableW(L"ZELT_STANDIN_LOG", nullptr);
    DeleteFileW(log_.c_str());
  }
  // The command line the stand-in got (empty when it did not run within the time-out).
  std::string NextCommandLine() {
    // The loop waits up to 200 × 50 ms, that is 10 seconds. It takes a line only once its newline
    // is written, then deletes the log so the next call waits for the next launch.
    for (int waited = 0; waited < 200; ++waited) {
      const auto text = ReadFileBytes(WideToUtf8(log_));
      if (text && text->find('\n') != std::string::npos) {
        DeleteFileW(log_.c_str());
        return text->substr(0, text->find('\n'));
      }
      Sleep(50);
    }
    return std::string();
  }

  std::wstring standin_, log_;
  std::vector<std::unique_ptr<ClassValue>> values_;
};

TEST_F(UrlOpener, WebAndMailAddressesReachTheRegisteredProgram) {
  testkit::PromptRecorder prompts;
  const struct { const char* target; const char* reached; } cases[] = {
      {"http://example.com/page?q=1", "http://example.com/page?q=1"},
      {"www.example.com/x", "http://www.example.com/x"},
      {"mailto:someone@example.com?subject=Hello world", "mailto:someone@example.com?subject=Hello%20world"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenUrl(nullptr, c.target)) << c.target;
    EXPECT_NE(NextCommandLine().find(c.reached), std::string::npos) << c.target;
  }
  ASSERT_TRUE(MailTo(nullptr, "a.b@example.com", "Re: x&y"));
  // MailTo escapes the colon, the space and the ampersand in the subject.
  EXPECT_NE(NextCommandLine().find("mailto:a.b@example.com?subject=Re%3A%20x%26y"), std::string::npos);
  EXPECT_TRUE(prompts.texts.empty());
}

TEST_F(UrlOpener, ProgramsPathsAndScriptsAreRefusedWithAMessage) {
  testkit::PromptRecorder prompts;
  const char* const refused[] = {"cmd.exe", "C:\\windows\\system32\\cmd.exe", "\\\\server\\share\\run.bat",
                                 "file:///c:/windows/system32/cmd.exe", "javascript:alert(1)", "http://host/a b"};
  for (const char* target : refused) EXPECT_FALSE(OpenUrl(nullptr, target)) << target;
  // Each refused target gives exactly one message.
  EXPECT_EQ(prompts.texts.size(), std::size(refused));
  EXPECT_FALSE(FileExists(WideToUtf8(log_)));
}

TEST_F(UrlOpener, DefaultBrowserIsTheProgramForHtml) {
  const auto browser = dialogs::DefaultBrowser();
  ASSERT_TRUE(browser);
  ASSERT_GE(browser->path.size(), 20u);
  EXPECT_EQ(browser->path.substr(browser->path.size() - 20), "archiver_standin.exe");
  EXPECT_EQ(browser->name, "archiver_standin");
}

}  // namespace
}  // namespace zelt::winui
