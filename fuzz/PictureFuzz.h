// Shared body of the picture loading targets: load the bytes with one codec; a picture that
// loads is saved again in the same kind and in every other kind when it is small.
#pragma once
#include <cstddef>
#include <cstdint>

#include "viewers/Picture.h"
#include "viewers/PictureCodecs.h"

inline void FuzzPictureLoad(zelt::viewers::Picture (*load)(zelt::formats::ByteView), const uint8_t* data,
                            size_t size) {
  using namespace zelt::viewers;
  Picture picture;
  try {
    picture = load(zelt::formats::ByteView(data, size));
  } catch (const zelt::formats::DamagedData&) {
    return;
  }
  if (picture.rgba.size() != size_t{picture.width} * picture.height * 4) __builtin_trap();
  if (size_t{picture.width} * picture.height > 4096) return;
  for (PictureKind kind : {PictureKind::kBmp, PictureKind::kJpeg, PictureKind::kGif, PictureKind::kPng}) {
    const auto bytes = EncodePicture(picture, kind, {});
    if (!bytes) __builtin_trap();
    const LoadResult again = LoadPicture(zelt::formats::ByteView(*bytes));
    if (!again.picture || again.picture->width != picture.width) __builtin_trap();
  }
}
