// Window placement, scaling and colour arithmetic shared by every window. Portable, so the
// rules are tested without a window system.
#pragma once
#include <cstdint>
#include <string>

namespace zelt {

// Position and size of the calling window, copied before a tool window is created.
// Note the order: height before width. A height of 0 means "no owner".
struct OwnerPlacement {
  int left = 0, top = 0, height = 0, width = 0;
};

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

// Horizontal and vertical codes of the work-area rule.
enum tFormPosition : uint8_t { fpCenter = 0, fpLeft = 1, fpTop = 2, fpRight = 3, fpBottom = 4 };

// Places a window of width × height on the work area: horizontal code 0 centres, 1 left,
// 3 right; vertical code 0 centres, 2 top, 4 bottom. A result below 0 or beyond the
// work-area size becomes 0 (relative to the work area's origin).
Point PlaceOnWorkArea(int width, int height, int horizontal, int vertical, const Box& workArea);
// Centres a window in the owner placement; centres it on the work area when it is larger
// than the owner (or there is no owner).
Point CenterInOwner(const OwnerPlacement& owner, int width, int height, const Box& workArea);
// Moves a window back inside the work area (1 pixel margin); negative results become 0.
Point KeepInsideWorkArea(const Box& window, const Box& workArea);

// Scales a size by the screen factor, rounding halves away from zero.
int ScaleBy(int size, double factor);
// 2 × non-client border width − 2, never below 0.
int BorderAllowance(int borderWidth);

// Colours as 0x00BBGGRR (the Win32 COLORREF layout).
using Color = uint32_t;
// Moves each channel toward white: c' = round(c + (255 − c) × percent / 100).
Color Lighten(Color color, int percent);

// The caption button drawn beside the border icons of the main window.
struct CaptionButtonMetrics {
  int windowWidth = 0;
  int borderIcons = 0;           // border icons counted at first activation
  int captionButtonWidth = 0;    // non-client metrics
  int captionHeight = 0;
  int smallCaptionWidth = 0;
  int smallCaptionHeight = 0;
  int verticalOffset = 0;        // 0 before Windows 7, -4 from Windows 7 on
};
// The push-button frame in window coordinates (also the hit-test area).
Box CaptionButtonFrame(const CaptionButtonMetrics& m);
Point CaptionButtonIcon(const CaptionButtonMetrics& m);

}  // namespace zelt

namespace zelt {

// Anchor sides of a control: the sides that keep their distance to the form's edges.
enum Anchor : uint8_t {
  akLeft = 1, akTop = 2, akRight = 4, akBottom = 8,
  akTopLeft = akLeft | akTop, akTopRight = akTop | akRight, akBottomLeft = akLeft | akBottom,
  akBottomRight = akRight | akBottom, akTopWide = akLeft | akTop | akRight,
  akBottomWide = akLeft | akBottom | akRight, akAll = 15
};
// Where a control placed at `initial` in a client area of initialWidth × initialHeight goes
// when the client area becomes width × height. Anchored on both sides it stretches; anchored
// on the right (bottom) only it moves; anchored on neither it keeps its place.
Box AnchorBox(const Box& initial, int initialWidth, int initialHeight, int width, int height,
              uint8_t anchors);

// The short part of a framed hint " text |" (what tooltips and the status bar show).
std::string ShortHint(const std::string& hint);

}  // namespace zelt
