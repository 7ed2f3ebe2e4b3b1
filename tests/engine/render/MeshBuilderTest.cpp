/*
 * Builds solids and checks the resulting triangles by geometry instead of comparing stored vertex
 * lists. Three helpers do the work: one finds edges without a partner, one measures the enclosed
 * volume and one compares vertex normals with their faces. Each solid goes through all three under
 * two placements, so rotation and scale are tested along with the shape. The remaining tests cover
 * joined parts, vertex colours, refused outlines and segment limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

using Key = std::tuple<long, long, long>;
// Rounds to steps of 0.0001, so corners computed separately for two faces can still meet as one
// key: 0.50001 and 0.5 both give 5000.
Key Quantize(Vector3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every edge a->b must be met by exactly as many edges b->a: the surface has no hole and no
// triangle wound against its neighbours. Edges are compared by position (faces share no vertices).
std::string OpenEdges(const MeshData& d) {
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
    for (int k = 0; k < 3; ++k) {
      const Key a = Quantize(d.positions[d.indices[t + static_cast<size_t>(k)]]);
      const Key b = Quantize(d.positions[d.indices[t + static_cast<size_t>((k + 1) % 3)]]);
      if (a == b) continue;
      // A matched pair of edges cancels to 0 in both directions. A lone edge leaves +1 under its
      // own direction and -1 under the reverse.
      ++edges[{a, b}];
      --edges[{b, a}];
    }
  }
  int open = 0;
  // Counting just the positive balances reports an unmatched edge once, not twice.
  for (const auto& [edge, balance] : edges) open += balance > 0 ? balance : 0;
  return open == 0 ? std::string() : std::to_string(open) + " open edges";
}

// Volume by the divergence theorem: positive only when the faces point out.
float SignedVolume(const MeshData& d) {
  // Each triangle adds the signed volume of the tetrahedron it forms with the origin. For a closed
  // surface the parts outside the solid cancel, so the origin need not lie inside it.
  double volume = 0.0;
  for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
    const Vector3 a = d.positions[d.indices[t]], b = d.positions[d.indices[t + 1]], c = d.positions[d.indices[t + 2]];
    volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
  }
  return static_cast<float>(volume);
}

// Vertex normals that disagree with the face they belong to (light would fall on the inside).
int NormalsAgainstFaces(const MeshData& d) {
  int bad = 0;
  for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
    const uint32_t ia = d.indices[t], ib = d.indices[t + 1], ic = d.indices[t + 2];
    // The cross product follows the winding order. A triangle without area gives a zero vector,
    // which fails the test below at all three corners, so collapsed triangles count as bad too.
    const Vector3 face = Vector3::Cross(d.positions[ib] - d.positions[ia], d.positions[ic] - d.positions[ia]);
    for (uint32_t i : {ia, ib, ic})
      if (Vector3::Dot(face, d.normals[i]) <= 0.f || std::fabs(d.normals[i].magnitude() - 1.f) > 1e-3f) ++bad;
  }
  return bad;
}

struct SolidCase {
  const char* name;
  std::function<void(MeshBuilder&, const Placement&)> add;
  float unitVolume;  // before the placement's scale
};

// Uneven scale is the hard case for normals: scaled like positions they would tilt away from their
// faces.
const Placement kPlaced{Vector3(3.f, -1.f, 2.f), Quaternion::Euler(30.f, 45.f, 10.f), Vector3(2.f, 0.5f, 1.5f)};
const Placement kUniform{Vector3(-2.f, 4.f, 1.f), Quaternion::Euler(0.f, 90.f, 70.f), Vector3(2.f, 2.f, 2.f)};
const float kPi = Mathf::PI;

TEST(MeshBuilderTest, EverySolidIsClosedWithOutwardFacesAndNormals) {
  // Volumes are for unit solids: a cylinder of radius 0.5 and height 1 holds pi / 4. The first
  // capsule, 1.5 long with radius 0.25, is a middle piece of length 1 plus one full ball. The
  // second is shorter than its own diameter and becomes a plain sphere. The L covers 3 square
  // units at depth 0.5, giving 1.5.
  const SolidCase cases[] = {
      {"box", [](MeshBuilder& b, const Placement& at) { b.AddBox(at); }, 1.f},
      {"cylinder", [](MeshBuilder& b, const Placement& at) { b.AddCylinder(at, Color::white(), 64); }, kPi * 0.25f},
      {"cone", [](MeshBuilder& b, const Placement& at) { b.AddCone(at, Color::white(), 64); }, kPi * 0.25f / 3.f},
      {"sphere", [](MeshBuilder& b, const Placement& at) { b.AddSphere(at, Color::white(), 64, 32); }, kPi / 6.f},
      {"capsule", [](MeshBuilder& b, const Placement& at) { b.AddCapsule(0.25f, 1.5f, at, Color::white(), 64, 16); },
       kPi * 0.0625f * 1.f + 4.f / 3.f * kPi * 0.015625f},
      {"capsule that is a sphere", [](MeshBuilder& b, const Placement& at) { b.AddCapsule(0.5f, 0.2f, at, Color::white(), 64, 16); },
       kPi / 6.f},
      // An L, given clockwise: the extrusion turns it round and clips its reflex corner right.
      {"concave extrusion", [](MeshBuilder& b, const Placement& at) {
         ASSERT_TRUE(b.AddExtrusion({{0.f, 0.f}, {0.f, 2.f}, {1.f, 2.f}, {1.f, 1.f}, {2.f, 1.f}, {2.f, 0.f}}, 0.5f, at));
       }, 1.5f},
  };
  for (const SolidCase& c : cases) {
    for (const Placement* at : {&kPlaced, &kUniform}) {
      SCOPED_TRACE(std::string(c.name) + (at == &kPlaced ? " placed unevenly" : " placed evenly"));
      MeshBuilder builder;
      c.add(builder, *at);
      const MeshData d = builder.Build();
      ASSERT_FALSE(d.indices.empty());
      ASSERT_EQ(d.normals.size(), d.positions.size());
      EXPECT_EQ(OpenEdges(d), "");
      EXPECT_EQ(NormalsAgainstFaces(d), 0);
      // Moving and turning keep the volume, so just the scale counts: 2 * 0.5 * 1.5 = 1.5 for the
      // uneven placement and 8 for the even one.
      const float scale = at->scale.x * at->scale.y * at->scale.z;
      // The 2% leaves room for flat facets: a 64-sided prism inside a round cylinder holds about
      // 0.16% less.
      EXPECT_NEAR(SignedVolume(d), c.unitVolume * scale, c.unitVolume * scale * 0.02f);
    }
  }
}

TEST(MeshBuilderTest, ACompositionHasTheBoundsOfItsPartsAndTheirColours) {
  MeshBuilder builder;
  builder.AddBox({Vector3(2.f, 0.f, 0.f)}, Color::red());
  // A cylinder 4 long and 2 thick lying along x.
  builder.AddCylinder({Vector3(-1.f, 0.f, 0.f), Quaternion::Euler(0.f, 0.f, 90.f), Vector3(2.f, 4.f, 2.f)}, Color::blue(), 16);
  auto mesh = builder.BuildMesh("Composed");
  const MeshData& d = mesh->data();
  EXPECT_EQ(mesh->vertexCount(), static_cast<int>(d.positions.size()));
  const Bounds b = mesh->bounds();
  for (int axis = 0; axis < 3; ++axis) {
    // The box spans x from 1.5 to 2.5. The cylinder is stretched to 4 along its own y axis before
    // the turn lays it along x, so it spans -3 to 1.
    const float lo[3] = {-3.f, -1.f, -1.f}, hi[3] = {2.5f, 1.f, 1.f};
    EXPECT_NEAR(b.min()[axis], lo[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(b.max()[axis], hi[axis], 1e-4f) << "axis " << axis;
  }
  ASSERT_EQ(d.colors.size(), d.positions.size());
  // No part reaches into the gap between x = 1 and 1.5, so the 1.4 limit tells which part a vertex
  // came from.
  for (size_t i = 0; i < d.positions.size(); ++i)
    EXPECT_EQ(d.colors[i], d.positions[i].x > 1.4f ? Color::red() : Color::blue()) << "vertex " << i;
  EXPECT_EQ(OpenEdges(d), "") << "each part stays closed";
}

TEST(MeshBuilderTest, AWhiteMeshCarriesNoColours) {
  MeshBuilder builder;
  builder.AddSphere();
  EXPECT_TRUE(builder.Build().colors.empty());
}

TEST(MeshBuilderTest, AnOutlineWithoutAreaAddsNothing) {
  const std::vector<std::vector<Vector2>> outlines = {
      {},
      {{0.f, 0.f}, {1.f, 0.f}},
      {{0.f, 0.f}, {1.f, 0.f}, {2.f, 0.f}},              // on one line
      {{0.f, 0.f}, {1.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}},  // two distinct points after the repeats
      {{0.f, 0.f}, {1.f, 0.f}, {NAN, 1.f}},
  };
  for (size_t i = 0; i < outlines.size(); ++i) {
    MeshBuilder builder;
    EXPECT_FALSE(builder.AddExtrusion(outlines[i], 1.f)) << "outline " << i;
    // A refused outline must leave no partial geometry behind in the builder.
    EXPECT_TRUE(builder.empty()) << "outline " << i;
  }
}

TEST(MeshBuilderTest, SegmentCountsOutsideTheRangeAreClamped) {
  MeshBuilder few, many;
  few.AddCylinder({}, Color::white(), 0);
  many.AddCylinder({}, Color::white(), 1'000'000);
  EXPECT_EQ(OpenEdges(few.Build()), "");
  // The total is 4 vertices per segment plus 2, so it reveals the segment count really used after
  // clamping.
  EXPECT_EQ(few.data().positions.size(), static_cast<size_t>(MeshBuilder::kMinSegments * 4 + 2));
  EXPECT_EQ(many.data().positions.size(), static_cast<size_t>(MeshBuilder::kMaxSegments * 4 + 2));
}

}  // namespace
