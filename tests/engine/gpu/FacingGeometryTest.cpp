/*
 * Checks the vertices and indices that camera-facing quads and strips are turned into, on the CPU
 * alone. Each case starts a new geometry for a camera at the origin, adds one shape and reads the
 * resulting arrays. Counts are asserted before single vertices are read wherever a wrong count
 * would make the access run past the end.
 */
#include <gtest/gtest.h>

#include "engine/gpu/FacingGeometry.h"

using namespace engine;

namespace {

// A camera at the origin looking along +z.
FacingGeometry FromOrigin(bool orthographic = false) {
  return FacingGeometry(Vector3::zero(), Vector3(0.f, 0.f, 1.f), Vector3(1.f, 0.f, 0.f), Vector3(0.f, 1.f, 0.f), orthographic);
}

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(FacingGeometryTest, QuadLiesInTheCameraPlaneAroundItsCentre) {
  FacingGeometry g = FromOrigin();
  g.Quad(Vector3(1.f, 2.f, 5.f), 2.f, 4.f, Color::red());
  ASSERT_EQ(g.vertices.size(), 4u);
  ASSERT_EQ(g.indices.size(), 6u);
  // Width 2 and height 4 around (1, 2, 5) put the corners at x = 1 ± 1 and y = 2 ± 2, so corner 0
  // is (0, 0, 5) and corner 2, diagonally opposite, is (2, 4, 5).
  ExpectNear(g.vertices[0].position, Vector3(0.f, 0.f, 5.f));
  ExpectNear(g.vertices[2].position, Vector3(2.f, 4.f, 5.f));
  for (const auto& v : g.vertices) EXPECT_EQ(v.color, Color::red());
}

TEST(FacingGeometryTest, StripWidthLiesAcrossTheViewAndRunsFromStartToEnd) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    bool loop;
    // A strip of n points, two or more, has 2n vertices and 2(n - 1) triangles. Closing it counts
    // the first point once more at the end: three points become four, hence 8 vertices and 6
    // triangles.
    size_t vertices, triangles;
  };
  const Case cases[] = {
      {"one point draws nothing", {Vector3(0.f, 0.f, 5.f)}, false, 0, 0},
      {"a segment", {Vector3(-1.f, 0.f, 5.f), Vector3(1.f, 0.f, 5.f)}, false, 4, 2},
      {"three points", {Vector3(-1.f, 0.f, 5.f), Vector3(0.f, 0.f, 5.f), Vector3(1.f, 0.f, 5.f)}, false, 6, 4},
      {"a closed triangle", {Vector3(-1.f, 0.f, 5.f), Vector3(1.f, 0.f, 5.f), Vector3(0.f, 1.f, 5.f)}, true, 8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FacingGeometry g = FromOrigin();
    g.Strip(c.points, 0.4f, 0.2f, Color::red(), Color::blue(), c.loop);
    EXPECT_EQ(g.vertices.size(), c.vertices);
    EXPECT_EQ(g.indices.size(), c.triangles * 3);
    for (uint32_t i : g.indices) EXPECT_LT(i, g.vertices.size());
  }

  // A horizontal segment seen from the front: its width is vertical, 0.4 at the start, 0.2 at the end.
  FacingGeometry g = FromOrigin();
  g.Strip({Vector3(-1.f, 0.f, 5.f), Vector3(1.f, 0.f, 5.f)}, 0.4f, 0.2f, Color::red(), Color::blue());
  // Vertices come in pairs, one on each edge of the strip: 0 and 1 at the start point, 2 and 3 at
  // the end point.
  EXPECT_NEAR((g.vertices[0].position - g.vertices[1].position).magnitude(), 0.4f, 1e-4f);
  EXPECT_NEAR((g.vertices[2].position - g.vertices[3].position).magnitude(), 0.2f, 1e-4f);
  EXPECT_NEAR(g.vertices[0].position.x, -1.f, 1e-4f);
  EXPECT_NEAR(g.vertices[0].position.z, 5.f, 1e-4f);
  EXPECT_EQ(g.vertices[0].color, Color::red());
  EXPECT_EQ(g.vertices[3].color, Color::blue());
}

TEST(FacingGeometryTest, StripSeenEndOnOrThroughRepeatedPointsStaysFinite) {
  for (bool orthographic : {false, true}) {
    FacingGeometry g = FromOrigin(orthographic);
    // Along the view direction, and a repeated point: no cross product to take.
    g.Strip({Vector3(0.f, 0.f, 2.f), Vector3(0.f, 0.f, 8.f), Vector3(0.f, 0.f, 8.f)}, 1.f, 1.f, Color::white(), Color::white());
    // The repeated point keeps its pair of vertices, so three points still give six.
    ASSERT_EQ(g.vertices.size(), 6u);
    for (const auto& v : g.vertices) {
      // Normalising a zero-length cross product would divide by zero and put NaN into the
      // positions.
      EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
    }
    // The strip must also keep its full width here; collapsing it to a line would be finite but
    // invisible.
    EXPECT_NEAR((g.vertices[0].position - g.vertices[1].position).magnitude(), 1.f, 1e-4f);
  }
}

}  // namespace
