#include <gtest/gtest.h>

#include "ui/Geometry.h"
#include "ui/Language.h"

namespace zelt {
namespace {

const Box kWork{0, 0, 1000, 700};

TEST(Placement, CentresInOwnerOrOnTheWorkAreaWhenLarger) {
  const OwnerPlacement owner{100, 50, 400, 600};  // left, top, height, width
  EXPECT_EQ(CenterInOwner(owner, 200, 101, kWork), (Point{300, 199}));  // halves toward zero
  // Taller or wider than the owner: centred on the work area instead.
  EXPECT_EQ(CenterInOwner(owner, 200, 401, kWork), (Point{400, 149}));
  EXPECT_EQ(CenterInOwner(owner, 601, 100, kWork), (Point{199, 300}));
  // No owner (height 0).
  EXPECT_EQ(CenterInOwner(OwnerPlacement{}, 200, 100, kWork), (Point{400, 300}));
}

TEST(Placement, WorkAreaCodes) {
  struct Case { int h, v; Point expected; } cases[] = {
      {fpCenter, fpCenter, {400, 300}}, {fpLeft, fpTop, {0, 0}},
      {fpRight, fpBottom, {800, 600}},  {fpRight, fpCenter, {800, 300}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceOnWorkArea(200, 100, c.h, c.v, kWork), c.expected) << c.h << "," << c.v;
  // Larger than the work area: negative results become 0.
  EXPECT_EQ(PlaceOnWorkArea(1200, 900, fpCenter, fpCenter, kWork), (Point{0, 0}));
  // A work area not at the origin (taskbar at the left or top).
  EXPECT_EQ(PlaceOnWorkArea(200, 100, fpLeft, fpTop, Box{40, 30, 960, 670}), (Point{40, 30}));
}

TEST(Placement, KeepInsideWorkArea) {
  struct Case { Box window; Point expected; } cases[] = {
      {{-50, -20, 200, 100}, {0, 0}},      // left of and above
      {{900, 650, 200, 100}, {800, 600}},  // sticking out right and below
      {{100, 100, 200, 100}, {100, 100}},  // inside: unchanged
      {{801, 601, 200, 100}, {801, 601}},  // one pixel over is within the margin
      {{500, 300, 1200, 900}, {0, 0}},     // larger than the work area
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeepInsideWorkArea(c.window, kWork), c.expected) << c.window.left << "," << c.window.top;
}

TEST(Scaling, RoundsHalvesAwayFromZeroAndBorderNeverNegative) {
  EXPECT_EQ(ScaleBy(800, 1.25), 1000);
  EXPECT_EQ(ScaleBy(5, 1.5), 8);   // 7.5 → 8
  EXPECT_EQ(ScaleBy(3, 1.5), 5);   // 4.5 → 5 (not banker's 4)
  EXPECT_EQ(BorderAllowance(0), 0);
  EXPECT_EQ(BorderAllowance(1), 0);
  EXPECT_EQ(BorderAllowance(4), 6);
}

TEST(Colours, LightenMovesEachChannelTowardWhite) {
  EXPECT_EQ(Lighten(0x000000, 50), 0x808080u);            // 127.5 rounds to 128
  EXPECT_EQ(Lighten(0xFFFFFF, 85), 0xFFFFFFu);
  EXPECT_EQ(Lighten(0x123456, 0), 0x123456u);
  EXPECT_EQ(Lighten(0x123456, 100), 0xFFFFFFu);
  // clHighlight 0x00D77800 lightened by 65: R 0→166, G 0x78=120→208, B 0xD7=215→241.
  EXPECT_EQ(Lighten(0xD77800, 65), 0xF1D0A6u);
}

TEST(Anchors, StretchMoveOrStay) {
  const Box b{10, 20, 100, 30};
  EXPECT_EQ(AnchorBox(b, 400, 300, 500, 350, akTopLeft).left, 10);
  const Box wide = AnchorBox(b, 400, 300, 500, 350, akTopWide);
  EXPECT_EQ(wide.width, 200);
  EXPECT_EQ(wide.top, 20);
  const Box corner = AnchorBox(b, 400, 300, 500, 350, akBottomRight);
  EXPECT_EQ(corner.left, 110);
  EXPECT_EQ(corner.top, 70);
  EXPECT_EQ(corner.width, 100);
  const Box all = AnchorBox(b, 400, 300, 300, 200, akAll);  // shrinking below zero stops at 0
  EXPECT_EQ(all.width, 0);
  EXPECT_EQ(all.height, 0);
}

TEST(CaptionButton, FrameBesideTheBorderIcons) {
  CaptionButtonMetrics m;
  m.windowWidth = 800;
  m.borderIcons = 3;
  m.captionButtonWidth = 18;
  m.captionHeight = 18;
  m.smallCaptionWidth = 12;
  m.smallCaptionHeight = 15;
  m.verticalOffset = -4;
  const Box f = CaptionButtonFrame(m);  // x0 = 800 - 19*3 = 743
  EXPECT_EQ(f.left, 743 - 12 - 4);
  EXPECT_EQ(f.top, 18 - 15 - 2);
  EXPECT_EQ(f.left + f.width, 743);
  EXPECT_EQ(f.top + f.height, 20);
  EXPECT_EQ(CaptionButtonIcon(m), (Point{743 - 12 - 2, 4}));
}

TEST(Hints, ShortPartOfAFramedHint) {
  EXPECT_EQ(ShortHint(" click here to close |"), " click here to close ");
  EXPECT_EQ(ShortHint("plain"), "plain");
  EXPECT_EQ(ShortHint("|long"), "");
}

TEST(Language, ScriptKindAndDisplayLanguage) {
  struct Case { unsigned acp, oem; tWindowsCodePage expected; } cases[] = {
      {1251, 866, wcpRussian}, {1252, 866, wcpRussian}, {1252, 855, wcpRussian},
      {1255, 862, wcpHebrew},  {1252, 862, wcpHebrew},  {1252, 437, wcpEnglish},
      {1250, 852, wcpEnglish},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptKindFromCodePages(c.acp, c.oem), c.expected) << c.acp;
  EXPECT_EQ(DisplayLanguageFor(zplRussian, wcpRussian), zplRussian);
  EXPECT_EQ(DisplayLanguageFor(zplRussian, wcpEnglish), zplEnglish);
  EXPECT_EQ(DisplayLanguageFor(zplRussian, wcpHebrew), zplEnglish);
}

TEST(Language, SwitchNotifiesListenersOnlyOnChange) {
  SetInterfaceLanguage(zplEnglish);
  int calls = 0;
  int removedSelf = 0;
  const int id = AddLanguageListener([&] { ++calls; });
  int self = 0;
  self = AddLanguageListener([&] { ++removedSelf; RemoveLanguageListener(self); });
  SetInterfaceLanguage(zplEnglish);  // the current language again: nothing happens
  EXPECT_EQ(calls, 0);
  SetInterfaceLanguage(zplRussian);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Tr({"Close", "Закрыть"}), "Закрыть");
  SetInterfaceLanguage(zplEnglish);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(removedSelf, 1);  // removed itself during the first notification
  RemoveLanguageListener(id);
  SetInterfaceLanguage(static_cast<tZeltParam_Language>(7));  // out of range: English
  EXPECT_EQ(InterfaceLanguage(), zplEnglish);
}

TEST(Language, KeyboardLayouts) {
  const uint16_t ids[] = {1033, 1049, 1037, 1031};
  EXPECT_EQ(InstalledLayoutsMask(ids, 4), 15);
  EXPECT_EQ(InstalledLayoutsMask(ids, 2), 3);
  const uint16_t many[12] = {1033, 1033, 1033, 1033, 1033, 1033, 1033, 1033, 1033, 1033, 1049, 1037};
  EXPECT_EQ(InstalledLayoutsMask(many, 12), 1);  // at most 10 layouts are read
  EXPECT_STREQ(LayoutLabel(1049), "RU");
  EXPECT_STREQ(LayoutLabel(1037), "HE");
  EXPECT_STREQ(LayoutLabel(1033), "EN");
  EXPECT_STREQ(LayoutLabel(2057), "??");
}

}  // namespace
}  // namespace zelt
