/*
 * Checks where rectangles land against pixel positions worked out by hand. The tests build items
 * under the fixture's canvas, set anchors, pivot, size or offsets, and read the result back
 * through ScreenRect and ExpectRect or the transform, without stepping a frame. The screen starts
 * at 1000 x 2000 with y pointing up; tests that change the resolution or the canvas scale take
 * their expected numbers from the new values.
 */
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

struct RectCase {
  const char* label;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expectedScreen;  // lower-left corner and size in screen pixels (1000 x 2000 screen)
};

class RectLayoutTest : public ui_testing::UiFixture, public ::testing::WithParamInterface<RectCase> {};

// Corners 0 and 2 are taken as lower left and upper right, which holds for rectangles that are not
// rotated.
Rect ScreenRect(const RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_P(RectLayoutTest, PlacesTheRectangleByAnchorsPivotAndSize) {
  const RectCase& c = GetParam();
  auto* rt = RectTransform::Create("Item", canvas->transform());
  rt->SetAnchorMin(c.anchorMin);
  rt->SetAnchorMax(c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetSizeDelta(c.sizeDelta);
  rt->SetAnchoredPosition(c.anchoredPosition);

  ExpectRect(ScreenRect(*rt), c.expectedScreen);
  EXPECT_NEAR(rt->rect().width, c.expectedScreen.width, 1e-3f);
  // The local rectangle is measured from the pivot: with pivot x 1 and width 200 its left edge is
  // at -200.
  EXPECT_NEAR(rt->rect().x, -c.pivot.x * c.expectedScreen.width, 1e-3f);
}

// The size delta is added to the span between the anchors. StretchedWithMargins: 1000 - 100 = 900
// wide and 2000 - 50 = 1950 high, centred, so 50 and 25 are left at the edges. TopBar: the pivot
// is the top edge, at 2000 - 20 = 1980, so the bottom is at 1980 - 150 = 1830.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        RectCase{"CentredDefault", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 100.f}, {450.f, 950.f, 100.f, 100.f}},
        RectCase{"PivotLowerLeft", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 20.f}, {100.f, 100.f}, {510.f, 1020.f, 100.f, 100.f}},
        RectCase{"TopRightCorner", {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-10.f, -10.f}, {200.f, 50.f}, {790.f, 1940.f, 200.f, 50.f}},
        RectCase{"StretchedWithMargins", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {-100.f, -50.f}, {50.f, 25.f, 900.f, 1950.f}},
        RectCase{"TopBar", {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -20.f}, {0.f, 150.f}, {0.f, 1830.f, 1000.f, 150.f}}),
    [](const auto& info) { return std::string(info.param.label); });

using LayoutTest = ui_testing::UiFixture;

TEST_F(LayoutTest, NestedRectanglesFollowTheirParent) {
  auto* panel = RectTransform::Create("Panel", canvas->transform());
  panel->SetAnchorMin({0.f, 0.f});
  panel->SetAnchorMax({0.5f, 0.5f});
  panel->SetSizeDelta({0.f, 0.f});  // the lower-left quarter of the screen
  auto* bar = RectTransform::Create("Bar", panel->transform());
  bar->SetAnchorMin({0.f, 1.f});
  bar->SetAnchorMax({1.f, 1.f});
  bar->SetPivot({0.5f, 1.f});
  bar->SetSizeDelta({-20.f, 40.f});

  // The panel is 500 x 1000, so the bar is 500 - 20 = 480 wide, starts at x 10 and hangs from y
  // 1000 down to 960.
  ExpectRect(ScreenRect(*bar), {10.f, 960.f, 480.f, 40.f});
}

TEST_F(LayoutTest, ScreenResizeKeepsAnchoredPositions) {
  auto* bar = RectTransform::Create("Bar", canvas->transform());
  bar->SetAnchorMin({0.f, 1.f});
  bar->SetAnchorMax({1.f, 1.f});
  bar->SetPivot({0.5f, 1.f});
  bar->SetSizeDelta({0.f, 100.f});

  // No rebuild is requested here, so reading the corners must already give the new place: 1600 -
  // 100 = 1500.
  Screen::SetResolution(800, 1600);
  ExpectRect(ScreenRect(*bar), {0.f, 1500.f, 800.f, 100.f});
  EXPECT_EQ(bar->anchoredPosition(), Vector2(0.f, 0.f));
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  auto* item = RectTransform::Create("Item", canvas->transform());
  item->SetAnchoredPosition({10.f, 0.f});
  // A tween moves the local position; the layout takes it as the new anchored position.
  const Vector3 local = item->transform()->localPosition();
  item->transform()->SetLocalPosition(local + Vector3(0.f, 50.f, 0.f));
  EXPECT_EQ(item->anchoredPosition(), Vector2(10.f, 50.f));

  Screen::SetResolution(600, 1000);
  LayoutRebuilder::ForceRebuildLayoutImmediate(item);
  // The centre anchor is now at (300, 500); the anchored (10, 50) on top of it gives (310, 550).
  EXPECT_NEAR(item->transform()->position().x, 310.f, 1e-3f);
  EXPECT_NEAR(item->transform()->position().y, 550.f, 1e-3f);
}

TEST_F(LayoutTest, CanvasScaleFactorShrinksTheCanvasRectangle) {
  canvas->SetScaleFactor(2.f);
  auto* full = RectTransform::Create("Full", canvas->transform());
  full->SetAnchorMin({0.f, 0.f});
  full->SetAnchorMax({1.f, 1.f});
  full->SetSizeDelta({0.f, 0.f});
  // The canvas is 1000 / 2 = 500 units wide; the factor of 2 brings the corners back to 1000
  // pixels.
  EXPECT_NEAR(full->rect().width, 500.f, 1e-3f);
  ExpectRect(ScreenRect(*full), {0.f, 0.f, 1000.f, 2000.f});
}

TEST_F(LayoutTest, OffsetsMoveOneEdgeOnly) {
  auto* item = RectTransform::Create("Item", canvas->transform());
  item->SetAnchorMin({0.f, 0.f});
  item->SetAnchorMax({1.f, 1.f});
  item->SetSizeDelta({0.f, 0.f});
  // The minimum offset moves the left edge to 100 while the right stays at 1000, so the width is
  // 900. The maximum offset then lowers the top from 2000 to 1700.
  item->SetOffsetMin({100.f, 0.f});
  item->SetOffsetMax({0.f, -300.f});
  ExpectRect(ScreenRect(*item), {100.f, 0.f, 900.f, 1700.f});
}

}  // namespace
