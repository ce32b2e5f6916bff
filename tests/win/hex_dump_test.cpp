// THexDump driven through its messages: lines for the data, the width rule, keys and clicks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "viewers/win/HexDump.h"

namespace zelt::viewers {
namespace {

// Pumps messages; with ZELT_SHOW_MS set, keeps the window up that long (for screenshots).
void Pump(DWORD ms = 0) {
  const char* show = std::getenv("ZELT_SHOW_MS");
  const DWORD until = GetTickCount() + (ms ? ms : show ? static_cast<DWORD>(std::atoi(show)) : 0);
  MSG msg;
  do {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  } while (static_cast<LONG>(until - GetTickCount()) > 0);
}

class HexDumpControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExW(0, L"STATIC", L"THexDump", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 720, 300,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    dump_ = CreateHexDump(parent_, 100, 4, 4, 680, 240);
    ASSERT_NE(dump_, nullptr);
  }
  void TearDown() override { DestroyWindow(parent_); }
  HWND parent_ = nullptr;
  HWND dump_ = nullptr;
};

TEST_F(HexDumpControlTest, TwentyBytesMakeTwoLines) {
  std::vector<uint8_t> data(20);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0x41 + i);
  HexDump_SetData(dump_, data.data(), data.size());
  HexDump_SetAddressOffset(dump_, 0x1000);
  auto info = HexDump_GetInfo(dump_);
  EXPECT_EQ(info.bytesPerLine, 16);
  EXPECT_EQ(info.lineCount, 2);
  EXPECT_EQ(HexDump_GetLineText(dump_, 0).substr(0, 14), "00001000: 41 4");
  EXPECT_EQ(HexDump_GetLineText(dump_, 1).substr(0, 21), "00001010: 51 52 53 54");
  EXPECT_EQ(HexDump_GetLineText(dump_, 1).substr(HexDump_GetLineText(dump_, 1).size() - 4), "QRST");
  Pump();

  // Too narrow for one byte: still one byte a line.
  MoveWindow(dump_, 4, 4, 30, 100, TRUE);
  info = HexDump_GetInfo(dump_);
  EXPECT_EQ(info.bytesPerLine, 1);
  EXPECT_EQ(info.lineCount, 20);

  HexDump_SetData(dump_, nullptr, 0);
  EXPECT_EQ(HexDump_GetInfo(dump_).lineCount, 0);
  EXPECT_EQ(HexDump_GetLineText(dump_, 0), "");
}

TEST_F(HexDumpControlTest, KeysMoveTheCurrentLineAndKeepItInView) {
  std::vector<uint8_t> data(16 * 100, 0x5A);
  HexDump_SetData(dump_, data.data(), data.size());
  SetFocus(dump_);
  const auto rows = HexDump_GetInfo(dump_).visibleLines;
  SendMessageW(dump_, WM_KEYDOWN, VK_END, 0);
  auto info = HexDump_GetInfo(dump_);
  EXPECT_EQ(info.currentLine, 99);
  EXPECT_EQ(info.topLine, 99 - (rows - 1) + 1);  // the last fully visible row
  SendMessageW(dump_, WM_KEYDOWN, VK_PRIOR, 0);
  EXPECT_EQ(HexDump_GetInfo(dump_).currentLine, 99 - rows);
  SendMessageW(dump_, WM_KEYDOWN, VK_HOME, 0);
  info = HexDump_GetInfo(dump_);
  EXPECT_EQ(info.currentLine, 0);
  EXPECT_EQ(info.topLine, 0);
  SendMessageW(dump_, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(HexDump_GetInfo(dump_).currentLine, 0);
  SendMessageW(dump_, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(HexDump_GetInfo(dump_).topLine, 1);
  SendMessageW(dump_, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(HexDump_GetInfo(dump_).topLine, 99);
  // A click makes the row under it current: the first row down to the row height, then the
  // second row (found by moving down a pixel at a time), whose height is that of the first.
  SendMessageW(dump_, WM_VSCROLL, SB_TOP, 0);
  const auto clickAt = [&](int y) {
    SendMessageW(dump_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
    return HexDump_GetInfo(dump_).currentLine;
  };
  EXPECT_EQ(clickAt(1), 0);
  int rowHeight = 1;
  while (rowHeight < 60 && clickAt(rowHeight) == 0) ++rowHeight;
  EXPECT_EQ(clickAt(rowHeight), 1);
  EXPECT_GE(rowHeight, 8);
  EXPECT_EQ(clickAt(2 * rowHeight - 1), 1);
  EXPECT_EQ(clickAt(2 * rowHeight), 2);
  RECT client{};
  GetClientRect(dump_, &client);
  EXPECT_EQ(HexDump_GetInfo(dump_).visibleLines, client.bottom / rowHeight + 1);
  Pump();
}

TEST_F(HexDumpControlTest, FlagsChangeTheLayout) {
  std::vector<uint8_t> data(64, 0x41);
  HexDump_SetData(dump_, data.data(), data.size());
  MoveWindow(dump_, 4, 4, 300, 200, TRUE);
  const int withBoth = HexDump_GetInfo(dump_).bytesPerLine;
  HexDump_SetFlags(dump_, hdfShowAddress);
  const int withoutChars = HexDump_GetInfo(dump_).bytesPerLine;
  EXPECT_GT(withoutChars, withBoth);
  EXPECT_EQ(HexDump_GetLineText(dump_, 0).find('A'), std::string::npos);  // no characters
  EXPECT_EQ(HexDump_GetFlags(dump_), static_cast<UINT>(hdfShowAddress));
  EXPECT_EQ(GetWindowLongW(dump_, GWL_STYLE) & WS_BORDER, 0);
}

}  // namespace
}  // namespace zelt::viewers
