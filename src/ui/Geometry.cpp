/*
 * Integer rules for placing windows, scaling sizes, lightening colours, laying out the caption
 * button, anchoring controls and splitting hints. None of them calls the window system; each maps
 * its inputs directly to a Box, Point, int or Color.
 */
#include "ui/Geometry.h"

#include <algorithm>
#include <cmath>

namespace zelt {

Point PlaceOnWorkArea(int width, int height, int horizontal, int vertical, const Box& workArea) {
  int x = 0, y = 0;
  switch (horizontal) {
    case fpLeft: x = 0; break;
    // For example, a 1200-wide window on a 1000-wide work area gives x = -200, which the check
    // below turns into 0.
    case fpRight: x = workArea.width - width; break;
    default: x = (workArea.width - width) / 2; break;
  }
  switch (vertical) {
    case fpTop: y = 0; break;
    case fpBottom: y = workArea.height - height; break;
    default: y = (workArea.height - height) / 2; break;
  }
  if (x < 0 || x > workArea.width) x = 0;
  if (y < 0 || y > workArea.height) y = 0;
  return {workArea.left + x, workArea.top + y};
}

Point CenterInOwner(const OwnerPlacement& owner, int width, int height, const Box& workArea) {
  // A non-positive owner height means there is no owner. A window larger than the owner in either
  // dimension is centred on the work area instead.
  if (owner.height <= 0 || height > owner.height || width > owner.width)
    return PlaceOnWorkArea(width, height, fpCenter, fpCenter, workArea);
  return {owner.left + (owner.width - width) / 2, owner.top + (owner.height - height) / 2};
}

Point KeepInsideWorkArea(const Box& window, const Box& workArea) {
  const int margin = 1;
  int x = window.left, y = window.top;
  const int right = workArea.left + workArea.width, bottom = workArea.top + workArea.height;
  if (x < workArea.left) x = workArea.left;
  else if (x + window.width > right + margin) x = right - window.width;
  if (y < workArea.top) y = workArea.top;
  else if (y + window.height > bottom + margin) y = bottom - window.height;
  // A window wider or taller than the work area gets a negative position from the step above; here
  // it is clamped to 0.
  return {std::max(x, 0), std::max(y, 0)};
}

// For example, 15 × 1.5 = 22.5 rounds to 23.
int ScaleBy(int size, double factor) { return static_cast<int>(std::lround(size * factor)); }

// A border width of 3 gives 4; a width of 0 or 1 gives 0.
int BorderAllowance(int borderWidth) { return std::max(0, 2 * borderWidth - 2); }

Color Lighten(Color color, int percent) {
  auto channel = [&](int shift) {
    const int c = static_cast<int>((color >> shift) & 0xFF);
    // For example, c = 100 at 50% gives 100 + 155 × 0.5 = 177.5, which rounds to 178. The clamp
    // keeps percentages outside 0..100 within the channel.
    const long v = std::lround(c + (255 - c) * percent / 100.0);
    return static_cast<Color>(std::clamp<long>(v, 0, 255)) << shift;
  };
  // Only the three low bytes are rebuilt, so any value in the top byte is dropped.
  return channel(0) | channel(8) | channel(16);
}

Box CaptionButtonFrame(const CaptionButtonMetrics& m) {
  // x0 is the left edge of the border-icon group. For example, width 800, button width 36 and 3
  // icons give 800 − 37 × 3 = 689.
  const int x0 = m.windowWidth - (m.captionButtonWidth + 1) * m.borderIcons;
  const int left = x0 - m.smallCaptionWidth - 4;
  const int top = m.captionHeight - m.smallCaptionHeight - 2;
  return {left, top, x0 - left, m.captionHeight + 2 - top};
}

Point CaptionButtonIcon(const CaptionButtonMetrics& m) {
  const int x0 = m.windowWidth - (m.captionButtonWidth + 1) * m.borderIcons;
  return {x0 - m.smallCaptionWidth - 2, 8 + m.verticalOffset};
}

}  // namespace zelt

namespace zelt {

Box AnchorBox(const Box& initial, int initialWidth, int initialHeight, int width, int height,
              uint8_t anchors) {
  Box b = initial;
  const int dx = width - initialWidth, dy = height - initialHeight;
  // Anchored on both sides, a control stretches by the size change, but never below a width of 0.
  if ((anchors & akLeft) && (anchors & akRight)) b.width = std::max(0, b.width + dx);
  else if (anchors & akRight) b.left += dx;
  if ((anchors & akTop) && (anchors & akBottom)) b.height = std::max(0, b.height + dy);
  else if (anchors & akBottom) b.top += dy;
  return b;
}

std::string ShortHint(const std::string& hint) {
  const auto bar = hint.find('|');
  // Without a bar the whole hint is returned, including its leading space.
  return bar == std::string::npos ? hint : hint.substr(0, bar);
}

}  // namespace zelt
