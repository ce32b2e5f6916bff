// The arithmetic of moving pictures: the cross-fade of the image conversion window and the
// drag limits of the picture windows.
#pragma once
#include <cstdint>

#include "viewers/Picture.h"

namespace zelt::viewers {

constexpr int kFadeSteps = 100;  // steps 1..99 lie between the two pictures

// Both pictures cut to the smaller width and the smaller height (each taken from the top left).
Picture CutTo(const Picture& picture, uint32_t width, uint32_t height);
// Step `step` (0..100) of the fade from `first` to `last`, on the common size of the two:
// each colour channel round(((100 - step) * first + step * last) / 100); opaque.
Picture FadeStep(const Picture& first, const Picture& last, int step);

// Where a picture larger than its panel may be dragged: its left stays in [minLeft, 0] and
// its top in [minTop, 0]. A picture that fits in both directions cannot be dragged.
struct DragLimits {
  int minLeft = 0, minTop = 0;
  bool CanDrag() const { return minLeft < 0 || minTop < 0; }
  int ClampLeft(int left) const { return left < minLeft ? minLeft : left > 0 ? 0 : left; }
  int ClampTop(int top) const { return top < minTop ? minTop : top > 0 ? 0 : top; }
};
DragLimits DragLimitsFor(int panelWidth, int panelHeight, int pictureWidth, int pictureHeight);
// On a resize the picture goes back to (0, 0) when the panel is at least as wide or at least
// as tall as the picture.
bool ResetOnResize(int panelWidth, int panelHeight, int pictureWidth, int pictureHeight);

}  // namespace zelt::viewers
