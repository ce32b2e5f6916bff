// High-DPI screens: the same windows opened at 96 DPI and at 144 DPI (150%), with the
// program's controls 1.5 times as large and as far from the client corner (±1 pixel), and the
// window itself 1.5 times as large inside its frame. The screen density is the prefix's
// LogPixels value, set for the second start and put back whatever happens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "base/Utf.h"

namespace zelt::gui {
namespace {

// Sets HKCU\Control Panel\Desktop\LogPixels for the programs started afterwards; the value
// that was there (or its absence) comes back when the guard ends.
class LogPixelsGuard {
 public:
  explicit LogPixelsGuard(DWORD dpi) {
    DWORD size = sizeof saved_;
    had_ = RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &saved_, &size) == ERROR_SUCCESS;
    ok_ = RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &dpi, sizeof dpi) == ERROR_SUCCESS;
  }
  ~LogPixelsGuard() {
    if (had_) RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &saved_, sizeof saved_);
    else RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
  }
  bool ok() const { return ok_; }

 private:
  static constexpr const wchar_t* kKey = L"Control Panel\\Desktop";
  static constexpr const wchar_t* kValue = L"LogPixels";
  DWORD saved_ = 96;
  bool had_ = false, ok_ = false;
};

struct Layout {
  SIZE client{};
  std::map<int, RECT> controls;  // by control id, in client coordinates
};

Layout LayoutOf(HWND window) {
  Layout layout;
  RECT client{};
  GetClientRect(window, &client);
  layout.client = {client.right, client.bottom};
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(c);
    if (id < 100) continue;  // the program's own controls (system-made ones have other ids)
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    layout.controls[id] = r;
  }
  return layout;
}

// The tool windows the test opens, each a different shape: fixed labels and lists, a group
// box with labels, edits and buttons, a fixed notice.
const char* const kWindows[] = {"mnZelt_CalcStrSize", "mnZelt_CrcFile", "mnZelt_Duplicate"};

std::map<std::string, Layout> OpenEach(const std::string& run, int dpi) {
  std::map<std::string, Layout> seen;
  AppDriver app(run, AppOptions{false, "[Parameters]\r\nBeep=0\r\n"});
  if (!app.Start()) {
    ADD_FAILURE() << "the program did not start at " << dpi << " DPI";
    return seen;
  }
  for (const char* item : kWindows) {
    const auto before = app.WindowSet();
    HWND window = app.OpenFromMenu(item);
    if (!window) {
      ADD_FAILURE() << item << " did not open at " << dpi << " DPI";
      continue;
    }
    AppDriver::SaveScreenIfAsked(std::string("dpi") + std::to_string(dpi) + "_" + item);
    seen[item] = LayoutOf(window);
    EXPECT_TRUE(app.CloseNewWindows(before)) << item;
  }
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
  return seen;
}

// Within a pixel of 1.5 × the 96-DPI length (compared doubled, in whole numbers).
bool Near(long actual, long at96) { return std::abs(2 * actual - 3 * at96) <= 2; }

TEST(DpiScaling, ToolWindowsAtOneAndAHalfTimesTheirDesign) {
  const auto normal = OpenEach("dpi96", 96);
  std::map<std::string, Layout> large;
  {
    LogPixelsGuard dpi(144);
    ASSERT_TRUE(dpi.ok());
    large = OpenEach("dpi144", 144);
  }
  ASSERT_EQ(normal.size(), std::size(kWindows));
  ASSERT_EQ(large.size(), std::size(kWindows));
  for (const auto& [item, small] : normal) {
    const Layout& big = large.at(item);
    EXPECT_TRUE(Near(big.client.cx, small.client.cx) && Near(big.client.cy, small.client.cy))
        << item << ": client " << big.client.cx << "x" << big.client.cy << " at 144 DPI, " << small.client.cx << "x"
        << small.client.cy << " at 96";
    ASSERT_GE(small.controls.size(), 3u) << item;
    for (const auto& [id, r] : small.controls) {
      ASSERT_TRUE(big.controls.count(id)) << item << " control " << id;
      const RECT& b = big.controls.at(id);
      EXPECT_TRUE(Near(b.left, r.left) && Near(b.top, r.top) && Near(b.right - b.left, r.right - r.left) &&
                  Near(b.bottom - b.top, r.bottom - r.top))
          << item << " control " << id << ": " << b.left << "," << b.top << " " << b.right - b.left << "x"
          << b.bottom - b.top << " at 144 DPI; " << r.left << "," << r.top << " " << r.right - r.left << "x"
          << r.bottom - r.top << " at 96";
    }
  }
}

// Every shape of window at 96, 120 and 144 DPI in both languages: the main window, the About
// box, a message of each kind, the warning window, a notice and tool windows. Each opens, lies
// on the screen and keeps its controls inside its client area. With ZELT_GUI_SHOTS set, each
// is saved as dpiN_LANG_ITEM.png to be looked at.
struct GalleryRun {
  int dpi;
  bool russian;
};

class DpiGallery : public ::testing::TestWithParam<GalleryRun> {};

bool ControlsInside(HWND window, std::string& outside) {
  RECT client{};
  GetClientRect(window, &client);
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(c) < 100 || !IsWindowVisible(c)) continue;
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    if (r.left < -1 || r.top < -1 || r.right > client.right + 1 || r.bottom > client.bottom + 1) {
      outside = "control " + std::to_string(GetDlgCtrlID(c)) + " at " + std::to_string(r.left) + "," +
                std::to_string(r.top) + "-" + std::to_string(r.right) + "," + std::to_string(r.bottom);
      return false;
    }
  }
  return true;
}

// No two visible buttons (push, check or radio; group boxes aside) of the program share pixels.
bool ButtonsApart(HWND window, std::string& overlap) {
  std::vector<std::pair<int, RECT>> buttons;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    wchar_t cls[16] = L"";
    GetClassNameW(c, cls, 16);
    const LONG type = GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK;
    if (GetDlgCtrlID(c) < 100 || !IsWindowVisible(c) || _wcsicmp(cls, L"Button") != 0 || type == BS_GROUPBOX) continue;
    RECT r{};
    GetWindowRect(c, &r);
    for (const auto& [id, other] : buttons) {
      RECT both{};
      if (IntersectRect(&both, &r, &other)) {
        overlap = "buttons " + std::to_string(id) + " and " + std::to_string(GetDlgCtrlID(c));
        return false;
      }
    }
    buttons.emplace_back(GetDlgCtrlID(c), r);
  }
  return true;
}

const char* const kGallery[] = {
    "mnAboutMain", "mnComMsg_Info", "mnComMsg_Error", "mnComMsg_WarNote", "mnComMsg_Warning",
    "mnComMsg_Question", "mnComMsg_Confirmation", "mnComMsg_CloseMessage", "mnComMsg_UserAbort",
    "mnComMsg_AbortIgnored", "mnComMsg_StopProcess", "mnComMsg_StopScanning", "mnWar_Exit", "mnNotInet",
    "mnZelt_CalcStrSize", "mnZelt_CrcFile", "mnZelt_Duplicate", "mnZelt_Dlg_Font", "mnZelt_ZPL",
    "mnZelt_TextInFile", "mnZelt_DllInfo", "mnZelt_Dlg_FindModal", "mnZelt_TZ", "mnZelt_Numbering"};

TEST_P(DpiGallery, EveryShapeOfWindowFitsItsControls) {
  const GalleryRun run = GetParam();
  LogPixelsGuard dpi(static_cast<DWORD>(run.dpi));
  ASSERT_TRUE(dpi.ok());
  const std::string tag = "dpi" + std::to_string(run.dpi) + (run.russian ? "_ru" : "_en");
  AppDriver app(tag, AppOptions{run.russian, run.russian ? "[Parameters]\r\nLanguage=1\r\nBeep=0\r\n"
                                                         : "[Parameters]\r\nBeep=0\r\n"});
  ASSERT_TRUE(app.Start());
  AppDriver::SaveScreenIfAsked(tag + "_main");
  for (const char* item : kGallery) {
    const auto before = app.WindowSet();
    HWND window = app.OpenFromMenu(item);
    ASSERT_NE(window, nullptr) << item;
    // The About box enters with a movement: it is looked at once it has stood still for ten
    // looks in a row (its steps are at most 50 ms apart, the looks 20 ms).
    RECT was{}, now{};
    int still = 0;
    EXPECT_TRUE(AppDriver::WaitFor([&] {
      was = now;
      GetWindowRect(window, &now);
      still = EqualRect(&was, &now) ? still + 1 : 0;
      return AppDriver::OnScreen(window) && still >= 10;
    }, 60000)) << item;  // one entry grows a pixel a step, repainting each: slow on a busy machine
    AppDriver::SaveScreenIfAsked(tag + "_" + item);
    std::string outside;
    EXPECT_TRUE(ControlsInside(window, outside)) << item << ": " << outside;
    EXPECT_TRUE(ButtonsApart(window, outside)) << item << ": " << outside;
    ASSERT_TRUE(app.CloseNewWindows(before)) << item;
  }
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

// Windows that open on a chosen file or folder, at 144 DPI in both languages: each is
// reached the way a user does (the open dialog answered, a question confirmed, a button
// pressed) and keeps its controls inside its client area.
struct Step {
  const wchar_t* windowClass;  // waited for
  enum Act { kLook, kAnswerFile, kPress } act;
  const wchar_t* file = nullptr;  // kAnswerFile: a name in the program's folder, or "fixture:" + path
  int button = 0;                 // kPress
};

struct FileWindow {
  const char* item;
  std::vector<Step> steps;
};

const std::vector<FileWindow>& FileWindows() {
  static const std::vector<FileWindow> windows = {
      {"mnZelt_Dlg_FileInfo", {{L"#32770", Step::kAnswerFile, L"ZeltUnitType.exe"}, {L"TfrmInfoAbout", Step::kLook}}},
      {"mnZelt_FileSize",
       {{L"TfrmCalcFileSize", Step::kLook}, {L"#32770", Step::kAnswerFile, L"ZeltUnitType.exe"}, {L"TfrmCalcFileSize", Step::kLook}}},
      {"mnPrg_Properties_Zelt", {{L"#32770", Step::kAnswerFile, L"ZeltUnitType.exe"}, {L"TfrmFileProperties", Step::kLook}}},
      {"mnComp_RichEditInfo",
       {{L"#32770", Step::kAnswerFile, L"fixture:devaids/rtf/lo_full.rtf"}, {L"TfrmRtfInfo", Step::kLook}}},
      {"mnComp_Xml_Build",
       {{L"#32770", Step::kAnswerFile, L"fixture:devaids/ini/cyr_utf8.ini"}, {L"TfrmXmlBuild", Step::kLook}}},
      {"mnComp_Xml_View", {{L"#32770", Step::kAnswerFile, L"view.xml"}, {L"TfrmXmlView", Step::kLook}}},
      {"mnZelt_Dlg_DrivesEx", {{L"TfrmZeltMsg", Step::kPress, nullptr, 102}, {L"TfrmBrwsDrv", Step::kLook}}},
      {"mnZelt_Dlg_FolderEx", {{L"TfrmCheck_BF", Step::kLook}, {L"TfrmCheck_BF", Step::kPress, nullptr, 104}, {L"TfrmBrwsDir", Step::kLook}}},
      {"mnZelt_Dlg_SelectInfo", {{L"TfrmSelectFldrEx", Step::kLook}}},
  };
  return windows;
}

class DpiFileWindows : public ::testing::TestWithParam<bool> {};

TEST_P(DpiFileWindows, WindowsOpenedOnAChoiceFitTheirControls) {
  const bool russian = GetParam();
  LogPixelsGuard dpi(144);
  ASSERT_TRUE(dpi.ok());
  const std::string tag = std::string("dpi144_files_") + (russian ? "ru" : "en");
  AppDriver app(tag, AppOptions{russian, russian ? "[Parameters]\r\nLanguage=1\r\nBeep=0\r\n" : "[Parameters]\r\nBeep=0\r\n"});
  ASSERT_TRUE(app.Start());
  {
    const char xml[] = "<?xml version=\"1.0\"?>\r\n<root a=\"b\"><!-- note --><item>text</item></root>\r\n";
    HANDLE out = CreateFileW(app.PathInFolder(L"view.xml").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(out, xml, sizeof xml - 1, &written, nullptr);
    CloseHandle(out);
  }
  const std::wstring fixtures = L"Z:" + Utf8ToWide(std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/");
  auto pathOf = [&](std::wstring name) {
    if (name.rfind(L"fixture:", 0) != 0) return app.PathInFolder(name);
    name = fixtures + name.substr(8);
    for (wchar_t& c : name)
      if (c == L'/') c = L'\\';
    return name;
  };
  for (const FileWindow& entry : FileWindows()) {
    const auto before = app.WindowSet();
    app.PostCommand(AppDriver::CommandOf(entry.item));
    for (const Step& step : entry.steps) {
      HWND window = nullptr;
      ASSERT_TRUE(AppDriver::WaitFor([&] { return (window = app.FindTopWindow(L"", step.windowClass)) != nullptr; }))
          << entry.item << ": no " << WideToUtf8(step.windowClass);
      if (step.act == Step::kAnswerFile) {
        AppDriver::AnswerOpenDialog(window, pathOf(step.file));
        ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(window); })) << entry.item;
      } else if (step.act == Step::kPress) {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(step.button, BN_CLICKED), 0);
      } else {
        ASSERT_TRUE(AppDriver::WaitFor([&] { return AppDriver::OnScreen(window); })) << entry.item;
        AppDriver::SaveScreenIfAsked(tag + "_" + entry.item + "_" + WideToUtf8(step.windowClass));
        std::string outside;
        EXPECT_TRUE(ControlsInside(window, outside)) << entry.item << ": " << outside;
        EXPECT_TRUE(ButtonsApart(window, outside)) << entry.item << ": " << outside;
      }
    }
    ASSERT_TRUE(app.CloseNewWindows(before)) << entry.item;
  }
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Screens, DpiFileWindows, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "144ru" : "144en"; });

INSTANTIATE_TEST_SUITE_P(Screens, DpiGallery,
                         ::testing::Values(GalleryRun{96, false}, GalleryRun{96, true}, GalleryRun{120, false},
                                           GalleryRun{120, true}, GalleryRun{144, false}, GalleryRun{144, true}),
                         [](const ::testing::TestParamInfo<GalleryRun>& info) {
                           return std::to_string(info.param.dpi) + (info.param.russian ? "ru" : "en");
                         });

}  // namespace
}  // namespace zelt::gui
