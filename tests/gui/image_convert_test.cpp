// The image conversion window through the real program, in both languages: the fade runs by
// itself through its steps with the percentage in the caption, the window refuses to close
// while it runs, and closes with Esc once the last picture is shown.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "AppDriver.h"
#include "base/Utf.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

class ImageConvertWindow : public ::testing::TestWithParam<bool> {
 protected:
  bool Russian() const { return GetParam(); }
  std::string Suffix() const { return Russian() ? "_ru" : "_en"; }
};

TEST_P(ImageConvertWindow, FadesOnceAndClosesOnlyWhenDone) {
  AppDriver app(Russian() ? "imgconvert_ru" : "imgconvert_en",
                {Russian(), Russian() ? "[Parameters]\r\nLanguage=1\r\n" : ""});
  ASSERT_TRUE(app.Start());
  const std::wstring caption = Russian() ? L"Преобразование изображений" : L"Converting images";
  app.PostCommand(AppDriver::CommandOf("mnZelt_ImageConvert"));
  HWND window = nullptr;
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (window = app.FindTopWindow(L"", L"TfrmImgConvert")) != nullptr; }));

  // Half way: the caption carries the step, and Esc does not end the fade.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return AppDriver::TextOf(window).find(L": 5") != std::wstring::npos; }));
  const std::wstring running = AppDriver::TextOf(window);
  EXPECT_EQ(running.rfind(caption + L": ", 0), 0u) << WideToUtf8(running);
  EXPECT_EQ(running.back(), L'%');
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU, 0);
  AppDriver::SaveScreenIfAsked("image_convert_half" + Suffix());
  AppDriver::PressKey(window, VK_ESCAPE);
  app.Sync();
  ASSERT_TRUE(IsWindow(window));

  // The end: the last picture, the plain caption, the system menu back.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return app.Query(window, winui::kQueryLines) == L"100 done"; }, 30000));
  EXPECT_EQ(AppDriver::TextOf(window), caption);
  EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU, 0);
  AppDriver::SaveScreenIfAsked("image_convert_done" + Suffix());
  AppDriver::PressKey(window, VK_ESCAPE);
  EXPECT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(window); }));
}

INSTANTIATE_TEST_SUITE_P(Languages, ImageConvertWindow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace zelt::gui
