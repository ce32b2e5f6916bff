// Metafile sizes from their headers against metafiles that GDI itself writes and reads back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/File.h"
#include "base/Utf.h"
#include "viewers/ImageSize.h"
#include "viewers/win/PictureGdi.h"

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
  // GDI plays it at the header's size.
  const std::string path = TempPath("zelt_play_test.wmf");
  ASSERT_TRUE(WriteFileBytes(path, file));
  const LoadResult loaded = LoadAnyPicture(path, 96);
  DeleteFileW(Utf8ToWide(path).c_str());
  ASSERT_TRUE(loaded.picture) << loaded.error;
  EXPECT_EQ(loaded.picture->width, 192u);
  EXPECT_EQ(loaded.picture->height, 96u);
  // Without the placeable header a Windows metafile has no size of its own.
  EXPECT_FALSE(MetafileHeaderSize(formats::ByteView(body.data(), body.size()), 96));
}

}  // namespace
}  // namespace zelt::viewers


namespace zelt::viewers {
namespace {

// GDI plays the metafile: a black rectangle on white shows where it was drawn.
TEST(PictureGdi, EnhancedMetafileIsPlayedIntoAPicture) {
  const std::string path = TempPath("zelt_play_test.emf");
  const RECT frame{0, 0, 2540, 2540};  // one inch: 96 x 96 pixels
  HDC ref = GetDC(nullptr);
  HDC dc = CreateEnhMetaFileW(ref, Utf8ToWide(path).c_str(), &frame, nullptr);
  ReleaseDC(nullptr, ref);
  ASSERT_NE(dc, nullptr);
  // Logical units of the reference device; the frame maps them onto the picture.
  const int w = GetDeviceCaps(dc, HORZRES) * 2540 / (GetDeviceCaps(dc, HORZSIZE) * 100);
  const RECT left{0, 0, w / 2, w};
  FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
  const LoadResult r = LoadAnyPicture(path, 96);
  DeleteFileW(Utf8ToWide(path).c_str());
  ASSERT_TRUE(r.picture) << r.error;
  const Picture& p = *r.picture;
  ASSERT_EQ(p.width, 96u);
  ASSERT_EQ(p.height, 96u);
  EXPECT_EQ(p.Row(48)[10 * 4], 0);     // left half black
  EXPECT_EQ(p.Row(48)[85 * 4], 255);   // right half white
  EXPECT_FALSE(p.transparent);
}

TEST(PictureGdi, BitmapHoldsPremultipliedPixels) {
  Picture p;
  p.Resize(3, 2);
  uint8_t* px = p.Row(1) + 4;  // (1, 1): half-transparent orange
  px[0] = 255, px[1] = 128, px[2] = 0, px[3] = 128;
  p.transparent = true;
  HBITMAP bitmap = CreatePictureBitmap(p);
  ASSERT_NE(bitmap, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmWidth, 3);
  const auto* bits = static_cast<const uint8_t*>(section.dsBm.bmBits);
  const uint8_t* got = bits + (1 * 3 + 1) * 4;  // top-down rows
  EXPECT_EQ(got[0], 0);    // blue
  EXPECT_EQ(got[1], 64);   // green 128 * 128 / 255
  EXPECT_EQ(got[2], 128);  // red 255 * 128 / 255
  EXPECT_EQ(got[3], 128);
  DeleteObject(bitmap);
  EXPECT_EQ(CreatePictureBitmap(Picture{}), nullptr);
  EXPECT_FALSE(LoadAnyPicture(TempPath("zelt_no_such.wmf"), 96).picture);
}

}  // namespace
}  // namespace zelt::viewers
