// The image viewer through the real program, in both languages: a PNG and a JPEG larger than
// the window show their size and drag only within their limits, a small picture does not move,
// and a file that is no picture gives the program's error with its name.
#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>
#include <string>

#include "AppDriver.h"
#include "base/Utf.h"
#include "viewers/Picture.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

// Control identifiers looked up with GetDlgItem in the program's message window and in the viewer;
// they must equal the values the program gives its controls, or the lookups find no control and
// the text checks fail.
enum { idMsgTitle = 101, idMsgClose = 104 };  // winui/ZeltMsg.cpp
enum { idSize = 100 };                        // viewers/win/ImageViewer.cpp

// The Russian run passes a settings text with Language=1 under [Parameters]; the English run
// passes an empty text, and the language flag comes first in the braced AppOptions.
AppOptions OptionsFor(bool russian) { return {russian, russian ? "[Parameters]\r\nLanguage=1\r\n" : ""}; }

// A picture with a colour ramp, so that a shifted view looks different.
viewers::Picture Ramp(uint32_t width, uint32_t height) {
  // Pixels are four bytes each, reached through Row(y); only the first three bytes of each pixel
  // are written.
  viewers::Picture p;
  p.Resize(width, height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* px = p.Row(y) + x * 4;
      // Channel 0 rises with x but never reaches 255: for width 1500 the last column, x = 1499,
      // gives 1499 * 255 / 1500 = 254.
      px[0] = static_cast<uint8_t>(x * 255 / width);
      px[1] = static_cast<uint8_t>(y * 255 / height);
      // A checkerboard of 50-pixel squares: at x = 120, y = 30 the sum 2 + 0 is even, so the byte
      // is 40; at x = 60, y = 30 it is odd, so 220.
      px[2] = static_cast<uint8_t>((x / 50 + y / 50) % 2 ? 220 : 40);
    }
  return p;
}

// The six numbers Where reads, in this order; left and top place the picture inside its panel, so
// for a picture larger than the panel they run from panelWidth - width (or panelHeight - height)
// up to 0.
struct Offset {
  int left = 0, top = 0, width = 0, height = 0, panelWidth = 0, panelHeight = 0;
};

// The parameter chooses the language: false is English, true is Russian.
class ImageViewerWindow : public ::testing::TestWithParam<bool> {
 protected:
  bool Russian() const { return GetParam(); }
  std::string Suffix() const { return Russian() ? "_ru" : "_en"; }
  const wchar_t* Caption() const { return Russian() ? L"Просмотр файла изображения" : L"View image file"; }

  // Runs once after every test of the suite, ending the programs that SharedApp::Get started.
  static void TearDownTestSuite() { EXPECT_TRUE(SharedApp::EndAll()); }
  void SetUp() override {
    // One shared program per language name, taken again by every test and handed back in TearDown.
    app_ = &SharedApp::Get(Russian() ? "imgview_ru" : "imgview_en", OptionsFor(Russian()));
    ASSERT_TRUE(app_->Running());
  }
  void TearDown() override {
    // Closes a viewer left open so the next test on the same shared program starts without one;
    // FindTopWindow gives null when there is none.
    if (HWND w = app_->FindTopWindow(Caption(), L"TfrmZeltViewImg")) AppDriver::CloseAndWait(w);
    EXPECT_TRUE(SharedApp::Release(*app_));
  }

  // Saves a colour ramp under `name` in the program's folder; the EXPECT still returns the path on
  // failure, and View then times out and gives null.
  std::wstring SavePicture(const std::wstring& name, uint32_t width, uint32_t height) const {
    const std::wstring path = app_->PathInFolder(name);
    std::string error;
    EXPECT_TRUE(viewers::SavePictureFile(Ramp(width, height), WideToUtf8(path), {90, 6, true}, &error)) << error;
    return path;
  }

  // Chooses `file` for mnZelt_ViewImage in the open dialog.
  void Choose(const std::wstring& file) const {
    // Windows that exist before the command are left out, so only the dialog the command opens can
    // match.
    const auto before = app_->WindowSet();
    app_->PostCommand(AppDriver::CommandOf("mnZelt_ViewImage"));
    HWND dialog = nullptr;
    AppDriver::WaitFor([&] {
      for (HWND h : app_->TopWindows()) {
        wchar_t cls[16] = {};
        GetClassNameW(h, cls, 15);
        // #32770 is the window class of standard dialogs; the buffer holds 15 characters, which is
        // enough for it, and the last new match wins.
        if (!before.count(h) && IsWindowVisible(h) && std::wstring(cls) == L"#32770") dialog = h;
      }
      return dialog != nullptr;
    });
    // A failed ASSERT only returns from Choose; the test goes on, and View then waits in vain and
    // returns null for the test's own ASSERT.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(AppDriver::TextOf(dialog),
              Russian() ? L"Пожалуйста, выберите графический файл" : L"Please select source graphics file");
    AppDriver::SaveScreenIfAsked("image_viewer_open" + Suffix());
    AppDriver::AnswerOpenDialog(dialog, file);
  }

  // Shows `file` and waits until the viewer's size label reads `size`.
  HWND View(const std::wstring& file, const std::wstring& size) const {
    Choose(file);
    HWND window = nullptr;
    AppDriver::WaitFor([&] {
      window = app_->FindTopWindow(Caption(), L"TfrmZeltViewImg");
      return window && IsWindowVisible(window) && AppDriver::TextOf(GetDlgItem(window, idSize)) == size;
    });
    // WaitFor may time out, so the label is read again here and null is returned unless it really
    // shows `size`.
    return window && AppDriver::TextOf(GetDlgItem(window, idSize)) == size ? window : nullptr;
  }

  Offset Where(HWND window) const {
    Offset o;
    // The numbers are read separated by white space; if the answer is short, the fields not read
    // keep their zero defaults.
    std::wistringstream in(app_->Query(window, winui::kQueryLines));
    in >> o.left >> o.top >> o.width >> o.height >> o.panelWidth >> o.panelHeight;
    return o;
  }

  // Drags with posted mouse messages from (100, 100) by (dx, dy) and releases.
  Offset Drag(HWND window, int dx, int dy) const {
    // Down, move and up are posted in that order, so each drag is relative to where the previous
    // drag left the picture.
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + dx, 100 + dy));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(100 + dx, 100 + dy));
    app_->Sync();
    return Where(window);
  }

  // Points into SharedApp, which owns the program; the fixture never deletes it.
  AppDriver* app_ = nullptr;
};

TEST_P(ImageViewerWindow, LargePicturesShowTheirSizeAndDragWithinLimits) {
  // The same checks run for both formats, and SCOPED_TRACE names the file in any failure.
  for (const wchar_t* name : {L"large.png", L"large.jpg"}) {
    SCOPED_TRACE(WideToUtf8(name));
    HWND window = View(SavePicture(name, 1500, 1100), L"1500 x 1100");
    ASSERT_NE(window, nullptr);
    Offset o = Where(window);
    EXPECT_EQ(o.left, 0);
    EXPECT_EQ(o.top, 0);
    EXPECT_EQ(o.width, 1500);
    // The panel must be narrower than the 1500-pixel picture, or the horizontal drag checks below
    // would have no room to move.
    ASSERT_GT(o.panelWidth, 0);
    ASSERT_LT(o.panelWidth, 1500);

    o = Drag(window, -60, -45);  // moves by the mouse
    EXPECT_EQ(o.left, -60);
    EXPECT_EQ(o.top, -45);
    o = Drag(window, 30, 5);
    // Running total: -60 + 30 = -30 and -45 + 5 = -40.
    EXPECT_EQ(o.left, -30);
    EXPECT_EQ(o.top, -40);
    o = Drag(window, 200, 200);  // never right of or below the panel's corner
    EXPECT_EQ(o.left, 0);
    EXPECT_EQ(o.top, 0);
    o = Drag(window, -3000, -3000);  // never beyond the far edge
    // The far limit: with a panel 800 wide the picture stops at left = 800 - 1500 = -700.
    EXPECT_EQ(o.left, o.panelWidth - 1500);
    EXPECT_EQ(o.top, o.panelHeight - 1100);
    AppDriver::SaveScreenIfAsked("image_viewer_dragged" + WideToUtf8(name) + Suffix());
  }
}

// A 40 x 30 picture fits inside the panel, so a drag leaves it at the corner.
TEST_P(ImageViewerWindow, SmallPictureStaysAtTheCorner) {
  HWND window = View(SavePicture(L"small.png", 40, 30), L"40 x 30");
  ASSERT_NE(window, nullptr);
  const Offset o = Drag(window, -20, -10);
  EXPECT_EQ(o.left, 0);
  EXPECT_EQ(o.top, 0);
}

TEST_P(ImageViewerWindow, MetafilesArePlayedByGdi) {
  // An enhanced metafile one inch square (its frame in hundredths of a millimetre).
  const std::wstring path = app_->PathInFolder(L"square.emf");
  // 2540 hundredths of a millimetre is 25.4 mm, one inch, which the viewer shows as 96 x 96
  // pixels.
  const RECT frame{0, 0, 2540, 2540};
  HDC dc = CreateEnhMetaFileW(nullptr, path.c_str(), &frame, nullptr);
  ASSERT_NE(dc, nullptr);
  Rectangle(dc, 10, 10, 60, 60);
  // Closing the recording writes the file to disk; the returned handle is only freed.
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
  HWND window = View(path, L"96 x 96");
  ASSERT_NE(window, nullptr);
  AppDriver::SaveScreenIfAsked("image_viewer_emf" + Suffix());
}

// The name ends in .png, but the 20 bytes written are plain text.
TEST_P(ImageViewerWindow, FileThatIsNoPictureIsReported) {
  const std::wstring path = app_->PathInFolder(L"fake.png");
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  // 20 is the exact length of the text, so no terminating zero is written.
  WriteFile(h, "not a picture at all", 20, &written, nullptr);
  CloseHandle(h);
  Choose(path);
  HWND message = nullptr;
  AppDriver::WaitFor([&] {
    message = app_->FindTopWindow(L"", L"TfrmZeltMsg");
    // Waits until the message text is set as well, so it is never read while still empty.
    return message && !AppDriver::TextOf(GetDlgItem(message, idMsgTitle)).empty();
  });
  ASSERT_NE(message, nullptr);
  const std::wstring text = AppDriver::TextOf(GetDlgItem(message, idMsgTitle));
  EXPECT_NE(text.find(L"fake.png"), std::wstring::npos) << WideToUtf8(text);
  EXPECT_NE(text.find(Russian() ? L"Это не графический файл" : L"Is not graphic file"), std::wstring::npos)
      << WideToUtf8(text);
  AppDriver::SaveScreenIfAsked("image_viewer_not_graphic" + Suffix());
  AppDriver::PressKey(GetDlgItem(message, idMsgClose), VK_ESCAPE);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(message); }));
  HWND viewer = app_->FindTopWindow(Caption(), L"TfrmZeltViewImg");
  // After the error the viewer must be absent or hidden.
  EXPECT_TRUE(!viewer || !IsWindowVisible(viewer));
}

// The viewer lives until the end of the run: the program ends cleanly with it open.
TEST(ImageViewerLifetime, ProgramEndsCleanlyWithTheViewerOpen) {
  // Its own program rather than the shared one, because this test ends the program.
  AppDriver app("imgview_exit");
  ASSERT_TRUE(app.Start());
  const std::wstring path = app.PathInFolder(L"open.png");
  std::string error;
  ASSERT_TRUE(viewers::SavePictureFile(Ramp(64, 48), WideToUtf8(path), {}, &error)) << error;
  const auto before = app.WindowSet();
  app.PostCommand(AppDriver::CommandOf("mnZelt_ViewImage"));
  HWND dialog = app.WaitNewWindow(before);
  ASSERT_NE(dialog, nullptr);
  AppDriver::AnswerOpenDialog(dialog, path);
  // The English caption, since this program runs with default options.
  ASSERT_NE(app.WaitForTopWindow(L"View image file"), nullptr);
  PostMessageW(app.MainWindow(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(app.WaitForExit());
  // A clean end means an exit code of 0 after WM_CLOSE with the viewer still open.
  EXPECT_EQ(app.ExitCode(), 0u);
}

// Names the instances English and Russian in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Languages, ImageViewerWindow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace zelt::gui
