/*
 * Checks boxes, planes, rays and rectangles against small cases worked out by hand. The edge rules
 * differ by type: a point on a box face is inside, while a rectangle leaves out its maximum edges.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using math_test::Near;

TEST(Bounds, ContainsEncapsulatesIntersectsAndClosestPoint) {
  // The arguments are centre and full size, so the extents are half of the second.
  Bounds b({0, 0, 0}, {2, 4, 6});
  EXPECT_TRUE(Near(b.extents, {1, 2, 3}));
  EXPECT_TRUE(Near(b.min(), {-1, -2, -3}));
  EXPECT_TRUE(b.Contains({1, 2, 3}));  // faces count
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
  // The second box starts at x = 2.5 - 0.25 = 2.25, beyond the face at 1.
  EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {0.5f, 1, 1})));
  // Each axis is clamped on its own; y already lies within the box and stays.
  EXPECT_TRUE(Near(b.ClosestPoint({5, 0.5f, -10}), {1, 0.5f, -3}));
  EXPECT_TRUE(Near(b.ClosestPoint({0.5f, 0.5f, 0.5f}), {0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(b.SqrDistance({4, 0, 0}), 9.0f);
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_TRUE(Near(b.min(), {-1, -2, -3}));
  EXPECT_TRUE(Near(b.max(), {5, 2, 3}));
  // The added box reaches y = 10 + 0.5.
  b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
  EXPECT_FLOAT_EQ(b.max().y, 10.5f);
  // Expand adds to the full size, so each face moves by half: 10.5 becomes 11.
  b.Expand(1.0f);
  EXPECT_FLOAT_EQ(b.max().y, 11.0f);

  float d = -1;
  const Bounds unit({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(unit.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
  EXPECT_FLOAT_EQ(d, 4.0f);
  // A ray that starts inside hits at distance 0.
  EXPECT_TRUE(unit.IntersectRay(Ray({0, 0, 0}, {0, 1, 0}), d));
  EXPECT_FLOAT_EQ(d, 0.0f);
  EXPECT_FALSE(unit.IntersectRay(Ray({-5, 0, 0}, {-1, 0, 0})));
  EXPECT_FALSE(unit.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0})));
}

TEST(Plane, DistanceRaycastAndSides) {
  const Plane ground(Vector3::up(), Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({7, 5, -3}), 3.0f);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 0, 0}), -2.0f);
  EXPECT_TRUE(ground.GetSide({0, 3, 0}));
  EXPECT_FALSE(ground.SameSide({0, 3, 0}, {0, 1, 0}));
  EXPECT_TRUE(Near(ground.ClosestPointOnPlane({4, 9, 1}), {4, 2, 1}));
  float enter = 0;
  // The direction is normalised, so the hit distance is 8 units rather than 4 steps of length 2.
  const Ray down({1, 10, 1}, {0, -2, 0});
  ASSERT_TRUE(ground.Raycast(down, enter));
  EXPECT_FLOAT_EQ(enter, 8.0f);
  EXPECT_TRUE(Near(down.GetPoint(enter), {1, 2, 1}));
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));  // parallel
  EXPECT_EQ(enter, 0.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));  // pointing away
  // A miss behind the origin still writes the signed distance, so the return value has to be
  // checked before enter is used.
  EXPECT_FLOAT_EQ(enter, -8.0f);
  const Plane three({0, 0, 0}, {0, 0, 1}, {1, 0, 0});  // normal = Cross(forward, right) = up
  EXPECT_TRUE(Near(three.normal, Vector3::up()));
  EXPECT_TRUE(Near(Ray({}, {3, 0, 4}).direction(), {0.6f, 0, 0.8f}));
}

TEST(Rect, ContainsIsHalfOpenAndOverlaps) {
  const Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_FALSE(r.Contains({40, 30}));  // max edge excluded
  EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
  EXPECT_TRUE(Near(r.center(), {25, 40, 0}));
  EXPECT_TRUE(Near(r.max(), {40, 60, 0}));
  // Covers the same area as r, but negative sizes contain nothing unless the last argument of
  // Contains is true.
  const Rect inverted(40, 60, -30, -40);
  EXPECT_FALSE(inverted.Contains({20, 30}));
  EXPECT_TRUE(inverted.Contains({20, 30}, true));
  EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));  // sharing an edge only
  // (25 - 10) / 30 = 0.5 and (30 - 20) / 40 = 0.25.
  EXPECT_TRUE(Near(Rect::PointToNormalized(r, {25, 30}), {0.5f, 0.25f, 0}));
  EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, {1, 1}), {40, 60, 0}));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}
