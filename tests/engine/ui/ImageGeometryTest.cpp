/*
 * Checks the triangles made for partly filled images, on a unit square. Each case gives a fill
 * method, origin, direction and amount; the test then compares the total area with the expected
 * one and tests the points against a condition for the part that should remain. Area alone would
 * accept the wrong half, and the condition alone would accept too small a piece, so both are
 * needed. A last test goes through a real Image and shows when its fill amount counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/ImageGeometry.h"

using namespace engine;

namespace {

// Sums half the absolute cross product of two edges per triangle, so winding doesn't matter.
// Overlapping triangles count twice and would show up as too large an area. No indices give 0.
float Area(const ImageGeometry& g) {
  float area = 0.f;
  // Written as i + 2 < size because size - 2 would wrap round for an empty list.
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const Vector2 a = g.points[g.indices[i]], b = g.points[g.indices[i + 1]], c = g.points[g.indices[i + 2]];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

struct FillCase {
  // Turned into the test's name, so it must be unique and free of spaces.
  const char* label;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  float area;                               // of the unit square
  std::function<bool(Vector2)> inside;      // every point of the geometry satisfies it
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, ShowsThePartTheFillLeaves) {
  const FillCase& c = GetParam();
  ImageGeometry g;
  ImageGeometry::Fill(c.method, c.origin, c.clockwise, c.amount, g);
  EXPECT_NEAR(Area(g), c.area, 1e-4f);
  ASSERT_EQ(g.indices.size() % 3, 0u);
  // An index equal to the number of points is already out of range.
  for (uint32_t i : g.indices) ASSERT_LT(i, g.points.size());
  // Goes through the points themselves, so one that no triangle uses must still lie in the square.
  for (const Vector2& p : g.points) {
    EXPECT_GE(p.x, -1e-5f);
    EXPECT_LE(p.x, 1.f + 1e-5f);
    EXPECT_GE(p.y, -1e-5f);
    EXPECT_LE(p.y, 1.f + 1e-5f);
    EXPECT_TRUE(c.inside(p)) << "(" << p.x << ", " << p.y << ")";
  }
}

// For the whole and the empty fill, where the area already says everything.
const auto kAny = [](Vector2) { return true; };
// Slack for points that lie on the cut itself, where rounding could put them just outside.
constexpr float e = 1e-4f;
using M = Image::FillMethod;

// The amount is the share of the method's full sweep: 0.25 from the right leaves x >= 0.75, and a
// clockwise quarter from the top leaves the upper right quadrant. Counterclockwise about the top
// right corner starts at the top edge, so half of it is the part above the diagonal. Origin 7 lies
// beyond the four corners; with amount 1 the case shows only that the square is still filled.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", M::Horizontal, 0, true, 0.5f, 0.5f, [](Vector2 p) { return p.x <= 0.5f + e; }},
        FillCase{"HorizontalFromRight", M::Horizontal, 1, true, 0.25f, 0.25f, [](Vector2 p) { return p.x >= 0.75f - e; }},
        FillCase{"VerticalFromBottom", M::Vertical, 0, true, 0.5f, 0.5f, [](Vector2 p) { return p.y <= 0.5f + e; }},
        FillCase{"VerticalFromTop", M::Vertical, 1, true, 0.3f, 0.3f, [](Vector2 p) { return p.y >= 0.7f - e; }},
        // From the bottom, clockwise on the screen, half a turn covers the left half.
        FillCase{"Radial360ClockwiseHalf", M::Radial360, 0, true, 0.5f, 0.5f, [](Vector2 p) { return p.x <= 0.5f + e; }},
        FillCase{"Radial360CounterHalf", M::Radial360, 0, false, 0.5f, 0.5f, [](Vector2 p) { return p.x >= 0.5f - e; }},
        FillCase{"Radial360FromTopQuarter", M::Radial360, 2, true, 0.25f, 0.25f,
                 [](Vector2 p) { return p.x >= 0.5f - e && p.y >= 0.5f - e; }},
        FillCase{"Radial360Whole", M::Radial360, 1, true, 1.f, 1.f, kAny},
        FillCase{"Radial180FromBottomHalf", M::Radial180, 0, true, 0.5f, 0.5f, [](Vector2 p) { return p.x <= 0.5f + e; }},
        FillCase{"Radial180FromLeftWhole", M::Radial180, 1, false, 1.f, 1.f, kAny},
        // About the lower-left corner, clockwise from the left edge: the half above the diagonal.
        FillCase{"Radial90BottomLeftHalf", M::Radial90, 0, true, 0.5f, 0.5f, [](Vector2 p) { return p.y >= p.x - e; }},
        FillCase{"Radial90TopRightCounterHalf", M::Radial90, 2, false, 0.5f, 0.5f,
                 [](Vector2 p) { return p.y >= p.x - e; }},
        FillCase{"NothingAtZero", M::Radial360, 0, true, 0.f, 0.f, kAny},
        FillCase{"OutOfRangeOriginWraps", M::Radial90, 7, true, 1.f, 1.f, kAny}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.label); });

TEST(ImageGeometry, NotFilledIsTheWholeRectangleWhateverTheAmount) {
  Image image;
  // Set while the image isn't of the Filled type, so it is stored but has no effect yet.
  image.SetFillAmount(0.2f);
  ImageGeometry g;
  ImageGeometry::Build(image, g);
  EXPECT_NEAR(Area(g), 1.f, 1e-5f);
  // Now the same stored 0.2 counts: a horizontal fill leaves a strip of area 0.2.
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Horizontal);
  // A separate geometry keeps the first result out of this area.
  ImageGeometry filled;
  ImageGeometry::Build(image, filled);
  EXPECT_NEAR(Area(filled), 0.2f, 1e-5f);
}

}  // namespace
