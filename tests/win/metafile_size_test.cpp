// Metafile sizes from their headers against metafiles that GDI itself writes and reads back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/File.h"
#include "base/Utf.h"
#include "viewers/ImageSize.h"

namespace zelt::viewers {
namespace {

std::string TempPath(const char* name) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  return WideToUtf8(dir) + name;
}

TEST(MetafileSize, EnhancedMetafileWrittenByGdi) {
  const std::string path = TempPath("zelt_size_test.emf");
  const RECT frame{0, 0, 12345, 6789};  // hundredths of a millimetre
  HDC dc = CreateEnhMetaFileW(nullptr, Utf8ToWide(path).c_str(), &frame, L"zelt\0test\0");
  ASSERT_NE(dc, nullptr);
  Rectangle(dc, 10, 10, 200, 100);
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));

  HENHMETAFILE emf = GetEnhMetaFileW(Utf8ToWide(path).c_str());
  ASSERT_NE(emf, nullptr);
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(emf, sizeof header, &header), 0u);
  DeleteEnhMetaFile(emf);
  const auto bytes = ReadFileBytes(path);
  ASSERT_TRUE(bytes);
  for (int dpi : {96, 120}) {
    const auto size = MetafileHeaderSize(formats::ByteView(*bytes), dpi);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, static_cast<uint32_t>(MulDiv(header.rclFrame.right - header.rclFrame.left, dpi, 2540)));
    EXPECT_EQ(size->height, static_cast<uint32_t>(MulDiv(header.rclFrame.bottom - header.rclFrame.top, dpi, 2540)));
  }
  EXPECT_EQ(ReadImageSize(path, DecoderPictureSize),
            (PictureSize{static_cast<uint32_t>(MulDiv(header.rclFrame.right - header.rclFrame.left, 96, 2540)),
                         static_cast<uint32_t>(MulDiv(header.rclFrame.bottom - header.rclFrame.top, 96, 2540))}));
  DeleteFileW(Utf8ToWide(path).c_str());
}

TEST(MetafileSize, PlaceableWindowsMetafile) {
  HDC dc = CreateMetaFileW(nullptr);
  ASSERT_NE(dc, nullptr);
  Rectangle(dc, 0, 0, 300, 200);
  HMETAFILE wmf = CloseMetaFile(dc);
  ASSERT_NE(wmf, nullptr);
  const UINT size = GetMetaFileBitsEx(wmf, 0, nullptr);
  std::vector<uint8_t> body(size);
  GetMetaFileBitsEx(wmf, size, body.data());
  DeleteMetaFile(wmf);

  // The placeable header: key, handle, box (-50, 0, 2830, 1440), 1440 units per inch, checksum.
  const uint16_t words[10] = {0xCDD7, 0x9AC6, 0, static_cast<uint16_t>(-50), 0, 2830, 1440, 1440, 0, 0};
  std::string file(reinterpret_cast<const char*>(words), 20);
  uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= words[i];
  file.append(reinterpret_cast<const char*>(&sum), 2);
  file.append(reinterpret_cast<const char*>(body.data()), body.size());
  // GDI accepts the body that follows the header.
  HENHMETAFILE played = SetWinMetaFileBits(static_cast<UINT>(body.size()), body.data(), nullptr, nullptr);
  EXPECT_NE(played, nullptr);
  if (played) DeleteEnhMetaFile(played);

  const auto got = MetafileHeaderSize(formats::ByteView(file), 96);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width, static_cast<uint32_t>(MulDiv(2880, 96, 1440)));
  EXPECT_EQ(got->height, static_cast<uint32_t>(MulDiv(1440, 96, 1440)));
  // Without the placeable header a Windows metafile has no size of its own.
  EXPECT_FALSE(MetafileHeaderSize(formats::ByteView(body.data(), body.size()), 96));
}

}  // namespace
}  // namespace zelt::viewers
