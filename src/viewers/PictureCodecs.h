// The codecs behind Picture.h, one file each. Loaders throw formats::DamagedData (with the
// reason) on anything they cannot read; encoders return nullopt when the library fails.
#pragma once
#include "viewers/Picture.h"

namespace zelt::viewers::codecs {

Picture LoadBmp(formats::ByteView data);
Picture LoadJpeg(formats::ByteView data);
Picture LoadPng(formats::ByteView data);
Picture LoadGif(formats::ByteView data);

std::optional<std::string> SaveBmp(const Picture& picture);
std::optional<std::string> SaveJpeg(const Picture& picture, int quality);
std::optional<std::string> SavePng(const Picture& picture, int level, bool transparency);
std::optional<std::string> SaveGif(const Picture& picture, bool transparency);

// Size from the JPEG's frame header through the decoder (no pixels); nullopt when unreadable.
std::optional<std::pair<uint32_t, uint32_t>> JpegDecoderSize(formats::ByteView data);

// Throws DamagedData unless the size is within the caps and not empty.
void CheckPictureSize(uint64_t width, uint64_t height);

}  // namespace zelt::viewers::codecs
