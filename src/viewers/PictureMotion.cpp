/*
 * Builds fade frames and drag bounds from plain arithmetic. CutTo and FadeStep both work on the
 * common top-left region of their pictures. DragLimitsFor and ResetOnResize turn panel and picture
 * sizes into the pan limits that DragLimits clamps to.
 */
#include "viewers/PictureMotion.h"

#include <algorithm>
#include <cstring>

namespace zelt::viewers {

Picture CutTo(const Picture& picture, uint32_t width, uint32_t height) {
  Picture out;
  out.Resize(std::min(width, picture.width), std::min(height, picture.height));
  for (uint32_t y = 0; y < out.height; ++y)
    std::memcpy(out.Row(y), picture.Row(y), size_t{out.width} * 4);
  return out;
}

// Resize leaves alpha at 255, so every frame is opaque. With a=200, b=100 and step 30: (70*200 +
// 30*100 + 50) / 100 = 170.
Picture FadeStep(const Picture& first, const Picture& last, int step) {
  step = std::clamp(step, 0, kFadeSteps);
  const uint32_t width = std::min(first.width, last.width);
  const uint32_t height = std::min(first.height, last.height);
  Picture out;
  out.Resize(width, height);
  const int keep = kFadeSteps - step;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* a = first.Row(y);
    const uint8_t* b = last.Row(y);
    uint8_t* r = out.Row(y);
    for (uint32_t x = 0; x < width; ++x, a += 4, b += 4, r += 4)
      for (int c = 0; c < 3; ++c)
        r[c] = static_cast<uint8_t>((keep * a[c] + step * b[c] + kFadeSteps / 2) / kFadeSteps);
  }
  return out;
}

// A 1000-wide picture in an 800-wide panel gives minLeft -200, while a picture that fits gives 0
// and cannot move.
DragLimits DragLimitsFor(int panelWidth, int panelHeight, int pictureWidth, int pictureHeight) {
  return {std::min(0, panelWidth - pictureWidth), std::min(0, panelHeight - pictureHeight)};
}

bool ResetOnResize(int panelWidth, int panelHeight, int pictureWidth, int pictureHeight) {
  return panelWidth >= pictureWidth || panelHeight >= pictureHeight;
}

}  // namespace zelt::viewers
